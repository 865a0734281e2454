// Enemy bullet kinds that fly under their own power: straight, accelerating, ring, zig-zag, circling.
#include "frame/angle_math.h"
#include "frame/random.h"
#include "objects/bullet_kinds.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/object_record.h"

namespace {
void MoveBullet(EnemyBulletRecord& b) {
    b.x = b.x + b.vx;
    b.y = b.y + b.vy;
}

void RunStraightKind(int16_t slot, int16_t radius, int16_t damage, int16_t sound) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    if (b.state == 1) {
        SetUpFreeBullet(b, radius, damage);
        AimEnemyBullet(b);
        LaunchFreeBullet(b, sound);
    }
    if (b.state == 2) {
        MoveBullet(b);
        if (EnemyBulletHitsTerrain(b)) b.state = 3;
        AdvanceFlightCycle(b);
    }
    if (b.state == 3) RunEnemyBulletBurst(b);
}

// Starts from rest and gains speed / rampFrames a frame; its cells advance slowly and stop at the last.
void RunAcceleratingKind(int16_t slot, int16_t radius, int16_t sound, int32_t rampFrames, int32_t cellPeriod,
                         bool sparksOnImpact) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    if (b.state == 1) {
        SetUpFreeBullet(b, radius, 25);
        b.workA = 0;
        b.workB = b.speed / rampFrames;
        b.vx = 0;
        b.vy = 0;
        LaunchFreeBullet(b, sound);
    }
    if (b.state == 2) {
        b.vx = BulletCos(b.angle) * b.workA;
        b.vy = BulletSin(b.angle) * b.workA;
        MoveBullet(b);
        b.workA = Approach(b.workA, b.workB, b.speed);
        if (EnemyBulletHitsTerrain(b)) b.state = 3;
        if (b.age % cellPeriod == 0 && b.frame < 7) b.frame = static_cast<int16_t>(b.frame + 1);
    }
    if (b.state == 3 && sparksOnImpact) {
        b.state = 4;
        SpawnEffect(2, b.x, b.y, 0, 0, 0.0);
    }
    if (b.state == (sparksOnImpact ? 4 : 3)) RunEnemyBulletBurst(b);
}
}  // namespace

void UpdateEnemyBulletKind00(int16_t slot) { RunStraightKind(slot, 4, 17, 0); }
void UpdateEnemyBulletKind06(int16_t slot) { RunStraightKind(slot, 9, 25, 16); }
void UpdateEnemyBulletKind25(int16_t slot) { RunStraightKind(slot, 8, 17, 0); }

void UpdateEnemyBulletKind07(int16_t slot) { RunAcceleratingKind(slot, 4, 0, 40, 12, false); }
void UpdateEnemyBulletKind22(int16_t slot) { RunAcceleratingKind(slot, 6, 16, 50, 24, true); }

// A shell that throws a ring of eight plain bullets where it ends, on a wall or on the craft.
void UpdateEnemyBulletKind12(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    if (b.state == 1) {
        SetUpFreeBullet(b, 8, 25);
        AimEnemyBullet(b);
        LaunchFreeBullet(b, 16);
    }
    if (b.state == 2) {
        MoveBullet(b);
        if (EnemyBulletHitsTerrain(b)) {
            b.state = 3;
            // Back out of the wall, so the ring is not thrown from inside it.
            b.x = b.x - b.vx * 3 / 2;
            b.y = b.y - b.vy * 3 / 2;
        }
        AdvanceFlightCycle(b);
    }
    if (b.state == 3) {
        SpawnEffect(2, b.x, b.y, 0, 0, 0.0);
        for (int16_t a = 0; a < 1024; a = static_cast<int16_t>(a + 128))
            SpawnEnemyBullet(0, a, SpeedByDifficulty(2.5), b.x, b.y);
        b.state = 4;
    }
    if (b.state == 4) RunEnemyBulletBurst(b);
}

// The stage-4 tanks' shell: it bounces between two heights while drifting left, and ends once it is
// between them past its end column. The big tank's shells (param 1) take the wider, tilted route.
void UpdateEnemyBulletKind21(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    if (b.state == 1) {
        SetUpFreeBullet(b, 4, 17);
        AimEnemyBullet(b);
        LaunchFreeBullet(b, 16);
    }
    if (b.state == 2) {
        b.nearMargin = 0;
        MoveBullet(b);
        bool wide = b.param == 1;
        double low = wide ? 480 : 560;
        double high = wide ? 840 : 720;
        double endX = wide ? 3800 : 1600;
        int16_t tilt = wide ? 32 : 0;
        if (b.y <= low) {
            b.angle = static_cast<int16_t>(384 - tilt);
            AimEnemyBullet(b);
        } else if (b.y >= high) {
            b.angle = static_cast<int16_t>(640 + tilt);
            AimEnemyBullet(b);
        } else if (b.x <= endX) {
            b.state = 3;
        }
        if (b.age % 3 == 0) {
            int r = GameRand();
            SpawnEffect(29, b.x, b.y, static_cast<int16_t>(r % 1024), 0, 0.0);
        }
        AdvanceFlightCycle(b);
    }
    if (b.state == 3) RunEnemyBulletBurst(b);
}

// Turns 2 steps a frame against the clock; late in its life, or once the final boss's core is down,
// it gains speed and the circle opens into a spiral.
void UpdateEnemyBulletKind23(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    if (b.state == 1) {
        SetUpFreeBullet(b, 8, 25);
        AimEnemyBullet(b);
        LaunchFreeBullet(b, 16);
    }
    if (b.state == 2) {
        MoveBullet(b);
        b.angle = static_cast<int16_t>(WrapAngle(b.angle - 2));
        AimEnemyBullet(b);
        if (EnemyBulletHitsTerrain(b)) b.state = 3;
        AdvanceFlightCycle(b);
        if (b.age > 1800 || BossGaugeValue[1] <= 0) b.speed = b.speed + 0.01;
    }
    if (b.state == 3) b.state = 4;
    if (b.state == 4) RunEnemyBulletBurst(b);
}
