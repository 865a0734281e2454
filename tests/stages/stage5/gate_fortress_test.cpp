/*
 * Places the enemy-table kind 11 tower on a flat test field and checks its parts, its attack
 * schedules, its silence off screen and its collapse. Schedule tests call the handler directly at
 * a chosen count, so the commands it gives its parts can be read before the parts act on them. The
 * hatch gun and collapse tests step the whole object tables with Frame instead, because there the
 * parts or the passing of frames matter. Each test starts from SetUpFortress, and the fixture's
 * NORMAL difficulty and zero rank hold unless a test sets its own.
 */
#include "stages/stage5/gate_fortress.h"

#include "tests/stages/stage5/stage5_fixture.h"

namespace {

constexpr int16_t kFortress = 11;
constexpr int32_t kShell = 14;
constexpr int32_t kAimed = 0;
constexpr int16_t kAirStrikeMissile = 6;

// On cell (8, 10) it stands at x 340 with its base on the floor: y 400 - 164.
constexpr double kX = 340;
constexpr double kY = 236;

class GateFortressTest : public Stage5Test {
protected:
    // The single handler call takes the placed record to state 2 with its parts attached. RunAt
    // relies on this having happened, since it expects its own call to follow the schedule.
    int16_t SetUpFortress() {
        int16_t slot = PlaceEnemy(kFortress, 8, 10);
        UpdateStage5GateFortress(slot);
        return slot;
    }
    // One call of its handler at a count of its cycle, with its parts' commands and the pools empty.
    static void RunAt(int16_t slot, int32_t count) {
        // Everything left from an earlier count is wiped first, so a command, bullet or missile
        // found after the call was caused by this count alone.
        ObjectRecord& o = EnemyTable[slot];
        for (PartRecord& p : o.partsA) p.command = 0;
        for (PartRecord& p : o.partsB) p.command = 0;
        ClearBullets();
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        o.frameCounter = count;
        UpdateStage5GateFortress(slot);
    }
    static int CountMissiles() {
        int n = 0;
        for (const ObjectRecord& p : ProjectileObjectTable) n += p.state != 0 && p.kind == kAirStrikeMissile ? 1 : 0;
        return n;
    }
};

TEST_F(GateFortressTest, SetsUpOnItsCellWithItsPartsAndPutsOutACrawler) {
    int16_t slot = SetUpFortress();
    const ObjectRecord& o = EnemyTable[slot];
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(o.life, 1800);
    EXPECT_EQ(o.scoreValue, 1800);
    EXPECT_DOUBLE_EQ(o.x, kX);
    EXPECT_DOUBLE_EQ(o.y, kY);
    EXPECT_EQ(o.hitRadius[0], 40);
    EXPECT_EQ(o.hitDy[0], -148);
    EXPECT_EQ(o.bodyHalfW, 64);
    EXPECT_EQ(o.bodyHalfH, 161);
    EXPECT_EQ(o.bodyDy, 44);
    EXPECT_EQ(o.contactMode, 3);
    EXPECT_EQ(o.contactKnockback, 4000);
    EXPECT_EQ(o.onlyOnScreen, 1);
    ASSERT_EQ(o.partCountA, 7);
    ASSERT_EQ(o.partCountB, 4);
    // The order matters to the other tests, which address parts by index: in partsA 0 to 2 are the
    // roof's missile hatches, 3 the shutter and 4 to 6 the barrels; partsB holds the four hatch
    // guns.
    const int kindsA[7] = {25, 25, 25, 26, 7, 7, 7};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(o.partsA[i].kind, kindsA[i]) << i;
    EXPECT_DOUBLE_EQ(o.partsA[6].relY, 144);
    EXPECT_EQ(o.partsA[6].frame, 6);
    EXPECT_DOUBLE_EQ(o.partsB[3].relX, 55);
    // The handler was called directly and the wave table has not been stepped, so the crawler
    // still has state 1 and its starting position. Its kind 11 is a wave-table number, unrelated
    // to the tower's 11 in the enemy table.
    const ObjectRecord& crawler = WaveEnemyTable[0];
    EXPECT_EQ(crawler.state, 1);
    EXPECT_EQ(crawler.kind, 11);
    EXPECT_DOUBLE_EQ(crawler.x, kX - 600);
    EXPECT_DOUBLE_EQ(crawler.y, kY + 196);
}

// Expected moments for one difficulty and rank. The rows fit shellPeriod = 38400 / (60 + 20 *
// difficulty + rank / 10): NORMAL gives 38400 / 80 = 480, and rank 200 adds 20 to the divisor for
// 384, the same as difficulty 2 at rank 0. hatchPeriod is one and a half times shellPeriod, so
// shells and hatch guns repeat on different cycles of one counter.
struct Schedule {
    int16_t difficulty;
    int32_t rank;
    int32_t shellPeriod;
    int32_t shellAt[3];
    int32_t hatchPeriod;
    int32_t hatchAt[4];
};
// Each period and moment shrinks with the difficulty and a tenth of the rank; the first shell comes
// at 3 on every level.
constexpr Schedule kSchedules[] = {
    {0, 0, 640, {3, 180, 360}, 960, {560, 640, 720, 800}},
    {1, 0, 480, {3, 135, 270}, 720, {420, 480, 540, 600}},
    {1, 200, 384, {3, 108, 216}, 576, {336, 384, 432, 480}},
    {2, 0, 384, {3, 108, 216}, 576, {336, 384, 432, 480}},
    {3, 0, 320, {3, 90, 180}, 480, {280, 320, 360, 400}},
};

TEST_F(GateFortressTest, ShellsFromItsThreeBarrelsOnTheirMomentsOfTheCycle) {
    const double kSpeeds[3] = {6, 5, 4};
    const double kMuzzleY[3] = {-46, 48, 142};
    for (const Schedule& s : kSchedules) {
        SCOPED_TRACE(testing::Message() << "difficulty " << s.difficulty << " rank " << s.rank);
        SetUp();
        // Must come after SetUp, which puts Difficulty back to 1 and RankValue to 0.
        Difficulty = s.difficulty;
        RankValue = s.rank;
        int16_t slot = SetUpFortress();
        const ObjectRecord& o = EnemyTable[slot];
        for (int b = 0; b < 3; ++b) {
            // Tested in the third cycle to show that the moments repeat: barrel 1 on NORMAL fires
            // at 2 * 480 + 135 = 1095. The following count must stay silent, so each moment is a
            // single count wide.
            RunAt(slot, 2 * s.shellPeriod + s.shellAt[b]);
            ASSERT_EQ(CountBullets(kShell), 1) << "barrel " << b;
            const EnemyBulletRecord& shell = EnemyBulletTable[0];
            EXPECT_DOUBLE_EQ(shell.x0, kX - 88);
            EXPECT_DOUBLE_EQ(shell.y0, kY + kMuzzleY[b]);
            EXPECT_DOUBLE_EQ(shell.speed, kSpeeds[b]);
            EXPECT_EQ(shell.angle0, 672);
            EXPECT_EQ(o.partsA[4 + b].command, 1);
            RunAt(slot, 2 * s.shellPeriod + s.shellAt[b] + 1);
            EXPECT_EQ(CountBullets(kShell), 0);
        }
    }
}

TEST_F(GateFortressTest, OpensEachHatchGunInTurnForThreeAimedShots) {
    for (const Schedule& s : kSchedules) {
        SCOPED_TRACE(testing::Message() << "difficulty " << s.difficulty << " rank " << s.rank);
        SetUp();
        Difficulty = s.difficulty;
        RankValue = s.rank;
        int16_t slot = SetUpFortress();
        const ObjectRecord& o = EnemyTable[slot];
        for (int g = 0; g < 4; ++g) {
            // Gun 2 on NORMAL gets its command at 720 + 540 = 1260. The value 3 is the number of
            // shots, which the gun works off down to 0.
            RunAt(slot, s.hatchPeriod + s.hatchAt[g]);
            for (int h = 0; h < 4; ++h) EXPECT_EQ(o.partsB[h].command, h == g ? 3 : 0) << "gun " << g;
        }
        RunAt(slot, s.hatchPeriod + s.hatchAt[0] - 1);
        for (int h = 0; h < 4; ++h) EXPECT_EQ(o.partsB[h].command, 0);
    }
}

TEST_F(GateFortressTest, TheShutterOpensEarlyInTheCycleAndTheRoofLaunchesWhileItStandsOpen) {
    int16_t slot = SetUpFortress();
    const ObjectRecord& o = EnemyTable[slot];
    // NORMAL: shutter open over 30..330 of 720, launches over 45..315 on 4, 13 and 22 of every 27.
    struct Case {
        int32_t count;
        int16_t shutter;
        int missileHatch;  // -1 none
    };
    // The beat of 27 runs on the raw count, not on the place in the 720 cycle: 27 * 30 + 4 = 814
    // lies at 94 of its cycle, yet launches from hatch 0 because 814 % 27 is 4. Counts 31 and 328
    // also give 4 but fall outside 45..315, so the shutter is open and nothing launches.
    const Case cases[] = {{29, 0, -1}, {30, 1, -1}, {31, 1, -1}, {85, 1, 0}, {94, 1, 1}, {103, 1, 2},
                          {85 + 27 * 8, 1, 0}, {27 * 30 + 4, 1, 0}, {27 * 12 + 4, 1, -1}, {330, 1, -1}, {331, 0, -1}};
    const double kHatchX[3] = {-30, 0, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        RunAt(slot, c.count);
        EXPECT_EQ(o.partsA[3].command, c.shutter);
        EXPECT_EQ(CountMissiles(), c.missileHatch < 0 ? 0 : 1);
        for (int h = 0; h < 3; ++h) EXPECT_EQ(o.partsA[h].command, h == c.missileHatch ? 1 : 0);
        if (c.missileHatch >= 0) {
            EXPECT_DOUBLE_EQ(ProjectileObjectTable[0].x, kX + kHatchX[c.missileHatch]);
            EXPECT_DOUBLE_EQ(ProjectileObjectTable[0].y, kY - 160);
            EXPECT_EQ(ProjectileObjectTable[0].angle, 768);
        }
    }
}

TEST_F(GateFortressTest, OffScreenItNeitherFiresNorHoldsTheMidBossFlag) {
    int16_t slot = SetUpFortress();
    // Set beforehand so that the handler's write of 0 can be seen once the tower is in view.
    MidBossDown = 1;
    // The view 200 px right of the tower's right margin.
    ScrollX = -(kX + 92 + 200);
    // Count 3 is the first barrel's moment on every level, so only the scroll position can explain
    // the missing shell.
    RunAt(slot, 3);
    EXPECT_EQ(CountBullets(kShell), 0);
    EXPECT_EQ(MidBossDown, 1);
    ScrollX = 0;
    RunAt(slot, 3);
    EXPECT_EQ(CountBullets(kShell), 1);
    EXPECT_EQ(MidBossDown, 0);
}

TEST_F(GateFortressTest, AHatchGunOpensThenFiresItsShotsAtTheCraftFourFramesApart) {
    int16_t slot = SetUpFortress();
    Frame();
    ObjectRecord& o = EnemyTable[slot];
    // Held between moments of the tower's own schedule: its parts alone act.
    o.partsB[1].command = 3;
    std::vector<int> shotFrames;
    for (int f = 1; f <= 40; ++f) {
        ClearBullets();
        // At 50 on NORMAL no attack is due: shells come at 3, 135 and 270, hatch guns from 420,
        // and 50 % 27 = 23 is no launch beat.
        o.frameCounter = 50;
        Frame();
        if (CountBullets(kAimed) > 0) {
            shotFrames.push_back(f);
            const EnemyBulletRecord& b = EnemyBulletTable[0];
            EXPECT_DOUBLE_EQ(b.y0, o.partsB[1].y + 8);
            EXPECT_EQ(b.angle0, AngleBetween(b.x0, b.y0, PlayerState.x, PlayerState.y));
        }
    }
    ASSERT_EQ(shotFrames.size(), 3u);
    EXPECT_EQ(shotFrames[1] - shotFrames[0], 4);
    EXPECT_EQ(shotFrames[2] - shotFrames[1], 4);
    EXPECT_EQ(o.partsB[1].command, 0);
    EXPECT_EQ(o.partsB[1].frame, 0);  // shut again
}

TEST_F(GateFortressTest, SinksInNineteenStepsAndOpensTheGateOnTheFrameAfter) {
    int16_t slot = SetUpFortress();
    Frame();
    ObjectRecord& o = EnemyTable[slot];
    CameraHoldY = 440;
    // Explosion costs are measured rather than written as numbers. DrawsOf restores the random
    // state, effects and screen shake, so measuring does not disturb the count taken below.
    int small = DrawsOf([] { SpawnSmallExplosion(0, 0, 1); });
    int medium = DrawsOf([] { SpawnMediumExplosion(0, 0, 1); });
    int large = DrawsOf([] { SpawnLargeExplosionWithShrapnel(0, 0, 1); });

    o.state = 3;  // as a killing shot leaves it
    uint32_t start = GameRandState();
    std::vector<double> ys;
    int frames = 0;
    while (o.state != 0 && frames < 400) {
        Frame();
        ++frames;
        ys.push_back(o.y);
        // The flags must stay down for as long as the tower is sinking; they change on the same
        // frame that frees its record.
        if (o.state != 0) {
            EXPECT_EQ(MidBossDown, 0);
            EXPECT_EQ(WallOpened, 0);
        }
    }
    // Down 16 px on the death frame and every 8 frames after: 19 steps, 144 frames after the death,
    // and the end on the next frame.
    ASSERT_EQ(frames, 146);
    // Index 0 is the death frame with the first step. Another 144 / 8 = 18 steps bring it to 19 *
    // 16 = 304 at index 144, while index 143 still shows 18 * 16 = 288.
    EXPECT_DOUBLE_EQ(ys[0], kY + 16);
    EXPECT_DOUBLE_EQ(ys[144], kY + 304);
    EXPECT_DOUBLE_EQ(ys[143], kY + 288);
    EXPECT_EQ(o.state, 0);
    EXPECT_EQ(o.frame, 3);
    EXPECT_EQ(MidBossDown, 1);
    EXPECT_EQ(WallOpened, 1);
    EXPECT_EQ(CameraHoldY, -1);
    EXPECT_GT(ScreenShake.active, 0);
    // A shudder every frame but the last; two draws and a small explosion every 12 counts (0 to 144);
    // three medium explosions at counts 0 and 16; the blast.
    EXPECT_EQ(DrawsSince(start), 145 + 13 * (2 + small) + 6 * medium + large);
}

}  // namespace
