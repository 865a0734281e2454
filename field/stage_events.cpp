#include "field/stage_events.h"

uint8_t WallOpened;
uint8_t MidBossDown;
uint8_t BossGateDestroyedFlag;
int16_t StageProgressCounter;
int16_t StageWorkValue;
int16_t WaveSlowdownTimer;
int16_t Stage4Section;
int16_t BackgroundSet;
uint8_t FarBackgroundScrolls;
uint8_t WarpActive;

void OpenRegionA() {
    // Stand-in until this lands.
}

void ClearRegionB() {
    // Stand-in until this lands.
}

void UpdateStageEvents(int16_t stage) {
    // Stand-in until this lands.
    (void)stage;
}

void ApplyWarpToScroll(int16_t stage) {
    // Stand-in until this lands.
    (void)stage;
}

double WarpX(double x) {
    // Stand-in until this lands.
    return x;
}

double WarpY(double y) {
    // Stand-in until this lands.
    return y;
}
