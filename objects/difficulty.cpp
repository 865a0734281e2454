#include "objects/difficulty.h"

#include <cassert>

#include "frame/game_state.h"
#include "platform/random.h"

namespace {
// No firing interval is shorter than this, however high the difficulty and the rank.
constexpr int16_t kShortestInterval = 3;

// n x 120 over the divisor in 32-bit integers, cut to 16 bits, then raised to the floor.
// The divisor is never 0: the rank stays between 0 and Difficulty x 10 + 10.
int16_t ScaledInterval(int16_t n, int32_t divisor) {
    assert(divisor > 0);
    int32_t scaled = static_cast<int32_t>(n) * 120 / divisor;
    int16_t interval = static_cast<int16_t>(static_cast<uint16_t>(scaled));
    return interval < kShortestInterval ? kShortestInterval : interval;
}

int16_t FloorOnly(int16_t n) { return n < kShortestInterval ? kShortestInterval : n; }
}  // namespace

int16_t IntervalByDifficulty(int16_t n) {
    int32_t tenth = RankValue / 10;
    switch (Difficulty) {
    case 0: return ScaledInterval(n, tenth + 60);
    case 1: return ScaledInterval(n, tenth + 80);
    case 2: return ScaledInterval(n, tenth + 100);
    case 3: return ScaledInterval(n, tenth + 120);
    default: return FloorOnly(n);
    }
}

// Smaller divisors than IntervalByDifficulty's: the easier levels gain the most time between shots.
int16_t IntervalByDifficultyFast(int16_t n) {
    int32_t tenth = RankValue / 10;
    switch (Difficulty) {
    case 0: return ScaledInterval(n, tenth + 40);
    case 1: return ScaledInterval(n, tenth + 66);
    case 2: return ScaledInterval(n, tenth + 92);
    case 3: return ScaledInterval(n, tenth + 118);
    default: return FloorOnly(n);
    }
}

// The whole rank counts here, not a tenth of it: the wave and generator spawners answer the rank most.
int16_t IntervalByDifficultyRank(int16_t n) {
    int32_t rank = RankValue;
    switch (Difficulty) {
    case 0: return ScaledInterval(n, rank + 60);
    case 1: return ScaledInterval(n, rank + 80);
    case 2: return ScaledInterval(n, rank + 100);
    case 3: return ScaledInterval(n, rank + 120);
    default: return FloorOnly(n);
    }
}

// Multiplied before it is divided: the recorded runs have the rounding of that order.
double SpeedByDifficulty(double v) {
    switch (Difficulty) {
    case 0: return v * 16 / 21;
    case 1: return v * 16 / 18;
    case 2: return v * 16 / 14;
    case 3: return v * 16 / 11;
    default: return v;
    }
}

double RandomSpread(double r) {
    int draw = GetRandomInt(10000);
    return draw * (2 * r) / 10000 - r;
}
