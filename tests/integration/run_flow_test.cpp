// The program on the real backend, frame by frame, from start-up through a run and back to
// the title, driven by key events as a player's keyboard would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "field/player_state.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/title_menu.h"
#include "tests/support/work_folder.h"

namespace {

void PushKey(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

class RunFlowIntegrationTest : public ::testing::Test {
protected:
    void TearDown() override { ShutDown(); }

    void Frame() {
        ASSERT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
        visited.insert(SceneId);
    }
    // One frame with the key down, one with it up again.
    void Tap(SDL_Scancode sc) {
        PushKey(sc, true);
        Frame();
        PushKey(sc, false);
        Frame();
    }
    void RunUntil(int32_t scene, int maxFrames) {
        for (int i = 0; i < maxFrames && SceneId != scene && !HasFatalFailure(); ++i) Frame();
        ASSERT_EQ(SceneId, scene);
    }

    WorkFolder folder_{/*withData=*/true};
    std::set<int32_t> visited;
};

TEST_F(RunFlowIntegrationTest, FromStartUpIntoAStartRunAndBackToTheTitle) {
    ASSERT_TRUE(StartUp());
    // Through the opening and the title's fly-in, skipping both with SHOT (Z).
    for (int i = 0; i < 600 && SceneId != 2 && !HasFatalFailure(); ++i) {
        if (SceneId == 2001 || SceneId == 2002) {
            Tap(SDL_SCANCODE_Z);
        } else {
            Frame();
        }
    }
    ASSERT_EQ(SceneId, 2);
    for (int32_t scene : {2000, 2001, 1, 2002}) EXPECT_TRUE(visited.count(scene)) << scene;
    EXPECT_EQ(MenuState, 0);

    // START, NORMAL, then units 1 and 2 beside the main unit.
    Tap(SDL_SCANCODE_Z);
    ASSERT_EQ(MenuState, 1);
    Tap(SDL_SCANCODE_Z);
    ASSERT_EQ(MenuState, 5);
    EXPECT_EQ(Difficulty, 1);
    Tap(SDL_SCANCODE_RIGHT);
    Tap(SDL_SCANCODE_Z);
    ASSERT_EQ(MenuState, 6);
    Tap(SDL_SCANCODE_RIGHT);
    Tap(SDL_SCANCODE_Z);
    ASSERT_EQ(MenuState, 7);
    RunUntil(99, 20);
    EXPECT_EQ(GetPlayMode(), 0);
    EXPECT_EQ(StageNumber, 1);
    const uint8_t owned[kWeaponUnitCount] = {1, 1, 1, 0, 0};
    for (int unit = 0; unit < kWeaponUnitCount; ++unit) EXPECT_EQ(PlayerState.weaponOwned[unit], owned[unit]);
    RunUntil(100, 2);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(SceneId, 100);
    EXPECT_EQ(StageFrame, 10);

    // The back-to-title key (R) leaves the run for the title.
    PushKey(SDL_SCANCODE_R, true);
    Frame();
    EXPECT_EQ(SceneId, 1);
    PushKey(SDL_SCANCODE_R, false);
    RunUntil(2002, 2);
    Tap(SDL_SCANCODE_Z);
    EXPECT_EQ(SceneId, 2);
    EXPECT_EQ(MenuState, 0);
    EXPECT_EQ(DemoPlay, 0);
}

}  // namespace
