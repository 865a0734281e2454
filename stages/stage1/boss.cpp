// The stage's boss: an armoured vehicle on nine wheels that rolls in once the gate wall is down,
// keeps its distance in front of the craft and works through four weapons on a 900-frame cycle.
#include <cstdlib>

#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "stages/stage1/stage1_actors.h"
#include "stages/stage1/stage1_vehicles.h"

namespace {

constexpr int32_t kBossLife = 4500;
constexpr double kBossEntrySpeed = 5.2;
// RunBoss counts this down to 1 at full entry speed, 27 frames, then brakes by 0.1 a frame, about
// 52 more. The attack count runs meanwhile, so the first weapon window is some 80 frames old when
// the fight begins.
constexpr int16_t kBossEntryFrames = 28;
constexpr int16_t kBossMarginX = 200;
constexpr int16_t kBossMarginY = 600;

constexpr VehicleCircle kBossCircles[4] = {{62, -78, 65}, {83, -3, -9}, {96, 41, 39}, {43, 134, 81}};
constexpr double kBossWheelX[9] = {-108, -83, -58, -8, 17, 42, 94, 119, 144};
constexpr int16_t kBossWheelAngle[9] = {0, 64, 128, 64, 0, 64, 128, 64, 128};
// The wheels fill partsB 0 to 7 and 9; the aimed gun sits among them at 8.
constexpr int16_t kBossWheelSlot[9] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
constexpr int16_t kBossAimedGun = 8;

constexpr int16_t kArmourColumnPart = 23;
constexpr int16_t kHeavyGunPart = 25;
constexpr int16_t kLongBarrelPart = 27;
constexpr int16_t kFlagPart = 28;
constexpr int16_t kWheelPart = 21;
constexpr int16_t kAimedGunPart = 20;
constexpr int16_t kHeavyGunSlot = 1;
constexpr int16_t kLongBarrelSlot = 2;

constexpr int16_t kStopMarkerPair = 2;
// The boss keeps its band only within this distance of the arena's left edge, and drives on until then.
constexpr double kBandReach = 560;
constexpr int16_t kBand = 40;

constexpr int16_t kExhaustSmoke = 24;
constexpr int16_t kWreckSmoke = 23;
constexpr int32_t kRollingBomb = 4;
constexpr int16_t kRollingBombAngle = 640;
constexpr double kRollingBombSpeed = 3;
constexpr int32_t kCycle = 900;
constexpr int32_t kDeathCount = 24;
constexpr int16_t kBossDeathSound = 11;

void StartBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.life = kBossLife;
    o.maxLife = kBossLife;
    o.scoreValue = kBossLife;
    o.speed = kBossEntrySpeed;
    StartVehicleBody(slot, kBossCircles, 4);
    o.contactMode = 0;
    // For the entry only; RunBoss sets it to 0 when the vehicle has come to a halt.
    o.contactKnockback = 8000;
    o.phase = kBossEntryFrames;
    o.workA = 200;
    o.viewMarginX = kBossMarginX;
    o.viewMarginY = kBossMarginY;
    o.footHeight = 120;
    DropToGround(o.x, o.y, o.footHeight);
    o.frame = 0;
    BossGaugeMax[0] = kBossLife;
    InitPart(o.partsA, 0, kArmourColumnPart, -158, 69, 512, 0);
    InitPart(o.partsA, kHeavyGunSlot, kHeavyGunPart, -63, -67, 640, 0);
    InitPart(o.partsA, kLongBarrelSlot, kLongBarrelPart, -117, 21, 0, 0);
    InitPart(o.partsA, 3, kFlagPart, -4, -112, 0, 0);
    for (int i = 0; i < 9; ++i) {
        // The list positions come from kBossWheelSlot because RunAttackCycle addresses the aimed
        // gun by its index, 8. A wheel put there would be overwritten by the gun below.
        InitPart(o.partsB, kBossWheelSlot[i], kWheelPart, kBossWheelX[i], 111, kBossWheelAngle[i], 1);
    }
    InitPart(o.partsB, kBossAimedGun, kAimedGunPart, -42, 26, 512, 1);
    o.partCountA = 4;
    o.partCountB = 10;
}

void ExhaustSmoke(const ObjectRecord& o) {
    SpawnEffectAtOffset(o.x, o.y, kExhaustSmoke, 54, -127, o.angle, static_cast<int16_t>(o.facing));
}

void RollingBomb(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    // The bomb is spawned here at a fixed angle and speed; the barrel only gets a command.
    // Difficulty enters through the interval in RunAttackCycle, not through the bomb's flight.
    SpawnEnemyBullet(kRollingBomb, kRollingBombAngle, kRollingBombSpeed, RotatedX(o.x, -130, 0, o.angle),
                     RotatedY(o.y, -130, 0, o.angle));
    o.partsA[kLongBarrelSlot].command = 1;
}

// The near distance it keeps grows through the cycle; each window has its weapons.
void RunAttackCycle(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    int32_t c = o.frameCounter;
    // p picks the window, c times the shots. 900 leaves 20 over 80, so before difficulty is
    // applied the bombs fall 20 frames earlier in the next cycle.
    int32_t p = c % kCycle;
    // In the air no weapon gets a command and the near distance stays as it was; the exhaust goes
    // on.
    if (o.airFrames == 0) {
        if (p < 300) {
            o.workA = 260;
            if (c % IntervalByDifficulty(80) == IntervalByDifficulty(40)) RollingBomb(slot);
        } else if (p < 600) {
            o.workA = 380;
            if (c % IntervalByDifficultyFast(60) == IntervalByDifficultyFast(40)) o.partsA[kHeavyGunSlot].command = 1;
        } else if (p > 640) {
            // Reached from 641 on. From 600 to 640 no branch runs, so the distance stays at 380
            // and both the bombs and the heavy gun pause.
            o.workA = 500;
            if (c % IntervalByDifficultyFast(60) == IntervalByDifficultyFast(40)) o.partsA[kHeavyGunSlot].command = 1;
            if (c % IntervalByDifficulty(120) == IntervalByDifficulty(60)) RollingBomb(slot);
        }
        // Laid over the windows above: from 361 the aimed gun joins the heavy gun, from 600 to 640
        // it has the time to itself, and up to 689 it overlaps both other weapons.
        if (p > 360 && p < 690 && c % IntervalByDifficulty(80) == IntervalByDifficulty(40)) {
            o.partsB[kBossAimedGun].command = 4;
        }
    }
    if (c % 32 == 0) ExhaustSmoke(o);
}

void KeepBossDistance(int16_t slot, int16_t marker) {
    ObjectRecord& o = EnemyTable[slot];
    // 0 takes the last branch below, which builds the speed up to 0.9 in the sense of the entry. 1
    // drives it the other way, down to -0.9, and 2 lets it run out to zero.
    int16_t d = 0;
    if (o.x <= LeftLockX + kBandReach) {
        d = ClassifyPlayerDistance(PlayerState.x - o.x, static_cast<int16_t>(o.workA), kBand,
                                   static_cast<int16_t>(o.facing));
    }
    if (d == 1) {
        o.speed = Approach(o.speed, -0.1, -0.9);
    } else if (d == 2) {
        o.speed = TowardZero(o.speed, 0.2);
    } else {
        o.speed = Approach(o.speed, 0.1, 0.9);
    }
    // Comes after the speed is chosen and before FightBoss passes it to WalkOnGround.
    HoldAtStopMarker(slot, marker);
}

void FightBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    // While this holds, the boss neither moves nor attacks.
    if (IsOffScreenUnlessSeen(o.x, o.y, kBossMarginX, kBossMarginY, o.seenOnScreen)) return;
    o.frame = o.facing;
    int16_t m = ProbeStopMarker(EnemyTable, slot, kStopMarkerPair);
    if (PauseAtStopMarker(slot, m)) {
        // standing at the marker
    } else {
        KeepBossDistance(slot, m);
    }
    WalkOnGround(EnemyTable, slot, o.speed);
    UpdateBobOffset(EnemyTable, slot, 2, 16);
    // Goes to the gun through aux2 and is renewed each frame, since it depends on how far away the
    // craft is.
    o.partsA[kHeavyGunSlot].aux2 = Stage1HeavyGunRestAngle(PlayerState.x - o.x);
    RunAttackCycle(slot);
}

void RunBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    // Behind the closed gate it is out of play: no contact, its count held at 0.
    if (BossGateDestroyedFlag == 0) {
        o.frameCounter = 0;
        return;
    }
    BossEngaged = 1;
    // Written on every live frame past the gate. The -1 from RunBossDeath lasts because this
    // method no longer runs by then.
    BossState = 1;
    o.contactMode = 3;
    if (o.phase > 1) {
        o.phase -= 1;
        // Cleared on each entry frame, here and while braking, so that no push alters the way in.
        o.knockbackSpeed = 0;
        WalkOnGround(EnemyTable, slot, o.speed);
        UpdateBobOffset(EnemyTable, slot, 3, 24);
        if (o.frameCounter % 32 == 0) ExhaustSmoke(o);
    } else if (o.phase == 1) {
        o.speed -= 0.1;
        o.knockbackSpeed = 0;
        if (o.speed <= 0) {
            o.speed = 0;
            o.phase = 0;
            o.contactKnockback = 0;
        }
        WalkOnGround(EnemyTable, slot, o.speed);
        UpdateBobOffset(EnemyTable, slot, 3, 24);
        if (o.frameCounter % 32 == 0) ExhaustSmoke(o);
    } else {
        FightBoss(slot);
    }
    // Every path past the gate check ends here, so the gauge follows the life during the entry as
    // well.
    BossGaugeValue[0] = o.life;
}

void RunBossDeath(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    int32_t c = o.frameCounter;
    // Six explosions, at counts 0, 4, 8, 12, 16 and 20. Drawing the offsets in separate statements
    // fixes the order of the two GameRand calls, which would be left open if both were arguments
    // of one call.
    if (c < kDeathCount && c % 4 == 0) {
        int dy = GameRand() % 200 - 100;
        int dx = GameRand() % 235 - 117;
        SpawnMediumExplosion(o.x + dx, o.y + dy, kWithDebris);
    }
    // Tested for equality so that it happens once as the count passes 24; the picture step in
    // particular must not repeat.
    if (c == kDeathCount) {
        StartScreenShake(60);
        SpawnLargeExplosionWithShrapnel(o.x - 40, o.y, kWithDebris);
        SpawnMediumExplosion(o.x - 92, o.y + 50, kWithDebris);
        SpawnMediumExplosion(o.x + 100, o.y + 50, kWithDebris);
        o.frame += 1;
        StageCleared = 1;
        BossState = -1;
        StopMusic();
        RequestSound(kBossDeathSound);
    }
    // The wreck smokes for as long as it lies there.
    if (c % 8 == 0) {
        SpawnEffectAtOffset(o.x, o.y, kWreckSmoke, -39, 40, o.angle, static_cast<int16_t>(o.facing));
    }
}

}  // namespace

int16_t Stage1HeavyGunRestAngle(double dx) {
    // Lowers the angle by one unit for every 2.5 of distance beyond 200, the same on either side:
    // at 300 the drop is 40 and the result 680. Nearer than 200 the drop is negative and the clamp
    // holds 720; from 400 on it stays at 640.
    int32_t drop = static_cast<int32_t>((Fabs(dx) - 200) / 2.5);
    int32_t a = 720 - drop;
    if (a > 720) a = 720;
    if (a < 640) a = 640;
    return static_cast<int16_t>(a);
}

void UpdateStage1Boss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kVehicleNew) StartBoss(slot);
    if (o.state == kVehicleLive) RunBoss(slot);
    if (o.state == kVehicleKilled) {
        // RunBossDeath times everything from 0, and a count left over from the fight could already
        // be past 24 and skip the finale. The tests are not chained, so the first death frame runs
        // in this same update.
        o.frameCounter = 0;
        o.state = kVehicleDying;
    }
    if (o.state == kVehicleDying) RunBossDeath(slot);
}
