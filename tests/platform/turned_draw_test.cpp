// Turned and scaled draws repeated: a kept turned cell must give exactly the pixels of turning the
// picture afresh, wherever it lands, under every mix, and a different turn must never reuse it.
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

}  // namespace
