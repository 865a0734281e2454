#pragma once
#include <cstdint>

// Firing intervals scaled by the difficulty and the rank (a tenth of it, or all of it); never below 3 frames.
int16_t IntervalByDifficulty(int16_t n);
int16_t IntervalByDifficultyFast(int16_t n);
int16_t IntervalByDifficultyRank(int16_t n);

// Bullet speeds scaled by the difficulty.
double SpeedByDifficulty(double v);

// A value from -r to r from the platform's generator, so the shake never disturbs the replayed sequence.
double RandomSpread(double r);
