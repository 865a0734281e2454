#include "stages/stage3/light_tank.h"

#include "objects/difficulty.h"
#include "objects/spawning.h"
#include "tests/stages/stage3/stage3_fixture.h"

namespace {

constexpr int16_t kLightTank = 10;

class Stage3LightTankTest : public Stage3Test {
protected:
    // A tank as wave code 96 sends it from a cell on row 9, facing the craft.
    static int16_t Spawn(int32_t column) {
        std::memset(WaveAliveCount, 0, sizeof WaveAliveCount);
        std::memset(WaveCooldown, 0, sizeof WaveCooldown);
        SpawnWaveEnemy(column, 9, kLightTank, 30, 1);
        for (int16_t s = 0; s < kWaveEnemyTableCount; ++s)
            if (WaveEnemyTable[s].state == 1) return s;
        return -1;
    }
    static void WaveFrames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            UpdateObjectTable(WaveEnemyTable, 1, kWaveEnemyTableCount);
            ++StageFrame;
        }
    }
};

// From a cell behind the craft it enters 270 px beyond the view's left edge facing right; from one
// level with the craft, beyond the right edge facing left.
TEST_F(Stage3LightTankTest, ItEntersBeyondTheEdgeOnTheCellsSideOfTheCraft) {
    ScrollX = -1000;
    PlayerState.x = 1300;
    int16_t s = Spawn(20);  // x 820
    ASSERT_GE(s, 0);
    WaveFrames();
    const ObjectRecord& o = WaveEnemyTable[s];
    EXPECT_EQ(o.facing, 1);
    EXPECT_DOUBLE_EQ(o.x, 1000 - 270 + 2.4);
    EXPECT_DOUBLE_EQ(o.y, 360);
    EXPECT_EQ(o.life, 240);
    EXPECT_EQ(o.workA, WrapAngle(384 - 6));
    EXPECT_EQ(o.partCountB, 2);
    EXPECT_EQ(o.partsB[1].hitMode, 1);
    EXPECT_EQ(o.partsB[1].hitRadius[0], 8);
    EXPECT_EQ(WaveCooldown[kLightTank], 2);

    std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
    std::memset(WaveCooldown, 0, sizeof WaveCooldown);
    s = Spawn(32);  // x 1300, level with the craft
    WaveFrames();
    EXPECT_EQ(WaveEnemyTable[s].facing, 0);
    EXPECT_DOUBLE_EQ(WaveEnemyTable[s].x, 1000 + 640 + 270 - 2.4);
    EXPECT_EQ(WaveEnemyTable[s].workA, 128 + 6);
}

// It eases off by 0.1 a frame only within 320 to 330 px, and charges from 80 to 90 px, gaining
// 0.05 a frame until past 3.2; the ball circles 248 px out, along the arm.
TEST_F(Stage3LightTankTest, ItEasesOffInTheOuterWindowChargesFromCloseInAndSwingsItsBall) {
    ScrollX = -1000;
    PlayerState.x = 1400;
    int16_t s = Spawn(20);
    ObjectRecord& o = WaveEnemyTable[s];
    WaveFrames();
    o.x = 1400 - 335;
    std::vector<double> speeds;
    for (int i = 0; i < 250; ++i) {
        WaveFrames();
        speeds.push_back(o.speed);
    }
    // It reads the distance before it moves: at 2.4 a frame from 335 px its frames 4 to 7 see
    // 327.8 to 321.2, each taking 0.1 off.
    EXPECT_DOUBLE_EQ(speeds[2], 2.4);
    EXPECT_NEAR(speeds[3], 2.3, 1e-9);
    EXPECT_NEAR(speeds[6], 2.0, 1e-9);
    EXPECT_NEAR(speeds[60], 2.0, 1e-9);
    EXPECT_EQ(o.workB, 1);
    EXPECT_GT(o.speed, 3.2);
    EXPECT_LT(o.speed, 3.2 + 0.05 + 1e-9);
    const PartRecord& ball = o.partsB[1];
    EXPECT_NEAR(ball.x, RotatedX(o.x, 0, 248, static_cast<int16_t>(o.workA)), 1e-9);
    EXPECT_NEAR(ball.y, RotatedY(o.y + 17, 0, 248, static_cast<int16_t>(o.workA)), 1e-9);
    EXPECT_EQ(o.partsB[0].angle, WrapAngle(o.workA + 256));

    // The frame it closes to within 80 to 90 px it charges, and already gains its first 0.05.
    o.workB = 0;
    o.speed = 2.0;
    o.x = 1400 - 85;
    WaveFrames();
    EXPECT_EQ(o.workB, 1);
    EXPECT_NEAR(o.speed, 2.05, 1e-9);
    EXPECT_NEAR(o.x, 1400 - 85 + 2.05, 1e-9);
}

// It goes when it leaves the view by its margins, and bursts, ball and all, when the boss fight begins.
TEST_F(Stage3LightTankTest, ItLeavesBeyondItsMarginsAndBurstsWhenTheBossFightBegins) {
    ScrollX = -1000;
    PlayerState.x = 1300;
    int16_t s = Spawn(20);
    WaveFrames(2);
    ScrollX = -3000;
    WaveFrames();
    EXPECT_EQ(WaveEnemyTable[s].state, 0);

    ScrollX = -1000;
    std::memset(WaveCooldown, 0, sizeof WaveCooldown);
    s = Spawn(20);
    WaveFrames(2);
    BossState = 1;
    int before = LiveEffects();
    WaveFrames();
    EXPECT_EQ(WaveEnemyTable[s].state, 0);
    EXPECT_EQ(WaveEnemyTable[s].partsB[1].state, 0);
    EXPECT_GT(LiveEffects(), before);
    // The ball bursts where the tank's last move and turn put it.
    const ObjectRecord& o = WaveEnemyTable[s];
    EXPECT_NEAR(o.partsB[1].x, RotatedX(o.x, 0, 248, static_cast<int16_t>(o.workA)), 1e-9);
    EXPECT_NEAR(o.partsB[1].y, RotatedY(o.y + 17, 0, 248, static_cast<int16_t>(o.workA)), 1e-9);
}

// A tank that leaves the view still ends that frame as any other: on a count of 32 it puffs its
// exhaust (one draw), and on the frame the boss fight begins it bursts where it went. Its ball
// bursts beside it (48 draws, 17 effects).
TEST_F(Stage3LightTankTest, ATankLeavingTheViewStillPuffsAndBurstsInThatFrame) {
    constexpr int16_t kMediumExplosionSound = 13;
    struct Case {
        int16_t bossState;
        int32_t count;  // the count the leaving frame reaches
        int effects, draws;
        bool medium;
    };
    for (Case c : {Case{0, 64, 18, 49, false}, {0, 65, 17, 48, false}, {1, 65, 36, 102, true}}) {
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        BossState = 0;
        ScrollX = -1000;
        PlayerState.x = 1300;
        int16_t s = Spawn(20);
        WaveFrames(2);
        ObjectRecord& o = WaveEnemyTable[s];
        o.frameCounter = c.count - 1;
        ScrollX = -3000;
        BossState = c.bossState;
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(SeRequest, 0, sizeof SeRequest);
        uint32_t before = GameRandState();
        WaveFrames();
        EXPECT_EQ(o.state, 0) << "count " << c.count;
        EXPECT_EQ(o.partsB[1].state, 0) << "count " << c.count;
        EXPECT_EQ(LiveEffects(), c.effects) << "boss " << c.bossState << " count " << c.count;
        EXPECT_EQ(DrawsBetween(before, GameRandState()), c.draws) << "boss " << c.bossState << " count " << c.count;
        EXPECT_EQ(SeRequest[kMediumExplosionSound] != 0, c.medium) << "boss " << c.bossState;
    }
}

// Code 96 acts on the edge columns only, and never for a cell right of the craft.
TEST_F(Stage3LightTankTest, WaveCode96SendsTanksOnlyFromEdgeColumnsNotRightOfTheCraft) {
    constexpr int16_t kCode96 = 96;
    PlayerState.x = 1000;
    PlayerState.moveCode = 1;  // driving left, toward the left edge: phases one interval apart
    int16_t d = IntervalByDifficultyRank(30);
    struct Case {
        uint16_t side;
        int32_t column;
        bool spawns;
    };
    for (Case c : {Case{1, 10, true}, {2, 10, true}, {3, 10, false}, {4, 10, false}, {1, 24, true}, {1, 25, false}}) {
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        std::memset(WaveCooldown, 0, sizeof WaveCooldown);
        int spawned = 0;
        for (int f = 0; f < 2 * d; ++f) {
            StageFrame = 1000 + f;
            DispatchMapObjectCode(kCode96, c.column, 9, c.side);
            std::memset(WaveCooldown, 0, sizeof WaveCooldown);
            std::memset(WaveAliveCount, 0, sizeof WaveAliveCount);
            for (ObjectRecord& o : WaveEnemyTable) spawned += o.state == 1, o.state = 0;
        }
        EXPECT_EQ(spawned > 0, c.spawns) << "side " << c.side << " column " << c.column;
    }
    StageNumber = 4;
    std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
    for (int f = 0; f < 2 * d; ++f) {
        StageFrame = 1000 + f;
        DispatchMapObjectCode(kCode96, 10, 9, 1);
    }
    for (ObjectRecord& o : WaveEnemyTable) EXPECT_EQ(o.state, 0);
}

}  // namespace
