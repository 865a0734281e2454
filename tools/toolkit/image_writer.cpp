/*
 * Draws into a packed RGB buffer and encodes it as BMP or PNG in memory before anything reaches
 * the disk. FillRect draws through Set, so shapes are clipped at the picture's edges. The BMP
 * bytes are laid out by hand, while libpng produces the PNG and passes its output back through
 * AppendToVector.
 */
#include "tools/toolkit/image_writer.h"

#include <png.h>

#include "tools/toolkit/file_io.h"

RgbImage::RgbImage(int w, int h, uint8_t r, uint8_t g, uint8_t b) : width(w), height(h) {
    // The buffer needs its full size before FillRect, since Set writes by index.
    rgb.resize(static_cast<size_t>(w) * h * 3);
    FillRect(0, 0, w, h, r, g, b);
}

void RgbImage::Set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
}

// The point must lie inside the picture; only Set checks.
void RgbImage::Get(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const {
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    r = rgb[i];
    g = rgb[i + 1];
    b = rgb[i + 2];
}

void RgbImage::FillRect(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) Set(xx, yy, r, g, b);
}

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Memory needs no flushing, but a null callback would make libpng fall back on its own, which
// expects a FILE.
void NoFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> EncodeBmp(const RgbImage& image) {
    // Rounds up to a multiple of 4: a row 5 pixels wide has 15 bytes and takes 16, one of them
    // padding.
    uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
    uint32_t dataSize = rowBytes * image.height;
    std::vector<uint8_t> out;
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
    // Pixels start at byte 54, after a 14-byte file header and a 40-byte info header.
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, image.width);
    Put32(out, image.height);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // A positive height in the header means the bottom row comes first; each pixel is stored blue,
    // green, red.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t r, g, b;
            image.Get(x, y, r, g, b);
            out.push_back(b);
            out.push_back(g);
            out.push_back(r);
        }
        for (uint32_t pad = image.width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> EncodePng(const RgbImage& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error inside libpng jumps back to this setjmp and enters the branch, which frees both
    // structs and drops the partial output.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToVector, NoFlush);
    png_set_compression_level(png, 9);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&image.rgb[static_cast<size_t>(y) * image.width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WriteBmp(const std::string& path, const RgbImage& image) { return WriteFileBytes(path, EncodeBmp(image)); }

bool WritePng(const std::string& path, const RgbImage& image) {
    std::vector<uint8_t> bytes = EncodePng(image);
    // WriteFileBytes accepts an empty buffer, so without this test a failed encode would leave an
    // empty file and count as success.
    return !bytes.empty() && WriteFileBytes(path, bytes);
}
