// FMF map files for the generator and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Chips across a sheet: main maps have 16, backgrounds 12.
constexpr int kFmfMainChipsAcross = 16;
constexpr int kFmfBgChipsAcross = 12;
// A cell that names no chip: its low byte lies past the sheet's width.
constexpr uint16_t kFmfEmpty16 = 0xFFFF;
constexpr uint8_t kFmfEmpty8 = 0xFF;

struct FmfFile {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t chipWidth = 40;
    uint8_t chipHeight = 40;
    uint8_t bitsPerCell = 16;
    std::vector<std::vector<uint16_t>> layers;  // each width * height cells, row by row

    FmfFile() = default;
    // layerCount layers of the given size, every cell empty.
    FmfFile(uint32_t w, uint32_t h, int layerCount, uint8_t bits = 16, uint8_t chipSize = 40);
    void Set(int layer, uint32_t x, uint32_t y, uint16_t value);  // ignores cells outside
    uint16_t Get(int layer, uint32_t x, uint32_t y) const;
};

// The cell value naming chip c of a sheet with `across` chips across: column in the low byte, row in the high.
uint16_t FmfChipCell(int chip, int across);

// Header and layers, little-endian, dataSize covering exactly the layers given.
std::vector<uint8_t> EncodeFmf(const FmfFile& map);
bool WriteFmf(const std::string& path, const FmfFile& map);
