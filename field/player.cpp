#include "field/player.h"

PlayerStateRecord PlayerState;
uint8_t JumpHeld;
int16_t LastWeapon;

double ScrollX;
double ScrollY;
double CameraMinX;
double CameraMaxX;
int32_t CameraFloorY;
double CameraFloorSmooth;
int32_t CameraLeadX;
int32_t CameraLeadY;

int32_t CameraZoneStartX[kCameraZoneCount];
int32_t CameraZoneEndX[kCameraZoneCount];
int32_t CameraZoneFloorY[kCameraZoneCount];
int16_t CameraZoneFloorOffset[kCameraZoneCount];
int32_t CameraHoldX;
int32_t CameraHoldY;
int32_t CameraHoldStops[2];
int16_t CannonWallSunkFlag;
int32_t LeftLockX;
uint8_t LeftLockEngaged;
int32_t RightLockX;
uint8_t RightLockEngaged;

int16_t TotalLife() {
    // Stand-in until this lands.
    return 0;
}

int16_t TotalMaxLife() {
    // Stand-in until this lands.
    return 0;
}

void SetUnitsLife(int16_t value) {
    // Stand-in until this lands.
    (void)value;
}

void HealUnits(int16_t value) {
    // Stand-in until this lands.
    (void)value;
}

void UpdatePlayer() {
    // Stand-in until this lands.
}

void UpdateDrive() {
    // Stand-in until this lands.
}

void ResetForNewGame() {
    // Stand-in until this lands.
}

void InitStage(int16_t stage) {
    // Stand-in until this lands.
    (void)stage;
}
