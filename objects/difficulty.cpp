#include "objects/difficulty.h"

int16_t IntervalByDifficulty(int16_t n) {
    // Stand-in until this lands. Unscaled, but kept at the 3-frame floor so callers never take a modulo by 0.
    return n < 3 ? 3 : n;
}

int16_t IntervalByDifficultyFast(int16_t n) {
    // Stand-in until this lands. Unscaled, but kept at the 3-frame floor so callers never take a modulo by 0.
    return n < 3 ? 3 : n;
}

int16_t IntervalByDifficultyRank(int16_t n) {
    // Stand-in until this lands. Unscaled, but kept at the 3-frame floor so callers never take a modulo by 0.
    return n < 3 ? 3 : n;
}

double SpeedByDifficulty(double v) {
    // Stand-in until this lands.
    return v;
}

double RandomSpread(double r) {
    // Stand-in until this lands.
    (void)r;
    return 0.0;
}
