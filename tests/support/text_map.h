// Maps from a few lines of text, one character per cell, for tests of collision and map loading.
//
//   . or space  empty            #  solid block (1)
//   /           floor rising to the right over the cell (2)
//   \           floor falling to the right over the cell (3)
//   =           pass-through platform, flat (33)
//   S           craft start marker (16)      F  outside-floor marker (32)
//
// Any other character needs an entry in the extra legend (character -> collision chip).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "field/stage_map.h"
#include "tools/toolkit/fmf_writer.h"

using TextLegend = std::map<char, int32_t>;

struct TextMap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> chips;  // row by row; -1 empty
    int32_t At(int32_t column, int32_t row) const { return chips[static_cast<size_t>(row) * width + column]; }
};

// Rows shorter than the longest are padded with empty cells. An unknown character fails the test.
TextMap ParseTextMap(const std::vector<std::string>& rows, const TextLegend& extra = {});

// A four-layer 16-bit main map: the text in the collision layer, its shapes mirrored as terrain chips
// so the map also draws, and nothing in the foreground and object layers.
FmfFile TextMapToFmf(const std::vector<std::string>& rows, const TextLegend& extra = {});
// A two-layer 16-bit background of the given size whose far and near chips count up from 0.
FmfFile TextBackgroundFmf(uint32_t width, uint32_t height);

// Puts the text straight into MapCollision as collision kinds (no marker is consumed), sets
// MapWidth and MapHeight, and leaves every other main cell and MapFloorY empty.
inline void LoadTextMap(const std::vector<std::string>& rows, const TextLegend& extra = {}) {
    TextMap map = ParseTextMap(rows, extra);
    for (int32_t r = 0; r < kMapMaxHeight; ++r) {
        for (int32_t c = 0; c < kMapMaxWidth; ++c) {
            bool inside = r < map.height && c < map.width;
            MapCollision[r][c] = inside ? map.At(c, r) : -1;
            MapTerrain[r][c] = -1;
            MapForeground[r][c] = -1;
            MapObjects[r][c] = 0;
        }
    }
    MapWidth = static_cast<int16_t>(map.width);
    MapHeight = static_cast<int16_t>(map.height);
    MapFloorY[0] = -1;
    MapFloorY[1] = -1;
}
