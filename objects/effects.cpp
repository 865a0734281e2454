#include "objects/effects.h"

#include "frame/angle_math.h"
#include "frame/random.h"
#include "frame/sound.h"

EffectRecord EffectTable[kEffectCount];
ScreenShakeRecord ScreenShake;

namespace {
int16_t FindFreeEffect() {
    for (int16_t i = 0; i < kEffectCount; ++i)
        if (EffectTable[i].state == 0) return i;
    return -1;
}

void ResetEffectSlot(EffectRecord& e) {
    e.state = 1;
    e.age = 0;
    e.frame = 0;
    e.blendMode = 0;
    e.alpha = 255;
    e.scale = 1;
    e.direction = 0;
}
}  // namespace

// Callers pass directions of 0 to 1023; the index is folded so that none reads outside the tables.
int16_t SpawnEffect(int16_t kind, double x, double y, int16_t rotation, int16_t direction, double speed) {
    int16_t slot = FindFreeEffect();
    if (slot < 0) return -1;
    EffectRecord& e = EffectTable[slot];
    ResetEffectSlot(e);
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.rotation = rotation;
    e.direction = direction;
    e.speed = speed;
    e.vx = CosineTable[direction & 1023] * speed;
    e.vy = SineTable[direction & 1023] * speed;
    e.ax = -e.vx / 12;
    e.ay = -e.vy / 12;
    return slot;
}

void SpawnEffectAtOffset(double x, double y, int16_t kind, int16_t along, int16_t across, int16_t angle,
                         int16_t mirrored) {
    int16_t d = mirrored != 0 ? static_cast<int16_t>(-along) : along;
    double px = RotatedX(x, d, across, angle);
    double py = RotatedY(y, d, across, angle);
    int r = GameRand();
    SpawnEffect(kind, px, py, static_cast<int16_t>(r % 1024), 0, 0.0);
}

void SpawnEffectCoded(double x, double y, int16_t code, int16_t direction, double speed) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    (void)code;
    (void)direction;
    (void)speed;
}

// Twelve particles on a ring flying outward, a core, six pieces of debris thrown upward, a shake.
// The random values are drawn whether or not the pool has room, so the sequence never depends on it.
void SpawnCraftExplosion(double x, double y) {
    for (int i = 0; i < 12; ++i) {
        int r1 = GameRand();
        int r2 = GameRand();
        int r3 = GameRand();
        int dir = r2 % 1024;
        int distance = 40 - r1 % 8;
        SpawnEffect(2, x + CosineTable[dir] * distance, y + SineTable[dir] * distance,
                    static_cast<int16_t>(r3 % 1024), static_cast<int16_t>(dir), 0.8);
    }
    SpawnEffect(1, x, y, 0, 0, 0.0);
    for (int i = 0; i < 6; ++i) {
        int r1 = GameRand();
        int r2 = GameRand();
        int r3 = GameRand();
        SpawnEffect(static_cast<int16_t>(6 + r3 % 2), x, y, static_cast<int16_t>(r2 % 1024),
                    static_cast<int16_t>(640 + r1 % 257), 3.0);
    }
    StartScreenShake(24);
    RequestSound(7);
}

// Twelve particles on a small ring, a core, four pieces of debris when asked; 48 draws with debris.
void SpawnSmallExplosion(double x, double y, uint8_t withDebris) {
    for (int i = 0; i < 12; ++i) {
        int r1 = GameRand();
        int r2 = GameRand();
        int r3 = GameRand();
        int dir = r2 % 1024;
        int distance = 15 - r1 % 8;
        SpawnEffect(2, x + CosineTable[dir] * distance, y + SineTable[dir] * distance,
                    static_cast<int16_t>(r3 % 1024), static_cast<int16_t>(dir), 2.0);
    }
    SpawnEffect(2, x, y, 0, 0, 0.0);
    if (withDebris == 1) {
        for (int i = 0; i < 4; ++i) {
            int r1 = GameRand();
            int r2 = GameRand();
            int r3 = GameRand();
            SpawnEffect(static_cast<int16_t>(6 + r3 % 2), x, y, static_cast<int16_t>(r2 % 1024),
                        static_cast<int16_t>(640 + r1 % 257), 2.5);
        }
    }
    RequestSound(14);
}

void SpawnSparkBurst(double x, double y) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
}

void RunEffectStep() {
    // Stand-in until this lands.
}

void UpdateEffects() {
    // Stand-in until this lands.
}

// A shake started during another restarts its count and keeps the strength already reached.
void StartScreenShake(int16_t frames) {
    ScreenShake.active = 1;
    ScreenShake.counter = 0;
    ScreenShake.duration = frames;
}

void UpdateScreenShake() {
    // Stand-in until this lands.
}
