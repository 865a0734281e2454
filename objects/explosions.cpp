// Whole explosions in one call: a ring of particles flying outward, a core, debris thrown upward, a
// sound, and for some a shake or shrapnel. Every random value is drawn whether or not the pool has
// room, so the game's sequence never depends on how many effects are alive.
#include "frame/angle_math.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"

namespace {
struct Ring {
    int count;
    int16_t kind;
    int farthest;  // the particle starts farthest - r1 mod spread from the centre
    int spread;
    double speed;
};

struct Debris {
    int count;
    int16_t firstKind;  // the piece's kind is firstKind + r3 mod kinds
    int kinds;
    double speed;
};

void SpawnRing(EffectBurst& burst, double x, double y, const Ring& ring) {
    for (int i = 0; i < ring.count; ++i) {
        int r1 = GameRand();
        int r2 = GameRand();
        int r3 = GameRand();
        int dir = r2 % 1024;
        int distance = ring.farthest - r1 % ring.spread;
        SpawnEffectInBurst(burst, ring.kind, x + CosineTable[dir] * distance, y + SineTable[dir] * distance,
                           static_cast<int16_t>(r3 % 1024), static_cast<int16_t>(dir), ring.speed);
    }
}

// Pieces leave within about 45 degrees of straight up: directions 640 to 896, 768 being up.
void SpawnDebris(EffectBurst& burst, double x, double y, const Debris& debris) {
    for (int i = 0; i < debris.count; ++i) {
        int r1 = GameRand();
        int r2 = GameRand();
        int r3 = GameRand();
        SpawnEffectInBurst(burst, static_cast<int16_t>(debris.firstKind + r3 % debris.kinds), x, y,
                           static_cast<int16_t>(r2 % 1024), static_cast<int16_t>(640 + r1 % 257), debris.speed);
    }
}

void SpawnCore(EffectBurst& burst, double x, double y, int16_t kind) {
    SpawnEffectInBurst(burst, kind, x, y, 0, 0, 0.0);
}

constexpr Ring kLargeRing = {12, 1, 40, 12, 3.2};
constexpr Debris kLargeDebris = {9, 5, 3, 3.5};
constexpr int16_t kLargeCore = 0;

// Enemy bullet kind and speed of the shrapnel.
constexpr int32_t kShrapnelKind = 20;
constexpr double kShrapnelSpeed = 5.2;

// The five pieces fan out upward; each angle moves by up to 32 steps, down for the first two, up for the rest.
struct Shrapnel {
    int16_t angle;
    int sign;  // the jitter's sense
    double dx;
    double dy;
};
constexpr Shrapnel kShrapnel[5] = {
    {624, -1, -80, 0}, {688, -1, -60, -60}, {752, 1, 0, -80}, {816, 1, 60, 60}, {880, 1, 80, 0},
};

void SpawnLarge(double x, double y, uint8_t withDebris) {
    EffectBurst burst;
    SpawnRing(burst, x, y, kLargeRing);
    SpawnCore(burst, x, y, kLargeCore);
    if (withDebris == 1) SpawnDebris(burst, x, y, kLargeDebris);
}
}  // namespace

void SpawnCraftExplosion(double x, double y) {
    EffectBurst burst;
    SpawnRing(burst, x, y, Ring{12, 2, 40, 8, 0.8});
    SpawnCore(burst, x, y, 1);
    SpawnDebris(burst, x, y, Debris{6, 6, 2, 3.0});
    StartScreenShake(24);
    RequestSound(7);
}

void SpawnLargeExplosion(double x, double y, uint8_t withDebris) {
    SpawnLarge(x, y, withDebris);
    RequestSound(12);
}

// The shrapnel's heights come from whatever stands in EnemyTable slot 9 (after debris) or 12 (without),
// not from the explosion: the recorded runs, the sample replays among them, were made so.
void SpawnLargeExplosionWithShrapnel(double x, double y, uint8_t withDebris) {
    SpawnLarge(x, y, withDebris);
    double height = withDebris == 1 ? EnemyTable[9].y : EnemyTable[12].y;
    for (const Shrapnel& s : kShrapnel) {
        int r = GameRand();
        int16_t angle = static_cast<int16_t>(s.angle + s.sign * (r % 33));
        SpawnEnemyBullet(kShrapnelKind, angle, kShrapnelSpeed, x + s.dx, height + s.dy);
    }
    RequestSound(12);
}

void SpawnMediumExplosion(double x, double y, uint8_t withDebris) {
    EffectBurst burst;
    SpawnRing(burst, x, y, Ring{12, 2, 20, 6, 2.6});
    SpawnCore(burst, x, y, 1);
    if (withDebris == 1) SpawnDebris(burst, x, y, Debris{6, 6, 2, 2.5});
    RequestSound(13);
}

void SpawnSmallExplosion(double x, double y, uint8_t withDebris) {
    EffectBurst burst;
    SpawnRing(burst, x, y, Ring{12, 2, 15, 8, 2.0});
    SpawnCore(burst, x, y, 2);
    if (withDebris == 1) SpawnDebris(burst, x, y, Debris{4, 6, 2, 2.5});
    RequestSound(14);
}

// The core comes first here, so it lies under its ring.
void SpawnTinyExplosion(double x, double y) {
    EffectBurst burst;
    SpawnCore(burst, x, y, 2);
    SpawnRing(burst, x, y, Ring{12, 2, 10, 3, 1.4});
    RequestSound(14);
}

void SpawnSparkBurst(double x, double y) {
    EffectBurst burst;
    SpawnRing(burst, x, y, Ring{8, 11, 40, 12, 1.6});
    SpawnCore(burst, x, y, 10);
    RequestSound(12);
}

void SpawnSmallSparkBurst(double x, double y) {
    EffectBurst burst;
    SpawnRing(burst, x, y, Ring{8, 11, 20, 6, 0.8});
    SpawnCore(burst, x, y, 11);
    RequestSound(13);
}
