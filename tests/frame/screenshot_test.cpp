/*
 * Feeds simulated key and pad states into whole frames and compares the save calls TakeScreenshot
 * makes with the expected file names. The running number starts in Option/savess.dat, is read by
 * InitSettings, moves on in ScreenshotCounter and is written back by ShutDown. Tests therefore
 * prepare the work folder first, then call InitSettings, then press.
 */
#include "frame/screenshot.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/frame_loop.h"
#include "frame/input.h"
#include "frame/options.h"
#include "frame/title_menu.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/work_folder.h"

namespace {

constexpr int kKeyV = 47;          // SCREEN SHOT key by default
constexpr int kPadButton5 = 256;   // SCREEN SHOT button by default

class TakeScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }

    // One frame's input and screenshot step; the names saved in it.
    std::vector<std::string> Frame(bool key, bool pad) {
        // Input is set before BeginFrame so that this frame sees it. Logging is on only around
        // TakeScreenshot, which keeps calls made by BeginFrame out of the result.
        fake::keys[kKeyV] = key ? 1 : 0;
        fake::padBits = pad ? kPadButton5 : 0;
        EXPECT_TRUE(BeginFrame());
        fake::calls.clear();
        fake::logging = true;
        TakeScreenshot();
        fake::logging = false;
        return fake::calls;
    }
    std::vector<std::string> Press() {
        std::vector<std::string> saved = Frame(true, false);
        // The released frame makes the next Press count as a new one; a key still held would save
        // nothing.
        Frame(false, false);
        return saved;
    }
    static std::vector<std::string> Saved(const char* name) {
        return {std::string("SaveScreenRegion ScreenShots/") + name};
    }

    WorkFolder folder_;
};

TEST_F(TakeScreenshotTest, OneFilePerPressHoweverLongAndByWhicheverSource) {
    InitSettings();
    struct Step {
        bool key, pad;
        std::vector<std::string> saved;
    };
    const std::vector<Step> steps = {
        {true, false, Saved("SS0000.bmp")},
        {true, false, {}},
        {true, false, {}},
        {false, false, {}},
        {false, true, Saved("SS0001.bmp")},
        {true, true, {}},  // the key joins the held button
        {true, false, {}},
        {false, false, {}},
        {true, true, Saved("SS0002.bmp")},
    };
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(Frame(steps[i].key, steps[i].pad), steps[i].saved) << "frame " << i;
    EXPECT_EQ(ScreenshotCounter, 3);
}

TEST_F(TakeScreenshotTest, NoneWhileTheConfigurationPageShows) {
    InitSettings();
    // Page 4 blocks the shot without using up a number, so the press on page 9 still gets SS0000.
    MenuState = 4;
    EXPECT_TRUE(Press().empty());
    EXPECT_EQ(ScreenshotCounter, 0);
    MenuState = 9;
    EXPECT_EQ(Press(), Saved("SS0000.bmp"));
}

TEST_F(TakeScreenshotTest, CounterIsStoredAtShutDown) {
    folder_.Write("Option/savess.dat", "41\r\n");
    InitSettings();
    EXPECT_EQ(Press(), Saved("SS0041.bmp"));
    EXPECT_EQ(Press(), Saved("SS0042.bmp"));
    EXPECT_EQ(folder_.Read("Option/savess.dat"), "41\r\n");  // only at shut-down
    ShutDown();
    EXPECT_EQ(folder_.Read("Option/savess.dat"), "43\r\n");
}

TEST_F(TakeScreenshotTest, AnEndBeforeTheSettingsWereReadKeepsTheStoredCounter) {
    folder_.Write("Option/savess.dat", "41\r\n");
    // InitSettings is left out on purpose: ShutDown must not replace the stored 41 with a counter
    // that was never read.
    ShutDown();
    EXPECT_EQ(folder_.Read("Option/savess.dat"), "41\r\n");
}

TEST_F(TakeScreenshotTest, EarlierScreenshotsAreNeverWrittenOver) {
    folder_.Write("Option/savess.dat", "9998");
    for (const char* taken : {"SS9998.bmp", "SS10000.bmp"}) folder_.Write(std::string("ScreenShots/") + taken, "x");
    // The link points to nothing, so a check that follows links would call the name free. From
    // 9998 the shots become 9999 and then 10002, because 10000 and 10001 are taken.
    ASSERT_EQ(symlink("nowhere", "ScreenShots/SS10001.bmp"), 0);
    InitSettings();
    EXPECT_EQ(Press(), Saved("SS9999.bmp"));
    EXPECT_EQ(Press(), Saved("SS10002.bmp"));
    EXPECT_EQ(ScreenshotCounter, 10003);
}

TEST_F(TakeScreenshotTest, NegativeCounterSwitchesScreenshotsOffAndIsKept) {
    folder_.Write("Option/savess.dat", "-3\r\n");
    InitSettings();
    EXPECT_TRUE(Press().empty());
    ShutDown();
    EXPECT_EQ(folder_.Read("Option/savess.dat"), "-3\r\n");
}

TEST_F(TakeScreenshotTest, TheLargestCounterTakesItsShotThenSwitchesOff) {
    folder_.Write("Option/savess.dat", "2147483647");
    InitSettings();
    // No int32_t follows 2147483647, so the counter becomes -1, the switched-off state, instead of
    // overflowing.
    EXPECT_EQ(Press(), Saved("SS2147483647.bmp"));
    EXPECT_TRUE(Press().empty());
    ShutDown();
    EXPECT_EQ(folder_.Read("Option/savess.dat"), "-1\r\n");
}

TEST_F(TakeScreenshotTest, TheLargestCounterTakenAlreadySwitchesOff) {
    folder_.Write("Option/savess.dat", "2147483647");
    // With the last name taken, the search for a free number has to stop at -1 rather than wrap
    // round.
    folder_.Write("ScreenShots/SS2147483647.bmp", "x");
    InitSettings();
    EXPECT_TRUE(Press().empty());
    EXPECT_EQ(ScreenshotCounter, -1);
}

}  // namespace
