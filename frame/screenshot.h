// Numbered screenshots of the frame just drawn.
#pragma once
#include <cstdint>

// Number of the next screenshot; below 0 turns screenshots off.
extern int32_t ScreenshotCounter;

// Once per frame, before the frame is presented.
void TakeScreenshot();
// The counter's Option file: read at start-up, written at shut-down.
void LoadScreenshotCounter();
void SaveScreenshotCounter();
