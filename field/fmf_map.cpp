#include "field/fmf_map.h"

#include <cstring>
#include <fstream>
#include <new>

namespace {

constexpr size_t kHeaderSize = sizeof(FmfHeader);

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

FmfMap::FmfMap() : header{}, layerData(nullptr) {}

FmfMap::~FmfMap() {
    FmfMapClose();
}

// A map file is outside input: every size in the header is held against what the file really
// holds before anything is allocated, so a lying header can neither make us allocate gigabytes
// nor let a cell read run past the buffer later.
bool FmfMap::AcceptHeader(const uint8_t* bytes, uint64_t bytesAfterHeader) {
    std::memcpy(header.magic, bytes, 4);
    header.dataSize = ReadU32(bytes + 4);
    header.width = ReadU32(bytes + 8);
    header.height = ReadU32(bytes + 12);
    header.chipWidth = bytes[16];
    header.chipHeight = bytes[17];
    header.layerCount = bytes[18];
    header.bitsPerCell = bytes[19];
    if (std::memcmp(header.magic, "FMF_", 4) != 0) return false;
    if (header.dataSize > bytesAfterHeader) return false;
    if (header.bitsPerCell != 8 && header.bitsPerCell != 16) return false;
    // width × height fits in 64 bits; comparing against a quotient keeps the layer product from overflowing.
    uint64_t cellsPerLayer = static_cast<uint64_t>(header.width) * header.height;
    uint64_t bytesPerCellAllLayers = static_cast<uint64_t>(header.layerCount) * (header.bitsPerCell / 8);
    if (bytesPerCellAllLayers != 0 && cellsPerLayer > header.dataSize / bytesPerCellAllLayers) return false;
    return true;
}

int FmfMap::FmfMapOpen(const char* path) {
    FmfMapClose();
    std::ifstream file(path, std::ios::binary);
    if (!file) return 0;
    file.seekg(0, std::ios::end);
    std::streamoff fileSize = file.tellg();
    file.seekg(0, std::ios::beg);
    if (fileSize < static_cast<std::streamoff>(kHeaderSize) || !file) return 0;
    uint8_t headerBytes[kHeaderSize];
    if (!file.read(reinterpret_cast<char*>(headerBytes), kHeaderSize)) return 0;
    if (!AcceptHeader(headerBytes, static_cast<uint64_t>(fileSize) - kHeaderSize)) return 0;
    layerData = new (std::nothrow) uint8_t[header.dataSize];
    if (layerData == nullptr) return 0;
    if (!file.read(reinterpret_cast<char*>(layerData), header.dataSize)) {
        FmfMapClose();
        return 0;
    }
    return 1;
}

int FmfMap::FmfMapOpenMemory(const uint8_t* bytes, size_t size) {
    FmfMapClose();
    if (bytes == nullptr || size < kHeaderSize) return 0;
    if (!AcceptHeader(bytes, size - kHeaderSize)) return 0;
    layerData = new (std::nothrow) uint8_t[header.dataSize];
    if (layerData == nullptr) return 0;
    if (header.dataSize != 0) std::memcpy(layerData, bytes + kHeaderSize, header.dataSize);
    return 1;
}

void FmfMap::FmfMapClose() {
    delete[] layerData;
    layerData = nullptr;
}

const uint8_t* FmfMap::FmfMapLayerData(uint8_t layer) const {
    if (layerData == nullptr || layer >= header.layerCount) return nullptr;
    uint64_t layerBytes = static_cast<uint64_t>(header.width) * header.height * (header.bitsPerCell / 8);
    return layerData + layer * layerBytes;
}

int32_t FmfMap::FmfMapCell(uint8_t layer, int32_t x, int32_t y) const {
    if (layerData == nullptr || layer >= header.layerCount) return -1;
    // Compared unsigned, so negative coordinates are outside as well.
    uint32_t column = static_cast<uint32_t>(x);
    uint32_t row = static_cast<uint32_t>(y);
    if (column >= header.width || row >= header.height) return -1;
    uint64_t bytesPerCell = header.bitsPerCell / 8;
    uint64_t cellsPerLayer = static_cast<uint64_t>(header.width) * header.height;
    uint64_t offset = (layer * cellsPerLayer + static_cast<uint64_t>(row) * header.width + column) * bytesPerCell;
    if (offset + bytesPerCell > header.dataSize) return -1;
    const uint8_t* cell = layerData + offset;
    if (header.bitsPerCell == 8) return cell[0];
    return static_cast<int32_t>(cell[0] | cell[1] << 8);
}

uint32_t FmfMap::FmfMapWidth() const {
    return header.width;
}

uint32_t FmfMap::FmfMapHeight() const {
    return header.height;
}
