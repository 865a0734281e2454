#include "stages/stage5/boss.h"

#include <cmath>

#include "tests/stages/stage5/stage5_fixture.h"

namespace {

constexpr int16_t kBoss = 10;
constexpr int32_t kRollingShell = 4;
constexpr int32_t kBeamSegment = 15;
constexpr int32_t kChargeGlow = 16;
constexpr int32_t kBeamRing = 18;

// Behind: beam cannon, heavy gun, long barrel, plate, cover, flag. In front: aimed gun first.
constexpr int kCannon = 0, kHeavyGun = 1, kLongBarrel = 2, kPlate = 3;
constexpr int kAimedGun = 0;

class Stage5BossTest : public Stage5Test {
protected:
    void SetUp() override {
        Stage5Test::SetUp();
        // The left lock at the map's start puts the whole test field within the boss's reach.
        LeftLockX = 0;
    }
    // On cell (12, 10): x 500, standing on the floor 120 px up; set up and engaged in one frame.
    int16_t Engage() {
        int16_t slot = PlaceEnemy(kBoss, 12, 10);
        Frame();
        return slot;
    }
    // One call of its handler at a count of its cycle, its parts' commands and the bullets cleared.
    static void RunAt(int16_t slot, int32_t count) {
        ObjectRecord& o = EnemyTable[slot];
        for (PartRecord& p : o.partsA) p.command = 0;
        for (PartRecord& p : o.partsB) p.command = 0;
        ClearBullets();
        o.frameCounter = count;
        UpdateStage5Boss(slot);
    }
};

TEST_F(Stage5BossTest, SetsUpStandingOnItsWheelsAndEngagesOnceOnScreen) {
    int16_t slot = PlaceEnemy(kBoss, 30, 10);
    const ObjectRecord& o = EnemyTable[slot];
    // Beyond its margin it only waits.
    Frame(5);
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(BossEngaged, 0);
    EXPECT_EQ(o.life, 4500);
    EXPECT_EQ(BossGaugeMax[0], 4500);
    EXPECT_DOUBLE_EQ(o.y, 440 - 120);
    EXPECT_DOUBLE_EQ(o.speed, 4.8);
    EXPECT_EQ(o.workA, 200);
    ASSERT_EQ(o.partCountA, 6);
    ASSERT_EQ(o.partCountB, 15);
    const int kindsA[6] = {29, 28, 27, 30, 31, 35};
    const int kindsB[15] = {20, 32, 33, 34, 32, 33, 34, 21, 21, 21, 21, 21, 21, 21, 21};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(o.partsA[i].kind, kindsA[i]) << i;
    for (int i = 0; i < 15; ++i) EXPECT_EQ(o.partsB[i].kind, kindsB[i]) << i;
    EXPECT_EQ(o.partsB[14].angle, 64);
    EXPECT_EQ(o.partsB[13].angle, 128);

    ScrollX = -(30 * 40 + 20 - 640 - 200);
    Frame();
    EXPECT_EQ(BossEngaged, 1);
    EXPECT_EQ(BossState, 1);
    EXPECT_EQ(BossGaugeValue[0], 4500);
    // Far from the craft it closes in at 0.9 a frame at most.
    EXPECT_DOUBLE_EQ(o.speed, 0.9);
}

TEST_F(Stage5BossTest, TheCycleSetsItsDistanceAndItsWeaponsByFrame) {
    int16_t slot = Engage();
    ObjectRecord& o = EnemyTable[slot];
    // NORMAL: I(80) 120 and I(40) 60; F(60) 109, F(40) 72, F(120) 218.
    struct Case {
        int32_t count;
        int32_t distance;  // -1: kept from before
        bool shell;
        bool heavyGun;
        bool aimedGun;
    };
    const Case cases[] = {
        {60, 260, true, false, false},    {61, 260, false, false, false},  {1020, 260, true, false, false},
        {300, 380, false, false, false},  {399, 380, false, true, false},  {420, 380, false, false, true},
        {620, -1, false, false, false},   {660, 500, false, false, true},  {726, 500, false, true, false},
        {763, 500, true, false, false},   {780, 500, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        o.workA = 111;
        RunAt(slot, c.count);
        ASSERT_EQ(o.airFrames, 0);
        EXPECT_EQ(o.workA, c.distance < 0 ? 111 : c.distance);
        EXPECT_EQ(CountBullets(kRollingShell), c.shell ? 1 : 0);
        EXPECT_EQ(o.partsA[kLongBarrel].command, c.shell ? 1 : 0);
        EXPECT_EQ(o.partsA[kHeavyGun].command, c.heavyGun ? 1 : 0);
        EXPECT_EQ(o.partsB[kAimedGun].command, c.aimedGun ? 4 : 0);
        if (c.shell) {
            const EnemyBulletRecord& b = EnemyBulletTable[0];
            EXPECT_EQ(b.angle0, 640);
            EXPECT_DOUBLE_EQ(b.x0, RotatedX(o.x, -130, 0, o.angle));
        }
    }
    // In the air it keeps its distance and holds its fire.
    o.y -= 100;
    o.airFrames = 1;
    o.workA = 111;
    RunAt(slot, 60);
    EXPECT_NE(o.airFrames, 0);
    EXPECT_EQ(o.workA, 111);
    EXPECT_EQ(CountBullets(kRollingShell), 0);
}

TEST_F(Stage5BossTest, TheHeavyGunRestsByTheCraftsDistance) {
    int16_t slot = Engage();
    ObjectRecord& o = EnemyTable[slot];
    struct Case {
        double dx;  // craft x - boss x
        int16_t rest;
    };
    const Case cases[] = {{0, 720}, {-40, 680}, {-79.5, 641}, {-80, 640}, {-300, 640}, {40, 680}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx);
        // Held where it stands for the frame.
        o.speed = 0;
        o.vx = 0;
        o.pauseTimer = 5;
        o.x = 500;
        PlayerState.x = o.x + c.dx;
        double x = o.x;
        RunAt(slot, 2);
        ASSERT_DOUBLE_EQ(o.x, x);
        EXPECT_EQ(o.partsA[kHeavyGun].aux2, c.rest);
    }
}

TEST_F(Stage5BossTest, TheRaiseLiftsTheBodyChargesAndFiresTheBeamAndLowersAgain) {
    int16_t slot = Engage();
    ObjectRecord& o = EnemyTable[slot];
    o.frameCounter = 799;
    std::vector<int> legSounds, chargeFrames, ringFrames, kickFrames, beamFrames;
    double highest = 0;
    int raisedAt = -1;
    for (int f = 1; f <= 300; ++f) {
        ClearBullets();
        Frame();
        if (SeRequest[21]) legSounds.push_back(f);
        if (SeRequest[35] && CountBullets(kChargeGlow) == 1) chargeFrames.push_back(f);
        if (SeRequest[36] && CountBullets(kBeamRing) == 1 && ScreenShake.active) ringFrames.push_back(f);
        if (o.partsA[kCannon].relX == -77 && o.partsA[kPlate].relX == -33) kickFrames.push_back(f);
        if (CountBullets(kBeamSegment) == 1) beamFrames.push_back(f);
        if (o.footHeight > highest) highest = o.footHeight;
        if (raisedAt < 0 && o.footHeight >= 236) raisedAt = f;
    }
    // Raise count 279 on the first frame, 0 on the 280th.
    EXPECT_EQ(legSounds, (std::vector<int>{1, 280}));
    EXPECT_EQ(raisedAt, 29);
    EXPECT_DOUBLE_EQ(highest, 236);
    EXPECT_EQ(chargeFrames, std::vector<int>{120});
    // Raise count 80: the first segment, the ring, the shake and the kick in one frame.
    EXPECT_EQ(ringFrames, std::vector<int>{200});
    ASSERT_FALSE(kickFrames.empty());
    EXPECT_EQ(kickFrames[0], 200);
    ASSERT_EQ(beamFrames.size(), 80u);
    EXPECT_EQ(beamFrames.front(), 200);
    EXPECT_EQ(beamFrames.back(), 279);
    EXPECT_EQ(o.partsA[kCannon].beamActive, 0);
    // The cannon slides back under the body before the legs shorten.
    EXPECT_GT(o.footHeight, 120);
    Frame(200);
    EXPECT_DOUBLE_EQ(o.footHeight, 120);
    EXPECT_DOUBLE_EQ(o.partsA[kCannon].relX, 13);
    EXPECT_DOUBLE_EQ(o.partsA[kCannon].relY, 85);
    EXPECT_DOUBLE_EQ(o.partsB[7].relY, 111);
    // The middle legs move 1.4 a frame, so when the body is down they are still 0.4 px short.
    EXPECT_NEAR(o.partsB[2].relY, 105.4, 1e-9);
}

TEST_F(Stage5BossTest, KilledLoweredItBlastsTwentyFourFramesLaterAndClearsTheStage) {
    int16_t slot = Engage();
    ObjectRecord& o = EnemyTable[slot];
    Frame(10);
    int medium = DrawsOf([] { SpawnMediumExplosion(0, 0, 1); });
    int large = DrawsOf([] { SpawnLargeExplosionWithShrapnel(0, 0, 1); });
    o.state = 3;
    uint32_t start = GameRandState();
    int frames = 0;
    while (StageCleared == 0 && frames < 300) {
        Frame();
        ++frames;
    }
    // The death frame counts 0; the blast comes at count 24.
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(o.state, 4);
    EXPECT_EQ(o.frame, 1);
    EXPECT_EQ(BossState, -1);
    EXPECT_EQ(SeRequest[11], 1);
    // Explosions on counts 0 to 20 by fours, smoke on 0, 8 and 16, then the blast.
    EXPECT_EQ(DrawsSince(start), 6 * (2 + medium) + 3 + large + 2 * medium);
    // The wreck stays and smokes; the parts that go with it are gone, the lower legs stay.
    Frame(8);
    EXPECT_EQ(o.state, 4);
    EXPECT_EQ(o.partsB[kAimedGun].state, 0);
    EXPECT_EQ(o.partsA[kCannon].state, 0);
    EXPECT_EQ(o.partsB[3].state, 4);
}

TEST_F(Stage5BossTest, KilledRaisedItSinksEverFasterBeforeTheBlast) {
    int16_t slot = Engage();
    ObjectRecord& o = EnemyTable[slot];
    o.frameCounter = 799;
    Frame(40);
    ASSERT_DOUBLE_EQ(o.footHeight, 236);
    o.state = 3;
    std::vector<double> heights;
    int frames = 0;
    while (StageCleared == 0 && frames < 300) {
        Frame();
        ++frames;
        heights.push_back(o.footHeight);
    }
    EXPECT_NEAR(236 - heights[0], 0.05, 1e-9);
    EXPECT_NEAR(heights[0] - heights[1], 0.10, 1e-9);
    EXPECT_NEAR(heights[1] - heights[2], 0.15, 1e-9);
    // 0.05 n(n + 1) / 2 first reaches 116 at n = 68: count 67.
    EXPECT_EQ(frames, 68);
    EXPECT_DOUBLE_EQ(heights.back(), 120);
    EXPECT_GT(heights[frames - 2], 120);
}

}  // namespace
