// Pictures for the generator and the tests: an RGB picture in memory and its BMP and PNG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, rows top to bottom

    RgbImage() = default;
    RgbImage(int w, int h, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
    void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b);  // ignores points outside
    void Get(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const;
    void FillRect(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b);
};

// Uncompressed 24-bit BMP, bottom-up rows padded to 4 bytes.
std::vector<uint8_t> EncodeBmp(const RgbImage& image);
// 8-bit RGB PNG, written with fixed settings so that the bytes are the same on every machine.
std::vector<uint8_t> EncodePng(const RgbImage& image);
bool WriteBmp(const std::string& path, const RgbImage& image);
bool WritePng(const std::string& path, const RgbImage& image);
