/*
 * Keeps a list of sounds with a path, a volume and a playing flag, but plays nothing.
 * LoadSoundFile adds an entry and the other calls look it up by handle. No sound ends by itself: a
 * test calls EndSound for that. Platform calls other than IsSoundPlaying are logged before the
 * handle is checked, so failed ones show in the log too.
 */
#include "platform/sound.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/files.h"

using fake::Record;

namespace {

struct FakeSound {
    int handle;
    std::string path;
    int volume;
    int playType;
    bool playing;
};

std::vector<FakeSound> sounds;
// Handles count up from a number of their own, so that a test mixing them up with picture
// handles or indices shows.
constexpr int kFirstHandle = 5001;
int nextHandle = kFirstHandle;

// The pointer holds only until the next load or delete, which may move the list's entries.
FakeSound* Find(int handle) {
    for (FakeSound& s : sounds)
        if (s.handle == handle) return &s;
    return nullptr;
}

std::string Args(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }

}  // namespace

namespace fake {

int SoundCount() { return static_cast<int>(sounds.size()); }

std::string SoundPath(int handle) {
    const FakeSound* s = Find(handle);
    return s ? s->path : "";
}

int SoundVolume(int handle) {
    const FakeSound* s = Find(handle);
    return s ? s->volume : -1;
}

void EndSound(int handle) {
    FakeSound* s = Find(handle);
    // Type 3 has no end to reach, so it plays on until it is stopped or removed.
    if (s && s->playType != 3) s->playing = false;
}

void ResetSounds() {
    sounds.clear();
    // Numbering starts again at 5001, so a test sees the same handles whatever ran before it.
    nextHandle = kFirstHandle;
}

}  // namespace fake

int SetSoundLoadMode(int mode) {
    Record("SetSoundLoadMode " + std::to_string(mode));
    return 0;
}

int LoadSoundFile(const char* path, int, int) {
    Record(std::string("LoadSoundFile ") + path);
    std::error_code ec;
    // With an error code passed in, a file system error does not throw. A missing file or a folder
    // answers -1 and uses up no handle.
    if (!std::filesystem::is_regular_file(FindDataFile(path), ec)) return -1;
    // The path is kept as the caller gave it, not as FindDataFile found it.
    sounds.push_back({nextHandle, path, 255, 0, false});
    return nextHandle++;
}

int SetSoundVolume(int volume, int handle) {
    Record("SetSoundVolume " + Args(volume, handle));
    FakeSound* s = Find(handle);
    if (!s) return -1;
    // A volume of 300 is kept as 255, though the log shows 300.
    s->volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
    return 0;
}

int PlaySoundHandle(int handle, int type, int) {
    Record("PlaySoundHandle " + Args(handle, type));
    FakeSound* s = Find(handle);
    if (!s) return -1;
    s->playType = type;
    s->playing = true;
    return 0;
}

int IsSoundPlaying(int handle) {
    const FakeSound* s = Find(handle);
    return s && s->playing ? 1 : 0;
}

int StopSound(int handle) {
    Record("StopSound " + std::to_string(handle));
    FakeSound* s = Find(handle);
    if (!s) return -1;
    s->playing = false;
    return 0;
}

int DeleteSound(int handle, int) {
    Record("DeleteSound " + std::to_string(handle));
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].handle == handle) {
            sounds.erase(sounds.begin() + static_cast<long>(i));
            return 0;
        }
    }
    return -1;
}

int DeleteAllSounds(int) {
    Record("DeleteAllSounds");
    // nextHandle is left alone: after 5001 and 5002 the next load gets 5003, so old handles stay
    // dead.
    sounds.clear();
    return 0;
}
