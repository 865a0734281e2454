#include "frame/replay.h"

uint8_t ReplayInput[kReplayBufferSize] = {};
int32_t ReplayFrame = 0;

const char* const DifficultyWord[kDifficultyCount] = {"easy", "normal", "hard", "super"};

void LoadReplayFile(const char*) {
    // Stand-in until this lands.
}

void SaveReplayFile(int32_t) {
    // Stand-in until this lands.
}

int16_t ReplayControls() {
    // Stand-in until this lands.
    return 0;
}

int ReadReplayControls() {
    // Stand-in until this lands.
    return 0;
}
