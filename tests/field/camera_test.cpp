#include <gtest/gtest.h>

#include "field/camera.h"
#include "field/player.h"
#include "field/stage_map.h"
#include "frame/game_state.h"
#include "tests/support/craft_run.h"
#include "tests/support/text_map.h"

namespace {

// A map of 48 by 20 cells (1920 by 800 pixels), wider and taller than the 640 by 420 view, with the
// marker settings as a map without camera markers leaves them. The craft has no life, so each
// update moves the camera only and the test places the craft itself.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartCraftRun();
        MapWidth = 48;
        MapHeight = 20;
        ClearMapMarkers();
        SetUnitsLife(0);
        StageFrame = 160;
    }
    void FrameAt(double x, double y) {
        PlayerState.x = x;
        PlayerState.y = y;
        CraftFrame();
    }
};

struct ScrollCase {
    double x;
    double y;
    double scrollX;
    double scrollY;
};

TEST_F(CameraTest, FirstPlayFrameFramesTheCraftAtOnceWithinTheMap) {
    const ScrollCase cases[] = {
        {100, 700, 0, -380},      // near the left end: the view starts at the map's left edge
        {320, 700, 0, -380},      // exactly mid-view
        {1000, 700, -680, -380},  // held at screen x 320
        {1600, 700, -1280, -380}, // the view ends at the map's right edge
        {1900, 700, -1280, -380},
        {600, 100, -280, 0},      // near the top: the view starts at the map's top
        {600, 209, -280, 0},
        {600, 250, -280, -40},    // held at screen y 210
        {600, 590, -280, -380},   // the view stops at the floor, the map's bottom
    };
    for (const ScrollCase& c : cases) {
        SetUp();
        FrameAt(c.x, c.y);
        EXPECT_EQ(ScrollX, c.scrollX) << c.x << "," << c.y;
        EXPECT_EQ(ScrollY, c.scrollY) << c.x << "," << c.y;
        EXPECT_EQ(CameraFloorY, 800);
        EXPECT_EQ(CameraMinX, 0);
        EXPECT_EQ(CameraMaxX, 1920);
    }
}

TEST_F(CameraTest, ScrollCatchesUpSidewaysEightPixelsAFrameWithoutPassing) {
    FrameAt(140, 700);
    ASSERT_EQ(ScrollX, 0);
    for (int i = 1; i <= 84; ++i) {
        FrameAt(1000, 700);
        ASSERT_EQ(ScrollX, -8.0 * i) << "frame " << i;
    }
    FrameAt(1000, 700);
    EXPECT_EQ(ScrollX, -680);
    FrameAt(1000, 700);
    EXPECT_EQ(ScrollX, -680);
    // Back the other way at the same pace.
    FrameAt(996, 700);
    EXPECT_EQ(ScrollX, -676);
}

TEST_F(CameraTest, VerticalScrollHasNoPerFrameLimit) {
    FrameAt(600, 700);
    FrameAt(600, 300);
    EXPECT_EQ(ScrollY, -90);
    FrameAt(600, 100);
    EXPECT_EQ(ScrollY, 0);
}

TEST_F(CameraTest, FloorZoneRaisesTheFloorGraduallyAndLeavingItLowersIt) {
    CameraZoneStartX[1] = 800;
    CameraZoneEndX[1] = 1200;
    CameraZoneFloorY[1] = 600;
    FrameAt(600, 595);
    ASSERT_EQ(CameraFloorY, 800);
    ASSERT_EQ(ScrollY, -380);
    // In the zone the floor is 600; the view follows it 8 pixels a frame from its bottom edge.
    for (int i = 1; i <= 25; ++i) {
        FrameAt(1000, 595);
        ASSERT_EQ(CameraFloorY, 600);
        ASSERT_EQ(CameraFloorSmooth, 800 - 8.0 * i) << "frame " << i;
        ASSERT_EQ(ScrollY, 420 - CameraFloorSmooth) << "frame " << i;
    }
    FrameAt(1000, 595);
    EXPECT_EQ(CameraFloorSmooth, 600);
    EXPECT_EQ(ScrollY, -180);
    // Beyond the zone's end the floor drops back to the map's bottom at 16 a frame.
    FrameAt(1300, 595);
    EXPECT_EQ(CameraFloorY, 800);
    EXPECT_EQ(CameraFloorSmooth, 616);
    for (int i = 0; i < 11; ++i) FrameAt(1300, 595);
    EXPECT_EQ(CameraFloorSmooth, 792);
    FrameAt(1300, 595);
    EXPECT_EQ(CameraFloorSmooth, 800);
}

TEST_F(CameraTest, ZoneAppliesOnlyAboveItsFloorPlusItsOffsetAndNotToAnAirborneCraft) {
    CameraZoneStartX[0] = 400;
    CameraZoneEndX[0] = 800;
    CameraZoneFloorY[0] = 600;
    FrameAt(600, 650);
    EXPECT_EQ(CameraFloorY, 800);  // below the zone's floor
    CameraZoneFloorOffset[0] = 100;
    FrameAt(600, 650);
    EXPECT_EQ(CameraFloorY, 600);

    SetUp();
    CameraZoneStartX[0] = 400;
    CameraZoneEndX[0] = 800;
    CameraZoneFloorY[0] = 600;
    FrameAt(300, 500);
    PlayerState.airFrames = 5;  // jumping into the zone keeps the floor it had
    FrameAt(600, 500);
    EXPECT_EQ(CameraFloorY, 800);
    PlayerState.airFrames = 0;
    FrameAt(600, 500);
    EXPECT_EQ(CameraFloorY, 600);

    // With no floor chosen yet, an airborne craft takes the zone's.
    SetUp();
    CameraZoneStartX[0] = 400;
    CameraZoneEndX[0] = 800;
    CameraZoneFloorY[0] = 600;
    PlayerState.airFrames = 5;
    FrameAt(600, 500);
    EXPECT_EQ(CameraFloorY, 600);
}

TEST_F(CameraTest, FirstZoneThatHoldsTheCraftWins) {
    CameraZoneStartX[0] = 400;
    CameraZoneEndX[0] = 800;
    CameraZoneFloorY[0] = 600;
    CameraZoneStartX[2] = 500;
    CameraZoneEndX[2] = 700;
    CameraZoneFloorY[2] = 700;
    FrameAt(600, 500);
    EXPECT_EQ(CameraFloorY, 600);
}

TEST_F(CameraTest, RightLockEngagesOnTheFirstFrameAndStaysForTheStage) {
    RightLockX = 1200;
    FrameAt(140, 700);
    EXPECT_EQ(RightLockEngaged, 1);
    EXPECT_EQ(CameraMaxX, 1240);
    for (int i = 0; i < 200; ++i) FrameAt(1500, 700);
    EXPECT_EQ(RightLockEngaged, 1);
    EXPECT_EQ(ScrollX, 640 - 1240);
}

TEST_F(CameraTest, LeftLockEngagesOncePassedAndKeepsTheViewFromScrollingBack) {
    LeftLockX = 400;
    FrameAt(140, 700);
    EXPECT_EQ(LeftLockEngaged, 0);
    FrameAt(401, 700);
    EXPECT_EQ(LeftLockEngaged, 1);
    EXPECT_EQ(CameraMinX, 360);
    for (int i = 0; i < 100; ++i) FrameAt(380, 700);
    EXPECT_EQ(ScrollX, -360);
    // Stage actors may let go of it; then the view scrolls back until the craft passes it again.
    LeftLockEngaged = 0;
    for (int i = 0; i < 100; ++i) FrameAt(380, 700);
    EXPECT_EQ(ScrollX, 320 - 380);
    FrameAt(401, 700);
    EXPECT_EQ(LeftLockEngaged, 1);
}

TEST_F(CameraTest, HoldAboveItsHeightLimitsTheViewToItsStops) {
    CameraHoldX = 200;
    CameraHoldY = 300;
    CameraHoldStops[0] = 1000;
    CameraHoldStops[1] = 1400;
    FrameAt(900, 250);
    EXPECT_EQ(CameraMinX, 200);
    EXPECT_EQ(CameraMaxX, 1000);
    EXPECT_EQ(ScrollX, 640 - 1000);
    CannonWallSunkFlag = 1;
    FrameAt(900, 250);
    EXPECT_EQ(CameraMaxX, 1400);
    FrameAt(900, 350);  // below the hold's height
    EXPECT_EQ(CameraMinX, 0);
    EXPECT_EQ(CameraMaxX, 1920);
}

TEST_F(CameraTest, LeadShiftsTheTargetBothWays) {
    CameraLeadX = 100;
    CameraLeadY = -100;
    FrameAt(500, 500);
    EXPECT_EQ(ScrollX, 320 - 600);
    EXPECT_EQ(ScrollY, 210 - 400);
}

TEST(CameraDriveTest, ViewHoldsTheDrivingCraftMidScreenBetweenTheMapsEnds) {
    StartCraftRun();
    std::vector<std::string> rows(11, std::string(48, '.'));
    rows.push_back(std::string(48, '#'));
    LoadTextMap(rows);
    ClearMapMarkers();
    PlayerState.x = 140;
    PlayerState.y = 371;
    StageFrame = 160;
    CraftFrame();
    // The camera moves first in the frame, after where the craft stood at the end of the last one.
    for (int i = 0; i < 800; ++i) {
        double expected = 320 - PlayerState.x;
        CraftFrame({kActionRight});
        if (expected > 0) expected = 0;
        if (expected < -1280) expected = -1280;
        ASSERT_EQ(ScrollX, expected) << "frame " << i << " x " << PlayerState.x;
        ASSERT_EQ(ScrollY, -60);
    }
    EXPECT_EQ(PlayerState.x, 1900);  // the right limit less its margin
    EXPECT_EQ(ScrollX, -1280);
    // Turning back, the view catches up at its own pace and holds the craft again.
    for (int i = 0; i < 400; ++i) CraftFrame({kActionLeft});
    double x = PlayerState.x;
    CraftFrame({kActionLeft});
    EXPECT_EQ(ScrollX, 320 - x);
}

}  // namespace
