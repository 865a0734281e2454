// Default-font text (Shift-JIS input).
#pragma once

int SetTextSize(int pixels);
int SetTextThickness(int thickness);
int DrawTextString(int x, int y, const char* text, unsigned color, unsigned edgeColor);
