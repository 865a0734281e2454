#include "frame/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/replay.h"
#include "frame/title_menu.h"
#include "platform/fake/fake_platform.h"

namespace {

constexpr int kKeyA = 30, kKeyD = 32, kKeyS = 31, kKeyW = 17;
constexpr int kKeyZ = 44, kKeyX = 45, kKeyC = 46, kKeyV = 47, kKeyR = 19;
constexpr int kEsc = 1, kArrowLeft = 203, kArrowUp = 200;
constexpr int kPadLeft = 2, kPadButton1 = 16, kPadButton5 = 256;

void Hold(const std::vector<int>& keys, int pad = 0) {
    std::memset(fake::keys, 0, sizeof fake::keys);
    for (int k : keys) fake::keys[k] = 1;
    fake::padBits = pad;
}
// The input half of one frame, as the loop runs it.
void Frame() { ASSERT_TRUE(BeginFrame()); }
int32_t Action(int action) { return GetButtonCount(static_cast<uint32_t>(ButtonOfAction[action])); }

void StartRun(int16_t mode) {
    MenuCursor[0] = mode;
    SceneId = 100;
    ReplayFrame = 1;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        // The configuration pages' DEFAULT bindings.
        const int32_t actions[kActionCount] = {1, 3, 2, 0, 4, 5, 6, 8};
        const int32_t keys[kKeyBindingCount] = {kKeyA, kKeyW, kKeyD, kKeyS, kKeyZ, kKeyX, kKeyC, kKeyV, kKeyR};
        std::memcpy(ButtonOfAction, actions, sizeof actions);
        std::memcpy(KeyBinding, keys, sizeof keys);
        SceneId = 2;
    }
};

TEST_F(InputTest, HoldCountsRiseEachFrameStopAt9999AndDropOnRelease) {
    struct Check {
        int frame;
        int32_t count;
    };
    const std::vector<Check> checks = {{1, 1}, {2, 2}, {3, 3}, {9999, 9999}, {10000, 9999}, {20000, 9999}};
    size_t next = 0;
    Hold({kKeyX}, kPadButton5);
    for (int frame = 1; frame <= 20000; ++frame) {
        Frame();
        if (next < checks.size() && checks[next].frame == frame) {
            EXPECT_EQ(GetKeyCount(kKeyX), checks[next].count) << "frame " << frame;
            EXPECT_EQ(ButtonCount[8], checks[next].count) << "frame " << frame;
            ++next;
        }
    }
    Hold({});
    Frame();
    EXPECT_EQ(GetKeyCount(kKeyX), 0);
    EXPECT_EQ(ButtonCount[8], 0);
    Hold({kKeyX}, kPadButton5);
    Frame();
    EXPECT_EQ(GetKeyCount(kKeyX), 1);
    EXPECT_EQ(ButtonCount[8], 1);
}

// One frame of input and the action counts that follow, live and in playback of the
// recording of the same frames.
struct ActionFrame {
    std::vector<int> keys;
    int pad;
    int32_t live;
    int32_t playback;
};

void RecordThenPlay(int action, const std::vector<ActionFrame>& frames) {
    for (size_t f = 0; f < frames.size(); ++f) {
        Hold(frames[f].keys, frames[f].pad);
        Frame();
        EXPECT_EQ(Action(action), frames[f].live) << "live, frame " << f + 1;
    }
    // Playback from the first recorded byte, with the devices idle.
    Hold({});
    for (int32_t& c : ButtonCount) c = 0;
    MenuCursor[0] = kPlayReplay;
    ReplayFrame = 1;
    for (size_t f = 0; f < frames.size(); ++f) {
        Frame();
        EXPECT_EQ(Action(action), frames[f].playback) << "playback, frame " << f + 1;
    }
}

TEST_F(InputTest, ActionCountsTakeTheLongerOfPadAndKeys) {
    StartRun(kPlayStart);
    RecordThenPlay(kActionShot, {
                                    {{}, kPadButton1, 1, 1},
                                    {{kKeyZ}, kPadButton1, 2, 2},  // the key joins the held button
                                    {{kKeyZ}, 0, 2, 3},             // the longer-held pad is let go
                                    {{kKeyZ}, 0, 3, 4},
                                    {{}, 0, 0, 0},
                                    {{}, kPadButton1, 1, 1},
                                    {{kKeyZ}, 0, 1, 2},  // in one frame the pad is let go, the key pressed
                                    {{kKeyZ}, 0, 2, 3},
                                    {{}, 0, 0, 0},
                                });
}

TEST_F(InputTest, DirectionsComeFromThePadTheBoundKeyAndTheArrow) {
    StartRun(kPlayStart);
    RecordThenPlay(kActionLeft, {
                                    {{kArrowLeft}, 0, 1, 1},
                                    {{kArrowLeft, kKeyA}, 0, 2, 2},
                                    {{kKeyA}, 0, 2, 3},         // the longer-held arrow is let go
                                    {{kKeyA}, kPadLeft, 3, 4},
                                    {{}, kPadLeft, 4, 5},       // the pad counts on from the merged count
                                    {{}, 0, 0, 0},
                                    {{kKeyA}, 0, 1, 1},
                                    {{}, kPadLeft, 2, 2},       // key let go, pad pressed: no new press
                                    {{}, 0, 0, 0},
                                });
}

TEST_F(InputTest, RecordingStoresTheSevenActionBitsOfEachPlayFrame) {
    StartRun(kPlayStart);
    Hold({kArrowUp, kKeyX, kKeyV}, kPadButton5);  // UP, JUMP and both sources of SCREEN SHOT
    Frame();
    Hold({kKeyD, kKeyC}, kPadButton1);  // RIGHT, WEAPON CHANGE, SHOT
    Frame();
    Hold({});
    Frame();
    EXPECT_EQ(ReplayInput[1], 0x02 | 0x20);
    EXPECT_EQ(ReplayInput[2], 0x04 | 0x40 | 0x10);
    EXPECT_EQ(ReplayInput[3], 0x00);
    EXPECT_EQ(ReplayFrame, 4);
    EXPECT_EQ(Action(kActionScreenShot), 0);

    // Outside the play scene and outside START runs nothing is recorded.
    for (int16_t mode : {kPlayReplay, kPlayPractice}) {
        MenuCursor[0] = mode;
        Hold({kKeyZ});
        SceneId = mode == kPlayReplay ? 2 : 100;
        Frame();
    }
    SceneId = 2;
    MenuCursor[0] = kPlayStart;
    Frame();
    for (int f = 4; f < 8; ++f) EXPECT_EQ(ReplayInput[f], 0) << f;
}

TEST_F(InputTest, TheScreenshotKeyNeverReachesAReplay) {
    PadBinding[3] = PadBinding[0];  // SCREEN SHOT on the SHOT button
    StartRun(kPlayStart);
    Hold({kKeyV});
    Frame();
    EXPECT_EQ(Action(kActionShot), 1);  // live play sees the shared button held
    EXPECT_EQ(ReplayInput[1], 0x00);    // the recording does not
}

TEST_F(InputTest, PlaybackIgnoresTheDevicesButForQuitScreenshotAndTitleKeys) {
    StartRun(kPlayReplay);
    ReplayInput[1] = 0x01;  // LEFT recorded
    Hold({kKeyZ, kKeyS, kArrowUp, kEsc, kKeyV, kKeyR}, kPadButton1 | kPadButton5 | 1);
    Frame();
    EXPECT_EQ(Action(kActionLeft), 1);
    for (int action : {kActionUp, kActionRight, kActionDown, kActionShot, kActionJump, kActionWeaponChange})
        EXPECT_EQ(Action(action), 0) << "action " << action;
    for (int key : {kKeyZ, kKeyS, kArrowUp}) EXPECT_EQ(GetKeyCount(key), 0) << "key " << key;
    for (int key : {kEsc, kKeyV, kKeyR}) EXPECT_EQ(GetKeyCount(key), 1) << "key " << key;
    EXPECT_EQ(Action(kActionScreenShot), 1);

    // The attract demo is playback too.
    MenuCursor[0] = kPlayStart;
    DemoPlay = 1;
    Frame();
    EXPECT_EQ(GetKeyCount(kKeyZ), 0);
    EXPECT_EQ(GetKeyCount(kEsc), 2);
    EXPECT_EQ(Action(kActionScreenShot), 2);

    // The pad's SCREEN SHOT button alone still counts.
    Hold({});
    Frame();
    EXPECT_EQ(Action(kActionScreenShot), 0);
    Hold({}, kPadButton5);
    Frame();
    EXPECT_EQ(Action(kActionScreenShot), 1);
}

TEST_F(InputTest, OutsideThePlaySceneAReplayRunReadsTheDevices) {
    MenuCursor[0] = kPlayReplay;  // REPLAY chosen on the title menu, or a replay's result screens
    ReplayFrame = 1;
    ReplayInput[1] = 0x7F;
    for (int32_t scene : {2, 99, 1002, 999}) {
        SceneId = scene;
        Hold({});
        Frame();
        Hold({kKeyZ}, kPadLeft);
        Frame();
        EXPECT_EQ(GetKeyCount(kKeyZ), 1) << "scene " << scene;
        EXPECT_EQ(Action(kActionShot), 1) << "scene " << scene;
        EXPECT_EQ(Action(kActionLeft), 1) << "scene " << scene;
        EXPECT_EQ(Action(kActionUp), 0) << "scene " << scene;
    }
}

TEST_F(InputTest, ActionsSharingAButtonShareOneCountThatTheLaterBitDecides) {
    PadBinding[0] = 0;  // SHOT on the down direction, beside DOWN
    StartRun(kPlayReplay);
    const uint8_t bytes[] = {0x18, 0x18, 0x18, 0x08, 0x10};
    const int32_t counts[] = {1, 2, 3, 0, 1};
    std::memcpy(ReplayInput + 1, bytes, sizeof bytes);
    for (int f = 0; f < 5; ++f) {
        Frame();
        EXPECT_EQ(Action(kActionShot), counts[f]) << "frame " << f + 1;
        EXPECT_EQ(Action(kActionDown), counts[f]) << "frame " << f + 1;
    }
}

TEST_F(InputTest, PadBindingsOutsideTheSixteenBitsNameNoButton) {
    const int32_t damaged[kPadBindingCount] = {99, -1, 16, INT32_MIN};
    std::memcpy(PadBinding, damaged, sizeof damaged);
    EXPECT_EQ(ButtonOfAction[kActionShot], 99);
    StartRun(kPlayStart);
    Hold({kKeyZ, kKeyX, kKeyC, kKeyV}, 0xFFFF);
    Frame();
    for (int action = kActionShot; action <= kActionScreenShot; ++action) EXPECT_EQ(Action(action), -1);
    EXPECT_EQ(ReplayInput[1], 0x0F);  // the four directions only
    for (int bit = 0; bit < kPadBitCount; ++bit) EXPECT_EQ(ButtonCount[bit], 1) << "bit " << bit;

    MenuCursor[0] = kPlayReplay;
    ReplayInput[2] = 0x7F;
    Hold({});
    Frame();
    EXPECT_EQ(Action(kActionShot), -1);
    EXPECT_EQ(Action(kActionLeft), 2);
}

TEST_F(InputTest, KeyBindingsActThroughTheirLowEightBits) {
    KeyBinding[4] = 0x100 + kKeyZ;
    KeyBinding[7] = 0x300 + kKeyV;
    Hold({kKeyZ, kKeyV});
    Frame();
    EXPECT_EQ(Action(kActionShot), 1);
    EXPECT_EQ(Action(kActionScreenShot), 1);
    // The screenshot key stays live during playback however it was stored.
    StartRun(kPlayReplay);
    Frame();
    EXPECT_EQ(GetKeyCount(kKeyV), 2);
    EXPECT_EQ(Action(kActionScreenShot), 2);
}

TEST_F(InputTest, OnTheKeyPageOnlyTheArrowsSteer) {
    struct Case {
        int16_t page;
        std::vector<int> keys;
        int32_t up;
    };
    for (const Case& c : {Case{9, {kKeyW}, 0}, Case{9, {kArrowUp}, 1}, Case{8, {kKeyW}, 1}, Case{4, {kKeyW}, 1}}) {
        MenuState = c.page;
        for (int32_t& k : KeyCount) k = 0;
        Hold(c.keys);
        Frame();
        EXPECT_EQ(Action(kActionUp), c.up) << "page " << c.page;
    }
}

TEST_F(InputTest, ReplayBufferEndIsNeverPassed) {
    StartRun(kPlayStart);
    ReplayFrame = kReplayBufferSize - 1;
    Hold({kKeyZ});
    Frame();
    EXPECT_EQ(ReplayInput[kReplayBufferSize - 1], 0x10);
    Frame();  // beyond the buffer: nothing is written (the sanitizer would see it)
    EXPECT_EQ(Action(kActionShot), 2);

    std::memset(ReplayInput, 0x7F, sizeof ReplayInput);
    MenuCursor[0] = kPlayReplay;
    ReplayFrame = kReplayBufferSize;
    Hold({});
    Frame();
    EXPECT_EQ(Action(kActionShot), 0);  // nothing is held past the recording
}

TEST_F(InputTest, ButtonCountAnswersMinusOneForNoButton) {
    ButtonCount[15] = 7;
    EXPECT_EQ(GetButtonCount(15), 7);
    EXPECT_EQ(GetButtonCount(16), -1);
    EXPECT_EQ(GetButtonCount(static_cast<uint32_t>(-1)), -1);
}

TEST_F(InputTest, FirstPressedKeyFollowsTheBindableList) {
    struct Case {
        std::vector<int> keys;
        int32_t first;
    };
    for (const Case& c : {Case{{}, 0},
                          {{kEsc, kArrowLeft, kArrowUp, 205, 208}, 0},  // never bindable
                          {{kKeyZ}, kKeyZ},
                          {{kKeyA, 28}, 28},    // RETURN comes before the letters
                          {{11, 2}, 11},        // 0 comes before 1
                          {{87, 59}, 59},       // F1 before F11
                          {{157, 14}, 14}}) {   // BACK heads the list
        Hold(c.keys);
        EXPECT_EQ(GetFirstPressedKey(), c.first);
    }
}

}  // namespace
