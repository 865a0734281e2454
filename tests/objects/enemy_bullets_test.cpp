/*
 * Drives the enemy bullet pool through spawning, flight, impact and freeing, and checks the
 * records after exact numbers of steps. A test spawns into EnemyBulletTable, advances the pool
 * with RunEnemyBulletStep and reads the same record again, so slot order and step counts are part
 * of what is asserted. In these checks a record goes from state 1 (spawned) to 2 (flying), then to
 * 3 or 4 (bursting) and back to 0 (free). Scroll, stage, difficulty, map and random state are
 * globals that SetUp resets, so tests change them only after it has run.
 */
#include "objects/enemy_bullets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/object_record.h"
#include "tests/support/text_map.h"

namespace {

// These are the single-precision values of 0.15, 0.075 and 0.0375 widened to double. Velocities
// are compared with EXPECT_EQ, so a plain 0.15 here would differ in the last digits and fail.
constexpr double kG15 = 0.15000000596046448;
constexpr double kG075 = 0.07500000298023224;
constexpr double kG0375 = 0.03750000149011612;

// 16 by 11 cells of open space; the view shows world x 0-640, y 0-420.
const std::vector<std::string> kOpen(11, std::string(16, '.'));
// A floor whose top is at y 360 and a wall filling x 400-440 above it.
const std::vector<std::string> kFloorAndWall = {
    "..........#.....", "..........#.....", "..........#.....", "..........#.....",
    "..........#.....", "..........#.....", "..........#.....", "..........#.....",
    "..........#.....", "################", "################",
};
// The middle of the wall column, which a bullet must cross for the wall to stop it.
constexpr double kWallMiddle = 420;
constexpr double kFloorTop = 360;

// Holds no state of its own; the helpers are static and work on the global pools. The trig tables
// must be built before any spawn or expected value reads them.
class EnemyBulletTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildTrigTables();
        ClearPools();
        ScrollX = 0;
        ScrollY = 0;
        StageNumber = 1;
        WarpActive = 0;
        Difficulty = 0;
        MidBossDown = 0;
        BossGaugeValue[1] = 100;
        LoadTextMap(kOpen);
        GameSrand(1);
    }
    // Tests that loop over cases call this between cases. It leaves the map, scroll, difficulty
    // and random state as they were, so a case that needs those changed sets them itself.
    static void ClearPools() {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        ClearSoundRequests();
    }
    // Returns a reference to the pool slot, not a copy, so it follows the bullet through later
    // steps and still reads the old fields after the slot is freed. A failed spawn is reported and
    // falls back to slot 0, which keeps the index in range.
    static EnemyBulletRecord& Spawn(int32_t kind, int16_t angle, double speed, double x, double y) {
        int16_t slot = SpawnEnemyBullet(kind, angle, speed, x, y);
        EXPECT_GE(slot, 0);
        return EnemyBulletTable[slot < 0 ? 0 : slot];
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) RunEnemyBulletStep();
    }
    // Fills every free slot with a bullet that stays put and draws nothing: an accelerating shell
    // that never gains speed.
    static void FillPool() {
        // Occupied slots are skipped, so bullets already under test keep their records. State 2
        // makes the fillers count as already launched, and zero velocity at (600, 20) keeps them
        // inside the view.
        for (EnemyBulletRecord& b : EnemyBulletTable) {
            if (b.state != 0) continue;
            b.state = 2;
            b.kind = 7;
            b.x = 600;
            b.y = 20;
            b.frame = 4;
        }
    }
    // Counts any nonzero state, so a bullet that is still bursting is included.
    static int Live() {
        int n = 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) n += b.state != 0;
        return n;
    }
    static int EffectsOfKind(int32_t kind) {
        int n = 0;
        for (const EffectRecord& e : EffectTable) n += e.state != 0 && e.kind == kind;
        return n;
    }
    // Reseeds with a saved state, which relies on GameRandState returning something GameSrand
    // accepts as a seed. Comparing states proves the exact number of draws, which matters because
    // an extra draw would shift everything random that follows. The generator is left at the
    // computed state.
    static uint32_t StateAfterDraws(uint32_t from, int draws) {
        GameSrand(from);
        for (int i = 0; i < draws; ++i) GameRand();
        return GameRandState();
    }
};

// ---- the pool ----

TEST_F(EnemyBulletTest, SpawnTakesTheFirstFreeSlotAndResetsEveryFieldToItsDefault) {
    EnemyBulletTable[0].state = 2;
    // Garbage in the free slot exposes any field that the spawn forgets to reset; over zeroed
    // memory, a missed zero default would go unnoticed.
    std::memset(&EnemyBulletTable[1], 0x5A, sizeof(EnemyBulletRecord));
    EnemyBulletTable[1].state = 0;
    ASSERT_EQ(FindFreeEnemyBullet(), 1);
    ASSERT_EQ(SpawnEnemyBullet(12, 700, 2.5, 30.5, 40.25), 1);
    const EnemyBulletRecord& b = EnemyBulletTable[1];
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.kind, 12);
    EXPECT_EQ(b.age, 0);
    EXPECT_EQ(b.angle, 700);
    // Both the current and the launch values are set from the arguments. The 0 members keep the
    // launch values while angle, x and y change in flight.
    EXPECT_EQ(b.angle0, 700);
    EXPECT_EQ(b.speed, 2.5);
    EXPECT_EQ(b.x, 30.5);
    EXPECT_EQ(b.x0, 30.5);
    EXPECT_EQ(b.y, 40.25);
    EXPECT_EQ(b.y0, 40.25);
    EXPECT_EQ(b.frame, 4);
    EXPECT_EQ(b.harmful, 1);
    EXPECT_EQ(b.nearMargin, 1);
    EXPECT_EQ(b.damage, 17);
    EXPECT_EQ(b.scalePercent, 100);
    EXPECT_EQ(b.emitterSlot, -1);
    EXPECT_EQ(b.emitterPart, -1);
    EXPECT_EQ(b.emitterTable, nullptr);
    EXPECT_EQ(b.emitterParts, nullptr);
    EXPECT_EQ(b.param, 0);
    EXPECT_EQ(b.subCounter, 0);
    EXPECT_EQ(b.slowAge, 0);
    EXPECT_EQ(b.vx, 0);
    EXPECT_EQ(b.vy, 0);
    EXPECT_EQ(b.workA, 0);
    EXPECT_EQ(b.workB, 0);
    EXPECT_EQ(b.originX, 0);
    EXPECT_EQ(b.emitterDistance, 0);
    EXPECT_EQ(b.radius, 0);
    EXPECT_EQ(b.additive, 0);
    EXPECT_EQ(b.rotateSprite, 0);
    EXPECT_EQ(b.angleB, 0);
}

TEST_F(EnemyBulletTest, AFullPoolOrAnUnknownKindFiresNothing) {
    // Valid kinds end at 25, so 26 and -1 test both sides of the range while the pool still has
    // room.
    EXPECT_EQ(SpawnEnemyBullet(26, 0, 1, 100, 100), -1);
    EXPECT_EQ(SpawnEnemyBullet(-1, 0, 1, 100, 100), -1);
    EXPECT_EQ(Live(), 0);
    FillPool();
    // The last slot is compared byte for byte to show that a refused spawn does not overwrite an
    // existing bullet.
    EnemyBulletRecord before = EnemyBulletTable[kEnemyBulletCount - 1];
    EXPECT_EQ(FindFreeEnemyBullet(), -1);
    EXPECT_EQ(SpawnEnemyBullet(0, 0, 1, 100, 100), -1);
    EXPECT_EQ(std::memcmp(&before, &EnemyBulletTable[kEnemyBulletCount - 1], sizeof before), 0);
}

// ---- the bullet step ----

TEST_F(EnemyBulletTest, AgeWrapsBeforeItsTopValue) {
    EnemyBulletRecord& b = Spawn(0, 0, 0.0, 100, 100);
    Steps(1);
    // The age runs 65533, 65534, 0, 1, so 65535 is never reached.
    b.age = 65533;
    Steps(1);
    EXPECT_EQ(b.age, 65534);
    Steps(1);
    EXPECT_EQ(b.age, 0);
    Steps(1);
    EXPECT_EQ(b.age, 1);
}

TEST_F(EnemyBulletTest, MuzzleFlashStepsEverySecondAgeAndEveryFourthForKind22) {
    struct Case {
        int32_t kind;
        int stepsToFour;
    };
    // slowAge advances on every second age for kind 0 and every fourth for kind 22. After 7 steps
    // 7 / 2 gives 3 and the eighth makes 4; for kind 22, 15 / 4 gives 3 and the sixteenth makes 4.
    for (const Case c : {Case{0, 8}, Case{22, 16}}) {
        ClearPools();
        EnemyBulletRecord& b = Spawn(c.kind, 0, 0.0, 100, 100);
        Steps(c.stepsToFour - 1);
        EXPECT_EQ(b.slowAge, 3) << "kind " << c.kind;
        Steps(1);
        EXPECT_EQ(b.slowAge, 4) << "kind " << c.kind;
    }
}

TEST_F(EnemyBulletTest, AMuzzleFlashCountHeldAtItsTopStillLetsTheBulletGoOffScreen) {
    EnemyBulletRecord& b = Spawn(0, 0, 0.0, 100, 100);
    Steps(1);
    b.slowAge = INT16_MAX;
    // With age 1 the next step reaches age 2, on which the count would advance. It must stay at
    // INT16_MAX, since wrapping to a negative value would make the flash look unfinished and keep
    // the bullet alive off screen.
    b.age = 1;
    Steps(1);
    EXPECT_EQ(b.slowAge, INT16_MAX);
    b.x = 800;
    Steps(1);
    EXPECT_EQ(b.state, 0);
}

TEST_F(EnemyBulletTest, ABulletLeavingTheViewEarlyIsKeptUntilItsFlashHasRun) {
    // 10 px a frame to the right from 690: beyond the 60 px margin from its second frame on.
    EnemyBulletRecord& b = Spawn(0, 0, 10.0, 690, 100);
    // After 7 steps the flash count is 3 and the bullet stays, although it passed x 700 on its
    // second step. The eighth step brings the count to 4 and frees it.
    Steps(7);
    EXPECT_EQ(b.state, 2);
    Steps(1);
    EXPECT_EQ(b.state, 0);
}

TEST_F(EnemyBulletTest, AZigZagShellIsFreedOnly800PixelsBeyondTheField) {
    ScrollX = -1500;
    ScrollY = -400;
    // Level flight to the right between the route's heights: it never turns nor ends.
    EnemyBulletRecord& b = Spawn(21, 0, 20.0, 1500 + 690, 600);
    Steps(37);  // at screen x 1430
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(b.nearMargin, 0);
    Steps(1);
    EXPECT_EQ(b.state, 0);
}

TEST_F(EnemyBulletTest, ABulletSpawnedBeyondTheNearMarginIsFreedSilently) {
    // The margin is 60 pixels and inclusive: -61 is freed before its launch sound is requested,
    // while -60 starts flying and requests sound 16.
    int16_t outside = SpawnEnemyBullet(6, 0, 1.0, -61, 100);
    ASSERT_EQ(outside, 0);
    Steps(1);
    EXPECT_EQ(EnemyBulletTable[0].state, 0);
    EXPECT_EQ(SeRequest[16], 0);
    Spawn(6, 0, 1.0, -60, 100);
    Steps(1);
    EXPECT_EQ(EnemyBulletTable[0].state, 2);
    EXPECT_EQ(SeRequest[16], 1);
}

TEST_F(EnemyBulletTest, TheStage4WarpShiftsEveryBulletBeforeItMoves) {
    StageNumber = 4;
    WarpPointA = MapPoint{100, 200};
    WarpPointB = MapPoint{130, 150};
    EnemyBulletRecord& b = Spawn(0, 0, 2.0, 100, 100);
    // The shift is WarpPointB minus WarpPointA, here (30, -50). Added to one step of 2 pixels to
    // the right, it takes the bullet from (100, 100) to (132, 50).
    WarpActive = 1;
    Steps(1);
    EXPECT_DOUBLE_EQ(b.x, 100 + 30 + 2);
    EXPECT_DOUBLE_EQ(b.y, 100 - 50);
}

TEST_F(EnemyBulletTest, ChildrenInLaterSlotsStepInTheSamePassAndThoseInEarlierOnesWait) {
    EnemyBulletTable[0].state = 2;  // held while the shell is spawned, so the shell takes slot 1
    EnemyBulletRecord& shell = Spawn(2, 0, 1.0, 300, 100);
    // Freeing slot 0 makes the five children land in slots 0 and 2 to 5. The pass has already gone
    // by slot 0, so that child stays at state 1 and age 0, while the later slots are reached in
    // the same pass and take their first step.
    EnemyBulletTable[0].state = 0;
    Steps(1);  // fired level, the shell splits at once
    EXPECT_EQ(shell.state, 4);
    EXPECT_EQ(EnemyBulletTable[0].kind, 13);
    EXPECT_EQ(EnemyBulletTable[0].state, 1);
    EXPECT_EQ(EnemyBulletTable[0].age, 0);
    for (int slot = 2; slot <= 5; ++slot) {
        EXPECT_EQ(EnemyBulletTable[slot].kind, 13);
        EXPECT_EQ(EnemyBulletTable[slot].state, 2) << slot;
        EXPECT_EQ(EnemyBulletTable[slot].age, 1) << slot;
    }
}

// ---- the first step of every free kind ----

TEST_F(EnemyBulletTest, EachFreeKindSetsItsRadiusDamageAndSoundOnItsFirstStep) {
    // Expected values after one step. The spawn leaves radius 0 and damage 17 for any kind, so the
    // kind's own values appear only once its first step has run.
    struct Case {
        int32_t kind;
        int16_t radius;
        int16_t damage;
        int sound;  // -1 none
        uint8_t harmful;
    };
    const Case cases[] = {
        {0, 4, 17, 0, 1},   {1, 4, 17, 17, 1},  {2, 8, 25, 17, 1},  {3, 16, 25, 16, 1},
        {4, 9, 25, 16, 1},  {5, 8, 25, 17, 1},  {6, 9, 25, 16, 1},  {7, 4, 25, 0, 1},
        {12, 8, 25, 16, 1}, {13, 4, 17, 17, 1}, {14, 4, 17, 16, 1}, {20, 4, 17, -1, 0},
        {21, 4, 17, 16, 1}, {22, 6, 25, 16, 1}, {23, 8, 25, 16, 1}, {25, 8, 17, 0, 1},
    };
    for (const Case& c : cases) {
        ClearPools();
        // Angle 256 is straight down, and one pixel of movement in open space keeps walls and
        // screen edges out of the result.
        EnemyBulletRecord& b = Spawn(c.kind, 256, 1.0, 320, 100);
        Steps(1);
        EXPECT_EQ(b.radius, c.radius) << "kind " << c.kind;
        EXPECT_EQ(b.damage, c.damage) << "kind " << c.kind;
        EXPECT_EQ(b.harmful, c.harmful) << "kind " << c.kind;
        EXPECT_EQ(b.rotateSprite, 1) << "kind " << c.kind;
        EXPECT_EQ(b.additive, 0) << "kind " << c.kind;
        // Checks all sound slots, so a kind that requests a second sound fails as well as one that
        // requests the wrong one.
        for (int s = 0; s < kSoundEffectCount; ++s)
            EXPECT_EQ(SeRequest[s], s == c.sound ? 1 : 0) << "kind " << c.kind << " sound " << s;
    }
}

// ---- straight kinds ----

TEST_F(EnemyBulletTest, AStraightBulletFliesAtItsSpeedCyclesItsCellsAndBurstsAtAWall) {
    LoadTextMap(kFloorAndWall);
    EnemyBulletRecord& b = Spawn(0, 0, 4.0, 300, 100);
    std::vector<int16_t> cells;
    for (int i = 1; i <= 12; ++i) {
        Steps(1);
        EXPECT_DOUBLE_EQ(b.x, 300 + 4.0 * i);
        EXPECT_DOUBLE_EQ(b.y, 100);
        cells.push_back(b.frame);
    }
    // The cell is 4 + (age / 3) % 4: ages 1 and 2 show 4, age 3 shows 5, age 9 shows 7 and age 12
    // is back at 4.
    EXPECT_EQ(cells, (std::vector<int16_t>{4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 4}));
    // On from 348 until the step ahead crosses the wall's middle.
    while (b.state == 2) Steps(1);
    // Together these bounds say that the bullet stops before the wall's middle, with its next step
    // reaching it. From 300 in steps of 4 that is x 416, because 416 + 4 = 420.
    EXPECT_LE(b.x, kWallMiddle);
    EXPECT_GE(b.x + 4, kWallMiddle);
    EXPECT_EQ(b.state, 3);
    std::vector<int16_t> burst = {b.frame};
    while (b.state != 0) {
        Steps(1);
        // Records a cell only when it changes, and skips the step that frees the slot, so the list
        // ends as the four burst cells 8 to 11.
        if (b.state != 0 && burst.back() != b.frame) burst.push_back(b.frame);
        EXPECT_EQ(b.x, 416);  // the burst stays where the bullet stopped
    }
    EXPECT_EQ(burst.front(), 8);
    EXPECT_EQ(burst.back(), 11);
    EXPECT_EQ(burst.size(), 4u);
}

TEST_F(EnemyBulletTest, AnAngleOutsideATurnFliesTheDirectionItMeans) {
    EnemyBulletRecord& b = Spawn(25, -256, 2.0, 300, 200);  // a quarter turn back from right: up
    Steps(1);
    // A turn has 1024 steps and y grows downward, so -256 wraps to 768, which is up. Using -256 as
    // a table index would read outside the table.
    EXPECT_DOUBLE_EQ(b.vx, CosineTable[768] * 2.0);
    EXPECT_DOUBLE_EQ(b.vy, SineTable[768] * 2.0);
}

// ---- lobbed kinds ----

TEST_F(EnemyBulletTest, LobbedShellsFallWithTheirGravityFacingTheirPathAndLeaveOneEffect) {
    struct Case {
        int32_t kind;
        double gravity;
        int32_t effect;
    };
    for (const Case c : {Case{1, kG15, 4}, Case{13, kG075, 4}, Case{5, kG0375, 2}}) {
        ClearPools();
        LoadTextMap(kFloorAndWall);
        EnemyBulletRecord& b = Spawn(c.kind, 128, 2.0, 100, 200);
        // Repeats the flight by hand in the expected order: position moves with the old velocity,
        // then gravity is added. The comparisons are exact, so changing that order or the
        // arithmetic breaks them.
        double x = 100;
        double y = 200;
        double vx = CosineTable[128] * 2.0;
        double vy = SineTable[128] * 2.0;
        for (int i = 0; i < 5; ++i) {
            Steps(1);
            x = x + vx;
            y = y + vy;
            vy = vy + c.gravity;
            ASSERT_EQ(b.state, 2);
            EXPECT_EQ(b.x, x) << "kind " << c.kind;
            EXPECT_EQ(b.y, y) << "kind " << c.kind;
            EXPECT_EQ(b.vy, vy) << "kind " << c.kind;
            // The angle follows the velocity after gravity has been added, not the one that made
            // this frame's move.
            EXPECT_EQ(b.angle, AngleBetween(0, 0, vx, vy)) << "kind " << c.kind;
        }
        while (b.state == 2) Steps(1);
        EXPECT_EQ(b.state, 4) << "kind " << c.kind;
        EXPECT_LE(b.y, kFloorTop);
        EXPECT_EQ(EffectsOfKind(c.effect), 1) << "kind " << c.kind;
        while (b.state != 0) {
            EXPECT_GE(b.frame, 8);
            Steps(1);
        }
        // Counted again after the burst has ended, to show that the effect is made on impact and
        // not repeated by the burst's later steps.
        EXPECT_EQ(EffectsOfKind(c.effect), 1) << "kind " << c.kind;
    }
}

TEST_F(EnemyBulletTest, AFanShellSplitsAtTheTopOfItsArcIntoFiveSmallShellsOpeningUpward) {
    EnemyBulletRecord& b = Spawn(2, 768, 2.0, 300, 300);
    // Rising at 2 px a frame less 0.0375 a frame: it turns over on its 54th step.
    Steps(53);
    EXPECT_EQ(b.state, 2);
    // After 53 steps vy is about -2 + 53 * 0.0375 = -0.0125, still rising. The 54th step makes it
    // about 0.025, and that change of sign triggers the split.
    EXPECT_LT(b.vy, 0);
    EXPECT_EQ(Live(), 1);
    Steps(1);
    EXPECT_EQ(b.state, 4);
    EXPECT_EQ(EffectsOfKind(2), 1);
    // Five directions 64 steps apart, centred on 768, which is straight up.
    const int16_t angles[] = {640, 704, 768, 832, 896};
    for (int i = 0; i < 5; ++i) {
        // The shell holds slot 0, so its children take slots 1 to 5. They have already moved in
        // this pass, which is why the launch fields are compared and not x, y and angle.
        const EnemyBulletRecord& c = EnemyBulletTable[1 + i];
        EXPECT_EQ(c.kind, 13);
        EXPECT_EQ(c.angle0, angles[i]);
        EXPECT_EQ(c.speed, 2.5);
        EXPECT_EQ(c.x0, b.x);
        EXPECT_EQ(c.y0, b.y);
    }
}

TEST_F(EnemyBulletTest, AFanShellWithAFullPoolStillBursts) {
    // Fired level, the shell has no rise to finish and splits on its first step, when the filled
    // pool has no slot for any child.
    Spawn(2, 0, 1.0, 300, 100);
    FillPool();
    Steps(1);
    EXPECT_EQ(EnemyBulletTable[0].state, 4);
    EXPECT_EQ(EffectsOfKind(2), 1);
}

// ---- the bouncing ball ----

TEST_F(EnemyBulletTest, ABallBouncesOnceOnEachImpactFrameAndBurstsOnTwoInARow) {
    LoadTextMap(kFloorAndWall);
    EnemyBulletRecord& b = Spawn(3, 256, 3.0, 110, 300);
    for (int i = 0; i < 40 && b.param == 0; ++i) {
        // On the first step the record has no velocity yet, so the launch value is used. A bounce
        // adds gravity first and then reverses the sum without loss, hence -(before + kG15).
        double before = b.state == 2 ? b.vy : SineTable[256] * 3.0;
        Steps(1);
        if (b.param == 1) {
            EXPECT_EQ(b.vy, -(before + kG15));
        }
    }
    // param counts impact frames in a row: a bounce makes it 1, a frame clear of the floor returns
    // it to 0, and 2 bursts the ball.
    ASSERT_EQ(b.param, 1);
    EXPECT_LT(b.vy, 0);
    Steps(1);
    EXPECT_EQ(b.param, 0);  // clear of the floor again
    EXPECT_EQ(b.state, 2);
    // Nearly at rest at the floor: it meets it again on the very next frame and bursts.
    b.y = kFloorTop + 0.08;
    b.vy = -0.1;
    Steps(1);
    EXPECT_EQ(b.param, 1);
    EXPECT_EQ(b.state, 2);
    Steps(1);
    EXPECT_EQ(b.param, 2);
    EXPECT_EQ(b.state, 4);
}

TEST_F(EnemyBulletTest, ABallDrawsOneTrailRotationEveryThirdAgeAndKeepsItsLaunchAngle) {
    EnemyBulletRecord& b = Spawn(3, 300, 1.0, 100, 50);
    uint32_t before = GameRandState();
    // Nine steps cover ages 3, 6 and 9, giving three draws and three trail effects. The angle
    // stays at 300 although gravity bends the path, unlike the lobbed shells that turn with it.
    Steps(9);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 3));
    EXPECT_EQ(EffectsOfKind(16), 3);
    EXPECT_EQ(b.angle, 300);
    EXPECT_EQ(b.frame, 7);
    Steps(3);
    EXPECT_EQ(b.frame, 4);
}

// ---- the rollers ----

class RollerTest : public EnemyBulletTest {
protected:
    // Lobbed down and to the right from just above the floor; it lands on its first steps.
    static EnemyBulletRecord& Lob(int32_t kind) { return Spawn(kind, 200, 3.0, 100, 340); }
    // Gives up after 20 steps so a roller that never lands cannot hang the test. A failed ASSERT
    // here leaves only this helper, and the calling test continues.
    static void Land(EnemyBulletRecord& b) {
        for (int i = 0; i < 20 && b.param == 0; ++i) Steps(1);
        ASSERT_EQ(b.param, 1);
    }
};

TEST_F(RollerTest, ALandingRollerSplitsIntoTwoHalvesRollingApartFasterOnHarderDifficulties) {
    // The factor multiplies the horizontal launch speed of both halves: 1 at difficulty 0, 4/3 at
    // 1 and 2 at 3.
    struct Case {
        int16_t difficulty;
        double factor;
    };
    for (const Case c : {Case{0, 1.0}, Case{1, 4.0 / 3}, Case{3, 2.0}}) {
        ClearPools();
        LoadTextMap(kFloorAndWall);
        Difficulty = c.difficulty;
        EnemyBulletRecord& b = Lob(4);
        Land(b);
        const EnemyBulletRecord& other = EnemyBulletTable[1];
        ASSERT_EQ(other.kind, 4);
        // Mirrors the launch angle left to right: 1536 - 200 = 1336 wraps to 312, as far past
        // straight down (256) as 200 is before it. The second half starts with param 1, already
        // landed, so it does not split again.
        EXPECT_EQ(other.angleB, WrapAngle(1536 - 200));
        EXPECT_EQ(other.param, 1);
        double launchVx = CosineTable[200] * 3.0;
        EXPECT_NEAR(b.vx, launchVx * c.factor, 1e-12) << "difficulty " << c.difficulty;
        EXPECT_NEAR(other.vx, -launchVx * c.factor, 1e-12) << "difficulty " << c.difficulty;
        double y = b.y;
        double otherX = other.x;
        Steps(3);
        EXPECT_EQ(b.vy, 0);
        EXPECT_EQ(other.vy, 0);
        EXPECT_EQ(b.y, y);
        EXPECT_EQ(other.y, y);
        EXPECT_LT(other.x, otherX);
    }
}

TEST_F(RollerTest, WithAFullPoolOnlyTheFirstHalfRollsAtTheLaunchSpeed) {
    LoadTextMap(kFloorAndWall);
    Difficulty = 3;
    EnemyBulletRecord& b = Lob(4);
    Steps(1);
    // Filled after one step, while the roller is still in the air, so the landing finds no slot
    // for the second half. Difficulty 3 would double the speed after a split; without one, vx
    // stays at the launch value.
    FillPool();
    Land(b);
    EXPECT_EQ(b.vx, CosineTable[200] * 3.0);
    EXPECT_EQ(b.vy, 0);
}

TEST_F(RollerTest, ARollerSpinsItsPictureAndTrailsOneDrawEveryThirdAge) {
    EnemyBulletRecord& b = Spawn(4, 0, 0.0, 100, 100);
    uint32_t before = GameRandState();
    Steps(6);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 2));
    EXPECT_EQ(EffectsOfKind(17), 2);
    // angle holds the picture's rotation, which turns back 24 steps in six frames, from 0 round to
    // 1000. The direction of flight is kept apart in angleB, so spinning does not steer the
    // roller.
    EXPECT_EQ(b.angle, 1000);
    EXPECT_EQ(b.angleB, 0);
}

TEST_F(RollerTest, AHalfSpeedRollerRollsAtHalfTheLaunchSpeedBothWays) {
    LoadTextMap(kFloorAndWall);
    Difficulty = 3;  // no effect on this kind
    EnemyBulletRecord& b = Lob(14);
    Land(b);
    const EnemyBulletRecord& other = EnemyBulletTable[1];
    ASSERT_EQ(other.kind, 14);
    // The second half is spawned with half the launch speed, 3.0 / 2 = 1.5, while the first half
    // has its vx halved. The trail is effect 22 here instead of 17.
    EXPECT_EQ(other.speed, 1.5);
    EXPECT_EQ(b.vx, CosineTable[200] * 3.0 / 2);
    EXPECT_EQ(other.vx, CosineTable[WrapAngle(1536 - 200)] * 1.5);
    EXPECT_GT(EffectsOfKind(22), 0);
    EXPECT_EQ(EffectsOfKind(17), 0);
}

TEST_F(RollerTest, EveryHalfSpeedRollerBurstsOnTheFrameTheStructureGoesDown) {
    EnemyBulletRecord& a = Spawn(14, 0, 0.0, 100, 100);
    EnemyBulletRecord& c = Spawn(14, 0, 0.0, 200, 100);
    EnemyBulletRecord& other = Spawn(4, 0, 0.0, 300, 100);
    Steps(5);
    MidBossDown = 1;
    // Spawned after the flag is set and still in state 1, it shows that the burst also applies on
    // a roller's first step. The kind 4 roller ignores the flag.
    EnemyBulletRecord& late = Spawn(14, 0, 0.0, 400, 100);
    Steps(1);
    EXPECT_EQ(a.state, 4);
    EXPECT_EQ(c.state, 4);
    EXPECT_EQ(late.state, 4);
    EXPECT_EQ(other.state, 2);
}

// ---- accelerating kinds ----

TEST_F(EnemyBulletTest, AcceleratingShellsStartFromRestAndReachTheirSpeedInTheirRampFrames) {
    struct Case {
        int32_t kind;
        int ramp;
        int cellPeriod;
    };
    for (const Case c : {Case{7, 40, 12}, Case{22, 50, 24}}) {
        ClearPools();
        EnemyBulletRecord& b = Spawn(c.kind, 0, 4.0, 20, 100);
        Steps(1);
        EXPECT_EQ(b.x, 20) << "kind " << c.kind;
        // Speed grows by the same amount each frame: 4 / 40 = 0.1 for kind 7 and 4 / 50 = 0.08 for
        // kind 22. The first step moves nothing, step i after it moves i gains, and from the
        // ramp's end on the move stays at 4.
        double gain = 4.0 / c.ramp;
        for (int i = 1; i < c.ramp; ++i) {
            double x = b.x;
            Steps(1);
            EXPECT_NEAR(b.x - x, gain * i, 1e-9) << "kind " << c.kind << " step " << i;
        }
        double x = b.x;
        Steps(1);
        EXPECT_NEAR(b.x - x, 4.0, 1e-9) << "kind " << c.kind;
        x = b.x;
        Steps(1);
        EXPECT_NEAR(b.x - x, 4.0, 1e-9) << "kind " << c.kind;
        // Cells 4 to 7, one every cellPeriod ages, then it stays on 7.
        ClearPools();
        // Speed 0 keeps the shell in view for the whole cell check. For kind 7, age 11 shows cell
        // 4, age 12 shows 5, and at age 72 the cell is held at 7.
        EnemyBulletRecord& s = Spawn(c.kind, 0, 0.0, 20, 100);
        Steps(c.cellPeriod - 1);
        EXPECT_EQ(s.frame, 4);
        Steps(1);
        EXPECT_EQ(s.frame, 5);
        Steps(c.cellPeriod * 5);
        EXPECT_EQ(s.frame, 7);
    }
}

TEST_F(EnemyBulletTest, TheFasterAcceleratingShellThrowsSparksWhereItHitsTheOtherDoesNot) {
    struct Case {
        int32_t kind;
        int32_t burstState;
        int sparks;
    };
    for (const Case c : {Case{7, 3, 0}, Case{22, 4, 1}}) {
        ClearPools();
        LoadTextMap(kFloorAndWall);
        EnemyBulletRecord& b = Spawn(c.kind, 0, 4.0, 380, 100);
        while (b.state == 1 || b.state == 2) Steps(1);
        EXPECT_EQ(b.state, c.burstState) << "kind " << c.kind;
        // The burst cell can advance on the very step that starts it, so an impact on an age
        // divisible by 3 already shows 9.
        EXPECT_EQ(b.frame, b.age % 3 == 0 ? 9 : 8);
        EXPECT_EQ(EffectsOfKind(2), c.sparks) << "kind " << c.kind;
    }
}

// ---- the ring shell ----

TEST_F(EnemyBulletTest, ARingShellBacksOutOfTheWallAndThrowsEightBulletsAllRound) {
    LoadTextMap(kFloorAndWall);
    EnemyBulletRecord& b = Spawn(12, 0, 4.0, 300, 100);
    double x = 300;
    while (b.state == 1 || b.state == 2) {
        Steps(1);
        if (b.state == 2) x = b.x;
    }
    // It stopped at the step whose look-ahead crossed the wall's middle, then went back 1.5 steps.
    EXPECT_DOUBLE_EQ(b.x, x + 4 - 6);
    EXPECT_EQ(b.state, 4);
    EXPECT_EQ(EffectsOfKind(2), 1);
    for (int i = 0; i < 8; ++i) {
        const EnemyBulletRecord& c = EnemyBulletTable[1 + i];
        EXPECT_EQ(c.kind, 0);
        // Eight directions 128 steps apart make a full turn of 1024.
        EXPECT_EQ(c.angle0, 128 * i);
        EXPECT_EQ(c.speed, SpeedByDifficulty(2.5));
        EXPECT_EQ(c.x0, b.x);
        EXPECT_EQ(c.y0, b.y);
    }
}

TEST_F(EnemyBulletTest, ARingShellThatHitsTheCraftThrowsItsRingFromThePointOfTheHit) {
    EnemyBulletRecord& b = Spawn(12, 0, 4.0, 300, 100);
    Steps(2);
    b.state = 3;  // as the collision step leaves it
    double x = b.x;
    Steps(1);
    // No 1.5-step retreat happens here, unlike at a wall. The nine live records are the bursting
    // shell and its eight bullets.
    EXPECT_EQ(b.x, x);
    EXPECT_EQ(EnemyBulletTable[1].x0, x);
    EXPECT_EQ(Live(), 9);
}

// ---- shrapnel ----

TEST_F(EnemyBulletTest, ShrapnelIsHarmlessSmokesEveryFourthAgeAndVanishes20PixelsBelowItsStart) {
    EnemyBulletRecord& b = Spawn(20, 768, 3.0, 300, 200);
    uint32_t before = GameRandState();
    int steps = 0;
    while (b.state != 0) {
        Steps(1);
        ++steps;
        EXPECT_EQ(b.harmful, 0);
        EXPECT_EQ(b.frame, 4);
        if (b.state != 0) {
            EXPECT_LE(b.y, 220);
        }
    }
    EXPECT_GT(b.y, 220);
    EXPECT_GE(steps, 40);
    // The smoke is drawn also on the step that frees it.
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, steps / 4));
    EXPECT_EQ(EffectsOfKind(2), steps / 4);
    EXPECT_EQ(SeRequest[16] + SeRequest[17] + SeRequest[0], 0);
}

TEST_F(EnemyBulletTest, ShrapnelVanishesAtAWallWithoutBursting) {
    LoadTextMap(kFloorAndWall);
    EnemyBulletRecord& b = Spawn(20, 0, 5.0, 390, 100);
    Steps(1);
    EXPECT_EQ(b.state, 2);
    Steps(4);
    EXPECT_EQ(b.state, 0);
    // Cell 4 is still set when the slot is freed, so no burst cell was shown.
    EXPECT_EQ(b.frame, 4);
}

// ---- the zig-zag shell ----

TEST_F(EnemyBulletTest, AZigZagShellTurnsAtItsRouteHeightsAndEndsPastItsEndColumn) {
    // param selects the route. Route 0 turns at heights 560 and 720 and ends at x 1600; route 1
    // turns at 480 and 840 and ends at 3800. The end is inclusive, so 1601 flies on and 1600
    // stops.
    struct Case {
        int16_t param;
        double x;
        double y;
        int16_t angle;  // after the step; -1 where it ends instead
    };
    const Case cases[] = {
        {0, 1700, 560, 384}, {0, 1700, 720, 640}, {0, 1700, 600, 256}, {0, 1601, 600, 256}, {0, 1600, 600, -1},
        {1, 1700, 480, 352}, {1, 1700, 840, 672}, {1, 3801, 600, 256}, {1, 3800, 600, -1},
    };
    for (const Case& c : cases) {
        ClearPools();
        // Puts the point under test at screen (300, 200), so the off-screen check cannot free the
        // shell first.
        ScrollX = -(c.x - 300);
        ScrollY = -(c.y - 200);
        // Straight down at 1 px a frame, onto (x, y) by its first move.
        int16_t slot = SpawnEnemyBullet(21, 256, 1.0, c.x, c.y - 1);
        // Set after the spawn because spawning resets param to 0, which would select route 0.
        EnemyBulletTable[slot].param = c.param;
        Steps(1);
        const EnemyBulletRecord& b = EnemyBulletTable[slot];
        if (c.angle < 0) {
            EXPECT_EQ(b.state, 3) << c.param << " " << c.x << "," << c.y;
            continue;
        }
        EXPECT_EQ(b.state, 2) << c.param << " " << c.x << "," << c.y;
        EXPECT_EQ(b.angle, c.angle) << c.param << " " << c.x << "," << c.y;
        EXPECT_EQ(b.vx, CosineTable[c.angle]);
        EXPECT_EQ(b.vy, SineTable[c.angle]);
    }
}

TEST_F(EnemyBulletTest, AZigZagShellPassesThroughWallsAndTrailsOneDrawEveryThirdAge) {
    // A wall at x 1800-1840 from top to bottom, between the route's heights.
    std::string row(50, '.');
    row[45] = '#';
    LoadTextMap(std::vector<std::string>(20, row));
    ScrollX = -1500;
    ScrollY = -400;
    EnemyBulletRecord& b = Spawn(21, 0, 4.0, 1780, 600);
    uint32_t before = GameRandState();
    Steps(18);
    EXPECT_EQ(b.state, 2);
    EXPECT_GT(b.x, 1840);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 6));
    EXPECT_EQ(EffectsOfKind(29), 6);
}

// ---- the circling bullet ----

TEST_F(EnemyBulletTest, ACirclingBulletTurnsTwoStepsAFrameAndSpiralsOutLateOrOnceTheCoreIsDown) {
    EnemyBulletRecord& b = Spawn(23, 0, 2.0, 300, 200);
    Steps(10);
    // Ten steps of -2 take the angle from 0 to -20, which is kept in range as 1004.
    EXPECT_EQ(b.angle, 1024 - 20);
    EXPECT_EQ(b.speed, 2.0);
    EXPECT_EQ(b.vx, CosineTable[1004] * 2.0);
    // Sets the age directly instead of running 1800 steps. Putting it back to 10 stops the gain
    // again, so the late spiral depends on the current age; an emptied gauge then starts it at any
    // age.
    b.age = 1800;
    Steps(1);
    EXPECT_EQ(b.speed, 2.0 + 0.01);
    b.age = 10;
    Steps(1);
    EXPECT_EQ(b.speed, 2.0 + 0.01);
    BossGaugeValue[1] = 0;
    Steps(2);
    // Written as repeated additions because the comparison is exact, and 2.0 + 0.03 could round
    // differently.
    EXPECT_EQ(b.speed, 2.0 + 0.01 + 0.01 + 0.01);
}

TEST_F(EnemyBulletTest, ACirclingBulletBurstsAtAWall) {
    LoadTextMap(kFloorAndWall);
    EnemyBulletRecord& b = Spawn(23, 0, 4.0, 380, 100);
    while (b.state == 1 || b.state == 2) Steps(1);
    EXPECT_EQ(b.state, 4);
    EXPECT_GE(b.frame, 8);
}

}  // namespace
