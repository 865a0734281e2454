// Recognising picture files by their first bytes, whatever their name ends in.
#pragma once
#include <string>

enum class PictureFormat { None, Bmp, Png };

// The largest side either backend accepts; larger pictures fail to load instead of asking for
// gigabytes of pixels.
constexpr int kMaxPictureSide = 16384;

// The format and size stated in the file's header; None for anything that is not a regular
// file holding a BMP or PNG header of a size from 1 to kMaxPictureSide each way.
PictureFormat ReadPictureHeader(const std::string& path, int& width, int& height);
