// A started library in a temporary working folder, with tiny pictures written on the spot and
// the back buffer read back pixel by pixel.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/draw.h"
#include "platform/picture.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/window.h"
#include "tests/support/work_folder.h"
#include "tools/toolkit/image_writer.h"

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kMagenta{255, 0, 255};

class ScreenTest : public ::testing::Test {
public:
    void SetUp() override {
        ChangeWindowMode(1);
        ASSERT_EQ(InitLibrary(), 0) << SDL_GetError();
        SetColorKey(255, 0, 255);
        ASSERT_EQ(ClearDrawTarget(), 0);
    }
    void TearDown() override { EndLibrary(); }

    // Pictures from a list of rows, one character a pixel, after the palette below.
    static RgbImage Picture(std::initializer_list<const char*> rows) {
        int h = static_cast<int>(rows.size()), w = static_cast<int>(std::string(*rows.begin()).size());
        RgbImage image(w, h);
        int y = 0;
        for (const char* row : rows) {
            for (int x = 0; x < w; ++x) {
                Rgb c = Palette(row[x]);
                image.Set(x, y, c.r, c.g, c.b);
            }
            ++y;
        }
        return image;
    }
    // r red, g green, b blue, w white, k black, m magenta, y yellow, c cyan, digits grey 0-9 x 20.
    static Rgb Palette(char c) {
        switch (c) {
            case 'r': return {255, 0, 0};
            case 'g': return {0, 255, 0};
            case 'b': return {0, 0, 255};
            case 'w': return {255, 255, 255};
            case 'm': return kMagenta;
            case 'y': return {255, 255, 0};
            case 'c': return {0, 255, 255};
            case 'k': return {0, 0, 0};
            default: return c >= '0' && c <= '9' ? Rgb{(c - '0') * 20, (c - '0') * 20, (c - '0') * 20} : Rgb{0, 0, 0};
        }
    }

    int LoadBmp(const RgbImage& image, const std::string& name = "pic.bmp") {
        EXPECT_TRUE(WriteBmp(name, image));
        return LoadImageFile(name.c_str(), 0);
    }
    int LoadPng(const RgbImage& image, const std::string& name = "pic.png") {
        EXPECT_TRUE(WritePng(name, image));
        return LoadImageFile(name.c_str(), 0);
    }

    static Rgb Pixel(int x, int y) {
        const uint32_t p = sdl_backend::FramePixels()[y * sdl_backend::kScreenWidth + x];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    // The back buffer's row y from x to x + n - 1 as palette letters ('?' for anything else).
    static std::string Row(int x, int y, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += Letter(Pixel(x + i, y));
        return out;
    }
    static char Letter(const Rgb& c) {
        for (char l : std::string("rgbwmyck"))
            if (Palette(l) == c) return l;
        return '?';
    }
    // Fills the whole back buffer with one colour, whatever the draw settings are.
    static void Fill(const Rgb& c) {
        uint32_t* frame = sdl_backend::FramePixels();
        const uint32_t p = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
        for (int i = 0; i < sdl_backend::kScreenWidth * sdl_backend::kScreenHeight; ++i) frame[i] = p;
    }

    WorkFolder folder_;
};
