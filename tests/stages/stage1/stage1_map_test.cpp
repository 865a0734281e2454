// The generated stage 1 map carries every actor of the stage in the order it plays them, with the
// markers they read, at the world coordinates the stage's constants expect.
#include <gtest/gtest.h>

#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/game_state.h"
#include "tests/support/work_folder.h"

namespace {

struct Placed {
    int code;
    int32_t column;
    int32_t row;
};

std::vector<Placed> StageCodes() {
    std::vector<Placed> found;
    for (int32_t c = 0; c < MapWidth; ++c)
        for (int32_t r = 0; r < MapHeight; ++r) {
            int code = MapObjects[r][c] & 0xFFFF;
            if ((code >= 11 && code <= 14) || code == 225) found.push_back({code, c, r});
        }
    return found;
}

int32_t ColumnOfKind(int32_t kind, int32_t row) {
    for (int32_t c = 0; c < MapWidth; ++c)
        if (MapCollision[row][c] == kind) return c;
    return -1;
}

TEST(Stage1MapTest, TheActorsComeInTheStagesOrderWithTheMarkersTheyRead) {
    WorkFolder data(true, false);
    StageNumber = 1;
    ASSERT_EQ(LoadStageMap(1), 1);
    // Mid-boss behind the first wall, cannon wall, airship, gate wall, boss: one each, left to right.
    std::vector<Placed> codes = StageCodes();
    ASSERT_EQ(codes.size(), 5u);
    const int order[] = {13, 12, 225, 14, 11};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(codes[i].code, order[i]) << i;
    const Placed& midBoss = codes[0];
    const Placed& cannon = codes[1];
    const Placed& gate = codes[3];
    const Placed& boss = codes[4];

    // The first wall opens at x 3480 from region A; the mid-boss waits just behind it, close enough
    // to be within its view margin of 200 once the craft stands at 3480 (view right edge 3800).
    ASSERT_GE(RegionA.firstColumn, 0);
    EXPECT_LT(RegionA.lastColumn, midBoss.column + 1);
    EXPECT_LE(midBoss.column * 40 + 20, 3480 + 320 + 200);
    // Its stop pair (50, 51) brackets it on the ground row; the boss's pair (52, 53) brackets the arena.
    EXPECT_LT(ColumnOfKind(50, 10), midBoss.column);
    EXPECT_GT(ColumnOfKind(51, 10), midBoss.column);
    EXPECT_LT(ColumnOfKind(52, 10), boss.column);
    EXPECT_GT(ColumnOfKind(53, 10), gate.column);
    EXPECT_LT(ColumnOfKind(53, 10), boss.column);

    // The camera's hold covers the course and stops at the cannon wall, then at the gate wall.
    EXPECT_GE(CameraHoldX, 0);
    EXPECT_LE(CameraHoldX, PlayerState.x - 20);
    EXPECT_GT(CameraHoldY, 440 - 40);
    EXPECT_EQ(CameraHoldStops[0], cannon.column * 40 + 40);
    EXPECT_EQ(CameraHoldStops[1], gate.column * 40 + 40);
    // The boss's arena: a left lock, a view's width or more before the gate, within the band's reach.
    ASSERT_NE(LeftLockX, -1);
    EXPECT_LE(LeftLockX, gate.column * 40 - 560);
    EXPECT_LT(LeftLockX + 560, boss.column * 40);
    // Walls and vehicles stand on the ground row over open floor.
    for (const Placed& p : {midBoss, cannon, gate, boss}) {
        EXPECT_EQ(p.row, 10);
        EXPECT_EQ(MapCollision[11][p.column], 1) << p.code;
        EXPECT_EQ(MapCollision[10][p.column], -1) << p.code;
    }
}

}  // namespace
