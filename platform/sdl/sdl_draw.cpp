// The drawing set, in software into the frame, with pixman doing the mixing, scaling and turning.
#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/soft_draw.h"

using sdl_backend::Drawable;
using sdl_backend::FindDrawable;
using sdl_backend::FrameImage;
using sdl_backend::kScreenHeight;
using sdl_backend::kScreenWidth;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Nearest turns whose box is larger than this on a side are kept as turned cells.
constexpr int kKeptNearestSide = 256;

struct Box {
    int x1, y1, x2, y2;  // right and bottom edges excluded
};

// The game's draw settings. They hold until the game changes them, across frames; a new
// library starts from these values.
struct DrawSettings {
    int blendMode = 0;  // 0 copy, 1 alpha, 2 additive
    int strength = 255;
    int brightness[3] = {255, 255, 255};
    bool smooth = false;
    Box clip = {0, 0, kScreenWidth, kScreenHeight};
};
DrawSettings settings;
bool freshLibrary = true;

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// One-pixel repeating pictures that stand for a constant: the strength as a mask, the brightness
// as a per-channel mask, and a solid colour. Their pixel is rewritten before each use, so that no
// draw creates an image.
struct Constant {
    uint32_t pixel[1];
    pixman_image_t* image;
};
Constant strengthMask = {{0}, nullptr};
Constant brightnessMask = {{0}, nullptr};
Constant solidColour = {{0}, nullptr};

bool MakeConstant(Constant& c, pixman_format_code_t format, bool componentAlpha) {
    if (c.image) return true;
    c.image = pixman_image_create_bits(format, 1, 1, c.pixel, 4);
    if (!c.image) return false;
    pixman_image_set_repeat(c.image, PIXMAN_REPEAT_NORMAL);
    if (componentAlpha) pixman_image_set_component_alpha(c.image, 1);
    return true;
}

void DropConstant(Constant& c) {
    if (c.image) pixman_image_unref(c.image);
    c.image = nullptr;
}

// a x b / 255, rounded as pixman rounds its own products.
uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 0x80;
    return (t + (t >> 8)) >> 8;
}

bool Dimmed() { return settings.brightness[0] != 255 || settings.brightness[1] != 255 || settings.brightness[2] != 255; }

// How a draw mixes with the frame under the blend mode: its operator and strength.
struct Mix {
    pixman_op_t op;
    int strength;
};

// A solid picture in the copy mode is copied; anything that can leave pixels untouched (see-through
// pixels, the corners of a turned box) goes over the frame.
Mix MixFor(bool solid) {
    switch (settings.blendMode) {
        case 1:
            return {PIXMAN_OP_OVER, settings.strength};
        case 2:
            return {PIXMAN_OP_ADD, settings.strength};
        default:
            return {solid ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, 255};
    }
}

// The part of a w x h box at (x, y) inside the clip; false when nothing of it is.
bool CutToClip(int x, int y, int w, int h, Box& cut) {
    const Box& c = settings.clip;
    long long x1 = std::max<long long>(x, c.x1), y1 = std::max<long long>(y, c.y1);
    long long x2 = std::min<long long>(static_cast<long long>(x) + w, c.x2);
    long long y2 = std::min<long long>(static_cast<long long>(y) + h, c.y2);
    if (x2 <= x1 || y2 <= y1) return false;
    cut = {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)};
    return true;
}

// Puts w x h pixels of src from (sx, sy) onto the frame at (dx, dy), cut to the clip, mixed and
// dimmed as the settings say. A turnable source is sampled through its own transform.
void Put(pixman_image_t* src, int sx, int sy, int dx, int dy, int w, int h, Mix mix) {
    pixman_image_t* frame = FrameImage();
    if (!frame || mix.strength <= 0) return;
    Box cut;
    if (!CutToClip(dx, dy, w, h, cut)) return;
    const int cw = cut.x2 - cut.x1, ch = cut.y2 - cut.y1;
    sx += static_cast<int>(static_cast<long long>(cut.x1) - dx);
    sy += static_cast<int>(static_cast<long long>(cut.y1) - dy);
    pixman_image_t* mask = nullptr;
    if (mix.strength < 255) {
        reinterpret_cast<uint8_t*>(strengthMask.pixel)[0] = static_cast<uint8_t>(mix.strength);
        mask = strengthMask.image;
    }
    if (Dimmed()) {
        // Colours times the brightness first, alpha kept; then mixed as any other draw.
        brightnessMask.pixel[0] = 0xFF000000u | (static_cast<uint32_t>(settings.brightness[0]) << 16) |
                                  (static_cast<uint32_t>(settings.brightness[1]) << 8) |
                                  static_cast<uint32_t>(settings.brightness[2]);
        pixman_image_t* scratch = sdl_backend::ScratchImage();
        pixman_image_composite32(PIXMAN_OP_SRC, src, brightnessMask.image, scratch, sx, sy, 0, 0, 0, 0, cw, ch);
        pixman_image_composite32(mix.op, scratch, mask, frame, 0, 0, 0, 0, cut.x1, cut.y1, cw, ch);
        return;
    }
    pixman_image_composite32(mix.op, src, mask, frame, sx, sy, 0, 0, cut.x1, cut.y1, cw,
                             ch);
}

// The affine map from points relative to a draw's anchor to the picture's pixels, and the box it
// covers around the anchor.
struct Affine {
    double m[2][3];
};

pixman_transform_t SetTransform(pixman_image_t* image, const Affine& a) {
    pixman_f_transform f;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k) f.m[r][k] = a.m[r][k];
    f.m[2][0] = 0;
    f.m[2][1] = 0;
    f.m[2][2] = 1;
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, settings.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    return t;
}

sdl_backend::TurnSource SourceOf(const Drawable& d) {
    return {pixman_image_get_data(d.turnable), pixman_image_get_stride(d.turnable) / 4, d.width, d.height,
            pixman_image_get_format(d.turnable) == PIXMAN_x8r8g8b8, d.outline};
}

// A turned draw straight from the picture, as Put would draw the turnable image, but stepping
// only over the part of each row that can meet the picture. Dimmed draws go through pixman.
void PutTurned(const Drawable& d, const pixman_transform_t& t, int sx, int sy, int dx, int dy, int w, int h,
               Mix mix) {
    pixman_image_t* frame = FrameImage();
    if (!frame || mix.strength <= 0) return;
    if (Dimmed()) {
        Put(d.turnable, sx, sy, dx, dy, w, h, mix);
        return;
    }
    Box cut;
    if (!CutToClip(dx, dy, w, h, cut)) return;
    const int cx = cut.x1, cy = cut.y1;
    if (!sdl_backend::DrawTurnedSpans(SourceOf(d), t, settings.smooth,
                                      mix.op == PIXMAN_OP_ADD ? sdl_backend::kTurnAdd : sdl_backend::kTurnOver,
                                      mix.strength, sx + (cx - dx), sy + (cy - dy), sdl_backend::FramePixels(), kScreenWidth, cx,
                                      cy, cut.x2 - cut.x1, cut.y2 - cut.y1))
        Put(d.turnable, sx, sy, dx, dy, w, h, mix);
}

// A kept turned cell's w x h pixels onto the frame at (dx, dy), mixed as the turned draw mixes
// them: going over the frame through pixman's plain path costs as much again as ours, which
// leaves the cell's empty corners alone. Dimmed draws go through pixman.
void PutKept(pixman_image_t* cell, int dx, int dy, int w, int h, Mix mix) {
    if (!FrameImage() || mix.strength <= 0) return;
    if (Dimmed()) {
        Put(cell, 0, 0, dx, dy, w, h, mix);
        return;
    }
    Box cut;
    if (!CutToClip(dx, dy, w, h, cut)) return;
    const int stride = pixman_image_get_stride(cell) / 4;
    const uint32_t* from = pixman_image_get_data(cell) + (static_cast<std::ptrdiff_t>(cut.y1) - dy) * stride +
                            (static_cast<std::ptrdiff_t>(cut.x1) - dx);
    uint32_t* to = sdl_backend::FramePixels() + static_cast<std::ptrdiff_t>(cut.y1) * kScreenWidth + cut.x1;
    sdl_backend::MixKeptCell(from, stride, mix.op == PIXMAN_OP_ADD ? sdl_backend::kTurnAdd : sdl_backend::kTurnOver,
                             mix.strength, to, kScreenWidth, cut.x2 - cut.x1, cut.y2 - cut.y1);
}

bool IsIdentity(const Affine& a) { return a.m[0][0] == 1 && a.m[0][1] == 0 && a.m[1][0] == 0 && a.m[1][1] == 1; }

// The box, relative to the anchor, of a rectangle of the picture (its corners mapped forward by
// the inverse of a); a smoothed draw reaches half a pixel further.
sdl_backend::TurnBox CoverOf(const Affine& a, int left, int top, int right, int bottom) {
    const double det = a.m[0][0] * a.m[1][1] - a.m[0][1] * a.m[1][0];
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int corner = 0; corner < 4; ++corner) {
        const double u = (corner & 1) ? right : left, v = (corner & 2) ? bottom : top;
        const double du = u - a.m[0][2], dv = v - a.m[1][2];
        const double p[2] = {(a.m[1][1] * du - a.m[0][1] * dv) / det, (-a.m[1][0] * du + a.m[0][0] * dv) / det};
        for (int i = 0; i < 2; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    }
    const double margin = settings.smooth ? 1.0 : 0.0;
    auto cut = [](double v) { return static_cast<int>(std::max(-4.0e6, std::min(4.0e6, v))); };
    // A whisker below a whole pixel is float noise, not coverage.
    return {cut(std::floor(lo[0] - margin + 1e-6)), cut(std::floor(lo[1] - margin + 1e-6)),
            cut(std::ceil(hi[0] + margin - 1e-6)), cut(std::ceil(hi[1] + margin - 1e-6))};
}

// A transformed draw anchored at (ax, ay): from the turned cell when one is kept, else directly.
int DrawTransformed(const Drawable& d, const Affine& a, int ax, int ay, const sdl_backend::TurnKey* key) {
    sdl_backend::TurnBox box = CoverOf(a, 0, 0, d.width, d.height);
    if (d.outline) {
        // Only the rows and columns where what the picture holds can land, with a pixel to spare.
        if (d.outline->empty) return 0;
        const sdl_backend::TurnOutline& o = *d.outline;
        const sdl_backend::TurnBox held = CoverOf(a, o.left, o.top, o.right + 1, o.bottom + 1);
        box = {std::max(box.x1, held.x1 - 1), std::max(box.y1, held.y1 - 1), std::min(box.x2, held.x2 + 1),
               std::min(box.y2, held.y2 + 1)};
    }
    if (box.x2 <= box.x1 || box.y2 <= box.y1) return 0;
    // Nothing of it can land inside the clip: no turning, no caching.
    const Box& c = settings.clip;
    if (static_cast<long long>(ax) + box.x2 <= c.x1 || static_cast<long long>(ax) + box.x1 >= c.x2 ||
        static_cast<long long>(ay) + box.y2 <= c.y1 || static_cast<long long>(ay) + box.y1 >= c.y2)
        return 0;
    const pixman_transform_t t = SetTransform(d.turnable, a);
    const Mix mix = MixFor(false);
    sdl_backend::TurnedCell cell;
    // Smoothed turns are kept, and large nearest ones: a small nearest turn is stepped over the
    // picture's own pixels about as fast as a kept cell is copied, and in a busy frame most of
    // them (debris, sparks) tumble on before a kept cell would be used often enough to pay for
    // keeping it; a large one (a boss's body held at a tilt) is stepped at about three times the
    // cost of going over the frame from its kept cell.
    const bool keep = settings.smooth || std::max(box.x2 - box.x1, box.y2 - box.y1) > kKeptNearestSide;
    if (key && keep && sdl_backend::FindTurnedCell(*key, box, d, t, cell)) {
        PutKept(cell.image, ax + box.x1, ay + box.y1, box.x2 - box.x1, box.y2 - box.y1, mix);
        return 0;
    }
    PutTurned(d, t, box.x1, box.y1, ax + box.x1, ay + box.y1, box.x2 - box.x1, box.y2 - box.y1, mix);
    return 0;
}

uint64_t Bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A filled box of one colour, cut to the clip, mixed under the blend mode.
void FillBox(long long x1, long long y1, long long x2, long long y2, uint32_t rgb) {
    pixman_image_t* frame = FrameImage();
    if (!frame) return;
    const Box& c = settings.clip;
    x1 = std::max<long long>(x1, c.x1);
    y1 = std::max<long long>(y1, c.y1);
    x2 = std::min<long long>(x2, c.x2);
    y2 = std::min<long long>(y2, c.y2);
    if (x2 <= x1 || y2 <= y1) return;
    const int x = static_cast<int>(x1), y = static_cast<int>(y1), w = static_cast<int>(x2 - x1),
              h = static_cast<int>(y2 - y1);
    if (settings.blendMode == 0) {
        pixman_fill(sdl_backend::FramePixels(), kScreenWidth, 32, x, y, w, h, 0xFF000000u | rgb);
        return;
    }
    const uint32_t s = static_cast<uint32_t>(settings.strength);
    if (s == 0) return;
    solidColour.pixel[0] = (s << 24) | (Mul255((rgb >> 16) & 255, s) << 16) | (Mul255((rgb >> 8) & 255, s) << 8) |
                           Mul255(rgb & 255, s);
    pixman_image_composite32(settings.blendMode == 2 ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, solidColour.image, nullptr,
                             frame, 0, 0, 0, 0, x, y, w, h);
}

// A general quadrilateral as two triangles, each mapped affinely onto its half of the picture.
int DrawQuadTriangles(const Drawable& d, const int (&xs)[4], const int (&ys)[4]) {
    pixman_image_t* frame = FrameImage();
    if (!frame) return -1;
    const double us[4] = {0, static_cast<double>(d.width), static_cast<double>(d.width), 0};
    const double vs[4] = {0, 0, static_cast<double>(d.height), static_cast<double>(d.height)};
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    const Box& c = settings.clip;
    pixman_region32_t clip;
    pixman_region32_init_rect(&clip, c.x1, c.y1, std::max(0, c.x2 - c.x1), std::max(0, c.y2 - c.y1));
    pixman_image_set_clip_region32(frame, &clip);
    for (const auto& t : triangles) {
        // Screen point -> picture point: solve the affine map that takes the triangle's corners to
        // the picture's.
        const double x0 = xs[t[0]], y0 = ys[t[0]];
        const double ax = xs[t[1]] - x0, ay = ys[t[1]] - y0, bx = xs[t[2]] - x0, by = ys[t[2]] - y0;
        const double det = ax * by - bx * ay;
        if (det == 0) continue;
        const double du1 = us[t[1]] - us[t[0]], du2 = us[t[2]] - us[t[0]];
        const double dv1 = vs[t[1]] - vs[t[0]], dv2 = vs[t[2]] - vs[t[0]];
        Affine a;
        // (u, v) = origin + M * ((x, y) - (x0, y0)), M = [du; dv] * inverse([a b]).
        const double i00 = by / det, i01 = -bx / det, i10 = -ay / det, i11 = ax / det;
        a.m[0][0] = du1 * i00 + du2 * i10;
        a.m[0][1] = du1 * i01 + du2 * i11;
        a.m[1][0] = dv1 * i00 + dv2 * i10;
        a.m[1][1] = dv1 * i01 + dv2 * i11;
        a.m[0][2] = us[t[0]] - a.m[0][0] * x0 - a.m[0][1] * y0;
        a.m[1][2] = vs[t[0]] - a.m[1][0] * x0 - a.m[1][1] * y0;
        SetTransform(d.turnable, a);
        pixman_triangle_t tri;
        tri.p1 = {pixman_int_to_fixed(xs[t[0]]), pixman_int_to_fixed(ys[t[0]])};
        tri.p2 = {pixman_int_to_fixed(xs[t[1]]), pixman_int_to_fixed(ys[t[1]])};
        tri.p3 = {pixman_int_to_fixed(xs[t[2]]), pixman_int_to_fixed(ys[t[2]])};
        const Mix mix = MixFor(false);
        if (mix.strength > 0)
            pixman_composite_triangles(mix.op, d.turnable, frame, PIXMAN_a8, 0, 0, 0, 0, 1, &tri);
    }
    pixman_image_set_clip_region32(frame, nullptr);
    pixman_region32_fini(&clip);
    return 0;
}

}  // namespace

namespace sdl_backend {

void ResetDrawState() {
    if (freshLibrary) settings = DrawSettings{};
    freshLibrary = false;
    MakeConstant(strengthMask, PIXMAN_a8, false);
    MakeConstant(brightnessMask, PIXMAN_a8r8g8b8, true);
    MakeConstant(solidColour, PIXMAN_a8r8g8b8, false);
    sdl_backend::StartTurnedCells();
}

void ForgetDrawState() {
    freshLibrary = true;
    DropConstant(strengthMask);
    DropConstant(brightnessMask);
    DropConstant(solidColour);
}

void DrawColouredMask(pixman_image_t* mask, int x, int y, int width, int height, uint32_t rgb) {
    pixman_image_t* frame = FrameImage();
    if (!frame || !mask || !solidColour.image) return;
    Box cut;
    if (!CutToClip(x, y, width, height, cut)) return;
    solidColour.pixel[0] = 0xFF000000u | (rgb & 0xFFFFFF);
    pixman_image_composite32(PIXMAN_OP_OVER, solidColour.image, mask, frame, 0, 0,
                             static_cast<int>(static_cast<long long>(cut.x1) - x),
                             static_cast<int>(static_cast<long long>(cut.y1) - y), cut.x1, cut.y1, cut.x2 - cut.x1,
                             cut.y2 - cut.y1);
}

}  // namespace sdl_backend

int DrawImage(int x, int y, int handle, int transparent) {
    Drawable d;
    if (!FindDrawable(handle, transparent != 0, d)) return -1;
    Put(d.plain, 0, 0, x, y, d.width, d.height, MixFor(d.solid));
    return 0;
}

int DrawImageMirrored(int x, int y, int handle, int transparent) {
    Drawable d;
    if (!FindDrawable(handle, transparent != 0, d)) return -1;
    const Affine a = {{{-1, 0, static_cast<double>(d.width)}, {0, 1, 0}}};
    sdl_backend::TurnKey key{handle, 0, Bits(1.0), (transparent ? 1 : 0) | 2 | (settings.smooth ? 4 : 0)};
    return DrawTransformed(d, a, x, y, &key);
}

int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent, int mirrored) {
    if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle)) return -1;
    Drawable d;
    if (!FindDrawable(handle, transparent != 0, d)) return -1;
    // The turning point is the integer half of the size, also for odd sizes.
    const double halfW = d.width / 2, halfH = d.height / 2;
    double c = std::cos(angle), s = std::sin(angle);
    // Whole quarter turns move pixels without resampling.
    for (double* v : {&c, &s}) {
        if (std::fabs(*v) < 1e-12) *v = 0;
        if (std::fabs(std::fabs(*v) - 1) < 1e-12) *v = *v > 0 ? 1 : -1;
    }
    // Screen point relative to (cx, cy) -> picture point: turn back, shrink back, then mirror.
    Affine a;
    const double flip = mirrored ? -1 : 1;
    a.m[0][0] = flip * c / scale;
    a.m[0][1] = flip * s / scale;
    a.m[0][2] = mirrored ? d.width - halfW : halfW;
    a.m[1][0] = -s / scale;
    a.m[1][1] = c / scale;
    a.m[1][2] = halfH;
    if (IsIdentity(a)) {
        Put(d.plain, 0, 0, cx - static_cast<int>(halfW), cy - static_cast<int>(halfH), d.width, d.height,
            MixFor(d.solid));
        return 0;
    }
    sdl_backend::TurnKey key{handle, Bits(angle), Bits(scale),
                             (transparent ? 1 : 0) | (mirrored ? 2 : 0) | (settings.smooth ? 4 : 0)};
    return DrawTransformed(d, a, cx, cy, &key);
}

int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int transparent) {
    Drawable d;
    if (!FindDrawable(handle, transparent != 0, d)) return -1;
    if (x1 == x4 && x2 == x3 && y1 == y2 && y3 == y4) {
        // An upright box (every quad the game draws): a stretched copy, flipped when the corners
        // run backwards. A box of no width or height draws nothing.
        const long long w = static_cast<long long>(x2) - x1, h = static_cast<long long>(y4) - y1;
        if (w == 0 || h == 0 || std::llabs(w) > INT32_MAX || std::llabs(h) > INT32_MAX) return 0;
        if (w == d.width && h == d.height) {
            Put(d.plain, 0, 0, x1, y1, d.width, d.height, MixFor(d.solid));
            return 0;
        }
        // Screen point relative to (x1, y1) -> picture point.
        const Affine a = {{{d.width / static_cast<double>(w), 0, 0}, {0, d.height / static_cast<double>(h), 0}}};
        return DrawTransformed(d, a, x1, y1, nullptr);
    }
    const int xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    return DrawQuadTriangles(d, xs, ys);
}

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    if (!FrameImage() || x2 <= x1 || y2 <= y1) return -1;
    auto channel = [&](int shift, int i) {
        return static_cast<uint32_t>(((color >> shift) & 255) * settings.brightness[i] / 255);
    };
    const uint32_t rgb = (channel(16, 0) << 16) | (channel(8, 1) << 8) | channel(0, 2);
    if (filled) {
        FillBox(x1, y1, x2, y2, rgb);
    } else {
        // The outline runs along the inside of the same box.
        FillBox(x1, y1, x2, static_cast<long long>(y1) + 1, rgb);
        FillBox(x1, static_cast<long long>(y2) - 1, x2, y2, rgb);
        FillBox(x1, static_cast<long long>(y1) + 1, static_cast<long long>(x1) + 1, static_cast<long long>(y2) - 1,
                rgb);
        FillBox(static_cast<long long>(x2) - 1, static_cast<long long>(y1) + 1, x2, static_cast<long long>(y2) - 1,
                rgb);
    }
    return 0;
}

unsigned MakeColor(int r, int g, int b) {
    return (static_cast<unsigned>(Clamp255(r)) << 16) | (static_cast<unsigned>(Clamp255(g)) << 8) |
           static_cast<unsigned>(Clamp255(b));
}

int SetBlendMode(int mode, int strength) {
    settings.blendMode = mode == 1 || mode == 2 ? mode : 0;
    settings.strength = Clamp255(strength);
    return 0;
}

int SetDrawBrightness(int r, int g, int b) {
    settings.brightness[0] = Clamp255(r);
    settings.brightness[1] = Clamp255(g);
    settings.brightness[2] = Clamp255(b);
    return 0;
}

int SetFilterMode(int mode) {
    settings.smooth = mode == 1;
    return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2) {
    int left = std::max(x1, 0), top = std::max(y1, 0);
    int right = std::min(x2, kScreenWidth), bottom = std::min(y2, kScreenHeight);
    if (right < left) right = left;
    if (bottom < top) bottom = top;
    settings.clip = Box{left, top, right, bottom};
    return 0;
}
