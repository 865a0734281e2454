// Stage 5's crawler: a harmless little thing the gate fortress puts out, walking off to the left.
#pragma once
#include <cstdint>

// WaveEnemyTable kind 11 in stage 5.
void UpdateStage5Crawler(int16_t slot);
