// The run from its start through each stage's tally to its end.
#pragma once
#include <cstdint>

// The pair of extra units carried: (1,2) 0, (1,3) 1, (1,4) 2, (2,3) 3, (2,4) 4, (3,4) 5.
extern int16_t WeaponCombo;
// The game-over prompt's answer: 0 YES, 1 NO.
extern int16_t SaveReplayCursor;

// Frames of the stage-clear scene after its first: the tally shows on frames 1 to 240.
constexpr int32_t kStageClearFrames = 240;
// The game-over scenes ask "SAVE REPLAY?" (or, without the question, end) after this many frames,
// and go back to the opening by themselves after kGameOverTimeout.
constexpr int32_t kGameOverPromptFrames = 120;
constexpr int32_t kGameOverTimeout = 6000;

// The caller has set the play mode, Difficulty, DemoPlay, PracticeStage and, for START and
// PRACTICE, the units taken.
void StartGame();
// Stage clear and its tally.
void UpdateStageClear();
void DrawStageResult();
// Game end (999), game over (1000) and all clear (1001).
void UpdateGameOver();
void DrawGameOverScreen();
