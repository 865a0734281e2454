// Stage 2 played on the generated map through the real frame loop, from its title card to the
// next stage's load: the craft drives the course on a scripted pilot, meets the steam machine,
// the airship and the walker, and shoots the walker's core down. The test, never the game, keeps
// the craft's life topped up. The run's trace must be the same in every build.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/random.h"
#include "frame/run_flow.h"
#include "frame/title_menu.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/replay_trace.h"
#include "tests/support/work_folder.h"

namespace {

constexpr int kKeyZ = 44, kKeyX = 45, kKeyUp = 200, kKeyRight = 205;
constexpr int kMaxFrames = 30000;
constexpr int16_t kAirshipKind = 11;
constexpr int16_t kWalkerKind = 10;
constexpr int16_t kCoreKind = 14;
constexpr int kCoreSlot = 81;
constexpr double kStandOff = 300;

bool SolidAt(int32_t column, int32_t row) {
    if (column < 0 || row < 0 || column >= MapWidth || row >= MapHeight) return false;
    return MapCollision[row][column] == 1;
}
bool EmptyAt(int32_t column, int32_t row) {
    if (column < 0 || row < 0 || column >= MapWidth || row >= MapHeight) return true;
    int32_t k = MapCollision[row][column];
    return k < 1 || k >= 48;  // markers stand as nothing
}

// The pilot: right and fire all the way, aiming up once the walker's fight has begun; a jump when
// a wall stands ahead or the floor ends ahead.
class Pilot {
public:
    void Hold() {
        std::memset(fake::keys, 0, sizeof fake::keys);
        const PlayerStateRecord& p = PlayerState;
        fake::keys[kKeyZ] = 1;
        fake::keys[kKeyRight] = 1;
        // In the fight, stand off where a shot aimed up and ahead meets the core's upper circle
        // before its armoured body, and close in again as the walker backs away.
        const ObjectRecord& core = EnemyTable[kCoreSlot];
        if (BossEngaged != 0 && core.kind == kCoreKind) {
            fake::keys[kKeyUp] = 1;
            if (p.x > core.x - kStandOff) fake::keys[kKeyRight] = 0;
        }
        int32_t column = static_cast<int32_t>(p.x) / 40;
        int32_t feetRow = static_cast<int32_t>(p.y + p.footHeight - 1) / 40;
        // Close enough to a wall that the whole rise of the jump is spent before it.
        bool wall = false;
        for (int32_t d = 1; d <= 3; ++d) {
            if (SolidAt(column + d, feetRow) && (column + d) * 40 - p.x < 70) wall = true;
        }
        bool pit = EmptyAt(column + 1, feetRow + 1) && EmptyAt(column + 2, feetRow + 1) && EmptyAt(column + 1, feetRow);
        // A jump starts on the first frame the key is down, so it needs a frame let go before it.
        if (jump_ == 0 && !held_ && p.airFrames == 0 && (wall || pit)) jump_ = 24;
        held_ = jump_ > 0;
        if (jump_ > 0) {
            fake::keys[kKeyX] = 1;
            --jump_;
        }
    }

private:
    int jump_ = 0;
    bool held_ = false;
};

// What the stage's actors read from the map: the walker's stop markers (pair 2) and the codes of
// the walker, the airship and the steam machine, as the map has just been loaded.
void ExpectStageTwoMarkersAndCodes() {
    bool stopLeft = false, stopRight = false, walker = false, airship = false, machine = false;
    for (int32_t r = 0; r < MapHeight; ++r) {
        for (int32_t c = 0; c < MapWidth; ++c) {
            stopLeft = stopLeft || MapCollision[r][c] == 52;
            stopRight = stopRight || MapCollision[r][c] == 53;
            int32_t code = MapObjects[r][c] & 0xFFFF;
            walker = walker || code == 11;
            airship = airship || code == 12;
            machine = machine || code == 229;
        }
    }
    EXPECT_TRUE(stopLeft && stopRight);
    EXPECT_TRUE(walker && airship && machine);
}

class Stage2RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        savedRand_ = GameRandState();
    }
    // The sequence is left as it was found, for the runs after this one in the process.
    void TearDown() override {
        ShutDown();
        GameSrand(savedRand_);
    }
    uint32_t savedRand_ = 0;
    WorkFolder folder_{/*withData=*/true};
};

TEST_F(Stage2RunTest, CrossBuildStage2PlaysFromItsTitleCardToTheNextStage) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());  // the start-up scene
    KeyBinding[kActionShot] = kKeyZ;
    KeyBinding[kActionJump] = kKeyX;
    // Into the title, then a START run on NORMAL with the main unit alone, set at stage 2.
    SceneId = 1;
    ASSERT_TRUE(RunFrame());
    MenuCursor[0] = kPlayStart;
    Difficulty = 1;
    DemoPlay = 0;
    StartGame();
    StageNumber = 2;
    // Only stage 1 reseeds the generator; a run from stage 2 starts the sequence itself, so that
    // it plays alike whatever ran before it in the process.
    GameSrand(1);

    Pilot pilot;
    std::vector<std::string> trace;
    bool sawMachine = false, sawAirship = false, sawWalker = false, cleared = false, tally = false;
    bool stage3 = false, checkedMap = false;
    int frames = 0;
    for (; frames < kMaxFrames && !stage3 && !HasFatalFailure(); ++frames) {
        std::memset(fake::keys, 0, sizeof fake::keys);
        if (SceneId == 100 && StageNumber == 2) {
            PlayerStateRecord& p = PlayerState;
            for (int u = 0; u < kWeaponUnitCount; ++u) {
                if (p.weaponOwned[u] == 1) p.weaponLife[u] = p.weaponMaxLife[u];
            }
            if (StageCleared == 0) pilot.Hold();
        } else if (frames % 4 == 0) {
            fake::keys[kKeyX] = 1;  // JUMP ends the story between the stages
        }
        ASSERT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
        if (SceneId == 100 && StageNumber == 2) {
            trace.push_back(TraceFrame());
            // The walker's pieces wait at the map's origin: never within a screen of the view.
            if (StageFrame > 161) {
                ASSERT_TRUE(IsOffScreenXY(0, 0, 400, 400)) << "frame " << frames;
                ASSERT_GT(PlayerState.x, 1000) << "frame " << frames;
            }
            if (!checkedMap) {
                ExpectStageTwoMarkersAndCodes();
                checkedMap = true;
            }
            for (const ObjectRecord& o : PropTable) sawMachine = sawMachine || (o.state != 0 && o.kind == 4);
            for (const ObjectRecord& o : EnemyTable) {
                if (o.state == 0 || o.seenOnScreen == 0) continue;
                sawAirship = sawAirship || o.kind == kAirshipKind;
                sawWalker = sawWalker || o.kind == kWalkerKind;
            }
            cleared = cleared || StageCleared != 0;
        }
        tally = tally || SceneId == 1002;
        stage3 = SceneId == 100 && StageNumber == 3;
    }
    EXPECT_TRUE(checkedMap);
    EXPECT_TRUE(sawMachine);
    EXPECT_TRUE(sawAirship);
    EXPECT_TRUE(sawWalker);
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(tally);
    EXPECT_TRUE(stage3) << "scene " << SceneId << " stage " << StageNumber << " after " << frames << " frames";
    CompareWithOtherBuild("stage2_run", trace);
}

}  // namespace
