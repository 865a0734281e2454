#include "frame/replay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/title_menu.h"
#include "platform/files.h"
#include "platform/input.h"

uint8_t ReplayInput[kReplayBufferSize] = {};
int32_t ReplayFrame = 0;

const char* const DifficultyWord[kDifficultyCount] = {"easy", "normal", "hard", "super"};

namespace {
// The name counter gives up here; nobody keeps that many runs of one score.
constexpr int kMaxNameSuffix = 99999;

bool ValidDifficulty(int16_t difficulty) { return difficulty >= 0 && difficulty < kDifficultyCount; }
}  // namespace

bool LoadReplayFile(const char* path) {
    if (!path) return false;
    std::string found = FindDataFile(path);
    // Opened without waiting and only as a regular file: a pipe or a device named like a replay
    // would block. One byte more than a replay is read, so that a longer file shows as such.
    std::vector<uint8_t> bytes;
    const char* why = nullptr;
    if (!ReadRegularFile(found.c_str(), kReplayBufferSize, bytes, &why)) {
        ReportFileProblem(found, std::strcmp(why, "too large") == 0 ? "not a replay: longer than one" : why);
        return false;
    }
    if (bytes.size() != static_cast<size_t>(kReplayBufferSize)) {
        ReportFileProblem(found, "not a replay: shorter than one");
        return false;
    }
    std::memcpy(ReplayInput, bytes.data(), kReplayBufferSize);
    return true;
}

bool LoadSavedReplay(int16_t difficulty, const char* name) {
    if (!ValidDifficulty(difficulty) || !name) return false;
    char path[160];
    std::snprintf(path, sizeof path, "replay/%s/%s", DifficultyWord[difficulty], name);
    return LoadReplayFile(path);
}

bool LoadSampleReplay(int16_t difficulty) {
    if (!ValidDifficulty(difficulty)) return false;
    char path[32];
    std::snprintf(path, sizeof path, "dat/mihon%d.rpy", difficulty);
    return LoadReplayFile(path);
}

bool SaveReplayFile(int32_t score) {
    if (!ValidDifficulty(Difficulty)) return false;
    const char* word = DifficultyWord[Difficulty];
    char path[96];
    for (int n = 1; n <= kMaxNameSuffix; ++n) {
        if (n == 1) {
            std::snprintf(path, sizeof path, "replay/%s/%s_%09d.rpy", word, word, score);
        } else {
            std::snprintf(path, sizeof path, "replay/%s/%s_%09d_%d.rpy", word, word, score, n);
        }
        // Never over an earlier run's file of the same score; and a replay that cannot be
        // written whole leaves no file at all.
        if (WriteFileWhole(path, ReplayInput, kReplayBufferSize, /*replace=*/false)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

namespace {
// A pad binding names a bit 0 to 15; any other value (a damaged Option file) names no button.
bool PadBitDown(int pad, int32_t bit) { return bit >= 0 && bit < kPadBitCount && ((pad >> bit) & 1) != 0; }
}  // namespace

int ReadReplayControls() {
    unsigned char keys[kKeyCodeCount] = {};
    GetKeyboardSnapshot(keys);
    int pad = GetPadButtons(1);
    bool jump = PadBitDown(pad, PadBinding[1]) || keys[KeyBinding[5] & 0xFF] != 0;
    if (jump) return 2;
    bool shot = PadBitDown(pad, PadBinding[0]) || keys[KeyBinding[4] & 0xFF] != 0;
    return shot ? 1 : 0;
}

int16_t ReplayControls() {
    int16_t mode = GetPlayMode();
    if (mode != kPlayReplay) return mode;
    int r = ReadReplayControls();
    if (r == 1 && DemoPlay == 0) {
        FastForward = 1;
        return 1;
    }
    FastForward = 0;
    FrameSkip = 0;
    // Any control ends the attract demo: it is watched, not steered.
    if (r != 0) ReturnToTitle = 1;
    return static_cast<int16_t>(r);
}
