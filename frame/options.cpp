#include "frame/options.h"

int32_t HiScore[kDifficultyCount] = {};
int16_t StageReached[kDifficultyCount] = {};
int32_t BonusTable[kDifficultyCount][kBonusKinds] = {};

void InitSettings() {
    // Stand-in until this lands.
}

void LoadKeyConfig() {
    // Stand-in until this lands.
}

void LoadHighScores() {
    // Stand-in until this lands.
}

void LoadStageReached() {
    // Stand-in until this lands.
}

void SaveKeyConfig() {
    // Stand-in until this lands.
}

void SaveHiScore(int16_t) {
    // Stand-in until this lands.
}

void SaveStageReached(int16_t, int16_t) {
    // Stand-in until this lands.
}
