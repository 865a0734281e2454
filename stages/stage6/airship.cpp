// Stage 6's airship: it hangs where it was placed until the walkers have fallen, then drifts in,
// brakes near the craft and cruises slowly left, bombing and firing its two guns. Shot down, it
// burns and sinks as stage 2's does, with two flames and its own items.
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/difficulty.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/shared/airship_parts.h"
#include "stages/stage6/stage6.h"

namespace {

constexpr int32_t kLiveState = 2;
constexpr int16_t kGunKind = 29;
constexpr int16_t kPropellerKind = 30;
constexpr int16_t kFlameKind = 31;
// Two walkers' deaths, each counted as it begins and as it ends, or a downward gun's set-up.
constexpr int16_t kWakeProgress = 3;
constexpr double kDriftSpeed = -2;
constexpr double kCruiseSpeed = -1;
constexpr double kSpeedStep = 0.05;
constexpr double kBrakeDistance = 400;
constexpr int32_t kBrakeFrames = 80;
constexpr int16_t kSwayingBomb = 0;

constexpr int16_t kDriftingIn = 0;
constexpr int16_t kBraking = 1;
constexpr int16_t kCruising = 2;

// A small repair, 900 frames of time, a small repair.
constexpr AirshipItem kItems[] = {{0, -150}, {1, 0}, {0, 150}};
constexpr AirshipWreck kWreck = {2, 2, kItems, 3};

void SetUp(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.frameCounter = 0;
    o.life = o.maxLife = o.scoreValue = 400;
    o.frame = 0;
    o.vx = o.vy = 0;
    o.speed = kDriftSpeed;
    o.airFrames = 0;
    o.moveAngle = static_cast<int16_t>(AngleBetween(o.x, o.y, PlayerState.x, PlayerState.y - 240));
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 61, -181, 5);
    SetHitCircle(EnemyTable, slot, 1, 61, 173, 1);
    o.bodyHalfW = 133;
    o.bodyHalfH = 66;
    o.bodyDx = -14;
    o.bodyDy = 13;
    o.bodyTakesDamage = 1;
    o.phase = kDriftingIn;
    o.workA = o.workB = 0;
    o.viewMarginX = 320;
    o.viewMarginY = 480;
    o.footHeight = 0;
    o.facing = 0;
    o.contactKnockback = 2768;
    InitPart(o.partsA, 0, kGunKind, -106, 85, 256, 0);
    InitPart(o.partsA, 1, kGunKind, 81, 85, 256, 0);
    o.partCountA = 2;
    InitPart(o.partsB, 0, kPropellerKind, -126, -17, 0, 0);
    InitPart(o.partsB, 1, kPropellerKind, 98, -17, 0, 0);
    InitPart(o.partsB, 2, kFlameKind, -75, -8, 0, 0);
    InitPart(o.partsB, 3, kFlameKind, 75, -8, 0, 0);
    o.partCountB = 4;
    o.workC = o.y;
    o.workD = 6;
    o.state = kLiveState;
}

void Attack(ObjectRecord& o) {
    const int32_t t = o.frameCounter;
    if (t % IntervalByDifficulty(450) < IntervalByDifficulty(330) &&
        t % IntervalByDifficulty(45) == IntervalByDifficulty(22)) {
        SpawnProjectileObjectAt(o.x - 10, o.y + 78, kSwayingBomb, 0);
    }
    if (t % IntervalByDifficulty(800) < IntervalByDifficulty(600)) {
        int16_t shots = static_cast<int16_t>(Difficulty >= 2 ? 7 : 4);
        if (t % IntervalByDifficulty(90) == IntervalByDifficulty(0)) o.partsA[0].command = shots;
        if (t % IntervalByDifficulty(90) == IntervalByDifficulty(45)) o.partsA[1].command = shots;
    }
}

void Fly(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.viewMarginX = 360;
    // Left behind by the craft: gone without a score.
    if (IsOffScreenXY(o.x, o.y, o.viewMarginX - 40, o.viewMarginY) && PlayerState.x > o.x) {
        o.state = 0;
        return;
    }
    o.vx = o.speed;
    o.vy = 0;
    o.x += o.vx + ScaledCos(o.knockbackSpeed, o.knockbackAngle) / 2;
    // A 6-pixel sway every 512 frames about the height it was placed at.
    o.y = SineTable[o.moveAngle & 1023] * o.workD + o.workC;
    o.moveAngle = static_cast<int16_t>(WrapAngle(o.moveAngle + 2));
    if (o.phase == kDriftingIn && Fabs(o.x - PlayerState.x) < kBrakeDistance) o.phase = kBraking;
    if (o.phase == kBraking) {
        o.speed = Approach(o.speed, kSpeedStep, 0);
        ++o.workA;
        if (o.workA > kBrakeFrames) o.phase = kCruising;
    }
    if (o.phase == kCruising) o.speed = Approach(o.speed, -kSpeedStep, kCruiseSpeed);
    if (o.phase > kDriftingIn) Attack(o);
}

}  // namespace

void UpdateStage6AirshipMidBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == 1) SetUp(slot);
    if (o.state == kLiveState) {
        // It waits, an ordinary target, until the walkers have fallen.
        if (StageProgressCounter < kWakeProgress) return;
        o.contactMode = 3;
        if (!IsOffScreenUnlessSeen(o.x, o.y, o.viewMarginX, o.viewMarginY, o.seenOnScreen)) Fly(slot);
        return;
    }
    RunAirshipWreck(slot, kWreck);
}

void SpawnEnemyKind21AtCell(int32_t column, int32_t row) {
    int32_t slot = FindFreeObjectSlot(EnemyTable, kEnemyTableCount);
    if (slot < 0) return;
    InitObjectAtCell(EnemyTable, static_cast<int16_t>(slot), 21, column, row);
}
