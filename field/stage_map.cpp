#include "field/stage_map.h"

#include <cstdio>
#include <string>

#include "field/fmf_map.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/assets.h"
#include "frame/scene_sets.h"
#include "platform/files.h"

int32_t MapTerrain[kMapMaxHeight][kMapMaxWidth];
int32_t MapForeground[kMapMaxHeight][kMapMaxWidth];
int32_t MapCollision[kMapMaxHeight][kMapMaxWidth];
int32_t MapObjects[kMapMaxHeight][kMapMaxWidth];

int32_t BgLayerA[kBgSetCount][kBgMaxHeight][kBgMaxWidth];
int32_t BgLayerB[kBgSetCount][kBgMaxHeight][kBgMaxWidth];

int16_t MapWidth;
int16_t MapHeight;
int16_t BgWidth[kBgSetCount];
int16_t BgHeight[kBgSetCount];

int32_t MapFloorY[2];

MapRegion RegionA;
MapRegion RegionB;

MapPoint WarpPointA;
MapPoint WarpPointB;

namespace {

// Chips across a sheet: the main map's 40-pixel chips and the backgrounds' 80-pixel chips.
constexpr int32_t kMainChipsAcross = 16;
constexpr int32_t kBgChipsAcross = 12;

enum MainLayer : uint8_t { kTerrainLayer = 0, kForegroundLayer = 1, kCollisionLayer = 2, kObjectLayer = 3 };
enum BgLayer : uint8_t { kFarLayer = 0, kNearLayer = 1 };

// A cell's low byte is the chip's column in its sheet and the high byte its row; a column past
// the sheet's width is an empty cell. -1 (a layer the file lacks) comes out as -1 too.
int32_t ChipOf(int32_t value, int32_t across) {
    if (value < 0) return -1;
    int32_t column = value % 256;
    if (column >= across) return -1;
    return column + value / 256 * across;
}

struct MarkerCounts {
    int floorsSeen = 0;
    int holdStopsSeen = 0;
};

void ResetMarkerSettings() {
    MapFloorY[0] = -1;
    MapFloorY[1] = -1;
    for (int k = 0; k < kCameraZoneCount; ++k) {
        CameraZoneStartX[k] = -1;
        CameraZoneEndX[k] = -1;
        CameraZoneFloorY[k] = -1;
        CameraZoneFloorOffset[k] = 0;
    }
    CameraHoldX = -1;
    CameraHoldY = -1;
    CameraHoldStops[0] = -1;
    CameraHoldStops[1] = -1;
    CannonWallSunkFlag = 0;
    LeftLockX = -1;
    LeftLockEngaged = 0;
    RightLockX = -1;
    RightLockEngaged = 0;
    WallOpened = 0;
    BossGateDestroyedFlag = 0;
    RegionA = {-1, -1, -1, -1};
    MidBossDown = 0;
    RegionB = {-1, -1, -1, -1};
    WarpPointA = {-1, -1};
    WarpPointB = {-1, -1};
    WarpActive = 0;
    CameraLeadX = 0;
    CameraLeadY = 0;
    Stage4Section = 0;
}

// Turns a marker chip of the collision layer into its setting and answers what the cell keeps:
// -1 for a consumed marker, 1 for the camera zones' ends (they stand as ground), else the chip.
int32_t MapMarkerCode(int32_t chip, int32_t col, int32_t row, MarkerCounts& counts) {
    switch (chip) {
        case 16:
            PlayerState.x = col * 40 + 20;
            PlayerState.y = row * 40 - PlayerState.footHeight;
            return -1;
        case 17:
            return -1;
        case 32:
            // The first floor in reading order lies beyond the map's left end, the second beyond its right.
            if (counts.floorsSeen < 2) MapFloorY[counts.floorsSeen++] = row * 40 + 40;
            return -1;
        case 64:
        case 66:
        case 68:
            CameraZoneStartX[(chip - 64) / 2] = col * 40;
            CameraZoneFloorY[(chip - 64) / 2] = row * 40 + 40;
            return 1;
        case 65:
        case 67:
        case 69:
            CameraZoneEndX[(chip - 64) / 2] = col * 40 + 40;
            return 1;
        case 80:
            CameraHoldX = col * 40;
            CameraHoldY = row * 40 + 40;
            return -1;
        case 81:
            if (counts.holdStopsSeen < 2) CameraHoldStops[counts.holdStopsSeen++] = col * 40 + 40;
            return -1;
        case 82:
            LeftLockX = col * 40;
            return -1;
        case 83:
            RightLockX = col * 40 + 40;
            return -1;
        case 84:
            RegionA.firstColumn = col;
            RegionA.firstRow = row;
            return -1;
        case 85:
            RegionA.lastColumn = col;
            RegionA.lastRow = row;
            return -1;
        case 86:
            RegionB.firstColumn = col;
            RegionB.firstRow = row;
            return -1;
        case 87:
            RegionB.lastColumn = col;
            RegionB.lastRow = row;
            return -1;
        case 88:
            WarpPointA = {col * 40, row * 40};
            return -1;
        case 89:
            WarpPointB = {col * 40, row * 40};
            return -1;
        default:
            return chip;
    }
}

uint8_t LoadBackgroundFile(FmfMap& map, const char* format, int16_t stage, int set) {
    char path[64];
    std::snprintf(path, sizeof path, format, stage, stage);
    std::string found = FindDataFile(path);
    if (map.FmfMapOpen(found.c_str()) != 1) {
        ReportFileProblem(found, map.FmfMapFailure());
        return 0;
    }
    uint8_t filled = FillBackgroundSet(map, set);
    map.FmfMapClose();
    if (filled != 1) {
        char why[80];
        std::snprintf(why, sizeof why, "unsupported: a background of no cells or more than %d by %d", kBgMaxWidth,
                      kBgMaxHeight);
        ReportFileProblem(found, why);
    }
    return filled;
}

}  // namespace

uint8_t FillBackgroundSet(const FmfMap& map, int set) {
    if (set < 0 || set >= kBgSetCount) return 0;
    // Sizes are checked as read, before they narrow to 16 bits; an empty background is refused
    // because drawing repeats it modulo its size.
    uint32_t width = map.FmfMapWidth();
    uint32_t height = map.FmfMapHeight();
    if (width == 0 || height == 0 || width > kBgMaxWidth || height > kBgMaxHeight) return 0;
    BgWidth[set] = static_cast<int16_t>(width);
    BgHeight[set] = static_cast<int16_t>(height);
    for (int32_t row = 0; row < BgHeight[set]; ++row) {
        for (int32_t col = 0; col < BgWidth[set]; ++col) {
            BgLayerA[set][row][col] = ChipOf(map.FmfMapCell(kFarLayer, col, row), kBgChipsAcross);
            BgLayerB[set][row][col] = ChipOf(map.FmfMapCell(kNearLayer, col, row), kBgChipsAcross);
        }
    }
    return 1;
}

uint8_t FillStageMap(const FmfMap& map) {
    uint32_t width = map.FmfMapWidth();
    uint32_t height = map.FmfMapHeight();
    if (width > kMapMaxWidth || height > kMapMaxHeight) return 0;
    MapWidth = static_cast<int16_t>(width);
    MapHeight = static_cast<int16_t>(height);
    ResetMarkerSettings();
    MarkerCounts counts;
    for (int32_t row = 0; row < MapHeight; ++row) {
        for (int32_t col = 0; col < MapWidth; ++col) {
            MapTerrain[row][col] = ChipOf(map.FmfMapCell(kTerrainLayer, col, row), kMainChipsAcross);
            MapForeground[row][col] = ChipOf(map.FmfMapCell(kForegroundLayer, col, row), kMainChipsAcross);
            int32_t collision = ChipOf(map.FmfMapCell(kCollisionLayer, col, row), kMainChipsAcross);
            MapCollision[row][col] = collision < 0 ? -1 : MapMarkerCode(collision, col, row, counts);
            // A map without an object layer spawns nothing: its cells read 0, never -1.
            int32_t code = ChipOf(map.FmfMapCell(kObjectLayer, col, row), kMainChipsAcross);
            MapObjects[row][col] = code < 0 ? 0 : code;
        }
    }
    return 1;
}

uint8_t LoadStageMap(int16_t stage) {
    LoadStageAssets(stage);
    StageSetLoaded = 1;
    FmfMap map;
    if (LoadBackgroundFile(map, "dat/img/map/stage%d/map%db.fmf", stage, 0) != 1) return 0;
    FarBackgroundScrolls = 1;
    // Stage 4 alone has a second background, for its lower route.
    if (stage == 4 && LoadBackgroundFile(map, "dat/img/map/stage%d/map%db2.fmf", stage, 1) != 1) return 0;

    char path[64];
    std::snprintf(path, sizeof path, "dat/img/map/stage%d/map%d.fmf", stage, stage);
    std::string found = FindDataFile(path);
    if (map.FmfMapOpen(found.c_str()) != 1) {
        ReportFileProblem(found, map.FmfMapFailure());
        return 0;
    }
    if (FillStageMap(map) != 1) {
        char why[64];
        std::snprintf(why, sizeof why, "unsupported: a map of more than %d by %d cells", kMapMaxWidth, kMapMaxHeight);
        ReportFileProblem(found, why);
        return 0;
    }
    return 1;
}
