#include "tests/stages/stage4/stage4_fixture.h"

namespace {

constexpr int16_t kTank = 12, kPillar = 18, kBigTank = 19;

using TankTest = Stage4Test;

// The tank on the floor at x 1820, its view on it; it acts only with the craft inside its window.
TEST_F(TankTest, TankActsOnlyWithTheCraftInsideItsWindow) {
    struct Case {
        double x, y;
        bool acts;
    };
    const Case cases[] = {{1600, 760, true},    {1600, 760.5, false}, {1559.9, 700, false},
                          {1560, 480, true},    {1600, 479.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "craft at " << c.x << ", " << c.y);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        int16_t slot = PlaceEnemy(kTank, 45, 20);
        ViewAt(1820, 1000);
        PlayerAt(c.x, c.y);
        EnemyFrames();
        const ObjectRecord& o = EnemyTable[slot];
        EXPECT_EQ(o.state, 2);
        EXPECT_DOUBLE_EQ(o.y, kFloorY - 78);
        EXPECT_EQ(o.partCountB, 13);
        // Too close: it starts to back away from its set-up speed of 2.
        EXPECT_EQ(o.speed != 2, c.acts);
        EXPECT_EQ(o.x != 1820, c.acts);
    }
}

TEST_F(TankTest, BigTankIsFreedByTheUpperRouteAndWaitsForTheLower) {
    struct Case {
        int16_t section;
        uint8_t engaged;
        int32_t state;
        bool acts;
    };
    const Case cases[] = {{1, 0, 0, false}, {0, 0, 2, false}, {2, 1, 2, false}, {2, 0, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.section << " engaged " << int(c.engaged));
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        Stage4Section = c.section;
        BossEngaged = c.engaged;
        int16_t slot = PlaceEnemy(kBigTank, 110, 20);
        ViewAt(4420, 940);
        PlayerAt(4000, 880);
        EnemyFrames();
        const ObjectRecord& o = EnemyTable[slot];
        EXPECT_EQ(o.state, c.state);
        EXPECT_EQ(o.x != 4420, c.acts);
        if (c.state == 0) continue;
        EXPECT_DOUBLE_EQ(o.y, kFloorY - 180);
        EXPECT_EQ(o.partCountA, 4);
        EXPECT_EQ(o.partCountB, 15);
    }
}

// The big tank's barrel shells take the lower route's mode of bullet kind 21.
TEST_F(TankTest, BigTankShellsFlyInTheLowerRouteMode) {
    Stage4Section = 2;
    int16_t slot = PlaceEnemy(kBigTank, 110, 20);
    ViewAt(4420, 940);
    PlayerAt(3800, 880);
    int frames = 0;
    while (LiveBullets(21) == 0 && frames < 800) {
        EnemyFrames();
        ++frames;
    }
    ASSERT_GT(LiveBullets(21), 0);
    for (const EnemyBulletRecord& b : EnemyBulletTable) {
        if (b.state != 0 && b.kind == 21) EXPECT_EQ(b.param, 1);
    }
    EXPECT_GT(EnemyTable[slot].frameCounter % 800, 260);
}

// The barrel shells come only in their windows of the 1000-frame cycle (261 to 599, and past 620),
// the forward guns' orders only from 61 to 559; the first shell is the first frame past 260 that
// matches I(85) or I(10) of I(150).
TEST_F(TankTest, TankFiresInTheWindowsOfItsCycle) {
    int16_t slot = PlaceEnemy(kTank, 75, 20);
    ViewAt(3020, 1000);
    PlayerAt(1600, 700);
    EnemyFrames();
    ObjectRecord& o = EnemyTable[slot];
    int firstShell = -1, orders = 0;
    for (int f = 0; f < 1000; ++f) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        int16_t a = o.partsB[11].command, b = o.partsB[12].command;
        ViewAt(o.x, 1000);
        EnemyFrames();
        int32_t c = o.frameCounter % 1000;
        if (LiveBullets(21) > 0) {
            if (firstShell < 0) firstShell = o.frameCounter;
            EXPECT_TRUE((c > 260 && c < 600) || c > 620) << "shell at " << c;
        }
        if (o.partsB[11].command > a || o.partsB[12].command > b) {
            ++orders;
            EXPECT_TRUE(c > 60 && c < 560) << "order at " << c;
        }
    }
    int16_t period = IntervalByDifficulty(150);
    int expected = 261;
    while (expected % period != IntervalByDifficulty(85) && expected % period != IntervalByDifficulty(10)) ++expected;
    EXPECT_EQ(firstShell, expected);
    EXPECT_GT(orders, 0);
}

// The explosions fall on multiples of 12 of the death count, two draws each before the blast; at 60
// the wreck shows and stays.
TEST_F(TankTest, TankDiesOverSixtyFramesIntoAWreckThatStays) {
    int16_t slot = PlaceEnemy(kTank, 45, 20);
    ViewAt(1820, 1000);
    PlayerAt(1000, 700);
    EnemyFrames();
    ObjectRecord& o = EnemyTable[slot];
    o.state = 3;
    int medium = DrawsOf([] { SpawnMediumExplosion(0, 0, 1); });
    int large = DrawsOf([] { SpawnLargeExplosion(0, 0, 1); });
    int spark = DrawsOf([] { SpawnEffect(2, 0, 0, 0, 0, 0); });
    int total = 0;
    for (int f = 0; f <= 61; ++f) {
        uint32_t before = GameRandState();
        EnemyFrames();
        int draws = DrawsBetween(before, GameRandState());
        total += draws;
        EXPECT_EQ(o.state, 4);
        EXPECT_EQ(o.frame, f >= 60 ? 1 : 0) << "death frame " << f;
        int expected = f < 60 && f % 12 == 0 ? 2 + medium : f == 60 ? large : 0;
        // The forward guns and the cover go with a spark on the frame after they see the death.
        if (f == 0) expected += 3 * spark;
        EXPECT_EQ(draws, expected) << "death frame " << f;
    }
    EXPECT_EQ(total, 5 * (2 + medium) + large + 3 * spark);
    EXPECT_EQ(ScreenShake.active, 1);
    // Only the lower wheels stay with the wreck.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(o.partsB[i].state != 0, i >= 4 && i < 8) << "part " << i;
}

using PillarTest = Stage4Test;

TEST_F(PillarTest, SegmentsStartHalfACycleApartAndLeaveWithAPillarFreedByTheLowerRoute) {
    Stage4Section = 1;
    int16_t slot = PlaceEnemy(kPillar, 20, 10);
    ViewAt(820, 434);
    EnemyFrames();
    const ObjectRecord& o = EnemyTable[slot];
    EXPECT_DOUBLE_EQ(o.y, 434);
    EXPECT_EQ(o.bodyHalfH, 206);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(o.partsB[i].state, 2);
        EXPECT_EQ(o.partsB[i].frame, i % 2 == 0 ? 1 : 4) << "segment " << i;
        EXPECT_DOUBLE_EQ(o.partsB[i].y, 434 + (i - 2) * 83);
    }
    Stage4Section = 2;
    EnemyFrames();
    EXPECT_EQ(o.state, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(o.partsB[i].state, 0) << "segment " << i;
}

// A segment's wait at steps 0 and 3 is 95 to 80 frames by difficulty; its volley comes halfway.
TEST_F(PillarTest, VolleyWaitFollowsTheDifficulty) {
    const int16_t waits[4] = {95, 90, 85, 80};
    for (int16_t d = 0; d < 4; ++d) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        Difficulty = d;
        Stage4Section = 1;
        int16_t slot = PlaceEnemy(kPillar, 20, 10);
        ViewAt(820, 434);
        const PartRecord& seg = EnemyTable[slot].partsB[0];
        EnemyFrames();
        int frames = 0;
        while (seg.frame != 3 && frames < 400) {
            EnemyFrames();
            ++frames;
        }
        ASSERT_EQ(seg.frame, 3);
        EXPECT_EQ(seg.aux1, waits[d] - 1);
        EXPECT_EQ(seg.aux2, waits[d] / 2);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        int untilVolley = 0;
        while (LiveBullets(0) == 0 && untilVolley < 200) {
            EnemyFrames();
            ++untilVolley;
        }
        EXPECT_EQ(untilVolley, waits[d] - 1 - waits[d] / 2);
        // The first, third and fifth segments run in step: four bullets each.
        EXPECT_EQ(LiveBullets(0), 12);
    }
}

// From frame 801 of each 1200 the pillar fires: each volley repeats every 12 frames, six in all.
TEST_F(PillarTest, FiringPillarRepeatsEachVolleySixTimes) {
    Stage4Section = 1;
    int16_t slot = PlaceEnemy(kPillar, 20, 10);
    ViewAt(820, 434);
    EnemyFrames();
    ObjectRecord& o = EnemyTable[slot];
    o.frameCounter = 850;
    const PartRecord& seg = o.partsB[0];
    while (seg.frame != 3) EnemyFrames();
    std::vector<int> volleyFrames;
    for (int f = 0; f < 160; ++f) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        EnemyFrames();
        int fromSegment = 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) {
            fromSegment += b.state != 0 && b.y < seg.y + 30 && b.y > seg.y - 30;
        }
        if (fromSegment > 0) {
            EXPECT_EQ(fromSegment, 4);
            volleyFrames.push_back(f);
        }
    }
    ASSERT_EQ(volleyFrames.size(), 6u);
    for (size_t i = 1; i < volleyFrames.size(); ++i) EXPECT_EQ(volleyFrames[i] - volleyFrames[i - 1], 12);
    EXPECT_EQ(o.workA, 1);
}

// A pillar killed before the route is decided still collapses and takes its segments along.
TEST_F(PillarTest, PillarKilledBeforeTheRouteCollapsesWithItsSegments) {
    int16_t slot = PlaceEnemy(kPillar, 20, 10);
    ViewAt(820, 434);
    EnemyFrames();
    ObjectRecord& o = EnemyTable[slot];
    o.state = 3;
    EnemyFrames();
    EXPECT_EQ(o.state, 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(o.partsB[i].state, 0) << "segment " << i;
    // Over the collapse: small blasts with two draws on multiples of 12, three medium ones on
    // multiples of 16, five medium ones at 120 with the wreck.
    int small = DrawsOf([] { SpawnSmallExplosion(0, 0, 1); });
    int medium = DrawsOf([] { SpawnMediumExplosion(0, 0, 1); });
    for (int f = 1; f <= 121; ++f) {
        uint32_t before = GameRandState();
        EnemyFrames();
        int expected = (f % 12 == 0 ? 2 + small : 0) + (f % 16 == 0 ? 3 * medium : 0);
        if (f >= 120) expected = f == 120 ? 5 * medium : 0;
        EXPECT_EQ(DrawsBetween(before, GameRandState()), expected) << "collapse frame " << f;
        EXPECT_EQ(o.frame, f >= 120 ? 1 : 0) << "collapse frame " << f;
    }
    EXPECT_EQ(o.state, 4);
}

}  // namespace
