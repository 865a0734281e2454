#include "objects/movement.h"

#include <gtest/gtest.h>

#include <cstring>

#include "field/player_state.h"
#include "frame/angle_math.h"
#include "tests/support/text_map.h"

namespace {

constexpr double kGravity = 0.15000000596046448;
constexpr double kFloorStandY = 100;  // feet 20 below, on the floor's top at 120

class MovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        // A ceiling whose underside is at y 40, a floor whose top is at y 120, and the two ends of
        // stop-marker pair 0 (a first, b second) in the row just above the floor.
        LoadTextMap({
                        "##########",
                        "..........",
                        ".a......b.",
                        "##########",
                    },
                    {{'a', 48}, {'b', 49}});
        O().footHeight = 20;
    }
    static ObjectRecord& O() { return EnemyTable[kSlot]; }
    static void Place(double x, double y, int32_t facing, int32_t airFrames) {
        O().x = x;
        O().y = y;
        O().facing = facing;
        O().airFrames = airFrames;
    }
    static constexpr int16_t kSlot = 5;
};

TEST_F(MovementTest, WalkerFallsUnderGravityLandsOnTheFloorAndWalksAlongItsFacing) {
    ObjectRecord& o = O();
    Place(180, 60, 1, 0);
    WalkOnGround(EnemyTable, kSlot, 1.5);
    // The move uses the old vy; gravity comes after it.
    EXPECT_EQ(o.x, 181.5);
    EXPECT_EQ(o.y, 60);
    EXPECT_EQ(o.vx, 1.5);
    EXPECT_EQ(o.vy, kGravity);
    EXPECT_EQ(o.airFrames, 1);
    WalkOnGround(EnemyTable, kSlot, 1.5);
    EXPECT_EQ(o.y, 60 + kGravity);
    EXPECT_EQ(o.airFrames, 2);
    for (int i = 0; i < 60 && o.airFrames != 0; ++i) WalkOnGround(EnemyTable, kSlot, 1.5);
    EXPECT_EQ(o.airFrames, 0);
    EXPECT_EQ(o.y, kFloorStandY);
    EXPECT_EQ(o.vy, 0);
    o.facing = 0;
    double x = o.x;
    WalkOnGround(EnemyTable, kSlot, 1.5);
    EXPECT_EQ(o.vx, -1.5);
    EXPECT_EQ(o.x, x - 1.5);
    EXPECT_EQ(o.y, kFloorStandY);
    EXPECT_EQ(o.airFrames, 0);
}

TEST_F(MovementTest, WalkerThatStrikesTheCeilingStopsRisingAndStaysAirborne) {
    ObjectRecord& o = O();
    Place(180, 66, 1, 5);
    o.vy = -6;
    WalkOnGround(EnemyTable, kSlot, 1.5);
    EXPECT_EQ(o.y, 60);  // its top, footHeight above its y, against the ceiling's underside
    EXPECT_EQ(o.vy, 0);
    EXPECT_EQ(o.airFrames, 6);
}

TEST_F(MovementTest, KnockBackAddsToTheMoveButNotToTheWalkingSpeed) {
    ObjectRecord& o = O();
    Place(180, kFloorStandY, 1, 0);
    o.knockbackSpeed = 4;
    o.knockbackAngle = 512;  // pushed left
    WalkOnGround(EnemyTable, kSlot, 1);
    EXPECT_EQ(o.vx, 1);
    EXPECT_NEAR(o.x, 177, 1e-9);
    EXPECT_NEAR(o.y, kFloorStandY, 1e-9);
}

TEST_F(MovementTest, OnlyTheLeaningWalkTurnsTheBodyTowardTheGroundByEightStepsAFrame) {
    const struct {
        void (*walk)(ObjectRecord*, int16_t, double);
        int16_t angle;
        int16_t groundAngle;
        int16_t expected;
    } cases[] = {
        {WalkOnGround, 0, 40, 8},
        {WalkOnGround, 1000, 0, 1008},
        {WalkOnGround, 0, 5, 5},
        {WalkOnGroundFixedAngle, 0, 40, 0},
        {WalkOnGroundFixedAngle, 1000, 0, 1000},
    };
    for (const auto& c : cases) {
        ObjectRecord& o = O();
        Place(180, kFloorStandY, 1, 0);
        o.angle = c.angle;
        o.groundAngle = c.groundAngle;
        c.walk(EnemyTable, kSlot, 1);
        EXPECT_EQ(o.angle, c.expected) << c.angle << " toward " << c.groundAngle;
        EXPECT_EQ(o.groundAngle, 0);  // the flat floor's, for the next frame's lean
    }
}

TEST_F(MovementTest, LeftwardWalkerNeverMovesRightYetStillFalls) {
    ObjectRecord& o = O();
    Place(180, 60, 1, 5);
    o.vy = 1;
    WalkOnGroundLeftward(EnemyTable, kSlot, 2);
    EXPECT_EQ(o.x, 180);
    EXPECT_EQ(o.y, 60);  // both coordinates kept, not only x
    EXPECT_EQ(o.vy, 1 + kGravity);
    EXPECT_EQ(o.airFrames, 6);

    Place(180, 60, 0, 5);
    o.vy = 1;
    WalkOnGroundLeftward(EnemyTable, kSlot, 2);
    EXPECT_EQ(o.x, 178);
    EXPECT_EQ(o.y, 61);

    // A push to the right that outweighs the walk is refused as well.
    Place(180, kFloorStandY, 0, 0);
    o.vy = 0;
    o.knockbackSpeed = 3;
    o.knockbackAngle = 0;
    WalkOnGroundLeftward(EnemyTable, kSlot, 0.5);
    EXPECT_EQ(o.x, 180);
    EXPECT_EQ(o.y, kFloorStandY);
}

TEST_F(MovementTest, StopMarkersStopOnlyMoversHeadingIntoTheirEnd) {
    const struct {
        double x;
        double vx;
        int16_t pair;
        int16_t expected;
    } cases[] = {
        {60, -1, 0, -1}, {60, 0, 0, -1}, {60, 1, 0, 0},   // first end: leftward movers
        {340, 1, 0, 1},  {340, 0, 0, 1}, {340, -1, 0, 0},  // second end: rightward movers
        {180, -1, 0, 0}, {180, 1, 0, 0},                   // no marker underfoot
        {60, -1, 1, 0},                                    // another pair's tiles
    };
    for (const auto& c : cases) {
        Place(c.x, kFloorStandY, 0, 0);
        O().vx = c.vx;
        EXPECT_EQ(ProbeStopMarker(EnemyTable, kSlot, c.pair), c.expected) << "x " << c.x << " vx " << c.vx;
    }
}

TEST_F(MovementTest, DampingBringsSpeedAndVxToZeroWithoutCrossingIt) {
    const struct {
        double speed, vx, step, speedAfter, vxAfter;
    } cases[] = {
        {5, -5, 2, 3, -3},
        {1, -1, 2, 0, 0},
        {0, 0, 2, 0, 0},
        {-0.5, 3, 0.25, -0.25, 2.75},
    };
    for (const auto& c : cases) {
        O().speed = c.speed;
        O().vx = c.vx;
        DampVelocity(EnemyTable, kSlot, c.step);
        EXPECT_EQ(O().speed, c.speedAfter);
        EXPECT_EQ(O().vx, c.vxAfter);
    }
}

TEST_F(MovementTest, BobPhaseWrapsAndTheOffsetTruncatesTowardZero) {
    ObjectRecord& o = O();
    o.bobPhase = 1000;
    UpdateBobOffset(EnemyTable, kSlot, 10, 100);
    EXPECT_EQ(o.bobAmplitude, 10);
    EXPECT_EQ(o.bobPhase, 76);
    EXPECT_EQ(o.bobOffsetY, static_cast<int16_t>(10 * SineTable[76]));
    EXPECT_EQ(o.bobOffsetY, 4);
    o.bobPhase = 700;
    UpdateBobOffset(EnemyTable, kSlot, 10, 100);
    EXPECT_EQ(o.bobPhase, 800);
    EXPECT_EQ(o.bobOffsetY, -9);  // -9.8 toward zero
}

TEST_F(MovementTest, HomingTurnsAtMostTheGivenStepTowardTheCraftAndMovesAlongTheNewHeading) {
    ObjectRecord& o = O();
    o.x = 100;
    o.y = 100;
    o.speed = 2;
    o.moveAngle = 0;
    PlayerState.x = 100;
    PlayerState.y = 300;  // straight below: 256
    HomeTowardPlayer(EnemyTable, kSlot, 16);
    EXPECT_EQ(o.moveAngle, 16);
    EXPECT_EQ(o.angle, 16);
    EXPECT_EQ(o.vx, CosineTable[16] * 2);
    EXPECT_EQ(o.vy, SineTable[16] * 2);
    EXPECT_EQ(o.x, 100 + o.vx);
    EXPECT_EQ(o.y, 100 + o.vy);
    // Past the craft's bearing it does not overshoot: a turn of 300 settles on it.
    o.moveAngle = 0;
    int bearing = AngleBetween(o.x, o.y, PlayerState.x, PlayerState.y);
    HomeTowardPlayer(EnemyTable, kSlot, 300);
    EXPECT_EQ(o.moveAngle, bearing);
}

TEST_F(MovementTest, HorizontalMoveFollowsTheFacing) {
    Place(100, 50, 0, 0);
    MoveHorizontally(EnemyTable, kSlot, 3);
    EXPECT_EQ(O().vx, -3);
    EXPECT_EQ(O().x, 97);
    EXPECT_EQ(O().y, 50);
    O().facing = 1;
    MoveHorizontally(EnemyTable, kSlot, 3);
    EXPECT_EQ(O().x, 100);
    EXPECT_EQ(SignByFacing(EnemyTable, kSlot, 2.5), 2.5);
    O().facing = 0;
    EXPECT_EQ(SignByFacing(EnemyTable, kSlot, 2.5), -2.5);
}

TEST(ClassifyPlayerDistanceTest, TooCloseHoldOrApproach) {
    const struct {
        double dx;
        int16_t near, band, facing, expected;
    } cases[] = {
        // Facing left (0): a craft at negative dx is in front.
        {-100.9, 100, 50, 0, 1},  // the truncated 100 is within near
        {-120, 100, 50, 0, 2},
        {-150, 100, 50, 0, 0},
        {-30, 100, 50, 0, 1},
        {-149.9, 100, 50, 0, 2},
        // Facing right (1): positive dx is in front.
        {100.9, 100, 50, 1, 1},
        {150, 100, 50, 1, 0},
        // Behind, whatever the distance.
        {30, 100, 50, 0, 2},
        {500, 100, 50, 0, 2},
        {-500, 100, 50, 1, 2},
        // A negative near always holds.
        {-500, -1, 50, 0, 2},
        // Level with it counts as in front.
        {0, 100, 50, 0, 1},
        {0, 100, 50, 1, 1},
        // Far beyond the band, even too far for an integer.
        {-1e12, 100, 50, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyPlayerDistance(c.dx, c.near, c.band, c.facing), c.expected)
            << "dx " << c.dx << " near " << c.near << " facing " << c.facing;
}

}  // namespace
