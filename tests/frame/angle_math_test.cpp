#include "frame/angle_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "field/player_state.h"
#include "frame/random.h"

namespace {

uint64_t Bits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

TEST(RandomTest, SequenceAfterSeedingWithOne) {
    GameSrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int e : expected) EXPECT_EQ(GameRand(), e);
}

// The state a new process starts with, checked in a freshly started copy of this test program.
TEST(RandomTest, StartsAsIfSeededWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(GameRandState() == 1u && GameRand() == 41 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(AngleMathTest, ConstantsHaveTheirExactBits) {
    BuildTrigTables();
    EXPECT_EQ(Bits(SineTable[0]), Bits(0.0));
    EXPECT_EQ(Bits(CosineTable[0]), Bits(1.0));
    // The step is accumulated: entry 1 is sin of the step itself.
    EXPECT_EQ(Bits(SineTable[1]), Bits(0x1.921f0fe670081p-8));
    EXPECT_EQ(Bits(AngleToRadians(1)), 0x3F79210385C67DFEull);
}

// A fingerprint of all 2048 table doubles, so that any change of build flags or of the way the
// tables are built shows up at once: recorded runs only replay on these exact values.
TEST(AngleMathTest, TablesMatchTheirFingerprint) {
    BuildTrigTables();
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < kAngleSteps; ++i) {
        for (uint64_t v : {Bits(SineTable[i]), Bits(CosineTable[i])}) {
            h ^= v;
            h *= 1099511628211ull;
        }
    }
    EXPECT_EQ(h, 0x48d2f1f0bbf51e46ull) << std::hex << h;
}

TEST(AngleMathTest, AngleBetween) {
    struct Case { double x2, y2; int expected; };
    const Case cases[] = {
        {0, 100, 254},      // straight below: dx 0 counts as 1
        {0, -100, 770},     // straight above
        {0, 0, 0},          // same point
        {-100, 0, 512},     // left
        {100, 0, 0},        // right
        {100, 100, 127},    // diagonal down-right truncates below 128
        {-100, -100, 639},  // up-left
        {-100, 100, 385},   // down-left
        {100, -100, 897},   // up-right
    };
    for (const Case& c : cases) EXPECT_EQ(AngleBetween(0, 0, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
}

TEST(AngleMathTest, WrapDiffAndTurn) {
    EXPECT_EQ(WrapAngle(-1), 1023);
    EXPECT_EQ(WrapAngle(1024), 0);
    EXPECT_EQ(WrapAngle(-1025), 1023);
    EXPECT_EQ(WrapAngle(5000), 5000 % 1024);
    EXPECT_EQ(AngleDiff(512, 0), 512);
    EXPECT_EQ(AngleDiff(0, 512), -512);
    EXPECT_EQ(AngleDiff(10, 1020), 14);
    EXPECT_EQ(AngleDiff(1020, 10), -14);
    // Exactly opposite: clockwise for +512, counter-clockwise for -512.
    EXPECT_EQ(TurnToward(512, 0, 8), 8);
    EXPECT_EQ(TurnToward(0, 512, 8), 504);
    EXPECT_EQ(TurnToward(100, 95, 8), 100);  // within a step lands exactly
    EXPECT_EQ(TurnToward(1020, 4, 16), 1020);
    EXPECT_EQ(TurnToward(1000, 4, 16), 1012);
}

TEST(AngleMathTest, Radians) {
    EXPECT_DOUBLE_EQ(AngleToRadians(-256), -256 * 0.006135);
    EXPECT_NEAR(AngleToRadians(-256), -1.57056, 1e-12);
    EXPECT_EQ(AngleToRadians(1024), 0.0);
    EXPECT_DOUBLE_EQ(AngleToRadians(1030), 6 * 0.006135);
    EXPECT_DOUBLE_EQ(AngleToRadians(-5), -5 * 0.006135);
}

TEST(AngleMathTest, RotatedOffsets) {
    BuildTrigTables();
    EXPECT_EQ(RotatedX(7.5, 0, 0, 300), 7.5);
    EXPECT_EQ(RotatedY(-2.0, 0, 0, 300), -2.0);
    // A quarter turn clockwise takes (10, 0) to (0, 10).
    EXPECT_EQ(RotatedX(0, 10, 0, 256), CosineTable[256] * 10);
    EXPECT_EQ(RotatedY(0, 10, 0, 256), SineTable[256] * 10);
    // The y offset's part comes from the table a quarter turn away, never the other table.
    EXPECT_EQ(Bits(RotatedX(1, 0, 5, 100)), Bits(1 + 0.0 + -1 * (CosineTable[356] * -5.0)));
    EXPECT_EQ(Bits(RotatedX(1, 0, -5, 100)), Bits(1 + 0.0 + 1 * (CosineTable[868] * 5.0)));
    EXPECT_EQ(Bits(RotatedY(1, 3, 5, -20)), Bits(1 + SineTable[1004] * 3 + -1 * (SineTable[1260 - 1024] * -5.0)));
}

TEST(AngleMathTest, ScaledProductsAndApproach) {
    BuildTrigTables();
    EXPECT_EQ(ScaledCos(0, 0), 0.0);
    EXPECT_EQ(ScaledSin(-3, 256), 0.0);
    EXPECT_EQ(ScaledCos(2, 0), 2.0);
    // Angles outside the tables fold back into them.
    EXPECT_EQ(ScaledCos(2, 1024), 2.0);
    EXPECT_EQ(ScaledSin(1, -768), SineTable[256]);

    EXPECT_EQ(Approach(1.0, 0.5, 1.2), 1.2);
    EXPECT_EQ(Approach(1.0, -0.5, 0.8), 0.8);
    EXPECT_EQ(Approach(0.0, 0.0, 3.0), 3.0);  // a zero step raises to the limit
    EXPECT_EQ(Approach(1.0, 0.1, 5.0), 1.1);
    EXPECT_EQ(ApproachShort(10, 5, 12), 12);
    EXPECT_EQ(ApproachShort(32767, 1, 32767), -32768);  // the sum is cut to 16 bits first
    EXPECT_EQ(ApproachShort(5, -3, 0), 2);
}

TEST(AngleMathTest, OffScreenTests) {
    ScrollX = 0;
    ScrollY = 0;
    EXPECT_FALSE(IsOffScreen(-10, 0, 10));  // on the widened edge
    EXPECT_TRUE(IsOffScreen(-10.5, 0, 10));
    EXPECT_FALSE(IsOffScreen(650, 430, 10));
    EXPECT_TRUE(IsOffScreen(650, 430.1, 10));
    EXPECT_TRUE(IsOffScreen(5, 5, -10));  // a negative margin narrows the field
    EXPECT_FALSE(IsOffScreenXY(-50, 425, 60, 5));
    EXPECT_FALSE(IsOffScreenUnlessSeen(5000, 5000, 0, 0, 1));
    EXPECT_TRUE(IsOffScreenUnlessSeen(5000, 5000, 0, 0, 0));
    ScrollX = -1000;
    EXPECT_FALSE(IsOffScreen(1500, 10, 0));
}

TEST(AngleMathTest, AddScoreCaps) {
    PlayerState.score = 99999990;
    AddScore(5);
    EXPECT_EQ(PlayerState.score, 99999995);
    AddScore(100);
    EXPECT_EQ(PlayerState.score, 99999999);
    AddScore(2000000000);
    EXPECT_EQ(PlayerState.score, 99999999);
    PlayerState.score = 0;
    AddScore(-50);
    EXPECT_EQ(PlayerState.score, -50);
}

}  // namespace
