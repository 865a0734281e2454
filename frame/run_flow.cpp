#include "frame/run_flow.h"

int16_t WeaponCombo = 0;
int16_t SaveReplayCursor = 0;

void StartGame() {
    // Stand-in until this lands.
}

void UpdateStageClear() {
    // Stand-in until this lands.
}

void DrawStageResult() {
    // Stand-in until this lands.
}

void UpdateGameOver() {
    // Stand-in until this lands.
}

void DrawGameOverScreen() {
    // Stand-in until this lands.
}
