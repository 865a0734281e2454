// Stage 6's walkers: smaller versions of stage 2's boss that stand along the way as mid-bosses.
// Each takes a block of six slots of its own below the final fight's, and their deaths count the
// stage's progress, which wakes the airship and the late waves.
#include "field/stage_events.h"
#include "objects/difficulty.h"
#include "stages/shared/walker.h"
#include "stages/stage6/stage6.h"

namespace {

constexpr int16_t kBlockStride = 6;

// The first walker's block ends at 77 (StageWorkValue starts the stage at 7), the next six lower.
int16_t ReserveBlock() {
    int16_t end = static_cast<int16_t>(kEnemyTableCount - StageWorkValue);
    StageWorkValue = static_cast<int16_t>(StageWorkValue + kBlockStride);
    return end;
}

void CountProgress() { StageProgressCounter = static_cast<int16_t>(StageProgressCounter + 1); }

}  // namespace

const WalkerConfig kStage6Walker = {
    ReserveBlock,
    320,
    1,
    false,
    1200,
    false,
    IntervalByDifficulty,
    {120, 180, 240},
    32,
    CountProgress,
    CountProgress,
};

void UpdateStage6WalkerFrame(int16_t slot) { RunWalkerFrame(slot, kStage6Walker); }
void UpdateStage6WalkerCore(int16_t slot) { RunWalkerCore(slot, kStage6Walker); }
void UpdateStage6WalkerTurretA(int16_t slot) { RunWalkerTurretA(slot, kStage6Walker); }
void UpdateStage6WalkerTurretB(int16_t slot) { RunWalkerTurretB(slot, kStage6Walker); }
