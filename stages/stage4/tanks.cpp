// The tunnel tank and the big tank of the lower route, with their barrels, guns, launchers, wheels
// and hull cover. Both drive left at the craft and back off when it comes too close.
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
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/stage4/stage4.h"

namespace {

// Tanks and their parts share these states. A new record is set up and carries on as live within
// the same call, a killed one goes to the death handling, and 0 gives the record up.
constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateDying = 4;
constexpr uint8_t kWithDebris = 1;

constexpr int16_t kWheelPart = 31, kBigWheelPart = 26, kBarrelPart = 24, kCoverPart = 25;
constexpr int16_t kForwardGunPart = 27, kUpperGunPart = 29, kLowerGunPart = 30, kLauncherPart = 32;
constexpr int16_t kStopMarkerPair = 1;
constexpr int16_t kStopPauseFrames = 16;
constexpr int16_t kRouteBullet = 21;
constexpr int16_t kPlainBullet = 0;
constexpr int16_t kHomingMissile = 2;
constexpr int16_t kExhaustPuff = 12;
constexpr int16_t kSpark = 2;

// What differs between the two tanks; the rest of their drive and death is one routine.
struct TankModel {
    double minPlayerX;             // the craft must be this far along
    double minPlayerY, maxPlayerY; // and within this band of heights
    // With workA at 0, 1 and 2 the distance comes to 280, 240 and 200 for kTank, and to 320, 310
    // and 300 for kBigTank.
    int16_t nearBase, nearStep;    // the distance it keeps: base less step for each closing stage
    // Braking covers counts above 620, so 1000 gives 621 to 999 and 800 gives 621 to 799. TankFire
    // and BigTankFire repeat these lengths as literals, which puts their double volleys in the
    // braking time; changing the length here alone would pull the two apart.
    int32_t brakeCycle;            // it brakes in the last part of each cycle of this length
    double farBeyondX;             // past this x the craft always counts as far; 0 for never
    // Offset of the exhaust from the hull's centre. The second value is used with both signs,
    // since the puffs alternate between the two sides.
    int16_t exhaustAlong, exhaustAcross;
};

constexpr TankModel kTank = {1560, 480, 760, 280, 40, 1000, 0, 65, 20};
constexpr TankModel kBigTank = {3760, 400, 880, 320, 10, 800, 4800, 114, 19};

// The starting speed of 2 lies above the 1.4 up to which DriveTank accelerates, so the tank keeps
// it until the first braking or backing off, and afterwards cruises slower.
void SetUpCommon(ObjectRecord& o, int32_t life) {
    o.life = o.maxLife = o.scoreValue = life;
    o.frame = 0;
    o.vx = o.vy = 0;
    o.speed = 2;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    o.angle = 0;
}

// The order of partsB is fixed by its users: 0 to 3 are the roof wheels, 4 to 7 the floor wheels,
// 8 and 9 the upper and lower barrel, 10 the cover, 11 and 12 the forward guns. TankBarrelShot and
// TankFire address them by these numbers.
void SetUpTank(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    SetUpCommon(o, 2000);
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 17, -56, -61);
    SetHitCircle(EnemyTable, slot, 1, 17, -56, 61);
    o.bodyHalfW = 60;
    o.bodyHalfH = 81;
    o.bodyDx = 16;
    o.bodyDy = 0;
    o.viewMarginX = 320;
    o.viewMarginY = 200;
    o.footHeight = 78;
    DropToGround(o.x, o.y, o.footHeight);
    const double wheelX[4] = {-46, -21, 14, 56};
    for (int16_t i = 0; i < 4; ++i) {
        int16_t spokes = static_cast<int16_t>(64 * i);
        InitPart(o.partsB, i, kWheelPart, wheelX[i], -77, spokes, 0);
        InitPart(o.partsB, static_cast<int16_t>(4 + i), kWheelPart, wheelX[i], 73, spokes, 0);
    }
    // On this scale 256 is straight down and 512 straight left, so 640 and 384 point 45 degrees
    // above and below left. TankBarrelShot fires at the same two angles, and both places must
    // change together.
    InitPart(o.partsB, 8, kBarrelPart, 11, -2, 640, 0);
    InitPart(o.partsB, 9, kBarrelPart, 11, 2, 384, 0);
    InitPart(o.partsB, 10, kCoverPart, 9, 0, 0, 0);
    InitPart(o.partsB, 11, kForwardGunPart, -68, -60, 512, 0);
    InitPart(o.partsB, 12, kForwardGunPart, -68, 60, 512, 0);
    o.partCountB = 13;
}

// Here partsB holds the twelve wheels, then the barrels at 12 and 13 and the cover at 14. The
// aimed guns and launchers sit in partsA, 0 and 1 for upper and lower gun, 2 and 3 for the
// launchers, as BigTankFire expects.
void SetUpBigTank(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    SetUpCommon(o, 2800);
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 48, -64, 0);
    SetHitCircle(EnemyTable, slot, 1, 50, -59, -129);
    SetHitCircle(EnemyTable, slot, 2, 50, -59, 129);
    o.bodyHalfW = 85;
    o.bodyHalfH = 180;
    o.bodyDx = 27;
    o.bodyDy = 0;
    o.viewMarginX = 480;
    o.viewMarginY = 200;
    o.footHeight = 180;
    DropToGround(o.x, o.y, o.footHeight);
    const double wheelX[6] = {-76, -47, -18, 18, 47, 76};
    const int16_t spokes[6] = {0, 64, 128, 192, 0, 64};
    for (int16_t i = 0; i < 6; ++i) {
        InitPart(o.partsB, i, kBigWheelPart, wheelX[i], -171, spokes[i], 0);
        InitPart(o.partsB, static_cast<int16_t>(6 + i), kBigWheelPart, wheelX[i], 171, spokes[i], 0);
    }
    InitPart(o.partsB, 12, kBarrelPart, -2, -2, 672, 0);
    InitPart(o.partsB, 13, kBarrelPart, -2, 2, 352, 0);
    InitPart(o.partsB, 14, kCoverPart, -4, 0, 0, 0);
    o.partCountB = 15;
    InitPart(o.partsA, 0, kUpperGunPart, -88, -39, 512, 0);
    InitPart(o.partsA, 1, kLowerGunPart, -88, 39, 512, 0);
    InitPart(o.partsA, 2, kLauncherPart, -66, -85, 512, 0);
    InitPart(o.partsA, 3, kLauncherPart, -66, 85, 512, 0);
    o.partCountA = 4;
}

// Gives Approach a step whose sign points at zero, so forward and backward speeds both brake; a
// speed of exactly 0 is returned as it is.
double TowardZero(double v, double step) {
    if (v > 0) return Approach(v, -step, 0);
    if (v < 0) return Approach(v, step, 0);
    return v;
}

// Gates drive, fire and exhaust together: while it answers false, a live tank does none of the
// three. The limits are inclusive, and there is no upper limit on the craft's x.
bool CraftInWindow(const ObjectRecord& o, const TankModel& m) {
    if (IsOffScreenUnlessSeen(o.x, o.y, o.viewMarginX, o.viewMarginY, o.seenOnScreen)) return false;
    const PlayerStateRecord& p = PlayerState;
    return p.x >= m.minPlayerX && p.y >= m.minPlayerY && p.y <= m.maxPlayerY;
}

// The closing stages, the stop markers, the speed it keeps from the craft, and the drive itself.
void DriveTank(int16_t slot, const TankModel& model) {
    ObjectRecord& o = EnemyTable[slot];
    // Counts 0 to 140 are stage 0, 141 to 350 stage 1 and 351 to 519 stage 2; then the tank falls
    // back to its widest distance.
    int32_t closing = o.frameCounter % 520;
    o.workA = closing > 350 ? 2 : closing > 140 ? 1 : 0;
    int16_t m = ProbeStopMarker(EnemyTable, slot, kStopMarkerPair);
    // The pause starts when the tank is moving towards the side the marker is on. Moving away from
    // it sets no pause, so the tank can leave the marker again.
    if ((m > 0 && o.vx > 0) || (m < 0 && o.vx < 0)) o.pauseTimer = kStopPauseFrames;
    if (o.pauseTimer > 0) {
        o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
        o.knockbackSpeed = 0;
        DampVelocity(EnemyTable, slot, 0.2);
    } else {
        int16_t r = 0;
        // Past the limit r stays 0, which selects the speeding-up branch below, so the big tank
        // beyond 4800 drives on however close the craft is.
        if (model.farBeyondX == 0 || o.x <= model.farBeyondX) {
            int16_t nearDistance = static_cast<int16_t>(model.nearBase - model.nearStep * o.workA);
            r = ClassifyPlayerDistance(PlayerState.x - o.x, nearDistance, 40, static_cast<int16_t>(o.facing));
        }
        // Tested first, so during the braking time the tank slows to a halt even if the craft is
        // near enough to make it back off.
        if (o.frameCounter % model.brakeCycle > 620 || r == 2) {
            o.speed = TowardZero(o.speed, 0.05);
        } else if (r == 1) {
            // Because the limit is tested before the step, the speed can end slightly beyond -1.4,
            // by less than one step of 0.05. Backing off builds up gently, while driving forward
            // gains 0.2 a frame.
            if (o.speed >= -1.4) o.speed -= 0.05;
        } else if (o.speed <= 1.4) {
            o.speed += 0.2;
        }
        if (m != 0) {
            o.knockbackSpeed = 0;
            // The speed is relative to the facing, the marker's side is not, so the sign is
            // converted before comparing. A speed leading into the marker is cancelled and one
            // leading away is kept.
            double sign = SignByFacing(EnemyTable, slot, o.speed);
            if ((m > 0 && sign > 0) || (m < 0 && sign < 0)) o.speed = 0;
        }
    }
    WalkOnGround(EnemyTable, slot, o.speed);
}

void Exhaust(ObjectRecord& o, const TankModel& model) {
    int32_t c = o.frameCounter % 32;
    if (c == 0) {
        SpawnEffectAtOffset(o.x, o.y, kExhaustPuff, model.exhaustAlong, static_cast<int16_t>(-model.exhaustAcross),
                            o.angle, static_cast<int16_t>(o.facing));
    } else if (c == 16) {
        SpawnEffectAtOffset(o.x, o.y, kExhaustPuff, model.exhaustAlong, model.exhaustAcross, o.angle,
                            static_cast<int16_t>(o.facing));
    }
}

// Fires from a fixed point off the hull's centre, not from the barrel part's position; the command
// goes to the barrel on the same side so that it answers the shot.
void TankBarrelShot(ObjectRecord& o, bool upper) {
    SpawnEnemyBullet(kRouteBullet, upper ? 640 : 384, SpeedByDifficulty(4), o.x - 17, upper ? o.y - 28 : o.y + 28);
    o.partsB[upper ? 8 : 9].command = 1;
}

// The lower route's variant of the barrel shells.
void BigTankBarrelShot(ObjectRecord& o, bool upper) {
    int16_t b = SpawnEnemyBullet(kRouteBullet, upper ? 672 : 352, SpeedByDifficulty(5), o.x - 24,
                                 upper ? o.y - 30 : o.y + 30);
    // A negative index means no bullet was made, and the table must not be written then. The
    // barrel gets its command either way.
    if (b >= 0) EnemyBulletTable[b].param = 1;
    o.partsB[upper ? 12 : 13].command = 1;
}

// The windows follow the 1000-frame cycle, but the shots within them are timed on the running
// counter, so their places shift from cycle to cycle. With an unscaled interval of 150, the first
// upper shell comes at count 385 in the first cycle (385 % 150 = 85) and at 285 in the second
// (1285 % 150 = 85).
void TankFire(ObjectRecord& o) {
    int32_t f = o.frameCounter;
    int32_t c = f % 1000;
    if (c > 260 && c < 600) {
        if (f % IntervalByDifficulty(150) == IntervalByDifficulty(85)) TankBarrelShot(o, true);
        if (f % IntervalByDifficulty(150) == IntervalByDifficulty(10)) TankBarrelShot(o, false);
    }
    if (c > 620 && f % IntervalByDifficultyFast(80) == IntervalByDifficultyFast(0)) {
        TankBarrelShot(o, true);
        TankBarrelShot(o, false);
    }
    if (c > 60 && c < 560) {
        // The command is the number of shots in the burst, which the gun part counts down itself.
        if (f % IntervalByDifficulty(150) == IntervalByDifficulty(75)) o.partsB[11].command = 3;
        if (f % IntervalByDifficulty(150) == IntervalByDifficulty(10)) o.partsB[12].command = 3;
    }
}

// The windows overlap on purpose of the numbers: aimed guns from 81 to 339, single barrel shells
// from 261 to 599, launchers from 381 to 719, and both barrels together from 621 to the cycle's
// end at 799.
void BigTankFire(ObjectRecord& o) {
    int32_t f = o.frameCounter;
    int32_t c = f % 800;
    if (c > 380 && c < 720) {
        if (f % IntervalByDifficulty(120) == IntervalByDifficulty(20)) o.partsA[2].command = 1;
        if (f % IntervalByDifficulty(120) == IntervalByDifficulty(90)) o.partsA[3].command = 1;
    }
    if (c > 80 && c < 340) {
        if (f % IntervalByDifficulty(80) == IntervalByDifficulty(50)) o.partsA[1].command = 4;
        if (f % IntervalByDifficulty(80) == IntervalByDifficulty(10)) o.partsA[0].command = 4;
    }
    if (c > 260 && c < 600) {
        if (f % IntervalByDifficulty(60) == IntervalByDifficulty(40)) BigTankBarrelShot(o, true);
        if (f % IntervalByDifficulty(60) == IntervalByDifficulty(10)) BigTankBarrelShot(o, false);
    }
    // Compared with 3 itself, the interval's floor.
    if (c > 620 && f % IntervalByDifficultyFast(20) == 3) {
        BigTankBarrelShot(o, true);
        BigTankBarrelShot(o, false);
    }
}

// Explosions over a minute's second, then the wreck, which stays until the stage ends.
void TankDeath(ObjectRecord& o, bool big) {
    if (o.state == kStateKilled) {
        // The live counter may be far past 60 by now; without the reset the test for exactly 60
        // could be missed and the wreck never shown. As the state falls through, the first
        // explosion comes in this same frame.
        o.frameCounter = 0;
        o.state = kStateDying;
    }
    if (o.state != kStateDying) return;
    if (o.frameCounter == 60) {
        StartScreenShake(30);
        SpawnLargeExplosion(o.x, o.y, kWithDebris);
        if (big) {
            SpawnLargeExplosion(o.x, o.y - 110, kWithDebris);
            SpawnLargeExplosion(o.x, o.y + 110, kWithDebris);
        }
        o.frame = 1;
    } else if (o.frameCounter < 60 && o.frameCounter % 12 == 0) {
        // Two separate statements keep the order of the draws fixed, which C++ does not promise
        // for calls inside one argument list.
        int a = GameRand();
        int b = GameRand();
        SpawnMediumExplosion(o.x + b % 235 - 117, o.y + a % 200 - 100, kWithDebris);
    }
}

// Leaves the angle from InitPart alone, as the guns and launchers fire along it. The command is
// cleared, so an order given before the part's first update is lost.
void SetUpPlainPart(PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.state = kStateLive;
    p.work1 = 0;
    p.work2 = 0;
    p.frame = 0;
    ClearPartHitCircles(list, index);
    p.command = 0;
    p.aux1 = 0;
    p.aux2 = 0;
}

// A part ended by its owner's death goes with a spark.
void SparkAndFree(PartRecord& p) {
    // Free and live parts are left alone; a part in another state sparks once, because it is freed
    // right after.
    if (p.state == 0 || p.state == kStateLive) return;
    SpawnEffect(kSpark, p.x, p.y, 0, 0, 0);
    p.state = 0;
}

// Wheels above the body run upside down on the roof and leave with the tank's life.
void RollTankWheel(int16_t radius, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    bool upper = p.relY < 0;
    RollWheelPart(radius, table, slot, list, index, upper ? -1 : 0);
    // Checked after the roll, so a state changed during that call counts at once. Floor wheels are
    // left to RollWheelPart.
    if (upper && p.state != kStateLive) p.state = 0;
}

// Follows the craft within an arc and fires bursts. While the command is above 0 the gun stops
// turning, so the whole burst goes one way, one shot on each multiple of 4 of its counter: a
// command of 4 is used up within 16 frames.
void AimedGun(int16_t from, int16_t to, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) SetUpPlainPart(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        const ObjectRecord& owner = table[slot];
        if (owner.state == kStateDying) {
            // Returning here skips SparkAndFree, so a gun that sees its owner dying disappears
            // without a spark.
            p.state = 0;
            return;
        }
        int16_t aim = ClampAngleToArc(static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y)),
                                      from, to, owner.angle);
        if (p.command <= 0) {
            p.angle = static_cast<int16_t>(TurnToward(aim, p.angle, 4));
        } else if (p.counter % 4 == 0) {
            SpawnEnemyBullet(kPlainBullet, p.angle, SpeedByDifficulty(4), RotatedX(p.x, 30, 0, p.angle),
                             RotatedY(p.y, 30, 0, p.angle));
            p.recoil = 4;
            p.command = static_cast<int16_t>(p.command - 1);
        }
        p.drawOffsetY = owner.bobOffsetY;
    }
    SparkAndFree(p);
}

}  // namespace

void UpdateStage4Tank(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) SetUpTank(slot);
    if (o.state == kStateLive) {
        o.angle = 0;
        if (CraftInWindow(o, kTank)) {
            DriveTank(slot, kTank);
            TankFire(o);
            Exhaust(o, kTank);
        }
    }
    TankDeath(o, false);
}

void UpdateStage4BigTank(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) SetUpBigTank(slot);
    if (o.state == kStateLive) {
        o.angle = 0;
        // The upper route was taken: this tank's tunnel is never reached.
        if (Stage4Section == 1) {
            // The return also skips TankDeath: the tank vanishes without explosions or a wreck.
            o.state = 0;
            return;
        }
        // Until the section becomes 2 the tank stands idle, and an engaged boss stops its drive
        // and fire again. TankDeath below is outside this test, so a kill still plays out.
        if (Stage4Section == 2 && BossEngaged != 1 && CraftInWindow(o, kBigTank)) {
            DriveTank(slot, kBigTank);
            BigTankFire(o);
            Exhaust(o, kBigTank);
        }
    }
    TankDeath(o, true);
}

void UpdateStage4BarrelPartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    // The start angle is kept as the barrel's own turn and shown whatever the hull does.
    int16_t start = p.state == kStateNew ? p.angle : p.aux1;
    UpdateRecoilPart(12, start, table, slot, list, index);
    // Written back after the update, so that the start angle in aux1 has the last word over
    // whatever angle the call left. A part that was just freed is not touched.
    if (p.state != 0) p.angle = p.aux1;
}

void UpdateStage4PassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) {
        SetUpPlainPart(list, index);
        // Has to follow SetUpPlainPart, which zeroes the picture. The facing is read at set-up
        // alone, so a later turn of the owner does not change it.
        if (table[slot].facing == 1) p.frame = 1;
    }
    if (p.state == kStateLive) PlacePartOnParent(table, slot, list, index);
    SparkAndFree(p);
}

void UpdateStage4BigTankWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RollTankWheel(25, table, slot, list, index);
}

void UpdateStage4TankWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RollTankWheel(21, table, slot, list, index);
}

void UpdateStage4ForwardGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) SetUpPlainPart(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        // It never turns: the shots go along its start angle.
        if (p.command > 0 && p.counter % 3 == 0) {
            // The shot starts 13 ahead of the part along its angle. The command of 3 from TankFire
            // gives three shots, three counts apart.
            SpawnEnemyBullet(kPlainBullet, p.angle, SpeedByDifficulty(4), RotatedX(p.x, 13, 0, p.angle),
                             RotatedY(p.y, 13, 0, p.angle));
            p.command = static_cast<int16_t>(p.command - 1);
        }
    }
    SparkAndFree(p);
}

// The arc runs from straight left (512) to 192 units above it, which is 67.5 degrees. The lower
// gun mirrors it from 320 to 512, so the two meet at straight left.
void UpdateStage4UpperGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    AimedGun(512, 704, table, slot, list, index);
}

void UpdateStage4LowerGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    AimedGun(320, 512, table, slot, list, index);
}

// Also the pop-up turret's, which opens above the craft and lets its missile fall.
void UpdateStage4MissileLauncherPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) SetUpPlainPart(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        // No counter spaces the shots, so a command above 1 would launch a missile on each
        // successive frame. BigTankFire and the pop-up turret both order one at a time.
        if (p.command > 0) {
            SpawnProjectileObjectAt(RotatedX(p.x, 24, 0, p.angle), RotatedY(p.y, 24, 0, p.angle), kHomingMissile,
                                    p.angle);
            p.recoil = 16;
            p.command = static_cast<int16_t>(p.command - 1);
        }
    }
    // Any state but live frees the launcher at once, with no spark.
    if (p.state != kStateLive) p.state = 0;
}
