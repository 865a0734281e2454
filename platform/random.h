// The platform's own random numbers, apart from the game's replayed sequence.
#pragma once

// 0 .. max inclusive.
int GetRandomInt(int max);
