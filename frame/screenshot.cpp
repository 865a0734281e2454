#include "frame/screenshot.h"

int32_t ScreenshotCounter = 0;

void TakeScreenshot() {
    // Stand-in until this lands.
}

void LoadScreenshotCounter() {
    // Stand-in until this lands.
}

void SaveScreenshotCounter() {
    // Stand-in until this lands.
}
