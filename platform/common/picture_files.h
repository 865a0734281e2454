// Recognising picture files by their first bytes, whatever their name ends in.
#pragma once
#include <cstddef>
#include <string>

enum class PictureFormat { None, Bmp, Png };

// The largest side either backend accepts, far above any sheet of the game and within what
// graphics cards take as one texture; a damaged header cannot ask for gigabytes of pixels.
constexpr int kMaxPictureSide = 8192;

// The format and size stated in the file's header; None for anything that is not a regular
// file holding a BMP or PNG header of a size from 1 to kMaxPictureSide each way, with why saying
// which (when given).
PictureFormat ReadPictureHeader(const std::string& path, int& width, int& height, const char** why = nullptr);
// The same from the file's first bytes (26 are enough).
PictureFormat PictureFormatOf(const unsigned char* head, size_t size, int& width, int& height, const char** why = nullptr);
