/*
 * Runs a walking boss as one EnemyTable object plus two part lists: the body decides and the part
 * handlers act. The body's update sets it up, then fights or dies according to its state. Fighting
 * follows frameCounter modulo 900, which picks the distance kept, the weapons and the start of a
 * raise. Orders reach the parts through their command fields: the body writes a number, and the
 * aimed gun and beam cannon here count it down as they fire. The body also moves legs, wheels and
 * cannon by changing relY and relX, so footHeight and those offsets have to change in step.
 */
#include "stages/stage5/boss.h"

#include <cmath>
#include <initializer_list>

#include "field/map_collision.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/beams.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "stages/stage5/part_steps.h"

using namespace stage5;

namespace {

constexpr int32_t kLife = 4500;
constexpr int16_t kMarginX = 200;
constexpr int16_t kMarginY = 600;

// Part kinds and where they sit in the two lists.
constexpr int16_t kAimedGunPart = 20, kWheelPart = 21, kLongBarrelPart = 27, kHeavyGunPart = 28;
constexpr int16_t kBeamCannonPart = 29, kPlatePart = 30, kCoverPart = 31, kUpperLegPart = 32;
constexpr int16_t kMiddleLegPart = 33, kLowerLegPart = 34, kFlagPart = 35;
constexpr int16_t kCannon = 0, kHeavyGun = 1, kLongBarrel = 2, kPlate = 3, kCover = 4;  // behind
constexpr int16_t kAimedGun = 0, kFirstWheel = 7, kWheelCount = 8;                       // in front
constexpr int16_t kMiddleLegs[2] = {2, 5};
constexpr int16_t kLowerLegs[2] = {3, 6};

// The 900-frame cycle: near distances and weapon windows, and the raise that starts at 800.
constexpr int32_t kCycle = 900;
constexpr int32_t kRaiseStart = 800;
// The raise outlasts the cycle it starts in: begun at 800 and counted down once a call, it ends
// near frame 179 of the next cycle, so the first weapon window opens with the boss still standing
// tall.
constexpr int32_t kRaiseFrames = 280;
// Serves twice: as the value of workB at which the cannon is ordered to fire, and as the command
// it then receives. The part counts that command down alongside workB, so both pass kBeamKick at
// about the same time.
constexpr int16_t kBeamCommand = 160;
constexpr int32_t kBeamKick = 80;
constexpr int16_t kDistanceBand = 40;
// Beyond this far right of the left lock the boss treats the craft as far and closes in.
constexpr double kLockReach = 560;
constexpr int16_t kPauseFrames = 16;

// Lowered and raised heights of the body and of the parts that move with the legs.
constexpr double kLoweredHeight = 120, kRaisedHeight = 236;
// Body, wheels and lower legs share a travel of 116 px (120 to 236, 111 to 227, 82 to 198), which
// keeps the wheels at the ground as the body rises. At 4 px a call that takes 29 calls; the middle
// legs cover their 41 px at 1.4 in about the same time. Change one height and the others must
// follow.
constexpr double kWheelDownY = 111, kWheelRaisedY = 227;
constexpr double kMiddleLegDownY = 105, kMiddleLegRaisedY = 146, kMiddleLegStep = 1.4;
constexpr double kLowerLegDownY = 82, kLowerLegRaisedY = 198;
constexpr double kUnderDownY = 85, kUnderRaisedY = 138;
constexpr double kCannonInX = 13, kCannonOutX = -87, kCannonKickX = -77;
constexpr double kPlateInX = 12, kPlateOutX = -38, kPlateKickX = -33;

constexpr int32_t kAimedBullet = 0;
constexpr int32_t kRollingShell = 4;
constexpr int16_t kShellAngle = 640;
constexpr double kShellSpeed = 3;
constexpr double kShellMuzzleX = -130;
constexpr int16_t kExhaust = 24;
constexpr int16_t kWreckSmoke = 23;
constexpr int16_t kSoundLegs = 21;
constexpr int16_t kSoundBossDown = 11;
constexpr int16_t kSoundCharge = 35;
constexpr int16_t kSoundBeam = 36;

// The death: the body sinks ever faster to its lowered height, the blast ends the stage.
constexpr double kSinkAcceleration = 0.05;
// Also a marker in frameCounter: below it the wreck is still sinking, at it the blast goes off,
// above it only smoke remains.
constexpr int32_t kBlastFrame = 999;
constexpr int32_t kShortestDeath = 24;

ObjectRecord& Boss(int16_t slot) { return EnemyTable[slot]; }

void StartBoss(int16_t slot) {
    ObjectRecord& o = Boss(slot);
    o.state = kStateLive;
    o.life = kLife;
    o.maxLife = kLife;
    o.scoreValue = kLife;
    o.frame = 0;
    o.vx = 0;
    o.vy = 0;
    o.speed = 4.8;
    o.airFrames = 0;
    o.moveAngle = 0;
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 62, -78, 65);
    SetHitCircle(EnemyTable, slot, 1, 83, -3, -9);
    SetHitCircle(EnemyTable, slot, 2, 96, 41, 39);
    SetHitCircle(EnemyTable, slot, 3, 43, 134, 81);
    o.contactMode = 3;
    o.contactKnockback = 0;
    o.phase = 28;
    o.workA = 200;
    o.workB = 0;
    o.viewMarginX = kMarginX;
    o.viewMarginY = kMarginY;
    // Has to be set before DropToGround, which takes it as an argument to stand the body at the
    // right height.
    o.footHeight = kLoweredHeight;
    DropToGround(o.x, o.y, o.footHeight);
    o.facing = 0;
    BossGaugeMax[0] = kLife;

    InitPart(o.partsA, kCannon, kBeamCannonPart, kCannonInX, kUnderDownY, 0, 0);
    InitPart(o.partsA, kHeavyGun, kHeavyGunPart, -63, -67, 640, 0);
    InitPart(o.partsA, kLongBarrel, kLongBarrelPart, -117, 21, 0, 0);
    InitPart(o.partsA, kPlate, kPlatePart, kPlateInX, kUnderDownY, 0, 0);
    InitPart(o.partsA, kCover, kCoverPart, 21, kUnderDownY, 0, 0);
    InitPart(o.partsA, 5, kFlagPart, -4, -112, 0, 0);
    o.partCountA = 6;
    InitPart(o.partsB, kAimedGun, kAimedGunPart, -42, 26, 512, 1);
    // Each side takes three places in a row, upper, middle and lower leg: 1, 2, 3 and then 4, 5,
    // 6. kMiddleLegs, kLowerLegs and kFirstWheel depend on this layout, and the eight wheels fill
    // 7 to 14.
    for (int16_t side = 0; side < 2; ++side) {
        double legX = side == 0 ? -55 : 96;
        InitPart(o.partsB, static_cast<int16_t>(1 + 3 * side), kUpperLegPart, legX, 105, 0, 0);
        InitPart(o.partsB, static_cast<int16_t>(2 + 3 * side), kMiddleLegPart, legX, kMiddleLegDownY, 0, 0);
        InitPart(o.partsB, static_cast<int16_t>(3 + 3 * side), kLowerLegPart, legX, kLowerLegDownY, 0, 0);
    }
    constexpr double kWheelX[kWheelCount] = {-96, -66, -36, -6, 48, 78, 108, 138};
    for (int16_t i = 0; i < kWheelCount; ++i) {
        // Neighbouring wheels start turned differently, in the pattern 0, 64, 128, 64, repeated
        // for the second four.
        int16_t angle = static_cast<int16_t>(i % 2 == 1 ? 64 : (i % 4 == 0 ? 0 : 128));
        InitPart(o.partsB, static_cast<int16_t>(kFirstWheel + i), kWheelPart, kWheelX[i], kWheelDownY, angle, 1);
    }
    o.partCountB = 15;
}

// Shared by both directions; the caller gives the targets. The upper legs are left out because
// they stay fixed to the body, and the middle legs ignore the given step since their travel is
// shorter.
void MoveLegs(ObjectRecord& o, double wheelY, double middleY, double lowerY, double step) {
    for (int16_t i = 0; i < kWheelCount; ++i) {
        PartRecord& w = o.partsB[kFirstWheel + i];
        w.relY = MoveToward(w.relY, wheelY, step);
    }
    for (int16_t i : kMiddleLegs) o.partsB[i].relY = MoveToward(o.partsB[i].relY, middleY, kMiddleLegStep);
    for (int16_t i : kLowerLegs) o.partsB[i].relY = MoveToward(o.partsB[i].relY, lowerY, step);
}

// These three start at the same height and take the same steps, so a test on one of them, as Raise
// and Lower make, holds for all three.
void MoveUnderParts(ObjectRecord& o, double y, double step) {
    for (int16_t i : {kCannon, kPlate, kCover}) o.partsA[i].relY = MoveToward(o.partsA[i].relY, y, step);
}

// The legs stretch first; the cannon then drops under the body and slides out forward, fires and
// kicks back as its beam starts.
void Raise(int16_t slot) {
    ObjectRecord& o = Boss(slot);
    PartRecord& cannon = o.partsA[kCannon];
    PartRecord& plate = o.partsA[kPlate];
    // Counted down before the tests below, so the first value seen is 279, not 280; that is why
    // the leg sound compares with kRaiseFrames - 1.
    o.workB -= 1;
    DampVelocity(EnemyTable, slot, 0.2);
    if (o.workB == kRaiseFrames - 1 || o.workB == 0) RequestSound(kSoundLegs);
    o.footHeight = MoveToward(o.footHeight, kRaisedHeight, 4);
    MoveLegs(o, kWheelRaisedY, kMiddleLegRaisedY, kLowerLegRaisedY, 4);
    // Both lower legs move in lockstep, so one stands for the pair. Legs take about 29 calls, the
    // drop of 53 px at 2 about 27 and the slide of 100 px at 8 about 13: some 70 in all, well
    // inside the 120 before the cannon is ordered to fire.
    if (o.partsB[kLowerLegs[1]].relY >= kLowerLegRaisedY) {
        MoveUnderParts(o, kUnderRaisedY, 2);
        // The slide stops once a command is running. Otherwise the kick back to -77 would be
        // undone on the next call by the pull towards -87.
        if (cannon.relY >= kUnderRaisedY && cannon.command == 0) {
            cannon.relX = MoveToward(cannon.relX, kCannonOutX, 8);
            plate.relX = MoveToward(plate.relX, kPlateOutX, 4);
        }
    }
    if (o.workB == kBeamCommand) cannon.command = kBeamCommand;
    if (o.workB == kBeamKick) {
        cannon.relX = kCannonKickX;
        plate.relX = kPlateKickX;
    }
}

// In the reverse order: the cannon slides back in and rises, then the legs shorten.
void Lower(ObjectRecord& o) {
    PartRecord& cannon = o.partsA[kCannon];
    PartRecord& plate = o.partsA[kPlate];
    cannon.relX = MoveToward(cannon.relX, kCannonInX, 8);
    plate.relX = MoveToward(plate.relX, kPlateInX, 4);
    // Waits until the plate is fully in, so that nothing rises into the body while still sticking
    // out. The cannon's 90 px at 8 and the plate's 45 px at 4 both take 12 calls after a kick.
    if (plate.relX >= kPlateInX) MoveUnderParts(o, kUnderDownY, 4);
    if (o.partsA[kCover].relY <= kUnderDownY) {
        o.footHeight = MoveToward(o.footHeight, kLoweredHeight, 4);
        MoveLegs(o, kWheelDownY, kMiddleLegDownY, kLowerLegDownY, 4);
    }
    // Lower runs only once workB has run out, so this writes 0: it ends whatever is left of the
    // beam and lets the cannon slide out again on the next raise.
    cannon.command = static_cast<int16_t>(o.workB);
}

// Only settles o.speed, where positive means forward along the facing; WalkOnGround does the
// moving afterwards. A pause returns early and leaves the speed as it was, to be taken up again
// later.
void KeepDistance(int16_t slot, int16_t marker) {
    ObjectRecord& o = Boss(slot);
    if (o.pauseTimer >= 1) {
        o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
        o.knockbackSpeed = 0;
        DampVelocity(EnemyTable, slot, 0.2);
        return;
    }
    // Result 1 backs away, 2 brakes to a halt and anything else drives forward, so starting from 0
    // makes a boss beyond the lock's reach advance without measuring the distance.
    int16_t r = 0;
    if (o.x <= LeftLockX + kLockReach) {
        r = ClassifyPlayerDistance(PlayerState.x - o.x, static_cast<int16_t>(o.workA), kDistanceBand,
                                   static_cast<int16_t>(o.facing));
    }
    // Standing up or raising, it keeps whatever speed the damping has left.
    if (o.workB < 1 && o.footHeight <= kLoweredHeight) {
        if (r == 1) {
            o.speed = Approach(o.speed, -0.1, -0.9);
        } else if (r == 2) {
            o.speed = MoveToward(o.speed, 0, 0.2);
        } else {
            o.speed = Approach(o.speed, 0.1, 0.9);
        }
    }
    if (marker != 0) o.knockbackSpeed = 0;
    double heading = SignByFacing(EnemyTable, slot, o.speed);
    // Cancels only a drive towards the marked side: with marker 1 a heading of 0.9 becomes 0,
    // while -0.9 stays and lets the boss back off.
    if ((marker > 0 && heading > 0) || (marker < 0 && heading < 0)) o.speed = 0;
}

// The muzzle point turns with the body's slope but the firing angle is fixed. The shell is spawned
// here, and the barrel part merely gets a command of 1; the heavy gun, by contrast, is given a
// command and no bullet is spawned for it here.
void FireShell(ObjectRecord& o) {
    SpawnEnemyBullet(kRollingShell, kShellAngle, kShellSpeed, RotatedX(o.x, kShellMuzzleX, 0, o.angle),
                     RotatedY(o.y, kShellMuzzleX, 0, o.angle));
    o.partsA[kLongBarrel].command = 1;
}

// On the ground only: each window of the cycle sets the distance kept and the weapons fired.
void Fire(ObjectRecord& o, int32_t c) {
    if (o.airFrames != 0) return;
    // Shots are timed by the running counter, not by c, so they need not fall at the same place in
    // each cycle. If the intervals came out as 80 and 40, shells would go at 40, 120, 200 and 280
    // in the first cycle but at 20, 100, 180 and 260 in the second. The scaled interval must not
    // be zero, as it is a divisor.
    int32_t n = o.frameCounter;
    if (c < 300) {
        o.workA = 260;
        if (n % IntervalByDifficulty(80) == IntervalByDifficulty(40)) FireShell(o);
    } else if (c < 600) {
        o.workA = 380;
        if (n % IntervalByDifficultyFast(60) == IntervalByDifficultyFast(40)) o.partsA[kHeavyGun].command = 1;
    } else if (c > 640) {
        o.workA = 500;
        if (n % IntervalByDifficultyFast(60) == IntervalByDifficultyFast(40)) o.partsA[kHeavyGun].command = 1;
        if (n % IntervalByDifficultyFast(120) == IntervalByDifficultyFast(60)) FireShell(o);
    }
    if (c > 360 && c < 690 && n % IntervalByDifficulty(80) == IntervalByDifficulty(40)) {
        o.partsB[kAimedGun].command = 4;
    }
}

// The heavy gun's rest angle: level with the craft it points steeply up (720), from 80 px away on
// at its lowest (640).
int16_t HeavyGunRestAngle(const ObjectRecord& o) {
    // Works the same on either side: a craft 37.8 px away gives 720 - 37 = 683, and one 200 px
    // away gives 520, lifted to 640.
    double rest = 720 - std::trunc(std::fabs(PlayerState.x - o.x));
    if (rest < 640) rest = 640;
    return static_cast<int16_t>(rest);
}

void Fight(int16_t slot) {
    ObjectRecord& o = Boss(slot);
    BossEngaged = 1;
    BossState = 1;
    o.frame = o.facing;
    int32_t c = o.frameCounter % kCycle;
    if (c == kRaiseStart) o.workB = kRaiseFrames;
    int16_t marker = ProbeStopMarker(EnemyTable, slot, 2);
    // Tested before this call's walk, so vx is still the earlier movement. Pushing on into the
    // marker restarts the 16-call pause.
    if ((marker > 0 && o.vx > 0) || (marker < 0 && o.vx < 0)) o.pauseTimer = kPauseFrames;
    if (o.workB >= 1) {
        Raise(slot);
    } else if (o.footHeight > kLoweredHeight) {
        Lower(o);
    }
    // Comes after Raise and Lower, whose workB and footHeight decide whether the speed may change,
    // and before the walk that uses it. Fire runs later still, so a new distance in workA counts
    // from the next call.
    KeepDistance(slot, marker);
    WalkOnGround(EnemyTable, slot, o.speed);
    UpdateBobOffset(EnemyTable, slot, 4, 16);
    o.partsA[kHeavyGun].aux2 = HeavyGunRestAngle(o);
    Fire(o, c);
    if (o.frameCounter % 32 == 0) {
        SpawnEffectAtOffset(o.x, o.y, kExhaust, 54, -127, o.angle, static_cast<int16_t>(o.facing));
    }
}

void Blast(ObjectRecord& o) {
    StartScreenShake(60);
    SpawnLargeExplosionWithShrapnel(o.x - 40, o.y, kWithDebris);
    SpawnMediumExplosion(o.x - 92, o.y + 50, kWithDebris);
    SpawnMediumExplosion(o.x + 100, o.y + 50, kWithDebris);
    // Fight keeps frame equal to facing, so one more selects the picture after it. This must
    // happen once, which the exact match with kBlastFrame in Die provides as the counter moves on.
    o.frame += 1;
    StageCleared = 1;
    BossState = -1;
    StopMusic();
    RequestSound(kSoundBossDown);
}

void Die(int16_t slot) {
    ObjectRecord& o = Boss(slot);
    // The sinking speed grows by 0.05 a call. From the full 236 the 116 px take 68 calls (0.05 *
    // 68 * 69 / 2 = 117.3); a boss killed while lowered has nothing to sink and waits for
    // kShortestDeath instead.
    o.workC -= kSinkAcceleration;
    o.footHeight = Approach(o.footHeight, o.workC, kLoweredHeight);
    WalkOnGround(EnemyTable, slot, 0);
    if (o.frameCounter >= kShortestDeath && o.frameCounter < kBlastFrame && o.footHeight <= kLoweredHeight) {
        o.frameCounter = kBlastFrame;
    }
    if (o.frameCounter == kBlastFrame) {
        Blast(o);
    } else if (o.frameCounter < kBlastFrame && o.frameCounter % 4 == 0) {
        // Drawn into variables first because C++ leaves the order of evaluating arguments open,
        // and the two numbers must not swap roles. The first gives the height, -100 to 99, the
        // second the side, -117 to 117.
        int a = GameRand();
        int b = GameRand();
        SpawnMediumExplosion(o.x + b % 235 - 117, o.y + a % 200 - 100, kWithDebris);
    }
    if (o.frameCounter % 8 == 0) {
        SpawnEffectAtOffset(o.x, o.y, kWreckSmoke, -39, 40, o.angle, static_cast<int16_t>(o.facing));
    }
}

// Shared by every part but the wheels: live on the owner, placed this call. False once the part
// is not (or no longer) live, or its owner is gone.
bool PlaceOnBoss(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    if (list[index].state != kStateLive) return false;
    return PlacePartOnParent(table, slot, list, index);
}

// True means the part has just been released and the caller must stop. The test compares state
// numbers, so it depends on kStateDying ranking above the live state.
bool FreeWithDyingOwner(ObjectRecord* table, int16_t slot, PartRecord& p) {
    if (table[slot].state < kStateDying) return false;
    p.state = 0;
    return true;
}

// The solid plates and legs and the passive cover: their hit set-up, and how much of the body's
// bob they follow (numerator over denominator, integer division).
struct Plate {
    int16_t hitMode;
    int16_t circleCount;
    // Only the first circleCount rows are handed on; the two-circle kinds leave the third row
    // zero.
    int16_t circles[3][3];
    int16_t bobNumerator;
    int16_t bobDenominator;
    bool freedWithOwner;
};
constexpr Plate kPlateA = {2, 2, {{12, -13, 0}, {12, 13, 0}}, 1, 1, true};
constexpr Plate kCoverPlate = {0, 0, {}, 1, 1, true};
constexpr Plate kUpperLeg = {2, 2, {{15, -11, 0}, {15, 11, 0}}, 1, 1, true};
constexpr Plate kMiddleLeg = {2, 2, {{15, -11, 0}, {15, 11, 0}}, 2, 3, true};
// The lower legs are never freed by their handler: once the owner dies they stay where they were.
constexpr Plate kLowerLeg = {2, 3, {{34, -33, 0}, {34, 0, 0}, {34, 33, 0}}, 1, 2, false};

void UpdatePlate(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, const Plate& k) {
    PartRecord& p = list[index];
    if (StartStagePart(list, index, true)) {
        p.aux2 = 640;
        p.hitMode = k.hitMode;
        for (int16_t i = 0; i < k.circleCount; ++i) {
            SetPartHitCircle(list, index, i, k.circles[i][0], k.circles[i][1], k.circles[i][2]);
        }
    }
    if (!PlaceOnBoss(table, slot, list, index)) return;
    if (k.freedWithOwner && FreeWithDyingOwner(table, slot, p)) return;
    // Multiplies before dividing: a bob of 4 gives the middle legs 4 * 2 / 3 = 2, where 2 / 3
    // taken first would give 0. The share shrinks from body to lower leg, so the movement fades
    // towards the ground.
    p.drawOffsetY = static_cast<int16_t>(table[slot].bobOffsetY * k.bobNumerator / k.bobDenominator);
}

}  // namespace

void UpdateStage5Boss(int16_t slot) {
    ObjectRecord& o = Boss(slot);
    // The states fall through in one call: a new boss is set up and can fight at once, and a
    // killed one has its counter and sinking speed cleared before Die first reads them.
    if (o.state == kStateNew) StartBoss(slot);
    if (o.state == kStateLive) {
        if (!IsOffScreenUnlessSeen(o.x, o.y, kMarginX, kMarginY, o.seenOnScreen)) Fight(slot);
    } else if (o.state == kStateKilled) {
        o.frameCounter = 0;
        o.workC = 0;
        o.state = kStateDying;
    }
    if (o.state == kStateDying) Die(slot);
    BossGaugeValue[0] = o.life;
}

void UpdateStage5AimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartStagePart(list, index, false);
    if (!PlaceOnBoss(table, slot, list, index)) return;
    if (FreeWithDyingOwner(table, slot, p)) return;
    const ObjectRecord& owner = table[slot];
    int16_t aim = ClampAngleToArc(static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y)), 512,
                                  640, owner.angle);
    // The gun turns only between bursts, so the four bullets of a command leave along one angle.
    // They go on every fourth count, the last one 12 counts after the first.
    if (p.command <= 0) {
        p.angle = static_cast<int16_t>(TurnToward(aim, p.angle, 4));
    } else if (p.counter % 4 == 0) {
        SpawnEnemyBullet(kAimedBullet, p.angle, SpeedByDifficulty(4), RotatedX(p.x, 44, 0, p.angle),
                         RotatedY(p.y, 44, 0, p.angle));
        p.recoil = 4;
        p.command = static_cast<int16_t>(p.command - 1);
    }
    p.drawOffsetY = owner.bobOffsetY;
}

void UpdateStage5LargeWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RollWheelPart(22, table, slot, list, index, 0);
}

// A command of 160 charges for 80 frames, then fires one beam segment a frame for 80 more.
void UpdateStage5BeamCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    if (StartStagePart(list, index, true)) {
        p.hitMode = 2;
        SetPartHitCircle(list, index, 0, 12, -13, 0);
        SetPartHitCircle(list, index, 1, 12, 13, 0);
        p.aux2 = 640;
    }
    if (!PlaceOnBoss(table, slot, list, index)) return;
    if (FreeWithDyingOwner(table, slot, p)) return;
    int16_t c = p.command;
    if (c <= 0) {
        p.beamActive = 0;
    } else {
        p.beamActive = 1;
        // Spawned at 0, 0 because the position comes from the attachment to this part, at the
        // given distance. A negative index means no bullet was made, and there is then nothing to
        // attach.
        auto bound = [&](int32_t kind, int16_t angle, double speed, double distance, int16_t param) {
            int16_t bullet = SpawnEnemyBullet(kind, angle, speed, 0, 0);
            if (bullet >= 0) AttachEnemyBullet(bullet, slot, index, distance, table, list, param);
        };
        // The one-off effects need an exact match, so a command has to start at 160 to get the
        // charge. Values 160 to 81 charge, with an extra bullet on even counts; 80 to 1 add one
        // beam segment each, 80 in all.
        if (c == kBeamCommand) {
            RequestSound(kSoundCharge);
            bound(16, 0, 0, 30, 100);
        }
        if (c == kBeamKick) {
            RequestSound(kSoundBeam);
            StartScreenShake(40);
            bound(18, 0, 0, 30, 100);
        }
        if (c > kBeamKick && p.counter % 2 == 0) bound(17, 0, 0, 30, 100);
        if (c <= kBeamKick) bound(15, 512, 48, 86, 0);
        p.command = static_cast<int16_t>(c - 1);
    }
    p.drawOffsetY = table[slot].bobOffsetY;
}

void UpdateStage5PlatePartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdatePlate(table, slot, list, index, kPlateA);
}
void UpdateStage5PassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdatePlate(table, slot, list, index, kCoverPlate);
}
void UpdateStage5PlatePartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdatePlate(table, slot, list, index, kUpperLeg);
}
void UpdateStage5PlatePartC(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdatePlate(table, slot, list, index, kMiddleLeg);
}
void UpdateStage5PlatePartD(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdatePlate(table, slot, list, index, kLowerLeg);
}
