// The kind table of EnemyTable: the common placed enemies by kind number, and the stage switches.
#include "objects/kind_switches.h"

#include "frame/game_state.h"
#include "objects/common_enemies.h"
#include "stages/stage1/stage1_actors.h"
#include "stages/stage2/stage2.h"
#include "stages/stage3/stage3.h"
#include "stages/stage4/stage4.h"
#include "stages/stage5/stage5.h"
#include "stages/stage6/stage6.h"

// Turns the kind number of an EnemyTable record into the function that runs it for one frame. The
// object step indexes this array with the record's kind, so an entry's position is its meaning and
// entries cannot be reordered. Kinds 0 to 8 that are in use behave the same in every stage and are
// reached directly. Kinds 10 to 22 take a second step: their entry passes its own number to
// DispatchByStage, which picks a row of EnemyStageKindTable by StageNumber and a column by kind.
ObjectKindHandler EnemyKindTable[kEnemyKindCount] = {
    UpdateGunEmplacement, UpdateCannonBattery, UpdateBigTank,
    // Nothing places kinds 3 to 5 or 9.
    NoHandler, NoHandler, NoHandler,
    UpdateDownwardGun, UpdateGunship, UpdatePillbox,
    NoHandler,
    DispatchEnemyKind10, DispatchEnemyKind11, DispatchEnemyKind12, DispatchEnemyKind13, DispatchEnemyKind14,
    DispatchEnemyKind15, DispatchEnemyKind16, DispatchEnemyKind17, DispatchEnemyKind18, DispatchEnemyKind19,
    DispatchEnemyKind20, DispatchEnemyKind21, DispatchEnemyKind22,
};

// Each stage's actors take their cells as they come; until then a cell runs nothing, so a record of
// that kind stays as its spawner left it. The handler each cell is for is named beside it; a cell
// marked "none" has no enemy of that kind in its stage.
ObjectKindHandler EnemyStageKindTable[kStageSwitchCount][kStageEnemyKindCount] = {
    {
        UpdateStage1Boss,
        UpdateStage1CannonWall,
        UpdateStage1MidBoss,
        UpdateStage1BossGateWall,
        NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,  // none
    },
    {
        UpdateStage2WalkerFrame,  // 10
        UpdateStage2Airship,  // 11
        UpdateStage2WalkerTurretA,  // 12
        UpdateStage26WalkerLegA,  // 13
        UpdateStage2WalkerCore,  // 14
        UpdateStage26WalkerLegB,  // 15
        UpdateStage2WalkerTurretB,  // 16
        NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,  // none
    },
    {
        UpdateStage3Boss,  // 10
        UpdateStage3TrainA,  // 11
        UpdateStage3TrainB,  // 12
        UpdateStage3FallingStructureA,  // 13
        UpdateStage3FallingStructureB,  // 14
        NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,  // none
    },
    {
        UpdateStage4Boss,  // 10
        UpdateStage4BossRearCar,  // 11
        UpdateStage4Tank,  // 12
        UpdateStage4CeilingHatch,  // 13
        UpdateStage4PopupTurret,  // 14
        UpdateStage4LauncherHatch,  // 15
        UpdateStage4GroundGun,  // 16
        NoHandler,  // 17 none
        UpdateStage4Pillar,  // 18
        UpdateStage4BigTank,  // 19
        NoHandler, NoHandler, NoHandler,  // none
    },
    {
        UpdateStage5Boss,           // 10
        UpdateStage5GateFortress,   // 11
        UpdateStage5UpwardDrill,    // 12
        UpdateStage5DownwardDrill,  // 13
        UpdateStage5FallingWall,    // 14
        NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,  // none
    },
    {
        UpdateStage6WalkerFrame,  // 10
        UpdateStage6FinalBossFrame,  // 11
        UpdateStage6WalkerTurretA,  // 12
        UpdateStage26WalkerLegA,  // 13
        UpdateStage6WalkerCore,  // 14
        UpdateStage26WalkerLegB,  // 15
        UpdateStage6WalkerTurretB,  // 16
        UpdateStage6FinalBossUpperBody,  // 17
        UpdateStage6FinalBossFootA,  // 18
        UpdateStage6FinalBossFootB,  // 19
        UpdateStage6FinalBossCore,  // 20
        UpdateStage6AirshipMidBoss,  // 21
        UpdateStage6TrueFinalBoss,  // 22
    },
};

namespace {
// The caller must pass a kind from 10 to 22, as the column is not checked. Kind 14 in stage 4
// reads row 3, column 4, and so runs UpdateStage4PopupTurret.
void DispatchByStage(int kind, int16_t slot) {
    // Stage 0 would read row -1 and stage 7 a row past the sixth. Returning here skips only the
    // kind's behaviour: the object step still updates the record's parts and hit flash.
    if (StageNumber < 1 || StageNumber > kStageSwitchCount) return;
    // The cell is called with no null test, so unused cells must hold NoHandler. A row written
    // with too few entries would end in null pointers.
    EnemyStageKindTable[StageNumber - 1][kind - kFirstStageEnemyKind](slot);
}
}  // namespace

// A handler receives only a slot, so each of these functions supplies its kind as a constant. That
// constant must equal the function's index in EnemyKindTable.
void DispatchEnemyKind10(int16_t slot) { DispatchByStage(10, slot); }
void DispatchEnemyKind11(int16_t slot) { DispatchByStage(11, slot); }
void DispatchEnemyKind12(int16_t slot) { DispatchByStage(12, slot); }
void DispatchEnemyKind13(int16_t slot) { DispatchByStage(13, slot); }
void DispatchEnemyKind14(int16_t slot) { DispatchByStage(14, slot); }
void DispatchEnemyKind15(int16_t slot) { DispatchByStage(15, slot); }
void DispatchEnemyKind16(int16_t slot) { DispatchByStage(16, slot); }
void DispatchEnemyKind17(int16_t slot) { DispatchByStage(17, slot); }
void DispatchEnemyKind18(int16_t slot) { DispatchByStage(18, slot); }
void DispatchEnemyKind19(int16_t slot) { DispatchByStage(19, slot); }
// Kinds 20 to 22 have behaviour in stage 6 alone; in the other five rows their columns, 10 to 12,
// hold NoHandler.
void DispatchEnemyKind20(int16_t slot) { DispatchByStage(20, slot); }
void DispatchEnemyKind21(int16_t slot) { DispatchByStage(21, slot); }
// Kind 22 uses column 12, the last of 13. Raising kEnemyKindCount widens every stage's row, and
// each then needs one more entry.
void DispatchEnemyKind22(int16_t slot) { DispatchByStage(22, slot); }
