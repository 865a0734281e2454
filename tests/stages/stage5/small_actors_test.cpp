// The falling wall, the low tank and the crawler.
#include "stages/stage5/crawler.h"
#include "stages/stage5/falling_wall.h"
#include "stages/stage5/tank.h"

#include <cmath>

#include "tests/stages/stage5/stage5_fixture.h"

namespace {

constexpr int16_t kFallingWall = 14;
constexpr int16_t kTank = 10;
constexpr int16_t kCrawler = 11;

class SmallActorTest : public Stage5Test {
protected:
    // As the tank's wave code brings it: at its cell, facing the craft.
    static int16_t BringTank(int32_t column) {
        int16_t slot = Place(WaveEnemyTable, kWaveEnemyTableCount, kTank, column, 10);
        FaceObjectTowardPlayer(WaveEnemyTable, slot);
        return slot;
    }
};

TEST_F(SmallActorTest, TheWallFallsOnceTheGateIsOpenAndLetsTheLeftLockGoAsItLands) {
    int16_t slot = PlaceEnemy(kFallingWall, 10, 1);
    ObjectRecord& o = EnemyTable[slot];
    LeftLockX = 40;
    LeftLockEngaged = 1;
    Frame(30);
    EXPECT_EQ(o.state, 2);
    EXPECT_DOUBLE_EQ(o.x, 441);
    EXPECT_DOUBLE_EQ(o.y, 100);
    EXPECT_EQ(o.contactMode, 0);
    EXPECT_EQ(o.frame, 0);

    WallOpened = 1;
    int frames = 0;
    while (o.state != 0 && frames < 200) {
        Frame();
        ++frames;
        EXPECT_EQ(o.contactMode, 0);
        if (frames == 1) {
            EXPECT_EQ(o.frame, 1);
            EXPECT_DOUBLE_EQ(o.y, 100);  // it starts from rest
        }
        if (o.state != 0) {
            EXPECT_EQ(LeftLockEngaged, 1);
        }
    }
    // 100 + 0.15 * n(n - 1) / 2 first passes 920 on the 106th frame.
    EXPECT_EQ(frames, 106);
    EXPECT_EQ(LeftLockEngaged, 0);
    EXPECT_EQ(LeftLockX, 40);
    EXPECT_GT(ScreenShake.active, 0);
}

TEST_F(SmallActorTest, TheTankComesInBeyondTheEdgeStopsInItsBandAndFiresFourPairsUp) {
    int16_t slot = BringTank(20);
    const ObjectRecord& o = WaveEnemyTable[slot];
    Frame();
    EXPECT_EQ(o.life, 45);
    EXPECT_EQ(o.facing, 0);
    EXPECT_EQ(o.bodyHalfW, 124);
    EXPECT_EQ(o.partCountB, 9);
    EXPECT_EQ(o.partsB[8].kind, 37);
    EXPECT_DOUBLE_EQ(o.y, 440 - 33);

    // NORMAL: a pair every 6 frames once it stands; each stop takes the other muzzle spacing.
    std::vector<int> pairFrames;
    std::vector<double> spacing;
    for (int f = 1; f <= 400 && pairFrames.size() < 8; ++f) {
        ClearBullets();
        Frame();
        if (CountBullets(0) == 0) continue;
        ASSERT_EQ(CountBullets(0), 2);
        EXPECT_EQ(o.speed, 0);
        EXPECT_LE(std::fabs(PlayerState.x - o.x), 80);
        EXPECT_EQ(EnemyBulletTable[0].angle0, 768);
        EXPECT_DOUBLE_EQ(EnemyBulletTable[0].y0, o.y - 18);
        pairFrames.push_back(f);
        spacing.push_back(EnemyBulletTable[1].x0 - o.x);
    }
    ASSERT_EQ(pairFrames.size(), 8u);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(pairFrames[i] - pairFrames[i - 1], 6);
    EXPECT_DOUBLE_EQ(spacing[0], 76);
    EXPECT_DOUBLE_EQ(spacing[4], 50);
    // After the fourth pair it waits as long again; with the craft still in its band it stops
    // anew on the next frame and fires six frames on.
    EXPECT_EQ(pairFrames[4] - pairFrames[3], 24 + 5);
}

TEST_F(SmallActorTest, TheTankStopsWithTheCraftRightAboveIt) {
    int16_t slot = BringTank(20);
    ObjectRecord& o = WaveEnemyTable[slot];
    Frame();
    PlayerState.x = o.x;
    o.speed = 0;
    Frame();
    // It stops, and standing still it counts its first firing frame at once.
    EXPECT_EQ(o.workB, 2);
    EXPECT_EQ(o.workA, 1);
}

TEST_F(SmallActorTest, TheTankBurstsInFiveExplosionsOrLeavesOffScreen) {
    int16_t slot = BringTank(20);
    Frame();
    int medium = DrawsOf([] { SpawnMediumExplosion(0, 0, 1); });
    int small = DrawsOf([] { SpawnSmallExplosion(0, 0, 1); });
    WaveEnemyTable[slot].state = 3;
    uint32_t before = GameRandState();
    Frame();
    EXPECT_EQ(WaveEnemyTable[slot].state, 0);
    EXPECT_EQ(DrawsSince(before), 3 * medium + 2 * small);
    int effects = 0;
    for (const EffectRecord& e : EffectTable) effects += e.state != 0 ? 1 : 0;
    EXPECT_GT(effects, 5);

    slot = BringTank(20);
    Frame();
    ScrollX = -2000;
    Frame();
    EXPECT_EQ(WaveEnemyTable[slot].state, 0);
}

TEST_F(SmallActorTest, TheCrawlerWalksOffTheMapsLeftEnd) {
    int16_t slot = Place(WaveEnemyTable, kWaveEnemyTableCount, kCrawler, 2, 10);
    ObjectRecord& o = WaveEnemyTable[slot];
    o.seenOnScreen = 1;
    uint32_t before = GameRandState();
    Frame();
    EXPECT_EQ(DrawsSince(before), 1);
    EXPECT_EQ(o.contactMode, 0);
    EXPECT_DOUBLE_EQ(o.x, 100 - 1.6);
    int frames = 1;
    while (o.state != 0 && frames < 200) {
        Frame();
        ++frames;
        EXPECT_LE(o.frame, 5);
    }
    // From x 100 at 1.6 a frame it passes -16 on its 73rd step.
    EXPECT_EQ(frames, 73);
}

}  // namespace
