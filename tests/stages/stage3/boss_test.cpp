#include "stages/stage3/boss.h"

#include <vector>

#include "objects/difficulty.h"
#include "tests/stages/stage3/stage3_fixture.h"

namespace {

constexpr int16_t kBoss = 10;

class Stage3BossTest : public Stage3Test {
protected:
    // The boss hangs at (420, 200) with the craft 240 px to its right.
    int16_t PlaceBoss() {
        PlayerState.x = 660;
        PlayerState.y = 380;
        ScrollX = -100;
        return PlaceEnemy(kBoss, 10, 5);
    }
};

TEST_F(Stage3BossTest, SetUpEngagesTheFightOnItsFirstFrameInView) {
    ScrollX = -3000;
    int16_t s = PlaceBoss();
    ScrollX = -3000;
    EnemyFrames(3);
    const ObjectRecord& o = EnemyTable[s];
    EXPECT_EQ(o.life, 4200);
    EXPECT_EQ(BossGaugeMax[0], 4200);
    EXPECT_EQ(BossGaugeValue[0], 4200);
    EXPECT_EQ(o.partCountA, 6);
    EXPECT_EQ(o.partCountB, 5);
    EXPECT_EQ(o.hitRadius[0], 75);
    EXPECT_EQ(o.hitDx[0], -45);
    EXPECT_EQ(BossEngaged, 0);
    EXPECT_DOUBLE_EQ(o.x, 420);
    ScrollX = -100;
    EnemyFrames();
    EXPECT_EQ(BossEngaged, 1);
    EXPECT_EQ(BossState, 1);
}

// The windows of the 1500-frame cycle by the boss's count, with the weapons each orders.
TEST_F(Stage3BossTest, TheAttackWindowFollowsTheCycle) {
    int16_t s = PlaceBoss();
    EnemyFrames();
    ObjectRecord& o = EnemyTable[s];
    struct Case {
        int32_t count;
        int32_t window;
    };
    for (Case c : {Case{1, 0}, {300, 0}, {301, 0}, {400, 0}, {401, 1}, {700, 1}, {701, 2}, {1000, 2}, {1001, 3},
                   {1499, 3}, {1500, 0}, {1901, 1}}) {
        o.frameCounter = c.count - 1;
        EnemyFrames();
        EXPECT_EQ(o.workA, c.window) << "count " << c.count;
    }
    // Each window's first order, with the parts held still so the orders stay readable.
    struct Order {
        int32_t count;
        int list;  // 0 partsA, 1 partsB
        int16_t index;
        int16_t command;
    };
    int16_t i20 = IntervalByDifficulty(20), i120 = IntervalByDifficulty(120);
    int16_t i170 = IntervalByDifficulty(170), i40 = IntervalByDifficulty(40);
    int16_t i130 = IntervalByDifficulty(130), i30 = IntervalByDifficulty(30);
    for (Order r : {Order{i120 + i20, 0, 0, 12}, {i120 + i20, 0, 5, 1}, {(420 / i170 + 1) * i170 + i40, 0, 4, 100},
                    {(720 / i130 + 1) * i130 + i30, 1, 4, 1}}) {
        for (PartRecord& p : o.partsA) p.command = 0;
        for (PartRecord& p : o.partsB) p.command = 0;
        o.frameCounter = r.count - 1;
        for (PartRecord& p : o.partsA) p.kind = 0, p.state = 0;
        for (PartRecord& p : o.partsB) p.kind = 0, p.state = 0;
        EnemyFrames();
        const PartRecord& p = r.list == 0 ? o.partsA[r.index] : o.partsB[r.index];
        EXPECT_EQ(p.command, r.command) << "count " << r.count;
    }
}

// Segment angles from the end cannon's angle k and the swing s, the division truncating toward
// zero before the wrap.
TEST_F(Stage3BossTest, ArmSegmentAnglesFollowTheEndCannon) {
    struct Case {
        bool armA;
        int16_t index, k, s, angle;
    };
    const Case cases[] = {
        {true, 1, 128, 0, 512},   {true, 1, 127, 5, 516},  // -3 / 2 is -1
        {true, 2, 64, 0, 308},    {true, 3, 0, 32, 32},    // -192 + 256 - 32
        {true, 1, 900, 10, 656},                           // 1158 + 522 wraps
        {false, 0, 1, 0, 502},                             // -254 / 3 is -84
        {false, 1, 256, 0, 469},  {false, 2, 64, 10, 224},  // -128 / 3 is -42
        {false, 2, 400, 0, 437},                           // (800 - 256) / 3 = 181, + 256
        {false, 3, 100, 20, 120}, {false, 2, 1000, 0, 1000},  // 837 raised to k
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Stage3ArmSegmentAngle(c.armA, c.index, c.k, c.s), c.angle)
            << (c.armA ? "A" : "B") << c.index << " k " << c.k << " s " << c.s;
    }
}

// A command of 100: the guide line for 70 frames with the boss braking to a stand from the next
// frame, then the 30-frame beam with its sound.
TEST_F(Stage3BossTest, TheBeamCannonShowsItsGuideLineThenFiresAndTheBossStandsMeanwhile) {
    int16_t s = PlaceBoss();
    EnemyFrames();
    ObjectRecord& o = EnemyTable[s];
    o.frameCounter = 500;  // window 1, clear of new orders
    PartRecord& cannon = o.partsA[4];
    cannon.command = 100;
    int guide = 0, beam = 0, soundFrame = -1;
    for (int frame = 1; frame <= 110; ++frame) {
        int g = LiveBullets(10), b = LiveBullets(11);
        o.frameCounter = 500;
        o.partsA[0].command = 0;
        EnemyFrames();
        guide += LiveBullets(10) > g;
        beam += LiveBullets(11) > b;
        if (SeRequest[19] && soundFrame < 0) soundFrame = frame;
        if (frame == 1) {
            EXPECT_EQ(o.workB, 1);
        }
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        if (frame == 40) {
            EXPECT_EQ(o.speed, 0);
        }
    }
    EXPECT_EQ(guide, 70);
    EXPECT_EQ(beam, 30);
    EXPECT_EQ(soundFrame, 71);
    EXPECT_EQ(o.workB, 0);
}

// A burst command of 12 glows each frame until the gun's next count of eight, charges for eight
// counts and fires its four shots eight frames apart.
TEST_F(Stage3BossTest, TheBurstGunChargesThenFiresFourShotsEightFramesApart) {
    int16_t s = PlaceBoss();
    EnemyFrames();
    ObjectRecord& o = EnemyTable[s];
    PartRecord& gun = o.partsA[0];
    gun.counter = 3;  // counts 4, 5, ... from the next frame: the first multiple of 8 comes in 5 frames
    gun.command = 12;
    std::vector<int> shots;
    int glows = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        o.frameCounter = 600;  // clear of the boss's own orders
        int before = LiveBullets(25);
        EnemyFrames();
        if (LiveBullets(25) > before) shots.push_back(frame);
        glows += LiveBullets(19);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
    }
    EXPECT_EQ(glows, 5);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0], 5 + 8 * 8);
    EXPECT_EQ(shots[3] - shots[0], 24);
    EXPECT_EQ(gun.command, 0);
}

// Above the line to the arena's fixed point the aimed cannon turns to that point.
TEST_F(Stage3BossTest, TheAimedBeamCannonTurnsToTheArenaPointWhenTheCraftIsAboveItsLine) {
    int16_t s = PlaceEnemy(kBoss, 25, 30);  // (1020, 1200): the point lies down to the right
    ScrollX = -800;
    ScrollY = -1000;
    PlayerState.x = 1300;
    PlayerState.y = 1250;  // about level with the cannon, above the point's line
    EnemyFrames();
    ObjectRecord& o = EnemyTable[s];
    o.frameCounter = 800;  // window 2
    EnemyFrames(150);
    const PartRecord& cannon = o.partsB[4];
    int toPoint = AngleBetween(cannon.x, cannon.y, 1280, 1560);
    int toCraft = AngleBetween(cannon.x, cannon.y, PlayerState.x, PlayerState.y + 16);
    ASSERT_GT(toPoint, 64);
    ASSERT_TRUE(toCraft > 256 || toCraft < toPoint);
    EXPECT_LE(std::abs(cannon.angle - (toPoint + cannon.aux1)), 4);
    // Below that line, steeper than the point, it aims at the craft.
    PlayerState.x = 1060;
    PlayerState.y = 1560;
    EnemyFrames(150);
    toCraft = AngleBetween(cannon.x, cannon.y, PlayerState.x, PlayerState.y + 16);
    ASSERT_GT(toCraft, AngleBetween(cannon.x, cannon.y, 1280, 1560));
    ASSERT_LT(toCraft, 256);
    EXPECT_LE(std::abs(cannon.angle - (toCraft + cannon.aux1)), 4);
}

// The death: a 24-count burst, the wreck's fall to y 1540, the final burst there and the stage
// cleared on that frame, with the generator's draws counted.
TEST_F(Stage3BossTest, TheDeathFallClearsTheStageWhenTheWreckLands) {
    int16_t s = PlaceEnemy(kBoss, 25, 37);  // y 1480
    ScrollX = -800;
    ScrollY = -1200;
    PlayerState.x = 1260;
    PlayerState.y = 1560;
    EnemyFrames(2);
    ObjectRecord& o = EnemyTable[s];
    o.state = 3;
    uint32_t before = GameRandState();
    int clearFrame = -1;
    for (int frame = 1; frame <= 400 && clearFrame < 0; ++frame) {
        EnemyFrames();
        if (frame == 25) {
            EXPECT_EQ(o.frame, 1);
            EXPECT_EQ(SeRequest[45], 1);
        }
        if (StageCleared == 1) clearFrame = frame;
    }
    // 60 px at 0.075 px per frame squared from frame 25: 41 frames, then one count to the burst.
    EXPECT_EQ(clearFrame, 67);
    EXPECT_GE(o.y, 1540);
    EXPECT_EQ(BossState, -1);
    EXPECT_EQ(SeRequest[11], 1);
    EXPECT_EQ(ScreenShake.active, 1);
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 1345);
    EXPECT_EQ(o.partsA[0].state, 0);
    EXPECT_EQ(o.partsB[0].state, 0);
    EnemyFrames(50);
    EXPECT_EQ(o.state, 4);
    EXPECT_EQ(o.frameCounter, 10050);
}

}  // namespace
