/*
 * Tests for the part handlers in PartKindTable: guns, panels, a wheel, a barrel and a passive
 * part, each run on a single owner in EnemyTable. A test adds a part, calls its handler frame by
 * frame, changes the owner or sets command to ask for shots, and then reads the part, the bullet
 * table and the effect table. The object step does not run here, so nothing moves the owner, the
 * bullets or the effects between calls. Angles count 1024 to a turn: 0 points right, 256 down, 512
 * left and 768 up.
 */
#include "objects/part_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "objects/parts.h"
#include "platform/fake/fake_platform.h"

namespace {

constexpr int16_t kOwnerSlot = 5;
constexpr double kOwnerX = 300;
constexpr double kOwnerY = 200;
// Muzzle points come out of sine and cosine, so even round values such as 284 may be off in the
// last digits.
constexpr double kNear = 1e-9;

// One live owner in EnemyTable carrying the part under test at its reference point, the part
// called through PartKindTable the way the object step calls it.
class PartKindTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(SeRequest, 0, sizeof SeRequest);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        Difficulty = 1;
        StageNumber = 1;
        PlayerState.x = 500;
        PlayerState.y = 300;
        ResetOwner();
    }

    // Case loops call this to start afresh. It empties the bullets and effects, so the counts
    // belong to the current case, but it leaves PlayerState, Difficulty and the sound requests as
    // they are.
    void ResetOwner() {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        ObjectRecord& o = Owner();
        // Clears the part lists along with the rest, so the part starts from zeroes and a position
        // of 0 later means that it was never placed.
        o = ObjectRecord{};
        o.state = 2;
        o.x = kOwnerX;
        o.y = kOwnerY;
        o.mirrorSign = 1;
    }

    ObjectRecord& Owner() { return EnemyTable[kOwnerSlot]; }
    PartRecord& Part() { return Owner().partsB[0]; }

    PartRecord& AddPart(int16_t kind, int16_t angle = 0, int16_t frame = 0) {
        // The part sits at offset 0, 0, which puts it exactly on the owner's reference point. For
        // kinds 0 and 7 the frame argument carries the variant.
        InitPart(Owner().partsB, 0, kind, 0, 0, angle, frame);
        Owner().partCountB = 1;
        return Part();
    }

    // Frames of the part; a freed part is passed over, as the object step does.
    void Run(int frames = 1) {
        // The state is checked before each call because a part may free itself partway through the
        // run.
        for (int i = 0; i < frames && Part().state != 0; ++i)
            PartKindTable[Part().kind](EnemyTable, kOwnerSlot, Owner().partsB, 0);
    }

    // Runs until the part's counter is the given one (a few frames ahead).
    void RunToCounter(int32_t counter) {
        // The cap ends the loop if the counter has already passed the target. The assertion below
        // leaves only this helper, so the calling test carries on after a failure.
        for (int i = 0; i < 16 && Part().counter != counter && Part().state != 0; ++i) Run();
        ASSERT_EQ(Part().counter, counter);
    }
};

// The pointers lead into the table itself and come in slot order. After ResetOwner they point at
// cleared records, so they have to be fetched again for each case.
std::vector<const EnemyBulletRecord*> LiveBullets() {
    std::vector<const EnemyBulletRecord*> live;
    for (const EnemyBulletRecord& b : EnemyBulletTable)
        if (b.state != 0) live.push_back(&b);
    return live;
}

int CountLiveEffects() {
    int n = 0;
    for (const EffectRecord& e : EffectTable) n += e.state != 0;
    return n;
}

void ExpectBullet(const EnemyBulletRecord* b, int16_t angle, double x, double y, double speed) {
    // A fatal check, because the lines below read through the pointer.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, 0);
    EXPECT_EQ(b->angle, angle);
    EXPECT_NEAR(b->x, x, kNear);
    EXPECT_NEAR(b->y, y, kNear);
    EXPECT_DOUBLE_EQ(b->speed, speed);
}

// The handler takes the part from state 1 to 2 and clears what an earlier occupant left, the
// command included, so an owner's request made before the first call is lost. Kinds 0 and 7 are
// not in the table, as they read the frame as a variant; they have tests of their own below.
TEST_F(PartKindTest, TheFirstCallSetsThePartUpPlacesItAndLosesAnEarlyRequest) {
    struct Case {
        int16_t kind;
        int16_t hitMode;
        int16_t radius[4];
        int16_t dx[4];
        int16_t dy[4];
    };
    const Case cases[] = {
        {1, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {2, 1, {10, 10, 0, 0}, {6, 6, 0, 0}, {-3, 5, 0, 0}},
        {3, 1, {5, 8, 11, 0}, {5, -5, -20, 0}, {0, 0, 0, 0}},
        {4, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {5, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {6, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {8, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {9, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {11, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetOwner();
        PartRecord& p = AddPart(c.kind, 256, 2);
        // What an owner or the slot's last occupant may have left before the part's first call.
        p.command = 3;
        p.work1 = p.work2 = 9;
        p.aux1 = p.aux2 = 7;
        p.hitRadius[3] = 9;
        p.x = p.y = 0;
        Run();
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.counter, 2);
        EXPECT_EQ(p.command, 0);
        EXPECT_EQ(p.work1, 0);
        EXPECT_EQ(p.work2, 0);
        EXPECT_EQ(p.aux1, 0);
        EXPECT_EQ(p.aux2, 0);
        EXPECT_EQ(p.frame, 0);
        EXPECT_EQ(p.x, kOwnerX);
        EXPECT_EQ(p.y, kOwnerY);
        EXPECT_EQ(p.hitMode, c.hitMode);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p.hitRadius[i], c.radius[i]) << "circle " << i;
            EXPECT_EQ(p.hitDx[i], c.dx[i]) << "circle " << i;
            EXPECT_EQ(p.hitDy[i], c.dy[i]) << "circle " << i;
        }
        EXPECT_TRUE(LiveBullets().empty());
    }
}

// How each kind ends with its owner: states after the call that first sees the owner dying, and
// after the call after it; and whether a freed owner frees the part at once.
TEST_F(PartKindTest, EachKindEndsWithItsOwnerInItsOwnWay) {
    struct Case {
        int16_t kind;
        int32_t afterDeathCall;
        int32_t afterNextCall;
    };
    const Case cases[] = {
        {0, 4, 4},  // the wheel follows the wreck and goes with it
        {1, 4, 4},  // neither placed nor freed: it stays behind in the owner's record
        {2, 4, 4},  {3, 4, 4}, {4, 4, 4}, {8, 4, 4},
        {5, 4, 0},  // goes on the call after
        {6, 0, 0},  // goes as soon as it sees the owner dying
        {7, 0, 0},
        {9, 0, 0},  // blows up at once
        {11, 4, 0},  // puffs on the call after
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetOwner();
        PartRecord& p = AddPart(c.kind);
        // The first call is the set-up and the second an ordinary frame, so the owner dies while
        // the part is fully at work.
        Run(2);
        Owner().state = 4;
        Owner().x = kOwnerX + 10;
        Run();
        EXPECT_EQ(p.state, c.afterDeathCall);
        // The move by 10 shows that the part is still placed on the call that first sees the owner
        // dying, even if it is freed in that same call.
        EXPECT_EQ(p.x, kOwnerX + 10);
        Run();
        EXPECT_EQ(p.state, c.afterNextCall);

        ResetOwner();
        AddPart(c.kind);
        Run(2);
        Owner().state = 0;
        Run();
        EXPECT_EQ(p.state, 0) << "owner freed";
    }
}

// The angle is 512 for facing 0 or 0 for facing 1, plus the owner's angle: 512 + 100 = 612. The
// muzzle lies 16 pixels out along it, so facing left gives 300 - 16 = 284. The owner's bob of 6
// reaches drawOffsetY only, and the bullet still starts at height 200.
TEST_F(PartKindTest, TheFacingGunFiresOneBulletPerRequestAlongItsOwnersFacing) {
    struct Case {
        int32_t facing;
        int16_t ownerAngle;
        int16_t angle;
        int32_t frame;
        double muzzleX;
        double muzzleY;
    };
    const Case cases[] = {
        {0, 0, 512, 0, 284, 200},
        {1, 0, 0, 1, 316, 200},
        {0, 100, 612, 0, 286.91864298957518, 190.78706893731376},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownerAngle * 10 + c.facing);
        ResetOwner();
        Owner().facing = c.facing;
        Owner().angle = c.ownerAngle;
        Owner().bobOffsetY = 6;
        PartRecord& p = AddPart(1);
        Run();
        // A request of 3 still means one shot for this kind: the next call sets the command to 0,
        // and eight more calls add no bullet.
        p.command = 3;
        Run();
        EXPECT_EQ(p.angle, c.angle);
        EXPECT_EQ(p.frame, c.frame);
        EXPECT_EQ(p.command, 0);
        EXPECT_EQ(p.drawOffsetY, 6);
        Run(8);
        std::vector<const EnemyBulletRecord*> bullets = LiveBullets();
        ASSERT_EQ(bullets.size(), 1u);
        ExpectBullet(bullets[0], c.angle, c.muzzleX, c.muzzleY, SpeedByDifficulty(4));
    }
}

// The command counts the shots that are left, and the gun turns 4 units a call only while it is 0.
// That keeps all three bullets at 600, although the craft is at 587, and the turning goes on to
// 596 on the first call after the burst.
TEST_F(PartKindTest, TheBurstGunFiresTheWholeCountFourFramesApartAndHoldsItsAimMeanwhile) {
    PlayerState.x = 100;
    PlayerState.y = 100;  // at 587, inside the left-facing arc
    PartRecord& p = AddPart(5, 604);
    Run();  // the set-up call already turns it, to 600
    p.command = 3;
    std::vector<int32_t> firedAt;
    for (int i = 0; i < 20 && p.command > 0; ++i) {
        size_t before = LiveBullets().size();
        // Nothing removes bullets here, so a larger count after the call means that this call
        // fired.
        Run();
        EXPECT_EQ(p.angle, 600) << "counter " << p.counter;
        if (LiveBullets().size() > before) firedAt.push_back(p.counter);
    }
    EXPECT_EQ(firedAt, (std::vector<int32_t>{4, 8, 12}));
    for (const EnemyBulletRecord* b : LiveBullets())
        ExpectBullet(b, 600, 266.54858420999039, 179.94999297646262, SpeedByDifficulty(4));
    Run();
    EXPECT_EQ(p.angle, 596);
}

// The craft is 200 across and 100 up or down from the gun, an angle of about 75.6 units that
// counts as 75. Up to the left that is 512 + 75 = 587, and up to the right 1024 - 75 = 949; both
// lie inside their arcs. Down to the left it is 512 - 75 = 437, so the gun stops at the arc's end,
// 512.
TEST_F(PartKindTest, TheBurstGunTurnsWithinTheArcOfTheSideItFaces) {
    struct Case {
        int32_t facing;
        double craftX;
        double craftY;
        int16_t start;
        int16_t settled;
    };
    const Case cases[] = {
        {0, 100, 100, 560, 587},  // inside 512-704
        {0, 100, 300, 560, 512},  // below the arc: its lower end
        {1, 500, 100, 900, 949},  // inside 832-0
        {1, 500, 300, 900, 0},    // below the arc, past 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settled);
        ResetOwner();
        Owner().facing = c.facing;
        PlayerState.x = c.craftX;
        PlayerState.y = c.craftY;
        PartRecord& p = AddPart(5, c.start);
        // Enough calls to settle: the longest way is from 900 to 1024, which at 4 units a call
        // takes 31.
        Run(60);
        EXPECT_EQ(p.angle, c.settled);
        EXPECT_EQ(p.frame, c.facing);
    }
}

// The gun still looks at the owner's state as it stood before the placement, so a burst under way
// fires once more on the frame the owner's death shows.
TEST_F(PartKindTest, TheBurstGunFiresOnTheFrameItsOwnerDiesAndIsGoneTheNext) {
    PartRecord& p = AddPart(5, 600);
    Run();
    // Two shots are asked for, but only the one due at counter 4 gets out before the part is
    // freed.
    p.command = 2;
    RunToCounter(3);
    Owner().state = 4;
    Run();
    EXPECT_EQ(LiveBullets().size(), 1u);
    EXPECT_EQ(p.state, 4);
    Run();
    EXPECT_EQ(p.state, 0);
    EXPECT_EQ(LiveBullets().size(), 1u);
}

// On difficulty 0 the target is 100 across and 180 down, which gives 173. On the others it is 100
// across and 100 down, which gives 127, and the arc holds the gun at 128. This kind also leaves
// drawOffsetY at 0 although its owner bobs by 6.
TEST_F(PartKindTest, TheSlowAimedGunAimsEightyPixelsBelowTheCraftOnEasy) {
    struct Case {
        int16_t difficulty;
        int16_t settled;
        double muzzleX;
        double muzzleY;
    };
    const Case cases[] = {
        {0, 173, 307.800802562375, 213.96951965469265},   // aimed at (400, 380)
        {1, 128, 311.31370849898474, 211.31370849898477},  // at (400, 300): 127, held at the arc's end
        {3, 128, 311.31370849898474, 211.31370849898477},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        ResetOwner();
        Difficulty = c.difficulty;
        PlayerState.x = 400;
        PlayerState.y = 300;
        Owner().bobOffsetY = 6;
        PartRecord& p = AddPart(4, 256);
        Run(40);
        EXPECT_EQ(p.angle, c.settled);
        EXPECT_EQ(p.drawOffsetY, 0);
        p.command = 2;
        Run(5);
        std::vector<const EnemyBulletRecord*> bullets = LiveBullets();
        ASSERT_EQ(bullets.size(), 1u);
        // SpeedByDifficulty reads the current setting, so the expected speed has to be worked out
        // inside the loop while the case's Difficulty is in force.
        ExpectBullet(bullets[0], c.settled, c.muzzleX, c.muzzleY, SpeedByDifficulty(3));
    }
}

// The arc runs from 128 to 384 and turns with the owner's angle: at 100 it is 228 to 484. The
// facing changes only the picture, not the arc.
TEST_F(PartKindTest, TheArcAimedGunKeepsItsAimInADownwardArcTurnedByItsOwner) {
    struct Case {
        int16_t ownerAngle;
        int32_t facing;
        double craftX;
        int16_t settled;
    };
    const Case cases[] = {
        {100, 0, 100, 437},  // 437 lies in 228-484
        {100, 0, 500, 228},  // 75 does not: the nearer end
        {0, 1, 500, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settled);
        ResetOwner();
        Owner().angle = c.ownerAngle;
        Owner().facing = c.facing;
        PlayerState.x = c.craftX;
        PlayerState.y = 300;
        PartRecord& p = AddPart(8, 300);
        Run(60);
        EXPECT_EQ(p.angle, c.settled);
        EXPECT_EQ(p.frame, c.facing);
    }
    // This carries on from the last case, with the owner at angle 0 and the gun held at 128. The
    // request for 3 again gives a single bullet.
    PartRecord& p = Part();
    p.command = 3;
    Run(5);
    EXPECT_EQ(p.command, 0);
    std::vector<const EnemyBulletRecord*> bullets = LiveBullets();
    ASSERT_EQ(bullets.size(), 1u);
    ExpectBullet(bullets[0], 128, 311.31370849898474, 211.31370849898477, SpeedByDifficulty(4));
}

// The barrels are 9 pixels to either side of the gun's line and 42 pixels ahead, so aiming almost
// straight up puts the muzzles 18 apart in x and near y 158. The bob of -4 does not move them.
TEST_F(PartKindTest, TheTwinGunFiresPairsFromBothBarrelsAndTurnsAllTheWayRound) {
    PlayerState.x = 300;
    PlayerState.y = 0;  // straight above: 769
    Owner().bobOffsetY = -4;
    PartRecord& p = AddPart(6, 256);
    // The way from 256 to 769 is about half a turn, so this kind needs far more calls to settle
    // than the guns that are held in an arc.
    Run(200);
    EXPECT_EQ(p.angle, 769);
    EXPECT_EQ(p.drawOffsetY, -4);
    p.command = 2;
    // Pairs leave when the counter is a multiple of 4, and this is the next one: 201 + 4 - 1 =
    // 204. Each pair takes 1 off the command, so a request of 2 gives four bullets.
    RunToCounter(p.counter + 4 - p.counter % 4);
    std::vector<const EnemyBulletRecord*> bullets = LiveBullets();
    ASSERT_EQ(bullets.size(), 2u);
    double speed = SpeedByDifficulty(4);
    ExpectBullet(bullets[0], 769, 291.25787657772247, 157.94556767628805, speed);
    ExpectBullet(bullets[1], 769, 309.25753773280934, 158.05601359997314, speed);
    EXPECT_EQ(p.command, 1);
    Run(4);
    EXPECT_EQ(LiveBullets().size(), 4u);
    EXPECT_EQ(p.command, 0);
}

// The bullets leave at the set-up angle plus 384, 320 and 256, cut back to one turn: 700 + 384 =
// 1084 becomes 60, and 700 + 320 = 1020 stays. The part's own angle does not change.
TEST_F(PartKindTest, TheTripleGunFansThreeBulletsFromItsBay) {
    struct Case {
        int16_t setUpAngle;
        int16_t angles[3];
        double x[3];
        double y[3];
    };
    const Case cases[] = {
        // The gunship's bay, set up at 0: a fan opening downward.
        {0, {384, 320, 256}, {278, 290, 303}, {205, 209, 211}},
        // Another set-up angle keeps the fan inside a turn.
        {700, {60, 1020, 956},
         {313.48635768662643, 312.2803009413812, 308.84058337072395},
         {218.08640805545312, 205.4949257309905, 192.79971627883432}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setUpAngle);
        ResetOwner();
        PartRecord& p = AddPart(9, c.setUpAngle);
        Run();
        p.command = 1;
        Run(4);
        EXPECT_EQ(p.angle, c.setUpAngle);
        std::vector<const EnemyBulletRecord*> bullets = LiveBullets();
        ASSERT_EQ(bullets.size(), 3u);
        for (int i = 0; i < 3; ++i) ExpectBullet(bullets[i], c.angles[i], c.x[i], c.y[i], SpeedByDifficulty(4));
    }
}

// The owner's state is looked at before the shot, so the explosion takes the place of the volley.
// The burst gun of kind 5 goes the other way and still fires on that frame.
TEST_F(PartKindTest, TheTripleGunBlowsUpInsteadOfFiringWhenItsOwnerDies) {
    PartRecord& p = AddPart(9);
    Run();
    p.command = 2;
    RunToCounter(3);
    Owner().state = 3;
    Run();  // counter 4, a firing frame
    EXPECT_EQ(p.state, 0);
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_EQ(CountLiveEffects(), 17);  // ring, core and debris of a small explosion
    EXPECT_EQ(SeRequest[14], 1);
}

// The panel points along its owner: 512 + 30 = 542 when facing left and 30 when facing right. The
// picture is checked for kind 2 alone, since kind 3 animates it.
TEST_F(PartKindTest, ThePanelsFaceWithTheirOwner) {
    for (int16_t kind : {2, 3}) {
        SCOPED_TRACE(kind);
        ResetOwner();
        Owner().angle = 30;
        Owner().bobOffsetY = 3;
        PartRecord& p = AddPart(kind);
        Run();
        EXPECT_EQ(p.angle, 542);
        EXPECT_EQ(p.drawOffsetY, 3);
        Owner().facing = 1;
        Run();
        EXPECT_EQ(p.angle, 30);
    }
    ResetOwner();
    Owner().facing = 1;
    PartRecord& p = AddPart(2);
    Run();
    EXPECT_EQ(p.frame, 1);
}

// Pictures 0 to 3 belong to facing 0 and 4 to 7 to facing 1, and a step is due when the counter is
// a multiple of 3. The owner turns while picture 1 shows, and the next step goes to 4, the start
// of the other set, and not to the matching place within it.
TEST_F(PartKindTest, TheAnimatedPanelStepsEveryThirdFrameThroughThePicturesOfItsSide) {
    PartRecord& p = AddPart(3);
    std::vector<int32_t> frames;
    for (int i = 0; i < 16; ++i) {
        Run();
        if (p.counter % 3 == 0) frames.push_back(p.frame);
    }
    Owner().facing = 1;
    for (int i = 0; i < 15; ++i) {
        Run();
        if (p.counter % 3 == 0) frames.push_back(p.frame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 0, 1, 4, 5, 6, 7, 4}));
}

TEST_F(PartKindTest, TheWheelRollsWithItsOwnerBySizeOfItsVariant) {
    struct Case {
        int16_t variant;
        int16_t turn;  // at 3 pixels a frame
    };
    const Case cases[] = {{0, 13}, {4, 13}, {5, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        ResetOwner();
        Owner().lastVx = 3;
        PartRecord& p = AddPart(0, 100, c.variant);
        Run();
        // Taken after the set-up call, so the difference is the turn of one ordinary frame.
        int16_t before = p.angle;
        Run();
        EXPECT_EQ(p.angle - before, c.turn);
    }
}

TEST_F(PartKindTest, AWheelOfAnUnknownVariantIsLeftAlone) {
    // The two values just outside the known variants 0 to 5. The handler returns before it does
    // anything, so state and counter keep what InitPart gave them.
    for (int16_t variant : {6, -1}) {
        SCOPED_TRACE(variant);
        ResetOwner();
        Owner().lastVx = 3;
        PartRecord& p = AddPart(0, 100, variant);
        Run(3);
        EXPECT_EQ(p.state, 1);
        EXPECT_EQ(p.counter, 1);
        EXPECT_EQ(p.angle, 100);
        EXPECT_EQ(p.x, 0) << "not even placed";
    }
}

TEST_F(PartKindTest, TheRecoilBarrelTakesItsTurnFromItsVariant) {
    // The variant is the index. Variants 11 to 13 mirror 8 to 10 left to right, as each pair adds
    // up to 1536: 576 + 960, 640 + 896 and 704 + 832.
    const int16_t turns[14] = {640, 896, 640, 896, 640, 896, 640, 640, 576, 640, 704, 960, 896, 832};
    for (int16_t variant = 0; variant < 14; ++variant) {
        SCOPED_TRACE(variant);
        ResetOwner();
        PartRecord& p = AddPart(7, 0, variant);
        Run();
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.aux1, turns[variant]);
    }
    for (int16_t variant : {14, -1}) {
        SCOPED_TRACE(variant);
        ResetOwner();
        PartRecord& p = AddPart(7, 0, variant);
        Run(2);
        EXPECT_EQ(p.state, 1);
        EXPECT_EQ(p.counter, 1);
        EXPECT_EQ(p.x, 0) << "not even placed";
    }
}

// The puff comes on the second call after the owner's death, the one that frees the part, and at
// the place where the part last stood. An owner that is freed outright takes the part along at
// once, so that path must leave no effect.
TEST_F(PartKindTest, ThePassivePartFollowsItsOwnerAndPuffsOnceAsItGoes) {
    PartRecord& p = AddPart(11);
    Run();
    Owner().x = kOwnerX + 25;
    Run();
    EXPECT_EQ(p.x, kOwnerX + 25);
    EXPECT_EQ(CountLiveEffects(), 0);
    Owner().state = 4;
    Run();
    EXPECT_EQ(CountLiveEffects(), 0);
    Run();
    // A fatal check, since the lines below describe an effect only if one was made; the table was
    // empty before, so it is in slot 0.
    ASSERT_EQ(CountLiveEffects(), 1);
    EXPECT_EQ(EffectTable[0].kind, 2);
    EXPECT_EQ(EffectTable[0].x, kOwnerX + 25);
    EXPECT_EQ(EffectTable[0].y, kOwnerY);

    ResetOwner();
    AddPart(11);
    Run();
    Owner().state = 0;
    Run();
    EXPECT_EQ(Part().state, 0);
    EXPECT_EQ(CountLiveEffects(), 0) << "a freed owner takes the part without a puff";
}

}  // namespace
