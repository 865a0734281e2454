// The run from its start through each stage's tally to its end.
#pragma once
#include <cstdint>

// The pair of extra units carried: (1,2) 0, (1,3) 1, (1,4) 2, (2,3) 3, (2,4) 4, (3,4) 5.
extern int16_t WeaponCombo;
// The game-over prompt's answer: 0 YES, 1 NO.
extern int16_t SaveReplayCursor;

void StartGame();
// Stage clear and its tally.
void UpdateStageClear();
void DrawStageResult();
// Game end, game over and all clear.
void UpdateGameOver();
void DrawGameOverScreen();
