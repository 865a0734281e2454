// Reading a picture's format and size from its header alone, as the recording fake does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/common/picture_files.h"
#include "tests/support/work_folder.h"
#include "tools/toolkit/file_io.h"
#include "tools/toolkit/image_writer.h"

namespace {

// Takes its bytes by value, so the caller's picture stays whole for the next case. The lowest byte
// goes first, as BMP headers store numbers: -3 becomes FD FF FF FF. The four bytes from `at` must
// already exist.
std::vector<uint8_t> WithLe32(std::vector<uint8_t> bytes, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 255);
    return bytes;
}
// Highest byte first, as PNG stores its numbers: 0x7FFFFFFF becomes 7F FF FF FF.
std::vector<uint8_t> WithBe32(std::vector<uint8_t> bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>((v >> (8 * (3 - i))) & 255);
    return bytes;
}

TEST(PictureHeaderTest, GivesFormatAndSizeOrNone) {
    WorkFolder folder;
    std::vector<uint8_t> bmp = EncodeBmp(RgbImage(5, 3)), png = EncodePng(RgbImage(7, 2));
    // Offsets 18 and 22 are a BMP's width and height, and 20 is a PNG's height. A negative BMP
    // height means rows stored from the top, so -3 must be read as 3. The 20 bytes kept of
    // short.png end just after the width, with the height missing.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        PictureFormat format;
        int w, h;
    } cases[] = {
        {"a.bmp", bmp, PictureFormat::Bmp, 5, 3},
        {"b.png", png, PictureFormat::Png, 7, 2},
        {"png_named.bmp", png, PictureFormat::Png, 7, 2},
        {"top_down.bmp", WithLe32(bmp, 22, -3), PictureFormat::Bmp, 5, 3},
        {"zero.bmp", WithLe32(bmp, 18, 0), PictureFormat::None, 0, 0},
        {"huge.bmp", WithLe32(bmp, 18, 100000), PictureFormat::None, 0, 0},
        {"huge.png", WithBe32(png, 20, 0x7FFFFFFF), PictureFormat::None, 0, 0},
        {"short.png", std::vector<uint8_t>(png.begin(), png.begin() + 20), PictureFormat::None, 0, 0},
        {"text.bmp", {'h', 'e', 'l', 'l', 'o'}, PictureFormat::None, 0, 0},
        {"empty.png", {}, PictureFormat::None, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(c.name, c.bytes));
        int w = 0, h = 0;
        EXPECT_EQ(ReadPictureHeader(c.name, w, h), c.format) << c.name;
        if (c.format != PictureFormat::None) {
            EXPECT_EQ(w, c.w) << c.name;
            EXPECT_EQ(h, c.h) << c.name;
        }
    }
    // Left unset because only the returned format is looked at from here on.
    int w, h;
    EXPECT_EQ(ReadPictureHeader("missing.bmp", w, h), PictureFormat::None);
    mkdir("folder.bmp", 0755);
    EXPECT_EQ(ReadPictureHeader("folder.bmp", w, h), PictureFormat::None);
}

}  // namespace
