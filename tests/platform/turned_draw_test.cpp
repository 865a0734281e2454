// Turned and scaled draws repeated: a kept turned cell must give exactly the pixels of turning the
// picture afresh, wherever it lands, under every mix, and a different turn must never reuse it.
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/screen_fixture.h"

namespace {

constexpr double kStep = 3.14159265358979323846 / 512;  // one of the game's 1,024 angle steps

using TurnedDrawTest = ScreenTest;

// The pixels of a w x h box of the back buffer.
std::vector<uint32_t> Box(int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    const uint32_t* frame = sdl_backend::FramePixels();
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) out.push_back(frame[j * sdl_backend::kScreenWidth + i] & 0xFFFFFF);
    return out;
}

// An arrow with a see-through notch and no symmetry, so that any wrong turn or mirror shows.
RgbImage Arrow() {
    return ScreenTest::Picture({"rrrrrrggg", "mmrrrggbb", "mmmrrwwwy", "mmrrrccbb", "rrrrrrkkc"});
}

struct Turn {
    double angle, scale;
    int mirrored, smooth, mode, strength;
};

TEST_F(TurnedDrawTest, RepeatedTurnsMatchTheFirstWhereverTheyLand) {
    int h = LoadPng(Arrow());
    const Turn turns[] = {{37 * kStep, 1.0, 0, 0, 0, 0}, {200 * kStep, 1.5, 0, 1, 0, 0}, {512 * kStep, 1.0, 1, 0, 0, 0},
                          {700 * kStep, 2.0, 0, 0, 1, 128}, {90 * kStep, 1.25, 0, 1, 2, 200}};
    int row = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(row);
        const int y = 30 + 60 * row++;
        Fill({90, 60, 30});
        SetFilterMode(t.smooth);
        SetBlendMode(t.mode, t.strength);
        // Five draws of the same turn: the first turns afresh, later ones may come from the kept
        // cell; the last lands half outside the screen's left edge.
        for (int k = 0; k < 4; ++k) DrawImageRotated(40 + 60 * k, y, t.scale, t.angle, h, 1, t.mirrored);
        DrawImageRotated(2, y, t.scale, t.angle, h, 1, t.mirrored);
        SetBlendMode(0, 0);
        SetFilterMode(0);
        const std::vector<uint32_t> first = Box(40 - 20, y - 20, 40, 40);
        for (int k = 1; k < 4; ++k) EXPECT_EQ(Box(40 + 60 * k - 20, y - 20, 40, 40), first) << "draw " << k;
        // The part on screen is the right half of the same picture.
        std::vector<uint32_t> edge = Box(0, y - 20, 22, 40), right;
        for (int j = 0; j < 40; ++j)
            for (int i = 18; i < 40; ++i) right.push_back(first[j * 40 + i]);
        EXPECT_EQ(edge, right);
    }
}

TEST_F(TurnedDrawTest, NeighbouringTurnsDrawTheirOwnPixels) {
    int h = LoadPng(Arrow());
    // 128 angles, more than the kept cells of their size have sets, each drawn afresh, then again
    // (so that it is kept), then from what was kept: every one must show its own turn, however
    // the kept cells share their slots. Smoothed, since those are the turns that are kept, and
    // over a fresh background each time, since smoothed edges drawn twice are not the same.
    SetFilterMode(1);
    auto at = [](int a) { return std::make_pair(13 + 26 * (a % 16), 13 + 26 * (a / 16)); };
    auto drawAll = [&]() {
        Fill({90, 60, 30});
        for (int a = 0; a < 128; ++a) DrawImageRotated(at(a).first, at(a).second, 1.0, a * 7 * kStep, h, 1, 0);
        std::vector<std::vector<uint32_t>> boxes;
        for (int a = 0; a < 128; ++a) boxes.push_back(Box(at(a).first - 12, at(a).second - 12, 24, 24));
        return boxes;
    };
    const auto fresh = drawAll();
    const auto kept = drawAll();
    const auto reused = drawAll();
    SetFilterMode(0);
    for (int a = 0; a < 128; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(kept[a], fresh[a]);
        EXPECT_EQ(reused[a], fresh[a]);
    }
}

// A turned draw is cut to the box where what a picture holds can land; pixman sampling the whole
// screen through the same turn must give the very same frame, all 32 bits of every pixel, also
// when the turn comes from a kept cell.
// Draws each turn of the picture (held as premultiplied pixels in cell) three times, so that a
// turn that is kept is also drawn into and from its cell, and holds every frame to pixman
// sampling the whole screen through the same turn.
void ExpectTurnsAsPixman(int handle, std::vector<uint32_t>& cell, int pw, int ph, const std::vector<Turn>& turns) {
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, pw, ph, cell.data(), pw * 4);
    uint32_t strengthPixel = 0;
    pixman_image_t* strength = pixman_image_create_bits(PIXMAN_a8, 1, 1, &strengthPixel, 4);
    pixman_image_set_repeat(strength, PIXMAN_REPEAT_NORMAL);
    const int n = sdl_backend::kScreenWidth * sdl_backend::kScreenHeight;
    for (size_t turn = 0; turn < turns.size(); ++turn) {
        const Turn& u = turns[turn];
        SCOPED_TRACE(turn);
        const double c = std::cos(u.angle), sn = std::sin(u.angle), flip = u.mirrored ? -1 : 1;
        pixman_f_transform f = {};
        f.m[0][0] = flip * c / u.scale;
        f.m[0][1] = flip * sn / u.scale;
        f.m[0][2] = u.mirrored ? pw - pw / 2 : pw / 2;
        f.m[1][0] = -sn / u.scale;
        f.m[1][1] = c / u.scale;
        f.m[1][2] = ph / 2;
        f.m[2][2] = 1;
        pixman_transform_t t;
        pixman_transform_from_pixman_f_transform(&t, &f);
        pixman_image_set_transform(source, &t);
        pixman_image_set_filter(source, u.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        reinterpret_cast<uint8_t*>(&strengthPixel)[0] = static_cast<uint8_t>(u.strength);
        for (int repeat = 0; repeat < 3; ++repeat) {
            ScreenTest::Fill({90, 60, 30});
            const int cx = 100 + static_cast<int>(turn % 48) * 7, cy = 60 + static_cast<int>(turn % 48) * 5 + repeat;
            std::vector<uint32_t> expected(sdl_backend::FramePixels(), sdl_backend::FramePixels() + n);
            pixman_image_t* frame = pixman_image_create_bits(PIXMAN_x8r8g8b8, sdl_backend::kScreenWidth,
                                                             sdl_backend::kScreenHeight, expected.data(),
                                                             sdl_backend::kScreenWidth * 4);
            pixman_image_composite32(u.mode == 2 ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, source,
                                     u.strength < 255 ? strength : nullptr, frame, -cx, -cy, 0, 0, 0, 0,
                                     sdl_backend::kScreenWidth, sdl_backend::kScreenHeight);
            pixman_image_unref(frame);
            SetFilterMode(u.smooth);
            SetBlendMode(u.mode, u.strength);
            DrawImageRotated(cx, cy, u.scale, u.angle, handle, 1, u.mirrored);
            SetBlendMode(0, 0);
            SetFilterMode(0);
            const uint32_t* drawn = sdl_backend::FramePixels();
            int wrong = 0;
            for (int i = 0; i < n && wrong < 3; ++i)
                if (drawn[i] != expected[i])
                    ADD_FAILURE() << "repeat " << repeat << " at " << i % sdl_backend::kScreenWidth << ","
                                  << i / sdl_backend::kScreenWidth << std::hex << ": " << drawn[i] << " pixman "
                                  << expected[i] << (++wrong, "");
        }
    }
    pixman_image_unref(source);
    pixman_image_unref(strength);
}

TEST_F(TurnedDrawTest, ACutBoxLosesNothingOfTheTurn) {
    const char* const rows[] = {"mmmmmmmmmmmm", "mmmmmmmmmmmm", "mmmrrrgggmmm", "mmrrwwwgbbmm", "mmmrrcccmmmm",
                                "mmmmkkyymmmm", "mmmmmmmmmmmm", "mmmmmmmmmmmm", "mmmmmmmmmmmm"};
    const int pw = 12, ph = 9;
    RgbImage picture(pw, ph);
    // Premultiplied and keyed, as the picture is kept for drawing.
    std::vector<uint32_t> cell(pw * ph);
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw; ++x) {
            const Rgb c = Palette(rows[y][x]);
            picture.Set(x, y, c.r, c.g, c.b);
            cell[y * pw + x] = c == kMagenta ? 0 : 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
        }
    }
    std::vector<Turn> turns;
    for (int turn = 0; turn < 48; ++turn) {
        const int mode = turn % 3;
        turns.push_back({(turn * 83 % 1024) * kStep, 0.6 + (turn % 5) * 0.55, turn % 3 == 1, turn % 2, mode,
                         mode == 1 ? 150 : 255});
    }
    ExpectTurnsAsPixman(LoadPng(picture), cell, pw, ph, turns);
}

// A large picture held at a tilt (a boss's body) is kept even when drawn nearest: its kept cell
// must give what turning it afresh gives, under every mix and strength.
TEST_F(TurnedDrawTest, LargeNearestTurnsKeptGiveTheTurnedPixels) {
    const int pw = 300, ph = 140;
    RgbImage picture(pw, ph);
    std::vector<uint32_t> cell(pw * ph);
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw; ++x) {
            // A ring with a see-through middle and empty corners, every pixel its own colour.
            const double ex = (x - 150.0) / 148, ey = (y - 70.0) / 68, r = ex * ex + ey * ey;
            const Rgb c = r > 1 || r < 0.2 ? kMagenta : Rgb{x * 7 % 250, y * 13 % 256, (x + y) % 200};
            picture.Set(x, y, c.r, c.g, c.b);
            cell[y * pw + x] = c == kMagenta ? 0 : 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
        }
    }
    const std::vector<Turn> turns = {{-100 * kStep, 1.0, 0, 0, 1, 255}, {-100 * kStep, 1.0, 0, 0, 2, 255},
                                     {-32 * kStep, 1.0, 0, 0, 2, 90},   {-32 * kStep, 1.0, 0, 0, 1, 200},
                                     {300 * kStep, 1.0, 1, 0, 0, 255},  {77 * kStep, 1.2, 0, 0, 2, 140}};
    ExpectTurnsAsPixman(LoadPng(picture), cell, pw, ph, turns);
}

}  // namespace
