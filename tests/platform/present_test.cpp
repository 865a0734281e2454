// The presented picture in the window's framebuffer: whole multiples pixel-exact, the rest
// smoothed to fit, black bars around, at every window size.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sdl/sdl_internal.h"
#include "platform/window.h"
#include "tests/support/work_folder.h"

namespace {

using sdl_backend::kScreenHeight;
using sdl_backend::kScreenWidth;

// A 1-pixel checker of two colours that no smoothing can leave as they are.
uint32_t Checker(int x, int y) { return ((x + y) & 1) ? 0xFFFFFFu : 0x2040C0u; }

class PresentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChangeWindowMode(1);
        SetWindowResizable(1, 1);
        ASSERT_EQ(InitLibrary(), 0) << SDL_GetError();
    }
    void TearDown() override { EndLibrary(); }

    // Presents the checker in a window of w x h pixels and answers the window's surface.
    static SDL_Surface* PresentChecker(int w, int h) {
        SDL_SetWindowSize(sdl_backend::window, w, h);
        ClearDrawTarget();
        uint32_t* frame = sdl_backend::FramePixels();
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) frame[y * kScreenWidth + x] = Checker(x, y);
        EXPECT_EQ(PresentScreen(), 0);
        SDL_Surface* s = SDL_GetWindowSurface(sdl_backend::window);
        EXPECT_NE(s, nullptr);
        if (s) {
            EXPECT_EQ(s->w, w);
            EXPECT_EQ(s->h, h);
        }
        return s;
    }
    static uint32_t At(SDL_Surface* s, int x, int y) {
        return static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x] & 0xFFFFFF;
    }
    // Pixels outside the box (x, y, w, h) that are not black.
    static int LitOutside(SDL_Surface* s, int x, int y, int w, int h) {
        int lit = 0;
        for (int j = 0; j < s->h; ++j)
            for (int i = 0; i < s->w; ++i)
                if ((i < x || i >= x + w || j < y || j >= y + h) && At(s, i, j) != 0) ++lit;
        return lit;
    }

    WorkFolder folder_;
};

struct ExactCase {
    int w, h, scale, x, y;
};

TEST_F(PresentTest, WholeMultiplesArePixelExactWithBlackBars) {
    for (const ExactCase& c : {ExactCase{640, 480, 1, 0, 0}, ExactCase{1280, 960, 2, 0, 0},
                               ExactCase{1400, 960, 2, 60, 0}, ExactCase{1920, 1500, 3, 0, 30}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_Surface* s = PresentChecker(c.w, c.h);
        ASSERT_NE(s, nullptr);
        int wrong = 0;
        for (int y = 0; y < kScreenHeight * c.scale; ++y)
            for (int x = 0; x < kScreenWidth * c.scale; ++x)
                wrong += At(s, c.x + x, c.y + y) != Checker(x / c.scale, y / c.scale);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(LitOutside(s, c.x, c.y, kScreenWidth * c.scale, kScreenHeight * c.scale), 0);
    }
}

TEST_F(PresentTest, OtherSizesAreSmoothedToFitInsideBlackBars) {
    // 1000 x 700: twice over the width would not fit, so the whole multiple is 1, smoothed up to
    // 933 x 700 and centred; 500 x 500: smoothed down to 500 x 375.
    struct FitCase {
        int w, h, x, y, fw, fh;
    };
    for (const FitCase& c : {FitCase{1000, 700, 33, 0, 933, 700}, FitCase{500, 500, 0, 62, 500, 375}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_Surface* s = PresentChecker(c.w, c.h);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(LitOutside(s, c.x, c.y, c.fw, c.fh), 0);
        // The picture fills its box to the edges: no black seam inside it, no corner cut off.
        for (int y : {c.y, c.y + c.fh / 2, c.y + c.fh - 1})
            for (int x : {c.x, c.x + c.fw / 2, c.x + c.fw - 1}) EXPECT_NE(At(s, x, y), 0u) << x << "," << y;
    }
}

}  // namespace
