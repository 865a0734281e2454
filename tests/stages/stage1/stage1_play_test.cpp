// Stage 1 played through the real frame loop on the generated data, from the stage's title card
// to the boss's death, the tally and stage 2's load. The input is scripted frame by frame from
// what the craft sees ahead: drive right firing, jump what stands in the way, hold back before a
// wall or a vehicle while shooting it. The test, never the game, keeps the craft's life topped up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "field/player.h"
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
#include "tools/datagen/stage1_way_ahead.h"

namespace {

constexpr int kMaxFrames = 24000;
constexpr int kPadRight = 1 << 2;
constexpr int kPadShot = 1 << 4;
constexpr int kPadJump = 1 << 5;
// The craft holds back this far before a wall or a vehicle that stands in play.
constexpr double kHoldBack = 260;
constexpr int kJumpHoldFrames = 22;

constexpr int16_t kMidBoss = 12;

bool BlockerAhead() { return Stage1BlockerAhead(kHoldBack); }
bool ObstacleAhead() { return Stage1ObstacleAhead(); }

// Exact per frame and short enough to keep: the head of the trace line and a hash of all of it.
std::string TraceDigest(const std::string& line) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : line) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    char tail[24];
    std::snprintf(tail, sizeof tail, " #%016llx", static_cast<unsigned long long>(h));
    return line.substr(0, line.find(" | score")) + tail;
}

class Stage1PlayTest : public ::testing::Test {
protected:
    // The run reseeds the game's sequence as stage 1 does; afterwards it leaves the sequence as it
    // found it, so that a later run in the process that does not seed it plays as it would alone.
    void SetUp() override { savedRand_ = GameRandState(); }
    void TearDown() override {
        ShutDown();
        GameSrand(savedRand_);
    }

    // The input of the next frame, from the state the last one left.
    int Script() {
        if (SceneId != 100 || StageFrame < 160) return 0;
        int bits = kPadShot;
        bool blocked = BlockerAhead();
        if (!blocked) bits |= kPadRight;
        const PlayerStateRecord& p = PlayerState;
        // Held up by something the look-ahead missed (a low pillbox pushing back): jump it.
        if ((bits & kPadRight) == 0 || p.x > bestX_ + 1) {
            bestX_ = p.x;
            stuck_ = 0;
        } else {
            ++stuck_;
        }
        if (jumpFrames_ > 0) {
            --jumpFrames_;
            bits |= kPadJump;
        } else if (!blocked && p.airFrames == 0 && !jumpHeld_ && (ObstacleAhead() || stuck_ > 40)) {
            jumpFrames_ = kJumpHoldFrames;
            bits |= kPadJump;
            stuck_ = 0;
        }
        jumpHeld_ = (bits & kPadJump) != 0;
        return bits;
    }

    void TopUpLife() {
        PlayerStateRecord& p = PlayerState;
        for (int u = 0; u < kWeaponUnitCount; ++u)
            if (p.weaponOwned[u] == 1) p.weaponLife[u] = p.weaponMaxLife[u];
    }

    WorkFolder folder_{/*withData=*/true};
    int jumpFrames_ = 0;
    bool jumpHeld_ = false;
    int stuck_ = 0;
    double bestX_ = 0;
    uint32_t savedRand_ = 0;
};

TEST_F(Stage1PlayTest, CrossBuildTheStagePlaysFromItsTitleCardThroughEachActorToStage2) {
    fake::Reset();
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());  // the start-up scene: tables, resident pictures, settings
    // Whatever ran before in the process, the run starts with nothing held.
    std::memset(KeyCount, 0, sizeof KeyCount);
    std::memset(ButtonCount, 0, sizeof ButtonCount);
    // A START run on NORMAL with the main unit alone, as the title and its menu leave it.
    ResetForNewGame();
    Difficulty = 1;
    MenuCursor[0] = 0;
    DemoPlay = 0;
    PlayerState.weaponOwned[0] = 1;
    for (int u = 1; u < kWeaponUnitCount; ++u) PlayerState.weaponOwned[u] = 0;
    StartGame();
    ASSERT_EQ(SceneId, 99);

    std::vector<std::string> trace;
    bool sawTitleCard = false, sawWallOpen = false, sawMidBoss = false, sawCannonSunk = false;
    bool sawAirship = false, sawBirds = false, sawGateDown = false, sawBossFight = false;
    bool sawClear = false, sawTally = false;
    int clearFrame = -1;
    for (int f = 0; f < kMaxFrames && !(StageNumber == 2 && SceneId == 100); ++f) {
        fake::padBits = Script();
        if (SceneId == 100) TopUpLife();
        ASSERT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
        if (SceneId == 100 && StageNumber == 1) {
            trace.push_back(TraceDigest(TraceFrame()));
            if (StageFrame < 160) sawTitleCard = true;
            sawWallOpen = sawWallOpen || WallOpened == 1;
            sawCannonSunk = sawCannonSunk || CannonWallSunkFlag == 1;
            sawGateDown = sawGateDown || BossGateDestroyedFlag == 1;
            sawBossFight = sawBossFight || (BossEngaged == 1 && BossState == 1);
            for (const ObjectRecord& o : EnemyTable)
                if (o.kind == kMidBoss && o.state == 4) sawMidBoss = true;
            for (const ObjectRecord& o : PropTable) {
                if (o.state == 2 && o.kind == 0 && o.phase == 1) sawAirship = true;
                if (o.state == 2 && o.kind == 1) sawBirds = true;
            }
            if (StageCleared == 1 && !sawClear) {
                sawClear = true;
                clearFrame = f;
                EXPECT_EQ(BossState, -1);
            }
        }
        if (SceneId == 1002) sawTally = true;
    }
    EXPECT_TRUE(sawTitleCard);
    EXPECT_TRUE(sawWallOpen);
    EXPECT_TRUE(sawMidBoss) << "the mid-boss was not beaten";
    EXPECT_TRUE(sawCannonSunk);
    EXPECT_TRUE(sawAirship);
    EXPECT_TRUE(sawBirds);
    EXPECT_TRUE(sawGateDown);
    EXPECT_TRUE(sawBossFight);
    EXPECT_TRUE(sawClear) << "stage not cleared; the craft stood at x " << PlayerState.x;
    EXPECT_GT(clearFrame, 0);
    EXPECT_TRUE(sawTally);
    ASSERT_EQ(StageNumber, 2);
    ASSERT_EQ(SceneId, 100);
    EXPECT_EQ(StageFrame, 0);
    CompareWithOtherBuild("stage1_play", trace);
}

}  // namespace
