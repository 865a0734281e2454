#include "field/stage_events.h"

#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/game_state.h"
#include "objects/effects.h"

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

namespace {

// Collision kinds from 48 up are stop markers for walkers; they outlive the wall they stand in.
constexpr int32_t kFirstStopMarkerKind = 48;

// The craft's x at which the stage-1 wall breaks, a little before it comes into reach.
constexpr double kStage1WallBreakX = 3480;

// One piece of rubble thrown as the stage-1 wall breaks: its effect code says kind and start frame.
struct Debris {
    double x;
    double y;
    int16_t code;
    int16_t direction;
    double speed;
};

// Thrown back over the craft (directions between left and straight up), the nearest columns fastest.
constexpr Debris kStage1WallDebris[] = {
    {3680, 360, 140, 576, 6.2}, {3680, 440, 130, 576, 6},   {3680, 520, 150, 576, 6.4},
    {3720, 280, 151, 608, 5.4}, {3720, 320, 151, 608, 5.4}, {3720, 440, 141, 608, 5.2},
    {3720, 520, 131, 608, 5},   {3720, 560, 131, 608, 5},   {3760, 280, 130, 608, 4},
    {3760, 360, 130, 608, 4},   {3760, 440, 150, 608, 4.4}, {3760, 520, 140, 608, 4.2},
    {3800, 320, 141, 576, 3.2}, {3800, 360, 141, 576, 3.2}, {3800, 440, 131, 576, 3},
    {3800, 520, 151, 576, 3.4}, {3800, 560, 151, 576, 3.4}, {3840, 280, 150, 608, 2.4},
    {3840, 360, 150, 608, 2.4}, {3840, 440, 140, 608, 2.2}, {3840, 520, 130, 608, 2},
};

// The cells of a region that lie within the map. A map that lacks one of a region's two markers
// leaves a corner at -1; such a region has no cells at all, rather than reaching from the map's
// edge to the marker that is there.
struct CellSpan {
    int32_t firstColumn;
    int32_t lastColumn;
    int32_t firstRow;
    int32_t lastRow;
};

CellSpan CellsOf(const MapRegion& r) {
    if (r.firstColumn < 0 || r.firstRow < 0 || r.lastColumn < 0 || r.lastRow < 0) return {0, -1, 0, -1};
    int32_t width = MapWidth < kMapMaxWidth ? MapWidth : kMapMaxWidth;
    int32_t height = MapHeight < kMapMaxHeight ? MapHeight : kMapMaxHeight;
    CellSpan s{r.firstColumn, r.lastColumn, r.firstRow, r.lastRow};
    if (s.lastColumn >= width) s.lastColumn = width - 1;
    if (s.lastRow >= height) s.lastRow = height - 1;
    return s;
}

bool WarpPointsSet() {
    return WarpPointA.x >= 0 && WarpPointA.y >= 0 && WarpPointB.x >= 0 && WarpPointB.y >= 0;
}

void BreakStage1Wall() {
    for (int32_t cx = 92; cx <= 101; cx += 3) {
        for (int32_t cy = 9; cy <= 12; cy += 3) SpawnSparkBurst(cx * 40, cy * 40);
    }
    for (const Debris& d : kStage1WallDebris) SpawnEffectCoded(d.x, d.y, d.code, d.direction, d.speed);
    OpenRegionA();
}

void UpdateStage4Events() {
    const double x = PlayerState.x;
    const double y = PlayerState.y;
    // A warp needs both its ends; a map with one of them missing would throw the craft to nowhere.
    WarpActive = 0;
    if (WarpPointsSet() && x <= WarpPointA.x && y >= WarpPointA.y) WarpActive = 1;
    if (Stage4Section == 0) {
        if (x >= 4000 && y <= 200) {
            Stage4Section = 1;
        } else if (x >= 4000 && y >= 400) {
            Stage4Section = 2;
        }
    }
    if (BackgroundSet == 0 && x >= 2000 && y >= 480) BackgroundSet = 1;
    FarBackgroundScrolls = BackgroundSet == 1 ? 1 : 0;
}

}  // namespace

// The flag is set even when the map has no region: actors waiting for the wall go on, and the
// stage-1 break, which ends on this flag, happens only once.
void OpenRegionA() {
    CellSpan s = CellsOf(RegionA);
    for (int32_t col = s.firstColumn; col <= s.lastColumn; ++col) {
        for (int32_t row = s.firstRow; row <= s.lastRow; ++row) {
            if (MapCollision[row][col] < kFirstStopMarkerKind) MapCollision[row][col] = -1;
            MapForeground[row][col] = -1;
        }
    }
    WallOpened = 1;
}

// Only the drawing changes: what the craft collides with there stays.
void ClearRegionB() {
    CellSpan s = CellsOf(RegionB);
    for (int32_t col = s.firstColumn; col <= s.lastColumn; ++col) {
        for (int32_t row = s.firstRow; row <= s.lastRow; ++row) MapTerrain[row][col] = -1;
    }
    MidBossDown = 1;
}

void UpdateStageEvents(int16_t stage) {
    switch (stage) {
        case 1:
            if (WallOpened == 0 && PlayerState.x >= kStage1WallBreakX) BreakStage1Wall();
            break;
        case 2:
            // The first camera zone takes the craft in only while it is 40 pixels above the zone's floor.
            if (CameraZoneFloorOffset[0] == 0) CameraZoneFloorOffset[0] = -40;
            break;
        case 3:
            if (WaveSlowdownTimer > 0) WaveSlowdownTimer = static_cast<int16_t>(WaveSlowdownTimer - 1);
            FarBackgroundScrolls = 0;
            break;
        case 4:
            UpdateStage4Events();
            break;
        default:
            break;
    }
}

// The events ran last in the previous frame, so the view moves first and everything that follows
// the craft moves after it through WarpX and WarpY: on screen nothing seems to move.
void ApplyWarpToScroll(int16_t stage) {
    if (stage != 4 || WarpActive != 1) return;
    ScrollX -= WarpPointB.x - WarpPointA.x;
    ScrollY -= WarpPointB.y - WarpPointA.y;
}

// The shift from warp point A to B, only in stage 4, the one stage built around the warp.
bool WarpShifts() { return StageNumber == 4 && WarpActive == 1; }

double WarpX(double x) {
    if (WarpShifts()) return x + (WarpPointB.x - WarpPointA.x);
    return x;
}

double WarpY(double y) {
    if (WarpShifts()) return y + (WarpPointB.y - WarpPointA.y);
    return y;
}
