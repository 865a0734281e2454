// The drawing operations, pixel by pixel, on the software renderer.
#include <cmath>
#include <cstdlib>

#include "tests/platform/screen_fixture.h"

namespace {

// Loads tiny pictures spelt as colour letters, draws them, and reads the screen back either as
// letters through Row and Letter or as channel values through Pixel. Letter gives '?' for a colour
// outside the letter palette, and kGrey is such a colour, so a grey backdrop tells untouched
// pixels from black ones that were drawn. Blend mode, filter mode, brightness and clip stay in
// force from one draw to the next. Tests therefore set them before the draws they should affect,
// and restore the blend and filter modes before reading pixels back.
constexpr double kQuarterTurn = 3.14159265358979323846 / 2;
constexpr Rgb kGrey{100, 100, 100};

// Allows each channel to be off by one, because strength 128 out of 255 is not exactly a half:
// mixing 200 over 100 gives about 150.2, which may be rounded either way.
void ExpectNear(const Rgb& got, const Rgb& want) {
    EXPECT_LE(std::abs(got.r - want.r), 1) << got << " want " << want;
    EXPECT_LE(std::abs(got.g - want.g), 1) << got << " want " << want;
    EXPECT_LE(std::abs(got.b - want.b), 1) << got << " want " << want;
}

using DrawTest = ScreenTest;

TEST_F(DrawTest, MagentaIsSkippedOnlyWithTheTransparentFlag) {
    int h = LoadBmp(Picture({"rmb"}));
    Fill(Palette('g'));
    // The middle pixel is magenta. With the flag the green backdrop shows there, so "rmb" reads as
    // "rgb"; without it the magenta itself is drawn.
    DrawImage(10, 10, h, 1);
    DrawImage(10, 11, h, 0);
    DrawImageMirrored(10, 12, h, 1);
    // The position is the turning point, not the corner: half of width 3 is 1, so x = 11 puts the
    // picture on columns 10 to 12 like the other draws.
    DrawImageRotated(11, 13, 1.0, 0.0, h, 1, 0);
    DrawImageQuad(10, 14, 13, 14, 13, 15, 10, 15, h, 1);
    EXPECT_EQ(Row(10, 10, 3), "rgb");
    EXPECT_EQ(Row(10, 11, 3), "rmb");
    EXPECT_EQ(Row(10, 12, 3), "bgr");
    EXPECT_EQ(Row(10, 13, 3), "rgb");
    EXPECT_EQ(Row(10, 14, 3), "rgb");
}

TEST_F(DrawTest, PlainAndMirroredDrawsKeepTheirRectangle) {
    int h = LoadBmp(Picture({"rgb", "wyc"}));
    DrawImage(5, 5, h, 0);
    DrawImageMirrored(20, 5, h, 0);
    // Each row is read one pixel wider than the picture on both sides, so a draw that spills over
    // its edge shows up.
    EXPECT_EQ(Row(4, 5, 5), "krgbk");
    EXPECT_EQ(Row(4, 6, 5), "kwyck");
    EXPECT_EQ(Row(4, 7, 5), "kkkkk");
    EXPECT_EQ(Row(19, 5, 5), "kbgrk");
    EXPECT_EQ(Row(19, 6, 5), "kcywk");
}

TEST_F(DrawTest, RotationTurnsAboutTheIntegerHalfOfTheSize) {
    // 5 x 3: the turning point is pixel (2, 1), so at angle 0 the top left lands on (cx-2, cy-1).
    int h = LoadBmp(Picture({"rgbwy", "ccccc", "kkkkm"}));
    // The picture contains black, which could not be told from the cleared screen.
    Fill(kGrey);
    DrawImageRotated(20, 20, 1.0, 0.0, h, 0, 0);
    EXPECT_EQ(Row(18, 19, 5), "rgbwy");
    EXPECT_EQ(Row(18, 21, 5), "kkkkm");
    EXPECT_EQ(Letter(Pixel(17, 19)), '?');
    EXPECT_EQ(Letter(Pixel(23, 19)), '?');
}

TEST_F(DrawTest, APositiveQuarterTurnTurnsRightToDown) {
    // An arrow pointing right: its tip (right column) must end up at the bottom.
    int h = LoadBmp(Picture({"rgbw", "cymk"}));
    Fill(kGrey);
    // The 4 x 2 picture turns about (2, 1) and becomes 2 wide and 4 high, covering x 19 to 20 and
    // y 18 to 21. Its left column, "r" over "c", becomes the top row read as "cr".
    DrawImageRotated(20, 20, 1.0, kQuarterTurn, h, 0, 0);
    EXPECT_EQ(Row(19, 18, 2), "cr");
    EXPECT_EQ(Row(19, 19, 2), "yg");
    EXPECT_EQ(Row(19, 20, 2), "mb");
    EXPECT_EQ(Row(19, 21, 2), "kw");
    EXPECT_EQ(Letter(Pixel(19, 17)), '?');
    EXPECT_EQ(Letter(Pixel(21, 20)), '?');
}

TEST_F(DrawTest, RotatedMirrorFlipsBeforeTurning) {
    int h = LoadBmp(Picture({"rgbw", "cymk"}));
    Fill(kGrey);
    DrawImageRotated(20, 20, 1.0, 0.0, h, 0, 1);
    EXPECT_EQ(Row(18, 19, 4), "wbgr");
    // The flip gives "wbgr" over "kmyc", and the turn then puts "kw" on top. Turning first and
    // flipping afterwards would give "rc" there instead.
    DrawImageRotated(40, 20, 1.0, kQuarterTurn, h, 0, 1);
    EXPECT_EQ(Row(39, 18, 2), "kw");
    EXPECT_EQ(Row(39, 21, 2), "cr");
}

TEST_F(DrawTest, ScaleGrowsAboutTheCentreAndZeroDrawsNothing) {
    int h = LoadBmp(Picture({"rg", "bw"}));
    Fill(kGrey);
    // Twice 2 x 2 is 4 x 4, centred on (20, 20), so it covers 18 to 21 in both directions.
    DrawImageRotated(20, 20, 2.0, 0.0, h, 0, 0);
    EXPECT_EQ(Row(18, 18, 4), "rrgg");
    EXPECT_EQ(Row(18, 21, 4), "bbww");
    EXPECT_EQ(Letter(Pixel(17, 18)), '?');
    EXPECT_EQ(Letter(Pixel(22, 18)), '?');
    DrawImageRotated(40, 20, 0.0, 0.0, h, 0, 0);
    EXPECT_EQ(Letter(Pixel(40, 20)), '?');
}

TEST_F(DrawTest, FilterModeChoosesNearestOrSmoothed) {
    int h = LoadBmp(Picture({"kw"}));
    // The turning point of a 2 x 1 picture is (1, 0). At scale 8 it therefore starts at x = 12,
    // changes colour at x = 20, and has y = 20 as its first row.
    DrawImageRotated(20, 20, 8.0, 0.0, h, 0, 0);
    EXPECT_EQ(Row(12, 20, 16), "kkkkkkkkwwwwwwww");
    SetFilterMode(1);
    DrawImageRotated(20, 40, 8.0, 0.0, h, 0, 0);
    SetFilterMode(0);
    int between = 0;
    // Nearest sampling yields only black and white, so any '?' is a blended grey. Each comparison
    // adds 0 or 1 to the count.
    for (int x = 12; x < 28; ++x) between += Letter(Pixel(x, 40)) == '?';
    EXPECT_GT(between, 2);
}

TEST_F(DrawTest, QuadStretchesThePictureOntoItsCorners) {
    int h = LoadBmp(Picture({"rg", "bw"}));
    Fill(kGrey);
    // Corners top-left, top-right, bottom-right, bottom-left.
    DrawImageQuad(10, 10, 14, 10, 14, 14, 10, 14, h, 0);
    // The right and bottom corners are exclusive: corners at 10 and 14 fill pixels 10 to 13.
    EXPECT_EQ(Row(9, 10, 6), "?rrgg?");
    EXPECT_EQ(Row(9, 13, 6), "?bbww?");
    EXPECT_EQ(Letter(Pixel(10, 14)), '?');
    // Corners given right to left flip it.
    DrawImageQuad(34, 10, 30, 10, 30, 14, 34, 14, h, 0);
    EXPECT_EQ(Row(30, 10, 4), "ggrr");
    // A box of no width (an empty gauge) draws nothing.
    DrawImageQuad(50, 10, 50, 10, 50, 14, 50, 14, h, 0);
    EXPECT_EQ(Letter(Pixel(50, 10)), '?');
}

TEST_F(DrawTest, SlantedQuadKeepsItsCornerOrder) {
    // Quarters of 10 x 10: the software renderer maps slanted triangles in whole source pixels,
    // so a 2 x 2 picture would be too coarse to tell the corners apart.
    RgbImage quarters(20, 20, 255, 0, 0);
    // Together with the red base this makes red top left, green top right, blue bottom left and
    // white bottom right.
    quarters.FillRect(10, 0, 10, 10, 0, 255, 0);
    quarters.FillRect(0, 10, 10, 10, 0, 0, 255);
    quarters.FillRect(10, 10, 10, 10, 255, 255, 255);
    int h = LoadBmp(quarters);
    Fill(kGrey);
    // A diamond: top-left corner of the picture at the top, turning clockwise.
    DrawImageQuad(40, 10, 70, 40, 40, 70, 10, 40, h, 0);
    // Each sample lies four pixels inside a tip of the diamond. The last one, (12, 12), is within
    // its bounding box but outside the slanted edges.
    EXPECT_EQ(Letter(Pixel(40, 14)), 'r');
    EXPECT_EQ(Letter(Pixel(66, 40)), 'g');
    EXPECT_EQ(Letter(Pixel(40, 66)), 'w');
    EXPECT_EQ(Letter(Pixel(14, 40)), 'b');
    EXPECT_EQ(Letter(Pixel(12, 12)), '?');
}

TEST_F(DrawTest, RectanglesExcludeTheirRightAndBottomEdges) {
    unsigned red = MakeColor(255, 0, 0);
    DrawRectangle(10, 10, 13, 12, red, 1);
    EXPECT_EQ(Row(9, 10, 5), "krrrk");
    EXPECT_EQ(Row(9, 11, 5), "krrrk");
    EXPECT_EQ(Row(9, 12, 5), "kkkkk");
    EXPECT_EQ(Row(9, 9, 5), "kkkkk");
    // Inverted or empty boxes draw nothing, never a swapped box.
    DrawRectangle(33, 10, 30, 12, red, 1);
    DrawRectangle(30, 12, 33, 10, red, 1);
    DrawRectangle(30, 10, 30, 12, red, 1);
    EXPECT_EQ(Row(29, 10, 6), "kkkkkk");
    EXPECT_EQ(Row(29, 11, 6), "kkkkkk");
    // Far-off corners are fine.
    DrawRectangle(-2000000000, 470, 2000000000, 2000000000, red, 1);
    // The rectangle is 4000000000 wide, more than a 32-bit int holds, so a plain int subtraction
    // of its corners would overflow. Both ends of the bottom row must be red and row 469, just
    // above the box, still black.
    EXPECT_EQ(Row(0, 479, 1) + Row(639, 479, 1) + Row(0, 469, 1), "rrk");
}

TEST_F(DrawTest, MakeColorPacksRgb) {
    EXPECT_EQ(MakeColor(0x12, 0x34, 0x56), 0x123456u);
    // Channels are clamped to 0 to 255 before packing, so 300 becomes 255 and -5 becomes 0 rather
    // than spilling into neighbouring bytes.
    EXPECT_EQ(MakeColor(300, -5, 255), 0xFF00FFu);
}

// Blends over a grey target: picture and rectangle alike, with the result each mode gives.
struct BlendCase {
    const char* name;
    int mode;
    // Counts from 0 to 255, with larger values clamped; mode 0 ignores it, as the Copy case shows
    // with 100.
    int strength;
    Rgb want;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, since the fixture already brings in the test base
// class that TestWithParam would bring a second time.
class BlendTest : public ScreenTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, PicturesAndRectanglesMixWithTheTarget) {
    const BlendCase& c = GetParam();
    RgbImage source(1, 1, 200, 100, 0);
    int h = LoadBmp(source);
    Fill(kGrey);
    SetBlendMode(c.mode, c.strength);
    DrawImage(10, 10, h, 0);
    // The source has no magenta, so the flag must not change the blended result.
    DrawImage(11, 10, h, 1);
    DrawRectangle(12, 10, 13, 11, MakeColor(200, 100, 0), 1);
    SetBlendMode(0, 0);
    for (int x = 10; x <= 12; ++x) {
        SCOPED_TRACE(x);
        ExpectNear(Pixel(x, 10), c.want);
    }
}

// Source (200, 100, 0) over grey 100. AlphaHalf mixes red to about (200 + 100) / 2 = 150; AddHalf
// adds about half of 200 to reach 200; at full strength 100 + 200 stops at 255. The lambda turns
// each name into a test name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Modes, BlendTest,
                         ::testing::Values(BlendCase{"Copy", 0, 100, {200, 100, 0}},
                                           BlendCase{"AlphaHalf", 1, 128, {150, 100, 50}},
                                           BlendCase{"AlphaFull", 1, 255, {200, 100, 0}},
                                           BlendCase{"AlphaNone", 1, 0, {100, 100, 100}},
                                           BlendCase{"AddHalf", 2, 128, {200, 150, 100}},
                                           BlendCase{"AddClampsStrength", 2, 1000, {255, 200, 100}},
                                           BlendCase{"AddSaturates", 2, 255, {255, 200, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, AdditiveSkipsMagentaWithTheFlag) {
    int h = LoadBmp(Picture({"mw"}));
    Fill(kGrey);
    SetBlendMode(2, 255);
    DrawImage(10, 10, h, 1);
    SetBlendMode(0, 0);
    // Had the magenta been added, this pixel would read (255, 100, 255).
    EXPECT_EQ(Pixel(10, 10), kGrey);
    EXPECT_EQ(Pixel(11, 10), (Rgb{255, 255, 255}));
}

TEST_F(DrawTest, BrightnessMultipliesLaterDrawsUntilReset) {
    int h = LoadBmp(Picture({"w"}));
    SetDrawBrightness(128, 128, 128);
    DrawImage(10, 10, h, 0);
    DrawImageRotated(11, 10, 1.0, 0.0, h, 0, 0);
    DrawRectangle(12, 10, 13, 11, MakeColor(255, 255, 255), 1);
    SetDrawBrightness(255, 255, 255);
    // Only draws made after the reset are at full brightness; the three earlier ones keep their
    // dimmed pixels.
    DrawImage(13, 10, h, 0);
    for (int x = 10; x <= 12; ++x) {
        SCOPED_TRACE(x);
        ExpectNear(Pixel(x, 10), {128, 128, 128});
    }
    EXPECT_EQ(Pixel(13, 10), (Rgb{255, 255, 255}));
}

TEST_F(DrawTest, ClipKeepsLaterDrawingInsideItsRectangle) {
    int h = LoadBmp(Picture({"wwww"}));
    SetClipRect(10, 10, 12, 12);
    DrawRectangle(0, 0, 640, 480, MakeColor(255, 0, 0), 1);
    // The picture spans x 8 to 11, but the clip admits only 10 and 11, its right and bottom edges
    // being exclusive.
    DrawImage(8, 11, h, 0);
    EXPECT_EQ(Row(9, 9, 4), "kkkk");
    EXPECT_EQ(Row(9, 10, 4), "krrk");
    EXPECT_EQ(Row(9, 11, 4), "kwwk");
    EXPECT_EQ(Row(9, 12, 4), "kkkk");
    // An inverted clip leaves nothing to draw on.
    SetClipRect(20, 20, 10, 10);
    DrawRectangle(0, 0, 640, 480, MakeColor(0, 255, 0), 1);
    EXPECT_EQ(Letter(Pixel(15, 15)), 'k');
    SetClipRect(0, 0, 640, 480);
    DrawRectangle(0, 0, 640, 480, MakeColor(0, 0, 255), 1);
    EXPECT_EQ(Row(0, 0, 1) + Row(639, 479, 1), "bb");
}

TEST_F(DrawTest, SettingsHoldAcrossAClearedFrame) {
    SetBlendMode(2, 255);
    SetClipRect(0, 0, 5, 5);
    // Clearing the screen must reset neither the blend mode nor the clip.
    ClearScreen();
    Fill(kGrey);
    DrawRectangle(0, 0, 640, 480, MakeColor(100, 0, 0), 1);
    SetBlendMode(0, 0);
    // Inside the clip red is added to the grey, 100 + 100 = 200. Pixel (5, 5) is just outside, so
    // it keeps the grey that Fill put there regardless of the clip.
    EXPECT_EQ(Pixel(4, 4), (Rgb{200, 100, 100}));
    EXPECT_EQ(Pixel(5, 5), kGrey);
}

TEST_F(DrawTest, MissingPicturesDrawNothing) {
    int h = LoadBmp(Picture({"w"}));
    DeleteImage(h, 0);
    // Covers zero, a negative handle, one already deleted and one that was not handed out here.
    for (int handle : {0, -1, h, 12345}) {
        EXPECT_EQ(DrawImage(0, 0, handle, 0), -1);
        EXPECT_EQ(DrawImageMirrored(0, 0, handle, 0), -1);
        EXPECT_EQ(DrawImageRotated(0, 0, 1.0, 0.0, handle, 0, 0), -1);
        EXPECT_EQ(DrawImageQuad(0, 0, 1, 0, 1, 1, 0, 1, handle, 0), -1);
    }
    EXPECT_EQ(Letter(Pixel(0, 0)), 'k');
}

}  // namespace
