/*
 * Drives program start, single frames and shutdown on a fake platform whose clock, keys, window
 * and failures the tests set directly. StartUp has to succeed before RunFrame is called, and the
 * first RunFrame runs the start-up scene, so tests about later scenes spend one frame on it before
 * setting SceneId. RunFrame returning false means the loop is over. It doesn't shut down by
 * itself, so ShutDown follows as a separate step, while WinMain covers the whole path.
 */
#include "frame/frame_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/game_state.h"
#include "frame/input.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/work_folder.h"

namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
    // The program reads and writes its settings by relative path, so each test gets a folder of
    // its own.
    WorkFolder folder_;
};

TEST_F(FrameLoopTest, StartUpAsksThenOpensAWindow) {
    fake::logging = true;
    ASSERT_TRUE(StartUp());
    const std::vector<std::string> expected = {
        "SetWindowTitle Tolvarin",
        "ShowQuestionBox FULL SCREEN GO フルスクリーンで起動しますか？",
        "ChangeWindowMode 1",
        "SetWindowResizable 1 1",
        "EnableLogFile 0",
        "InitLibrary",
        "SetScreenMode 640 480 32 60",
        "SetColorKey 255 0 255",
    };
    // The order counts as well as the calls: the question comes first because its answer decides
    // the window mode, which is set before the library starts.
    EXPECT_EQ(fake::calls, expected);
}

TEST_F(FrameLoopTest, YesKeepsFullScreen) {
    fake::logging = true;
    fake::questionAnswer = true;
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(fake::CountCalls("ChangeWindowMode"), 0);
    EXPECT_EQ(fake::CountCalls("SetWindowResizable"), 0);
}

TEST_F(FrameLoopTest, FailedInitialisationEndsAtOnceWithMinusOne) {
    fake::logging = true;
    fake::initResult = -1;
    EXPECT_EQ(WinMain(), -1);
    EXPECT_EQ(fake::calls.back(), "InitLibrary");
    // The library never started, so it must not be ended either, unlike on the normal way out.
    EXPECT_EQ(fake::libraryEnded, 0);
}

TEST_F(FrameLoopTest, StartUpSceneLeadsToTheOpening) {
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(SceneId, 0);
    ASSERT_TRUE(RunFrame());
    // Scene 0 and scene 2000 take one frame each, so the opening is set on the second frame and
    // begins with its own frame count at 0.
    EXPECT_EQ(SceneId, 2000);
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(SceneId, 2001);
    EXPECT_EQ(SceneFrame, 0);
}

TEST_F(FrameLoopTest, ClosedWindowEndsTheLoopUnpresented) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());
    fake::windowClosed = true;
    fake::logging = true;
    EXPECT_FALSE(RunFrame());
    // The frame that notices the closed window is dropped before it reaches the screen.
    EXPECT_EQ(fake::CountCalls("PresentScreen"), 0);
    ShutDown();
    EXPECT_EQ(fake::libraryEnded, 1);
}

TEST_F(FrameLoopTest, QuitSceneEndsTheLoopInTheSameFrame) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());
    // 9999 as a scene number asks the loop to stop. It's unrelated to the 9999 that closes a
    // slide-show script.
    SceneId = 9999;
    fake::logging = true;
    EXPECT_FALSE(RunFrame());
    EXPECT_EQ(fake::CountCalls("PresentScreen"), 0);
}

TEST_F(FrameLoopTest, WholeProgramEndsWithZeroWhenTheWindowCloses) {
    fake::windowClosed = true;
    EXPECT_EQ(WinMain(), 0);
    // Even with the window closed from the start, the library was initialised and so is ended
    // exactly once.
    EXPECT_EQ(fake::libraryEnded, 1);
}

TEST_F(FrameLoopTest, FailedClearEndsWithoutPresenting) {
    ASSERT_TRUE(StartUp());
    fake::clearResult = 1;
    fake::logging = true;
    EXPECT_FALSE(RunFrame());
    // The clear comes first in a frame, and a nonzero result stops it there: no other platform
    // call follows.
    EXPECT_EQ(fake::calls, std::vector<std::string>{"ClearDrawTarget"});
}

TEST_F(FrameLoopTest, EscapeEndsTheProgramInAnyScene) {
    // A slide show, the title and a later scene stand for the different kinds. Each round starts
    // the program anew, because the escape key has ended it.
    for (int32_t scene : {2001, 2, 1002}) {
        fake::Reset();
        ASSERT_TRUE(StartUp());
        ASSERT_TRUE(RunFrame());  // start-up: settings read
        SceneId = scene;
        fake::keys[1] = 1;
        fake::logging = true;
        EXPECT_FALSE(RunFrame()) << scene;
        EXPECT_EQ(fake::CountCalls("PresentScreen"), 0);
        // The key is let go before shutdown, which then writes the settings file checked below.
        fake::keys[1] = 0;
        ShutDown();
        EXPECT_EQ(folder_.Read("Option/savess.dat"), "0\r\n") << scene;
    }
}

TEST_F(FrameLoopTest, BackToTitleKeyWorksOutsideTheTitleScenesOnly) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());
    // Taken after the start-up frame, since that is where the settings are read. The mask keeps
    // the index within the 256 key codes.
    const int key = KeyBinding[8] & 0xFF;
    struct Case { int32_t scene; int32_t expected; };
    // Scenes 2, 2001 and 2002 ignore the key and stay as they are, while 1002 and 1000 change to 1
    // within the same frame.
    for (const Case& c : {Case{2, 2}, Case{2001, 2001}, Case{2002, 2002}, Case{1002, 1}, Case{1000, 1}}) {
        SceneId = c.scene;
        fake::keys[key] = 1;
        ASSERT_TRUE(RunFrame());
        EXPECT_EQ(SceneId, c.expected) << c.scene;
        fake::keys[key] = 0;
        ASSERT_TRUE(RunFrame());  // let the key go
    }
}

TEST_F(FrameLoopTest, ReturnRequestLeadsBackToTheTitle) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());
    SceneId = 1000;
    ReturnToTitle = 1;
    // Outside the play scene the request is cleared before the test, so it only counts in play.
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(SceneId, 1000);
}

TEST_F(FrameLoopTest, PresentedFramesEndAtLeastSeventeenMillisecondsApart) {
    ASSERT_TRUE(StartUp());
    int32_t previous = LastFrameTime;
    for (int i = 0; i < 200; ++i) {
        // Frames of varying work: none takes the loop under the pace, none is caught up.
        fake::nowMs += (i % 7 == 0) ? 25 : (i % 3);
        ASSERT_TRUE(RunFrame());
        int32_t gap = LastFrameTime - previous;
        EXPECT_GE(gap, 17) << "frame " << i;
        if (i % 7 != 0) {
            // A short frame straight after a long one still takes the full 17 ms, so lost time
            // isn't made up by hurrying.
            EXPECT_EQ(gap, 17) << "frame " << i;
        }
        previous = LastFrameTime;
    }
    EXPECT_EQ(fake::presentCount, 200);
    // Most of the wait is slept, not spun.
    EXPECT_GT(fake::sleptMs, 200 * 10);
}

TEST_F(FrameLoopTest, FrameRateCountsPresentedFramesPerSecond) {
    ASSERT_TRUE(StartUp());
    for (int i = 0; i < 130; ++i) ASSERT_TRUE(RunFrame());
    // 59 frames of 17 ms pass 1000 ms.
    EXPECT_EQ(FpsCount, 59);
}

TEST_F(FrameLoopTest, PacingGoesOnAcrossTheClockWrap) {
    ASSERT_TRUE(StartUp());
    // The clock starts 40 ms below the 32-bit limit, so at 17 ms a frame it passes the limit
    // during the third frame.
    fake::nowMs = 0x7FFFFFFFLL - 40;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(RunFrame());
    // Ten frames take about ten times the pace, not the 24 days a plain difference would wait.
    EXPECT_LT(fake::nowMs, 0x7FFFFFFFLL - 40 + 11 * 17 + 40);
}

TEST_F(FrameLoopTest, SkippedFramesAreNeitherPresentedNorPaced) {
    ASSERT_TRUE(StartUp());
    fake::logging = true;
    long long before = fake::nowMs;
    FrameSkip = 3;
    EXPECT_TRUE(EndFrame());
    // A skipped frame still returns true, so the loop goes on, but it makes no platform call and
    // lets no time pass.
    EXPECT_EQ(fake::nowMs, before);
    EXPECT_TRUE(fake::calls.empty());
    FrameSkip = 0;
    EXPECT_TRUE(EndFrame());
    EXPECT_EQ(fake::presentCount, 1);
}

}  // namespace
