// Our own turned draws against pixman's: over many turns, scales, mirrorings, both filters, both
// mixes, strengths, pictures with and without see-through pixels and boxes cut by a clip, every
// pixel (all 32 bits) must be the one pixman composites, and a kept cell made into an empty
// picture must be what pixman copies.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/soft_draw.h"

namespace {

constexpr int kW = 160, kH = 120;

// A premultiplied picture with see-through holes, soft edges and a solid block, or (opaque) a
// picture with no alpha channel and garbage in its top byte, which must not show.
std::vector<uint32_t> Picture(int w, int h, bool opaque, std::mt19937& rng) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t v = rng();
            if (opaque) {
                p[y * w + x] = v;
                continue;
            }
            // Every fifth diagonal is see-through, the top-left quarter is solid, and the rest
            // takes a random alpha. The next line punches a second pattern of holes through all of
            // it, the solid block included.
            uint32_t a = (x + y) % 5 == 0 ? 0 : (x < w / 2 && y < h / 2) ? 255 : (v >> 24);
            if ((x * 7 + y * 3) % 11 < 3) a = 0;
            // Scaling by alpha keeps each channel at or below it, as premultiplied pixels require:
            // 200 at alpha 128 becomes 100.
            auto c = [&](int shift) { return ((v >> shift) & 255) * a / 255; };
            p[y * w + x] = a << 24 | c(16) << 16 | c(8) << 8 | c(0);
        }
    }
    return p;
}

// Builds the map from an offset around the anchor back to a place in the picture, so it turns
// backwards and divides by the scale. The halves are whole-number divisions: for width 9 the shift
// is 4, or 5 when mirrored. A pixel centre at 0.5 then lands on 4.5 either way at scale 1 with no
// turn, so the middle column stays put when mirrored.
pixman_transform_t TurnOf(double angle, double scale, bool mirrored, int w, int h) {
    const double c = std::cos(angle), s = std::sin(angle), flip = mirrored ? -1 : 1;
    pixman_f_transform f = {};
    f.m[0][0] = flip * c / scale;
    f.m[0][1] = flip * s / scale;
    f.m[0][2] = mirrored ? w - w / 2 : w / 2;
    f.m[1][0] = -s / scale;
    f.m[1][1] = c / scale;
    f.m[1][2] = h / 2;
    f.m[2][2] = 1;
    // The conversion rounds to pixman's 16.16 fixed point. Both sides are given this same rounded
    // transform, so rounding here cannot make them differ.
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    return t;
}

struct Case {
    bool smooth, add, opaque;
    int strength;
};

TEST(TurnedSpansTest, EveryPixelIsPixmans) {
    // The fixed seed repeats the same pictures, places and backgrounds on every run, so a failure
    // can be reproduced.
    std::mt19937 rng(12345);
    std::vector<uint32_t> frame(kW * kH), ours(kW * kH);
    const Case cases[] = {{false, false, false, 255}, {false, false, false, 77},  {false, true, false, 255},
                          {false, true, false, 200},  {false, false, true, 255}, {false, true, true, 130},
                          {true, false, false, 255},  {true, false, false, 90},  {true, true, false, 255},
                          {true, true, false, 31},    {true, false, true, 255},  {true, true, true, 180}};
    uint8_t strengthPixel[4] = {0, 0, 0, 0};
    pixman_image_t* strength = pixman_image_create_bits(PIXMAN_a8, 1, 1, reinterpret_cast<uint32_t*>(strengthPixel), 4);
    // Repeating lets the one-pixel mask cover a box of any size. Its strength is written into
    // strengthPixel before each draw.
    pixman_image_set_repeat(strength, PIXMAN_REPEAT_NORMAL);
    // The image draws straight into the vector's memory, so frame may be refilled but must not be
    // resized while dest lives. The same holds for empty and emptyImage.
    pixman_image_t* dest = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, frame.data(), kW * 4);
    std::vector<uint32_t> empty(kW * kH), oursEmpty(kW * kH);
    pixman_image_t* emptyImage = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, empty.data(), kW * 4);
    int draws = 0;
    for (const Case& k : cases) {
        for (int sizeIndex = 0; sizeIndex < 3; ++sizeIndex) {
            const int sizes[3][2] = {{9, 5}, {24, 17}, {64, 48}};
            const int pw = sizes[sizeIndex][0], ph = sizes[sizeIndex][1];
            // The picture sits inside a larger sheet, as cells do.
            const int sheetW = pw + 7;
            std::vector<uint32_t> sheet = Picture(sheetW, ph + 3, k.opaque, rng);
            // The cell starts one row down and three columns in, with sheet pixels left on every
            // side. For 9 x 5 the sheet is 16 x 8 and the cell begins at index 19. A sample taken
            // past the cell's edge would pick up random neighbours and show as a difference.
            uint32_t* cell = sheet.data() + sheetW + 3;
            pixman_image_t* src = pixman_image_create_bits(k.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, pw, ph, cell,
                                                           sheetW * 4);
            pixman_image_set_filter(src, k.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
            const sdl_backend::TurnSource source = {cell, sheetW, pw, ph, k.opaque};
            // The first four turns, and later each one with turn % 6 == 5, are whole quarters. The
            // others step through the circle: turn 4 is 388 of 1,024 steps plus 0.001 radians, at
            // scale 0.3.
            for (int turn = 0; turn < 40; ++turn) {
                // Whole quarter turns (scaling alone included), the game's angle steps and odd ones, shrunk
                // and grown.
                const double angle = turn < 4 || turn % 6 == 5
                                         ? (turn % 4) * 3.14159265358979323846 / 2
                                         : (turn * 97 % 1024) * 3.14159265358979323846 / 512 + (turn % 3) * 1e-3;
                const double scales[] = {1.0, 0.5, 1.5, 2.75, 0.3};
                const double scale = scales[turn % 5];
                const bool mirrored = turn % 7 == 3;
                const pixman_transform_t t = TurnOf(angle, scale, mirrored, pw, ph);
                pixman_image_set_transform(src, &t);
                // The box around the anchor, cut by a clip now and then.
                const int reach = static_cast<int>(std::ceil((pw + ph) * scale)) + 2;
                // The anchor falls in 20..139 across and 20..99 down. The reach is wider than the
                // turned picture: 9 x 5 at scale 1.5 gives 23. Large pictures therefore also run
                // into the frame's edges.
                const int ax = 20 + static_cast<int>(rng() % (kW - 40)), ay = 20 + static_cast<int>(rng() % (kH - 40));
                int x1 = std::max(0, ax - reach), y1 = std::max(0, ay - reach);
                int x2 = std::min(kW, ax + reach), y2 = std::min(kH, ay + reach);
                // Every fourth turn keeps only the part from the anchor's column rightwards and
                // down to its row. The min and max keep the box at least one pixel wide and high.
                if (turn % 4 == 1) {
                    x1 = std::min(ax, x2 - 1);
                    y2 = std::max(ay + 1, y1 + 1);
                }
                // Both draws start from the same random background, top bytes included. The whole
                // frame is compared afterwards, so a pixel changed outside the box counts as wrong
                // too.
                for (uint32_t& p : frame) p = rng();
                ours = frame;
                strengthPixel[0] = static_cast<uint8_t>(k.strength);
                // The source offset makes the anchor's pixel offset zero: with ax 50 and x1 27 the
                // box starts at -23 and reaches 0 at column 50. Full strength passes no mask.
                pixman_image_composite32(k.add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, src,
                                         k.strength < 255 ? strength : nullptr, dest, x1 - ax, y1 - ay, 0, 0, x1, y1,
                                         x2 - x1, y2 - y1);
                ASSERT_TRUE(sdl_backend::DrawTurnedSpans(source, t, k.smooth,
                                                         k.add ? sdl_backend::kTurnAdd : sdl_backend::kTurnOver,
                                                         k.strength, x1 - ax, y1 - ay,
                                                         ours.data(), kW, x1, y1, x2 - x1, y2 - y1));
                ++draws;
                int wrong = 0;
                for (int i = 0; i < kW * kH && wrong < 3; ++i) {
                    if (ours[i] == frame[i]) continue;
                    ++wrong;
                    ADD_FAILURE() << "smooth " << k.smooth << " add " << k.add << " opaque " << k.opaque
                                  << " strength " << k.strength << " size " << pw << "x" << ph << " angle " << angle
                                  << " scale " << scale << " mirrored " << mirrored << " at " << i % kW << ","
                                  << i / kW << std::hex << ": ours " << ours[i] << " pixman " << frame[i];
                }
                // Leaves the remaining turns of this size only; the other sizes and cases still
                // run, and the count of draws at the end then falls short as well.
                if (wrong) break;
                // Into an empty picture (a kept cell being made) the samples are what pixman copies.
                if (k.add || k.strength < 255) continue;
                // Both are cleared for each turn, since pixels from the last box would otherwise
                // remain outside the new one. Only the four full-strength cases that do not add
                // get this far.
                std::fill(empty.begin(), empty.end(), 0u);
                std::fill(oursEmpty.begin(), oursEmpty.end(), 0u);
                pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, emptyImage, x1 - ax, y1 - ay, 0, 0, x1, y1,
                                         x2 - x1, y2 - y1);
                ASSERT_TRUE(sdl_backend::DrawTurnedSpans(source, t, k.smooth, sdl_backend::kTurnIntoEmpty, 255,
                                                         x1 - ax, y1 - ay, oursEmpty.data(), kW, x1, y1, x2 - x1,
                                                         y2 - y1));
                ASSERT_EQ(oursEmpty, empty) << "into empty: smooth " << k.smooth << " opaque " << k.opaque
                                            << " size " << pw << "x" << ph << " angle " << angle << " scale "
                                            << scale << " mirrored " << mirrored;
            }
            pixman_image_unref(src);
        }
    }
    // Twelve cases, three sizes and forty turns make 1,440 draws, so a loop cut short cannot pass
    // unnoticed.
    EXPECT_EQ(draws, 12 * 3 * 40);
    // This releases the image objects only; the pixels belong to the vectors and the strength
    // array.
    pixman_image_unref(dest);
    pixman_image_unref(emptyImage);
    pixman_image_unref(strength);
}

}  // namespace
