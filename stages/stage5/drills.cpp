#include "stages/stage5/drills.h"

#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/parts.h"
#include "stages/stage5/part_steps.h"

using namespace stage5;

namespace {

constexpr int16_t kMargin = 80;
constexpr int16_t kSoundPrepare = 37;
constexpr int16_t kSoundThrust = 38;
// The big tank sets the stage's work value to 9999 as it comes: the drills then leave.
constexpr int16_t kDrillsLeaveAbove = 9998;
constexpr int16_t kThrustFrames = 40;

// What tells the two drills apart: which way the bit thrusts (-1 up, 1 down), where the drill
// stands in its cell, its bit's kind and rest place, and the odds of a thrust in each period.
struct Drill {
    int16_t way;
    double shiftX;
    double shiftY;
    int16_t bitKind;
    double bitRestY;
    int odds;
};
constexpr Drill kUpward = {-1, 20, 25, 23, 45, 5};
// The roof drill hangs 10 px into its cell and stays at its middle.
constexpr Drill kDownward = {1, 0, 10, 24, -45, 4};

// Each bit: its hit circles from tip to base, and its signed steps back to rest and out on a
// thrust with the limits of each (a step that would pass its limit stops at it).
struct Bit {
    int16_t circles[4][3];
    double restStep;
    double restY;
    double thrustStep;
    double thrustY;
};
constexpr Bit kUpwardBit = {{{8, 0, -36}, {10, 0, -18}, {15, 0, 7}, {20, 0, 40}}, 2, 45, -8, -75};
// Set up 45 px up, the roof drill's bit settles at 40 on its first frame.
constexpr Bit kDownwardBit = {{{8, 0, 36}, {10, 0, 18}, {15, 0, -7}, {20, 0, -40}}, -2, -40, 8, 75};

void StartDrill(int16_t slot, const Drill& d) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    ClearStage5Motion(o);
    o.life = 1;
    o.maxLife = 1;
    o.scoreValue = 1;
    ClearHitAreas(EnemyTable, slot);
    o.contactMode = 0;
    o.viewMarginX = kMargin;
    o.viewMarginY = kMargin;
    o.onlyOnScreen = 1;
    o.x += d.shiftX;
    o.y += d.shiftY;
    InitPart(o.partsA, 0, d.bitKind, 0, d.bitRestY, 0, 0);
    o.partCountA = 1;
}

// Each period of I(120) stage frames may bring one thrust: the dice are thrown on its 10th
// (scaled) frame only, then sparks fly while the thrust is prepared until its 50th.
void PrepareAndThrust(ObjectRecord& o, const Drill& d) {
    int16_t s = static_cast<int16_t>(StageFrame % IntervalByDifficulty(120));
    int16_t start = IntervalByDifficulty(10);
    int16_t thrust = IntervalByDifficulty(50);
    if (s == start && GameRand() % d.odds == 0) {
        o.workA = 1;
        RequestSound(kSoundPrepare);
    }
    if (o.workA <= 0) return;
    if (s > start && s <= thrust && o.frameCounter % 9 == 0) SpawnEffectKind21(o.x, o.y + 20 * d.way);
    if (s == thrust) {
        o.partsA[0].command = kThrustFrames;
        o.workA = 0;
        RequestSound(kSoundThrust);
    }
}

void UpdateDrill(int16_t slot, const Drill& d) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) StartDrill(slot, d);
    if (o.state == kStateLive) {
        if (!IsOffScreenXY(o.x, o.y, kMargin, kMargin)) PrepareAndThrust(o, d);
        if (StageWorkValue > kDrillsLeaveAbove) o.state = 0;
    } else if (o.state == kStateKilled) {
        o.state = 0;
    }
}

void UpdateBit(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, const Bit& b) {
    PartRecord& p = list[index];
    if (StartStagePart(list, index, true)) {
        p.hitMode = 1;
        for (int16_t i = 0; i < 4; ++i) SetPartHitCircle(list, index, i, b.circles[i][0], b.circles[i][1], b.circles[i][2]);
    }
    if (p.state != kStateLive) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    if (p.counter % 3 == 0) p.frame = (p.frame + 1) % 4;
    if (p.command <= 0) {
        p.relY = Approach(p.relY, b.restStep, b.restY);
    } else {
        p.relY = Approach(p.relY, b.thrustStep, b.thrustY);
        p.command = static_cast<int16_t>(p.command - 1);
    }
}

}  // namespace

void UpdateStage5UpwardDrill(int16_t slot) { UpdateDrill(slot, kUpward); }
void UpdateStage5DownwardDrill(int16_t slot) { UpdateDrill(slot, kDownward); }

void UpdateStage5UpwardDrillPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdateBit(table, slot, list, index, kUpwardBit);
}
void UpdateStage5DownwardDrillPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdateBit(table, slot, list, index, kDownwardBit);
}
