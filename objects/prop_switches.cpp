#include "objects/prop_switches.h"

#include "frame/game_state.h"
#include "stages/shared/backdrops.h"
#include "stages/stage1/stage1_actors.h"
#include "stages/stage2/stage2.h"
#include "stages/stage3/stage3.h"
#include "stages/stage4/stage4.h"

ObjectKindHandler PropKindTable[kPropKindCount] = {
    DispatchPropKind0, DispatchPropKind1, DispatchPropKind2, DispatchPropKind3, DispatchPropKind4, NoHandler,
};

// Each cell names the stage's own handler for that kind; until the stage's file fills it in, the
// cell does nothing, as the cells marked "none" always will.
ObjectKindHandler StagePropKindTable[kPropStageRowCount][kStagePropKindCount] = {
    {
        // stage 1
        UpdateStage1BackgroundShip,
        UpdateStage1Bird,
        UpdateStage1RisingPuff,
        NoHandler,  // 3: none
        NoHandler,  // 4: none
    },
    {
        // stage 2
        UpdateStage2CogA,  // 0
        UpdateStage2CogB,  // 1
        UpdateStage2CogC,  // 2
        UpdateStage2CogD,  // 3
        UpdateStage2SteamMachine,  // 4
    },
    {
        // stage 3
        UpdateStage3PropA,  // 0
        UpdateStage3PropLeft,  // 1
        UpdateStage3PropRight,  // 2
        NoHandler,  // 3: none
        NoHandler,  // 4: none
    },
    {
        // stage 4
        UpdateStage4GearMachine,  // 0
        UpdateStage4GearA,  // 1
        UpdateStage4GearB,  // 2
        UpdateStage4GearC,  // 3
        UpdateStage4DriftingProp,  // 4
    },
    {
        // stages 5 and 6
        UpdateStage56FarBackdrop,  // 0
        UpdateStage56MidBackdrop,  // 1
        UpdateStage56NearBackdrop,  // 2
        NoHandler,  // 3: none
        NoHandler,  // 4: none
    },
};

namespace {

constexpr int16_t kLastStage = 6;

// Outside stages 1 to 6 (no stage is being played) nothing runs.
void RunStagePropKind(int kind, int16_t slot) {
    if (StageNumber < 1 || StageNumber > kLastStage) return;
    int row = StageNumber < kPropStageRowCount ? StageNumber - 1 : kPropStageRowCount - 1;
    StagePropKindTable[row][kind](slot);
}

}  // namespace

void DispatchPropKind0(int16_t slot) { RunStagePropKind(0, slot); }
void DispatchPropKind1(int16_t slot) { RunStagePropKind(1, slot); }
void DispatchPropKind2(int16_t slot) { RunStagePropKind(2, slot); }
void DispatchPropKind3(int16_t slot) { RunStagePropKind(3, slot); }
void DispatchPropKind4(int16_t slot) { RunStagePropKind(4, slot); }
