// Stage 2's boss: the walker in the last slots of the table, holding the boss block, whose death
// clears the stage.
#include "frame/sound.h"
#include "objects/difficulty.h"
#include "stages/stage2/stage2.h"

namespace {

// The pieces take slots 79 to 83.
int16_t Stage2PieceBlockEnd() { return kEnemyTableCount; }

void ClearStage() {
    StageCleared = 1;
    BossState = -1;
    StopMusic();
    RequestSound(11);
}

}  // namespace

const WalkerConfig kStage2Walker = {
    Stage2PieceBlockEnd,
    400,
    2,
    true,
    4200,
    true,
    IntervalByDifficultyFast,
    {80, 180, 280},
    29,
    nullptr,
    ClearStage,
};

void UpdateStage2WalkerFrame(int16_t slot) { RunWalkerFrame(slot, kStage2Walker); }
void UpdateStage2WalkerCore(int16_t slot) { RunWalkerCore(slot, kStage2Walker); }
void UpdateStage2WalkerTurretA(int16_t slot) { RunWalkerTurretA(slot, kStage2Walker); }
void UpdateStage2WalkerTurretB(int16_t slot) { RunWalkerTurretB(slot, kStage2Walker); }
