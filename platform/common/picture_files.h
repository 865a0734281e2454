// Recognising picture files by their first bytes, whatever their name ends in.
#pragma once
#include <string>

enum class PictureFormat { None, Bmp, Png };

// The largest side either backend accepts, far above any sheet of the game and within what
// graphics cards take as one texture; a damaged header cannot ask for gigabytes of pixels.
constexpr int kMaxPictureSide = 8192;

// The format and size stated in the file's header; None for anything that is not a regular
// file holding a BMP or PNG header of a size from 1 to kMaxPictureSide each way.
PictureFormat ReadPictureHeader(const std::string& path, int& width, int& height);
