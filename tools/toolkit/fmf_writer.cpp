/*
 * Holds a layered tile map as 16-bit cells and turns it into the bytes of an FMF file. Cells are
 * set in memory at full width, whatever the file's cell size; EncodeFmf narrows them only when
 * writing.
 */
#include "tools/toolkit/fmf_writer.h"

#include "tools/toolkit/file_io.h"

FmfFile::FmfFile(uint32_t w, uint32_t h, int layerCount, uint8_t bits, uint8_t chipSize)
    : width(w), height(h), chipWidth(chipSize), chipHeight(chipSize), bitsPerCell(bits) {
    uint16_t empty = bits == 8 ? kFmfEmpty8 : kFmfEmpty16;
    layers.assign(layerCount, std::vector<uint16_t>(static_cast<size_t>(w) * h, empty));
}

void FmfFile::Set(int layer, uint32_t x, uint32_t y, uint16_t value) {
    if (layer < 0 || layer >= static_cast<int>(layers.size()) || x >= width || y >= height) return;
    layers[layer][static_cast<size_t>(y) * width + x] = value;
}

// Unlike Set, this does no range check: the layer and cell must exist.
uint16_t FmfFile::Get(int layer, uint32_t x, uint32_t y) const {
    return layers[layer][static_cast<size_t>(y) * width + x];
}

uint16_t FmfChipCell(int chip, int across) {
    // Chip 84 on a sheet 16 across is column 4, row 5, stored as 0x0504.
    return static_cast<uint16_t>(chip % across | (chip / across) << 8);
}

std::vector<uint8_t> EncodeFmf(const FmfFile& map) {
    size_t bytesPerCell = map.bitsPerCell == 8 ? 1 : 2;
    size_t cells = static_cast<size_t>(map.width) * map.height;
    std::vector<uint8_t> out{'F', 'M', 'F', '_'};
    Put32(out, static_cast<uint32_t>(map.layers.size() * cells * bytesPerCell));
    Put32(out, map.width);
    Put32(out, map.height);
    out.push_back(map.chipWidth);
    out.push_back(map.chipHeight);
    out.push_back(static_cast<uint8_t>(map.layers.size()));
    out.push_back(map.bitsPerCell);
    for (const std::vector<uint16_t>& layer : map.layers) {
        for (size_t i = 0; i < cells; ++i) {
            // A layer with too few cells is filled up with zeros and one with too many is cut, so
            // the data matches the size in the header.
            uint16_t v = i < layer.size() ? layer[i] : 0;
            out.push_back(static_cast<uint8_t>(v));
            if (bytesPerCell == 2) out.push_back(static_cast<uint8_t>(v >> 8));
        }
    }
    return out;
}

bool WriteFmf(const std::string& path, const FmfFile& map) {
    return WriteFileBytes(path, EncodeFmf(map));
}
