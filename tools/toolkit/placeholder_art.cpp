/*
 * Draws simple shapes and dot-matrix text into a canvas of one byte per pixel and encodes the
 * result as an image. Drawing calls turn a colour into a palette index through Ink, then write
 * rows through Span, which applies the clip rectangle; the curved and pointed shapes get there
 * through Fill, one row at a time. The palette only grows, so indices already stored in pixels
 * keep their colour. WritePicture picks the output by file name: ToRgb expands the indices for
 * PNG, EncodeBmp run-length codes them for BMP.
 */
#include "tools/toolkit/placeholder_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tools/toolkit/file_io.h"

namespace {

// One glyph per character from ' ' to '_': seven rows of five dots, '#' set.
constexpr const char* kGlyphRows[64] = {
    "..... ..... ..... ..... ..... ..... .....",  // space
    "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..",  // !
    ".#.#. .#.#. ..... ..... ..... ..... .....",  // "
    ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#.",  // #
    "..#.. .#### #.#.. .###. ..#.# ####. ..#..",  // $
    "##..# ##..# ...#. ..#.. .#... #..## #..##",  // %
    ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#",  // &
    "..#.. ..#.. ..... ..... ..... ..... .....",  // '
    "...#. ..#.. .#... .#... .#... ..#.. ...#.",  // (
    ".#... ..#.. ...#. ...#. ...#. ..#.. .#...",  // )
    "..... ..#.. #.#.# .###. #.#.# ..#.. .....",  // *
    "..... ..#.. ..#.. ##### ..#.. ..#.. .....",  // +
    "..... ..... ..... ..... ..##. ..#.. .#...",  // ,
    "..... ..... ..... ##### ..... ..... .....",  // -
    "..... ..... ..... ..... ..... .##.. .##..",  // .
    "....# ....# ...#. ..#.. .#... #.... #....",  // /
    ".###. #...# #..## #.#.# ##..# #...# .###.",  // 0
    "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",  // 1
    ".###. #...# ....# ...#. ..#.. .#... #####",  // 2
    "####. ....# ....# .###. ....# ....# ####.",  // 3
    "...#. ..##. .#.#. #..#. ##### ...#. ...#.",  // 4
    "##### #.... ####. ....# ....# #...# .###.",  // 5
    "..##. .#... #.... ####. #...# #...# .###.",  // 6
    "##### ....# ...#. ..#.. .#... .#... .#...",  // 7
    ".###. #...# #...# .###. #...# #...# .###.",  // 8
    ".###. #...# #...# .#### ....# ...#. .##..",  // 9
    "..... .##.. .##.. ..... .##.. .##.. .....",  // :
    "..... .##.. .##.. ..... .##.. ..#.. .#...",  // ;
    "...#. ..#.. .#... #.... .#... ..#.. ...#.",  // <
    "..... ..... ##### ..... ##### ..... .....",  // =
    ".#... ..#.. ...#. ....# ...#. ..#.. .#...",  // >
    ".###. #...# ....# ...#. ..#.. ..... ..#..",  // ?
    ".###. #...# #.### #.#.# #.### #.... .####",  // @
    ".###. #...# #...# ##### #...# #...# #...#",  // A
    "####. #...# #...# ####. #...# #...# ####.",  // B
    ".###. #...# #.... #.... #.... #...# .###.",  // C
    "###.. #..#. #...# #...# #...# #..#. ###..",  // D
    "##### #.... #.... ####. #.... #.... #####",  // E
    "##### #.... #.... ####. #.... #.... #....",  // F
    ".###. #...# #.... #.### #...# #...# .####",  // G
    "#...# #...# #...# ##### #...# #...# #...#",  // H
    ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",  // I
    "..### ...#. ...#. ...#. ...#. #..#. .##..",  // J
    "#...# #..#. #.#.. ##... #.#.. #..#. #...#",  // K
    "#.... #.... #.... #.... #.... #.... #####",  // L
    "#...# ##.## #.#.# #.#.# #...# #...# #...#",  // M
    "#...# #...# ##..# #.#.# #..## #...# #...#",  // N
    ".###. #...# #...# #...# #...# #...# .###.",  // O
    "####. #...# #...# ####. #.... #.... #....",  // P
    ".###. #...# #...# #...# #.#.# #..#. .##.#",  // Q
    "####. #...# #...# ####. #.#.. #..#. #...#",  // R
    ".#### #.... #.... .###. ....# ....# ####.",  // S
    "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",  // T
    "#...# #...# #...# #...# #...# #...# .###.",  // U
    "#...# #...# #...# #...# #...# .#.#. ..#..",  // V
    "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.",  // W
    "#...# #...# .#.#. ..#.. .#.#. #...# #...#",  // X
    "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",  // Y
    "##### ....# ...#. ..#.. .#... #.... #####",  // Z
    ".###. .#... .#... .#... .#... .#... .###.",  // [
    "#.... #.... .#... ..#.. ...#. ....# ....#",  // backslash
    ".###. ...#. ...#. ...#. ...#. ...#. .###.",  // ]
    "..#.. .#.#. #...# ..... ..... ..... .....",  // ^
    "..... ..... ..... ..... ..... ..... #####",  // _
};

// Five dots and one blank column, in units of the scale. TextWidth and Text both rely on it, so
// measured and drawn widths agree.
constexpr int kGlyphPitch = 6;

// The glyph's rows as bit masks (bit 4 the leftmost dot); all clear for a character the font lacks.
struct GlyphMasks {
    uint8_t rows[96][7] = {};
    GlyphMasks() {
        // Each glyph row takes six characters of the string, five dots and a separator, hence row
        // * 6. A row "..#.." becomes 16 >> 2 = 4. Entries 0 to 31 are never filled, which gives
        // GlyphRows its blank glyph.
        for (int c = 32; c < 96; ++c)
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (kGlyphRows[c - 32][row * 6 + column] == '#') rows[c][row] |= static_cast<uint8_t>(16 >> column);
    }
};

// Lower case is folded to capitals. Going through unsigned char keeps bytes above 127 from
// becoming negative indices; they, and the characters from 96 up that are not letters, get the
// blank entry 0. The masks are built once, on the first call.
const uint8_t* GlyphRows(char ch) {
    static const GlyphMasks masks;
    int c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') c -= 32;
    return c < 96 ? masks.rows[c] : masks.rows[0];
}

// A shape's row span: the first and one-past-last pixel of row py that lie inside the shape
// drawn in a w by h rectangle; false when the row has none. Sizes are doubled so that pixel
// centres stay integers.
using RowSpan = bool (*)(int64_t py, int64_t w, int64_t h, int64_t& x0, int64_t& x1);

// The largest d with d * d <= v.
int64_t IntegerRoot(int64_t v) {
    if (v <= 0) return 0;
    // The floating-point root is just a first guess. The two loops correct it in integers, so
    // rounding in sqrt cannot change the picture.
    int64_t d = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (d * d > v) --d;
    while ((d + 1) * (d + 1) <= v) ++d;
    return d;
}

// Pixels whose doubled centre 2px+1 lies in [lo, hi].
bool CentreRange(int64_t lo, int64_t hi, int64_t& x0, int64_t& x1) {
    // Solving 2px+1 >= lo rounds up and 2px+1 <= hi rounds down. For lo 4 and hi 8 the centres 5
    // and 7 qualify, giving x0 = 2 and x1 = 4. The left end is held at 0.
    x0 = lo <= 1 ? 0 : (lo - 1 + 1) / 2;
    x1 = hi < 1 ? 0 : (hi - 1) / 2 + 1;
    return x1 > x0;
}

// With w = h = 6 and py = 0, dy is -5 and reach is the root of 11, rounded down to 3. Centres 3 to
// 9 qualify, so pixels 1 to 4 are drawn. Multiplying before dividing keeps the precision, at the
// price of products as large as w*w*h*h in 64 bits.
bool EllipseSpan(int64_t py, int64_t w, int64_t h, int64_t& x0, int64_t& x1) {
    int64_t dy = 2 * py + 1 - h;
    if (dy * dy > h * h) return false;
    // |2px + 1 - w| * h <= w * sqrt(h*h - dy*dy)
    int64_t reach = IntegerRoot(w * w * (h * h - dy * dy) / (h * h));
    return CentreRange(w - reach, w + reach, x0, x1);
}

bool DiamondSpan(int64_t py, int64_t w, int64_t h, int64_t& x0, int64_t& x1) {
    int64_t dy = std::llabs(2 * py + 1 - h);
    if (dy > h) return false;
    // The half width shrinks linearly from w in the middle to 0 at the top and bottom edges. In a
    // 5 by 5 diamond row 0 has dy = 4 and reach 1, so just pixel 2 is drawn, while row 2 spans all
    // five.
    int64_t reach = (w * h - dy * w) / h;
    return CentreRange(w - reach, w + reach, x0, x1);
}

// Round at the back, pointed at the front: a circle of the rectangle's height at the left end
// and a nose narrowing evenly to a point at the right end.
bool DartSpan(int64_t py, int64_t w, int64_t h, int64_t& x0, int64_t& x1) {
    // A circle of diameter h needs a rectangle wider than it is high to leave room for a nose;
    // otherwise the shape is a plain ellipse.
    if (w <= h) return EllipseSpan(py, w, h, x0, x1);
    int64_t dy = 2 * py + 1 - h;
    if (dy * dy > h * h) return false;
    int64_t back = h - IntegerRoot(h * h - dy * dy);
    // The nose runs from the circle's centre column at the top and bottom edges to 2w on the
    // middle line. The division rounds up so that the edge stays inside the slope. For w = 10, h =
    // 5, row 0: back = 2, front = 20 - 12 = 8, so pixels 1 to 3 are drawn.
    int64_t front = 2 * w - (std::llabs(dy) * (2 * w - h) + h - 1) / h;
    return CentreRange(back, front, x0, x1);
}

// Paints the full shape first and the inset fill over it, so the order of the two passes matters.
// When the outline would leave no interior, as with thickness 2 in a height of 4, t is 0 and the
// whole shape stays in the outline colour. With no thickness the first pass uses the fill colour
// and is the last.
void DrawShape(Canvas& canvas, int x, int y, int w, int h, Colour fill, Colour outline, int thickness,
               RowSpan span) {
    if (w <= 0 || h <= 0) return;
    int64_t x0, x1;
    // The outline is the shape itself; the fill is the same shape set in by the thickness.
    const int t = thickness > 0 && w > 2 * thickness && h > 2 * thickness ? thickness : 0;
    for (int py = 0; py < h; ++py)
        if (span(py, w, h, x0, x1))
            canvas.Fill(x + static_cast<int>(x0), y + py, static_cast<int>(x1 - x0), 1, thickness > 0 ? outline : fill);
    if (thickness <= 0 || t == 0) return;
    for (int py = 0; py < h - 2 * t; ++py)
        if (span(py, w - 2 * t, h - 2 * t, x0, x1))
            canvas.Fill(x + t + static_cast<int>(x0), y + t + py, static_cast<int>(x1 - x0), 1, fill);
}

}  // namespace

Colour HsvColour(int hue, int saturation, int value) {
    // The second modulo brings negative hues into range: -60 becomes 300.
    hue = ((hue % 360) + 360) % 360;
    int region = hue / 60;
    // Position within the 60-degree region, rescaled to 0-255. Hue 30 at full saturation and value
    // gives remainder 127 and t = 127, hence the colour (255, 127, 0).
    int remainder = (hue - region * 60) * 255 / 60;
    int p = value * (255 - saturation) / 255;
    int q = value * (255 - saturation * remainder / 255) / 255;
    int t = value * (255 - saturation * (255 - remainder) / 255) / 255;
    Colour c;
    switch (region) {
        case 0: c = {uint8_t(value), uint8_t(t), uint8_t(p)}; break;
        case 1: c = {uint8_t(q), uint8_t(value), uint8_t(p)}; break;
        case 2: c = {uint8_t(p), uint8_t(value), uint8_t(t)}; break;
        case 3: c = {uint8_t(p), uint8_t(q), uint8_t(value)}; break;
        case 4: c = {uint8_t(t), uint8_t(p), uint8_t(value)}; break;
        default: c = {uint8_t(value), uint8_t(p), uint8_t(q)}; break;
    }
    // Exact magenta would vanish wherever the picture is drawn with transparency.
    if (c == kMagenta) c.g = 1;
    return c;
}

// Up to 100 each channel is multiplied; above that it moves the given share of its distance to
// 255. A channel of 100 becomes 50 at 50 percent and 100 + 155 * 50 / 100 = 177 at 150. From 200
// up the result is white.
Colour Shade(Colour c, int percent) {
    auto channel = [percent](int v) {
        int out = percent <= 100 ? v * percent / 100 : v + (255 - v) * (percent - 100) / 100;
        return static_cast<uint8_t>(std::clamp(out, 0, 255));
    };
    Colour s{channel(c.r), channel(c.g), channel(c.b)};
    if (s == kMagenta) s.g = 1;
    return s;
}

// The 32-bit FNV-1a hash, relying on unsigned wrap-around. Reading bytes as unsigned keeps the
// result independent of whether char is signed. Changing a constant or the order of the xor and
// the multiply would change the colours derived from names.
uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return h;
}

int TextWidth(const std::string& text, int scale) {
    if (text.empty()) return 0;
    // The blank column after the last character is not counted: two characters at scale 2 measure
    // (12 - 1) * 2 = 22.
    return (static_cast<int>(text.size()) * kGlyphPitch - 1) * scale;
}

Canvas::Canvas(int width, int height, Colour background)
    : width_(width),
      height_(height),
      clipX1_(width),
      clipY1_(height),
      pixels_(static_cast<size_t>(width) * height, 0),
      palette_{kMagenta} {
    // Needs the clip, pixels and palette already set up, since it draws through Ink and Span. The
    // background normally becomes palette entry 1; a magenta one reuses entry 0.
    Fill(0, 0, width, height, background);
}

// Replaces the earlier clip instead of intersecting with it. A rectangle wholly outside the canvas
// leaves an empty range, and Span then draws nothing.
void Canvas::SetClip(int x, int y, int w, int h) {
    clipX0_ = std::max(x, 0);
    clipY0_ = std::max(y, 0);
    clipX1_ = std::min(x + w, width_);
    clipY1_ = std::min(y + h, height_);
}

void Canvas::ClearClip() { SetClip(0, 0, width_, height_); }

// Finds or adds a palette entry. Callers ask for the ink before clipping, so a colour takes up an
// entry even if none of its pixels land on the canvas or later drawing covers them.
uint8_t Canvas::Ink(Colour c) {
    for (size_t i = 0; i < palette_.size(); ++i)
        if (palette_[i] == c) return static_cast<uint8_t>(i);
    if (palette_.size() < 256) {
        palette_.push_back(c);
        return static_cast<uint8_t>(palette_.size() - 1);
    }
    // A full palette takes the nearest colour it has (never magenta, entry 0).
    size_t best = 1;
    int bestDistance = 1 << 30;
    // Smallest squared RGB distance wins, and the lower index on a tie.
    for (size_t i = 1; i < palette_.size(); ++i) {
        int dr = palette_[i].r - c.r, dg = palette_[i].g - c.g, db = palette_[i].b - c.b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

// Not clipped, unlike drawing: x and y must lie within the canvas.
Colour Canvas::At(int x, int y) const { return palette_[pixels_[static_cast<size_t>(y) * width_ + x]]; }

// The one place where pixels change after construction. The range is half-open, and an empty or
// reversed one is ignored, which lets callers pass unclipped ends.
void Canvas::Span(int y, int x0, int x1, uint8_t ink) {
    if (y < clipY0_ || y >= clipY1_) return;
    x0 = std::max(x0, clipX0_);
    x1 = std::min(x1, clipX1_);
    if (x0 >= x1) return;
    std::memset(&pixels_[static_cast<size_t>(y) * width_ + x0], ink, static_cast<size_t>(x1 - x0));
}

void Canvas::Fill(int x, int y, int w, int h, Colour c) {
    uint8_t ink = Ink(c);
    for (int yy = y; yy < y + h; ++yy) Span(yy, x, x + w, ink);
}

void Canvas::Frame(int x, int y, int w, int h, int thickness, Colour c) {
    // Half the size, rounded up, is enough to cover the rectangle completely. A width of 5 caps
    // the thickness at 3, where the left and right strips overlap by one column. An empty
    // rectangle gives 0 and returns.
    thickness = std::min({thickness, (w + 1) / 2, (h + 1) / 2});
    if (thickness <= 0) return;
    Fill(x, y, w, thickness, c);
    Fill(x, y + h - thickness, w, thickness, c);
    Fill(x, y, thickness, h, c);
    Fill(x + w - thickness, y, thickness, h, c);
}

void Canvas::Ellipse(int x, int y, int w, int h, Colour fill, Colour outline, int thickness) {
    DrawShape(*this, x, y, w, h, fill, outline, thickness, EllipseSpan);
}

void Canvas::Diamond(int x, int y, int w, int h, Colour fill, Colour outline, int thickness) {
    DrawShape(*this, x, y, w, h, fill, outline, thickness, DiamondSpan);
}

void Canvas::Dart(int x, int y, int w, int h, Colour fill, Colour outline, int thickness) {
    DrawShape(*this, x, y, w, h, fill, outline, thickness, DartSpan);
}

// Bresenham's algorithm with a square brush of the given width stamped at each point. An even
// width reaches one pixel further right and down: width 4 covers -1 to +2.
void Canvas::Line(int x0, int y0, int x1, int y1, int width, Colour c) {
    uint8_t ink = Ink(c);
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int half = (width - 1) / 2;
    for (;;) {
        for (int yy = y0 - half; yy < y0 - half + width; ++yy) Span(yy, x0 - half, x0 - half + width, ink);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use the error from before either update, so one step can move diagonally.
        // From (0,0) to (4,2) the points are (1,1), (2,1), (3,2), (4,2). The end test comes after
        // stamping, so the last point is drawn and a zero-length line still makes one stamp.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Hatch(int x, int y, int w, int h, int period, Colour c) {
    if (period <= 0) return;
    uint8_t ink = Ink(c);
    // A quarter of the period, but at least one pixel, so period 8 gives stripes of 2 and period 1
    // fills solidly.
    int stripe = std::max(1, period / 4);
    // Stripes follow x + y from the canvas origin, not from the rectangle, so neighbouring hatched
    // areas line up. With x = 10, yy = 5 and period 8, first is 3; that stripe ends before x and
    // is dropped, and the next starts at 11.
    for (int yy = y; yy < y + h; ++yy) {
        // The first stripe that reaches into the row, then one every period.
        int first = x - ((x + yy) % period + period) % period;
        for (int xx = first; xx < x + w; xx += period) Span(yy, std::max(xx, x), std::min(xx + stripe, x + w), ink);
    }
}

// Just the set dots are painted, leaving the background between them. Each byte advances one cell,
// including those with a blank glyph, which matches TextWidth.
void Canvas::Text(int x, int y, const std::string& text, int scale, Colour c, int scaleY) {
    if (scaleY <= 0) scaleY = scale;
    uint8_t ink = Ink(c);
    for (size_t i = 0; i < text.size(); ++i) {
        int gx = x + static_cast<int>(i) * kGlyphPitch * scale;
        const uint8_t* rows = GlyphRows(text[i]);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (rows[row] & (16 >> column))
                    for (int yy = 0; yy < scaleY; ++yy)
                        Span(y + row * scaleY + yy, gx + column * scale, gx + (column + 1) * scale, ink);
    }
}

// Draws eight copies shifted by one pixel, then the text itself, which must come last to stay on
// top. The outline is one pixel at any scale and extends past the text's box on each side.
void Canvas::OutlinedText(int x, int y, const std::string& text, int scale, Colour c, Colour outline, int scaleY) {
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            if (ox != 0 || oy != 0) Text(x + ox, y + oy, text, scale, outline, scaleY);
    Text(x, y, text, scale, c, scaleY);
}

bool Canvas::CentredText(int x, int y, int w, int h, const std::string& text, int maxScale, Colour c,
                         Colour outline) {
    for (int scale = maxScale; scale >= 1; --scale) {
        int tw = TextWidth(text, scale), th = TextHeight(scale);
        // The 2 leaves room for the outline on both sides. Two characters in 30 by 20 fail at
        // scale 3 (33 wide) and fit at scale 2 (22 by 14), drawn at offset (4, 3).
        if (tw + 2 <= w && th + 2 <= h) {
            OutlinedText(x + (w - tw) / 2, y + (h - th) / 2, text, scale, c, outline);
            return true;
        }
    }
    return false;
}

RgbImage Canvas::ToRgb() const {
    RgbImage image;
    image.width = width_;
    image.height = height_;
    image.rgb.resize(pixels_.size() * 3);
    // Large enough because Ink never lets the palette pass 256 entries.
    Colour lookup[256];
    for (size_t i = 0; i < palette_.size(); ++i) lookup[i] = palette_[i];
    const uint8_t* src = pixels_.data();
    uint8_t* dst = image.rgb.data();
    for (size_t i = 0, n = pixels_.size(); i < n; ++i, dst += 3) {
        const Colour& c = lookup[src[i]];
        dst[0] = c.r;
        dst[1] = c.g;
        dst[2] = c.b;
    }
    return image;
}

std::vector<uint8_t> Canvas::EncodeBmp() const {
    // Rows bottom-up, each as runs of up to 255 equal pixels, ended by an end-of-line mark; the
    // last row ends with the end-of-bitmap mark instead.
    // At worst two bytes a pixel and two for the row's end.
    std::vector<uint8_t> data(static_cast<size_t>(height_) * (2 * static_cast<size_t>(width_) + 2));
    // Written through a bare pointer, so the worst-case size above must hold if the coding
    // changes. A row of 300 equal pixels becomes runs of 255 and 45 plus the end mark, six bytes.
    // A count of 0 is the escape code, and runs start at length 1, so the two cannot be confused.
    uint8_t* write = data.data();
    for (int y = height_ - 1; y >= 0; --y) {
        const uint8_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
        const uint8_t* end = row + width_;
        while (row < end) {
            const uint8_t* run = row + 1;
            while (run < end && run - row < 255 && *run == *row) ++run;
            *write++ = static_cast<uint8_t>(run - row);
            *write++ = *row;
            row = run;
        }
        *write++ = 0;
        *write++ = y == 0 ? 1 : 0;
    }
    data.resize(static_cast<size_t>(write - data.data()));
    const uint32_t colours = static_cast<uint32_t>(palette_.size());
    // File header, info header, then four bytes per palette entry: three colours put the pixel
    // data at 66.
    const uint32_t offset = 14 + 40 + colours * 4;
    std::vector<uint8_t> out;
    out.reserve(offset + data.size());
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + static_cast<uint32_t>(data.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width_);
    // A positive height means rows stored bottom-up, matching the loop above.
    Put32(out, height_);
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 1);  // run-length coded, 8 bits a pixel
    Put32(out, static_cast<uint32_t>(data.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, colours);
    Put32(out, colours);
    // BMP palette entries are in blue, green, red order with a zero byte after them.
    for (const Colour& c : palette_) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

bool WritePicture(const std::string& path, const Canvas& canvas) {
    // The length check keeps size() - 4 from wrapping on short names. The comparison is
    // case-sensitive, so ".PNG" is written as a BMP.
    bool png = path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (png) return WritePng(path, canvas.ToRgb());
    return WriteFileBytes(path, canvas.EncodeBmp());
}
