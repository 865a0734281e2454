// Turned, scaled and mirrored draws of our own. pixman samples the whole box around a turned
// picture, empty corners included, through a general per-pixel fetch and then mixes every pixel
// of it; here each row visits only the stretch whose samples can fall on what the picture holds
// (within its box and the octagon around its pixels that are not empty) and leaves see-through
// samples alone. The stepping is pixman's own (16.16 fixed point from each pixel's
// centre, the same rounding, the same edges and smoothing weights), so the pixels are exactly
// the ones pixman gives.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <climits>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/sdl/soft_draw.h"

namespace sdl_backend {

namespace {

// The quotients are estimated with the step's reciprocal and then put right: exact, and much
// cheaper than 64-bit divisions for every row.
int64_t CeilDiv(int64_t n, int64_t d, double inverse) {
    int64_t q = static_cast<int64_t>(static_cast<double>(n) * inverse);
    while (q * d < n) ++q;
    while ((q - 1) * d >= n) --q;
    return q;
}
int64_t FloorDiv(int64_t n, int64_t d, double inverse) {
    int64_t q = static_cast<int64_t>(static_cast<double>(n) * inverse);
    while (q * d > n) --q;
    while ((q + 1) * d <= n) ++q;
    return q;
}

// A row's steps along one axis of the picture: from start, by step, with 1 / |step|.
struct Axis {
    int64_t start, step;
    double inverse;
};

// Narrows [lo, hi) to the steps i where lowest <= start + i * step <= highest.
void Narrow(const Axis& a, int64_t lowest, int64_t highest, int& lo, int& hi) {
    if (a.step == 0) {
        if (a.start < lowest || a.start > highest) hi = lo;
        return;
    }
    int64_t first, last;
    if (a.step > 0) {
        first = CeilDiv(lowest - a.start, a.step, a.inverse);
        last = FloorDiv(highest - a.start, a.step, a.inverse);
    } else {
        first = CeilDiv(a.start - highest, -a.step, a.inverse);
        last = FloorDiv(a.start - lowest, -a.step, a.inverse);
    }
    if (first > lo) lo = static_cast<int>(std::min<int64_t>(first, hi));
    if (last + 1 < hi) hi = static_cast<int>(std::max<int64_t>(last + 1, lo));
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

constexpr int kOver = kTurnOver, kAdd = kTurnAdd, kCopy = kTurnIntoEmpty;

// One sample mixed onto a frame pixel; a sample of nothing leaves it as it was.
template <int kMode, bool kMasked>
inline void Mix(uint32_t& d, uint32_t s, uint32_t strength) {
    if (kMasked) s = Times(s, strength);
    if (kMode == kCopy) {
        d = s;
    } else if (kMode == kAdd) {
        d = AddHeld(d, s);
    } else {
        const uint32_t a = s >> 24;
        d = a == 255 ? s : AddHeld(s, Times(d, 255 - a));
    }
}

#ifdef __SSE2__
// The same for four pixels at once, rounding exactly as above: (t + 128) * 257 >> 16 is
// (t + 128 + ((t + 128) >> 8)) >> 8 for every product t of two bytes.
inline __m128i Times16(__m128i a, __m128i b) {
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80)), _mm_set1_epi16(0x101));
}

inline __m128i Over16(__m128i s, __m128i d) {
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_adds_epu8(s, Times16(d, _mm_xor_si128(a, _mm_set1_epi16(0xFF))));
}

template <int kMode, bool kMasked>
inline void Mix4(uint32_t* d, __m128i s, uint32_t strength) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    if (kMasked) {
        const __m128i m = _mm_set1_epi16(static_cast<short>(strength));
        lo = Times16(lo, m);
        hi = Times16(hi, m);
    }
    if (kMode == kCopy) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
        return;
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    if (kMode == kAdd) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_adds_epu8(dv, _mm_packus_epi16(lo, hi)));
        return;
    }
    lo = Over16(lo, _mm_unpacklo_epi8(dv, zero));
    hi = Over16(hi, _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}

// Four samples mixed onto d[0..3]; nothing to do when all four are empty, a plain store when all
// four are solid and go over unweakened.
template <int kMode, bool kMasked>
inline void Mix4(uint32_t* d, uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3, uint32_t strength) {
    if ((s0 | s1 | s2 | s3) == 0) return;
    const __m128i s = _mm_setr_epi32(static_cast<int>(s0), static_cast<int>(s1), static_cast<int>(s2),
                                     static_cast<int>(s3));
    if (!kMasked && (kMode == kCopy || (kMode == kOver && (s0 & s1 & s2 & s3) >= 0xFF000000u))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
        return;
    }
    Mix4<kMode, kMasked>(d, s, strength);
}
#endif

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

// A row's samples, from the first at (x, y) in steps of (ux, uy).
struct Walk {
    int32_t x, y, ux, uy;
};

inline uint32_t NearestAt(Rows src, Walk& w) {
    const uint32_t s = src.pixels[static_cast<std::ptrdiff_t>((w.y - 1) >> 16) * src.stride + ((w.x - 1) >> 16)];
    w.x += w.ux;
    w.y += w.uy;
    return s | src.fill;
}

// kEdge: some of the four neighbours may lie outside the picture and count as nothing.
template <bool kEdge>
inline uint32_t SmoothAt(Rows src, Walk& w) {
    const int32_t fx = w.x - 0x8000, fy = w.y - 0x8000;
    w.x += w.ux;
    w.y += w.uy;
    const int x1 = fx >> 16, y1 = fy >> 16;
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y1) * src.stride + x1, below = at + src.stride;
    uint32_t tl, tr, bl, br;
    if (kEdge) {
        const bool top = y1 >= 0, bottom = y1 < src.height - 1, left = x1 >= 0, right = x1 < src.width - 1;
        tl = top && left ? src.pixels[at] | src.fill : 0;
        tr = top && right ? src.pixels[at + 1] | src.fill : 0;
        bl = bottom && left ? src.pixels[below] | src.fill : 0;
        br = bottom && right ? src.pixels[below + 1] | src.fill : 0;
    } else {
        tl = src.pixels[at] | src.fill;
        tr = src.pixels[at + 1] | src.fill;
        bl = src.pixels[below] | src.fill;
        br = src.pixels[below + 1] | src.fill;
    }
    if (tl == tr && tl == bl && tl == br) return tl;
    return Blend4(tl, tr, bl, br, (fx >> 9) & 127, (fy >> 9) & 127);
}

template <int kMode, bool kMasked, typename Sample>
inline void MixRow(Walk w, uint32_t* __restrict d, int n, uint32_t strength, Sample sample) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) {
        const uint32_t s0 = sample(w), s1 = sample(w), s2 = sample(w), s3 = sample(w);
        Mix4<kMode, kMasked>(d + i, s0, s1, s2, s3, strength);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = sample(w);
        if (s) Mix<kMode, kMasked>(d[i], s, strength);
    }
}

template <int kMode, bool kMasked>
void NearestRow(Rows src, Walk w, int, int, uint32_t* d, int n, uint32_t strength) {
    MixRow<kMode, kMasked>(w, d, n, strength, [src](Walk& at) { return NearestAt(src, at); });
}

// [inner, innerEnd) of the row's n samples have all four neighbours on the picture.
template <int kMode, bool kMasked>
void SmoothRow(Rows src, Walk w, int inner, int innerEnd, uint32_t* d, int n, uint32_t strength) {
    // The picture is copied into the loops, so that writing the frame cannot be taken to change it.
    auto edge = [src](Walk& at) { return SmoothAt<true>(src, at); };
    auto middle = [src](Walk& at) { return SmoothAt<false>(src, at); };
    auto skip = [](Walk at, int k) { return Walk{at.x + k * at.ux, at.y + k * at.uy, at.ux, at.uy}; };
    if (inner >= innerEnd) {
        MixRow<kMode, kMasked>(w, d, n, strength, edge);
        return;
    }
    MixRow<kMode, kMasked>(w, d, inner, strength, edge);
    MixRow<kMode, kMasked>(skip(w, inner), d + inner, innerEnd - inner, strength, middle);
    MixRow<kMode, kMasked>(skip(w, innerEnd), d + innerEnd, n - innerEnd, strength, edge);
}

using RowFn = void (*)(Rows, Walk, int, int, uint32_t*, int, uint32_t);

template <int kMode>
RowFn PickRow(bool smooth, bool masked) {
    if (smooth) return masked ? SmoothRow<kMode, true> : SmoothRow<kMode, false>;
    return masked ? NearestRow<kMode, true> : NearestRow<kMode, false>;
}

RowFn PickRow(bool smooth, int mode, bool masked) {
    return mode == kAdd ? PickRow<kAdd>(smooth, masked) : mode == kCopy ? PickRow<kCopy>(smooth, masked)
                                                                         : PickRow<kOver>(smooth, masked);
}

// Coordinates this far from the origin are stepped in 32 bits without overflow.
constexpr int64_t kSafe = int64_t{1} << 30;

}  // namespace

TurnOutline OutlineOf(const uint32_t* pixels, int stride, int width, int height) {
    TurnOutline o = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, true};
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            if (row[x] == 0) continue;
            o.empty = false;
            o.left = std::min(o.left, x);
            o.right = std::max(o.right, x);
            o.top = std::min(o.top, y);
            o.bottom = std::max(o.bottom, y);
            o.sumLow = std::min(o.sumLow, x + y);
            o.sumHigh = std::max(o.sumHigh, x + y);
            o.differenceLow = std::min(o.differenceLow, x - y);
            o.differenceHigh = std::max(o.differenceHigh, x - y);
        }
    }
    return o;
}

bool DrawTurnedSpans(const TurnSource& source, const pixman_transform_t& t, bool smooth, TurnMix mix, int strength,
                     int sx, int sy, uint32_t* dest, int destStride, int dx, int dy, int w, int h) {
    if (w <= 0 || h <= 0 || strength <= 0) return true;
    if (t.matrix[2][0] != 0 || t.matrix[2][1] != 0 || t.matrix[2][2] != pixman_fixed_1) return false;
    if (sx < -30000 || sx > 30000 || sy < -30000 || sy + h > 30000 || w > 30000 || h > 30000) return false;
    const int64_t m00 = t.matrix[0][0], m01 = t.matrix[0][1], m02 = t.matrix[0][2];
    const int64_t m10 = t.matrix[1][0], m11 = t.matrix[1][1], m12 = t.matrix[1][2];
    // Where a row's first sample lands, as pixman rounds it.
    auto at = [](int64_t a, int64_t b, int64_t c, int64_t u, int64_t v) {
        return (a * u + b * v + c * 65536 + 0x8000) >> 16;
    };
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
    const RowFn row = PickRow(smooth, mix, masked);
    const int64_t wide = static_cast<int64_t>(source.width) * 65536, tall = static_cast<int64_t>(source.height) * 65536;
    // The sample positions that can touch the picture: nearest takes pixel (p - 1) >> 16, the
    // smoothed sample also the one to the right of (p - 1/2) >> 16.
    int64_t loX = smooth ? -32768 : 1, hiX = smooth ? wide + 32767 : wide;
    int64_t loY = smooth ? -32768 : 1, hiY = smooth ? tall + 32767 : tall;
    // Within the outline of what the picture holds. A sample's pixel (px, py) is the sample point
    // less `back`, cut down to whole pixels; px + py is that of the sum or one less, px - py that
    // of the difference or one more, so the sums and differences kept take in every sample that
    // can meet the outline. A smoothed sample also reads the pixels right of and below its own.
    const TurnOutline* o = source.outline;
    const int64_t back = smooth ? 0x8000 : 1, reachBack = smooth ? 1 : 0;
    int64_t loSum = INT64_MIN / 4, hiSum = INT64_MAX / 4, loDifference = INT64_MIN / 4, hiDifference = INT64_MAX / 4;
    if (o) {
        if (o->empty) return true;
        loX = std::max(loX, (o->left - reachBack) * int64_t{65536} + back);
        hiX = std::min(hiX, (o->right + 1) * int64_t{65536} - 1 + back);
        loY = std::max(loY, (o->top - reachBack) * int64_t{65536} + back);
        hiY = std::min(hiY, (o->bottom + 1) * int64_t{65536} - 1 + back);
        loSum = (o->sumLow - 2 * reachBack) * int64_t{65536} + 2 * back;
        hiSum = (o->sumHigh + 2) * int64_t{65536} - 1 + 2 * back;
        loDifference = (o->differenceLow - 1 - reachBack) * int64_t{65536};
        hiDifference = (o->differenceHigh + 1 + reachBack) * int64_t{65536} - 1;
    }
    const double inverseX = m00 ? 1.0 / std::fabs(static_cast<double>(m00)) : 0;
    const double inverseY = m10 ? 1.0 / std::fabs(static_cast<double>(m10)) : 0;
    const double sumInverse = m00 + m10 ? 1.0 / std::fabs(static_cast<double>(m00 + m10)) : 0;
    const double differenceInverse = m00 - m10 ? 1.0 / std::fabs(static_cast<double>(m00 - m10)) : 0;
    for (int r = 0; r < h; ++r) {
        const int64_t v = static_cast<int64_t>(sy + r) * 65536 + 32768;
        const int64_t x = at(m00, m01, m02, u0, v), y = at(m10, m11, m12, u0, v);
        const Axis across = {x, m00, inverseX}, down = {y, m10, inverseY};
        int lo = 0, hi = w;
        Narrow(across, loX, hiX, lo, hi);
        Narrow(down, loY, hiY, lo, hi);
        if (o && lo < hi) {
            Narrow({x + y, m00 + m10, sumInverse}, loSum, hiSum, lo, hi);
            Narrow({x - y, m00 - m10, differenceInverse}, loDifference, hiDifference, lo, hi);
        }
        if (lo >= hi) continue;
        // Where all four neighbours of a smoothed sample lie on the picture.
        int inner = lo, innerEnd = hi;
        if (smooth) {
            Narrow(across, 32768, wide - 65536 + 32767, inner, innerEnd);
            Narrow(down, 32768, tall - 65536 + 32767, inner, innerEnd);
        }
        const Walk walk = {static_cast<int32_t>(x + lo * m00), static_cast<int32_t>(y + lo * m10),
                           static_cast<int32_t>(m00), static_cast<int32_t>(m10)};
        row(src, walk, inner - lo, innerEnd - lo, dest + static_cast<std::ptrdiff_t>(dy + r) * destStride + dx + lo,
            hi - lo, static_cast<uint32_t>(strength));
    }
    return true;
}

namespace {

// A kept cell's rows mixed as MixRow mixes a row of samples.
template <int kMode, bool kMasked>
void MixCellRows(const uint32_t* cell, int cellStride, uint32_t* dest, int destStride, int w, int h,
                 uint32_t strength) {
    for (int r = 0; r < h; ++r) {
        const uint32_t* __restrict s = cell + static_cast<std::ptrdiff_t>(r) * cellStride;
        uint32_t* __restrict d = dest + static_cast<std::ptrdiff_t>(r) * destStride;
        int i = 0;
#ifdef __SSE2__
        for (; i + 4 <= w; i += 4) Mix4<kMode, kMasked>(d + i, s[i], s[i + 1], s[i + 2], s[i + 3], strength);
#endif
        for (; i < w; ++i)
            if (s[i]) Mix<kMode, kMasked>(d[i], s[i], strength);
    }
}

}  // namespace

void MixKeptCell(const uint32_t* cell, int cellStride, TurnMix mix, int strength, uint32_t* dest, int destStride,
                 int w, int h) {
    if (w <= 0 || h <= 0 || strength <= 0) return;
    const uint32_t k = static_cast<uint32_t>(strength);
    const bool masked = strength < 255;
    if (mix == kTurnAdd) {
        if (masked)
            MixCellRows<kAdd, true>(cell, cellStride, dest, destStride, w, h, k);
        else
            MixCellRows<kAdd, false>(cell, cellStride, dest, destStride, w, h, k);
    } else if (mix == kTurnOver) {
        if (masked)
            MixCellRows<kOver, true>(cell, cellStride, dest, destStride, w, h, k);
        else
            MixCellRows<kOver, false>(cell, cellStride, dest, destStride, w, h, k);
    } else {
        if (masked)
            MixCellRows<kCopy, true>(cell, cellStride, dest, destStride, w, h, k);
        else
            MixCellRows<kCopy, false>(cell, cellStride, dest, destStride, w, h, k);
    }
}

}  // namespace sdl_backend
