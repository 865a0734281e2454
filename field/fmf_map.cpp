#include "field/fmf_map.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/files.h"

namespace {

constexpr size_t kHeaderSize = sizeof(FmfHeader);
// Far above any map of the game (its data size is a 32-bit count), low enough that a stray
// huge file under a map's name is refused before it is read.
constexpr size_t kMaxFileSize = size_t{1} << 28;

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
const char* FmfMap::AcceptHeader(const uint8_t* bytes, uint64_t bytesAfterHeader) {
    std::memcpy(header.magic, bytes, 4);
    header.dataSize = ReadU32(bytes + 4);
    header.width = ReadU32(bytes + 8);
    header.height = ReadU32(bytes + 12);
    header.chipWidth = bytes[16];
    header.chipHeight = bytes[17];
    header.layerCount = bytes[18];
    header.bitsPerCell = bytes[19];
    if (std::memcmp(header.magic, "FMF_", 4) != 0) return "not an FMF map";
    if (header.dataSize > bytesAfterHeader) return "cut short";
    if (header.bitsPerCell != 8 && header.bitsPerCell != 16) return "unsupported: cells of other than 8 or 16 bits";
    // width × height fits in 64 bits; comparing against a quotient keeps the layer product from overflowing.
    uint64_t cellsPerLayer = static_cast<uint64_t>(header.width) * header.height;
    uint64_t bytesPerCellAllLayers = static_cast<uint64_t>(header.layerCount) * (header.bitsPerCell / 8);
    if (bytesPerCellAllLayers != 0 && cellsPerLayer > header.dataSize / bytesPerCellAllLayers)
        return "its layers need more data than it holds";
    return nullptr;
}

int FmfMap::FmfMapOpen(const char* path) {
    FmfMapClose();
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(path, kMaxFileSize, bytes, &failure)) return 0;
    return FmfMapOpenMemory(bytes.data(), bytes.size());
}

int FmfMap::FmfMapOpenMemory(const uint8_t* bytes, size_t size) {
    FmfMapClose();
    failure = "cut short";
    if (bytes == nullptr || size < kHeaderSize) return 0;
    failure = AcceptHeader(bytes, size - kHeaderSize);
    if (failure) return 0;
    layerData = new (std::nothrow) uint8_t[header.dataSize];
    failure = "too large";
    if (layerData == nullptr) return 0;
    failure = nullptr;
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
