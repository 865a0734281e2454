#include "objects/difficulty.h"

#include <gtest/gtest.h>

#include "frame/game_state.h"
#include "frame/random.h"
#include "platform/fake/fake_platform.h"

namespace {

enum class Scale { Interval, Fast, Rank };

struct IntervalCase {
    Scale scale;
    int16_t difficulty;
    int16_t rank;
    int16_t n;
    int16_t expected;
};

int16_t Scaled(Scale scale, int16_t n) {
    switch (scale) {
    case Scale::Interval: return IntervalByDifficulty(n);
    case Scale::Fast: return IntervalByDifficultyFast(n);
    case Scale::Rank: return IntervalByDifficultyRank(n);
    }
    return 0;
}

TEST(DifficultyScalingTest, IntervalsShrinkWithDifficultyAndRankAndNeverFallBelowThree) {
    const IntervalCase cases[] = {
        // A base of 100 at rank 0 on each level.
        {Scale::Interval, 0, 0, 100, 200},
        {Scale::Interval, 1, 0, 100, 150},
        {Scale::Interval, 2, 0, 100, 120},
        {Scale::Interval, 3, 0, 100, 100},
        {Scale::Fast, 0, 0, 100, 300},
        {Scale::Fast, 1, 0, 100, 181},
        {Scale::Fast, 2, 0, 100, 130},
        {Scale::Fast, 3, 0, 100, 101},
        {Scale::Rank, 0, 0, 100, 200},
        {Scale::Rank, 3, 0, 100, 100},
        // A tenth of the rank, truncated, for the first two; the whole rank for the third.
        {Scale::Interval, 1, 19, 60, 88},
        {Scale::Interval, 1, 20, 60, 87},
        {Scale::Interval, 0, 20, 100, 193},
        {Scale::Fast, 0, 29, 100, 285},
        {Scale::Rank, 0, 20, 100, 150},
        {Scale::Rank, 3, 40, 50, 37},
        // The floor of 3, whatever the rank.
        {Scale::Interval, 0, 0, 1, 3},
        {Scale::Interval, 3, 40, 1, 3},
        {Scale::Fast, 3, 40, 1, 3},
        {Scale::Rank, 3, 40, 1, 3},
        {Scale::Interval, 1, 0, 0, 3},
        {Scale::Interval, 1, 0, -50, 3},
        // Any other level leaves n as it is, floor included.
        {Scale::Interval, 4, 20, 100, 100},
        {Scale::Fast, -1, 20, 100, 100},
        {Scale::Rank, 7, 20, 2, 3},
        // Kept in 16 bits before the floor: a result past 32767 wraps negative and becomes 3.
        {Scale::Interval, 0, 0, 16383, 32766},
        {Scale::Interval, 0, 0, 16384, 3},
        {Scale::Fast, 0, 0, 30000, 24464},
    };
    for (const IntervalCase& c : cases) {
        Difficulty = c.difficulty;
        RankValue = c.rank;
        EXPECT_EQ(Scaled(c.scale, c.n), c.expected)
            << "scale " << static_cast<int>(c.scale) << " difficulty " << c.difficulty << " rank " << c.rank
            << " n " << c.n;
    }
}

TEST(DifficultyScalingTest, SpeedsGrowWithDifficultyMultipliedBeforeDivided) {
    const struct {
        int16_t difficulty;
        double expected;
    } cases[] = {{0, 3.2}, {1, 3.7333333333333334}, {2, 4.8}, {3, 6.109090909090909}, {4, 4.2}, {-1, 4.2}};
    for (const auto& c : cases) {
        Difficulty = c.difficulty;
        EXPECT_NEAR(SpeedByDifficulty(4.2), c.expected, 1e-12) << "difficulty " << c.difficulty;
    }
    // The order shows in the last bit: 16 / 21 taken first would give 0.039273441335297.
    Difficulty = 0;
    EXPECT_EQ(SpeedByDifficulty(5.0 / 97), 0.039273441335297005);
}

TEST(DifficultyScalingTest, RandomSpreadMapsThePlatformsZeroToTenThousandOntoMinusRToR) {
    fake::ResetRandom();
    fake::randomInts = {0, 10000, 5000, 2500, 1};
    GameSrand(1);
    const struct {
        double r;
        double expected;
    } cases[] = {{8, -8}, {8, 8}, {8, 0}, {8, -4}, {3, -2.9994}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RandomSpread(c.r), c.expected);
    EXPECT_EQ(fake::randomCalls, 5);
    EXPECT_EQ(fake::lastRandomMax, 10000);
    EXPECT_EQ(GameRandState(), 1u);  // the game's own sequence is left alone
}

}  // namespace
