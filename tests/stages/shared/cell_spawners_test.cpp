/*
 * Exercises the per-stage spawner tables through DispatchMapObjectCode, the entry the tests use
 * for both placed codes and wave code 96. The current StageNumber picks the column of a code's
 * row, and the outcome is read back from EnemyTable, where a record with state 0 is a free slot.
 * The tables and StageNumber are globals shared by the tests, so the fixture resets the record
 * table and the stage, and a test that swaps a handler puts the old one back.
 */
#include "stages/shared/cell_spawners.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/game_state.h"
#include "objects/object_record.h"
#include "objects/spawning.h"

namespace {

class CellSpawnersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        StageNumber = 1;
    }
    static int Live() {
        int n = 0;
        for (const ObjectRecord& o : EnemyTable) n += o.state != 0;
        return n;
    }
};

// What the placed codes 11 to 23 create in each stage, by the spawners this file holds. kNone: the
// stage has nothing for the code, so its cell stays empty and places nothing. kLater: the cell is
// another stage's spawner, which comes with that stage's actors (empty until then).
constexpr int kNone = -1;
constexpr int kLater = -2;
// Rows are code - 11 and columns stage - 1, as in StageMapCodeTable. Code 13 in stage 3 is row 2,
// column 2, so it should create kind 12.
constexpr int kStageKinds[13][6] = {
    {10, 10, 10, 10, 10, 10},                          // 11
    {11, 11, 11, 11, 11, 11},                          // 12
    {12, kNone, 12, kLater, 12, kNone},                // 13
    {13, kNone, 13, kLater, 13, kNone},                // 14
    {kNone, kNone, kLater, kLater, kLater, kNone},     // 15
    {kNone, kNone, kNone, kLater, kNone, kNone},       // 16
    {kNone, kNone, kNone, kLater, kNone, kNone},       // 17
    {kNone, kNone, kNone, kLater, kNone, kNone},       // 18
    {kNone, kNone, kNone, kLater, kNone, kNone},       // 19
    {kNone, kNone, kNone, kLater, kNone, kNone},       // 20
    {kNone, kNone, kNone, kNone, kNone, kNone},        // 21
    {kNone, kNone, kNone, kNone, kNone, kLater},       // 22
    {kNone, kNone, kNone, kNone, kNone, kNone},        // 23
};

TEST_F(CellSpawnersTest, StageRowsPutTheStageKindAtTheCellInTheFirstFreeSlotFacingLeft) {
    for (int16_t stage = 1; stage <= 6; ++stage) {
        for (int16_t code = 11; code <= 23; ++code) {
            MapSpawnHandler cell = StageMapCodeTable[code - 11][stage - 1];
            int want = kStageKinds[code - 11][stage - 1];
            // A spawner written by another stage fills its cell; this table only knows its own.
            if (want == kLater && cell != nullptr) continue;
            if (want == kNone) {
                EXPECT_EQ(cell, nullptr) << "code " << code << " stage " << stage;
            }
            std::memset(EnemyTable, 0, sizeof EnemyTable);
            // Slot 0 is taken, so the new object must land in slot 1, and Live() starts at 1
            // before the dispatch.
            EnemyTable[0].state = 2;
            // State stays 0, so the slot still counts as free; the spawner has to clear the stale
            // facing itself.
            EnemyTable[1].facing = 1;  // left over by an earlier occupant
            StageNumber = stage;
            DispatchMapObjectCode(code, 9, 4, 0);
            // Both markers are negative. A kLater cell that is still empty gets here too, and must
            // leave slot 0 as the one live record.
            if (want < 0) {
                EXPECT_EQ(Live(), 1) << "code " << code << " stage " << stage;
                continue;
            }
            const ObjectRecord& o = EnemyTable[1];
            EXPECT_EQ(o.state, 1) << "code " << code << " stage " << stage;
            EXPECT_EQ(o.kind, want) << "code " << code << " stage " << stage;
            EXPECT_EQ(o.facing, 0);
            // Column 9 gives 380, the middle of a 40 px cell, while row 4 gives 160 with no half
            // cell added.
            EXPECT_EQ(o.x, 9 * 40 + 20);
            EXPECT_EQ(o.y, 4 * 40);
            EXPECT_EQ(Live(), 2);
        }
    }
    // Wave code 96 has a generator in stage 3 alone.
    for (int16_t stage = 1; stage <= 6; ++stage) {
        if (stage != 3) {
            EXPECT_EQ(StageWaveCode96Table[stage - 1], nullptr) << "stage " << stage;
        }
    }
}

TEST_F(CellSpawnersTest, AFullTableOrNoStagePlacesNothing) {
    // Kind 0 serves as a mark: codes 11 to 14 would write kinds 10 to 13 in stage 1, so an
    // overwritten record shows.
    for (ObjectRecord& o : EnemyTable) {
        o.state = 2;
        o.kind = 0;
    }
    for (int16_t code = 11; code <= 14; ++code) DispatchMapObjectCode(code, 2, 2, 0);
    for (const ObjectRecord& o : EnemyTable) EXPECT_EQ(o.kind, 0);

    std::memset(EnemyTable, 0, sizeof EnemyTable);
    // As column indexes these would be -1, 6 and -2, all outside the six stages, so the dispatcher
    // must turn them away before it reads a table.
    for (int16_t stage : {0, 7, -1}) {
        StageNumber = stage;
        for (int16_t code = 11; code <= 23; ++code) DispatchMapObjectCode(code, 2, 2, 0);
        for (uint16_t side = 1; side <= 4; ++side) DispatchMapObjectCode(96, 2, 2, side);
    }
    EXPECT_EQ(Live(), 0);
}

int16_t gSeenSide;
void RecordSide(int32_t column, int32_t row, uint16_t side) {
    (void)column;
    (void)row;
    gSeenSide = static_cast<int16_t>(side);
}

TEST_F(CellSpawnersTest, WaveCode96RunsOnlyTheCurrentStagesGeneratorWithItsEdge) {
    // Index 1 is stage 2. The table outlives this test, hence the restore at the end; the EXPECT
    // checks between do not return early.
    EdgeSpawnHandler saved = StageWaveCode96Table[1];
    StageWaveCode96Table[1] = RecordSide;
    gSeenSide = 0;
    StageNumber = 1;
    DispatchMapObjectCode(96, 5, 5, 2);
    // The recorder sits in stage 2's entry, so in stage 1 the side passed, 2, must not reach it.
    EXPECT_EQ(gSeenSide, 0);
    StageNumber = 2;
    DispatchMapObjectCode(96, 5, 5, 3);
    EXPECT_EQ(gSeenSide, 3);
    StageWaveCode96Table[1] = saved;
}

}  // namespace
