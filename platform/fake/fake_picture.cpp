#include "platform/picture.h"

#include <string>

#include "platform/fake/fake_platform.h"

using fake::Record;

int LoadImageFile(const char* path, int) { Record(std::string("LoadImageFile ") + path); return -1; }
int LoadImageTiles(const char* path, int total, int, int, int, int, int* out, int) {
    Record(std::string("LoadImageTiles ") + path);
    for (int i = 0; i < total; ++i) out[i] = -1;
    return -1;
}
int CreateSubImage(int, int, int, int, int) { return -1; }
int DeleteImage(int, int) { return 0; }
