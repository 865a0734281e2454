// Default-font text (Shift-JIS input).
#pragma once

// Size in pixels and stroke thickness of the default font for later text; thicker than the
// default 6 draws bold.
int SetTextSize(int pixels);
int SetTextThickness(int thickness);
// Shift-JIS text with its top-left corner at (x, y) in the colour given (as MakeColor packs it).
// An edge colour other than 0 outlines the glyphs in that colour, one pixel wide. Bytes that
// are no Shift-JIS show as '?'. Without a window or a usable font nothing is drawn; that is not
// an error.
int DrawTextString(int x, int y, const char* text, unsigned color, unsigned edgeColor);
