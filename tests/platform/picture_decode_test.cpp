// Pictures as ordinary tools write them, and the word the loader gives for one it refuses.
#include <png.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/platform/screen_fixture.h"
#include "tools/toolkit/file_io.h"

namespace {

using PictureDecodeTest = ScreenTest;

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A 16-bit PNG with no gAMA or sRGB chunk, as Pillow and GIMP write one: each sample is the
// given 8-bit value in the high byte and `low` in the low one.
std::vector<uint8_t> Png16(int width, int height, int colourType, bool interlaced, uint8_t low,
                           uint8_t (*sample)(int x, int y, int channel)) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, width, height, 16, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    int channels = png_get_channels(png, info);
    std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(width * channels * 2));
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                rows[y][(x * channels + c) * 2] = sample(x, y, c);
                rows[y][(x * channels + c) * 2 + 1] = low;
            }
        }
        rowPointers.push_back(rows[y].data());
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

uint8_t Gradient(int x, int y, int channel) { return static_cast<uint8_t>(38 + x * 20 + y * 7 + channel * 50); }
// Alpha all solid, so that the drawn pixel is the sample itself.
uint8_t GradientRgba(int x, int y, int channel) { return channel == 3 ? 255 : Gradient(x, y, channel); }
uint8_t GradientGreyAlpha(int x, int y, int channel) { return channel == 1 ? 255 : Gradient(x, y, 0); }

// 16-bit samples come to 8 bits straight from their high byte, with no gamma conversion the file
// does not ask for; interlaced files as well as plain ones.
TEST_F(PictureDecodeTest, SixteenBitPngsComeOutAsTheirHighBytes) {
    struct Case {
        const char* name;
        int colourType;
        bool interlaced;
        uint8_t low;
        uint8_t (*sample)(int x, int y, int channel);
    } cases[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, false, 0x26, Gradient},
        {"rgb_interlaced", PNG_COLOR_TYPE_RGB, true, 0xFF, Gradient},
        {"rgba_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, true, 0x00, GradientRgba},
        {"grey", PNG_COLOR_TYPE_GRAY, false, 0x80, Gradient},
        {"grey_alpha_interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, true, 0x80, GradientGreyAlpha},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.name) + ".png";
        ASSERT_TRUE(WriteFileBytes(name, Png16(9, 9, c.colourType, c.interlaced, c.low, c.sample)));
        int h = LoadImageFile(name.c_str(), 0);
        ASSERT_GT(h, 0) << name;
        Fill(Rgb{0, 0, 0});
        DrawImage(0, 0, h, 0);
        bool colour = c.colourType & PNG_COLOR_MASK_COLOR;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                Rgb want = colour ? Rgb{Gradient(x, y, 0), Gradient(x, y, 1), Gradient(x, y, 2)}
                                  : Rgb{Gradient(x, y, 0), Gradient(x, y, 0), Gradient(x, y, 0)};
                ASSERT_EQ(Pixel(x, y), want) << name << " at " << x << "," << y;
            }
        }
        DeleteImage(h, 0);
    }
}

// One line on standard error for each file refused, saying why, however often it is asked for.
TEST_F(PictureDecodeTest, EachRefusedFileIsNamedOnceWithItsReason) {
    WriteFileText("text.bmp", "not a picture at all, just some words");
    std::vector<uint8_t> png = Png16(9, 9, PNG_COLOR_TYPE_RGB, false, 0, Gradient);
    png.resize(png.size() - 30);
    WriteFileBytes("cut.png", png);
    mkdir("folder.png", 0755);
    mkfifo("pipe.bmp", 0644);
    testing::internal::CaptureStderr();
    for (int again = 0; again < 3; ++again) {
        for (const char* name : {"missing.bmp", "text.bmp", "cut.png", "folder.png", "pipe.bmp"})
            EXPECT_EQ(LoadImageFile(name, 0), -1) << name;
    }
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "tolvarin: missing.bmp: not found\n"
              "tolvarin: text.bmp: not a BMP or PNG picture\n"
              "tolvarin: cut.png: cut short\n"
              "tolvarin: folder.png: not a regular file\n"
              "tolvarin: pipe.bmp: not a regular file\n");
}

}  // namespace
