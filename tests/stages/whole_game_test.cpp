// The whole game played through the real frame loop: a START run on EASY from stage 1 to the end,
// on the scripted pilot of tools/pilot (a way of its own for each stage), the test (never the
// game) keeping the craft's life topped up. After the last stage come the closing story, the ending and the
// all-clear screen; the run's recorded replay then plays back with the same trace up to the last
// tally, and ends at the game-end screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/random.h"
#include "frame/replay.h"
#include "frame/run_flow.h"
#include "frame/title_menu.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/replay_trace.h"
#include "tests/support/work_folder.h"
#include "tools/pilot/pilot.h"

namespace {

constexpr int kKeyZ = 44, kKeyX = 45, kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208;
constexpr int kMaxFrames = 250000;
constexpr int16_t kEasy = 0;
constexpr int16_t kLastStage = 6;

// A frame of the run in a few bytes: its head and a hash of its whole trace line, so that the
// builds can compare tens of thousands of frames.
std::string CompactTraceFrame() {
    std::string line = TraceFrame();
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
    char tail[24];
    std::snprintf(tail, sizeof tail, " #%016llx", static_cast<unsigned long long>(h));
    return line.substr(0, line.find(" | score")) + tail;
}

// The pilot's actions as keys of the recording platform: the arrows, and SHOT and JUMP as bound.
void HoldPilotKeys(Pilot& pilot) {
    constexpr int kKeyOfAction[kActionCount] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyZ, kKeyX, 0, 0};
    const PilotActions actions = pilot.Decide();
    for (int a = 0; a < kActionCount; ++a)
        if (actions.held[a] && kKeyOfAction[a] != 0) fake::keys[kKeyOfAction[a]] = 1;
}

void TopUpLife() {
    PlayerStateRecord& p = PlayerState;
    for (int u = 0; u < kWeaponUnitCount; ++u)
        if (p.weaponOwned[u] == 1) p.weaponLife[u] = p.weaponMaxLife[u];
}

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        savedRand_ = GameRandState();
    }
    void TearDown() override {
        ShutDown();
        GameSrand(savedRand_);
    }
    // Into the title, then a run of the mode on EASY with the main unit alone.
    static void BeginRun(int16_t mode) {
        SceneId = 1;
        ASSERT_TRUE(RunFrame());
        std::memset(KeyCount, 0, sizeof KeyCount);
        std::memset(ButtonCount, 0, sizeof ButtonCount);
        MenuCursor[0] = mode;
        Difficulty = kEasy;
        DemoPlay = 0;
        StartGame();
        ASSERT_EQ(SceneId, 99);
    }
    WorkFolder folder_{/*withData=*/true};
    uint32_t savedRand_ = 0;
};

TEST_F(WholeGameTest, CrossBuildAStartRunOnEasyPlaysToTheEndAndItsReplayToTheGameEnd) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());  // the start-up scene
    KeyBinding[kActionShot] = kKeyZ;
    KeyBinding[kActionJump] = kKeyX;
    std::memset(ReplayInput, 0, kReplayBufferSize);
    BeginRun(kPlayStart);

    Pilot pilot;
    std::vector<std::string> recorded;
    std::vector<int16_t> cleared;
    bool closingDemo = false, ending = false, allClear = false, lastTally = false;
    std::vector<uint8_t> replay;
    int frames = 0;
    for (; frames < kMaxFrames && SceneId != 2000 && !HasFatalFailure(); ++frames) {
        std::memset(fake::keys, 0, sizeof fake::keys);
        fake::padBits = 0;
        if (SceneId == 100) {
            TopUpLife();
            HoldPilotKeys(pilot);
        } else if (frames % 8 == 0) {
            fake::keys[kKeyX] = 1;  // JUMP turns the story's pages and ends the ending
        } else if (frames % 8 == 4 && SceneId == 1001 && SceneFrame > 121) {
            replay.assign(ReplayInput, ReplayInput + kReplayBufferSize);
            fake::keys[kKeyZ] = 1;  // SHOT answers the replay question with its NO
        }
        const int32_t scene = SceneId;
        ASSERT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
        ASSERT_NE(SceneId, 1000) << "the craft was lost in stage " << StageNumber;
        if (scene == 100 && !lastTally) recorded.push_back(CompactTraceFrame());
        if (scene == 100 && SceneId == 1002) cleared.push_back(StageNumber);
        lastTally = lastTally || (SceneId == 1002 && StageNumber == kLastStage);
        closingDemo = closingDemo || (SceneId == 5001 && StageNumber == kLastStage + 1);
        ending = ending || SceneId == 3001;
        allClear = allClear || SceneId == 1001;
    }
    EXPECT_EQ(cleared, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(closingDemo);
    EXPECT_TRUE(ending);
    ASSERT_TRUE(allClear) << "scene " << SceneId << " stage " << StageNumber << " at x " << PlayerState.x
                          << " after " << frames << " frames";
    ASSERT_EQ(SceneId, 2000);
    ASSERT_EQ(replay.size(), static_cast<size_t>(kReplayBufferSize));

    // The replay: the same trace to the last tally, then the game-end screen and no story.
    std::memcpy(ReplayInput, replay.data(), kReplayBufferSize);
    BeginRun(kPlayReplay);
    std::vector<std::string> played;
    bool gameEnd = false, story = false;
    lastTally = false;
    for (frames = 0; frames < kMaxFrames && !gameEnd && !HasFatalFailure(); ++frames) {
        std::memset(fake::keys, 0, sizeof fake::keys);
        fake::padBits = 0;
        if (SceneId == 100) TopUpLife();
        const int32_t scene = SceneId;
        ASSERT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
        if (scene == 100 && !lastTally) played.push_back(CompactTraceFrame());
        lastTally = lastTally || (SceneId == 1002 && StageNumber == kLastStage);
        story = story || SceneId == 5001;
        gameEnd = SceneId == 999;
    }
    EXPECT_TRUE(gameEnd);
    EXPECT_FALSE(story);
    EXPECT_EQ(FirstTraceDifference(recorded, played), "");
    CompareWithOtherBuild("whole_game_easy", recorded);
}

}  // namespace
