#include "field/stage_events.h"

#include "field/stage_map.h"
#include "frame/game_state.h"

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

// The shift from warp point A to B, only in stage 4, the one stage built around the warp.
double WarpX(double x) {
    if (StageNumber == 4 && WarpActive == 1) return x + (WarpPointB.x - WarpPointA.x);
    return x;
}

double WarpY(double y) {
    if (StageNumber == 4 && WarpActive == 1) return y + (WarpPointB.y - WarpPointA.y);
    return y;
}
