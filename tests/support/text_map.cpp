/*
 * Turns rows of text into collision chips, and those into map files for tests. ParseTextMap does
 * the reading, with a base legend behind the caller's own, and TextMapToFmf lays its result into
 * two of four layers. The background builder takes no text and numbers its cells instead.
 */
#include "tests/support/text_map.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const TextLegend& BaseLegend() {
    static const TextLegend legend = {
        {'.', -1}, {' ', -1}, {'#', 1}, {'/', 2}, {'\\', 3}, {'=', 33}, {'S', 16}, {'F', 32},
    };
    return legend;
}

// Collision chips that are shapes a terrain sheet can show: the floors, ceilings and platforms.
bool IsShapeChip(int32_t chip) {
    // Chips 16, 17 and 32 stay out of the terrain layer: 'S' is 16 and draws nothing, while '=' is
    // 33, and 33 % 16 = 1 lets it through.
    return chip >= 1 && chip <= 47 && chip % 16 != 0 && chip != 17;
}

}  // namespace

TextMap ParseTextMap(const std::vector<std::string>& rows, const TextLegend& extra) {
    TextMap map;
    map.height = static_cast<int32_t>(rows.size());
    for (const std::string& row : rows) map.width = std::max(map.width, static_cast<int32_t>(row.size()));
    map.chips.assign(static_cast<size_t>(map.width) * map.height, -1);
    for (int32_t r = 0; r < map.height; ++r) {
        for (int32_t c = 0; c < static_cast<int32_t>(rows[r].size()); ++c) {
            char ch = rows[r][c];
            // The caller's legend is asked first, so its entry overrides the base meaning of the
            // same character.
            auto found = extra.find(ch);
            if (found == extra.end()) {
                found = BaseLegend().find(ch);
                if (found == BaseLegend().end()) {
                    // Not fatal: the cell keeps its -1 and parsing goes on, so one run reports
                    // every unknown character.
                    ADD_FAILURE() << "no legend entry for '" << ch << "' at column " << c << ", row " << r;
                    continue;
                }
            }
            map.chips[static_cast<size_t>(r) * map.width + c] = found->second;
        }
    }
    return map;
}

FmfFile TextMapToFmf(const std::vector<std::string>& rows, const TextLegend& extra) {
    TextMap text = ParseTextMap(rows, extra);
    FmfFile fmf(text.width, text.height, 4);
    for (int32_t r = 0; r < text.height; ++r) {
        for (int32_t c = 0; c < text.width; ++c) {
            int32_t chip = text.At(c, r);
            if (chip < 0) continue;
            fmf.Set(2, c, r, FmfChipCell(chip, kFmfMainChipsAcross));
            if (IsShapeChip(chip)) fmf.Set(0, c, r, FmfChipCell(chip, kFmfMainChipsAcross));
        }
    }
    return fmf;
}

FmfFile TextBackgroundFmf(uint32_t width, uint32_t height) {
    FmfFile fmf(width, height, 2, 16, 80);
    for (uint32_t r = 0; r < height; ++r) {
        for (uint32_t c = 0; c < width; ++c) {
            // Cells count row by row and wrap after 143: at width 20, row 1 column 0 gets 20, and
            // row 7 column 4 (cell 144) gets 0 again.
            int chip = static_cast<int>((r * width + c) % 144);
            fmf.Set(0, c, r, FmfChipCell(chip, kFmfBgChipsAcross));
            fmf.Set(1, c, r, FmfChipCell(chip, kFmfBgChipsAcross));
        }
    }
    return fmf;
}
