// Turned, scaled and mirrored draws of our own. pixman samples the whole box around a turned
// picture, empty corners included, through a general per-pixel fetch and then mixes every pixel
// of it; here each row visits only the stretch whose samples can fall on the picture and leaves
// see-through samples alone. The stepping is pixman's own (16.16 fixed point from each pixel's
// centre, the same rounding, the same edges and smoothing weights), so the pixels are exactly
// the ones pixman gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/soft_draw.h"

namespace sdl_backend {

namespace {

int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

// Narrows [lo, hi) to the steps i where lowest <= start + i * step <= highest.
void Narrow(int64_t start, int64_t step, int64_t lowest, int64_t highest, int& lo, int& hi) {
    int64_t a, b;
    if (step == 0) {
        if (start < lowest || start > highest) hi = lo;
        return;
    }
    if (step > 0) {
        a = CeilDiv(lowest - start, step);
        b = FloorDiv(highest - start, step);
    } else {
        a = CeilDiv(start - highest, -step);
        b = FloorDiv(start - lowest, -step);
    }
    if (a > lo) lo = static_cast<int>(std::min<int64_t>(a, hi));
    if (b + 1 < hi) hi = static_cast<int>(std::max<int64_t>(b + 1, lo));
}

// Each channel times a / 255, rounded as pixman rounds.
inline uint32_t Times(uint32_t x, uint32_t a) {
    uint32_t lo = (x & 0xFF00FFu) * a + 0x800080u;
    lo = ((lo + ((lo >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t hi = ((x >> 8) & 0xFF00FFu) * a + 0x800080u;
    hi = (hi + ((hi >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return lo | hi;
}

// Each channel added, held at 255.
inline uint32_t AddHeld(uint32_t x, uint32_t y) {
    uint32_t lo = (x & 0xFF00FFu) + (y & 0xFF00FFu);
    lo |= 0x1000100u - ((lo >> 8) & 0xFF00FFu);
    uint32_t hi = ((x >> 8) & 0xFF00FFu) + ((y >> 8) & 0xFF00FFu);
    hi |= 0x1000100u - ((hi >> 8) & 0xFF00FFu);
    return (lo & 0xFF00FFu) | ((hi & 0xFF00FFu) << 8);
}

// One sample mixed onto a frame pixel; a sample of nothing leaves it as it was.
template <bool kAdd, bool kMasked>
inline void Mix(uint32_t& d, uint32_t s, uint32_t strength) {
    if (kMasked) s = Times(s, strength);
    if (kAdd) {
        d = AddHeld(d, s);
    } else {
        const uint32_t a = s >> 24;
        d = a == 255 ? s : AddHeld(s, Times(d, 255 - a));
    }
}

// The smoothed sample between four neighbours, with 7-bit weights widened to 8: each channel is
// the weighted sum over 65,536, cut down.
inline uint32_t Blend4(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int distx, int disty) {
    const uint64_t dx = static_cast<uint64_t>(distx) << 1, dy = static_cast<uint64_t>(disty) << 1;
    const uint64_t wbr = dx * dy, wtr = dx * (256 - dy), wbl = (256 - dx) * dy, wtl = (256 - dx) * (256 - dy);
    // Alpha and blue, then red and green, two channels per 64-bit sum.
    uint64_t f = (tl & 0xFF0000FFull) * wtl + (tr & 0xFF0000FFull) * wtr + (bl & 0xFF0000FFull) * wbl +
                 (br & 0xFF0000FFull) * wbr;
    uint64_t r = f & 0x0000FF0000FF0000ull;
    auto spread = [](uint64_t p) { return ((p << 16) & 0x000000FF00000000ull) | (p & 0x0000FF00ull); };
    f = spread(tl) * wtl + spread(tr) * wtr + spread(bl) * wbl + spread(br) * wbr;
    r |= ((f >> 16) & 0x000000FF00000000ull) | (f & 0xFF000000ull);
    return static_cast<uint32_t>(r >> 16);
}

struct Rows {
    const uint32_t* pixels;
    int stride, width, height;
    uint32_t fill;  // alpha of a picture without one
};

template <bool kAdd, bool kMasked>
void NearestRow(const Rows& src, int32_t x, int32_t y, int32_t ux, int32_t uy, uint32_t* d, int n, uint32_t strength) {
    for (int i = 0; i < n; ++i, x += ux, y += uy) {
        const uint32_t s = src.pixels[static_cast<std::ptrdiff_t>((y - 1) >> 16) * src.stride + ((x - 1) >> 16)] | src.fill;
        if (s) Mix<kAdd, kMasked>(d[i], s, strength);
    }
}

template <bool kAdd, bool kMasked>
void SmoothRow(const Rows& src, int32_t x, int32_t y, int32_t ux, int32_t uy, uint32_t* d, int n, uint32_t strength) {
    for (int i = 0; i < n; ++i, x += ux, y += uy) {
        const int32_t fx = x - 0x8000, fy = y - 0x8000;
        const int x1 = fx >> 16, y1 = fy >> 16;
        const bool top = y1 >= 0, bottom = y1 < src.height - 1, left = x1 >= 0, right = x1 < src.width - 1;
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y1) * src.stride + x1, below = at + src.stride;
        const uint32_t tl = top && left ? src.pixels[at] | src.fill : 0;
        const uint32_t tr = top && right ? src.pixels[at + 1] | src.fill : 0;
        const uint32_t bl = bottom && left ? src.pixels[below] | src.fill : 0;
        const uint32_t br = bottom && right ? src.pixels[below + 1] | src.fill : 0;
        if ((tl | tr | bl | br) == 0) continue;
        const uint32_t s = (tl == tr && tl == bl && tl == br) ? tl : Blend4(tl, tr, bl, br, (fx >> 9) & 127, (fy >> 9) & 127);
        if (s) Mix<kAdd, kMasked>(d[i], s, strength);
    }
}

using RowFn = void (*)(const Rows&, int32_t, int32_t, int32_t, int32_t, uint32_t*, int, uint32_t);

RowFn PickRow(bool smooth, bool add, bool masked) {
    if (smooth) {
        if (add) return masked ? SmoothRow<true, true> : SmoothRow<true, false>;
        return masked ? SmoothRow<false, true> : SmoothRow<false, false>;
    }
    if (add) return masked ? NearestRow<true, true> : NearestRow<true, false>;
    return masked ? NearestRow<false, true> : NearestRow<false, false>;
}

// Coordinates this far from the origin are stepped in 32 bits without overflow.
constexpr int64_t kSafe = int64_t{1} << 30;

}  // namespace

bool DrawTurnedSpans(const TurnSource& source, const pixman_transform_t& t, bool smooth, bool add, int strength,
                     int sx, int sy, uint32_t* dest, int destStride, int dx, int dy, int w, int h) {
    if (w <= 0 || h <= 0 || strength <= 0) return true;
    if (t.matrix[2][0] != 0 || t.matrix[2][1] != 0 || t.matrix[2][2] != pixman_fixed_1) return false;
    if (sx < -30000 || sx > 30000 || sy < -30000 || sy + h > 30000 || w > 30000 || h > 30000) return false;
    const int64_t m00 = t.matrix[0][0], m01 = t.matrix[0][1], m02 = t.matrix[0][2];
    const int64_t m10 = t.matrix[1][0], m11 = t.matrix[1][1], m12 = t.matrix[1][2];
    // Where a row's first sample lands, as pixman rounds it.
    auto at = [](int64_t a, int64_t b, int64_t c, int64_t u, int64_t v) { return (a * u + b * v + c * 65536 + 0x8000) >> 16; };
    const int64_t u0 = static_cast<int64_t>(sx) * 65536 + 32768;
    for (int64_t v : {static_cast<int64_t>(sy) * 65536 + 32768, static_cast<int64_t>(sy + h - 1) * 65536 + 32768}) {
        for (int64_t u : {u0, u0 + static_cast<int64_t>(w - 1) * 65536}) {
            const int64_t px = at(m00, m01, m02, u, v), py = at(m10, m11, m12, u, v);
            if (px < -kSafe || px > kSafe || py < -kSafe || py > kSafe) return false;
        }
    }
    if (m00 * w > kSafe || m00 * w < -kSafe || m10 * w > kSafe || m10 * w < -kSafe) return false;

    const Rows src = {source.pixels, source.stride, source.width, source.height, source.opaque ? 0xFF000000u : 0u};
    const bool masked = strength < 255;
    const RowFn row = PickRow(smooth, add, masked);
    const int64_t wide = static_cast<int64_t>(source.width) * 65536, tall = static_cast<int64_t>(source.height) * 65536;
    // The sample positions that can touch the picture: nearest takes pixel (p - 1) >> 16, the
    // smoothed sample also the one to the right of (p - 1/2) >> 16.
    const int64_t loX = smooth ? -32768 : 1, hiX = smooth ? wide + 32767 : wide;
    const int64_t loY = smooth ? -32768 : 1, hiY = smooth ? tall + 32767 : tall;
    for (int r = 0; r < h; ++r) {
        const int64_t v = static_cast<int64_t>(sy + r) * 65536 + 32768;
        const int64_t x = at(m00, m01, m02, u0, v), y = at(m10, m11, m12, u0, v);
        int lo = 0, hi = w;
        Narrow(x, m00, loX, hiX, lo, hi);
        Narrow(y, m10, loY, hiY, lo, hi);
        if (lo >= hi) continue;
        row(src, static_cast<int32_t>(x + lo * m00), static_cast<int32_t>(y + lo * m10), static_cast<int32_t>(m00),
            static_cast<int32_t>(m10), dest + static_cast<std::ptrdiff_t>(dy + r) * destStride + dx + lo, hi - lo,
            static_cast<uint32_t>(strength));
    }
    return true;
}

}  // namespace sdl_backend
