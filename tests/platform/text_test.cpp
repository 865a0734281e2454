#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/draw.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/window.h"
#include "tests/support/work_folder.h"

namespace {

// Pixels of the back buffer's top-left 320 x 80, where the tests draw.
std::vector<Uint32> TopLeft() {
    std::vector<Uint32> pixels(320 * 80);
    const uint32_t* frame = sdl_backend::FramePixels();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = frame[y * sdl_backend::kScreenWidth + x];
    return pixels;
}

int LitPixels(const std::vector<Uint32>& pixels) {
    int lit = 0;
    for (Uint32 p : pixels)
        if ((p & 0xFFFFFF) != 0) ++lit;
    return lit;
}

// Draws the dialogue's kind of text, well formed and damaged; answers how much of the screen lit.
int DrawSampleText() {
    EXPECT_EQ(ChangeWindowMode(1), 0);
    EXPECT_EQ(InitLibrary(), 0);
    EXPECT_EQ(ClearDrawTarget(), 0);
    EXPECT_EQ(LitPixels(TopLeft()), 0);
    EXPECT_EQ(SetTextThickness(3), 0);
    EXPECT_EQ(SetTextSize(16), 0);
    // "あいう Tolvarin", then bytes that are no Shift-JIS, then a lead byte cut off by the end.
    EXPECT_EQ(DrawTextString(10, 10, "\x82\xa0\x82\xa2\x82\xa4 Tolvarin", MakeColor(255, 255, 255), 0), 0);
    EXPECT_EQ(DrawTextString(10, 40, "\xff\xfe\x82\x0a" "A\x81", MakeColor(200, 100, 50), MakeColor(0, 0, 255)), 0);
    // The same line again comes from what was kept of the first draw.
    EXPECT_EQ(DrawTextString(10, 10, "\x82\xa0\x82\xa2\x82\xa4 Tolvarin", MakeColor(255, 255, 255), 0), 0);
    EXPECT_EQ(DrawTextString(0, 0, "", 0, 0), 0);
    EXPECT_EQ(DrawTextString(0, 0, nullptr, 0, 0), 0);
    int lit = LitPixels(TopLeft());
    EXPECT_EQ(EndLibrary(), 0);
    // Once the window is gone, text is quietly not drawn.
    EXPECT_EQ(DrawTextString(10, 10, "late", MakeColor(255, 255, 255), 0), 0);
    return lit;
}

TEST(TextTest, DrawsShiftJisTextInTheJapaneseFont) {
    WorkFolder folder;
    EXPECT_GT(DrawSampleText(), 100) << "no Japanese font found: tools/install_deps.sh installs one";
}

// The back buffer's top-left after drawing one string at (10, 10) on a cleared screen.
std::vector<Uint32> Drawn(const char* text, unsigned color, unsigned edgeColor) {
    EXPECT_EQ(ClearDrawTarget(), 0);
    EXPECT_EQ(DrawTextString(10, 10, text, color, edgeColor), 0);
    return TopLeft();
}

bool HasColour(const std::vector<Uint32>& pixels, Uint32 rgb) {
    for (Uint32 p : pixels)
        if ((p & 0xFFFFFF) == rgb) return true;
    return false;
}

TEST(TextTest, CharactersComeOutAsThemselvesAndEdgesInTheirColour) {
    WorkFolder folder;
    ASSERT_EQ(ChangeWindowMode(1), 0);
    ASSERT_EQ(InitLibrary(), 0);
    SetTextThickness(3);
    SetTextSize(16);
    const unsigned white = MakeColor(255, 255, 255);
    // "あ" and "い" are two characters, not two marks for text the converter could not read.
    const std::vector<Uint32> a = Drawn("\x82\xa0", white, 0);
    ASSERT_GT(LitPixels(a), 20) << "no Japanese font found: tools/install_deps.sh installs one";
    EXPECT_NE(a, Drawn("\x82\xa2", white, 0));
    EXPECT_NE(a, Drawn("?", white, 0));
    // An edge colour rings the glyphs; without one, only the text's own colour is drawn.
    const Uint32 blue = 0x0000FF;
    const std::vector<Uint32> edged = Drawn("\x82\xa0", white, MakeColor(0, 0, 255));
    EXPECT_TRUE(HasColour(edged, blue));
    EXPECT_TRUE(HasColour(edged, 0xFFFFFF));
    EXPECT_GT(LitPixels(edged), LitPixels(a));
    EXPECT_FALSE(HasColour(a, blue));
    EXPECT_EQ(EndLibrary(), 0);
}

TEST(TextTest, WithoutAFontNothingIsDrawnAndNothingFails) {
    WorkFolder folder;
    // A font configuration that knows no fonts at all.
    folder.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    setenv("FONTCONFIG_FILE", (folder.path() + "/fonts.conf").c_str(), 1);
    EXPECT_EQ(DrawSampleText(), 0);
}

}  // namespace
