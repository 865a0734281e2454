// The generated stage 5 map carries every actor of the stage in the order it plays them, with the
// markers they read, at the world coordinates the stage's constants expect.
#include <gtest/gtest.h>

#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/game_state.h"
#include "tests/support/work_folder.h"

namespace {

std::vector<int32_t> ColumnsOf(int code) {
    std::vector<int32_t> columns;
    for (int32_t c = 0; c < MapWidth; ++c)
        for (int32_t r = 0; r < MapHeight; ++r)
            if ((MapObjects[r][c] & 0xFFFF) == code) columns.push_back(c);
    return columns;
}

int32_t ColumnOfMarker(int32_t kind) {
    for (int32_t c = 0; c < MapWidth; ++c)
        if (MapCollision[10][c] == kind) return c;
    return -1;
}

TEST(Stage5MapTest, TheActorsComeInTheStagesOrderWithTheMarkersTheyRead) {
    WorkFolder data(true, false);
    StageNumber = 5;
    ASSERT_EQ(LoadStageMap(5), 1);
    std::vector<int32_t> up = ColumnsOf(13), down = ColumnsOf(14), bigTank = ColumnsOf(3);
    std::vector<int32_t> fortress = ColumnsOf(12), wall = ColumnsOf(15), boss = ColumnsOf(11);
    ASSERT_FALSE(up.empty());
    ASSERT_FALSE(down.empty());
    ASSERT_EQ(bigTank.size(), 1u);
    ASSERT_EQ(fortress.size(), 1u);
    ASSERT_EQ(wall.size(), 1u);
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_FALSE(ColumnsOf(89).empty());
    for (int code : {225, 226, 227}) EXPECT_FALSE(ColumnsOf(code).empty()) << code;

    // Drills, then the big tank that sends them away, on the long bridge its rule knows (x 2680 to
    // 3880); then the fortress, its gate (region A), the wall beyond, the boss.
    EXPECT_LT(up.back(), bigTank[0]);
    EXPECT_LT(down.back(), bigTank[0]);
    EXPECT_GE(up.front() * 40, 2680 - 640);
    EXPECT_LE(bigTank[0] * 40 + 20, 3880);
    EXPECT_LT(bigTank[0], fortress[0]);
    ASSERT_GE(RegionA.firstColumn, 0);
    EXPECT_GT(RegionA.firstColumn, fortress[0]);
    EXPECT_LT(RegionA.lastColumn, wall[0]);
    EXPECT_LT(wall[0], boss[0]);

    // The camera holds over the course until the fortress falls, its stop right of the gate.
    EXPECT_GE(CameraHoldX, 0);
    EXPECT_LE(CameraHoldX, PlayerState.x - 20);
    EXPECT_GT(CameraHoldY, 440 - 40);
    EXPECT_EQ(CameraHoldStops[0], RegionA.lastColumn * 40 + 40);
    // The arena: the left lock a view's width before the map's end, the boss and its stop pair
    // (52, 53) within the lock's reach of 560 px, and the big tank's zone floor in place.
    ASSERT_NE(LeftLockX, -1);
    EXPECT_GT(LeftLockX, RegionA.lastColumn * 40);
    EXPECT_EQ(MapWidth * 40 - (LeftLockX - 40), 640);
    int32_t stopLeft = ColumnOfMarker(52), stopRight = ColumnOfMarker(53);
    ASSERT_GE(stopLeft, 0);
    ASSERT_GE(stopRight, 0);
    EXPECT_LT(stopLeft, boss[0]);
    EXPECT_GT(stopRight, boss[0]);
    EXPECT_LE(stopRight * 40 + 40, LeftLockX + 560);
    EXPECT_GT(LeftLockX, 0);
    EXPECT_EQ(CameraZoneFloorY[0], MapHeight * 40);
}

}  // namespace
