#include "field/camera.h"

#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"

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

namespace {
// The play field the camera frames, and where it holds the craft: the middle across, mid-height down.
constexpr double kViewWidth = 640;
constexpr double kViewHeight = 420;
constexpr double kHoldScreenX = 320;
constexpr double kHoldScreenY = 210;
// Per-frame steps: the scroll catches up sideways at 8; the floor drops toward a lower one at 16
// and rises toward a higher one at 8.
constexpr double kScrollStep = 8;
constexpr double kFloorDownStep = 16;
constexpr double kFloorUpStep = 8;
constexpr int32_t kFirstPlayFrame = 160;

// The first floor zone that holds the craft sets the floor; an airborne craft keeps the one it had,
// so a jump over a zone's edge does not pull the view up or down.
void ChooseCameraFloor() {
    bool inZone = false;
    for (int k = 0; k < kCameraZoneCount; ++k) {
        if (CameraZoneStartX[k] >= 0 && CameraZoneStartX[k] <= PlayerState.x &&
            PlayerState.x <= CameraZoneEndX[k] &&
            PlayerState.y < CameraZoneFloorY[k] + CameraZoneFloorOffset[k]) {
            if (PlayerState.airFrames == 0 || CameraFloorY == 0) CameraFloorY = CameraZoneFloorY[k];
            inZone = true;
            break;
        }
    }
    if (!inZone || CameraFloorY == 0) CameraFloorY = MapHeight * 40;
}

void ChooseViewLimits() {
    if (LeftLockX != -1 && PlayerState.x > LeftLockX) LeftLockEngaged = 1;
    if (RightLockX != -1 && PlayerState.x < RightLockX) RightLockEngaged = 1;

    if (CameraHoldY >= 0 && PlayerState.y < CameraHoldY) {
        CameraMinX = CameraHoldX;
        CameraMaxX = CameraHoldStops[CannonWallSunkFlag != 0 ? 1 : 0];
    } else {
        CameraMinX = 0;
        CameraMaxX = MapWidth * 40;
    }
    // A lock keeps one cell beyond its marker in view.
    if (LeftLockEngaged) CameraMinX = LeftLockX - 40;
    if (RightLockEngaged) CameraMaxX = RightLockX + 40;
}

void ScrollAcross() {
    double t = PlayerState.x + CameraLeadX;
    double target;
    if (t < CameraMinX + kHoldScreenX) {
        target = -CameraMinX;
    } else if (t > CameraMaxX - kHoldScreenX) {
        target = kViewWidth - CameraMaxX;
    } else {
        target = kHoldScreenX - t;
    }
    if (StageFrame == kFirstPlayFrame) ScrollX = target;
    ScrollX = Approach(ScrollX, target > ScrollX ? kScrollStep : -kScrollStep, target);
}

// The floor the view stops at follows CameraFloorY gradually, starting from the view's bottom
// edge, so a floor far from the view does not make the catch-up wait.
void SmoothFloor() {
    double bottom = kViewHeight - ScrollY;
    if (CameraFloorY > CameraFloorSmooth) {
        if (CameraFloorSmooth < bottom) CameraFloorSmooth = bottom;
        CameraFloorSmooth = CameraFloorSmooth + kFloorDownStep;
        if (CameraFloorSmooth > CameraFloorY) CameraFloorSmooth = CameraFloorY;
    } else if (CameraFloorY < CameraFloorSmooth) {
        if (CameraFloorSmooth > bottom) CameraFloorSmooth = bottom;
        CameraFloorSmooth = CameraFloorSmooth - kFloorUpStep;
        if (CameraFloorSmooth < CameraFloorY) CameraFloorSmooth = CameraFloorY;
    }
}

// No per-frame limit down: the craft stays at screen y 210 between the map's top and the floor.
void ScrollDown() {
    double t = PlayerState.y + CameraLeadY;
    if (t < kHoldScreenY) {
        ScrollY = 0;
    } else if (t > CameraFloorSmooth - kHoldScreenY) {
        ScrollY = kViewHeight - CameraFloorSmooth;
    } else {
        ScrollY = kHoldScreenY - t;
    }
}
}  // namespace

void UpdateCamera() {
    ChooseCameraFloor();
    if (StageFrame == kFirstPlayFrame) {
        ScrollY = CameraFloorY;
        CameraFloorSmooth = CameraFloorY;
        CameraMinX = 0;
        CameraMaxX = MapWidth * 40;
    }
    ChooseViewLimits();
    ScrollAcross();
    SmoothFloor();
    ScrollDown();
}
