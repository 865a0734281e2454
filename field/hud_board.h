#pragma once
#include <cstdint>

// The pulse of the red wash over the board once time has run out: strength 0-128 and its step of +4 or -4.
extern int16_t TimeUpAlpha;
extern int16_t TimeUpAlphaStep;

// The top text line and the board in the lower 60 pixels; also counts down the units' display timers.
void DrawHudBoard();
