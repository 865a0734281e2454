// Saving the back buffer as an uncompressed 24-bit BMP.
#include <cstdint>
#include <filesystem>

#include "platform/screenshot.h"
#include "tests/platform/screen_fixture.h"
#include "tests/support/failing_writes.h"

namespace {

// Each char goes through uint8_t first, since a signed char of 0x80 or more would spread its sign
// over the higher bytes. The top byte is widened to unsigned before the shift, which could
// otherwise overflow an int.
uint32_t Le32(const std::string& s, size_t at) {
    return static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8) |
           (static_cast<uint8_t>(s[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24);
}
// Lowest byte first here as well: 18 00 gives 24.
uint16_t Le16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}
// The pixel at (x, y) counted from the top, in a bottom-up 24-bit file.
Rgb FilePixel(const std::string& bmp, int x, int y) {
    int w = static_cast<int>(Le32(bmp, 18)), h = static_cast<int>(Le32(bmp, 22));
    // Rows are rounded up to a multiple of four bytes: 3 pixels take 9 bytes and fill 12, while
    // 640 pixels take 1920 and need no padding.
    size_t row = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    // The top row is stored last. In a 3 x 2 picture with its pixels from byte 54, (1, 0) is at 54
    // + 12 + 3 = 69.
    size_t at = Le32(bmp, 10) + row * (h - 1 - y) + static_cast<size_t>(x) * 3;
    // The file keeps blue, green, red, so the bytes are read backwards.
    return {static_cast<uint8_t>(bmp[at + 2]), static_cast<uint8_t>(bmp[at + 1]), static_cast<uint8_t>(bmp[at])};
}

using ScreenshotTest = ScreenTest;

// The right and bottom edges of a rectangle are not painted, so each call sets one pixel; (1, 0)
// staying black confirms it. Marks in opposite corners show a flipped picture, and their unequal
// channels a swapped colour order.
TEST_F(ScreenshotTest, WholeScreenIsA24BitBmp) {
    DrawRectangle(0, 0, 1, 1, MakeColor(10, 20, 30), 1);
    DrawRectangle(639, 479, 640, 480, MakeColor(200, 150, 100), 1);
    ASSERT_EQ(SaveScreenRegion(0, 0, 640, 480, "ScreenShots/SS0000.bmp", 0, 80, 1, -1), 0);
    std::string bmp = folder_.Read("ScreenShots/SS0000.bmp");
    ASSERT_EQ(bmp.size(), 54u + 640 * 480 * 3);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 10), 54u);      // pixels right after the header
    EXPECT_EQ(Le32(bmp, 14), 40u);      // the plain info header
    EXPECT_EQ(Le32(bmp, 18), 640u);
    EXPECT_EQ(Le32(bmp, 22), 480u);     // positive: bottom-up rows
    EXPECT_EQ(Le16(bmp, 26), 1);
    EXPECT_EQ(Le16(bmp, 28), 24);
    EXPECT_EQ(Le32(bmp, 30), 0u);       // uncompressed
    EXPECT_EQ(Le32(bmp, 34), 640u * 480 * 3);
    EXPECT_EQ(FilePixel(bmp, 0, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(FilePixel(bmp, 639, 479), (Rgb{200, 150, 100}));
    EXPECT_EQ(FilePixel(bmp, 1, 0), (Rgb{0, 0, 0}));
}

// The region's far edges are left out too: 10 to 13 by 10 to 12 is 3 x 2 pixels. Screen pixel (11,
// 10) becomes (1, 0) in the file.
TEST_F(ScreenshotTest, RegionRowsArePaddedToFourBytes) {
    DrawRectangle(11, 10, 12, 11, MakeColor(255, 0, 0), 1);
    ASSERT_EQ(SaveScreenRegion(10, 10, 13, 12, "part.bmp", 0, 80, 1, -1), 0);
    std::string bmp = folder_.Read("part.bmp");
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);
    EXPECT_EQ(Le32(bmp, 18), 3u);
    EXPECT_EQ(Le32(bmp, 22), 2u);
    EXPECT_EQ(FilePixel(bmp, 1, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(FilePixel(bmp, 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(FilePixel(bmp, 1, 1), (Rgb{0, 0, 0}));
}

TEST_F(ScreenshotTest, FailuresWriteNothing) {
    EXPECT_EQ(SaveScreenRegion(0, 0, 640, 480, "NoSuchFolder/SS0000.bmp", 0, 80, 1, -1), -1);
    // Left and right are equal, so the region has no width.
    EXPECT_EQ(SaveScreenRegion(5, 5, 5, 10, "empty.bmp", 0, 80, 1, -1), -1);
    EXPECT_FALSE(folder_.Exists("empty.bmp"));
    // The argument after the name is 2 here and 0 in the calls that save a BMP; this one is
    // refused before any file appears.
    EXPECT_EQ(SaveScreenRegion(0, 0, 640, 480, "other.png", 2, 80, 1, -1), -1);
    EXPECT_FALSE(folder_.Exists("other.png"));
    // A full disk leaves no cut-short picture, and no screenshot is written over.
    {
        // Kept in its own block so that the write of "kept" further down goes through.
        FailingWrites full;
        EXPECT_EQ(SaveScreenRegion(0, 0, 640, 480, "ScreenShots/SS0001.bmp", 0, 80, 1, -1), -1);
    }
    // Asks for an empty folder rather than a missing SS0001.bmp, so a leftover under some other
    // name would be noticed too.
    EXPECT_TRUE(std::filesystem::is_empty("ScreenShots"));
    folder_.Write("ScreenShots/SS0002.bmp", "kept");
    EXPECT_EQ(SaveScreenRegion(0, 0, 640, 480, "ScreenShots/SS0002.bmp", 0, 80, 1, -1), -1);
    EXPECT_EQ(folder_.Read("ScreenShots/SS0002.bmp"), "kept");
}

}  // namespace
