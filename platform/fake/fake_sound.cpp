#include "platform/sound.h"

#include <string>

#include "platform/fake/fake_platform.h"

using fake::Record;

int SetSoundLoadMode(int mode) { Record("SetSoundLoadMode " + std::to_string(mode)); return 0; }
int LoadSoundFile(const char* path, int, int) { Record(std::string("LoadSoundFile ") + path); return -1; }
int SetSoundVolume(int, int) { return 0; }
int PlaySoundHandle(int handle, int type, int) {
    Record("PlaySoundHandle " + std::to_string(handle) + " " + std::to_string(type));
    return handle > 0 ? 0 : -1;
}
int IsSoundPlaying(int) { return 0; }
int StopSound(int) { return 0; }
int DeleteSound(int, int) { return 0; }
int DeleteAllSounds(int) { Record("DeleteAllSounds"); return 0; }
