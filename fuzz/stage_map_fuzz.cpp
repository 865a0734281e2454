// Any bytes as a map file: the reader, both halves of the stage map load and the collision
// routines over whatever loaded must stay inside their buffers and arrays.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "field/fmf_map.h"
#include "field/map_collision.h"
#include "field/stage_map.h"

namespace {

// Every layer the file has and one more, at the cells next to each edge and just beyond it.
void ProbeCells(const FmfMap& map) {
    int64_t w = map.FmfMapWidth();
    int64_t h = map.FmfMapHeight();
    const int64_t xs[] = {-1, 0, 1, w / 2, w - 2, w - 1, w, w + 1, INT32_MAX};
    const int64_t ys[] = {-1, 0, 1, h / 2, h - 2, h - 1, h, h + 1, INT32_MIN};
    volatile int64_t sum = 0;
    for (int32_t layer = 0; layer <= map.header.layerCount; ++layer) {
        for (int64_t y : ys)
            for (int64_t x : xs)
                sum = sum + map.FmfMapCell(static_cast<uint8_t>(layer), static_cast<int32_t>(x), static_cast<int32_t>(y));
        if (map.FmfMapLayerData(static_cast<uint8_t>(layer)) != nullptr) sum = sum + 1;
    }
}

// A coarse sweep of movers and probes over the loaded collision layer and just beyond it.
void SweepCollision() {
    double right = MapWidth * 40.0 + 60;
    double bottom = MapHeight * 40.0 + 60;
    // About 32 by 16 points whatever the map's size, off the cell grid so they land all over the cells.
    double stepX = (right + 60) / 32 + 13;
    double stepY = (bottom + 60) / 16 + 7;
    for (double x = -60; x < right; x += stepX) {
        for (double y = -60; y < bottom; y += stepY) {
            for (int16_t air : {int16_t{0}, int16_t{3}}) {
                double nx = x + 2.5, ny = y + (air ? -3.0 : 3.0), speed = 2.4, unscaled = 0;
                int16_t angle = 0;
                MoveWithMapCollision(nx, ny, air, 9, 29, x, y, speed, unscaled, angle);
            }
            SlopeAngleAt(x + 8, y + 3, x, y);
            SlopeAngleAt(x - 8, y - 3, x, y);
            double snapped = y;
            SnapToGround(x, snapped, 29);
            double dropped = y;
            DropToGround(x, dropped, 29);
            ProbeMarkerPair(x, y, 29, 0);
            ProbeMarkerPair(x, y, 29, 7);
        }
    }
}

void LoadFromMemory(const uint8_t* data, size_t size) {
    FmfMap map;
    if (map.FmfMapOpenMemory(data, size) != 1) return;
    ProbeCells(map);
    for (int set = -1; set <= kBgSetCount; ++set) FillBackgroundSet(map, set);
    if (FillStageMap(map) == 1) SweepCollision();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadFromMemory(data, size);
    // Again with the data size made to agree with the bytes there are, so that mutated map sizes
    // and layer counts reach the loader without the fuzzer also having to fix the length.
    if (size >= sizeof(FmfHeader)) {
        std::vector<uint8_t> fixed(data, data + size);
        uint32_t dataSize = static_cast<uint32_t>(size - sizeof(FmfHeader));
        for (int i = 0; i < 4; ++i) fixed[4 + i] = static_cast<uint8_t>(dataSize >> (8 * i));
        LoadFromMemory(fixed.data(), fixed.size());
    }
    return 0;
}
