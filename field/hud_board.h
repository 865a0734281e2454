#pragma once
#include <cstdint>

// The pulse of the red wash over the board once time has run out: strength 0-128 and its step of +4 or -4.
extern int16_t TimeUpAlpha;
extern int16_t TimeUpAlphaStep;

// The top text line and the board in the lower 60 pixels, on every drawn play frame. It also counts
// down the units' display timers, so they run on drawn frames only, and raises negative boss gauge
// values to 0 while the gauge shows.
void DrawHudBoard();
