// Stage 3 played through the real frame loop from its title card: the input is scripted frame by
// frame from what the craft sees (drive on, stand under a train and fire up at it, drop down the
// shaft, drive back left and fire at the boss), while the test, never the game, keeps the craft's
// life topped up. It meets each actor, kills the boss, and sees the stage clear, the tally and
// stage 4's load.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <string>

#include "field/player.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/assets.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/random.h"
#include "frame/replay.h"
#include "frame/title_menu.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/replay_trace.h"
#include "tests/support/scripted_input.h"
#include "tests/support/work_folder.h"

namespace {

constexpr int16_t kNormal = 1;
constexpr int kMaxFrames = 30000;
constexpr int16_t kBoss = 10, kTrainA = 11, kTrainB = 12;

const ObjectRecord* FindEnemy(int16_t kind) {
    for (const ObjectRecord& o : EnemyTable)
        if (o.state != 0 && o.kind == kind) return &o;
    return nullptr;
}

struct Seen {
    bool trainA = false, trainAKilled = false, trainB = false, trainBKilled = false;
    bool regionB = false, regionA = false, lockReleased = false, lightTank = false;
    bool bossEngaged = false, bossKilled = false, cleared = false, tally = false, stage4 = false;
};

class Stage3PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        ASSERT_TRUE(StartUp());
        ASSERT_TRUE(RunFrame());  // the start-up scene: tables, resident pictures, settings
        std::memset(KeyCount, 0, sizeof KeyCount);
        std::memset(ButtonCount, 0, sizeof ButtonCount);
        KeyBinding[kActionShot] = 44;  // Z
        KeyBinding[kActionJump] = 45;  // X
    }
    void TearDown() override { ShutDown(); }

    // A START run from stage 3 with the main unit, as StartGame leaves it.
    static void BeginRun() {
        ResetForNewGame();
        Difficulty = kNormal;
        MenuCursor[0] = kPlayStart;
        DemoPlay = 0;
        PlayerStateRecord& p = PlayerState;
        for (int i = 1; i < kWeaponUnitCount; ++i) p.weaponOwned[i] = 0;
        p.totalMaxLife = p.weaponMaxLife[0];
        ReplayInput[0] = 0;
        ReplayFrame = 1;
        // Only stage 1 reseeds the generator; a run from stage 3 starts the sequence itself, so
        // that it plays alike whatever ran before it in the process.
        GameSrand(1);
        RankValue = 0;
        StageNumber = 3;
        SceneId = 99;
    }

    // Under a train the craft drives to and fro beneath the middle of its body, firing up at 45
    // degrees ahead of itself, so that its shots meet the body whichever way it faces.
    static std::string PatrolUnder(double middle) {
        double x = PlayerState.x;
        if (patrolRight_ && x > middle + 60) patrolRight_ = false;
        if (!patrolRight_ && x < middle - 60) patrolRight_ = true;
        return patrolRight_ ? "RIGHT+UP+Z" : "LEFT+UP+Z";
    }

    // The input of this frame, from what the craft sees; SHOT is held throughout, which fires.
    static std::string Decide() {
        const PlayerStateRecord& p = PlayerState;
        if (p.y < 600) {
            const ObjectRecord* a = FindEnemy(kTrainA);
            if (a != nullptr && a->state == 2 && a->phase >= 1) return PatrolUnder(a->x + a->bodyDx);
            if (LeftLockX < 0 || p.x < LeftLockX + 160) return "RIGHT+Z";
            const ObjectRecord* b = FindEnemy(kTrainB);
            if (b != nullptr && b->state == 2 && b->phase >= 1) return PatrolUnder(b->x + b->bodyDx);
            if (WallOpened == 0) return "UP+Z";
            // Over the smashed trapdoor, to drop down the shaft.
            return p.x < 6040 ? "RIGHT" : ".";
        }
        if (p.y < 1400 || LeftLockX >= 0) return ".";
        const ObjectRecord* boss = FindEnemy(kBoss);
        if (boss != nullptr && boss->state == 2 && BossEngaged == 1) return p.x > boss->x + 300 ? "LEFT+Z" : "Z";
        if (boss != nullptr && boss->state >= 3) return ".";
        return "LEFT+Z";
    }
    static inline bool patrolRight_ = true;

    static void Note(Seen& s) {
        const ObjectRecord* a = FindEnemy(kTrainA);
        if (a != nullptr && a->phase >= 1) s.trainA = true;
        if (a != nullptr && a->state == 4) s.trainAKilled = true;
        const ObjectRecord* b = FindEnemy(kTrainB);
        if (b != nullptr && b->phase >= 1) s.trainB = true;
        if (b != nullptr && b->state == 4) s.trainBKilled = true;
        s.regionB = s.regionB || MidBossDown == 1;
        s.regionA = s.regionA || WallOpened == 1;
        s.lockReleased = s.lockReleased || (s.regionA && LeftLockX == -1);
        for (const ObjectRecord& o : WaveEnemyTable) s.lightTank = s.lightTank || (o.state != 0 && o.kind == 10);
        s.bossEngaged = s.bossEngaged || BossEngaged == 1;
        const ObjectRecord* boss = FindEnemy(kBoss);
        if (boss != nullptr && boss->state == 4) s.bossKilled = true;
        s.cleared = s.cleared || StageCleared == 1;
    }
};

// Its trace, frame by frame, must be the same in the optimised build (CrossBuild).
TEST_F(Stage3PlayTest, CrossBuildTheStagePlaysFromItsTitleCardToTheBossesFallAndStage4Loads) {
    WorkFolder data(true);
    BeginRun();
    ASSERT_TRUE(RunFrame());
    ASSERT_EQ(SceneId, 100);
    // Every picture the stage's actors draw was loaded with the stage set.
    for (int row = 10; row <= 14; ++row) {
        EXPECT_GT(EnemyImageTable[row][0], 0) << "enemy row " << row;
        EXPECT_GT(EnemyImageTable[row][1], 0) << "enemy row " << row;
    }
    EXPECT_GT(WaveEnemyImageTable[10][0], 0);
    for (int row = 20; row <= 32; ++row) EXPECT_GT(PartImageTable[row][0], 0) << "part row " << row;
    for (int frame = 0; frame < 7; ++frame) {
        EXPECT_GT(PartImageTable[20][frame], 0);
        EXPECT_GT(PartImageTable[28][frame], 0);
    }
    for (int frame = 0; frame < 4; ++frame) EXPECT_GT(PartImageTable[21][frame], 0);
    for (int frame = 0; frame < 3; ++frame) EXPECT_GT(PartImageTable[30][frame], 0);
    for (int row = 0; row <= 2; ++row) EXPECT_GT(PropImageTable[row][0], 0) << "prop row " << row;
    Seen seen;
    std::vector<std::string> trace;
    int frame = 0;
    for (; frame < kMaxFrames; ++frame) {
        if (SceneId == 100 && StageNumber == 3) {
            HoldForFrame(StageFrame < 160 ? "." : Decide());
            SetUnitsLife(PlayerState.weaponMaxLife[0]);
            Note(seen);
        } else {
            HoldForFrame(".");
        }
        if (SceneId == 1002) seen.tally = true;
        ASSERT_TRUE(RunFrame()) << "frame " << frame;
        if (StageNumber == 3) trace.push_back(TraceFrame());
        if (SceneId == 100 && StageNumber == 4) {
            seen.stage4 = true;
            break;
        }
    }
    EXPECT_TRUE(seen.trainA);
    EXPECT_TRUE(seen.trainB);
    EXPECT_TRUE(seen.trainBKilled);
    EXPECT_TRUE(seen.regionB);
    EXPECT_TRUE(seen.regionA);
    EXPECT_TRUE(seen.lockReleased);
    EXPECT_TRUE(seen.lightTank);
    EXPECT_TRUE(seen.bossEngaged);
    EXPECT_TRUE(seen.bossKilled);
    EXPECT_TRUE(seen.cleared);
    EXPECT_TRUE(seen.tally);
    CompareWithOtherBuild("stage3_play", trace);
    EXPECT_TRUE(seen.stage4) << "after " << frame << " frames, scene " << SceneId << ", craft at " << PlayerState.x
                             << ", " << PlayerState.y;
}

}  // namespace
