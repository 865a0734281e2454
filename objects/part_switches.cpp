/*
 * Routes a part whose kind number means something different in each stage to the handler of the
 * stage being played. PartKindTable calls one small forwarding function per kind; each adds its
 * own kind number and passes the arguments on unchanged to a shared lookup, which picks a row of
 * the table by StageNumber and a column by kind. Nothing is remembered between calls, so
 * StageNumber is read afresh each time and a part still alive when it changes would go to another
 * stage's handler. Column order matters: moving a cell renumbers the kind it serves.
 */
#include "objects/part_switches.h"

#include "frame/game_state.h"
#include "stages/shared/airship_parts.h"
#include "stages/shared/backdrops.h"
#include "stages/shared/heavy_gun_parts.h"
#include "stages/shared/walker.h"
#include "stages/stage1/stage1_actors.h"
#include "stages/stage3/stage3.h"
#include "stages/stage4/stage4.h"
#include "stages/stage5/stage5.h"
#include "stages/stage6/stage6.h"

// Each cell names the stage's own handler for that kind; until the stage's file fills it in, the
// cell does nothing, as the cells marked "none" always will.
PartKindHandler StagePartKindTable[kPartStageCount][kStagePartKindCount] = {
    {  // stage 1
        UpdateStage1AimedGunPart,
        UpdateStage1WheelPart,
        UpdateStage1HatchGunPart,
        UpdateStage1ArmourColumnPart,
        UpdateStage1SweepGunPart,
        UpdateStage15HeavyGunPart,
        UpdateStage1PropellerPart,
        UpdateStage15LongRecoilBarrelPart,
        UpdateStage15FlagPart,
        NoPartHandler,  // 29: none
        NoPartHandler,  // 30: none
        NoPartHandler,  // 31: none
        NoPartHandler,  // 32: none
        NoPartHandler,  // 33: none
        NoPartHandler,  // 34: none
        NoPartHandler,  // 35: none
        NoPartHandler,  // 36: none
        NoPartHandler,  // 37: none
        NoPartHandler,  // 38: none
        NoPartHandler,  // 39: none
        NoPartHandler,  // 40: none
        NoPartHandler,  // 41: none
    },
    {  // stage 2
        UpdateStage26AimedGunPart,  // 20
        UpdateStage26PropellerPart,  // 21
        UpdateStage26ChargeCannonPart,  // 22
        UpdateStage26LowerLegPartA,  // 23
        UpdateStage26FootPart,  // 24
        UpdateStage26LowerLegPartB,  // 25
        UpdateStage26FootPart,  // 26
        UpdateStage26ShellCannonPart,  // 27
        UpdateStage26FlamePart,  // 28
        UpdateStage26TargetMarkerPart,  // 29
        NoPartHandler,  // 30: none
        NoPartHandler,  // 31: none
        NoPartHandler,  // 32: none
        NoPartHandler,  // 33: none
        NoPartHandler,  // 34: none
        NoPartHandler,  // 35: none
        NoPartHandler,  // 36: none
        NoPartHandler,  // 37: none
        NoPartHandler,  // 38: none
        NoPartHandler,  // 39: none
        NoPartHandler,  // 40: none
        NoPartHandler,  // 41: none
    },
    {  // stage 3
        UpdateStage3SweepGunPartA,  // 20
        UpdateStage3BeamGunPart,  // 21
        UpdateStage3OrbiterPart,  // 22
        UpdateStage3BurstGunPart,  // 23
        UpdateStage3ChainArmPartA,  // 24
        UpdateStage3BeamCannonPart,  // 25
        UpdateStage3ChainArmPartB,  // 26
        UpdateStage3AimedBeamCannonPart,  // 27
        UpdateStage3SweepGunPartB,  // 28
        UpdateStage3PassivePart,  // 29
        UpdateStage3WheelPart,  // 30
        UpdateStage3CouplingRodPart,  // 31
        UpdateStage3MissileLauncherPart,  // 32
        NoPartHandler,  // 33: none
        NoPartHandler,  // 34: none
        NoPartHandler,  // 35: none
        NoPartHandler,  // 36: none
        NoPartHandler,  // 37: none
        NoPartHandler,  // 38: none
        NoPartHandler,  // 39: none
        NoPartHandler,  // 40: none
        NoPartHandler,  // 41: none
    },
    {  // stage 4
        UpdateStage4CannonPart,  // 20
        UpdateStage4WheelPart,  // 21
        UpdateStage4BurstGunPart,  // 22
        UpdateStage4SawPart,  // 23
        UpdateStage4BarrelPartA,  // 24
        UpdateStage4PassivePart,  // 25
        UpdateStage4BigTankWheelPart,  // 26
        UpdateStage4ForwardGunPart,  // 27
        UpdateStage4PillarGunPart,  // 28
        UpdateStage4UpperGunPart,  // 29
        UpdateStage4LowerGunPart,  // 30
        UpdateStage4TankWheelPart,  // 31
        UpdateStage4MissileLauncherPart,  // 32
        UpdateStage4BarrelPartB,  // 33
        NoPartHandler,  // 34: none
        NoPartHandler,  // 35: none
        NoPartHandler,  // 36: none
        NoPartHandler,  // 37: none
        NoPartHandler,  // 38: none
        NoPartHandler,  // 39: none
        NoPartHandler,  // 40: none
        NoPartHandler,  // 41: none
    },
    {  // stage 5
        UpdateStage5AimedGunPart,  // 20
        UpdateStage5LargeWheelPart,  // 21
        UpdateStage5HatchGunPart,  // 22
        UpdateStage5UpwardDrillPart,  // 23
        UpdateStage5DownwardDrillPart,  // 24
        UpdateStage5RecoilCannonPart,  // 25
        UpdateStage5ShutterPart,  // 26
        UpdateStage15LongRecoilBarrelPart,  // 27
        UpdateStage15HeavyGunPart,  // 28
        UpdateStage5BeamCannonPart,  // 29
        UpdateStage5PlatePartA,  // 30
        UpdateStage5PassivePart,  // 31
        UpdateStage5PlatePartB,  // 32
        UpdateStage5PlatePartC,  // 33
        UpdateStage5PlatePartD,  // 34
        UpdateStage15FlagPart,  // 35
        UpdateStage56ImagePart,  // 36
        UpdateStage5SmallWheelPart,  // 37
        NoPartHandler,  // 38: none
        NoPartHandler,  // 39: none
        NoPartHandler,  // 40: none
        NoPartHandler,  // 41: none
    },
    {  // stage 6
        UpdateStage6HatchPart,  // 20
        UpdateStage6RiserPart,  // 21
        UpdateStage26ChargeCannonPart,  // 22
        UpdateStage26LowerLegPartA,  // 23
        UpdateStage26FootPart,  // 24
        UpdateStage26LowerLegPartB,  // 25
        UpdateStage26FootPart,  // 26
        UpdateStage26ShellCannonPart,  // 27
        UpdateStage6MainCannonPart,  // 28
        UpdateStage26AimedGunPart,  // 29
        UpdateStage26PropellerPart,  // 30
        UpdateStage26FlamePart,  // 31
        UpdateStage26TargetMarkerPart,  // 32
        UpdateStage6SweepGunPart,  // 33
        UpdateStage6RingShotPart,  // 34
        UpdateStage6DropGunPart,  // 35
        UpdateStage56ImagePart,  // 36
        UpdateStage6PassivePart,  // 37
        UpdateStage6BlastCoverPart,  // 38
        UpdateStage6MissileLauncherPart,  // 39
        UpdateStage6TwinLaserPart,  // 40
        UpdateStage6ShellSprayPart,  // 41
    },
};

namespace {
// A StageNumber outside 1-6 (between runs, or from a corrupted state) selects nothing.
void RunStagePartKind(int kind, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    // This has to come before the subtraction below: stage 0 would give row -1 and stage 7 row 6,
    // both outside rows 0-5. On return the part's state, counter and command are just as they
    // were, so a new part keeps state 1 and its set-up still lies ahead.
    if (StageNumber < 1 || StageNumber > kPartStageCount) return;
    // The kind is not range-checked here, so callers must pass 20 to 41, as the fixed numbers
    // below do. For example, stage 5 with kind 28 reads row 4, column 8, which is
    // UpdateStage15HeavyGunPart; stage 1 reaches that same handler through kind 25, at row 0,
    // column 5. Empty cells hold NoPartHandler rather than null, so the call needs no test.
    StagePartKindTable[StageNumber - 1][kind - kFirstStagePartKind](table, slot, list, index);
}
}  // namespace

// A PartKindHandler receives the table, slot, list and index but no kind, which is why each kind
// needs a function of its own to supply the number. This one must stay at index 20 of
// PartKindTable, and the rest follow in step. Kinds 20 to 28 have a handler in all six stages.
void DispatchStagePartKind20(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(20, table, slot, list, index);
}

// Stage 2's handler for this kind serves kind 30 in stage 6.
void DispatchStagePartKind21(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(21, table, slot, list, index);
}

// Stages 2 and 6 share one handler here, as they do for kinds 23 to 27, so a change to it shows in
// both.
void DispatchStagePartKind22(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(22, table, slot, list, index);
}

// Column 3. In stages 2 and 6 this is the A form of the lower leg; the B form is kind 25.
void DispatchStagePartKind23(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(23, table, slot, list, index);
}

// In stages 2 and 6 kinds 24 and 26 run the very same foot handler.
void DispatchStagePartKind24(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(24, table, slot, list, index);
}

// Stage 1's handler here is shared with stage 5, which lists it under kind 28 instead.
void DispatchStagePartKind25(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(25, table, slot, list, index);
}

// Column 6, the second foot entry of stages 2 and 6; the other four stages each have a handler of
// their own.
void DispatchStagePartKind26(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(26, table, slot, list, index);
}

// Two pairs share this number: stages 1 and 5 use one handler, stages 2 and 6 another.
void DispatchStagePartKind27(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(27, table, slot, list, index);
}

// The last kind that stage 1 fills. Its handler here is kind 35 in stage 5, and stage 2's is kind
// 31 in stage 6.
void DispatchStagePartKind28(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(28, table, slot, list, index);
}

// Does nothing in stage 1. Stage 2 ends its list here, with the handler stage 6 has under kind 32.
void DispatchStagePartKind29(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(29, table, slot, list, index);
}

// From here on stages 1 and 2 both do nothing.
void DispatchStagePartKind30(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(30, table, slot, list, index);
}

// Live in stages 3 to 6; stage 6 runs the flame handler that stage 2 has at kind 28.
void DispatchStagePartKind31(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(31, table, slot, list, index);
}

// The last kind stage 3 fills. Stages 3 and 4 both put a missile launcher here, but through
// separate handlers.
void DispatchStagePartKind32(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(32, table, slot, list, index);
}

// Live in stages 4 to 6, and the last kind stage 4 fills.
void DispatchStagePartKind33(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(33, table, slot, list, index);
}

// From here to kind 37 only stages 5 and 6 act.
void DispatchStagePartKind34(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(34, table, slot, list, index);
}

// Stage 5 reuses the flag handler that stage 1 has at kind 28.
void DispatchStagePartKind35(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(35, table, slot, list, index);
}

// Both live stages, 5 and 6, run the same handler at this same number.
void DispatchStagePartKind36(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(36, table, slot, list, index);
}

// The last kind stage 5 fills.
void DispatchStagePartKind37(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(37, table, slot, list, index);
}

// From here to kind 41 only stage 6 has a handler; the other five rows do nothing.
void DispatchStagePartKind38(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(38, table, slot, list, index);
}

// Stage 6's missile launcher; stages 3 and 4 have theirs at kind 32.
void DispatchStagePartKind39(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(39, table, slot, list, index);
}

// Column 20, live in stage 6 alone.
void DispatchStagePartKind40(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(40, table, slot, list, index);
}

// Column 21, the last of the 22. A further kind would need a larger kStagePartKindCount, a cell in
// each row, a function like this one and its entry in PartKindTable.
void DispatchStagePartKind41(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunStagePartKind(41, table, slot, list, index);
}
