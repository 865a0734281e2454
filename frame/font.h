// Text and numbers drawn from the bitmap font, one fixed advance per character.
#pragma once
#include <cstdint>

void DrawFontText(int x, int y, const char* text, int16_t advance);
// Right-aligned in cells digit cells; only the last cells digits of a longer value show.
void DrawFontNumber(int x, int y, int value, int cells, int16_t advance);
