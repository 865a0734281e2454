#include "platform/sound.h"

#include "platform/sdl/sdl_internal.h"

// Stand-in until the mixer lands: no sound loads, so nothing plays.
namespace sdl_backend {
void InitAudio() {}
void PauseAudio(bool) {}
void UpdateAudio() {}
void ShutdownAudio() {}
}  // namespace sdl_backend

int SetSoundLoadMode(int) { return 0; }
int LoadSoundFile(const char*, int, int) { return -1; }
int SetSoundVolume(int, int) { return 0; }
int PlaySoundHandle(int, int, int) { return -1; }
int IsSoundPlaying(int) { return 0; }
int StopSound(int) { return 0; }
int DeleteSound(int, int) { return 0; }
int DeleteAllSounds(int) { return 0; }
