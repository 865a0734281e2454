// A START run played from the keyboard on a generated stage is recorded, saved, loaded again and
// played back: the two runs must agree frame for frame. Both run through the real frame loop on
// the SDL backend, neither drawn nor paced, so that they go as fast as the machine allows.
//
// The run is the stage 1 attract demo's script, played to its game over: it meets enemies that
// fire, kills some and is hit until no life is left. Its playback's trace is also compared with
// the other build's (see CompareWithOtherBuild).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "field/player.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/replay.h"
#include "frame/title_menu.h"
#include "platform/window.h"
#include "tests/support/replay_trace.h"
#include "tests/support/work_folder.h"

namespace {

// The title card, then play until the game is over (about two and a half minutes in the sample);
// the cap only stops a run that goes wrong.
constexpr int kMaxRunFrames = 20000;
constexpr int16_t kNormal = 1;
// Units 2 and 4 besides the main unit.
constexpr uint8_t kUnits = 0x0A;

// The keys of the seven recorded actions: the arrows, and SHOT, JUMP and WEAPON CHANGE as bound below.
const SDL_Scancode kActionKeys[kRecordedActionCount] = {
    SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN,
    SDL_SCANCODE_Z,    SDL_SCANCODE_X,  SDL_SCANCODE_C,
};

void PressKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

class ReplayTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartUp());
        ASSERT_TRUE(RunFrame());  // the start-up scene: tables, resident pictures, settings
        KeyBinding[kActionShot] = 44;
        KeyBinding[kActionJump] = 45;
        KeyBinding[kActionWeaponChange] = 46;
        // The input of the run: the attract demo's script, played on the keyboard.
        ASSERT_TRUE(LoadSampleReplay(kNormal));
        script_.assign(ReplayInput, ReplayInput + kReplayBufferSize);
    }
    void TearDown() override { ShutDown(); }

    // Presses and lets go of the keys so that exactly the actions of bits are held, as a player would.
    void HoldKeys(uint8_t bits) {
        for (int a = 0; a < kRecordedActionCount; ++a) {
            bool down = (bits >> a) & 1;
            if (down != (((held_ >> a) & 1) != 0)) PressKey(kActionKeys[a], down);
        }
        held_ = bits;
        PumpWindowMessages();
    }

    // What StartGame leaves for play: the mode, the units from the menu or the replay, stage 1.
    void BeginRun(int16_t mode) {
        ResetForNewGame();
        Difficulty = kNormal;
        MenuCursor[0] = mode;
        DemoPlay = 0;
        PlayerStateRecord& p = PlayerState;
        if (mode == kPlayStart) {
            for (int i = 1; i < kWeaponUnitCount; ++i) p.weaponOwned[i] = (kUnits >> (i - 1)) & 1;
            ReplayInput[0] = kUnits;
        } else {
            for (int i = 1; i < kWeaponUnitCount; ++i) p.weaponOwned[i] = (ReplayInput[0] >> (i - 1)) & 1;
        }
        p.totalMaxLife = p.weaponMaxLife[0];
        for (int i = 1; i < kWeaponUnitCount; ++i) {
            if (p.weaponOwned[i] != 1) continue;
            p.totalMaxLife = static_cast<int16_t>(p.totalMaxLife + p.weaponMaxLife[i]);
            p.weaponLife[i] = p.weaponMaxLife[i];
        }
        ReplayFrame = 1;
        StageNumber = 1;
        SceneId = 99;
        ASSERT_TRUE(RunFrame());  // the stage set-up
        ASSERT_EQ(SceneId, 100);
    }

    // The play frames of the run, each neither drawn nor paced: with FrameSkip standing at a
    // phase other than 0 the play scene draws nothing and the frame is not presented. A replay
    // moves the phase on only while fast-forwarding, which the viewer's SHOT (held live) asks for.
    std::vector<std::string> Run(bool keyboard) {
        std::vector<std::string> trace;
        for (int f = 1; f <= kMaxRunFrames && SceneId == 100; ++f) {
            if (keyboard) HoldKeys(script_[f]);
            FrameSkip = 1;
            EXPECT_TRUE(RunFrame());
            trace.push_back(TraceFrame());
            NoteCombat();
        }
        return trace;
    }

    void NoteCombat() {
        for (const EnemyBulletRecord& b : EnemyBulletTable) {
            if (b.state != 0 && b.harmful) {
                ++combat_.bulletFrames;
                break;
            }
        }
        int life = TotalLife();
        if (life < combat_.lastLife) ++combat_.hits;
        combat_.lastLife = life;
        bool dying = false;
        for (const ObjectRecord& o : EnemyTable) dying = dying || o.state == 4;
        for (const ObjectRecord& o : WaveEnemyTable) dying = dying || o.state == 4;
        combat_.dyingFrames += dying;
    }

    struct Combat {
        int bulletFrames = 0;
        int hits = 0;
        int dyingFrames = 0;
        int lastLife = 1 << 30;
    } combat_;
    std::vector<uint8_t> script_;
    uint8_t held_ = 0;
    WorkFolder folder_{/*withData=*/true};
};

TEST_F(ReplayTraceTest, CrossBuildRecordedRunPlaysBackFrameForFrame) {
    std::memset(ReplayInput, 0, kReplayBufferSize);
    BeginRun(kPlayStart);
    std::vector<std::string> recorded = Run(/*keyboard=*/true);
    HoldKeys(0);
    int frames = static_cast<int>(recorded.size());
    ASSERT_GT(frames, 500) << "the run ended early:\n" << recorded.back();
    ASSERT_LT(frames, kMaxRunFrames) << "the run never ended";
    EXPECT_NE(SceneId, 100) << "the run ends in the game over";
    // It must meet combat, or the comparison below proves little about it.
    EXPECT_GT(combat_.bulletFrames, 0) << "no enemy bullet flew";
    EXPECT_GT(combat_.hits, 0) << "the craft was never hit";
    EXPECT_GT(combat_.dyingFrames, 0) << "nothing was killed";
    // Every frame's keys were recorded, and nothing after the run.
    EXPECT_EQ(ReplayInput[0], kUnits);
    for (int f = 1; f <= frames; ++f) ASSERT_EQ(ReplayInput[f], script_[f]) << "frame " << f;
    EXPECT_EQ(ReplayInput[frames + 1], 0);

    int32_t score = PlayerState.score;
    ASSERT_TRUE(SaveReplayFile(score));
    char name[40];
    std::snprintf(name, sizeof name, "normal_%09d.rpy", score);
    std::memset(ReplayInput, 0x55, kReplayBufferSize);
    ASSERT_TRUE(LoadSavedReplay(kNormal, name));

    BeginRun(kPlayReplay);
    HoldKeys(1 << kActionShot);  // the viewer's fast-forward; the keyboard drives nothing in a replay
    auto start = std::chrono::steady_clock::now();
    std::vector<std::string> played = Run(/*keyboard=*/false);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    HoldKeys(0);
    EXPECT_EQ(FirstTraceDifference(recorded, played), "");
    // Far faster than the 58.8 frames a second of play.
    std::printf("playback: %zu frames in %.3f s, %.0f frames a second\n", played.size(), seconds,
                played.size() / seconds);
    RecordProperty("playback_frames_per_second", static_cast<int>(played.size() / seconds));
    EXPECT_GT(played.size() / seconds, 10 * 58.8);

    CompareWithOtherBuild("stage1_sample_run", played);
}

}  // namespace
