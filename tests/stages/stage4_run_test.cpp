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
#include "frame/random.h"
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
    explicit Pilot(bool climb) : climb_(climb) {}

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
        if (climb_ && Climb()) return;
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
    // Up the fork's steps: from the floor onto the first step, then from step to step, left and right
    // in turn, and last onto the upper corridor's floor. Answers false once up or not yet at the steps.
    bool Climb() {
        const PlayerStateRecord& p = PlayerState;
        double feet = p.y + p.footHeight;
        if (p.airFrames == 0 && feet <= kUpperFloorY + 1) return false;
        if (p.airFrames == 0 && jump_ == 0) {
            int level = static_cast<int>((kForkFloorY - feet + 40) / kStepRise);
            if (level == 0 && p.x < kFirstJumpX) return false;
            // Steps 0, 2 and 4 stand left of 1, 3 and 5; the corridor lies right of step 5.
            target_ = level >= 6 ? kCorridorX : level % 2 == 0 ? kLeftStepX : kRightStepX;
            if (!held_) jump_ = 30;
        }
        held_ = jump_ > 0;
        if (target_ - p.x > 6) fake::keys[kKeyRight] = 1;
        if (target_ - p.x < -6) fake::keys[kKeyLeft] = 1;
        if (jump_ > 0) {
            fake::keys[kKeyX] = 1;
            --jump_;
        }
        return true;
    }

    static constexpr double kForkFloorY = 760, kUpperFloorY = 200, kStepRise = 80, kFirstJumpX = 3485;
    static constexpr double kLeftStepX = 3620, kRightStepX = 3740, kCorridorX = 3900;
    bool climb_;
    double target_ = 0;
    int jump_ = 0;
    bool held_ = false;
};

class Stage4RunTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
    void TearDown() override { ShutDown(); }
    // The run from stage 4's title card to stage 5's, the pilot climbing to the upper route or not.
    void Play(bool climb, int16_t expectedRoute, const char* traceName);
    WorkFolder folder_{/*withData=*/true};
};

void Stage4RunTest::Play(bool climb, int16_t expectedRoute, const char* traceName) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());  // the start-up scene
    KeyBinding[kActionShot] = kKeyZ;
    KeyBinding[kActionJump] = kKeyX;
    // Into the title, then a START run on NORMAL with the main unit alone, set at stage 4.
    SceneId = 1;
    ASSERT_TRUE(RunFrame());
    // Play starts as in a fresh program: the game's sequence at its first state and no rank yet,
    // whatever a test before this one in the same process left.
    GameSrand(1);
    RankValue = 0;
    MenuCursor[0] = kPlayStart;
    Difficulty = 1;
    DemoPlay = 0;
    StartGame();
    StageNumber = 4;

    Pilot pilot(climb);
    std::vector<std::string> trace;
    bool seen[10] = {};
    bool warped = false, secondBackground = false, otherRouteLived = false;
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
        int16_t sectionBefore = Stage4Section;
        ASSERT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
        if (SceneId == 100 && StageNumber == 4) {
            trace.push_back(TraceFrame());
            for (const ObjectRecord& o : EnemyTable) {
                if (o.state == 0) continue;
                if (o.seenOnScreen != 0 && o.kind >= 10 && o.kind < 20) seen[o.kind - 10] = true;
                // In the frame after the upper route is taken the big tank is gone; the pillar, run
                // only on screen, goes when next in view, which the lower route never brings.
                otherRouteLived = otherRouteLived || (sectionBefore == 1 && o.kind == 19);
            }
            warped = warped || WarpActive != 0;
            secondBackground = secondBackground || BackgroundSet == 1;
            if (route == 0) route = Stage4Section;
            cleared = cleared || StageCleared != 0;
        }
        tally = tally || SceneId == 1002;
        stage5 = SceneId == 100 && StageNumber == 5;
    }
    // Boss and rear car, tank, ceiling hatch, turret, launcher hatch, ground gun, and the route's own:
    // the pillar above, the big tank below.
    for (int16_t kind : {10, 11, 12, 13, 14, 15, 16}) EXPECT_TRUE(seen[kind - 10]) << "kind " << kind;
    EXPECT_TRUE(seen[expectedRoute == 1 ? 8 : 9]);
    EXPECT_FALSE(otherRouteLived);
    EXPECT_TRUE(secondBackground);
    EXPECT_EQ(route, expectedRoute);
    EXPECT_TRUE(warped);
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(tally);
    EXPECT_TRUE(stage5) << "scene " << SceneId << " stage " << StageNumber << " after " << frames << " frames";
    CompareWithOtherBuild(traceName, trace);
}

TEST_F(Stage4RunTest, CrossBuildStage4PlaysFromItsTitleCardThroughTheLowerRouteToTheNextStage) {
    Play(/*climb=*/false, 2, "stage4_run_lower");
}

// Up the steps at the fork, the pillar shot down in the upper corridor, and down into the arena.
TEST_F(Stage4RunTest, CrossBuildStage4PlaysThroughTheUpperRouteToTheNextStage) {
    Play(/*climb=*/true, 1, "stage4_run_upper");
}

}  // namespace
