/*
 * Drives the wave enemies frame by frame and checks what each kind does from entry to exit or
 * explosion. A case starts from ResetWorld, places the craft, spawns a record and steps once,
 * which runs the set-up and takes the record from state 1 to state 2. Many tests then overwrite
 * position, speed and frame counter to put the enemy one update before the moment of interest, and
 * step again. Shots are seen through recording handlers placed in the part table, or as records in
 * the bullet and projectile tables. Randomness is checked by replaying the generator from a saved
 * state, so the exact number of draws is part of what is tested.
 */
#include "objects/wave_enemies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "tests/support/text_map.h"

namespace {

constexpr int16_t kEasy = 0;
constexpr int16_t kNormal = 1;
constexpr int16_t kSuperHard = 3;
constexpr double kFloorTop = 400;  // the top of row 10

// What the owner asked of a part, as a part handler sees it after the owner's update.
struct Command {
    // The owner's frame counter at the moment its part was handled, so a test can tell on which
    // frame the request was made.
    int32_t ownerFrame;
    int16_t command;
};
// Global because the handler tables hold plain functions, which have no way to reach the fixture.
// ResetWorld empties it between cases.
std::vector<Command> commands;

// Stands in for a real part handler: it notes a request above zero together with the owner's
// frame, then clears it, so one request gives one entry even if the owner does not touch the field
// on the next frame.
void RecordCommand(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    if (p.command > 0) commands.push_back({table[slot].frameCounter, p.command});
    p.command = 0;
}

std::vector<int16_t> stageHandlerSlots;
void RecordStageHandler(int16_t slot) {
    stageHandlerSlots.push_back(slot);
}

class WaveEnemyTest : public ::testing::Test {
protected:
    // Tests put recording handlers into the part and stage tables; they go back as they were.
    void SetUp() override {
        // The size comes from the saved array, so that array must have as many entries as the
        // table it copies.
        std::memcpy(savedParts_, PartKindTable, sizeof savedParts_);
        std::memcpy(savedKind10_, WaveEnemyKind10ByStage, sizeof savedKind10_);
        std::memcpy(savedKind11_, WaveEnemyKind11ByStage, sizeof savedKind11_);
        ResetWorld();
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so a recording handler does not leak into the
        // next test.
        std::memcpy(PartKindTable, savedParts_, sizeof savedParts_);
        std::memcpy(WaveEnemyKind10ByStage, savedKind10_, sizeof savedKind10_);
        std::memcpy(WaveEnemyKind11ByStage, savedKind11_, sizeof savedKind11_);
    }

    // Empty pools over a flat floor, the craft standing on it, NORMAL on stage 2; each case of a
    // table starts from here.
    static void ResetWorld() {
        BuildTrigTables();
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        // Eighty columns of open air over a floor two rows deep.
        std::vector<std::string> rows(10, std::string(80, '.'));
        // Rows 10 and 11. Tiles are 40 px high, so solid ground begins at y = 10 * 40 = 400, which
        // is kFloorTop.
        rows.push_back(std::string(80, '#'));
        rows.push_back(std::string(80, '#'));
        LoadTextMap(rows);
        ScrollX = 0;
        ScrollY = 0;
        PlayerState.x = 300;
        PlayerState.y = 370;
        Difficulty = kNormal;
        RankValue = 0;
        StageNumber = 2;
        Stage4Section = 0;
        StageCleared = 0;
        BossEngaged = 0;
        // Only the recordings are emptied. Handlers that a test put into the tables stay there, so
        // a test may install them once before looping over its cases.
        commands.clear();
        stageHandlerSlots.clear();
        // A fixed seed, so that a case gives the same result whichever cases ran before it.
        GameSrand(1);
    }

    // Just right of the view, where the right edge column lies; the kind from the top keeps the x it
    // was spawned at, so it comes within the view.
    static double SpawnX(int16_t kind) { return kind == 7 ? 500 : 700; }
    // As a wave spawner does: a record of the kind at the point, facing the craft.
    static int16_t Spawn(int16_t kind, double x, double y) {
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(WaveEnemyTable, kWaveEnemyTableCount));
        InitObjectAt(WaveEnemyTable, slot, kind, x, y);
        // The facing is taken from where the craft is now, so a test has to set PlayerState.x
        // before it spawns.
        FaceObjectTowardPlayer(WaveEnemyTable, slot);
        return slot;
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) UpdateObjectTable(WaveEnemyTable, 1, kWaveEnemyTableCount);
    }
    // Gives the generator state that a number of draws from a known state leads to, and puts the
    // live generator back afterwards. Comparing it with the state after an update shows that the
    // update drew exactly that many numbers. It relies on GameSrand accepting what GameRandState
    // returned.
    static uint32_t StateAfterDraws(uint32_t from, int draws) {
        uint32_t saved = GameRandState();
        GameSrand(from);
        for (int i = 0; i < draws; ++i) GameRand();
        uint32_t after = GameRandState();
        GameSrand(saved);
        return after;
    }
    static int LiveEffects() {
        int n = 0;
        for (const EffectRecord& e : EffectTable) n += e.state != 0;
        return n;
    }

private:
    PartKindHandler savedParts_[kPartKindCount] = {};
    ObjectKindHandler savedKind10_[kWaveStageCount] = {};
    ObjectKindHandler savedKind11_[kWaveStageCount] = {};
};

// ---- Set-up ----

struct SetUpCase {
    int16_t kind;
    int16_t stage;
    // Expected for life, maxLife and scoreValue alike.
    int32_t life;
    // Zero for the kinds that fly. Above zero, the test also expects the feet on the floor.
    double footHeight;
    int16_t entry;  // beyond the view's edge; -1 for the kind that enters from above
    int16_t marginX;
    // The frame counter after the first update: the ground kinds are already at 1, the flying ones
    // still at 0.
    int32_t startCounter;
    std::vector<int32_t> partsA;  // part kinds
    std::vector<int32_t> partsB;
    // How many of the hit circles have a radius above zero.
    int circles;
};

// Kinds 5 and 9 appear twice because the stage changes their set-up: kind 5 carries part 11 on
// stage 1 and part 8 on stage 2, and kind 9 widens its side margin from 120 to 160.
const SetUpCase kSetUpCases[] = {
    {0, 2, 9, 31, 60, 120, 1, {2}, {0, 0, 0}, 2},
    {1, 2, 31, 36, 40, 120, 1, {1}, {0, 0, 0}, 2},
    {2, 2, 90, 40, 60, 120, 1, {7}, {0, 0, 0, 0}, 3},
    {3, 2, 9, 0, 40, 120, 0, {}, {4}, 1},
    {4, 2, 9, 31, 80, 120, 1, {3}, {0, 0, 0}, 3},
    {5, 1, 9, 0, 40, 120, 0, {11}, {}, 1},
    {5, 2, 9, 0, 40, 120, 0, {8}, {}, 1},
    {6, 2, 90, 40, 60, 120, 1, {7}, {0, 0, 0, 0}, 3},
    {7, 2, 9, 0, -1, 120, 0, {}, {4}, 1},
    {8, 2, 9, 33, 80, 120, 1, {}, {0, 0, 0}, 2},
    {9, 1, 9, 0, 40, 120, 0, {11}, {}, 1},
    {9, 2, 9, 0, 40, 160, 0, {11}, {}, 1},
};

TEST_F(WaveEnemyTest, SetUpGivesEachKindItsLifeScoreBodyPartsAndEntryPoint) {
    for (const SetUpCase& c : kSetUpCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stage " << c.stage);
        ResetWorld();
        // Has to follow ResetWorld, which puts the stage back to 2, and precede the step, since
        // the set-up reads it.
        StageNumber = c.stage;
        // The craft left of the spawn point: the enemy enters beyond the right edge, facing left.
        int16_t slot = Spawn(c.kind, SpawnX(c.kind), 200);
        Step();
        const ObjectRecord& o = WaveEnemyTable[slot];
        ASSERT_EQ(o.state, 2);
        EXPECT_EQ(o.life, c.life);
        EXPECT_EQ(o.maxLife, c.life);
        EXPECT_EQ(o.scoreValue, c.life);
        EXPECT_EQ(o.footHeight, c.footHeight);
        EXPECT_EQ(o.viewMarginX, c.marginX);
        EXPECT_EQ(o.viewMarginY, 480);
        EXPECT_EQ(o.frameCounter, c.startCounter);
        // The counts are asserted, not just expected, because the loops below index the parts by
        // them.
        ASSERT_EQ(o.partCountA, static_cast<int16_t>(c.partsA.size()));
        ASSERT_EQ(o.partCountB, static_cast<int16_t>(c.partsB.size()));
        for (size_t i = 0; i < c.partsA.size(); ++i) EXPECT_EQ(o.partsA[i].kind, c.partsA[i]);
        for (size_t i = 0; i < c.partsB.size(); ++i) EXPECT_EQ(o.partsB[i].kind, c.partsB[i]);
        int circles = 0;
        for (int i = 0; i < kObjectHitCircleCount; ++i) circles += o.hitRadius[i] > 0;
        EXPECT_EQ(circles, c.circles);
        EXPECT_EQ(o.bodyHalfW, 0);
        // The first frame step has already moved it a few pixels.
        if (c.entry >= 0) {
            EXPECT_NEAR(o.x, 640 + c.entry, 8);
        } else {
            EXPECT_NEAR(o.x, 500, 8);
            EXPECT_NEAR(o.y, -40, 8);
        }
        if (c.footHeight > 0) {
            // It was spawned at y 200, yet one update leaves it standing on the ground: kind 0
            // ends at y = 400 - 31 = 369.
            EXPECT_NEAR(o.y + o.footHeight, kFloorTop, 0.5);
        }
    }
}

TEST_F(WaveEnemyTest, AnEnemySpawnedBehindTheCraftEntersBeyondTheLeftEdgeFacingRight) {
    ScrollX = -400;  // the view spans x 400 to 1040
    PlayerState.x = 1000;
    for (int16_t kind : {0, 2, 3, 8}) {
        SCOPED_TRACE(kind);
        // Only the enemies are cleared between kinds. ResetWorld would undo the scroll and the
        // craft position set above.
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        int16_t slot = Spawn(kind, 420, 200);
        Step();
        const ObjectRecord& o = WaveEnemyTable[slot];
        EXPECT_EQ(o.facing, 1);
        EXPECT_LT(o.x, 400);
        // 80 is the farthest entry distance among these kinds, that of kind 8; the further 8 px is
        // slack.
        EXPECT_GT(o.x, 400 - 80 - 8);
    }
}

TEST_F(WaveEnemyTest, PartsTakeTheFacingOfTheirOwner) {
    PlayerState.x = 1000;
    int16_t left = Spawn(0, 1200, 200);  // faces left
    int16_t right = Spawn(0, 800, 200);  // faces right
    int16_t flyer = Spawn(3, 800, 100);
    int16_t tank = Spawn(6, 1200, 200);
    Step();
    // Angles run 1024 to a full turn with 0 pointing right, so 512 points left.
    EXPECT_EQ(WaveEnemyTable[left].partsA[0].angle, 512);
    EXPECT_EQ(WaveEnemyTable[left].partsA[0].relY, 12);
    EXPECT_EQ(WaveEnemyTable[right].partsA[0].angle, 0);
    EXPECT_EQ(WaveEnemyTable[right].partsA[0].relY, 14);
    // The flyer's gun hangs 2 px right of the body whichever way it faces.
    EXPECT_EQ(WaveEnemyTable[flyer].facing, 1);
    EXPECT_EQ(WaveEnemyTable[flyer].partsB[0].relX, -2);
    // The launcher's picture is chosen by the facing.
    EXPECT_EQ(WaveEnemyTable[tank].partsA[0].frame, 2);
}

TEST_F(WaveEnemyTest, TheTopFlyerIsGoneAtOnceOnTheLowerRouteOfStageFour) {
    StageNumber = 4;
    Stage4Section = 2;
    int16_t slot = Spawn(7, 500, 200);
    Step();
    // State 0 marks a free slot, so the enemy is removed by the same update that would have set it
    // up.
    EXPECT_EQ(WaveEnemyTable[slot].state, 0);
    EXPECT_EQ(WaveEnemyTable[slot].life, 0);
    Stage4Section = 1;
    slot = Spawn(7, 500, 200);
    Step();
    EXPECT_EQ(WaveEnemyTable[slot].state, 2);
}

// ---- Runners ----

struct RunnerEntryCase {
    // A harder setting shortens both the drive and the stand: from 11 and 37 frames on easy to 8
    // and 28 on super hard.
    int16_t difficulty;
    int driving;
    int standing;
};

TEST_F(WaveEnemyTest, ARunnerDrivesInBrakesStandsAndThenKeepsOffTheCraft) {
    for (const RunnerEntryCase& c : {RunnerEntryCase{kEasy, 11, 37}, RunnerEntryCase{kSuperHard, 8, 28}}) {
        SCOPED_TRACE(c.difficulty);
        ResetWorld();
        Difficulty = c.difficulty;
        int16_t slot = Spawn(0, 700, 200);
        const ObjectRecord& o = WaveEnemyTable[slot];
        // The whole run is recorded first, and the phases are then read off the speeds in order,
        // with one index walking through the drive, the braking and the stand.
        std::vector<double> speeds;
        double nearest = 1e9;
        while (o.frameCounter < 320) {
            Step();
            speeds.push_back(o.speed);
            // The runner comes from the right, so this difference is its distance, and it would
            // turn negative if the runner passed the craft.
            nearest = std::min(nearest, o.x - PlayerState.x);
        }
        size_t i = 0;
        int driving = 0;
        while (speeds[i] == 4.4) ++driving, ++i;
        int braking = 0;
        while (speeds[i] > 0) ++braking, ++i;
        int standing = 0;
        while (speeds[i] == 0) ++standing, ++i;
        EXPECT_EQ(driving, c.driving);
        // Losing 4.4 over 22 frames is 0.2 a frame: after 21 frames 0.2 is left, and the next one
        // brings the speed to exactly 0.
        EXPECT_EQ(braking, 21);  // and the 22nd braking frame is the first standing one
        EXPECT_EQ(standing, c.standing);
        // It closes to 48-58 px and backs off when its braking carries it nearer, never reaching the craft.
        EXPECT_LT(nearest, 58);
        EXPECT_GT(nearest, 20);
    }
}

TEST_F(WaveEnemyTest, ARunnerBacksOutOfTheFightAfterAboutThreeHundredFramesAndLeaves) {
    int16_t slot = Spawn(0, 700, 200);
    const ObjectRecord& o = WaveEnemyTable[slot];
    Step(345);
    ASSERT_EQ(o.state, 2);
    // Speed is measured along the facing, so a negative speed on an enemy facing left moves it
    // right, back the way it came.
    EXPECT_LT(o.speed, 0);
    // The frame limit ends the loop even if the runner never leaves; the state check below then
    // fails.
    int frames = 0;
    while (o.state == 2 && frames < 400) Step(), ++frames;
    EXPECT_EQ(o.state, 0);
    EXPECT_GT(o.x, 640 + 120);
}

struct RunnerStepCase {
    const char* what;
    int16_t kind;
    double craftDx;  // craft x - enemy x; the enemy faces left, toward the craft
    double craftDy;
    // The frame the tested step should run on. The test stores one less and lets the update count
    // it up.
    int32_t counter;
    // Frames left of keeping off farther. Being too close sets it to 40, and until it runs out the
    // runner backs off from a greater distance: at 80 px it still backs away and the count returns
    // to 40.
    int32_t workB;
    double speed;
    double expectedSpeed;
    int32_t expectedWorkB;
};

// One frame step from a given speed, with the entry count over.
const RunnerStepCase kRunnerSteps[] = {
    {"far: approach", 8, -300, 0, 10, 0, 0.1, 0.3, 0},
    {"in the band: toward a stop", 8, -52, 0, 10, 0, 0.1, 0, 0},
    {"in the band from behind zero", 8, -52, 0, 10, 0, -0.1, 0, 0},
    {"too close: back off and keep off farther", 8, -40, 0, 10, 0, 0.1, -0.1, 40},
    {"at exactly the keep-off distance", 8, -48, 0, 10, 0, 0.1, -0.1, 40},
    {"keeping off farther", 8, -80, 0, 10, 5, 0.1, -0.1, 40},
    {"keeping off farther, last frame", 8, -120, 0, 10, 1, 0.1, 0.3, 0},
    {"late: back out", 8, -300, 0, 400, 0, 0.1, -0.1, 0},
    {"craft behind: charge", 8, 40, 0, 10, 0, 0.1, 0.3, 0},
    {"craft far above: charge", 0, -40, -70, 10, 0, 0.1, 0.3, 0},
    {"charging past the cap stops rising", 8, 40, 0, 10, 0, 2.4, 2.4, 0},
    {"backing past the limit stops falling", 8, -40, 0, 10, 0, -2.3, -2.3, 40},
};

// A step changes the speed by 0.2, so 0.1 becomes 0.3 when approaching or charging and -0.1 when
// backing off. Within the band it heads for zero and stops there instead of overshooting. A speed
// already beyond its limit is left alone, as with 2.4 and -2.3.
TEST_F(WaveEnemyTest, ARunnerStepChoosesItsSpeedByTheCraftsDistance) {
    for (const RunnerStepCase& c : kRunnerSteps) {
        SCOPED_TRACE(c.what);
        ResetWorld();
        int16_t slot = Spawn(c.kind, 700, 200);
        // Runs the set-up first; otherwise it would overwrite the values placed below.
        Step();
        ObjectRecord& o = WaveEnemyTable[slot];
        o.x = 600;
        // Phase 0 puts the entry behind it, so the speed follows the distance to the craft.
        o.phase = 0;
        // A 1 here would mean that it is already charging, and it would then charge whatever the
        // distance.
        o.workA = 0;
        o.workB = c.workB;
        o.seenOnScreen = 1;  // its margins were not yet set at the first update's view test
        o.frameCounter = c.counter - 1;
        o.speed = c.speed;
        PlayerState.x = o.x + c.craftDx;
        PlayerState.y = o.y + c.craftDy;
        Step();
        // Compared with a tolerance because 0.1 + 0.2 is not exact in binary.
        EXPECT_NEAR(o.speed, c.expectedSpeed, 1e-9);
        EXPECT_EQ(o.workB, c.expectedWorkB);
    }
}

TEST_F(WaveEnemyTest, ARunnerThatOnceChargedKeepsChargingPastTheCraft) {
    int16_t slot = Spawn(4, 700, 200);
    Step();
    ObjectRecord& o = WaveEnemyTable[slot];
    o.phase = 0;
    o.speed = 0;
    // A craft 64 px higher is enough to start the charge, although the runner is still far away.
    // Putting the craft back level afterwards shows that the charge does not depend on the height
    // once begun.
    PlayerState.y = o.y - 64;
    Step();
    EXPECT_EQ(o.workA, 1);
    PlayerState.y = o.y;
    // The cap is tested before 0.2 is added, so the final speed lies above it, but by no more than
    // one step.
    double cap = SpeedByDifficulty(2.8);
    double last = o.speed;
    bool passed = false;
    for (int i = 0; i < 200 && o.state == 2; ++i) {
        Step();
        ASSERT_GE(o.speed, last);
        ASSERT_LE(o.speed, cap + 0.2 + 1e-9);
        last = o.speed;
        // Kept once true, since the run goes on after the runner has passed the craft.
        passed = passed || o.x < PlayerState.x - 60;
    }
    EXPECT_TRUE(passed);
    EXPECT_GT(last, cap);
}

TEST_F(WaveEnemyTest, ARunnerAtAStopMarkerStandsBackingSlowlyAndNeverPassesIt) {
    MapCollision[9][10] = 48;  // the first tile of pair 0, in the row above the floor: x 400 to 440
    // The craft waits beyond the marker, so a runner that merely followed it would drive past x
    // 400.
    PlayerState.x = 100;
    int16_t slot = Spawn(8, 620, 200);  // faces left, toward the marker
    const ObjectRecord& o = WaveEnemyTable[slot];
    bool stopped = false;
    // Holds the most negative speed seen, that is, the fastest backing.
    double slowest = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        ASSERT_EQ(o.state, 2);
        EXPECT_GE(o.x, 400);
        stopped = stopped || o.pauseTimer == 63;  // 64 when met, and the first standing frame counted
        slowest = std::min(slowest, o.speed);
    }
    EXPECT_TRUE(stopped);
    EXPECT_NEAR(slowest, -1, 0.2 + 1e-9);
    // Backing stops gaining once -1 is reached or passed, which can carry it at most one step of
    // 0.2 farther, to -1.2.
    EXPECT_GE(slowest, -1.2 - 1e-9);
}

// ---- Tanks ----

struct TankStepCase {
    const char* what;
    double craftDx;
    int32_t counter;
    double speed;
    double expectedSpeed;
};

// The tank uses the same 0.2 step as the runners but at longer range: at 500 px it approaches, at
// 260 it comes to a stop, and at 240 or nearer it backs off. The limit itself counts as near.
TEST_F(WaveEnemyTest, ATankKeepsItsDistanceFromTheCraft) {
    const TankStepCase cases[] = {
        {"far: approach", -500, 10, 0.1, 0.3},
        {"between near and hold: stop", -260, 10, 0.1, 0},
        {"near: back off", -200, 10, 0.1, -0.1},
        {"at exactly near", -240, 10, 0.1, -0.1},
        {"late: back off", -500, 400, 0.1, -0.1},
        {"fast enough", -500, 10, 2.1, 2.1},
    };
    for (const TankStepCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetWorld();
        int16_t slot = Spawn(1, 700, 200);
        Step();
        ObjectRecord& o = WaveEnemyTable[slot];
        o.x = 600;
        o.seenOnScreen = 1;  // its margins were not yet set at the first update's view test
        o.frameCounter = c.counter - 1;
        o.speed = c.speed;
        PlayerState.x = o.x + c.craftDx;
        Step();
        EXPECT_NEAR(o.speed, c.expectedSpeed, 1e-9);
    }
}

TEST_F(WaveEnemyTest, TanksFireOnTheirFiringFrameOnlyFromTheGround) {
    // Parts 1 and 7 are the ones these three kinds carry in front: kind 1 has part 1, kinds 2 and
    // 6 have part 7.
    PartKindTable[1] = RecordCommand;
    PartKindTable[7] = RecordCommand;
    struct Case {
        int16_t kind;
        int16_t interval;
        int16_t offset;
    };
    for (const Case& c : {Case{1, 160, 159}, Case{2, 106, 100}, Case{6, 100, 80}}) {
        for (bool inAir : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << (inAir ? " in the air" : " on the ground"));
            ResetWorld();
            int16_t slot = Spawn(c.kind, 700, 200);
            Step();
            ObjectRecord& o = WaveEnemyTable[slot];
            o.x = 600;
            // Lifts it clear of the floor, so the firing frame comes while nothing is under it.
            if (inAir) o.y -= 100;
            o.seenOnScreen = 1;
            // One update before the firing frame in the second interval. Interval and offset are
            // scaled separately and then added: for kind 2 that is 106 and 100 before scaling.
            o.frameCounter = IntervalByDifficulty(c.interval) + IntervalByDifficulty(c.offset) - 1;
            commands.clear();
            Step();
            int bullets = 0;
            for (const EnemyBulletRecord& b : EnemyBulletTable) bullets += b.state != 0;
            int missiles = 0;
            for (const ObjectRecord& p : ProjectileObjectTable) missiles += p.state != 0;
            EXPECT_EQ(commands.size(), inAir ? 0u : 1u);
            // With the part handler replaced, kind 1 leaves nothing but its request, whereas kinds
            // 2 and 6 put their bullet or missile into the table themselves.
            EXPECT_EQ(bullets, !inAir && c.kind == 2 ? 1 : 0);
            EXPECT_EQ(missiles, !inAir && c.kind == 6 ? 1 : 0);
            // The frames either side pass without a shot.
            commands.clear();
            Step();
            EXPECT_TRUE(commands.empty());
        }
    }
}

TEST_F(WaveEnemyTest, TheHeavyTanksThrowTheirShellOrMissileUpAndForwardFromTheBarrel) {
    PlayerState.x = 100;  // both face left
    int16_t shell = Spawn(2, 700, 200);
    Step();
    WaveEnemyTable[shell].x = 600;
    WaveEnemyTable[shell].seenOnScreen = 1;
    WaveEnemyTable[shell].frameCounter = IntervalByDifficulty(106) + IntervalByDifficulty(100) - 1;
    Step();
    const ObjectRecord& t = WaveEnemyTable[shell];
    const EnemyBulletRecord& b = EnemyBulletTable[0];
    ASSERT_NE(b.state, 0);
    EXPECT_EQ(b.kind, 1);
    // 512 is left and y grows downward, so 640 = 512 + 128 points an eighth of a turn up from the
    // facing. The launcher facing right mirrors this with 896 = 1024 - 128.
    EXPECT_EQ(b.angle, 640);
    // The muzzle is an offset from the tank's position turned by its angle, so the shot still
    // starts at the barrel when the tank tilts. It is compared with the position after the step,
    // the one the tank fired from.
    EXPECT_NEAR(b.x, RotatedX(t.x, -32, -43, t.angle), 1e-9);
    EXPECT_NEAR(b.y, RotatedY(t.y, -32, -43, t.angle), 1e-9);

    ScrollX = -200;  // the view spans x 200 to 840
    PlayerState.x = 1000;  // faces right, and enters at x 140
    int16_t launcher = Spawn(6, 700, 200);
    Step();
    WaveEnemyTable[launcher].x = 600;
    WaveEnemyTable[launcher].seenOnScreen = 1;
    WaveEnemyTable[launcher].frameCounter = IntervalByDifficulty(100) + IntervalByDifficulty(80) - 1;
    Step();
    const ObjectRecord& l = WaveEnemyTable[launcher];
    const ObjectRecord& m = ProjectileObjectTable[0];
    // Step updates the wave enemies only, so the missile is still exactly as it was created.
    ASSERT_EQ(m.state, 1);
    EXPECT_EQ(m.kind, 2);
    EXPECT_EQ(m.angle, 896);
    EXPECT_NEAR(m.x, RotatedX(l.x, 18, -27, l.angle), 1e-9);
    EXPECT_NEAR(m.y, RotatedY(l.y, 18, -27, l.angle), 1e-9);
}

TEST_F(WaveEnemyTest, AFullProjectileTableLosesTheMissileButNotTheRecoil) {
    PartKindTable[7] = RecordCommand;
    // Marks every slot as taken, so no room is left for the missile.
    for (ObjectRecord& p : ProjectileObjectTable) p.state = 2;
    int16_t slot = Spawn(6, 700, 200);
    Step();
    WaveEnemyTable[slot].x = 600;
    WaveEnemyTable[slot].seenOnScreen = 1;
    WaveEnemyTable[slot].frameCounter = IntervalByDifficulty(100) + IntervalByDifficulty(80) - 1;
    Step();
    EXPECT_EQ(commands.size(), 1u);
}

// ---- Flyers, bombers and the gunship ----

struct FlyerFireCase {
    int16_t kind;
    int16_t stage;
    int16_t difficulty;
    // The part whose handler is replaced by the recorder; on stage 3 the gun of kind 5 is part 8.
    int16_t gunKind;
    // For kind 3 it grows with the difficulty: 80 on easy, 85 on normal, 95 on super hard.
    int16_t interval;  // before scaling
};

TEST_F(WaveEnemyTest, FlyersAskTheirGunForAShotOnTheirFirstUpdateAndThenEveryInterval) {
    const FlyerFireCase cases[] = {
        {3, 2, kNormal, 4, 85}, {3, 2, kEasy, 4, 80}, {3, 2, kSuperHard, 4, 95},
        {7, 2, kNormal, 4, 80}, {5, 3, kNormal, 8, 80},
    };
    for (const FlyerFireCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " difficulty " << c.difficulty);
        ResetWorld();
        StageNumber = c.stage;
        Difficulty = c.difficulty;
        PartKindTable[c.gunKind] = RecordCommand;
        Spawn(c.kind, SpawnX(c.kind), 100);
        int16_t interval = IntervalByDifficulty(c.interval);
        // If the counter stands at 0 for two updates, update interval + 2 is the first to reach
        // the interval. If it does not repeat, the run ends one frame past it, still well before a
        // third shot.
        Step(interval + 2);
        // Its counter may stand at 0 on the second update too, when the object step first saw it within
        // the margins its set-up gave it only then.
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ(commands.front().ownerFrame, 0);
        EXPECT_EQ(commands.back().ownerFrame, interval);
        for (const Command& seen : commands) EXPECT_TRUE(seen.ownerFrame == 0 || seen.ownerFrame == interval);
    }
}

TEST_F(WaveEnemyTest, AFlyerClosesOnAPointAboveTheCraftHoversAndClimbsAwayWithoutADraw) {
    uint32_t before = GameRandState();
    int16_t slot = Spawn(3, 700, 100);
    const ObjectRecord& o = WaveEnemyTable[slot];
    int approach = 0;
    // The body has to run once before the test, because a fresh record is in state 1 until its
    // first update.
    do {
        Step();
        ++approach;
    } while (o.phase == 0 && o.state == 2);
    ASSERT_EQ(o.phase, 1);
    EXPECT_LE(o.speed, 0.4);
    // Going from 6 to 0.4 takes 56 steps of 0.1 on paper; rounding leaves the speed just above the
    // limit, so a 57th is needed.
    EXPECT_EQ(approach, 57);  // slowing by 0.1 a frame from 6, the last step a hair short of 0.4
    while (o.phase == 1) Step();
    // workA counts the hover, which ends when the count goes past 60.
    EXPECT_EQ(o.workA, 61);
    bool headingRight = o.moveAngle < 256 || o.moveAngle > 767;
    // It climbs away on the side it was already heading for: 896 is up to the right, 640 up to the
    // left.
    EXPECT_EQ(o.workB, headingRight ? 896 : 640);
    int frames = 0;
    while (o.state == 2 && frames < 600) Step(), ++frames;
    EXPECT_EQ(o.state, 0);
    EXPECT_TRUE(IsOffScreenXY(o.x, o.y, o.viewMarginX, o.viewMarginY));
    // An unchanged generator and no effects show that it left without exploding.
    EXPECT_EQ(GameRandState(), before);
    EXPECT_EQ(LiveEffects(), 0);
}

TEST_F(WaveEnemyTest, AFlyerThatMeetsTheMapCrashesAndExplodesInTheSameUpdate) {
    PlayerState.y = 700;  // the point it aims at lies under the floor
    int16_t slot = Spawn(3, 700, 300);
    const ObjectRecord& o = WaveEnemyTable[slot];
    Step();
    uint32_t before = 0;
    for (int i = 0; i < 200 && o.state == 2; ++i) {
        // Taken again before each update, so after the loop it holds the state from just before
        // the crash.
        before = GameRandState();
        Step();
    }
    EXPECT_EQ(o.state, 0);
    EXPECT_GE(o.y, kFloorTop);
    // The same 48 draws and 17 effects as for a flyer that is killed, made in the update that
    // meets the map.
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 48));
    EXPECT_EQ(LiveEffects(), 17);
}

TEST_F(WaveEnemyTest, EveryFlyingKindIsGoneOnceOutsideItsMargins) {
    for (int16_t kind : {3, 5, 7, 9}) {
        SCOPED_TRACE(kind);
        ResetWorld();
        int16_t slot = Spawn(kind, SpawnX(kind), 100);
        Step();
        // Beyond even the widest side margin used here, 160 for kind 9: 840 is past 640 + 160 =
        // 800.
        WaveEnemyTable[slot].x = 640 + 200;
        WaveEnemyTable[slot].seenOnScreen = 1;
        WaveEnemyTable[slot].frameCounter = 4;  // no exhaust puff on the frame it goes
        uint32_t before = GameRandState();
        Step();
        EXPECT_EQ(WaveEnemyTable[slot].state, 0);
        // No draw means that it was simply removed, since an explosion would have used the
        // generator.
        EXPECT_EQ(GameRandState(), before);
    }
}

TEST_F(WaveEnemyTest, OnStageOneTheKindFiveBomberDropsOneBombOverTheCraftAndClimbsAway) {
    struct Case {
        int16_t kind;
        int16_t stage;
        bool bombs;
    };
    for (const Case& c : {Case{5, 1, true}, Case{9, 1, true}, Case{9, 4, true}, Case{5, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stage " << c.stage);
        ResetWorld();
        StageNumber = c.stage;
        int16_t slot = Spawn(c.kind, 700, 100);
        const ObjectRecord& o = WaveEnemyTable[slot];
        Step();
        int bombs = 0;
        int frames = 0;
        while (o.state == 2 && frames < 1000) {
            // Remembered from before the step, because the update that drops the bomb also moves
            // the phase from 1 to 2.
            int16_t phase = o.phase;
            Step();
            ++frames;
            int now = 0;
            // This 5 is a projectile kind, not the enemy kind 5. Nothing here updates the
            // projectile table, so a dropped bomb stays counted to the end and the last count is
            // the total dropped.
            for (const ObjectRecord& p : ProjectileObjectTable) now += p.state != 0 && p.kind == 5;
            if (now > bombs) {
                EXPECT_EQ(phase, 1);
                EXPECT_EQ(o.phase, 2);
                EXPECT_LT(std::fabs(PlayerState.x - o.x), 24);
                // Exact equality holds because the bomb has not moved since it was released in
                // this same update.
                EXPECT_EQ(ProjectileObjectTable[0].x, o.x);
                EXPECT_EQ(ProjectileObjectTable[0].y, o.y + 32);
                EXPECT_EQ(o.partsA[0].frame, 2);
            }
            bombs = now;
        }
        EXPECT_EQ(o.state, 0);
        EXPECT_EQ(bombs, c.bombs ? 1 : 0);
    }
}

// ---- Draws and death ----

TEST_F(WaveEnemyTest, LivingEnemiesDrawOnlyForTheirExhaustPuffs) {
    struct Case {
        int16_t kind;
        int16_t stage;
        bool puffs;
    };
    const Case cases[] = {{0, 2, true}, {1, 2, true}, {2, 2, true}, {4, 2, true}, {6, 2, true},
                          {8, 2, true}, {5, 1, true}, {5, 2, true}, {9, 2, true}, {3, 2, false},
                          {7, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetWorld();
        StageNumber = c.stage;
        int16_t slot = Spawn(c.kind, SpawnX(c.kind), 100);
        const ObjectRecord& o = WaveEnemyTable[slot];
        int puffs = 0;
        // Seventy updates take the counter past 32 and 64, so a puffing kind has to show its
        // exhaust more than once.
        for (int i = 0; i < 70; ++i) {
            uint32_t before = GameRandState();
            int effects = LiveEffects();
            Step();
            ASSERT_EQ(o.state, 2);
            // Zero also counts as a multiple of 32, so kinds 5 and 9, whose counter starts at 0,
            // puff on their very first update.
            bool puff = c.puffs && o.frameCounter % 32 == 0;
            EXPECT_EQ(GameRandState(), StateAfterDraws(before, puff ? 1 : 0)) << "frame " << o.frameCounter;
            puffs += LiveEffects() > effects;
        }
        EXPECT_EQ(puffs > 0, c.puffs);
    }
}

TEST_F(WaveEnemyTest, AKilledEnemyExplodesOnItsNextUpdateAndFreesItsSlot) {
    for (int16_t kind = 0; kind < 10; ++kind) {
        SCOPED_TRACE(kind);
        ResetWorld();
        int16_t slot = Spawn(kind, SpawnX(kind), 100);
        Step();
        ObjectRecord& o = WaveEnemyTable[slot];
        // State 3 marks an enemy that has been killed but has not exploded yet. Setting it
        // directly leaves hits and damage out of the test.
        o.state = 3;
        // The set-up update may already have left a puff, as with kinds 5 and 9, and that would
        // spoil the exact count below.
        std::memset(EffectTable, 0, sizeof EffectTable);
        uint32_t before = GameRandState();
        Step();
        // Kinds 2 and 6, the ones with 90 life, get a bigger explosion: 54 draws and 19 effects
        // instead of 48 and 17.
        bool medium = kind == 2 || kind == 6;
        EXPECT_EQ(o.state, 0);
        EXPECT_EQ(GameRandState(), StateAfterDraws(before, medium ? 54 : 48));
        EXPECT_EQ(LiveEffects(), medium ? 19 : 17);
    }
}

TEST_F(WaveEnemyTest, TheStageClearSweepMakesEveryWaveEnemyExplode) {
    int16_t runner = Spawn(0, 700, 200);
    int16_t tank = Spawn(2, 700, 200);
    int16_t flyer = Spawn(3, 700, 100);
    Step();
    StageCleared = 1;
    uint32_t before = GameRandState();
    Step();
    EXPECT_EQ(WaveEnemyTable[runner].state, 0);
    EXPECT_EQ(WaveEnemyTable[tank].state, 0);
    EXPECT_EQ(WaveEnemyTable[flyer].state, 0);
    // One update explodes all three from the same generator, so their draws add up to 150 whatever
    // order the slots are handled in.
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 48 + 54 + 48));
}

// ---- Stage switches ----

TEST_F(WaveEnemyTest, KindsTenAndElevenRunTheirStagesHandlerAndNothingElsewhere) {
    // The tables are indexed by stage minus one: entry 2 serves stage 3, and entry 4 below serves
    // stage 5. Stages 0 and 7 run no handler.
    WaveEnemyKind10ByStage[2] = RecordStageHandler;
    WaveEnemyKind11ByStage[4] = RecordStageHandler;
    struct Case {
        int16_t kind;
        int16_t stage;
        bool runs;
    };
    const Case cases[] = {{10, 3, true}, {10, 1, false}, {10, 2, false}, {10, 0, false}, {10, 7, false},
                          {11, 5, true}, {11, 3, false}, {11, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stage " << c.stage);
        ResetWorld();
        StageNumber = c.stage;
        // Takes a slot first, so the tested enemy gets a different one and the recorded slot shows
        // that the handler was given the right record.
        Spawn(0, 700, 200);
        int16_t slot = Spawn(c.kind, 700, 200);
        Step();
        EXPECT_EQ(stageHandlerSlots, c.runs ? std::vector<int16_t>{slot} : std::vector<int16_t>{});
        // The switch itself does not advance the record: it stays in state 1 whether or not a
        // handler ran, since the recorder leaves it untouched.
        EXPECT_EQ(WaveEnemyTable[slot].state, 1);
    }
}

}  // namespace
