// The generated stage 3 map carries what its actors read, where their fixed heights need it.
#include <gtest/gtest.h>

#include <vector>

#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_map.h"
#include "tests/support/work_folder.h"

namespace {

struct Cell {
    int32_t column, row;
};

std::vector<Cell> CellsOf(int16_t code) {
    std::vector<Cell> cells;
    for (int32_t r = 0; r < MapHeight; ++r)
        for (int32_t c = 0; c < MapWidth; ++c)
            if ((MapObjects[r][c] & 0xFFFF) == code) cells.push_back({c, r});
    return cells;
}

bool MarkerInColumnRange(int32_t chip, int32_t row, int32_t from, int32_t to) {
    for (int32_t c = from; c <= to; ++c)
        if (MapCollision[row][c] == chip) return true;
    return false;
}

TEST(Stage3MapTest, TheGeneratedMapCarriesEveryMarkerAndFitsTheStagesFixedHeights) {
    WorkFolder data(true, false);
    ASSERT_EQ(LoadStageMap(3), 1);
    ASSERT_GE(LeftLockX, 0);
    ASSERT_GE(RegionA.firstColumn, 0);
    ASSERT_GE(RegionA.lastRow, 0);
    ASSERT_GE(RegionB.firstColumn, 0);
    ASSERT_GE(RegionB.lastRow, 0);

    // Train B waits right of the lock within 650 px of a craft that has just passed it, with a
    // pair-1 stop marker ahead of it on its probe rows.
    const auto trainB = CellsOf(13);
    ASSERT_EQ(trainB.size(), 1u);
    double trainX = trainB[0].column * 40 + 20;
    EXPECT_GT(trainX, LeftLockX);
    EXPECT_LE(trainX - LeftLockX, 650);
    EXPECT_TRUE(MarkerInColumnRange(50, trainB[0].row, LeftLockX / 40, trainB[0].column + 16));
    EXPECT_EQ(CellsOf(12).size(), 1u);

    // Structure A starts above its landing height over region A; B above its own.
    const auto a = CellsOf(14), b = CellsOf(15);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_LT(a[0].row * 40 + 100, 476);
    EXPECT_LT(b[0].row * 40 + 24, 880);
    EXPECT_GE(a[0].column, RegionA.firstColumn);
    EXPECT_LE(a[0].column, RegionA.lastColumn);
    // Region A is the floor under structure A; opening it opens a shaft to the lower deck.
    bool floorInRegion = false;
    for (int32_t r = RegionA.firstRow; r <= RegionA.lastRow; ++r) floorInRegion |= MapCollision[r][a[0].column] == 1;
    EXPECT_TRUE(floorInRegion);

    // The boss above its wreck's landing height, between its pair-2 stop markers on its probe row,
    // and the arena's floor below the aimed cannon's fixed point.
    const auto boss = CellsOf(11);
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_LT(boss[0].row * 40, 1540);
    EXPECT_TRUE(MarkerInColumnRange(52, boss[0].row, 0, boss[0].column));
    EXPECT_TRUE(MarkerInColumnRange(53, boss[0].row, boss[0].column, MapWidth - 1));
    double y = 1560;
    DropToGround(1280, y, 0);
    EXPECT_EQ(y, 1600);
    EXPECT_FALSE(CellsOf(96).empty());
    for (int16_t prop : {225, 226, 227}) EXPECT_FALSE(CellsOf(prop).empty()) << prop;
}

}  // namespace
