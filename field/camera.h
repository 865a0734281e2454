// The view that follows the craft: its floor zones, its hold, its locks and the scroll itself.
#pragma once

#include "field/player_state.h"

// Moves the camera after the craft's position of the last frame; the first part of UpdatePlayer.
void UpdateCamera();
