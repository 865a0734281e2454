/*
 * Logs each drawing call as its name and arguments, in parameter order with single blanks between,
 * and draws nothing. Draws and setters answer 0 even for a handle that names no picture, and
 * settings are logged as given, neither clamped nor kept. MakeColor alone computes its result and
 * leaves no log entry.
 */
#include "platform/draw.h"

#include <string>

#include "platform/fake/fake_platform.h"

using fake::Record;
using std::to_string;

int DrawImage(int x, int y, int h, int t) {
    Record("DrawImage " + to_string(x) + " " + to_string(y) + " " + to_string(h) + " " + to_string(t));
    return 0;
}
int DrawImageMirrored(int x, int y, int h, int t) {
    Record("DrawImageMirrored " + to_string(x) + " " + to_string(y) + " " + to_string(h) + " " + to_string(t));
    return 0;
}
int DrawImageRotated(int cx, int cy, double scale, double angle, int h, int t, int m) {
    // to_string writes a double with six decimals, so a scale of 1.5 is logged as 1.500000.
    Record("DrawImageRotated " + to_string(cx) + " " + to_string(cy) + " " + to_string(scale) + " " +
           to_string(angle) + " " + to_string(h) + " " + to_string(t) + " " + to_string(m));
    return 0;
}
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int h, int t) {
    Record("DrawImageQuad " + to_string(x1) + " " + to_string(y1) + " " + to_string(x2) + " " + to_string(y2) +
           " " + to_string(x3) + " " + to_string(y3) + " " + to_string(x4) + " " + to_string(y4) + " " +
           to_string(h) + " " + to_string(t));
    return 0;
}
int DrawRectangle(int x1, int y1, int x2, int y2, unsigned c, int f) {
    // The colour is logged in decimal: pure red, 0xFF0000, reads 16711680.
    Record("DrawRectangle " + to_string(x1) + " " + to_string(y1) + " " + to_string(x2) + " " + to_string(y2) +
           " " + to_string(c) + " " + to_string(f));
    return 0;
}
// The same packing as the real screen's.
unsigned MakeColor(int r, int g, int b) {
    // Clamping before the shift keeps a channel out of its neighbour's bits: (300, -5, 16) gives
    // 0xFF0010.
    auto clamp = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}
int SetBlendMode(int m, int s) { Record("SetBlendMode " + to_string(m) + " " + to_string(s)); return 0; }
int SetDrawBrightness(int r, int g, int b) {
    Record("SetDrawBrightness " + to_string(r) + " " + to_string(g) + " " + to_string(b));
    return 0;
}
int SetFilterMode(int m) { Record("SetFilterMode " + to_string(m)); return 0; }
int SetClipRect(int x1, int y1, int x2, int y2) {
    Record("SetClipRect " + to_string(x1) + " " + to_string(y1) + " " + to_string(x2) + " " + to_string(y2));
    return 0;
}
