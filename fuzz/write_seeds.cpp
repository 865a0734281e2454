// stage_map_seeds DIR: small seed maps for the fuzzer, beside the generated stages. Each sits at
// or near a limit the loader checks and carries spare layer data, so that a single mutated size
// field still passes the reader and reaches the loader's checks.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/toolkit/fmf_writer.h"
#include "tools/toolkit/file_io.h"

namespace {

std::vector<uint8_t> WithSpareData(const FmfFile& map, uint32_t spare) {
    std::vector<uint8_t> bytes = EncodeFmf(map);
    uint32_t dataSize = static_cast<uint32_t>(bytes.size() - 20) + spare;
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<uint8_t>(dataSize >> (8 * i));
    for (uint32_t i = 0; i < spare; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
    return bytes;
}

// A little of everything the collision layer can hold: shapes, platforms, stop markers and the
// markers the loader consumes.
FmfFile MarkedMap(uint8_t bits) {
    FmfFile map(8, 4, 4, bits);
    const int chips[] = {1, 2, 3, 16, 17, 32, 33, 48, 49, 64, 65, 80, 81, 82, 83, 84,
                         85, 86, 87, 88, 89, 18, 31, 47, 5, 6, 7, 8, 9, 10, 11, 12};
    for (uint32_t i = 0; i < 32; ++i) {
        uint32_t x = i % 8, y = i / 8;
        map.Set(0, x, y, FmfChipCell(static_cast<int>(i * 9 % 256), kFmfMainChipsAcross));
        map.Set(1, x, y, static_cast<uint16_t>(i * 37));
        map.Set(2, x, y, bits == 8 ? static_cast<uint16_t>(chips[i] % 16) : FmfChipCell(chips[i], kFmfMainChipsAcross));
        map.Set(3, x, y, FmfChipCell(static_cast<int>(193 + i % 8), kFmfMainChipsAcross));
    }
    return map;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    bool ok = WriteFileBytes(dir + "/marked16.fmf", WithSpareData(MarkedMap(16), 64));
    ok = WriteFileBytes(dir + "/marked8.fmf", WithSpareData(MarkedMap(8), 64)) && ok;
    ok = WriteFileBytes(dir + "/one-cell.fmf", WithSpareData(FmfFile(1, 1, 1, 8), 100)) && ok;
    ok = WriteFileBytes(dir + "/main-limit.fmf", WithSpareData(FmfFile(320, 80, 1, 8), 320 * 20)) && ok;
    ok = WriteFileBytes(dir + "/background-limit.fmf", WithSpareData(FmfFile(80, 20, 2, 8, 80), 80 * 2 * 20)) && ok;
    return ok ? 0 : 1;
}
