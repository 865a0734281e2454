// Any bytes as a picture file, through the loader the game uses: a picture is made or -1 comes
// back, and neither the BMP nor the PNG decoder reads or writes outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include "platform/draw.h"
#include "platform/picture.h"
#include "platform/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        EnterFuzzFolder({});
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ChangeWindowMode(1);
        if (InitLibrary() != 0) std::abort();
        started = true;
    }
    WriteFuzzFile("picture", data, size);
    int whole = LoadImageFile("picture", 0);
    if (whole > 0) {
        DrawImage(0, 0, whole, 1);
        DeleteImage(whole, 0);
    }
    int cells[6];
    if (LoadImageTiles("picture", 6, 3, 2, 5, 4, cells, 0) == 0) {
        for (int c : cells) DeleteImage(c, 0);
    }
    return 0;
}
