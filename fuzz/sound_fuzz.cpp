// Any bytes as a sound file, through the loader the game uses: a WAV is decoded whole at load, an
// Ogg Vorbis stream while it plays, looped and once; neither may read or write outside its buffers.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_files.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sound.h"

namespace {

// About two seconds of the mix, decoding ahead as the message pump does.
void PlayFor(int handle, int playType) {
    PlaySoundHandle(handle, playType, 1);
    int16_t mix[1024 * 2];
    for (int i = 0; i < 90 && IsSoundPlaying(handle); ++i) {
        sdl_backend::UpdateAudio();
        sdl_backend::MixAudio(mix, 1024);
    }
    StopSound(handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterFuzzFolder({});
    WriteFuzzFile("sound", data, size);
    int handle = LoadSoundFile("sound", 3, -1);
    if (handle > 0) {
        PlayFor(handle, 1);
        PlayFor(handle, 3);
        DeleteSound(handle, 0);
    }
    return 0;
}
