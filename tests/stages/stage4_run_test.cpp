// Stage 4 played on the generated map through the real frame loop, from its title card to the
// next stage's load: the craft drives the approach and the tank's tunnel, takes the lower route,
// kills the big tank, drops into the arena and shoots the two-car boss down while the warp loops
// the chase. The test, never the game, keeps the craft's life topped up. The run's trace must be the
// same in every build.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/run_flow.h"
#include "frame/title_menu.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/replay_trace.h"
#include "tests/support/work_folder.h"

namespace {

constexpr int kKeyZ = 44, kKeyX = 45, kKeyLeft = 203, kKeyRight = 205;
constexpr int kMaxFrames = 40000;
constexpr int16_t kBossKind = 10;

bool SolidAt(int32_t column, int32_t row) {
    if (column < 0 || row < 0 || column >= MapWidth || row >= MapHeight) return false;
    return MapCollision[row][column] == 1;
}

const ObjectRecord* FindBoss() {
    for (const ObjectRecord& o : EnemyTable) {
        if (o.state != 0 && o.kind == kBossKind) return &o;
    }
    return nullptr;
}

// The pilot: right and fire all the way, a jump only when a wall stands right ahead at the feet;
// in the boss's fight it stays ahead of the vehicle, facing it.
class Pilot {
public:
    void Hold() {
        std::memset(fake::keys, 0, sizeof fake::keys);
        const PlayerStateRecord& p = PlayerState;
        fake::keys[kKeyZ] = 1;
        const ObjectRecord* boss = FindBoss();
        if (BossEngaged != 0 && boss != nullptr) {
            // It lets the vehicle come and push it back, firing; the warp carries both on.
            if (p.x > boss->x - 150) {
                fake::keys[kKeyLeft] = 1;
            } else if (p.facing < 4) {
                fake::keys[kKeyRight] = 1;
            }
            return;
        }
        fake::keys[kKeyRight] = 1;
        int32_t column = static_cast<int32_t>(p.x) / 40;
        int32_t feetRow = static_cast<int32_t>(p.y + p.footHeight - 1) / 40;
        bool wall = false;
        for (int32_t d = 1; d <= 2; ++d) {
            if (SolidAt(column + d, feetRow) && (column + d) * 40 - p.x < 70) wall = true;
        }
        if (jump_ == 0 && !held_ && p.airFrames == 0 && wall) jump_ = 24;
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

class Stage4RunTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
    void TearDown() override { ShutDown(); }
    WorkFolder folder_{/*withData=*/true};
};

TEST_F(Stage4RunTest, CrossBuildStage4PlaysFromItsTitleCardThroughTheWarpToTheNextStage) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());  // the start-up scene
    KeyBinding[kActionShot] = kKeyZ;
    KeyBinding[kActionJump] = kKeyX;
    // Into the title, then a START run on NORMAL with the main unit alone, set at stage 4.
    SceneId = 1;
    ASSERT_TRUE(RunFrame());
    MenuCursor[0] = kPlayStart;
    Difficulty = 1;
    DemoPlay = 0;
    StartGame();
    StageNumber = 4;

    Pilot pilot;
    std::vector<std::string> trace;
    bool seen[10] = {};
    bool warped = false, secondBackground = false;
    bool cleared = false, tally = false, stage5 = false;
    int16_t route = 0;
    int frames = 0;
    for (; frames < kMaxFrames && !stage5 && !HasFatalFailure(); ++frames) {
        std::memset(fake::keys, 0, sizeof fake::keys);
        if (SceneId == 100 && StageNumber == 4) {
            PlayerStateRecord& p = PlayerState;
            for (int u = 0; u < kWeaponUnitCount; ++u) {
                if (p.weaponOwned[u] == 1) p.weaponLife[u] = p.weaponMaxLife[u];
            }
            if (StageCleared == 0) pilot.Hold();
        } else if (frames % 4 == 0) {
            fake::keys[kKeyZ] = 1;  // on through the tally
        }
        ASSERT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
        if (SceneId == 100 && StageNumber == 4) {
            trace.push_back(TraceFrame());
            for (const ObjectRecord& o : EnemyTable) {
                if (o.state == 0) continue;
                if (o.seenOnScreen != 0 && o.kind >= 10 && o.kind < 20) seen[o.kind - 10] = true;
            }
            warped = warped || WarpActive != 0;
            secondBackground = secondBackground || BackgroundSet == 1;
            if (route == 0) route = Stage4Section;
            cleared = cleared || StageCleared != 0;
        }
        tally = tally || SceneId == 1002;
        stage5 = SceneId == 100 && StageNumber == 5;
    }
    // Boss and rear car, tank, ceiling hatch, turret, launcher hatch, ground gun, big tank.
    for (int16_t kind : {10, 11, 12, 13, 14, 15, 16, 19}) EXPECT_TRUE(seen[kind - 10]) << "kind " << kind;
    EXPECT_TRUE(secondBackground);
    EXPECT_EQ(route, 2);
    EXPECT_TRUE(warped);
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(tally);
    EXPECT_TRUE(stage5) << "scene " << SceneId << " stage " << StageNumber << " after " << frames << " frames";
    CompareWithOtherBuild("stage4_run", trace);
}

}  // namespace
