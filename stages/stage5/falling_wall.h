// Stage 5's falling wall: it drops once the gate fortress has opened the gate, and as it lands
// the left camera lock lets go.
#pragma once
#include <cstdint>

// EnemyTable kind 14 in stage 5.
void UpdateStage5FallingWall(int16_t slot);
