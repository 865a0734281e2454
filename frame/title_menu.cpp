#include "frame/title_menu.h"

int16_t MenuState = 0;
int16_t MenuCursor[kMenuPageCount] = {};
int16_t PracticeStage = 0;
uint8_t DemoPlay = 0;
int32_t ReplayListTop = 0;
int32_t ReplayListRows = 0;
int16_t ReplayListSlide = 0;
int16_t LastConfigKey = 0;

void UpdateTitleMenu() {
    // Stand-in until this lands.
}

void DrawTitleMenu() {
    // Stand-in until this lands.
}

void DrawKeyName(int, int, int32_t) {
    // Stand-in until this lands.
}
