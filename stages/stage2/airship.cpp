// Stage 2's armoured airship: it hangs above the craft, bombs and fires its three guns, and climbs
// away once the boss fight starts; shot down, it burns, sinks and drops three items.
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/difficulty.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/shared/airship_parts.h"
#include "stages/stage2/stage2.h"

namespace {

constexpr int32_t kLiveState = 2;
constexpr int16_t kGunKind = 20;
constexpr int16_t kPropellerKind = 21;
constexpr int16_t kFlameKind = 28;
constexpr int16_t kMarginX = 480;
constexpr int16_t kMarginY = 288;
// It hunts toward this height above the craft, whatever the craft's own height.
constexpr double kHuntHeight = 228;
constexpr int16_t kClimbAway = 896;
constexpr double kLeaveAboveY = -150;
constexpr int16_t kSwayingBomb = 0;

// Fly compares these by size, so leaving must stay the highest. A change of phase takes effect
// further down in the same call.
constexpr int16_t kHunting = 0;
constexpr int16_t kStopping = 1;
constexpr int16_t kLeaving = 2;

// A small repair, 1800 frames of time, a small repair.
constexpr AirshipItem kItems[] = {{0, -210}, {4, 0}, {0, 210}};
constexpr AirshipWreck kWreck = {3, 3, kItems, 3};

void SetUp(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.frameCounter = 0;
    o.life = o.maxLife = o.scoreValue = 2800;
    o.frame = 0;
    o.vx = o.vy = o.speed = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = kHunting;
    o.workA = o.workB = 0;
    o.facing = 0;
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 90, -260, 19);
    SetHitCircle(EnemyTable, slot, 1, 90, 270, 17);
    o.bodyHalfW = 211;
    o.bodyHalfH = 107;
    o.bodyDx = 19;
    o.bodyDy = 22;
    o.viewMarginX = kMarginX;
    o.viewMarginY = kMarginY;
    o.onlyOnScreen = 1;
    o.footHeight = 39;
    o.contactKnockback = 2768;
    o.x -= 164;
    o.y -= 164;
    const double gunX[] = {-134, -5, 121};
    // The guns keep this order because Attack addresses them as entries 0 to 2 of the list; 256
    // points the barrels straight down.
    for (int16_t i = 0; i < 3; ++i) InitPart(o.partsA, i, kGunKind, gunX[i], 130, 256, 0);
    o.partCountA = 3;
    const double propellerX[] = {-143, -8, 128};
    const double flameX[] = {-158, -8, 143};
    for (int16_t i = 0; i < 3; ++i) InitPart(o.partsB, i, kPropellerKind, propellerX[i], -8, 0, 0);
    for (int16_t i = 0; i < 3; ++i) InitPart(o.partsB, static_cast<int16_t>(3 + i), kFlameKind, flameX[i], 19, 0, 0);
    o.partCountB = 6;
    o.state = kLiveState;
}

// Of 1600 frames, 0 to 799 are for bombs, 800 to 899 are quiet and 900 to 1599 are for the guns.
// The beats count from frameCounter itself, not from m, so they don't restart with the cycle:
// unscaled, the first bomb after frame 1600 falls at 1628 from the third bay, as 1628 % 111 is 74.
void Attack(ObjectRecord& o) {
    int32_t m = o.frameCounter % 1600;
    if (m < 800) {
        // Three bomb bays, each on its own beat.
        const int16_t offsets[] = {0, 37, 74};
        const double bayX[] = {-74, 57, 192};
        for (int i = 0; i < 3; ++i) {
            if (o.frameCounter % IntervalByDifficulty(111) == IntervalByDifficulty(offsets[i])) {
                SpawnProjectileObjectAt(o.x + bayX[i], o.y + 136, kSwayingBomb, 0);
            }
        }
    } else if (m >= 900) {
        // Unscaled, the guns are ordered at 0, 45 and 90 of 180, which leaves a pause of 90 before
        // the first one's next turn.
        const int16_t offsets[] = {0, 45, 90};
        for (int i = 0; i < 3; ++i) {
            if (o.frameCounter % IntervalByDifficulty(180) == IntervalByDifficulty(offsets[i])) {
                o.partsA[i].command = static_cast<int16_t>(Difficulty >= 2 ? 7 : 4);
            }
        }
    }
}

void Fly(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    // Vertical motion is damped tenfold until it leaves.
    o.vx = CosineTable[o.moveAngle] * o.speed;
    o.vy = SineTable[o.moveAngle] * o.speed;
    if (o.phase < kLeaving) o.vy = o.vy / 10;
    // Knockback is added at half strength and after the tenfold damping, so its vertical share is
    // not damped with vy.
    o.x += o.vx + ScaledCos(o.knockbackSpeed, o.knockbackAngle) / 2;
    o.y += o.vy + ScaledSin(o.knockbackSpeed, o.knockbackAngle) / 2;

    if (o.phase == kHunting) {
        o.moveAngle = static_cast<int16_t>(
            TurnToward(AngleBetween(o.x, o.y, PlayerState.x, kHuntHeight), o.moveAngle, 4));
        // Within 20 px of the craft's column the ship slows instead of gathering speed. At 0.005 a
        // frame, going from 0 to 3 takes 600 frames.
        if (Fabs(o.x - PlayerState.x) > 20) {
            o.speed = Approach(o.speed, 0.005, 3);
        } else {
            o.speed = Approach(o.speed, -0.005, 0);
        }
        if (BossEngaged == 1) o.phase = kStopping;
    }
    if (o.phase == kStopping) {
        if (o.speed > 0) o.speed = Approach(o.speed, -0.05, 0);
        if (o.speed <= 0) {
            o.speed = 0;
            // The heading changes at a standstill, so the turn causes no jump in motion; 896 is up
            // and to the right.
            o.moveAngle = kClimbAway;
            o.phase = kLeaving;
        }
    }
    if (o.phase == kLeaving) {
        o.speed = Approach(o.speed, 0.05, 2);
        // Gone without a score.
        if (o.y < kLeaveAboveY) {
            o.state = 0;
            return;
        }
    }
    // Phase is read after the changes above, so the attacks end in the very frame the boss is
    // engaged.
    if (o.phase == kHunting) Attack(o);
}

}  // namespace

// A new ship is set up and can fly in the same call. The live branch returns even when Fly has
// just cleared the state, so the wreck routine is not run for a ship that got away in that call.
void UpdateStage2Airship(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == 1) SetUp(slot);
    if (o.state == kLiveState) {
        if (!IsOffScreenUnlessSeen(o.x, o.y, kMarginX, kMarginY, o.seenOnScreen)) Fly(slot);
        return;
    }
    RunAirshipWreck(slot, kWreck);
}
