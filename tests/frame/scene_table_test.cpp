// The scene machine walked through its table, and the order of one play frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "field/player_state.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/replay.h"
#include "frame/sound.h"
#include "frame/title_menu.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/work_folder.h"

namespace {

class SceneTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        ASSERT_TRUE(StartUp());
        ASSERT_TRUE(RunFrame());  // start-up scene
    }
    // Runs the frame of the given scene.
    bool Enter(int32_t scene) {
        SceneId = scene;
        return RunFrame();
    }
    WorkFolder folder_{/*withData=*/true};
};

TEST_F(SceneTableTest, BackToTitleResetsTheMenuAndFliesTheTitleIn) {
    MenuState = 3;
    ScreenFlashLevel = 0;
    DemoPlay = 1;
    SceneFrame = 77;
    ASSERT_TRUE(Enter(1));
    EXPECT_EQ(SceneId, 2002);
    EXPECT_EQ(MenuState, 0);
    EXPECT_EQ(DemoPlay, 0);
    EXPECT_EQ(ScreenFlashLevel, 255);
    EXPECT_EQ(SceneFrame, 0);
}

TEST_F(SceneTableTest, SetUpScenesSelectTheirMusicAndStartTheirSceneFrame) {
    struct Case { int32_t scene; int16_t stage; int32_t next; int16_t music; };
    const Case cases[] = {
        {2000, 1, 2001, 0},
        {3000, 7, 3001, 10},
        {5000, 2, 5001, 7},
        {5000, 7, 5001, 9},
    };
    for (const Case& c : cases) {
        StageNumber = c.stage;
        SceneFrame = 50;
        ASSERT_TRUE(Enter(c.scene)) << c.scene;
        EXPECT_EQ(SceneId, c.next) << c.scene;
        EXPECT_EQ(SceneFrame, 0) << c.scene;
        EXPECT_EQ(MusicSet, c.music) << c.scene << " stage " << c.stage;
    }
}

TEST_F(SceneTableTest, StageSetUpLeadsToPlayOrEndsTheProgramWithoutAMap) {
    StageNumber = 1;
    ASSERT_TRUE(Enter(99));
    EXPECT_EQ(SceneId, 100);
    EXPECT_EQ(MusicSet, 1);
    // A stage whose map is missing ends the loop in the same frame.
    StageNumber = 6;
    std::filesystem::remove("dat");
    EXPECT_FALSE(Enter(99));
}

TEST_F(SceneTableTest, TitleCardFramesCountDownTimeAndReplayFramesButRunNoPlay) {
    StageNumber = 1;
    ASSERT_TRUE(Enter(99));
    const int32_t time = TimeLeft;
    const int32_t replayFrame = ReplayFrame;
    const double x = PlayerState.x;
    for (int i = 0; i < 160; ++i) ASSERT_TRUE(RunFrame());
    EXPECT_EQ(StageFrame, 160);
    EXPECT_EQ(SceneFrame, 160);
    EXPECT_EQ(TimeLeft, time - 160);
    EXPECT_EQ(ReplayFrame, replayFrame + 160);
    EXPECT_EQ(PlayerState.x, x);  // the craft has not been updated
}

TEST_F(SceneTableTest, ClearedStageMovesToTheTallyPastTheEndDelay) {
    StageNumber = 1;
    ASSERT_TRUE(Enter(99));
    PlayerState.weaponLife[0] = 30;  // the craft lives
    StageCleared = 1;
    const int32_t time = TimeLeft;
    for (int i = 0; i < 160; ++i) ASSERT_TRUE(RunFrame());
    EXPECT_EQ(EndDelay, 160);
    EXPECT_EQ(SceneId, 100);
    EXPECT_EQ(TimeLeft, time);  // the time stops once the stage is cleared
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(EndDelay, 161);
    EXPECT_EQ(SceneId, 1002);
    EXPECT_EQ(SceneFrame, 0);
}

TEST_F(SceneTableTest, LostCraftMovesToGameOver) {
    StageNumber = 1;
    ASSERT_TRUE(Enter(99));
    SetUnitsLife(0);
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(EndDelay, 1);
    for (int i = 0; i < 160; ++i) ASSERT_TRUE(RunFrame());
    EXPECT_EQ(SceneId, 1000);
}

TEST_F(SceneTableTest, BackToTitleKeyInTheFrameARunStartsLeadsToTheTitle) {
    // A run that starts in the same frame as the key does not start.
    StageNumber = 1;
    fake::keys[19] = 1;  // the default back-to-title key
    SceneId = 99;
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(SceneId, 1);
}

TEST_F(SceneTableTest, ShutDownSavesFreesReleasesThenEnds) {
    fake::logging = true;
    ShutDown();
    ASSERT_FALSE(fake::calls.empty());
    EXPECT_EQ(fake::calls.back(), "EndLibrary");
    const int deleteAll = fake::CountCalls("DeleteAllSounds");
    EXPECT_EQ(deleteAll, 1);
    EXPECT_EQ(folder_.Read("Option/savess.dat"), "0\r\n");
}

}  // namespace
