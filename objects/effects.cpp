// The effect pool: spawning, the motion rules and the handlers by kind.
#include "objects/effects.h"

#include "field/map_collision.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/random.h"

EffectRecord EffectTable[kEffectCount];

namespace {
// Single-precision constants widened to double, as the recorded runs have them.
constexpr double kLightGravity = 0.01875000074505806;
constexpr double kFadingGravity = 0.07500000298023224;
constexpr double kHeavyGravity = 0.15000000596046448;

// age counts frames since spawn, wrapping here.
constexpr int32_t kAgeWrap = 65535;

// A kind-28 piece has fallen out of every stage's view once it is this low.
constexpr double kPieceFloorY = 584;

int16_t FindFreeEffect(int16_t from) {
    for (int16_t i = from; i < kEffectCount; ++i)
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

// The first update of every kind sets the effect up; its motion then runs in the same call.
bool SetUp(EffectRecord& e) {
    if (e.state != 1) return false;
    e.state = 2;
    return true;
}

void Advance(EffectRecord& e, int d) {
    if (e.age % d == 0) e.frame = static_cast<int16_t>(e.frame + 1);
}

void MoveEffectFalling(EffectRecord& e, int d, int n) {
    Advance(e, d);
    if (e.frame >= n) e.state = 0;
    e.x = e.x + e.vx;
    e.y = e.y + e.vy;
    e.vy = e.vy + kLightGravity;
}

// The push starts at -1/12 of the start velocity and shrinks by an eighth a frame: in all it takes
// away 8/12, so the particle slows to a third of its start speed.
void MoveEffectDrifting(EffectRecord& e, int d, int n) {
    Advance(e, d);
    if (e.frame >= n) e.state = 0;
    e.x = e.x + e.vx;
    e.y = e.y + e.vy;
    e.vx = e.vx + e.ax;
    e.vy = e.vy + e.ay;
    e.ax = e.ax * 7 / 8;
    e.ay = e.ay * 7 / 8;
    e.vy = e.vy + kLightGravity;
}

// The animation loops; the effect ends when it has faded out.
void MoveEffectFading(EffectRecord& e, int d, int n) {
    Advance(e, d);
    if (e.frame >= n) e.frame = 0;
    e.alpha = static_cast<int16_t>(e.alpha - 3);
    if (e.alpha <= 0) {
        e.state = 0;
        e.alpha = 0;
    }
    e.x = e.x + e.vx;
    e.y = e.y + e.vy;
    e.vy = e.vy + kFadingGravity;
}

// Rubble keeps the cell it was spawned with, tumbles, bounces off ground and walls at half its fall,
// and fades out over the last of its n periods of d frames.
void MoveEffectDebris(EffectRecord& e, int d, int n) {
    if (e.age / d >= n - 1) {
        e.alpha = static_cast<int16_t>(e.alpha - 8);
        if (e.alpha <= 0) {
            e.state = 0;
            e.alpha = 0;
        }
    }
    e.rotation = static_cast<int16_t>(WrapAngle(e.rotation - 2));
    e.x = e.x + e.vx;
    e.y = e.y + e.vy;
    e.vy = e.vy + kHeavyGravity;
    if (SlopeAngleAt(e.x + e.vx, e.y + e.vy, e.x, e.y) >= 0) e.vy = -e.vy / 2;
}

void MoveEffectRising(EffectRecord& e, int d, int n, double lift) {
    Advance(e, d);
    if (e.frame >= n) e.state = 0;
    e.x = e.x + e.vx;
    e.y = e.y + e.vy - lift;
}

// Explosion cores and particles.
void UpdateEffectKind00(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectDrifting(e, 4, 12);
}

// Smoke over a hurt craft.
void UpdateEffectKind03(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectFalling(e, 4, 12);
}

// Shot and bullet hits, item sparkles.
void UpdateEffectKind04(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectFalling(e, 4, 8);
}

// Debris of the explosions, alpha-blended as it fades.
void UpdateEffectKind05(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    if (SetUp(e)) {
        e.blendMode = 2;
        e.alpha = 255;
    }
    if (e.state == 2) MoveEffectFading(e, 4, 6);
}

// The craft's dust.
void UpdateEffectKind08(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectFalling(e, 6, 3);
}

// Spark bursts.
void UpdateEffectKind10(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectFalling(e, 6, 6);
}

// Exhaust puffs.
void UpdateEffectKind12(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectRising(e, 4, 8, 0.8);
}

// Rubble of walls and opened regions.
void UpdateEffectKind13(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    if (SetUp(e)) {
        e.blendMode = 2;
        e.alpha = 255;
    }
    if (e.state == 2) MoveEffectDebris(e, 16, 8);
}

// What bullets leave behind.
void UpdateEffectKind16(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectFalling(e, 3, 6);
}

// Shot hits on enemies, one kind per shot level.
void UpdateEffectKind18(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectFalling(e, 5, 6);
}

// Heavy smoke of bosses and big tanks.
void UpdateEffectKind23(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectRising(e, 4, 12, 1.6);
}

// Short smoke of bosses.
void UpdateEffectKind24(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectRising(e, 4, 8, 1.6);
}

// Steam.
void UpdateEffectKind25(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectFalling(e, 6, 8);
}

// What projectile objects leave behind.
void UpdateEffectKind26(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    SetUp(e);
    if (e.state == 2) MoveEffectFalling(e, 4, 6);
}

// A glowing shard: its picture points along its flight.
void UpdateEffectKind27(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    if (SetUp(e)) {
        e.blendMode = 1;
        e.alpha = 255;
    }
    if (e.state != 2) return;
    if (e.age % 4 == 0) e.frame = static_cast<int16_t>(e.frame + 1);
    if (e.frame >= 6) e.state = 0;
    e.x = e.x + e.vx;
    e.y = e.y + e.vy;
    e.vy = e.vy + kHeavyGravity;
    e.rotation = static_cast<int16_t>(AngleBetween(0, 0, e.vx, e.vy));
}

// A falling piece of the burrowing missile: a random cell and turn, then it falls out of the view.
void UpdateEffectKind28(int16_t slot) {
    EffectRecord& e = EffectTable[slot];
    if (SetUp(e)) {
        e.alpha = 255;
        int cell = GameRand() % 4;
        e.frame = static_cast<int16_t>(cell);
        int turn = GameRand() % 1024;
        e.rotation = static_cast<int16_t>(turn);
    }
    if (e.state != 2) return;
    if (e.y >= kPieceFloorY) e.state = 0;
    e.x = e.x + e.vx;
    e.y = e.y + e.vy;
    e.vy = e.vy + kHeavyGravity;
}
}  // namespace

EffectKindHandler EffectKindTable[kEffectKindCount] = {
    UpdateEffectKind00, UpdateEffectKind00, UpdateEffectKind00,  // 0-2
    UpdateEffectKind03,                                          // 3
    UpdateEffectKind04,                                          // 4
    UpdateEffectKind05, UpdateEffectKind05, UpdateEffectKind05,  // 5-7
    UpdateEffectKind08,                                          // 8
    UpdateEffectKind04,                                          // 9
    UpdateEffectKind10, UpdateEffectKind10,                      // 10-11
    UpdateEffectKind12,                                          // 12
    UpdateEffectKind13, UpdateEffectKind13, UpdateEffectKind13,  // 13-15
    UpdateEffectKind16, UpdateEffectKind16,                      // 16-17
    UpdateEffectKind18, UpdateEffectKind18, UpdateEffectKind18,  // 18-20
    UpdateEffectKind16, UpdateEffectKind16,                      // 21-22
    UpdateEffectKind23,                                          // 23
    UpdateEffectKind24,                                          // 24
    UpdateEffectKind25,                                          // 25
    UpdateEffectKind26,                                          // 26
    UpdateEffectKind27,                                          // 27
    UpdateEffectKind28,                                          // 28
    UpdateEffectKind16,                                          // 29
};

// Callers pass directions of 0 to 1023 and kinds that have a handler; the direction's index is
// folded and an unknown kind takes no slot, so that neither reads outside a table.
int16_t SpawnEffectInBurst(EffectBurst& burst, int16_t kind, double x, double y, int16_t rotation, int16_t direction,
                           double speed) {
    if (kind < 0 || kind >= kEffectKindCount) return -1;
    int16_t slot = FindFreeEffect(burst.next);
    burst.next = slot < 0 ? static_cast<int16_t>(kEffectCount) : static_cast<int16_t>(slot + 1);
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

int16_t SpawnEffect(int16_t kind, double x, double y, int16_t rotation, int16_t direction, double speed) {
    EffectBurst alone;
    return SpawnEffectInBurst(alone, kind, x, y, rotation, direction, speed);
}

void SpawnEffectAtOffset(double x, double y, int16_t kind, int16_t along, int16_t across, int16_t angle,
                         int16_t mirrored) {
    int16_t d = mirrored != 0 ? static_cast<int16_t>(-along) : along;
    double px = RotatedX(x, d, across, angle);
    double py = RotatedY(y, d, across, angle);
    int r = GameRand();
    SpawnEffect(kind, px, py, static_cast<int16_t>(r % 1024), 0, 0.0);
}

// The code's last digit starts the animation part-way through.
void SpawnEffectCoded(double x, double y, int16_t code, int16_t direction, double speed) {
    int r = GameRand();
    int16_t slot = SpawnEffect(static_cast<int16_t>(code / 10), x, y, static_cast<int16_t>(r % 1024), direction, speed);
    if (slot >= 0) EffectTable[slot].frame = static_cast<int16_t>(code % 10);
}

void SpawnEffectKind21(double x, double y) {
    int r = GameRand();
    SpawnEffect(21, x, y, static_cast<int16_t>(512 * (r % 2)), 0, 0.0);
}

void SpawnEffectKind27(double x, double y, int16_t direction, double speed) {
    SpawnEffect(27, x, y, direction, direction, speed);
}

// Slot order: an effect spawned earlier in the frame moves in this pass, even in the frame it appeared.
void UpdateEffects() {
    for (int16_t slot = 0; slot < kEffectCount; ++slot) {
        EffectRecord& e = EffectTable[slot];
        if (e.state < 1) continue;
        // Writing back an unmoved position would stall the handler's reading of it.
        if (WarpShifts()) {
            e.x = WarpX(e.x);
            e.y = WarpY(e.y);
        }
        e.age = (e.age + 1) % kAgeWrap;
        if (e.kind < 0 || e.kind >= kEffectKindCount) continue;
        EffectKindTable[e.kind](slot);
    }
}

void RunEffectStep() {
    UpdateEffects();
    UpdateScreenShake();
}
