#include "objects/spawning.h"

#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/game_state.h"
#include "objects/difficulty.h"
#include "objects/object_record.h"
#include "stages/shared/cell_spawners.h"
#include "stages/shared/enemy_kind14_spawner.h"
#include "stages/stage3/light_tank.h"
#include "stages/stage4/stage4.h"
#include "stages/stage6/stage6.h"

namespace {

constexpr int16_t kEasy = 0;
constexpr int16_t kHard = 2;

// Wave kinds of the edge spawners: 0, 1, 2, 4, 6 and 8 drive on wheels, 3, 5, 7 and 9 fly,
// 10 is the stage's own.
constexpr int16_t kWaveKindWheeledSmall = 4;
constexpr int16_t kProjectileSwayingBomb = 0;

// The bomb generator allows five drops, each set off from the craft by the cycle's step.
constexpr int16_t kGeneratorDropLimit = 5;
constexpr double kGeneratorCycleShift[kGeneratorDropLimit] = {0, -160, 160, -320, 320};

bool OnEdgeColumn(uint16_t side) { return side == 1 || side == 2; }

void NoCellSpawn(int32_t column, int32_t row) {
    (void)column;
    (void)row;
}

void NoEdgeSpawn(int32_t column, int32_t row, uint16_t side) {
    (void)column;
    (void)row;
    (void)side;
}

// A placed enemy of a kind in the first free EnemyTable slot, facing as the map code says.
void PlaceEnemy(int32_t column, int32_t row, int16_t kind, int32_t facing) {
    int32_t slot = FindFreeObjectSlot(EnemyTable, kEnemyTableCount);
    if (slot < 0) return;
    int16_t s = static_cast<int16_t>(slot);
    InitObjectAtCell(EnemyTable, s, kind, column, row);
    EnemyTable[s].facing = facing;
}

void SpawnMapCode1(int32_t c, int32_t r) { PlaceEnemy(c, r, 0, 0); }
void SpawnMapCode2(int32_t c, int32_t r) { PlaceEnemy(c, r, 1, 0); }
void SpawnMapCode3(int32_t c, int32_t r) { PlaceEnemy(c, r, 2, 0); }
void SpawnMapCode4(int32_t c, int32_t r) { PlaceEnemy(c, r, 0, 1); }
void SpawnMapCode5(int32_t c, int32_t r) { PlaceEnemy(c, r, 1, 1); }
void SpawnMapCode6(int32_t c, int32_t r) { PlaceEnemy(c, r, 2, 1); }
void SpawnMapCode7(int32_t c, int32_t r) { PlaceEnemy(c, r, 6, 0); }
void SpawnMapCode8(int32_t c, int32_t r) { PlaceEnemy(c, r, 7, 0); }
void SpawnMapCode9(int32_t c, int32_t r) { PlaceEnemy(c, r, 8, 0); }
void SpawnMapCode10(int32_t c, int32_t r) { PlaceEnemy(c, r, 8, 1); }

// Outside stages 1 to 6 (no stage is being played) a stage row places nothing.
void RunStageMapCode(int16_t code, int32_t c, int32_t r) {
    if (StageNumber < 1 || StageNumber > kMapCodeStageCount) return;
    MapSpawnHandler spawn = StageMapCodeTable[code - kFirstStageMapCode][StageNumber - 1];
    if (spawn != nullptr) spawn(c, r);
}

void SpawnMapCode11(int32_t c, int32_t r) { RunStageMapCode(11, c, r); }
void SpawnMapCode12(int32_t c, int32_t r) { RunStageMapCode(12, c, r); }
void SpawnMapCode13(int32_t c, int32_t r) { RunStageMapCode(13, c, r); }
void SpawnMapCode14(int32_t c, int32_t r) { RunStageMapCode(14, c, r); }
void SpawnMapCode15(int32_t c, int32_t r) { RunStageMapCode(15, c, r); }
void SpawnMapCode16(int32_t c, int32_t r) { RunStageMapCode(16, c, r); }
void SpawnMapCode17(int32_t c, int32_t r) { RunStageMapCode(17, c, r); }
void SpawnMapCode18(int32_t c, int32_t r) { RunStageMapCode(18, c, r); }
void SpawnMapCode19(int32_t c, int32_t r) { RunStageMapCode(19, c, r); }
void SpawnMapCode20(int32_t c, int32_t r) { RunStageMapCode(20, c, r); }
void SpawnMapCode22(int32_t c, int32_t r) { RunStageMapCode(22, c, r); }
void SpawnMapCode23(int32_t c, int32_t r) { RunStageMapCode(23, c, r); }

// The wave rows. Each acts on the edge columns only (code 76 on the row above the view alone) and
// spawns for the phases of its cycle that name a kind.

void RunWaveCode65(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    switch (GetWavePhase(side, 20, 14)) {
    case 1: case 3: case 5: SpawnWaveEnemy(c, r, 8, 20, 3); break;
    case 4: case 8: SpawnWaveEnemy(c, r, 0, 20, 3); break;
    case 10: SpawnWaveEnemy(c, r, 1, 20, 1); break;
    default: break;
    }
}

void RunWaveCode66(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    switch (GetWavePhase(side, 20, 14)) {
    case 1: case 3: case 5: SpawnWaveEnemy(c, r, 8, 20, 3); break;
    case 4: case 8: SpawnWaveEnemy(c, r, 4, 20, 3); break;
    case 10: SpawnWaveEnemy(c, r, 1, 20, 1); break;
    default: break;
    }
}

void RunWaveCode67(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    switch (GetWavePhase(side, 40, 6)) {
    case 1: case 3: SpawnWaveEnemy(c, r, 0, 40, 3); break;
    case 2: case 4: SpawnWaveEnemy(c, r, 4, 40, 3); break;
    default: break;
    }
}

// Codes 68, 73 to 77, 79 and 87: one kind on the first four steps of the cycle, the rest a pause.
void RunFourOfAKind(int32_t c, int32_t r, uint16_t side, int16_t period, int16_t count, int16_t kind,
                    int16_t limit) {
    int16_t phase = GetWavePhase(side, period, count);
    if (phase >= 1 && phase <= 4) SpawnWaveEnemy(c, r, kind, period, limit);
}
void RunWaveCode68(int32_t c, int32_t r, uint16_t side) {
    if (OnEdgeColumn(side)) RunFourOfAKind(c, r, side, 100, 6, 3, 4);
}

// Codes 69 to 72: three small wheeled enemies and one bigger one in the third step.
void RunThreeAndOne(int32_t c, int32_t r, uint16_t side, int16_t small, int16_t big) {
    if (!OnEdgeColumn(side)) return;
    switch (GetWavePhase(side, 40, 6)) {
    case 1: case 2: case 4: SpawnWaveEnemy(c, r, small, 40, 3); break;
    case 3: SpawnWaveEnemy(c, r, big, 40, 1); break;
    default: break;
    }
}
void RunWaveCode69(int32_t c, int32_t r, uint16_t side) { RunThreeAndOne(c, r, side, 0, 2); }
void RunWaveCode70(int32_t c, int32_t r, uint16_t side) { RunThreeAndOne(c, r, side, 4, 2); }
void RunWaveCode71(int32_t c, int32_t r, uint16_t side) { RunThreeAndOne(c, r, side, 0, 6); }
void RunWaveCode72(int32_t c, int32_t r, uint16_t side) { RunThreeAndOne(c, r, side, 4, 6); }

void RunWaveCode73(int32_t c, int32_t r, uint16_t side) {
    if (OnEdgeColumn(side)) RunFourOfAKind(c, r, side, 140, 5, 1, 2);
}
void RunWaveCode74(int32_t c, int32_t r, uint16_t side) {
    if (OnEdgeColumn(side)) RunFourOfAKind(c, r, side, 140, 5, 2, 2);
}
void RunWaveCode75(int32_t c, int32_t r, uint16_t side) {
    if (OnEdgeColumn(side)) RunFourOfAKind(c, r, side, 140, 5, 6, 2);
}
// Kind 7 comes down from above, so this code watches the row above the view, not the columns.
void RunWaveCode76(int32_t c, int32_t r, uint16_t side) {
    if (side == 3) RunFourOfAKind(c, r, side, 80, 6, 7, 4);
}
void RunWaveCode77(int32_t c, int32_t r, uint16_t side) {
    if (OnEdgeColumn(side)) RunFourOfAKind(c, r, side, 80, 6, 5, 4);
}

void RunWaveCode78(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    switch (GetWavePhase(side, 80, 5)) {
    case 1: case 3: SpawnWaveEnemy(c, r, 1, 80, 2); break;
    case 2: case 4: SpawnWaveEnemy(c, r, 2, 80, 2); break;
    default: break;
    }
}

void RunWaveCode79(int32_t c, int32_t r, uint16_t side) {
    if (OnEdgeColumn(side)) RunFourOfAKind(c, r, side, 70, 6, 4, 4);
}

// Codes 80 and 81: a mixed column that comes half as often while the stage slows its waves down.
void RunMixedColumn(int32_t c, int32_t r, uint16_t side, int16_t last) {
    if (!OnEdgeColumn(side)) return;
    int16_t p = WaveSlowdownTimer > 0 ? 80 : 40;
    switch (GetWavePhase(side, p, 8)) {
    case 1: case 4: SpawnWaveEnemy(c, r, 0, p, 3); break;
    case 2: case 5: SpawnWaveEnemy(c, r, 4, p, 3); break;
    case 3: SpawnWaveEnemy(c, r, 1, p, 1); break;
    case 6: SpawnWaveEnemy(c, r, last, p, 1); break;
    default: break;
    }
}
void RunWaveCode80(int32_t c, int32_t r, uint16_t side) { RunMixedColumn(c, r, side, 2); }
void RunWaveCode81(int32_t c, int32_t r, uint16_t side) { RunMixedColumn(c, r, side, 6); }

// Stage 1 runs a shorter cycle without the closing big enemy.
void RunWaveCode82(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    bool first = StageNumber == 1;
    switch (GetWavePhase(side, 20, first ? 10 : 14)) {
    case 1: case 3: case 5: SpawnWaveEnemy(c, r, 8, 20, 3); break;
    case 4: case 8: SpawnWaveEnemy(c, r, 0, 20, 3); break;
    case 10:
        if (!first) SpawnWaveEnemy(c, r, 2, 20, 1);
        break;
    default: break;
    }
}

void RunWaveCode83(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    bool first = StageNumber == 1;
    switch (GetWavePhase(side, 20, first ? 10 : 12)) {
    case 1: case 3: case 5: SpawnWaveEnemy(c, r, 8, 20, 3); break;
    case 4: case 8:
        if (first) {
            SpawnWaveEnemy(c, r, 1, 20, 2);
        } else {
            // On EASY this comes as kind 0, as every request for the small wheeled kind does.
            SpawnWaveEnemy(c, r, kWaveKindWheeledSmall, 20, 3);
        }
        break;
    default: break;
    }
}

void RunWaveCode84(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    switch (GetWavePhase(side, 20, 12)) {
    case 1: case 3: case 5: SpawnWaveEnemy(c, r, 8, 20, 3); break;
    case 2: case 8: SpawnWaveEnemy(c, r, 2, 20, 2); break;
    default: break;
    }
}

void RunWaveCode85(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    switch (GetWavePhase(side, 24, 10)) {
    case 1: case 3: case 5: SpawnWaveEnemy(c, r, 8, 24, 3); break;
    case 4: case 8: SpawnWaveEnemy(c, r, Difficulty >= kHard ? kWaveKindWheeledSmall : 0, 24, 3); break;
    default: break;
    }
}

void RunWaveCode86(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    switch (GetWavePhase(side, 24, 10)) {
    case 1: case 3: case 5: SpawnWaveEnemy(c, r, 0, 24, 3); break;
    case 4: case 8: SpawnWaveEnemy(c, r, 1, 24, 1); break;
    default: break;
    }
}

void RunWaveCode87(int32_t c, int32_t r, uint16_t side) {
    if (OnEdgeColumn(side)) RunFourOfAKind(c, r, side, 40, 6, 9, 4);
}

void RunWaveCode88(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    switch (GetWavePhase(side, 24, 10)) {
    case 1: case 3: case 5: SpawnWaveEnemy(c, r, 0, 24, 3); break;
    case 4: SpawnWaveEnemy(c, r, 1, 24, 1); break;
    case 8: SpawnWaveEnemy(c, r, 6, 24, 1); break;
    default: break;
    }
}

void RunWaveCode89(int32_t c, int32_t r, uint16_t side) {
    if (!OnEdgeColumn(side)) return;
    if (GetWavePhase(side, 24, 1) == 1) SpawnWaveEnemy(c, r, 10, 24, 1);
}

// Codes 90 and 91 hold back until the stage's progress count reaches 4.
void RunLateColumn(int32_t c, int32_t r, uint16_t side, int16_t last) {
    if (!OnEdgeColumn(side) || StageProgressCounter < 4) return;
    switch (GetWavePhase(side, 20, 14)) {
    case 1: case 3: case 5: SpawnWaveEnemy(c, r, 0, 20, 3); break;
    case 4: case 8: SpawnWaveEnemy(c, r, 1, 20, 3); break;
    case 10: SpawnWaveEnemy(c, r, last, 20, 1); break;
    default: break;
    }
}
void RunWaveCode90(int32_t c, int32_t r, uint16_t side) { RunLateColumn(c, r, side, 2); }
void RunWaveCode91(int32_t c, int32_t r, uint16_t side) { RunLateColumn(c, r, side, 6); }

void RunWaveCode96(int32_t c, int32_t r, uint16_t side) {
    if (StageNumber < 1 || StageNumber > kMapCodeStageCount) return;
    EdgeSpawnHandler spawn = StageWaveCode96Table[StageNumber - 1];
    if (spawn != nullptr) spawn(c, r, side);
}

// Code 129: a swaying bomb dropped over the craft, at an interval scaled from 50 frames in the first
// 300 of every 600 and from 75 in the other 300.
void DropProjectileNearPlayer(int32_t column, int32_t row, uint16_t side) {
    (void)column;
    (void)row;
    if (!OnEdgeColumn(side)) return;
    int16_t interval = StageFrame % 600 < 300 ? IntervalByDifficultyRank(50) : IntervalByDifficultyRank(75);
    if (StageFrame % interval != 0) {
        GeneratorFired[0] = 0;
        return;
    }
    // A second code-129 cell at the edges on the same frame drops nothing more.
    if (GeneratorFired[0] > 0) return;
    int32_t slot = FindFreeObjectSlot(ProjectileObjectTable, kProjectileObjectTableCount);
    if (slot < 0) return;
    if (GeneratorCount[0] >= kGeneratorDropLimit) return;
    // The object step clears the count and the cycle every frame, so in play the cycle stays at 0.
    int16_t cycle = GeneratorCycle[0];
    double shift = cycle >= 0 && cycle < kGeneratorDropLimit ? kGeneratorCycleShift[cycle] : 0.0;
    double x = PlayerState.x + shift;
    double y = -ScrollY - 32;
    int16_t s = static_cast<int16_t>(slot);
    InitObjectAt(ProjectileObjectTable, s, kProjectileSwayingBomb, x, y);
    ProjectileObjectTable[s].phase = 1;
    GeneratorCount[0] = static_cast<int16_t>(GeneratorCount[0] + 1);
    cycle = static_cast<int16_t>(cycle + 1);
    GeneratorCycle[0] = cycle >= kGeneratorDropLimit ? 0 : cycle;
    GeneratorFired[0] = 1;
}

void PlaceProp(int32_t column, int32_t row, int16_t kind) {
    int32_t slot = FindFreeObjectSlot(PropTable, kPropTableCount);
    if (slot < 0) return;
    InitObjectAtCell(PropTable, static_cast<int16_t>(slot), kind, column, row);
}

void SpawnPropCode225(int32_t c, int32_t r) { PlaceProp(c, r, 0); }
void SpawnPropCode226(int32_t c, int32_t r) { PlaceProp(c, r, 1); }
void SpawnPropCode227(int32_t c, int32_t r) { PlaceProp(c, r, 2); }
void SpawnPropCode228(int32_t c, int32_t r) { PlaceProp(c, r, 3); }
void SpawnPropCode229(int32_t c, int32_t r) { PlaceProp(c, r, 4); }
void SpawnPropCode230(int32_t c, int32_t r) { PlaceProp(c, r, 5); }

void SpawnAt(ObjectRecord* table, int16_t count, double x, double y, int16_t kind, int16_t angle) {
    int32_t slot = FindFreeObjectSlot(table, count);
    if (slot < 0) return;
    int16_t s = static_cast<int16_t>(slot);
    InitObjectAt(table, s, kind, x, y);
    table[s].angle = angle;
}

}  // namespace

MapSpawnHandler MapSpawnTable[kMapSpawnCount] = {
    SpawnMapCode1,  SpawnMapCode2,  SpawnMapCode3,  SpawnMapCode4,  SpawnMapCode5,  SpawnMapCode6,
    SpawnMapCode7,  SpawnMapCode8,  SpawnMapCode9,  SpawnMapCode10, SpawnMapCode11, SpawnMapCode12,
    SpawnMapCode13, SpawnMapCode14, SpawnMapCode15, SpawnMapCode16, SpawnMapCode17, SpawnMapCode18,
    SpawnMapCode19, SpawnMapCode20, NoCellSpawn,    SpawnMapCode22, SpawnMapCode23,
};

// Each stage's spawners take their cells as their actors come; the spawner each empty cell is for
// is named beside it. A cell marked "none" places nothing in that stage.
MapSpawnHandler StageMapCodeTable[kStageMapCodeCount][kMapCodeStageCount] = {
    {
        // code 11: the stage's boss, or its anchor, in every stage
        SpawnEnemyKind10AtCell,  // stage 1
        SpawnEnemyKind10AtCell,  // stage 2
        SpawnEnemyKind10AtCell,  // stage 3
        SpawnEnemyKind10AtCell,  // stage 4
        SpawnEnemyKind10AtCell,  // stage 5
        SpawnEnemyKind10AtCell,  // stage 6
    },
    {
        // code 12
        SpawnEnemyKind11AtCell,  // stage 1
        SpawnEnemyKind11AtCell,  // stage 2
        SpawnEnemyKind11AtCell,  // stage 3
        SpawnEnemyKind11AtCell,  // stage 4
        SpawnEnemyKind11AtCell,  // stage 5
        SpawnEnemyKind11AtCell,  // stage 6
    },
    {
        // code 13
        SpawnEnemyKind12AtCell,  // stage 1
        nullptr,                 // stage 2: none
        SpawnEnemyKind12AtCell,  // stage 3
        SpawnStage4Kind12,       // stage 4
        SpawnEnemyKind12AtCell,  // stage 5
        nullptr,                 // stage 6: none
    },
    {
        // code 14
        SpawnEnemyKind13AtCell,  // stage 1
        nullptr,                 // stage 2: none
        SpawnEnemyKind13AtCell,  // stage 3
        SpawnStage4Kind13,       // stage 4
        SpawnEnemyKind13AtCell,  // stage 5
        nullptr,                 // stage 6: none
    },
    {
        // code 15
        nullptr,  // stage 1: none
        nullptr,  // stage 2: none
        SpawnEnemyKind14AtCell,  // stage 3
        SpawnEnemyKind14AtCell,  // stage 4
        SpawnEnemyKind14AtCell,  // stage 5
        nullptr,  // stage 6: none
    },
    {
        // code 16
        nullptr,  // stage 1: none
        nullptr,  // stage 2: none
        nullptr,  // stage 3: none
        SpawnStage4Kind15,  // stage 4
        nullptr,  // stage 5: none
        nullptr,  // stage 6: none
    },
    {
        // code 17
        nullptr,  // stage 1: none
        nullptr,  // stage 2: none
        nullptr,  // stage 3: none
        SpawnStage4Kind16Left,  // stage 4
        nullptr,  // stage 5: none
        nullptr,  // stage 6: none
    },
    {
        // code 18
        nullptr,  // stage 1: none
        nullptr,  // stage 2: none
        nullptr,  // stage 3: none
        SpawnStage4Kind16Right,  // stage 4
        nullptr,  // stage 5: none
        nullptr,  // stage 6: none
    },
    {
        // code 19
        nullptr,  // stage 1: none
        nullptr,  // stage 2: none
        nullptr,  // stage 3: none
        SpawnStage4Kind18,  // stage 4
        nullptr,  // stage 5: none
        nullptr,  // stage 6: none
    },
    {
        // code 20
        nullptr,  // stage 1: none
        nullptr,  // stage 2: none
        nullptr,  // stage 3: none
        SpawnStage4Kind19,  // stage 4
        nullptr,  // stage 5: none
        nullptr,  // stage 6: none
    },
    {
        // code 21 has no row; this line only keeps the codes in step
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    },
    {
        // code 22
        nullptr,  // stage 1: none
        nullptr,  // stage 2: none
        nullptr,  // stage 3: none
        nullptr,  // stage 4: none
        nullptr,  // stage 5: none
        SpawnEnemyKind21AtCell,  // stage 6
    },
    {
        // code 23: none in any stage
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    },
};

EdgeSpawnHandler StageWaveCode96Table[kMapCodeStageCount] = {
    nullptr,  // stage 1: none
    nullptr,  // stage 2: none
    RunStage3WaveCode96,  // stage 3
    nullptr,  // stage 4: none
    nullptr,  // stage 5: none
    nullptr,  // stage 6: none
};

// Codes 92 to 95 have no row.
EdgeSpawnHandler WaveSpawnTable[kWaveSpawnCount] = {
    RunWaveCode65, RunWaveCode66, RunWaveCode67, RunWaveCode68, RunWaveCode69, RunWaveCode70,
    RunWaveCode71, RunWaveCode72, RunWaveCode73, RunWaveCode74, RunWaveCode75, RunWaveCode76,
    RunWaveCode77, RunWaveCode78, RunWaveCode79, RunWaveCode80, RunWaveCode81, RunWaveCode82,
    RunWaveCode83, RunWaveCode84, RunWaveCode85, RunWaveCode86, RunWaveCode87, RunWaveCode88,
    RunWaveCode89, RunWaveCode90, RunWaveCode91, NoEdgeSpawn,   NoEdgeSpawn,   NoEdgeSpawn,
    NoEdgeSpawn,   RunWaveCode96,
};

EdgeSpawnHandler GeneratorSpawnTable[kGeneratorSpawnCount] = {DropProjectileNearPlayer};

MapSpawnHandler PropSpawnTable[kPropSpawnCount] = {
    SpawnPropCode225, SpawnPropCode226, SpawnPropCode227,
    SpawnPropCode228, SpawnPropCode229, SpawnPropCode230,
};

// Waves come fastest while the craft drives toward the edge they enter from, slowest while it drives
// away; the left and top edges run half a step out of step with the right and bottom ones.
int16_t GetWavePhase(int16_t side, int16_t period, int16_t count) {
    int16_t interval = IntervalByDifficultyRank(period);
    bool vertical = side == 3 || side == 4;
    int32_t heading = vertical ? PlayerState.moveCode / 10 : PlayerState.moveCode % 10;
    int32_t toward = vertical ? heading + 2 : heading;
    int16_t d;
    if (toward == side) {
        d = interval;
    } else if (heading == 0) {
        d = static_cast<int16_t>(interval * 3 / 2);
    } else {
        d = static_cast<int16_t>(interval * 2);
    }
    int16_t offset = side == 1 || side == 3 ? static_cast<int16_t>(d / 2) : 0;
    int16_t cycle = static_cast<int16_t>(d * count);
    if (cycle <= 0) return 0;
    int32_t at = StageFrame % cycle;
    for (int16_t i = 0; i < count; ++i) {
        if (at == d * i + offset) return static_cast<int16_t>(i + 1);
    }
    return 0;
}

// Every cell of one code along an edge asks on the same frame; the first spawn's cooldown holds the
// others back, so a phase brings one enemy of its kind.
void SpawnWaveEnemy(int32_t column, int32_t row, int16_t kind, int16_t cooldown, int16_t limit) {
    if (Difficulty == kEasy && kind == kWaveKindWheeledSmall) kind = 0;
    if (WaveCooldown[kind] > 0) return;
    int32_t slot = FindFreeObjectSlot(WaveEnemyTable, kWaveEnemyTableCount);
    if (slot < 0) return;
    if (WaveAliveCount[kind] >= limit) return;
    int16_t s = static_cast<int16_t>(slot);
    InitObjectAtCell(WaveEnemyTable, s, kind, column, row);
    FaceObjectTowardPlayer(WaveEnemyTable, s);
    WaveAliveCount[kind] = static_cast<int16_t>(WaveAliveCount[kind] + 1);
    WaveCooldown[kind] = static_cast<int16_t>(IntervalByDifficultyRank(cooldown) - 1);
}

void SpawnLinkedEnemy(int16_t slot, double dx, double dy, int16_t kind, int16_t owner) {
    // Slot blocks are counted down from the table's end, so a negative slot is as much outside it.
    if (slot < 0 || slot >= kEnemyTableCount) return;
    InitObjectAt(EnemyTable, slot, kind, 0, 0);
    ObjectRecord& piece = EnemyTable[slot];
    piece.ownerSlot = owner;
    piece.linkOffsetX = dx;
    piece.linkOffsetY = dy;
}

void SpawnWaveEnemyAt(double x, double y, int16_t kind, int16_t angle) {
    SpawnAt(WaveEnemyTable, kWaveEnemyTableCount, x, y, kind, angle);
}

void SpawnProjectileObjectAt(double x, double y, int16_t kind, int16_t angle) {
    SpawnAt(ProjectileObjectTable, kProjectileObjectTableCount, x, y, kind, angle);
}

void SpawnPropAt(double x, double y, int16_t kind, int16_t angle) {
    SpawnAt(PropTable, kPropTableCount, x, y, kind, angle);
}
