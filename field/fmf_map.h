#pragma once
#include <cstddef>
#include <cstdint>

// The 20-byte header of an FMF map file, little-endian, exactly as it lies on disk.
struct FmfHeader {
    char magic[4];         // "FMF_"
    uint32_t dataSize;     // bytes of layer data after the header
    uint32_t width;        // cells across
    uint32_t height;       // cells down
    uint8_t chipWidth;     // pixels; the game never reads it
    uint8_t chipHeight;    // pixels; the game never reads it
    uint8_t layerCount;
    uint8_t bitsPerCell;   // 8 or 16
};
static_assert(sizeof(FmfHeader) == 20, "the header is read straight from the file");

// Reader of one FMF map file: the whole file is read at open, cells are answered from memory.
class FmfMap {
public:
    FmfMap();
    ~FmfMap();  // closes the map
    FmfMap(const FmfMap&) = delete;
    FmfMap& operator=(const FmfMap&) = delete;

    // 1 on success, 0 when the file is missing, shorter than its header says, not an FMF file, has cells
    // of other than 8 or 16 bits, or holds less data than its layers need.
    int FmfMapOpen(const char* path);
    // The same from bytes already in memory; the layer data is copied.
    int FmfMapOpenMemory(const uint8_t* bytes, size_t size);
    void FmfMapClose();
    // First cell of a layer, or nullptr while closed or for a layer the file lacks.
    const uint8_t* FmfMapLayerData(uint8_t layer) const;
    // The cell's value zero-extended, or -1 while closed, outside the map or for a layer the file lacks.
    int32_t FmfMapCell(uint8_t layer, int32_t x, int32_t y) const;
    uint32_t FmfMapWidth() const;
    uint32_t FmfMapHeight() const;
    // Why the last open failed ("not found", "cut short", "not an FMF map", ...); nullptr after a success.
    const char* FmfMapFailure() const { return failure; }

    FmfHeader header;
    uint8_t* layerData;  // dataSize bytes, owned; nullptr while closed

private:
    // Takes the header from its 20 bytes and checks it against the bytes that follow it; nullptr
    // when it holds, else what is wrong.
    const char* AcceptHeader(const uint8_t* bytes, uint64_t bytesAfterHeader);
    const char* failure = nullptr;
};
