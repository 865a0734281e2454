#include "platform/picture.h"

#include "platform/sdl/sdl_internal.h"

// Stand-in until picture loading lands: every load fails, so nothing is drawn.
namespace sdl_backend {
void ShutdownPictures() {}
}  // namespace sdl_backend

int LoadImageFile(const char*, int) { return -1; }
int LoadImageTiles(const char*, int total, int, int, int, int, int* out, int) {
    for (int i = 0; i < total; ++i) out[i] = -1;
    return -1;
}
int CreateSubImage(int, int, int, int, int) { return -1; }
int DeleteImage(int, int) { return 0; }
