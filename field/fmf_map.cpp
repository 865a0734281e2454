#include "field/fmf_map.h"

FmfMap::FmfMap() : header{}, layerData(nullptr) {}

FmfMap::~FmfMap() {
    FmfMapClose();
}

int FmfMap::FmfMapOpen(const char* path) {
    // Stand-in until this lands.
    (void)path;
    return 0;
}

void FmfMap::FmfMapClose() {
    // Stand-in until this lands.
}

const uint8_t* FmfMap::FmfMapLayerData(uint8_t layer) const {
    // Stand-in until this lands.
    (void)layer;
    return nullptr;
}

int32_t FmfMap::FmfMapCell(uint8_t layer, int32_t x, int32_t y) const {
    // Stand-in until this lands.
    (void)layer;
    (void)x;
    (void)y;
    return -1;
}

uint32_t FmfMap::FmfMapWidth() const {
    // Stand-in until this lands.
    return header.width;
}

uint32_t FmfMap::FmfMapHeight() const {
    // Stand-in until this lands.
    return header.height;
}
