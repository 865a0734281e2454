// The game's own random sequence. Replays reproduce a run only because every draw in play
// comes from here, in a fixed order, restarting at stage 1; nothing else may touch it.
#pragma once
#include <cstdint>

// 0 .. 32767.
int GameRand();
void GameSrand(uint32_t seed);
// The raw state, for traces that compare runs.
uint32_t GameRandState();
