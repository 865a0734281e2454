#include "objects/common_enemies.h"

#include "field/items.h"
#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/object_record.h"
#include "objects/parts.h"
#include "objects/spawning.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateDying = 4;

constexpr uint8_t kWithDebris = 1;
constexpr uint8_t kNoDebris = 0;

// Part kinds the common enemies carry.
constexpr int16_t kWheelPart = 0;
constexpr int16_t kBurstGunPart = 5;
constexpr int16_t kTwinGunPart = 6;
constexpr int16_t kRecoilBarrelPart = 7;
constexpr int16_t kTripleGunPart = 9;
constexpr int16_t kPassivePart = 11;

// Bullet kinds they fire.
constexpr int32_t kAimedBullet = 0;
constexpr int32_t kLobbedBullet = 1;
constexpr int32_t kFanShell = 2;

// Effect kinds of their exhaust and their burning wrecks.
constexpr int16_t kExhaustPuff = 12;
constexpr int16_t kWreckSmoke = 23;

struct HitCircle {
    int16_t radius;
    int16_t dx;
    int16_t dy;
};

// What every common kind sets when it first sees its record: its life is also its score base.
struct CommonStart {
    int32_t life;
    int16_t marginX;
    int16_t marginY;
    uint8_t onlyOnScreen;
    int circleCount;
    HitCircle circles[4];
};

constexpr CommonStart kGunEmplacementStart = {101, 80, 60, 1, 2, {{25, 10, -10}, {18, 11, 23}}};
constexpr CommonStart kCannonBatteryStart = {101, 80, 60, 1, 2, {{27, 11, -7}, {18, 13, 23}}};
constexpr CommonStart kBigTankStart = {1800, 200, 200, 0, 4, {{23, 11, -59}, {36, -75, 58}, {70, 8, 23}, {32, 75, 61}}};
constexpr CommonStart kDownwardGunStart = {21, 80, 80, 1, 1, {{22, 0, -20}}};
constexpr CommonStart kGunshipStart = {250, 180, 480, 0, 3, {{62, -82, 8}, {59, 13, 13}, {46, 95, 17}}};
constexpr CommonStart kPillboxStart = {21, 80, 80, 1, 2, {{15, 11, 6}, {7, -13, 0}}};

ObjectRecord& Enemy(int16_t slot) { return EnemyTable[slot]; }

void StartCommon(int16_t slot, const CommonStart& start) {
    ObjectRecord& o = Enemy(slot);
    o.state = kStateLive;
    o.frameCounter = 0;
    o.vx = 0;
    o.vy = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    o.life = start.life;
    o.maxLife = start.life;
    o.scoreValue = start.life;
    o.viewMarginX = start.marginX;
    o.viewMarginY = start.marginY;
    o.onlyOnScreen = start.onlyOnScreen;
    ClearHitAreas(EnemyTable, slot);
    for (int i = 0; i < start.circleCount; ++i) {
        const HitCircle& c = start.circles[i];
        SetHitCircle(EnemyTable, slot, static_cast<int16_t>(i), c.radius, c.dx, c.dy);
    }
}

bool OnScreen(const ObjectRecord& o) { return !IsOffScreenXY(o.x, o.y, o.viewMarginX, o.viewMarginY); }

// Once the boss fight starts the small fry clear the field: the slot is freed without explosion,
// item or score. Wrecks and dying records are left alone.
void VanishWhenBossEngaged(ObjectRecord& o) {
    if (o.state == kStateLive && BossEngaged == 1) o.state = 0;
}

// Ground emplacements are placed at the middle of their cell and stand back 20 px against their
// facing, so that their barrels reach over the cell's edge.
void StandOnGroundBehindCell(ObjectRecord& o) {
    o.x += o.facing == 0 ? 20 : -20;
    o.footHeight = 39;
    DropToGround(o.x, o.y, o.footHeight);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Kind 0, gun emplacement.

void UpdateGunEmplacement(int16_t slot) {
    ObjectRecord& o = Enemy(slot);
    if (o.state == kStateNew) {
        StartCommon(slot, kGunEmplacementStart);
        StandOnGroundBehindCell(o);
        o.frame = 0;
        o.speed = 0;
        InitPart(o.partsB, 0, kBurstGunPart, 2, -3, 512, 0);
        MirrorPartAngle(o.partsB, 0, static_cast<int16_t>(o.facing));
        o.partCountB = 1;
    }
    if (o.state == kStateLive) {
        if (OnScreen(o)) {
            o.frame = o.facing == 0 ? 0 : 1;
            if (o.frameCounter % IntervalByDifficulty(120) == IntervalByDifficulty(60)) o.partsB[0].command = 4;
        }
        VanishWhenBossEngaged(o);
    }
    if (o.state == kStateKilled) {
        SpawnMediumExplosion(o.x, o.y, kWithDebris);
        o.frame += 2;  // the wreck's picture
        o.state = kStateDying;
    }
}

// ---------------------------------------------------------------------------------------------
// Kind 1, cannon battery.

namespace {

// The three barrels fire in turn at fixed moments of one period; only the period scales.
struct BatteryShot {
    int32_t moment;
    double dxLeft;   // muzzle offset facing left; facing right it mirrors
    double dy;
    int16_t angleLeft;
    int16_t angleRight;
};
constexpr BatteryShot kBatteryShots[3] = {
    {60, -22, -20, 576, 960},
    {80, -10, -31, 640, 896},
    {100, 3, -41, 704, 832},
};
constexpr double kBatteryShellSpeed = 4.8;

}  // namespace

void UpdateCannonBattery(int16_t slot) {
    ObjectRecord& o = Enemy(slot);
    if (o.state == kStateNew) {
        StartCommon(slot, kCannonBatteryStart);
        StandOnGroundBehindCell(o);
        o.frame = 0;
        o.speed = 0;
        int16_t right = o.facing == 0 ? 0 : 3;
        InitPart(o.partsA, 0, kRecoilBarrelPart, -19, -19, 0, static_cast<int16_t>(8 + right));
        InitPart(o.partsA, 1, kRecoilBarrelPart, -9, -30, 0, static_cast<int16_t>(9 + right));
        InitPart(o.partsA, 2, kRecoilBarrelPart, 6, -38, 0, static_cast<int16_t>(10 + right));
        o.partCountA = 3;
    }
    if (o.state == kStateLive) {
        if (OnScreen(o)) {
            o.frame = o.facing;
            int32_t moment = o.frameCounter % IntervalByDifficulty(200);
            for (int i = 0; i < 3; ++i) {
                const BatteryShot& s = kBatteryShots[i];
                if (moment != s.moment) continue;
                double dx = o.facing == 0 ? s.dxLeft : -s.dxLeft;
                int16_t angle = o.facing == 0 ? s.angleLeft : s.angleRight;
                SpawnEnemyBullet(kLobbedBullet, angle, kBatteryShellSpeed, o.x + dx, o.y + s.dy);
                o.partsA[i].command = 1;
            }
        }
        VanishWhenBossEngaged(o);
    }
    if (o.state == kStateKilled) {
        SpawnMediumExplosion(o.x, o.y, kWithDebris);
        o.frame += 2;
        o.state = kStateDying;
    }
}

// ---------------------------------------------------------------------------------------------
// Kind 2, big tank.

namespace {

// It runs a 600-frame cycle: the twin gun fires in its first 320 frames, the shell cannon between
// 240 and 520, and past 320 the tank lets the craft come closer.
constexpr int32_t kTankCycle = 600;
constexpr int32_t kTankLateCycle = 320;
constexpr int32_t kShellWindowStart = 240;
constexpr int32_t kShellWindowEnd = 520;

constexpr int16_t kTankPauseFrames = 16;
constexpr double kTankSpeedStep = 0.2;
constexpr double kTankBackOffLimit = -2.8;
constexpr double kTankApproachLimit = 1.8;
constexpr int16_t kTankBand = 40;

constexpr double kTankShellSpeed = 3.6;
constexpr int32_t kTankDeathFrames = 200;

// Stage 2's tanks stand down while the craft is in the lower level of the map.
constexpr double kStage2LowerLevelY = 1880;
// In stage 5 the tanks reach further while the craft crosses the long bridge.
constexpr double kStage5BridgeStartX = 2680;
constexpr double kStage5BridgeEndX = 3880;

constexpr double kWheelOffsets[6][2] = {{-89, 84}, {-66, 84}, {-43, 84}, {33, 84}, {56, 84}, {79, 84}};
constexpr int16_t kWheelAngles[6] = {0, 64, 128, 128, 128, 128};

void StartBigTank(int16_t slot) {
    ObjectRecord& o = Enemy(slot);
    StartCommon(slot, kBigTankStart);
    // A tank facing left comes in halfway through its cycle, with its shell cannon ready.
    o.frameCounter = o.facing == 0 ? 300 : 0;
    o.footHeight = 91;
    DropToGround(o.x, o.y, o.footHeight);
    o.frame = o.facing;
    o.speed = 2;
    InitPart(o.partsB, 0, kTwinGunPart, 45, -51, 512, 0);
    MirrorPartAngle(o.partsB, 0, static_cast<int16_t>(o.facing));
    for (int i = 0; i < 6; ++i) {
        InitPart(o.partsB, static_cast<int16_t>(1 + i), kWheelPart, kWheelOffsets[i][0], kWheelOffsets[i][1],
                 kWheelAngles[i], 5);
    }
    o.partCountB = 7;
    InitPart(o.partsA, 0, kRecoilBarrelPart, -33, -58, 0, static_cast<int16_t>(4 + o.facing));
    o.partCountA = 1;
}

// False when a stage gate holds the tank for this frame; it then does nothing more.
bool PassBigTankStageGates(ObjectRecord& o) {
    if (StageNumber == 2 && PlayerState.y >= kStage2LowerLevelY) {
        o.speed = 0;
        o.frameCounter = 0;
        o.seenOnScreen = 0;
        return false;
    }
    if (StageNumber == 5) {
        bool onBridge = PlayerState.x >= kStage5BridgeStartX && PlayerState.x <= kStage5BridgeEndX;
        o.viewMarginX = onBridge ? 320 : 200;
        if (CameraFloorY > CameraZoneFloorY[0]) {
            o.speed = 0;
            o.seenOnScreen = 0;
            return false;
        }
    }
    return true;
}

void KeepDistanceBand(int16_t slot, int16_t marker) {
    ObjectRecord& o = Enemy(slot);
    int16_t near = static_cast<int16_t>(290 - 120 * o.workA);
    int16_t c = ClassifyPlayerDistance(PlayerState.x - o.x, near, kTankBand, static_cast<int16_t>(o.facing));
    if (c == 1) {
        if (o.speed >= kTankBackOffLimit) o.speed -= kTankSpeedStep;
    } else if (c == 2) {
        if (o.speed > 0) {
            o.speed = Approach(o.speed, -kTankSpeedStep, 0);
        } else if (o.speed < 0) {
            o.speed = Approach(o.speed, kTankSpeedStep, 0);
        }
    } else {
        if (o.speed <= kTankApproachLimit) o.speed += kTankSpeedStep;
    }
    if (marker != 0) o.knockbackSpeed = 0;
    double heading = SignByFacing(EnemyTable, slot, o.speed);
    if ((marker > 0 && heading > 0) || (marker < 0 && heading < 0)) o.speed = 0;
}

void FireBigTank(int16_t slot) {
    ObjectRecord& o = Enemy(slot);
    int32_t cycle = o.frameCounter % kTankCycle;
    if (o.airFrames == 0) {
        if (cycle < kTankLateCycle && o.frameCounter % IntervalByDifficulty(90) == IntervalByDifficulty(45)) {
            o.partsB[0].command = 4;
        }
        if (cycle > kShellWindowStart && cycle < kShellWindowEnd &&
            o.frameCounter % IntervalByDifficulty(70) == IntervalByDifficulty(35)) {
            double dx = o.facing == 0 ? -33 : 33;
            double bx = RotatedX(o.x, dx, -58, o.angle);
            double by = RotatedY(o.y, dx, -58, o.angle);
            int16_t angle = o.facing == 0 ? 624 : 912;
            SpawnEnemyBullet(kFanShell, angle, kTankShellSpeed, bx, by);
            o.partsA[0].command = 1;
        }
    }
    if (o.frameCounter % 32 == 0) {
        SpawnEffectAtOffset(o.x, o.y, kExhaustPuff, 77, -93, o.angle, static_cast<int16_t>(o.facing));
    }
}

void RunBigTankDeath(ObjectRecord& o) {
    int32_t count = o.frameCounter;
    if (count % 2 == 0 && count <= 10) {
        // The height is drawn before the spread across.
        int ry = GameRand();
        int rx = GameRand();
        SpawnMediumExplosion(o.x + rx % 235 - 117, o.y + ry % 200 - 100, kWithDebris);
    }
    if (count == 12) {
        StartScreenShake(30);
        SpawnLargeExplosionWithShrapnel(o.x, o.y, kWithDebris);
        o.frame += 2;
    }
    if (count % 8 == 0 && count < kTankDeathFrames) {
        SpawnEffectAtOffset(o.x, o.y, kWreckSmoke, 6, 7, o.angle, static_cast<int16_t>(o.facing));
    }
}

}  // namespace

void UpdateBigTank(int16_t slot) {
    ObjectRecord& o = Enemy(slot);
    if (o.state == kStateNew) StartBigTank(slot);
    if (o.state == kStateLive) {
        if (!PassBigTankStageGates(o)) return;
        if (!IsOffScreenUnlessSeen(o.x, o.y, o.viewMarginX, o.viewMarginY, o.seenOnScreen)) {
            if (StageNumber == 5) StageWorkValue = 9999;
            o.workA = o.frameCounter % kTankCycle > kTankLateCycle ? 1 : 0;
            int16_t marker = ProbeStopMarker(EnemyTable, slot, 1);
            if ((marker > 0 && o.vx > 0) || (marker < 0 && o.vx < 0)) o.pauseTimer = kTankPauseFrames;
            if (o.pauseTimer > 0) {
                o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
                o.knockbackSpeed = 0;
                DampVelocity(EnemyTable, slot, kTankSpeedStep);
            } else {
                KeepDistanceBand(slot, marker);
            }
            WalkOnGround(EnemyTable, slot, o.speed);
            UpdateBobOffset(EnemyTable, slot, 2, 24);
            FireBigTank(slot);
        }
        VanishWhenBossEngaged(o);
    }
    if (o.state == kStateKilled) {
        o.frameCounter = 0;
        o.state = kStateDying;
    }
    // The wreck burns on; its count keeps running.
    if (o.state == kStateDying) RunBigTankDeath(o);
}

// ---------------------------------------------------------------------------------------------
// Kind 6, downward gun.

namespace {

// The barrel steps through eight pictures, one every 4 frames, and halts to fire at two of them:
// sideways pair at picture 1, straight down at picture 5.
constexpr int32_t kGunPictures = 8;
constexpr int32_t kSidewaysPicture = 1;
constexpr int32_t kDownPicture = 5;
constexpr int32_t kGunWreckPicture = 8;

void FireDownwardGunVolley(const ObjectRecord& o) {
    double speed = SpeedByDifficulty(3.2);
    if (o.frame == kSidewaysPicture) {
        SpawnEnemyBullet(kAimedBullet, 128, speed, o.x + 24, o.y - 2);
        SpawnEnemyBullet(kAimedBullet, 384, speed, o.x - 24, o.y - 2);
    } else if (o.frame == kDownPicture) {
        SpawnEnemyBullet(kAimedBullet, 256, speed, o.x, o.y + 4);
    }
}

}  // namespace

void UpdateDownwardGun(int16_t slot) {
    ObjectRecord& o = Enemy(slot);
    if (o.state == kStateNew) {
        StartCommon(slot, kDownwardGunStart);
        o.y += 32;
        o.frame = 1;
        o.speed = 0;
        // Successive guns of a stage take turns between two groups that move on the stage clock.
        o.phase = static_cast<int16_t>(StageProgressCounter % 2);
        StageProgressCounter = static_cast<int16_t>(StageProgressCounter + 1);
    }
    if (o.state == kStateLive) {
        // Stage 4's upper route holds its guns still, the boss test included.
        if (Stage4Section == 1) return;
        if (OnScreen(o)) {
            if (StageFrame % IntervalByDifficultyFast(80) == IntervalByDifficultyFast(static_cast<int16_t>(o.phase * 40))) {
                o.workA = 1;
            }
            if (o.workA >= 1) {
                o.workA += 1;
                if (o.workA % 4 == 0) {
                    o.frame = (o.frame + 1) % kGunPictures;
                    if (o.frame == kSidewaysPicture || o.frame == kDownPicture) {
                        o.workA = 0;
                        // HARD and SUPER HARD fire three volleys four frames apart.
                        o.workB = Difficulty >= 2 ? 9 : 1;
                    }
                }
            }
            if (o.workB > 0) {
                if (o.workB % 4 == 1) FireDownwardGunVolley(o);
                o.workB -= 1;
            }
        }
        VanishWhenBossEngaged(o);
    }
    if (o.state == kStateKilled) {
        SpawnTinyExplosion(o.x, o.y);
        o.frame = kGunWreckPicture;
        o.state = kStateDying;
    }
}

// ---------------------------------------------------------------------------------------------
// Kind 7, gunship.

namespace {

constexpr int16_t kGunshipDropItem = 1;
constexpr int32_t kGunshipFallFrames = 80;
// It starts its run once the craft is this close across.
constexpr double kGunshipWakeDistance = 400;
constexpr int16_t kGunshipSwayStep = 2;
constexpr int16_t kBombProjectile = 5;

// The three hit circles' centres, where the wreck bursts as it ends.
constexpr double kGunshipCentres[3][2] = {{-82, 8}, {13, 13}, {95, 17}};

void StartGunship(int16_t slot) {
    ObjectRecord& o = Enemy(slot);
    StartCommon(slot, kGunshipStart);
    o.footHeight = 0;
    o.frame = 0;
    o.speed = -2;
    // The sway starts at the angle toward a point well above the craft.
    o.moveAngle = static_cast<int16_t>(AngleBetween(o.x, o.y, PlayerState.x, PlayerState.y - 240));
    o.workC = o.y;
    o.workD = 6;
    if (StageNumber == 1) {
        InitPart(o.partsA, 0, kPassivePart, -75, 71, 0, 2);  // the bomb bay
        o.partCountA = 1;
    } else {
        InitPart(o.partsB, 0, kTripleGunPart, -76, 80, 0, 0);
        o.partCountB = 1;
    }
}

// The bay opens at three moments of each period and, four frames after each, drops a bomb as it closes.
void RunBomberRun(ObjectRecord& o) {
    o.speed = Approach(o.speed, 0.05, -1);
    int32_t moment = o.frameCounter % IntervalByDifficultyFast(72);
    int32_t second = IntervalByDifficultyFast(16);
    int32_t third = IntervalByDifficultyFast(32);
    if (moment == 0 || moment == second || moment == third) o.partsA[0].frame = 0;
    if (moment == 4 || moment == second + 4 || moment == third + 4) {
        o.partsA[0].frame = 2;
        SpawnProjectileObjectAt(o.x - 75, o.y + 80, kBombProjectile, 512);
    }
}

// Phase 1 brakes to a stop over 80 frames, phase 2 moves off again; the triple gun fires in both.
void RunGunshipRun(ObjectRecord& o) {
    if (o.phase == 1) {
        o.speed = Approach(o.speed, 0.05, 0);
        o.workA += 1;
        if (o.workA > 80) o.phase = 2;
    }
    if (o.phase == 2) o.speed = Approach(o.speed, -0.05, -1);
    if ((o.phase == 1 || o.phase == 2) && o.frameCounter % IntervalByDifficulty(72) == 0) o.partsB[0].command = 3;
}

void FlyGunship(ObjectRecord& o) {
    o.viewMarginX = 360;
    // Once past the craft and well out of the view it is gone for good.
    if (IsOffScreenXY(o.x, o.y, 320, o.viewMarginY) && PlayerState.x > o.x) {
        o.state = 0;
        return;
    }
    o.vx = o.speed;
    o.vy = 0;
    o.x += ScaledCos(o.knockbackSpeed, o.knockbackAngle) / 2 + o.vx;
    o.y = o.workC + SineTable[o.moveAngle] * o.workD;
    o.moveAngle = static_cast<int16_t>(WrapAngle(o.moveAngle + kGunshipSwayStep));

    if (o.phase == 0 && Fabs(o.x - PlayerState.x) < kGunshipWakeDistance) o.phase = 1;
    if (StageNumber == 1) {
        if (o.phase == 1) RunBomberRun(o);
    } else {
        RunGunshipRun(o);
    }

    if (o.frameCounter % 32 == 0) {
        SpawnEffectAtOffset(o.x, o.y, kExhaustPuff, -63, -73, o.angle, static_cast<int16_t>(o.facing));
    }
    if (o.frameCounter % 3 == 0) o.frame = (o.frame + 1) % 3;  // the propellers
}

// A point of the hull, turned with it as the nose drops.
void BurstAt(const ObjectRecord& o, double dx, double dy, void (*explode)(double, double, uint8_t), uint8_t debris) {
    explode(RotatedX(o.x, dx, dy, o.angle), RotatedY(o.y, dx, dy, o.angle), debris);
}

void BurstAtRandomPoint(const ObjectRecord& o, void (*explode)(double, double, uint8_t)) {
    int rx = GameRand();
    int ry = GameRand();
    BurstAt(o, rx % 321 - 160, ry % 141 - 70, explode, kWithDebris);
}

// The wreck sinks a pixel a frame, bursting here and there, and goes up in three blasts at the end.
void FallGunshipWreck(ObjectRecord& o) {
    int32_t count = o.frameCounter;
    if (count == kGunshipFallFrames) {
        BurstAt(o, kGunshipCentres[0][0], kGunshipCentres[0][1], SpawnMediumExplosion, kWithDebris);
        BurstAt(o, kGunshipCentres[1][0], kGunshipCentres[1][1], SpawnLargeExplosion, kNoDebris);
        BurstAt(o, kGunshipCentres[2][0], kGunshipCentres[2][1], SpawnMediumExplosion, kWithDebris);
        o.state = 0;
        SpawnItem(kGunshipDropItem, o.x, o.y);
        return;
    }
    if (count % 8 == 0) BurstAtRandomPoint(o, SpawnMediumExplosion);
    if (count % 16 == 4) BurstAtRandomPoint(o, SpawnSmallExplosion);
    o.y += 1;
    if (count % 4 == 0) o.angle = static_cast<int16_t>(WrapAngle(o.angle - 1));
}

}  // namespace

void UpdateGunship(int16_t slot) {
    ObjectRecord& o = Enemy(slot);
    if (o.state == kStateNew) StartGunship(slot);
    // The gunship carries on when the boss fight starts.
    if (o.state == kStateLive && !IsOffScreenUnlessSeen(o.x, o.y, o.viewMarginX, o.viewMarginY, o.seenOnScreen)) {
        FlyGunship(o);
    }
    if (o.state == kStateKilled) {
        o.frameCounter = 0;
        o.state = kStateDying;
    }
    if (o.state == kStateDying) FallGunshipWreck(o);
}

// ---------------------------------------------------------------------------------------------
// Kind 8, pillbox.

namespace {

// It opens for a craft within 240 px both ways, but not for one closer than 80 px across.
constexpr double kPillboxWakeReach = 240;
constexpr double kPillboxBlindSpot = 80;
// The counters wrap one short of 16 bits.
constexpr int32_t kCounterWrap = 65535;

void OpenPillbox(ObjectRecord& o) {
    double dx = Fabs(o.x - PlayerState.x);
    double dy = Fabs(o.y - PlayerState.y);
    if (dx <= kPillboxWakeReach && dy <= kPillboxWakeReach && dx >= kPillboxBlindSpot && o.workA == 0) o.workA = 1;
    // Facing right its pictures are the second eight; it becomes solid from its third picture on
    // and stays open at its last.
    int32_t first = o.facing == 0 ? 0 : 8;
    if (o.workA >= 1) {
        o.workA = (o.workA + 1) % kCounterWrap;
        if (o.workA % 4 == 0) o.frame += 1;
        if (o.frame >= first + 3) o.contactMode = 3;
        if (o.frame > first + 7) o.frame = first + 7;
    }
    if (o.workA == 0) o.frame = first;
}

void FirePillbox(ObjectRecord& o) {
    if (o.frame != 7 && o.frame != 15) return;
    o.workB = (o.workB + 1) % kCounterWrap;
    int32_t moment = o.workB % IntervalByDifficulty(160);
    if (moment != 60 && moment != 65 && moment != 70) return;
    double speed = SpeedByDifficulty(3.2);
    if (o.facing == 0) {
        SpawnEnemyBullet(kAimedBullet, 512, speed, o.x - 36, o.y);
    } else {
        SpawnEnemyBullet(kAimedBullet, 0, speed, o.x + 36, o.y);
    }
}

}  // namespace

void UpdatePillbox(int16_t slot) {
    ObjectRecord& o = Enemy(slot);
    if (o.state == kStateNew) {
        StartCommon(slot, kPillboxStart);
        o.y += 28;
        o.frame = o.facing == 0 ? 0 : 8;
        o.speed = 0;
        // Closed, it neither takes shots nor meets the craft.
        o.contactMode = 0;
    }
    if (o.state == kStateLive) {
        if (OnScreen(o)) {
            OpenPillbox(o);
            FirePillbox(o);
        }
        VanishWhenBossEngaged(o);
    }
    if (o.state == kStateKilled) {
        SpawnTinyExplosion(o.x, o.y);
        o.state = 0;
    }
}
