// Enemy bullet kinds that fall: lobbed shells, the fan shell, the bouncing ball, the rollers, shrapnel.
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "objects/bullet_kinds.h"
#include "objects/effects.h"

namespace {
void FallBullet(EnemyBulletRecord& b, double gravity) {
    b.x = b.x + b.vx;
    b.y = b.y + b.vy;
    b.vy = b.vy + gravity;
}

void FaceAlongPath(EnemyBulletRecord& b) { b.angle = static_cast<int16_t>(AngleBetween(0, 0, b.vx, b.vy)); }

// A shell on an arc, its picture turned along the path; where it lands it leaves one effect and bursts.
// The fan shell also ends at the top of its arc and throws five small shells upward from there.
void RunLobbedKind(int16_t slot, int16_t radius, int16_t damage, double gravity, int16_t impactEffect,
                   bool splitsAtApex) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    if (b.state == 1) {
        SetUpFreeBullet(b, radius, damage);
        AimEnemyBullet(b);
        LaunchFreeBullet(b, 17);
    }
    if (b.state == 2) {
        FallBullet(b, gravity);
        FaceAlongPath(b);
        if (splitsAtApex && b.vy >= 0) b.state = 3;
        if (EnemyBulletHitsTerrain(b)) b.state = 3;
        AdvanceFlightCycle(b);
    }
    if (b.state == 3) {
        SpawnEffect(impactEffect, b.x, b.y, 0, 0, 0.0);
        if (splitsAtApex) {
            for (int16_t a = 640; a <= 896; a = static_cast<int16_t>(a + 64)) SpawnEnemyBullet(13, a, 2.5, b.x, b.y);
        }
        b.state = 4;
    }
    if (b.state == 4) RunEnemyBulletBurst(b);
}

// Falls, and on landing splits into two halves rolling level the opposite ways along the ground,
// spinning and trailing an effect, until the next wall or slope. The first roller rolls faster on
// the harder difficulties; the second rolls at half speed, and all of them burst once the stage's
// structure is down.
struct RollerRules {
    int16_t radius;
    int16_t damage;
    int16_t trailEffect;
    bool halfSpeed;
};

double RollBoost(const RollerRules& rules, double vx) {
    return rules.halfSpeed ? vx / 2 : vx + Difficulty * vx / 3;
}

void RunRollerKind(int16_t slot, const RollerRules& rules) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    if (b.state == 1) {
        SetUpFreeBullet(b, rules.radius, rules.damage);
        b.angleB = b.angle;
        b.vx = BulletCos(b.angle) * b.speed;
        // A second half comes already landed: level, and already at its rolling speed.
        if (b.param == 0) {
            b.vy = BulletSin(b.angle) * b.speed;
        } else if (!rules.halfSpeed) {
            b.vx = RollBoost(rules, b.vx);
        }
        LaunchFreeBullet(b, 16);
    }
    if (b.state == 2) {
        b.x = b.x + b.vx;
        b.y = b.y + b.vy;
        if (b.param == 0) {
            b.vy = b.vy + kGravityHeavy;
            if (EnemyBulletHitsTerrain(b)) {
                b.vy = 0;
                b.param = 1;
                b.y = b.y - 1;
                double speed = rules.halfSpeed ? b.speed / 2 : b.speed;
                int16_t mirrored = static_cast<int16_t>(WrapAngle(1536 - b.angleB));
                int16_t other = SpawnEnemyBullet(b.kind, mirrored, speed, b.x, b.y);
                if (other >= 0) {
                    EnemyBulletTable[other].vy = 0;
                    EnemyBulletTable[other].param = 1;
                    b.vx = RollBoost(rules, b.vx);
                }
            }
        }
        if (EnemyBulletHitsTerrain(b)) b.state = 3;
        if (b.age % 3 == 0) {
            b.frame = static_cast<int16_t>(b.frame + 1);
            if (b.frame > 7) b.frame = 4;
            int r = GameRand();
            SpawnEffect(rules.trailEffect, b.x, b.y, static_cast<int16_t>(r % 1024), 0, 0.0);
            b.angle = static_cast<int16_t>(WrapAngle(b.angle - 12));
        }
        if (rules.halfSpeed && MidBossDown == 1) b.state = 3;
    }
    if (b.state == 3) b.state = 4;
    if (b.state == 4) RunEnemyBulletBurst(b);
}
}  // namespace

void UpdateEnemyBulletKind01(int16_t slot) { RunLobbedKind(slot, 4, 17, kGravityHeavy, 4, false); }
void UpdateEnemyBulletKind02(int16_t slot) { RunLobbedKind(slot, 8, 25, kGravityLight, 2, true); }
void UpdateEnemyBulletKind05(int16_t slot) { RunLobbedKind(slot, 8, 25, kGravityLight, 2, false); }
void UpdateEnemyBulletKind13(int16_t slot) { RunLobbedKind(slot, 4, 17, kGravityMedium, 4, false); }

// A heavy ball that bounces off every floor it meets, trailing sparks, and bursts when it meets
// ground on two frames running (it can no longer bounce clear). Its picture keeps the launch angle.
void UpdateEnemyBulletKind03(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    if (b.state == 1) {
        SetUpFreeBullet(b, 16, 25);
        b.param = 0;
        AimEnemyBullet(b);
        LaunchFreeBullet(b, 16);
    }
    if (b.state == 2) {
        FallBullet(b, kGravityHeavy);
        if (!EnemyBulletHitsTerrain(b)) {
            b.param = 0;
        } else {
            b.vy = -b.vy;
            b.param = static_cast<int16_t>(b.param + 1);
            if (b.param >= 2) b.state = 3;
        }
        if (b.age % 3 == 0) {
            b.frame = static_cast<int16_t>(b.frame + 1);
            if (b.frame > 7) b.frame = 4;
            int r = GameRand();
            SpawnEffect(16, b.x, b.y, static_cast<int16_t>(r % 1024), 0, 0.0);
        }
    }
    if (b.state == 3) b.state = 4;
    if (b.state == 4) RunEnemyBulletBurst(b);
}

void UpdateEnemyBulletKind04(int16_t slot) { RunRollerKind(slot, RollerRules{9, 25, 17, false}); }
void UpdateEnemyBulletKind14(int16_t slot) { RunRollerKind(slot, RollerRules{4, 17, 22, true}); }

// Shrapnel of a large explosion: harmless, trailing smoke, gone at the first wall or once it has
// fallen 20 px below where it was thrown from.
void UpdateEnemyBulletKind20(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    if (b.state == 1) {
        SetUpFreeBullet(b, 4, b.damage);
        b.workA = b.y;
        AimEnemyBullet(b);
        LaunchFreeBullet(b, -1);
        b.harmful = 0;
    }
    if (b.state != 2) return;
    FallBullet(b, kGravityHeavy);
    FaceAlongPath(b);
    if (EnemyBulletHitsTerrain(b)) b.state = 0;
    if (b.y > b.workA + 20) b.state = 0;
    if (b.age % 4 == 0) {
        int r = GameRand();
        SpawnEffect(2, b.x, b.y, static_cast<int16_t>(r % 1024), 0, 0.0);
    }
}
