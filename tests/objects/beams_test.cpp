/*
 * Exercises the enemy bullets that stay tied to an enemy's part: beam pieces, guide lines, charge
 * effects and the weaving beam. A test binds a bullet to the fixture's gun, runs the bullet step a
 * set number of times, and reads the result through a reference straight into the global bullet
 * table. Between steps it edits the gun's record to turn it, move it, stop it or kill it, and
 * checks whether the bullet follows or goes its own way. Bullets, enemies, stage number, stage
 * frame and random state are globals, so SetUp resets them and looped cases clear the bullet table
 * again before each shot. In a bullet's state, 1 and 2 are flight, 3 is the burst and 0 is a free
 * slot; angles count 1024 to a full turn, with 256 pointing down the screen.
 */
#include "objects/beams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "tests/support/text_map.h"

namespace {

// No cell holds a wall, so a test that needs one loads its own map over this.
const std::vector<std::string> kOpen(11, std::string(16, '.'));

// A gun on part 1 of the front list of enemy slot 3, at (300, 200), drawn 10 px lower, aiming right.
class BeamTest : public ::testing::Test {
protected:
    static constexpr int16_t kOwner = 3;
    static constexpr int16_t kPart = 1;

    // The fixed seed makes the random draws repeatable, and clearing the sound requests lets a
    // test blame any request it finds on its own bullets.
    void SetUp() override {
        BuildTrigTables();
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        ClearSoundRequests();
        ScrollX = 0;
        ScrollY = 0;
        StageNumber = 1;
        StageFrame = 0;
        WarpActive = 0;
        LoadTextMap(kOpen);
        GameSrand(1);
        EnemyTable[kOwner].state = 2;
        PartRecord& p = Gun();
        p.state = 2;
        p.x = 300;
        p.y = 200;
        p.drawOffsetY = 10;
        p.angle = 0;
        p.beamActive = 1;
    }
    // Returns the live record, not a copy, so a change made between steps is what the bound
    // bullets see on their next step.
    static PartRecord& Gun() { return EnemyTable[kOwner].partsA[kPart]; }
    // Spawns at the part's bare position and binds the bullet afterwards; the muzzle distance and
    // the draw offset come in only through the binding. The reference points at a table slot, so
    // once the table is cleared and another shot fired, an older reference may show the new
    // bullet.
    static EnemyBulletRecord& Fire(int32_t kind, int16_t angle, double speed, double distance, int16_t param) {
        int16_t slot = SpawnEnemyBullet(kind, angle, speed, Gun().x, Gun().y);
        EXPECT_GE(slot, 0);
        AttachEnemyBullet(slot, kOwner, kPart, distance, EnemyTable, EnemyTable[kOwner].partsA, param);
        // EXPECT_GE reports a failed spawn but does not leave the function, so a negative slot is
        // replaced by 0 to keep the index inside the table.
        return EnemyBulletTable[slot < 0 ? 0 : slot];
    }
    // Runs the bullet step alone. StageFrame and the gun change between steps only where a test
    // changes them.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) RunEnemyBulletStep();
    }
    // The expected muzzle: a point the given distance ahead of the gun along the angle. With the
    // gun at x 300, distance 70 and angle 0 it is 370.
    static double MuzzleX(double distance, int16_t angle) { return RotatedX(Gun().x, distance, 0, angle); }
    // The draw offset is added before the rotation, so it stays a vertical shift whatever the
    // angle: 200 + 10 gives 210 at angle 0.
    static double MuzzleY(double distance, int16_t angle, bool withDrawOffset = true) {
        return RotatedY(Gun().y + (withDrawOffset ? Gun().drawOffsetY : 0), distance, 0, angle);
    }
};

TEST_F(BeamTest, AttachBindsAFreshBulletToItsPartAndIgnoresASlotOutsideThePool) {
    int16_t slot = SpawnEnemyBullet(9, 0, 6.0, 300, 200);
    AttachEnemyBullet(slot, kOwner, kPart, 70.5, EnemyTable, EnemyTable[kOwner].partsA, 7);
    const EnemyBulletRecord& b = EnemyBulletTable[slot];
    EXPECT_EQ(b.emitterDistance, 70.5);
    EXPECT_EQ(b.emitterSlot, kOwner);
    EXPECT_EQ(b.emitterPart, kPart);
    EXPECT_EQ(b.emitterTable, EnemyTable);
    EXPECT_EQ(b.emitterParts, EnemyTable[kOwner].partsA);
    EXPECT_EQ(b.param, 7);
    // The whole table is compared byte for byte, so a write to any slot would show. The two slots
    // tried are the nearest invalid ones: one below the first and one past the last.
    EnemyBulletRecord before[kEnemyBulletCount];
    std::memcpy(before, EnemyBulletTable, sizeof before);
    AttachEnemyBullet(-1, kOwner, kPart, 1, EnemyTable, EnemyTable[kOwner].partsA, 1);
    AttachEnemyBullet(kEnemyBulletCount, kOwner, kPart, 1, EnemyTable, EnemyTable[kOwner].partsA, 1);
    EXPECT_EQ(std::memcmp(before, EnemyBulletTable, sizeof before), 0);
}

TEST_F(BeamTest, EveryBoundKindIsBlendedShowsNoFlashAndOnlyTheBeamsHurt) {
    struct Case {
        int32_t kind;
        int16_t radius;
        uint8_t harmful;
        int16_t damage;
    };
    // Damage is filled in even for kinds that cannot hurt: kind 8 carries 17 with harmful at 0.
    // The harmful flag, not the damage, tells the two groups apart.
    const Case cases[] = {
        {8, 4, 0, 17},  {9, 20, 1, 33}, {10, 4, 0, 17}, {11, 10, 1, 33}, {15, 82, 1, 40},
        {16, 4, 0, 17}, {17, 4, 0, 17}, {18, 4, 0, 17}, {19, 4, 0, 17},  {24, 20, 1, 33},
    };
    for (const Case& c : cases) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        EnemyBulletRecord& b = Fire(c.kind, 0, 1.0, 30, 50);
        Steps(1);
        EXPECT_EQ(b.state, 2) << "kind " << c.kind;
        EXPECT_EQ(b.radius, c.radius) << "kind " << c.kind;
        EXPECT_EQ(b.harmful, c.harmful) << "kind " << c.kind;
        EXPECT_EQ(b.damage, c.damage) << "kind " << c.kind;
        EXPECT_EQ(b.rotateSprite, 1) << "kind " << c.kind;
        EXPECT_EQ(b.additive, 1) << "kind " << c.kind;
        EXPECT_EQ(b.slowAge, 99) << "kind " << c.kind;
    }
    // Checked once after the loop, as the requests were last cleared in SetUp; this covers the
    // spawn and first step of all ten kinds.
    for (int s = 0; s < kSoundEffectCount; ++s) EXPECT_EQ(SeRequest[s], 0) << s;
}

// ---- beam pieces ----

TEST_F(BeamTest, BeamPiecesLeaveTheMuzzleOneStepAFrameAndTurnWithTheGun) {
    // One piece is fired before each step, so after four steps piece 0 has moved three times and
    // piece 3 not yet: a piece's first step leaves it on the muzzle. That gives x 388, 382, 376
    // and 370.
    std::vector<EnemyBulletRecord*> pieces;
    for (int frame = 0; frame < 4; ++frame) {
        pieces.push_back(&Fire(9, 0, 6.0, 70, 0));
        Steps(1);
    }
    // The newest sits at the muzzle, each older one a step further out.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pieces[i]->x, 370 + 6 * (3 - i), 1e-9) << i;
        EXPECT_NEAR(pieces[i]->y, 210, 1e-9) << i;
    }
    // Bound pieces are placed anew from the gun's present angle at each step, so the whole line
    // swings round at once instead of bending.
    Gun().angle = 256;
    Steps(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pieces[i]->angle, 256);
        EXPECT_NEAR(pieces[i]->x, MuzzleX(70, 256), 1e-9) << i;
        // At angle 256 the way out is down the screen. The fifth step takes piece 0 to 4 x 6 = 24
        // beyond the muzzle and piece 3 to 6.
        EXPECT_NEAR(pieces[i]->y, MuzzleY(70, 256) + 6 * (4 - i), 1e-9) << i;
    }
}

TEST_F(BeamTest, BeamPieceCellsRunFromTheMuzzleCellsIntoTheFlightCellsWithTheStageFrame) {
    EnemyBulletRecord& b = Fire(9, 0, 6.0, 70, 0);
    Steps(1);
    EXPECT_EQ(b.frame, 0);
    // The flight cell is 4 plus half the stage frame, rounded down, modulo 3: stage frames 0 and 1
    // give 4, 2 and 3 give 5, 4 and 5 give 6, and 6 gives 4 again.
    const int16_t cells[] = {4, 4, 5, 5, 6, 6, 4};
    for (int16_t cell : cells) {
        Steps(1);
        EXPECT_EQ(b.frame, cell) << "stage frame " << StageFrame;
        // Advanced by hand after the check, so the first cell in the list belongs to stage frame
        // 0.
        StageFrame = StageFrame + 1;
    }
}

TEST_F(BeamTest, WhenTheGunStopsEmittingItsPiecesFlyStraightOn) {
    EnemyBulletRecord& b = Fire(9, 0, 6.0, 70, 0);
    Steps(2);
    Gun().angle = 128;
    Steps(1);
    // Read only after the step that follows the turn to 128, because a bound piece's velocity
    // turns with the gun. These are the values it must keep once released.
    double vx = b.vx;
    double vy = b.vy;
    Gun().beamActive = 0;
    // Turned again after release: a piece still reading the gun would show 700 instead of 128.
    Gun().angle = 700;
    for (int i = 0; i < 3; ++i) {
        double x = b.x;
        double y = b.y;
        Steps(1);
        // Compared exactly, without a tolerance, since free flight is one addition of the velocity
        // per step.
        EXPECT_EQ(b.x, x + vx);
        EXPECT_EQ(b.y, y + vy);
        EXPECT_EQ(b.angle, 128);
    }
}

TEST_F(BeamTest, TheThinBeamAndTheGuideLinesAreAimedFromThePartsCentreLine) {
    struct Case {
        int32_t kind;
        bool withDrawOffset;
    };
    for (const Case c : {Case{8, false}, Case{9, true}, Case{10, false}, Case{11, false}, Case{15, true}}) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        EnemyBulletRecord& b = Fire(c.kind, 0, 6.0, 70, 0);
        Steps(1);
        // At angle 0 the distance along the aim adds nothing to y, so only the draw offset can
        // separate 210 from 200.
        EXPECT_NEAR(b.originY, c.withDrawOffset ? 210 : 200, 1e-9) << "kind " << c.kind;
    }
}

TEST_F(BeamTest, ABeamPieceTestsTheWallBeforeItMovesAGuideLineAfter) {
    // A wall at x 400-440; a piece stops when its step ahead crosses the wall's middle at 420.
    LoadTextMap(std::vector<std::string>(11, "..........#....."));
    // Kind 9 adds the draw offset and flies at 195, the others at 185; both stay above that edge.
    Gun().y = 185;  // clear of the cell edge at y 200, along which a level piece would run
    struct Case {
        int32_t kind;
        double burstX;
    };
    // All four kinds find the wall on step 10, when the stretch from 418 to 424 crosses 420. Kinds
    // 8 and 10 have just arrived at 418 and stop there, looking ahead; kinds 9 and 11 start the
    // step at 418, find the crossing and still make the move to 424.
    for (const Case c : {Case{8, 418}, Case{10, 418}, Case{9, 424}, Case{11, 424}}) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        EnemyBulletRecord& b = Fire(c.kind, 0, 6.0, 70, 0);
        int steps = 0;
        while (b.state == 1 || b.state == 2) {
            Steps(1);
            ++steps;
        }
        EXPECT_EQ(steps, 10) << "kind " << c.kind;
        EXPECT_EQ(b.state, 3) << "kind " << c.kind;
        EXPECT_NEAR(b.x, c.burstX, 1e-9) << "kind " << c.kind;
        // The burst plays on the spot from cell 8 upward, and only its end frees the slot.
        while (b.state == 3) {
            EXPECT_GE(b.frame, 8);
            EXPECT_NEAR(b.x, c.burstX, 1e-9);
            Steps(1);
        }
        EXPECT_EQ(b.state, 0);
    }
}

TEST_F(BeamTest, TheGuideLineTrailsTheBeamByOneFrame) {
    EnemyBulletRecord& line = Fire(8, 0, 6.0, 70, 0);
    EnemyBulletRecord& beam = Fire(9, 0, 6.0, 70, 0);
    const double lineX[] = {370, 370, 376, 382};
    const double beamX[] = {370, 376, 382, 388};
    for (int i = 0; i < 4; ++i) {
        Steps(1);
        EXPECT_NEAR(line.x, lineX[i], 1e-9) << i;
        EXPECT_NEAR(beam.x, beamX[i], 1e-9) << i;
    }
}

TEST_F(BeamTest, BeamPiecesBurstWhenTheirOwnerDiesAndNotWhenItIsMerelyRemoved) {
    struct Case {
        int32_t kind;
        int32_t partState;
        int32_t expected;
    };
    // Part state 4 is a dying owner and 0 a removed one. Kind 15 has no burst: it vanishes in both
    // cases, yet flies on while the part is in state 3.
    const Case cases[] = {
        {8, 4, 3},  {9, 4, 3}, {11, 4, 3}, {24, 4, 3}, {9, 0, 2}, {24, 0, 2},
        {15, 4, 0}, {15, 0, 0}, {15, 3, 2},
    };
    for (const Case& c : cases) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        // The case before left the part dying or removed, so it has to live again before the next
        // shot is bound to it.
        Gun().state = 2;
        EnemyBulletRecord& b = Fire(c.kind, 0, 6.0, 70, 0);
        Steps(2);
        Gun().state = c.partState;
        Steps(1);
        EXPECT_EQ(b.state, c.expected) << "kind " << c.kind << " part state " << c.partState;
    }
}

TEST_F(BeamTest, TheWideBeamLeavesThePartsBackAndPassesThroughWalls) {
    LoadTextMap(std::vector<std::string>(11, "...#............"));  // x 120-160
    EnemyBulletRecord& b = Fire(15, 0, 10.0, 86, 0);
    Steps(1);
    // The gun aims at 0, so 512 is straight back, and the start lies at 300 - 86 = 214.
    EXPECT_EQ(b.angle, 512);
    EXPECT_NEAR(b.x, 214, 1e-9);
    EXPECT_NEAR(b.y, 210, 1e-9);
    EXPECT_LE(b.frame, 2);
    // Twelve more steps of 10 bring the piece from 214 to 94, beyond the wall's far edge at 120.
    Steps(12);
    EXPECT_EQ(b.state, 2);
    EXPECT_LT(b.x, 100);
    EXPECT_GE(b.frame, 3);
    EXPECT_LE(b.frame, 5);
}

// ---- charge effects ----

TEST_F(BeamTest, AChargeGlowGrowsToOnePointSixTimesItsSizeAtItsOwnPace) {
    struct Case {
        int16_t param;
        int16_t after[4];  // steps 1 to 4
        int16_t full;
    };
    // The full size is 1.6 times param: 40 ends at 64 and 70 at 112. The small glow gains 2 only
    // on every second step, the larger ones on each step.
    const Case cases[] = {
        {40, {0, 2, 2, 4}, 64},
        {70, {2, 4, 6, 8}, 112},
        {100, {2, 4, 6, 8}, 160},
        {0, {2, 4, 6, 8}, 160},  // read as 100
    };
    for (const Case& c : cases) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        EnemyBulletRecord& b = Fire(16, 0, 0.0, 35, c.param);
        for (int16_t expected : c.after) {
            Steps(1);
            EXPECT_EQ(b.scalePercent, expected) << "param " << c.param;
        }
        EXPECT_NEAR(b.x, 335, 1e-9);
        EXPECT_NEAR(b.y, 210, 1e-9);
        // Even the slowest case is full well before this, so the extra steps also prove that
        // growth stops there.
        Steps(200);
        EXPECT_EQ(b.scalePercent, c.full) << "param " << c.param;
        EXPECT_EQ(b.state, 2);
    }
}

TEST_F(BeamTest, AChargeGlowLetGoFadesAtTheMuzzleAndEnds) {
    EnemyBulletRecord& b = Fire(16, 0, 0.0, 35, 100);
    Steps(10);
    ASSERT_EQ(b.scalePercent, 20);
    Gun().beamActive = 0;
    // A glow still following the gun would jump to 435.
    Gun().x = 400;  // the glow stays where it was
    for (int16_t expected : {16, 12, 8, 4}) {
        Steps(1);
        EXPECT_EQ(b.scalePercent, expected);
        EXPECT_NEAR(b.x, 335, 1e-9);
    }
    // The fade takes off 4 a step, so the 20 reached above is used up on the fifth step, which
    // frees the slot.
    Steps(1);
    EXPECT_EQ(b.state, 0);
}

TEST_F(BeamTest, OnStage5TheChargeEffectsSitHalfATurnRound) {
    for (int32_t kind : {16, 17, 18}) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        StageNumber = 5;
        EnemyBulletRecord& b = Fire(kind, 0, 0.0, 30, 100);
        Steps(1);
        EXPECT_EQ(b.angle, 512) << "kind " << kind;
        // Half a turn round, the 30 px lead to the left of the gun, 300 - 30 = 270, instead of to
        // 330.
        EXPECT_NEAR(b.originX, 270, 1e-9) << "kind " << kind;
        StageNumber = 1;
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        EnemyBulletRecord& d = Fire(kind, 0, 0.0, 30, 100);
        Steps(1);
        EXPECT_EQ(d.angle, 0) << "kind " << kind;
        EXPECT_NEAR(d.originX, 330, 1e-9) << "kind " << kind;
    }
}

TEST_F(BeamTest, AChargeSparkStartsAtItsDistanceInARandomDirectionAndClosesInFasterAndFaster) {
    uint32_t seed = GameRandState();
    EnemyBulletRecord& b = Fire(17, 0, 0.0, 30, 80);
    Steps(1);
    EXPECT_NEAR(std::hypot(b.x - b.originX, b.y - b.originY), 72, 1e-9);
    // Rewinds to the state saved before the shot and repeats the draw, which gives the expected
    // direction. It also leaves the generator one draw on, the state the next step must not
    // change.
    GameSrand(seed);
    int first = GameRand();
    EXPECT_EQ(b.subCounter, first % 1024);
    uint32_t afterOneDraw = GameRandState();
    Steps(1);
    EXPECT_EQ(GameRandState(), afterOneDraw);  // no further draw while it flies
    // The spark closes in by 0.1, 0.4, 0.7 and then 1.0, gaining 0.3 a step, from the 72 it had
    // after its first step.
    const double distances[] = {71.9, 71.5, 70.8, 69.8};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) Steps(1);
        double d = std::hypot(b.x - b.originX, b.y - b.originY);
        EXPECT_NEAR(d, distances[i], 1e-9) << "step " << i + 2;
    }
    EXPECT_EQ(b.scalePercent, 40);  // 8 a step toward 80
    // Five steps are already done: the first, the one after the draw check, and three in the loop.
    // At the growing pace the 72 px last about 23 closing steps, hence the loose bounds of 20 and
    // 30.
    int steps = 5;
    while (b.state != 0) {
        Steps(1);
        ++steps;
    }
    EXPECT_GT(steps, 20);
    EXPECT_LT(steps, 30);
}

TEST_F(BeamTest, AChargeSparkOfAGunLetGoConvergesOnTheLastMuzzlePoint) {
    EnemyBulletRecord& b = Fire(17, 0, 0.0, 30, 100);
    Steps(2);
    // Both the move and the turn below come after the release, so the origin must stay at 300 + 30
    // = 330 and the angle at 0.
    Gun().beamActive = 0;
    Gun().x = 500;
    Gun().angle = 256;
    Steps(3);
    EXPECT_NEAR(b.originX, 330, 1e-9);
    EXPECT_NEAR(b.originY, 210, 1e-9);
    EXPECT_EQ(b.angle, 0);
}

TEST_F(BeamTest, AFlashRingRunsItsCellsOnceFullSizeAndEndsAfterTheFourth) {
    struct Case {
        int16_t param;
        int16_t growth;
        int lastStep;
    };
    // At 25 the ring starts at full size; at 100 it takes 30 frames of growing to get there.
    for (const Case c : {Case{25, 2, 16}, Case{100, 10, 44}}) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        EnemyBulletRecord& b = Fire(18, 0, 0.0, 120, c.param);
        Steps(1);
        EXPECT_EQ(b.scalePercent, 100 + c.growth);
        // One step is already taken, so this stops one short of the last: after step 15 for param
        // 25 the fourth cell, number 3, still shows, and step 16 ends the ring.
        Steps(c.lastStep - 2);
        EXPECT_EQ(b.state, 2) << "param " << c.param;
        EXPECT_EQ(b.frame, 3) << "param " << c.param;
        Steps(1);
        EXPECT_EQ(b.state, 0) << "param " << c.param;
    }
}

TEST_F(BeamTest, ACannonGlowGrowsToItsStagesSizeAndPointsItsStagesWay) {
    struct Case {
        int16_t stage;
        int16_t full;
        int16_t angle;
    };
    Gun().angle = 100;
    // On stage 3 the glow takes the gun's own angle; on stages 2 and 6 it stands a quarter turn
    // further, 100 + 256 = 356, and its muzzle point turns with it.
    for (const Case c : {Case{3, 80, 100}, Case{2, 160, 356}, Case{6, 160, 356}}) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        StageNumber = c.stage;
        EnemyBulletRecord& b = Fire(19, 0, 0.0, 58, 0);
        Steps(1);
        EXPECT_EQ(b.scalePercent, 2);
        Steps(100);
        EXPECT_EQ(b.scalePercent, c.full) << "stage " << c.stage;
        EXPECT_EQ(b.angle, c.angle) << "stage " << c.stage;
        EXPECT_NEAR(b.x, MuzzleX(58, c.angle), 1e-9);
        EXPECT_NEAR(b.y, MuzzleY(58, c.angle), 1e-9);
        Gun().beamActive = 0;
        // Fading by 4 a step, a glow of 80 is down to 4 after 19 steps and gone on the 20th.
        Steps(c.full / 4 - 1);
        EXPECT_EQ(b.scalePercent, 4);
        Steps(1);
        EXPECT_EQ(b.state, 0);
        // The gun outlives the loop's table clearing, so it must be emitting again before the next
        // stage's glow is fired.
        Gun().beamActive = 1;
    }
}

// ---- the weaving beam ----

TEST_F(BeamTest, TheWeavingPairStartsAtTheMuzzleAndMirrorsAboutTheAim) {
    const int16_t aim = 100;
    Gun().angle = aim;
    EnemyBulletRecord& a = Fire(24, aim, 2.0, 6, 0);
    // Param picks the side: 0 starts a quarter turn above the aim's angle and 1 a quarter turn
    // below, while all else about the two is equal.
    EnemyBulletRecord& b = Fire(24, aim, 2.0, 6, 1);
    for (int step = 1; step <= 120; ++step) {
        Steps(1);
        int offsetA = AngleDiff(a.angle, aim);
        int offsetB = AngleDiff(b.angle, aim);
        EXPECT_EQ(offsetA, -offsetB) << "step " << step;
        if (step == 1) {
            EXPECT_EQ(offsetA, 256);
            EXPECT_NEAR(a.x, MuzzleX(6, aim) + a.vx, 1e-9);
            EXPECT_NEAR(a.y, MuzzleY(6, aim) + a.vy, 1e-9);
        }
        // The swing moves 16 a step, so the 256 of step 1 is used up 16 steps later.
        if (step == 17) {
            EXPECT_EQ(offsetA, 0);
        }
        EXPECT_EQ(a.frame, 0);
    }
    EXPECT_EQ(a.state, 2);
    EXPECT_EQ(b.state, 2);
}

TEST_F(BeamTest, TheWeavingBeamSwingsAQuarterTurnEitherSideCrossingTheAimEvery32Steps) {
    const int16_t aim = 0;
    EnemyBulletRecord& a = Fire(24, aim, 2.0, 6, 0);
    std::vector<int> offsets;
    for (int step = 1; step <= 100; ++step) {
        Steps(1);
        offsets.push_back(AngleDiff(a.angle, aim));
    }
    int least = 0;
    int most = 0;
    for (int step = 1; step <= 100; ++step) {
        int offset = offsets[step - 1];
        least = std::min(least, offset);
        most = std::max(most, offset);
        // Crossings fall on steps 17, 49 and 81: from 256 down to -256 takes 32 steps, and so does
        // the way back.
        EXPECT_EQ(offset == 0, step % 32 == 17) << "step " << step;
    }
    EXPECT_EQ(least, -256);
    EXPECT_EQ(most, 256);
    // Index 32 is step 33, the far end of the swing; the next entry shows it turning back by 16.
    EXPECT_EQ(offsets[32], -256);
    EXPECT_EQ(offsets[33], -240);
}

// ---- unbound and stale emitters ----

TEST_F(BeamTest, ABoundKindWithoutAValidEmitterTakesItsPartForGone) {
    PartRecord loose[2] = {};
    // A full copy of the working gun, live and emitting, so the only thing wrong with this binding
    // is that its list lies outside the enemy table.
    loose[0] = Gun();
    enum Binding { kNone, kIndexPastFrontList, kNegativeIndex, kListOutsideTheTables, kBackList };
    struct Case {
        Binding binding;
        bool bound;
    };
    const Case cases[] = {
        {kNone, false}, {kIndexPastFrontList, false}, {kNegativeIndex, false}, {kListOutsideTheTables, false},
        {kBackList, true},
    };
    // The last entry of the back list is the highest valid index there, which shows that the
    // bounds check follows the list that was bound.
    EnemyTable[kOwner].partsB[kPartListBCount - 1] = Gun();
    for (const Case& c : cases) {
        for (int32_t kind : {9, 15, 16, 17, 18, 19, 24}) {
            std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
            int16_t slot = SpawnEnemyBullet(kind, 0, 6.0, 300, 200);
            PartRecord* front = EnemyTable[kOwner].partsA;
            PartRecord* back = EnemyTable[kOwner].partsB;
            switch (c.binding) {
                case kNone: break;
                // The count itself is the first index past the front list.
                case kIndexPastFrontList: AttachEnemyBullet(slot, kOwner, kPartListACount, 50, EnemyTable, front, 0); break;
                case kNegativeIndex: AttachEnemyBullet(slot, kOwner, -1, 50, EnemyTable, front, 0); break;
                case kListOutsideTheTables: AttachEnemyBullet(slot, kOwner, 0, 50, EnemyTable, loose, 0); break;
                case kBackList: AttachEnemyBullet(slot, kOwner, kPartListBCount - 1, 50, EnemyTable, back, 0); break;
            }
            const EnemyBulletRecord& b = EnemyBulletTable[slot];
            Steps(1);
            if (kind == 9 || kind == 24) {
                // Unbound, a piece flies on from its spawn point: kind 9 along its spawn angle, kind 24
                // a quarter turn off it, where its swing starts.
                EXPECT_EQ(b.state, 2) << "kind " << kind << " binding " << c.binding;
                if (!c.bound) {
                    EXPECT_NEAR(b.x, kind == 9 ? 306 : 300, 1e-9) << "kind " << kind << " binding " << c.binding;
                    EXPECT_NEAR(b.y, kind == 9 ? 200 : 206, 1e-9) << "kind " << kind << " binding " << c.binding;
                }
            } else {
                // Unlike the flying pieces, these kinds have nothing to do without their part, and
                // an invalid binding frees them on the first step.
                EXPECT_EQ(b.state, c.bound ? 2 : 0) << "kind " << kind << " binding " << c.binding;
            }
        }
    }
}

TEST_F(BeamTest, AGlowSizedPastAHundredPercentGrowsEveryFrame) {
    EnemyBulletRecord& b = Fire(16, 0, 0.0, 35, 250);
    // Two a step, the same pace as at 70 and 100: a larger param raises the final size but not the
    // speed of growth.
    Steps(3);
    EXPECT_EQ(b.scalePercent, 6);
}

TEST_F(BeamTest, APieceIsFreedOnlyFarOffScreenUntilItHasOnceBeenInView) {
    // With distance 0 the piece starts at x -200, outside the view, yet lives through three steps
    // because nearMargin is still 0.
    Gun().x = -200;
    EnemyBulletRecord& b = Fire(9, 0, 6.0, 0, 0);
    Steps(3);
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(b.nearMargin, 0);
    Gun().x = 300;
    Steps(2);
    EXPECT_EQ(b.nearMargin, 1);
    // Much the same place as before, but nearMargin is now 1, so a single step frees the piece.
    Gun().x = -200;
    Steps(1);
    EXPECT_EQ(b.state, 0);
}

}  // namespace
