// Flat placeholder art: a paletted canvas with filled shapes, outlines and a tiny built-in font
// for labels and cell numbers, written as BMP (8-bit, run-length coded) or PNG. Everything is
// integer arithmetic, so the same picture comes out byte for byte on every machine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/toolkit/image_writer.h"

struct Colour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

inline bool operator==(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The game's transparent colour.
constexpr Colour kMagenta{255, 0, 255};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

// A colour of hue 0-359 at saturation and value 0-255; never exactly magenta.
Colour HsvColour(int hue, int saturation, int value);
// The colour scaled by percent (0-100 darkens, above 100 lightens toward white).
Colour Shade(Colour c, int percent);
// A stable number for a name, to give each picture a colour of its own.
uint32_t NameHash(const std::string& name);

// The tiny font: capitals, digits and punctuation, 5 by 7 dots on a 6 by 8 pitch, times scale.
int TextWidth(const std::string& text, int scale);
constexpr int TextHeight(int scale) { return 7 * scale; }

// A picture of at most 256 colours. Palette entry 0 is always magenta, so a loader that keys
// on the exact colour finds it in every file.
class Canvas {
public:
    Canvas(int width, int height, Colour background);

    int width() const { return width_; }
    int height() const { return height_; }
    Colour At(int x, int y) const;

    // Every drawing call clips to the canvas and to the clip rectangle, the whole canvas unless set.
    void SetClip(int x, int y, int w, int h);
    void ClearClip();
    void Fill(int x, int y, int w, int h, Colour c);
    // A border of the given thickness just inside the rectangle.
    void Frame(int x, int y, int w, int h, int thickness, Colour c);
    // Filled ellipse inside the rectangle, with an outline of the given thickness (0 for none).
    void Ellipse(int x, int y, int w, int h, Colour fill, Colour outline, int thickness);
    // Filled diamond touching the middle of each side of the rectangle.
    void Diamond(int x, int y, int w, int h, Colour fill, Colour outline, int thickness);
    // A shape pointing right (toward +x) inside the rectangle: round at the back, pointed at the front.
    void Dart(int x, int y, int w, int h, Colour fill, Colour outline, int thickness);
    // A straight line of the given width from (x0, y0) to (x1, y1).
    void Line(int x0, int y0, int x1, int y1, int width, Colour c);
    // Diagonal stripes over the rectangle, every period pixels.
    void Hatch(int x, int y, int w, int h, int period, Colour c);
    // Text with its top-left corner at (x, y), each dot scale pixels wide and scaleY high (scale
    // when 0); the outlined form adds a 1-pixel outline around it.
    void Text(int x, int y, const std::string& text, int scale, Colour c, int scaleY = 0);
    void OutlinedText(int x, int y, const std::string& text, int scale, Colour c, Colour outline, int scaleY = 0);
    // Text centred in the rectangle at the largest scale up to maxScale that fits; false when even
    // scale 1 does not fit (nothing is drawn then).
    bool CentredText(int x, int y, int w, int h, const std::string& text, int maxScale, Colour c, Colour outline);

    RgbImage ToRgb() const;
    // 8-bit paletted BMP with run-length coded rows.
    std::vector<uint8_t> EncodeBmp() const;

private:
    uint8_t Ink(Colour c);
    void Span(int y, int x0, int x1, uint8_t ink);

    int width_;
    int height_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_, clipY1_;
    std::vector<uint8_t> pixels_;
    std::vector<Colour> palette_;
};

// Writes the canvas as the file name says: ".png" as an RGB PNG, anything else as a BMP.
bool WritePicture(const std::string& path, const Canvas& canvas);
