#include "field/stage_map.h"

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

uint8_t LoadStageMap(int16_t stage) {
    // Stand-in until this lands.
    (void)stage;
    return 0;
}
