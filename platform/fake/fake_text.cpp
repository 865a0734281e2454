/*
 * Logs text settings and drawn strings, and draws nothing.
 */
#include "platform/text.h"

#include <string>

#include "platform/fake/fake_platform.h"

using fake::Record;
using std::to_string;

int SetTextSize(int pixels) { Record("SetTextSize " + to_string(pixels)); return 0; }
int SetTextThickness(int thickness) { Record("SetTextThickness " + to_string(thickness)); return 0; }
int DrawTextString(int x, int y, const char* text, unsigned color, unsigned edgeColor) {
    // The text goes in unquoted with its own blanks, and null as nothing: "a b" at (1, 2) starts
    // "DrawTextString 1 2 a b".
    Record("DrawTextString " + to_string(x) + " " + to_string(y) + " " + (text ? text : "") + " " + to_string(color) +
           " " + to_string(edgeColor));
    return 0;
}
