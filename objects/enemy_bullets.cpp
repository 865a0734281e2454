#include "objects/enemy_bullets.h"

#include "field/map_collision.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/sound.h"
#include "objects/beams.h"
#include "objects/bullet_kinds.h"

EnemyBulletRecord EnemyBulletTable[kEnemyBulletCount];

// Kinds 8 and 10 are the same guide line, drawn from two picture rows.
const EnemyBulletKindHandler EnemyBulletKindTable[kEnemyBulletKindCount] = {
    UpdateEnemyBulletKind00, UpdateEnemyBulletKind01, UpdateEnemyBulletKind02, UpdateEnemyBulletKind03,
    UpdateEnemyBulletKind04, UpdateEnemyBulletKind05, UpdateEnemyBulletKind06, UpdateEnemyBulletKind07,
    UpdateEnemyBulletKind08, UpdateEnemyBulletKind09, UpdateEnemyBulletKind08, UpdateEnemyBulletKind11,
    UpdateEnemyBulletKind12, UpdateEnemyBulletKind13, UpdateEnemyBulletKind14, UpdateEnemyBulletKind15,
    UpdateEnemyBulletKind16, UpdateEnemyBulletKind17, UpdateEnemyBulletKind18, UpdateEnemyBulletKind19,
    UpdateEnemyBulletKind20, UpdateEnemyBulletKind21, UpdateEnemyBulletKind22, UpdateEnemyBulletKind23,
    UpdateEnemyBulletKind24, UpdateEnemyBulletKind25,
};

namespace {
// The age counts in 16 bits without its top value.
constexpr int32_t kAgeWrap = 65535;
// The muzzle flash has four cells; until the last has shown, a bullet is kept even off screen.
constexpr int16_t kMuzzleFlashSteps = 4;
constexpr int kNearMargin = 60;
constexpr int kFarMargin = 800;
}  // namespace

int16_t FindFreeEnemyBullet() {
    for (int16_t i = 0; i < kEnemyBulletCount; ++i)
        if (EnemyBulletTable[i].state == 0) return i;
    return -1;
}

// A kind without a handler is refused like a full pool: the shot is simply not fired.
int16_t SpawnEnemyBullet(int32_t kind, int16_t angle, double speed, double x, double y) {
    if (kind < 0 || kind >= kEnemyBulletKindCount) return -1;
    int16_t slot = FindFreeEnemyBullet();
    if (slot < 0) return -1;
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    b = EnemyBulletRecord{};
    b.state = 1;
    b.kind = kind;
    b.angle = angle;
    b.x = x;
    b.y = y;
    b.speed = speed;
    b.frame = 4;
    b.emitterSlot = -1;
    b.emitterPart = -1;
    b.harmful = 1;
    b.x0 = x;
    b.y0 = y;
    b.angle0 = angle;
    b.nearMargin = 1;
    b.damage = 17;
    b.scalePercent = 100;
    return slot;
}

void UpdateEnemyBullets() {
    for (int16_t slot = 0; slot < kEnemyBulletCount; ++slot) {
        EnemyBulletRecord& b = EnemyBulletTable[slot];
        if (b.state <= 0) continue;
        b.age = (b.age + 1) % kAgeWrap;
        int32_t flashPeriod = b.kind == 22 ? 4 : 2;
        // Held at the top instead of wrapping: a wrapped count would bring the flash back and keep a
        // long-lived bullet from ever being freed off screen.
        if (b.age % flashPeriod == 0 && b.slowAge < INT16_MAX) b.slowAge = static_cast<int16_t>(b.slowAge + 1);
        b.x = WarpX(b.x);
        b.y = WarpY(b.y);
        if (b.kind < 0 || b.kind >= kEnemyBulletKindCount) {
            b.state = 0;
            continue;
        }
        EnemyBulletKindTable[b.kind](slot);
        int margin = b.nearMargin == 1 ? kNearMargin : kFarMargin;
        if (b.slowAge >= kMuzzleFlashSteps && IsOffScreen(b.x, b.y, margin)) b.state = 0;
    }
}

void RunEnemyBulletStep() { UpdateEnemyBullets(); }

double BulletCos(int32_t angle) { return CosineTable[WrapAngle(angle)]; }
double BulletSin(int32_t angle) { return SineTable[WrapAngle(angle)]; }

void AimEnemyBullet(EnemyBulletRecord& b) {
    b.vx = BulletCos(b.angle) * b.speed;
    b.vy = BulletSin(b.angle) * b.speed;
}

void SetUpFreeBullet(EnemyBulletRecord& b, int16_t radius, int16_t damage) {
    b.state = 2;
    b.radius = radius;
    b.damage = damage;
    b.rotateSprite = 1;
    b.additive = 0;
}

void LaunchFreeBullet(EnemyBulletRecord& b, int16_t sound) {
    if (IsOffScreen(b.x, b.y, kNearMargin)) {
        b.state = 0;
        return;
    }
    if (sound >= 0) RequestSound(sound);
}

bool EnemyBulletHitsTerrain(const EnemyBulletRecord& b) {
    return SlopeAngleAt(b.x + b.vx, b.y + b.vy, b.x, b.y) >= 0;
}

void AdvanceFlightCycle(EnemyBulletRecord& b) {
    if (b.age % 3 != 0) return;
    b.frame = static_cast<int16_t>(b.frame + 1);
    if (b.frame > 7) b.frame = 4;
}

void RunEnemyBulletBurst(EnemyBulletRecord& b) {
    if (b.frame < 8) b.frame = 8;
    if (b.age % 3 == 0) b.frame = static_cast<int16_t>(b.frame + 1);
    if (b.frame > 11) b.state = 0;
}
