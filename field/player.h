#pragma once
#include <cstdint>

#include "field/player_state.h"

// The craft's frame: camera, controls, movement and its hurt and invincibility timers.
void UpdatePlayer();
void UpdateDrive();

// Start values of a new run (entering the title) and of a stage being set up.
void ResetForNewGame();
void InitStage(int16_t stage);
