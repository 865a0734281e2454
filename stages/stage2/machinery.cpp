// Stage 2's scenery: the steam machine and its four cogs, which turn until the boss fight starts.
#include "frame/angle_math.h"
#include "objects/effects.h"
#include "stages/stage2/stage2.h"

namespace {

constexpr int32_t kLiveState = 2;
constexpr int16_t kSteamPuff = 25;

// Set-up falls through to the first turn in the same frame.
void RunCog(int16_t slot, int16_t step) {
    if (PropTable[slot].state == 1) InitSpinningProp(slot);
    SpinProp(slot, step);
}

// With no free slot the cog is left out and the machine runs without it.
void AddCog(int16_t kind, double x, double y) {
    int32_t slot = FindFreeObjectSlot(PropTable, kPropTableCount);
    if (slot < 0) return;
    InitObjectAt(PropTable, static_cast<int16_t>(slot), kind, x, y);
}

}  // namespace

void InitSpinningProp(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    o.state = kLiveState;
    o.frameCounter = 0;
    o.frame = 0;
    o.speed = 0;
    o.angle = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.viewMarginX = o.viewMarginY = 320;
}

// The scenery goes as the boss fight starts.
void SpinProp(int16_t slot, int16_t step) {
    ObjectRecord& o = PropTable[slot];
    if (o.state == kLiveState) {
        o.frame = 0;
        // The step may be negative: WrapAngle brings 2 - 5 = -3 back to 1021.
        o.angle = static_cast<int16_t>(WrapAngle(o.angle + step));
    }
    // Tested outside the live branch, so the prop goes whatever state it is in.
    if (BossState == 1) o.state = 0;
}

// The sign sets which way a cog turns and the size its pace: a full turn of 1024 units takes 512
// frames at 2 and 256 at 4.
void UpdateStage2CogA(int16_t slot) { RunCog(slot, 2); }
void UpdateStage2CogB(int16_t slot) { RunCog(slot, -5); }
void UpdateStage2CogC(int16_t slot) { RunCog(slot, 4); }
void UpdateStage2CogD(int16_t slot) { RunCog(slot, -3); }

void UpdateStage2SteamMachine(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    if (o.state == 1) {
        InitSpinningProp(slot);
        // The spawn point is kept first, because the cogs are placed from it, while the machine's
        // own reference point then moves 65 px right and 10 px down.
        double x = o.x;
        double y = o.y;
        AddCog(0, x, y);
        AddCog(1, x + 97, y - 74);
        AddCog(2, x + 175, y - 50);
        AddCog(3, x + 140, y + 85);
        o.x = x + 65;
        o.y = y + 10;
        o.viewMarginX = o.viewMarginY = 320;
    }
    if (o.state != kLiveState) return;
    if (!IsOffScreenXY(o.x, o.y, 320, 320)) {
        // Two puffs a second, from the funnel and the valve.
        if (o.frameCounter % 60 == 0) SpawnEffect(kSteamPuff, o.x - 120, o.y + 47, 0, 0, 0);
        if (o.frameCounter % 60 == 20) SpawnEffect(kSteamPuff, o.x + 52, o.y - 91, 512, 0, 0);
    }
    if (BossState == 1) o.state = 0;
}
