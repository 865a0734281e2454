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
    SDL_Rect area = {0, 0, 320, 80};
    SDL_RenderReadPixels(sdl_backend::renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 320 * 4);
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

TEST(TextTest, WithoutAFontNothingIsDrawnAndNothingFails) {
    WorkFolder folder;
    // A font configuration that knows no fonts at all.
    folder.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    setenv("FONTCONFIG_FILE", (folder.path() + "/fonts.conf").c_str(), 1);
    EXPECT_EQ(DrawSampleText(), 0);
}

}  // namespace
