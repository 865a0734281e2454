#include "frame/font.h"

#include "frame/angle_math.h"

#include "frame/assets.h"
#include "platform/draw.h"

namespace {
constexpr int kFirstDrawnCode = 17;
constexpr int kLastDrawnCode = 96;
constexpr int kDigitZero = 48;
}  // namespace

void DrawFontText(int x, int y, const char* text, int16_t advance) {
    if (!text) return;
    // The terminating zero takes its place like any other character; it only moves x on.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text);; ++p) {
        int c = *p < 128 ? *p : 0;
        if (c >= 'a' && c <= 'z') c -= 32;
        if (c >= 91 && c <= 96) c = 91;
        if (c >= kFirstDrawnCode && c <= kLastDrawnCode) DrawImage(x, y, FontGlyphs[c], 1);
        x += advance;
        if (*p == 0) break;
    }
}

void DrawFontNumber(int x, int y, int value, int cells, int16_t advance) {
    // Counted in 64 bits: the tenth power of ten a large value reaches does not fit in an int.
    int digits = 1;
    for (int64_t power = 10; power <= value; power *= 10) ++digits;
    for (int j = 0; j < cells && j < digits; ++j) {
        int64_t cellX = x + (static_cast<int64_t>(cells) - 1 - j) * advance;
        DrawImage(static_cast<int>(cellX), y, FontGlyphs[kDigitZero + value % 10], 1);
        value /= 10;
    }
}

int32_t ShownScore(int32_t value) {
    if (value < 0) return 0;
    return value > kScoreCap ? kScoreCap : value;
}
