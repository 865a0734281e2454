/*
 * Drives the stage's two large ground vehicles and their parts frame by frame and compares the
 * global tables with worked-out values. The first fixture places a whole vehicle on the map,
 * releases it by setting a flag, lets the entry run end and then records at which counts commands
 * and bullets appear. The second builds an owner by hand and calls the handler of a single part,
 * so no vehicle logic interferes. Order matters: a vehicle holds its counter at 0 until its flag
 * is set, and the counts of its cycle can be compared only once the entry is over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/options.h"
#include "objects/collisions.h"
#include "objects/difficulty.h"
#include "objects/parts.h"
#include "stages/stage1/stage1_actors.h"
#include "tests/stages/stage1/stage1_fixture.h"

namespace {

constexpr int16_t kBoss = 10;
constexpr int16_t kMidBoss = 12;

// The view over x 1300 to 1940; a vehicle placed at column 40 stands at x 1620 in its middle.
class Stage1VehicleTest : public Stage1Fixture {
protected:
    void SetUp() override {
        Stage1Fixture::SetUp();
        ScrollX = -1300;
        // 220 px left of a vehicle at x 1620: inside the view and on the side toward which the
        // vehicles roll in.
        PlayerState.x = 1400;
        for (int d = 0; d < kDifficultyCount; ++d) BonusTable[d][2] = (d + 1) * 200000;
    }
    static ObjectRecord& V(int16_t slot) { return EnemyTable[slot]; }
    // Frames until the entry run and the braking are over.
    static void RunEntry(int16_t slot) {
        int i = 0;
        // The frame runs before the check, so a vehicle that has been placed but not yet updated
        // is not taken for one that has finished. At most 200 frames run. A failed assertion ends
        // only this helper; the calling test carries on.
        do {
            Frame();
        } while (V(slot).phase != 0 && ++i < 200);
        ASSERT_EQ(V(slot).phase, 0);
    }
    // The next frame's handler sees count c.
    static void CountNext(int16_t slot, int32_t c) { V(slot).frameCounter = (c + 65534) % 65535; }
};

TEST_F(Stage1VehicleTest, BothVehiclesStartWithTheirValuesAndParts) {
    struct Case {
        int16_t kind;
        int32_t life;
        double speed;
        int16_t knockback;
        int16_t phase;
        int32_t workA;
        int16_t marginY;
        double foot;
        int32_t frame;
        int16_t countA, countB;
        int32_t gauge;
        int circles;
    };
    const Case cases[] = {{kBoss, 4500, 5.2, 8000, 28, 200, 600, 120, 0, 4, 10, 4500, 4},
                          {kMidBoss, 1800, 5, 6000, 12, 0, 200, 107, 2, 2, 7, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case needs a fresh world, since SetUp otherwise runs only once per test.
        SetUp();
        int16_t s = Place(c.kind, 40, 9);
        Frame();
        const ObjectRecord& o = V(s);
        EXPECT_EQ(o.state, 2);
        EXPECT_EQ(o.life, c.life);
        EXPECT_EQ(o.maxLife, c.life);
        EXPECT_EQ(o.scoreValue, c.life);
        EXPECT_EQ(o.speed, c.speed);
        EXPECT_EQ(o.contactMode, 0);
        EXPECT_EQ(o.contactKnockback, c.knockback);
        EXPECT_EQ(o.phase, c.phase);
        EXPECT_EQ(o.workA, c.workA);
        EXPECT_EQ(o.viewMarginX, 200);
        EXPECT_EQ(o.viewMarginY, c.marginY);
        // Row 9 ends at y 400, and foot is the height of the vehicle's centre above that edge: 280
        // for the boss, 293 for the mid-boss.
        EXPECT_EQ(o.y, 400 - c.foot);
        EXPECT_EQ(o.x, 1620);
        EXPECT_EQ(o.frame, c.frame);
        EXPECT_EQ(o.partCountA, c.countA);
        EXPECT_EQ(o.partCountB, c.countB);
        EXPECT_EQ(BossGaugeMax[0], c.gauge);
        EXPECT_EQ(BossGaugeValue[0], 0) << "nothing written while it waits";
        // The circles in use come first in the array; the rest of the six must have radius 0.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(o.hitRadius[i] != 0, i < c.circles) << i;
    }
    // The boss's parts: armour, heavy gun, long barrel, flag behind; nine wheels and the aimed gun in front.
    SetUp();
    int16_t s = Place(kBoss, 40, 9);
    Frame();
    const ObjectRecord& o = V(s);
    const int kindsA[] = {23, 25, 27, 28};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(o.partsA[i].kind, kindsA[i]);
    // A start value that does not yet follow the craft: at its 220 px the distance rule tested
    // further down would give 712.
    EXPECT_EQ(o.partsA[1].aux2, 640);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(o.partsB[i].kind, i == 8 ? 20 : 21) << i;
    EXPECT_EQ(o.partsB[9].relX, 144);
    EXPECT_EQ(o.partsB[8].frame, 1);
    EXPECT_EQ(o.partsA[0].hitMode, 1);
    EXPECT_EQ(o.partsA[0].contactDamage, 25);
}

// Until the flag is set nothing may change, neither the counter nor the position nor the boss
// globals. The frame that sees the flag does everything at once: it engages the boss, fills the
// gauge, turns contact on and makes the first step of 5.2 px.
TEST_F(Stage1VehicleTest, TheBossStaysOutOfPlayUntilTheGateFallsThenRollsInAndBrakes) {
    int16_t s = Place(kBoss, 40, 9);
    Frame(60);
    EXPECT_EQ(V(s).contactMode, 0);
    EXPECT_EQ(V(s).frameCounter, 0);
    EXPECT_EQ(V(s).x, 1620);
    EXPECT_EQ(BossEngaged, 0);
    EXPECT_EQ(BossState, 0);
    BossGateDestroyedFlag = 1;
    Frame();
    EXPECT_EQ(BossEngaged, 1);
    EXPECT_EQ(BossState, 1);
    EXPECT_EQ(V(s).contactMode, 3);
    EXPECT_EQ(BossGaugeValue[0], 4500);
    EXPECT_EQ(V(s).phase, 27);
    EXPECT_NEAR(V(s).x, 1620 - 5.2, 1e-9);
    // The phase counts down from 28 by one per moving frame, so 1 + 26 frames leave it at 1 after
    // 27 steps, 140.4 px in all. Braking begins on the frame after that, with 0.1 taken off the
    // speed.
    Frame(26);
    EXPECT_EQ(V(s).phase, 1);
    EXPECT_NEAR(V(s).x, 1620 - 5.2 * 27, 1e-6);
    Frame();
    EXPECT_NEAR(V(s).speed, 5.1, 1e-9);
    RunEntry(s);
    EXPECT_EQ(V(s).speed, 0);
    EXPECT_EQ(V(s).contactKnockback, 0);
}

TEST_F(Stage1VehicleTest, AnEntryRunOutOfViewSmokesEveryFrameSinceItsCountStaysAt0) {
    ScrollX = 0;
    // Column 80 is x 3220, far beyond a view of 0 to 640 and its margin of 200. The count
    // therefore never leaves 0, a moment at which smoke is due, and 27 moving frames give 27
    // puffs.
    int16_t s = Place(kBoss, 80, 9);
    Frame();
    BossGateDestroyedFlag = 1;
    Frame(27);
    EXPECT_EQ(V(s).frameCounter, 0);
    EXPECT_EQ(Effects(24), 27);
}

TEST_F(Stage1VehicleTest, TheHeavyGunRestsHigherTheCloserTheCraft) {
    // The rest angle is 720 up to 200 px, falls by 0.4 per pixel and stays at 640 from 400 px on;
    // the side does not matter. 202.5 px gives 720 - 1 = 719.
    const double distances[] = {0, 150, 200, 300, 400, 500, -300, 202.5};
    const int16_t rests[] = {720, 720, 720, 680, 640, 640, 680, 719};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Stage1HeavyGunRestAngle(distances[i]), rests[i]) << distances[i];
    // The fighting boss writes it every frame.
    HoldParts();
    int16_t s = Place(kBoss, 40, 9);
    BossGateDestroyedFlag = 1;
    RunEntry(s);
    PlayerState.x = V(s).x - 300;
    Frame();
    EXPECT_EQ(V(s).partsA[1].aux2, Stage1HeavyGunRestAngle(PlayerState.x - V(s).x));
    // The tolerance covers the boss's own movement during the frame, at 0.4 of a step per pixel.
    EXPECT_NEAR(V(s).partsA[1].aux2, 680, 1);
}

TEST_F(Stage1VehicleTest, TheBossWeaponsComeInTheWindowsOfItsCycle) {
    HoldParts();
    int16_t s = Place(kBoss, 80, 9);
    // The same picture as in SetUp, moved along the map: the boss in the middle of the view and
    // the craft 220 px to its left.
    ScrollX = -2900;
    PlayerState.x = 3000;
    BossGateDestroyedFlag = 1;
    RunEntry(s);
    // Removes the smoke of the entry, so that the effects counted at the end belong to the 900
    // counts of the cycle alone.
    std::memset(EffectTable, 0, sizeof EffectTable);
    CountNext(s, 0);
    std::vector<int32_t> bombs, heavy, aimed;
    int32_t nearAt[4] = {};
    for (int f = 0; f < 900; ++f) {
        int before = Bullets(4);
        Frame();
        ObjectRecord& o = V(s);
        int32_t c = o.frameCounter;
        if (Bullets(4) > before) {
            bombs.push_back(c);
            EXPECT_EQ(o.partsA[2].command, 1);
        }
        if (o.partsA[1].command == 1) heavy.push_back(c);
        if (o.partsB[8].command == 4) aimed.push_back(c);
        // The test takes the commands in place of the parts. Left standing, a command would be
        // recorded again on each following frame.
        o.partsA[1].command = o.partsA[2].command = o.partsB[8].command = 0;
        if (c == 100) nearAt[0] = o.workA;
        if (c == 400) nearAt[1] = o.workA;
        if (c == 620) nearAt[2] = o.workA;
        if (c == 700) nearAt[3] = o.workA;
        // The boss must stay on the ground for the whole cycle; once it is in the air the later
        // counts prove nothing, so the test stops here.
        ASSERT_EQ(o.airFrames, 0);
    }
    EXPECT_EQ(bombs, (std::vector<int32_t>{60, 180, 810}));
    // The heavy gun's counts lie 109 apart. After 508 the next would be 617, but that falls in the
    // gap between two windows and is skipped, so 726 follows.
    EXPECT_EQ(heavy, (std::vector<int32_t>{399, 508, 726, 835}));
    EXPECT_EQ(aimed, (std::vector<int32_t>{420, 540, 660}));
    EXPECT_EQ(nearAt[0], 260);
    EXPECT_EQ(nearAt[1], 380);
    EXPECT_EQ(nearAt[2], 380) << "the gap keeps the near distance it had";
    EXPECT_EQ(nearAt[3], 500);
    EXPECT_EQ(Effects(24), 29);
    const EnemyBulletRecord& bomb = EnemyBulletTable[0];
    EXPECT_EQ(bomb.angle, 640);
    EXPECT_EQ(bomb.speed, 3);
}

TEST_F(Stage1VehicleTest, TheBossKeepsItsBandOnlyNearTheLeftLock) {
    struct Case {
        int32_t leftLock;
        double craftDx;
        int direction;  // -1 it advances (left), +1 it backs off
    };
    // The craft is 100 px away in three cases, closer than the boss likes, yet it backs off only
    // with the lock at 1300, the left edge of the view. With no lock (-1), with one far behind at
    // 500, or with the craft 1000 px away, it advances.
    const Case cases[] = {{-1, -100, -1}, {1300, -100, 1}, {1300, -1000, -1}, {500, -100, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftLock << " " << c.craftDx);
        SetUp();
        HoldParts();
        int16_t s = Place(kBoss, 40, 9);
        BossGateDestroyedFlag = 1;
        RunEntry(s);
        // Set after the entry run, so that the run is the same in each case.
        LeftLockX = c.leftLock;
        double x0 = V(s).x;
        for (int i = 0; i < 30; ++i) {
            // The craft is moved along with the boss before each frame; otherwise the boss's own
            // movement would change the distance being tested.
            PlayerState.x = V(s).x + c.craftDx;
            Frame();
        }
        EXPECT_EQ(V(s).x > x0 ? 1 : -1, c.direction);
        EXPECT_LE(Fabs(V(s).speed), 0.9 + 1e-9);
    }
}

TEST_F(Stage1VehicleTest, TheBossDiesOverTwentyFourCountsClearsTheStageAndLeavesASmokingWreck) {
    Difficulty = 2;
    int16_t s = Place(kBoss, 40, 9);
    BossGateDestroyedFlag = 1;
    RunEntry(s);
    std::memset(EffectTable, 0, sizeof EffectTable);
    PlayerState.score = 0;
    // One point more than its life of 4500. The score is paid by the hit itself, before the death
    // handler has run: 3 x 4500 = 13500 at difficulty 2.
    DamageEnemy(EnemyTable, s, 4501);
    EXPECT_EQ(V(s).state, 3);
    EXPECT_EQ(PlayerState.score, 3 * 4500);
    // Measured rather than written down, so the totals below hold even if the explosion's make-up
    // changes. Measuring uses up random numbers itself, hence the starting state is read only
    // afterwards.
    int medium = DrawsOf([] { SpawnMediumExplosion(0, 0, 1); });
    std::memset(EffectTable, 0, sizeof EffectTable);
    uint32_t before = GameRandState();
    Frame();
    EXPECT_EQ(V(s).state, 4);
    EXPECT_EQ(V(s).frameCounter, 0);
    // Two draws for the offset, the explosion's own, and one for the smoke due at count 0.
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 2 + medium + 1);
    for (int f = 1; f < 24; ++f) {
        Frame();
        EXPECT_EQ(StageCleared, 0) << f;
    }
    // Over the whole death, counts 0 to 24: six offset explosions, the last blast and its two
    // explosions, and the smoke at counts 0, 8, 16 and 24.
    int large = DrawsOf([] { SpawnLargeExplosionWithShrapnel(0, 0, 1); });
    std::memset(EffectTable, 0, sizeof EffectTable);
    std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
    uint32_t lastFrame = GameRandState();
    Frame();
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 6 * (2 + medium) + large + 2 * medium + 4);
    // The last frame has no offset explosion, so counts 0 to 23 account for all six of them and
    // for three of the four puffs.
    EXPECT_EQ(DrawsBetween(lastFrame, GameRandState()), large + 2 * medium + 1);
    EXPECT_EQ(V(s).frameCounter, 24);
    EXPECT_EQ(StageCleared, 1);
    EXPECT_EQ(BossState, -1);
    EXPECT_EQ(SeRequest[11], 1);
    EXPECT_EQ(V(s).frame, 1);
    EXPECT_EQ(ScreenShake.duration, 60);
    // The wreck stays through the clearing sweep and smokes every eighth count.
    int smoke = Effects(23);
    // Runs on from count 24 to 40, past two puffs at 32 and 40. Asking for only one more than
    // before leaves room for older smoke to end meanwhile.
    Frame(16);
    EXPECT_EQ(V(s).state, 4);
    EXPECT_GE(Effects(23), smoke + 1);
    EXPECT_EQ(V(s).partsA[1].state, 0) << "its guns went with it";
    EXPECT_EQ(V(s).partsB[8].state, 0);
}

TEST_F(Stage1VehicleTest, TheMidBossWaitsClosedUntilTheWallOpensThenFightsOnItsCycle) {
    HoldParts();
    int16_t s = Place(kMidBoss, 40, 9);
    Frame(40);
    EXPECT_EQ(V(s).contactMode, 0);
    EXPECT_EQ(V(s).frame, 2);
    EXPECT_EQ(V(s).frameCounter, 0);
    EXPECT_EQ(V(s).x, 1620);
    WallOpened = 1;
    Frame();
    EXPECT_EQ(V(s).contactMode, 3);
    EXPECT_EQ(V(s).frame, 0);
    EXPECT_NEAR(V(s).x, 1615, 1e-9);
    Frame(10);
    EXPECT_EQ(V(s).phase, 1);
    RunEntry(s);
    // Unlike the boss, it neither engages a boss fight nor touches the gauge.
    EXPECT_EQ(BossEngaged, 0);
    EXPECT_EQ(BossGaugeMax[0] + BossGaugeValue[0], 0);

    std::memset(EffectTable, 0, sizeof EffectTable);
    PlayerState.x = V(s).x - 1000;
    CountNext(s, 0);
    std::vector<int32_t> aimed, sweeps;
    // Starts at -1, so a count that is never reached fails the check instead of passing as the
    // expected 0.
    int32_t lateAt[2] = {-1, -1};
    for (int f = 0; f < 520; ++f) {
        Frame();
        ObjectRecord& o = V(s);
        if (o.partsB[4].command == 4) aimed.push_back(o.frameCounter);
        if (o.partsA[1].command == 1) sweeps.push_back(o.frameCounter);
        o.partsB[4].command = o.partsA[1].command = 0;
        if (o.frameCounter == 290) lateAt[0] = o.workA;
        if (o.frameCounter == 291) lateAt[1] = o.workA;
    }
    // 84 counts apart. The next would be 294, but workA has turned to 1 at count 291 and no
    // further command comes.
    EXPECT_EQ(aimed, (std::vector<int32_t>{42, 126, 210}));
    EXPECT_EQ(sweeps, (std::vector<int32_t>{150}));
    EXPECT_EQ(lateAt[0], 0);
    EXPECT_EQ(lateAt[1], 1);
    EXPECT_EQ(Effects(12), 33);
}

TEST_F(Stage1VehicleTest, TheMidBossDiesInTwelveCountsAndLeavesItsWreckWithTheStageGoingOn) {
    int16_t s = Place(kMidBoss, 40, 9);
    WallOpened = 1;
    RunEntry(s);
    std::memset(EffectTable, 0, sizeof EffectTable);
    // Sets the dying state directly, without going through damage.
    V(s).state = 3;
    int medium = DrawsOf([] { SpawnMediumExplosion(0, 0, 1); });
    std::memset(EffectTable, 0, sizeof EffectTable);
    uint32_t before = GameRandState();
    Frame();
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 2 + medium + 1);
    // Counts 1 to 11. The picture changes only on the next frame, together with the last blast at
    // count 12.
    Frame(11);
    EXPECT_EQ(V(s).frame, 0);
    Frame();
    EXPECT_EQ(V(s).frameCounter, 12);
    EXPECT_EQ(V(s).frame, 1);
    EXPECT_EQ(ScreenShake.duration, 30);
    Frame(300);
    EXPECT_EQ(V(s).state, 4);
    EXPECT_EQ(Effects(23), 25);
    EXPECT_EQ(StageCleared, 0);
    EXPECT_EQ(BossState, 0);
}

// --- The vehicles' parts, on an owner at rest ---

class Stage1VehiclePartTest : public Stage1Fixture {
protected:
    void SetUp() override {
        Stage1Fixture::SetUp();
        ObjectRecord& o = EnemyTable[4];
        o.state = 2;
        o.x = 500;
        o.y = 300;
        // Not 0, so that a part which takes over its owner's bobbing can be told from one which
        // ignores it.
        o.bobOffsetY = 1;
    }
    static ObjectRecord& Owner() { return EnemyTable[4]; }
    static PartRecord& P() { return Owner().partsB[0]; }
    static void Add(int16_t kind, int16_t angle, int16_t variant) {
        InitPart(Owner().partsB, 0, kind, 0, 0, angle, variant);
        Owner().partCountB = 1;
    }
    // Calls the part's handler straight from the kind table, so the owner's handler never runs and
    // the owner changes only where a test changes it. It stops once the part has freed itself,
    // because a free slot has no handler to call.
    static void Run(int n = 1) {
        for (int i = 0; i < n && P().state != 0; ++i) PartKindTable[P().kind](EnemyTable, 4, Owner().partsB, 0);
    }
};

// Angles run 1024 to the turn, with 512 to the left and 768 straight up. The craft at (100, 900)
// lies at about 352, 160 steps below level, so variant 0 stops at its limit of 384 and variant 1
// at 512. For the burst the craft is level with the gun, which keeps the angle at 512.
TEST_F(Stage1VehiclePartTest, TheAimedGunTurnsWithinItsArcAndFiresItsBurstHoldingStill) {
    struct Case {
        int16_t variant;
        double craftX, craftY;
        int16_t settles;
    };
    // Straight above: variant 0 reaches up to 640 at most; below the gun: 384 for variant 0, 512 for 1.
    const Case cases[] = {{0, 500, 0, 640}, {1, 500, 0, 640}, {0, 100, 900, 384}, {1, 100, 900, 512},
                          {0, 100, 300, 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.craftX << "," << c.craftY);
        SetUp();
        Add(20, 512, c.variant);
        PlayerState.x = c.craftX;
        PlayerState.y = c.craftY;
        Run(80);
        EXPECT_EQ(P().angle, c.settles);
        EXPECT_EQ(P().drawOffsetY, 1);
    }
    SetUp();
    Add(20, 512, 0);
    PlayerState.x = 100;
    PlayerState.y = 300;
    Run();
    P().command = 4;
    std::vector<int32_t> shots;
    for (int i = 0; i < 20; ++i) {
        // Nothing frees bullets here, so they fill the table in order and the count before the
        // call is also the index of the new bullet.
        int before = Bullets();
        Run();
        if (Bullets() > before) {
            shots.push_back(P().counter);
            EXPECT_EQ(EnemyBulletTable[before].kind, 0);
            EXPECT_NEAR(EnemyBulletTable[before].x, P().x - 44, 1e-9);  // from the muzzle, wherever the recoil left the gun
            EXPECT_EQ(P().recoil, 4);
        }
    }
    ASSERT_EQ(shots.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shots[i] % 4, 0);
    // The command is the number of shots: four of them, with three gaps of four counts.
    EXPECT_EQ(shots[3] - shots[0], 12);
    Owner().state = 4;
    Run();
    EXPECT_EQ(P().state, 0);
}

TEST_F(Stage1VehiclePartTest, TheSweepGunRestsAt576AndOneCommandSweepsItUpFiringOnTheWay) {
    Add(24, 640, 0);
    // Long enough to come back from 640 to the rest angle: the gun returns 4 steps a frame, as the
    // last check shows, so 16 frames would do.
    Run(40);
    EXPECT_EQ(P().angle, 576);
    P().command = 1;
    int frames = 0;
    int shots = 0;
    while (P().command > 0 && frames < 200) {
        int before = Bullets();
        Run();
        ++frames;
        if (Bullets() > before) {
            ++shots;
            EXPECT_EQ(P().counter % IntervalByDifficulty(10), 0);
            EXPECT_EQ(EnemyBulletTable[before].kind, 5);
            EXPECT_DOUBLE_EQ(EnemyBulletTable[before].speed, 3.2);
        }
    }
    // After 96 frames the angle is exactly 768, which does not yet end the sweep; it has to be
    // passed.
    EXPECT_EQ(frames, 97);  // 576 + 2 x 97 = 770, the first angle past 768
    EXPECT_EQ(P().angle, 770);
    // At difficulty 1 and rank 0 an interval of 10 becomes 15 counts, and 97 frames hold six or
    // seven multiples of 15, depending on where the counter stands when the sweep begins.
    EXPECT_EQ(shots, 7);
    Run();
    EXPECT_EQ(P().angle, 766);
}

TEST_F(Stage1VehiclePartTest, TheArmourColumnHurtsOnTouchAndPointsAgainstItsOwner) {
    Add(23, 512, 0);
    Owner().angle = 10;
    Run();
    EXPECT_EQ(P().hitMode, 1);
    EXPECT_EQ(P().contactDamage, 25);
    // Four circles of radius 16 set 16 px apart overlap into an unbroken column from 36 px above
    // the part's centre to 44 px below it.
    const int16_t dy[] = {-20, -4, 12, 28};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(P().hitRadius[i], 16);
        EXPECT_EQ(P().hitDy[i], dy[i]);
    }
    // Half a turn, 512, plus the owner's 10.
    EXPECT_EQ(P().angle, 522);
    EXPECT_EQ(P().frame, 0);
    // The column passes through a dying state of its own and is gone one frame later, whereas the
    // aimed gun vanishes in a single step.
    Owner().state = 3;
    Run();
    EXPECT_EQ(P().state, 3);
    Run();
    EXPECT_EQ(P().state, 0);
}

TEST_F(Stage1VehiclePartTest, WheelsTurnByTheirVariantsRadius) {
    struct Case {
        int16_t variant;
        int16_t turned;  // after one frame rolling 10 px
    };
    // 10 px at radius 18 turns 10 / 3 * 9 * 20 / 18, cut, + 1 = 34 steps, at radius 22 28; variant 2 nothing.
    const Case cases[] = {{0, 34}, {1, 28}, {2, 0}};
    for (const Case& c : cases) {
        SetUp();
        Add(21, 0, c.variant);
        // The wheel reads its owner's last movement, which has to be set by hand as the owner is
        // not updated. The 10 / 3 must keep its fraction: cut to 3 it would lead to 31 steps
        // instead of 34.
        Owner().lastVx = 10;
        Run();
        EXPECT_EQ(P().angle, c.turned) << c.variant;
    }
}

}  // namespace
