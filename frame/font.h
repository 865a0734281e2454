// Text and numbers drawn from the bitmap font, one fixed advance per character.
#pragma once
#include <cstdint>

// Lower case draws as upper case; codes 91 to 96 share one glyph; codes below 17 and bytes of
// 128 and more leave a gap.
void DrawFontText(int x, int y, const char* text, int16_t advance);
// Right-aligned in cells digit cells; only the last cells digits of a longer value show. A
// negative value's last digit keeps its sign, so it draws the glyph below '0' by that much.
void DrawFontNumber(int x, int y, int value, int cells, int16_t advance);

// A score as the score lines show it: their fields leave room for eight digits beside the label,
// as high as a run can score, so a stored value outside 0..99,999,999 shows as the nearest one.
int32_t ShownScore(int32_t value);
