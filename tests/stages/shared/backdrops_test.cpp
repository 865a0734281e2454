#include "stages/shared/backdrops.h"

#include <gtest/gtest.h>

#include <cstring>

#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/object_record.h"

namespace {

struct Layer {
    int16_t kind;
    int16_t picture;
    double dropY;
    double drift;
    double parallax;
};
// Far, mid and near: each follows less of the scroll and drifts faster than the one behind it.
constexpr Layer kLayers[] = {{0, 0, 240, 0.3, 14}, {1, 1, 180, 0.6, 13}, {2, 2, 120, 0.9, 12}};

class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildTrigTables();
        std::memset(PropTable, 0, sizeof PropTable);
        StageNumber = 5;
        MapWidth = 200;
        ScrollX = -100;
        ScrollY = -40;
    }
    // As map code 225 + kind places it, at cell (30, 2): x 1220, y 80.
    static int16_t Place(int16_t kind) {
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(PropTable, kPropTableCount));
        InitObjectAtCell(PropTable, slot, kind, 30, 2);
        return slot;
    }
    static void Frame() { UpdateObjectTable(PropTable, 3, kPropTableCount); }
};

TEST_F(BackdropTest, EachLayerFollowsItsShareOfTheScrollAndDrifts) {
    for (const Layer& l : kLayers) {
        SCOPED_TRACE(testing::Message() << "prop kind " << l.kind);
        SetUp();
        int16_t slot = Place(l.kind);
        const ObjectRecord& o = PropTable[slot];
        Frame();
        // Set up and moved in the same frame, with the scroll of that moment as its origin.
        EXPECT_EQ(o.state, 2);
        EXPECT_EQ(o.viewMarginX, 720);
        EXPECT_EQ(o.viewMarginY, 160);
        EXPECT_DOUBLE_EQ(o.vx, 100);
        EXPECT_DOUBLE_EQ(o.vy, 40);
        EXPECT_DOUBLE_EQ(o.x, 1220 - l.drift);
        EXPECT_DOUBLE_EQ(o.y, 80 + l.dropY);

        // The view moves 160 px right and 40 px down.
        ScrollX = -260;
        ScrollY = -80;
        Frame();
        EXPECT_DOUBLE_EQ(o.x, 160 * l.parallax / 16 + (1220 - 2 * l.drift));
        EXPECT_DOUBLE_EQ(o.y, 40 * l.parallax / 16 + 80 + l.dropY);

        // Its two pictures ride 400 px either side, with the layer's picture.
        ASSERT_EQ(o.partCountB, 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(o.partsB[i].kind, 36);
            EXPECT_EQ(o.partsB[i].state, 2);
            EXPECT_EQ(o.partsB[i].frame, l.picture);
        }
        EXPECT_DOUBLE_EQ(o.partsB[0].x, o.x - 400);
        EXPECT_DOUBLE_EQ(o.partsB[1].x, o.x + 400);
        EXPECT_DOUBLE_EQ(o.partsB[1].y, o.y);
    }
}

TEST_F(BackdropTest, AnAnchorPastTheLeftEndComesBackBeyondTheRightInTheSameFrame) {
    for (const Layer& l : kLayers) {
        SCOPED_TRACE(testing::Message() << "prop kind " << l.kind);
        SetUp();
        int16_t slot = Place(l.kind);
        ObjectRecord& o = PropTable[slot];
        Frame();
        // One drift short of the edge stays; the next drift passes it.
        o.workC = -760 + l.drift;
        Frame();
        EXPECT_DOUBLE_EQ(o.workC, -760);
        Frame();
        EXPECT_DOUBLE_EQ(o.workC, 200 * 40 + 760);
        EXPECT_DOUBLE_EQ(o.x, 200 * 40 + 760);
    }
}

TEST_F(BackdropTest, StageSixRunsTheSameLayers) {
    StageNumber = 6;
    int16_t slot = Place(2);
    Frame();
    EXPECT_EQ(PropTable[slot].state, 2);
    EXPECT_EQ(PropTable[slot].partsB[1].frame, 2);
    EXPECT_DOUBLE_EQ(PropTable[slot].y, 80 + 120);
}

}  // namespace
