// Game-wide settings: their start values and the Option files that keep them between runs.
#pragma once
#include <cstdint>

// By difficulty: 0 EASY, 1 NORMAL, 2 HARD, 3 SUPER HARD.
constexpr int kDifficultyCount = 4;
constexpr int kBonusKinds = 4;
// The highest stage reached means the last stage was cleared.
constexpr int16_t kStageReachedMax = 7;

// High score and highest stage reached (1 to 7) of each difficulty.
extern int32_t HiScore[kDifficultyCount];
extern int16_t StageReached[kDifficultyCount];
// Bonus points by difficulty; entry 3 is paid per second of time left.
extern int32_t BonusTable[kDifficultyCount][kBonusKinds];

// Start values, then every Option file.
void InitSettings();

// Readers of the binding, score and stage files.
void LoadKeyConfig();
void LoadHighScores();
void LoadStageReached();

// Writers; the score and stage files are written in START runs only.
void SaveKeyConfig();
void SaveHiScore(int16_t difficulty);
void SaveStageReached(int16_t difficulty, int16_t stage);

// One Option file holds one decimal integer and a line end. A file that is missing, is no
// regular file, holds no number or one outside the value's range leaves the value as it was.
void ReadOptionFile(const char* path, int32_t& value);
void ReadOptionFile(const char* path, int16_t& value);
// Fails silently: the game carries on with the value in memory.
void WriteOptionFile(const char* path, int32_t value);
