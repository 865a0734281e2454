/*
 * Steps one 32-bit state, modulo 2^32, and draws from its upper half.
 */
#include "frame/random.h"

namespace {
uint32_t state = 1;
}

int GameRand() {
    // From state 1 the sum is 2745024, which yields 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

void GameSrand(uint32_t seed) { state = seed; }

uint32_t GameRandState() { return state; }
