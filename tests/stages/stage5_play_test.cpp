// Stage 5 played whole on the real loop: from its title card through every actor to the boss's
// death, the tally and the load of stage 6, with the craft driven by a simple pilot and its life
// kept topped up by the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "field/player.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/run_flow.h"
#include "frame/title_menu.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/replay_trace.h"
#include "tests/support/work_folder.h"

namespace {

constexpr int kKeyShot = 44;
constexpr int kKeyJump = 45;
constexpr int kKeyRight = 205;

// A frame of the run in a few bytes: its head and a hash of its whole trace line, so that the
// optimised and the sanitizer build can compare thousands of frames.
std::string CompactTraceFrame() {
    std::string line = TraceFrame();
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
    char out[64];
    std::snprintf(out, sizeof out, " %016llx", static_cast<unsigned long long>(h));
    return line.substr(0, line.find('|')) + out;
}

// What the craft has met on the way, read off the tables as the stage plays.
struct Met {
    bool tank = false, crawler = false, drillThrust = false, drillsGone = false, bigTank = false;
    bool fortress = false, fortressDown = false, wallFell = false, boss = false, bossRaised = false;
    bool bossInReach = false;
    int drills = 0;
};

class Stage5PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        ASSERT_TRUE(StartUp());
        ASSERT_TRUE(RunFrame());  // the start-up scene
    }
    void TearDown() override { ShutDown(); }

    // The pilot drives right with the gun firing, and jumps a wall or a pit in its way. In the
    // middle of the drill corridor it waits until it has seen a drill thrust (they start at random).
    void Pilot() {
        const PlayerStateRecord& p = PlayerState;
        std::memset(fake::keys, 0, sizeof fake::keys);
        fake::keys[kKeyShot] = 1;
        bool waiting = p.x > kDrillWaitX && !met_.drillThrust && waited_ < kDrillWaitFrames;
        if (waiting) ++waited_;
        fake::keys[kKeyRight] = waiting ? 0 : 1;
        int32_t ahead = static_cast<int32_t>((p.x + 48) / 40);
        bool blocked = ahead < MapWidth && MapCollision[kGround][ahead] == 1;
        bool pit = ahead < MapWidth && MapCollision[kFloor][ahead] < 0;
        if (jumpHeld_ > 0) {
            --jumpHeld_;
            fake::keys[kKeyJump] = 1;
        } else if (p.airFrames == 0 && (blocked || pit) && !jumpedLastFrame_) {
            jumpHeld_ = 20;
            fake::keys[kKeyJump] = 1;
        }
        jumpedLastFrame_ = fake::keys[kKeyJump] != 0;
    }
    void TopUp() {
        PlayerStateRecord& p = PlayerState;
        for (int u = 0; u < kWeaponUnitCount; ++u) {
            if (p.weaponOwned[u]) p.weaponLife[u] = p.weaponMaxLife[u];
        }
    }
    void Watch() {
        for (const ObjectRecord& o : WaveEnemyTable) {
            if (o.state == 0) continue;
            met_.tank |= o.kind == 10;
            met_.crawler |= o.kind == 11;
        }
        int drills = 0;
        for (const ObjectRecord& o : EnemyTable) {
            if (o.state == 0) continue;
            if (o.kind == 12 || o.kind == 13) {
                ++drills;
                met_.drillThrust |= o.seenOnScreen && o.partsA[0].command > 0;
            }
            met_.bigTank |= o.kind == 2 && o.seenOnScreen;
            met_.fortress |= o.kind == 11 && o.seenOnScreen;
            met_.wallFell |= o.kind == 14 && o.workA != 0 && o.y > 600;
            met_.boss |= o.kind == 10 && BossEngaged;
            met_.bossInReach |= o.kind == 10 && BossEngaged && o.x <= LeftLockX + 560;
            met_.bossRaised |= o.kind == 10 && o.footHeight >= 236;
        }
        if (met_.drills == 0) met_.drills = drills;

        met_.drillsGone |= met_.drills > 0 && StageWorkValue == 9999 && drills < met_.drills;
        met_.fortressDown |= WallOpened == 1 && MidBossDown == 1;
    }

    static constexpr double kDrillWaitX = 2900;
    static constexpr int kDrillWaitFrames = 900;
    static constexpr int kGround = 10;
    static constexpr int kFloor = 11;
    WorkFolder folder_{/*withData=*/true};
    Met met_;
    int jumpHeld_ = 0;
    int waited_ = 0;
    bool jumpedLastFrame_ = false;
};

TEST_F(Stage5PlayTest, CrossBuildFromItsTitleCardThroughTheBossToStageSix) {
    // A START run on NORMAL with units 1 and 2, as the menu leaves it, begun at stage 5.
    // Play starts as in a fresh program: the game's sequence at its first state, no rank yet,
    // whatever a test before this one in the same process left.
    GameSrand(1);
    RankValue = 0;
    MenuCursor[0] = kPlayStart;
    DemoPlay = 0;
    Difficulty = 1;
    ResetForNewGame();
    PlayerState.weaponOwned[1] = 1;
    PlayerState.weaponOwned[2] = 1;
    StartGame();
    StageNumber = 5;
    ASSERT_TRUE(RunFrame());
    ASSERT_EQ(SceneId, 100);
    ASSERT_EQ(StageNumber, 5);

    std::vector<std::string> trace;
    int frames = 0;
    int clearedAt = -1;
    for (; frames < 30000 && SceneId == 100 && !HasFatalFailure(); ++frames) {
        Pilot();
        TopUp();
        ASSERT_TRUE(RunFrame());
        Watch();
        trace.push_back(CompactTraceFrame());
        if (StageCleared && clearedAt < 0) clearedAt = frames;
    }
    EXPECT_TRUE(met_.tank);
    EXPECT_TRUE(met_.crawler);
    EXPECT_GT(met_.drills, 0);
    EXPECT_TRUE(met_.drillThrust);
    EXPECT_TRUE(met_.bigTank);
    EXPECT_TRUE(met_.drillsGone);
    EXPECT_TRUE(met_.fortress);
    EXPECT_TRUE(met_.fortressDown);
    EXPECT_TRUE(met_.wallFell);
    EXPECT_TRUE(met_.boss);
    EXPECT_TRUE(met_.bossRaised);
    // The arena lies behind the left lock, and the boss fought within its reach of it.
    EXPECT_TRUE(met_.bossInReach);
    EXPECT_GT(PlayerState.x, LeftLockX);
    EXPECT_EQ(LeftLockEngaged, 1);
    ASSERT_GE(clearedAt, 0) << "the boss still stands after " << frames << " frames";
    EXPECT_EQ(BossState, -1);
    ASSERT_EQ(SceneId, 1002);

    // The tally, the story demo before stage 6 (left with JUMP), and stage 6's load.
    std::set<int32_t> scenes;
    for (int i = 0; i < 20000 && !(SceneId == 100 && StageNumber == 6) && !HasFatalFailure(); ++i) {
        std::memset(fake::keys, 0, sizeof fake::keys);
        if (SceneId == 5001 && i % 2 == 0) fake::keys[kKeyJump] = 1;
        ASSERT_TRUE(RunFrame());
        scenes.insert(SceneId);
    }
    EXPECT_TRUE(scenes.count(5000));
    EXPECT_TRUE(scenes.count(99));
    EXPECT_EQ(SceneId, 100);
    EXPECT_EQ(StageNumber, 6);
    CompareWithOtherBuild("stage5_play", trace);
}

}  // namespace
