#include "platform/draw.h"

#include "platform/sdl/sdl_internal.h"

// Stand-in until the drawing layer lands: no picture exists, so drawing shows nothing.
namespace sdl_backend {
void ResetDrawState() {}
}  // namespace sdl_backend

int DrawImage(int, int, int, int) { return 0; }
int DrawImageMirrored(int, int, int, int) { return 0; }
int DrawImageRotated(int, int, double, double, int, int, int) { return 0; }
int DrawImageQuad(int, int, int, int, int, int, int, int, int, int) { return 0; }
int DrawRectangle(int, int, int, int, unsigned, int) { return 0; }
unsigned MakeColor(int r, int g, int b) {
    return (static_cast<unsigned>(r & 255) << 16) | (static_cast<unsigned>(g & 255) << 8) |
           static_cast<unsigned>(b & 255);
}
int SetBlendMode(int, int) { return 0; }
int SetDrawBrightness(int, int, int) { return 0; }
int SetFilterMode(int) { return 0; }
int SetClipRect(int, int, int, int) { return 0; }
