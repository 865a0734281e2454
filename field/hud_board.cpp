#include "field/hud_board.h"

int16_t TimeUpAlpha;
int16_t TimeUpAlphaStep;

void DrawHudBoard() {
    // Stand-in until this lands.
}
