#include "frame/font.h"

void DrawFontText(int, int, const char*, int16_t) {
    // Stand-in until this lands.
}

void DrawFontNumber(int, int, int, int, int16_t) {
    // Stand-in until this lands.
}
