#pragma once
#include <cstdint>

// Limits of the map storage: the main map in 40-pixel cells, each background set in 80-pixel cells.
constexpr int kMapMaxWidth = 320;
constexpr int kMapMaxHeight = 80;
constexpr int kBgMaxWidth = 80;
constexpr int kBgMaxHeight = 20;
constexpr int kBgSetCount = 2;  // stage 4 alone has a second background

// The main map's four layers, [row][column]: chips (-1 empty), collision kinds (-1 empty), object codes (0 none).
extern int32_t MapTerrain[kMapMaxHeight][kMapMaxWidth];
extern int32_t MapForeground[kMapMaxHeight][kMapMaxWidth];
extern int32_t MapCollision[kMapMaxHeight][kMapMaxWidth];
extern int32_t MapObjects[kMapMaxHeight][kMapMaxWidth];

// The background sets' far and near chips, [set][row][column], -1 empty.
extern int32_t BgLayerA[kBgSetCount][kBgMaxHeight][kBgMaxWidth];
extern int32_t BgLayerB[kBgSetCount][kBgMaxHeight][kBgMaxWidth];

// Sizes in cells of the main map and of each background set.
extern int16_t MapWidth;
extern int16_t MapHeight;
extern int16_t BgWidth[kBgSetCount];
extern int16_t BgHeight[kBgSetCount];

// Floor heights beyond the map's left end [0] and right end [1]; -1 when the map gives none.
extern int32_t MapFloorY[2];

// A map region between two marker cells, both corners inclusive, in cells; -1 when absent.
struct MapRegion {
    int32_t firstColumn;
    int32_t firstRow;
    int32_t lastColumn;
    int32_t lastRow;
};
extern MapRegion RegionA;  // the wall that opens
extern MapRegion RegionB;  // the terrain that disappears

// A marker cell's top-left corner in world pixels; -1 when absent.
struct MapPoint {
    int32_t x;
    int32_t y;
};
extern MapPoint WarpPointA;  // where the stage-4 warp is entered
extern MapPoint WarpPointB;  // where it leads

// Reads the stage's map files into the arrays above and the camera and event settings; 1 when every file
// was read, 0 when one is missing, unreadable or larger than the arrays hold.
uint8_t LoadStageMap(int16_t stage);

class FmfMap;
// The two halves of LoadStageMap on a map already open: a background set into BgLayerA/BgLayerB[set],
// and the main map into the four main arrays with its markers. 0 when the map is refused for its size.
uint8_t FillBackgroundSet(const FmfMap& map, int set);
uint8_t FillStageMap(const FmfMap& map);
