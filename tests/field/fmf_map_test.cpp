/*
 * Encodes small maps with the toolkit's writer and checks how FmfMap reads them back or refuses
 * them. Several tests start from SmallMap, where no two cells hold the same number, so a wrong
 * offset shows up as a wrong value; the refusals then damage its encoded bytes. OpenBoth sends the
 * same bytes through the file and the memory route and expects one verdict from both. A map that
 * was refused or closed has to answer -1 for a cell and null for a layer.
 */
#include "field/fmf_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/work_folder.h"
#include "tools/toolkit/file_io.h"
#include "tools/toolkit/fmf_writer.h"

namespace {

// Writes v low byte first over four bytes that must already exist, as the vector is not grown: 15
// becomes 0F 00 00 00. The tests patch the data size at offset 4, the width at 8 and the height at
// 12.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// 3 by 2 cells, two layers; cell (x, y) of layer k holds 10k + 3y + x (plus 0x100 in 16 bits).
FmfFile SmallMap(uint8_t bits) {
    FmfFile map(3, 2, 2, bits);
    // Six cells a layer make 12 data bytes at 8 bits and 24 at 16. The 0x100 fills the high byte
    // of each wide cell, so a reader that took only the low byte would fail.
    for (int k = 0; k < 2; ++k)
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 3; ++x)
                map.Set(k, x, y, static_cast<uint16_t>(10 * k + 3 * y + x + (bits == 16 ? 0x100 : 0)));
    return map;
}

// Opens the bytes both from a file and from memory; the two must agree.
int OpenBoth(const std::vector<uint8_t>& bytes, FmfMap& fromFile, FmfMap& fromMemory) {
    WorkFolder folder(false, false);
    // EXPECT is used since gtest's ASSERT macros return without a value and so can't stand in a
    // function that returns int.
    EXPECT_TRUE(WriteFileBytes("map.fmf", bytes));
    int a = fromFile.FmfMapOpen("map.fmf");
    int b = fromMemory.FmfMapOpenMemory(bytes.data(), bytes.size());
    EXPECT_EQ(a, b);
    return a;
}

TEST(FmfMapTest, ReadsEightAndSixteenBitCells) {
    for (uint8_t bits : {uint8_t{8}, uint8_t{16}}) {
        FmfMap fromFile, fromMemory;
        ASSERT_EQ(OpenBoth(EncodeFmf(SmallMap(bits)), fromFile, fromMemory), 1) << int(bits);
        for (FmfMap* map : {&fromFile, &fromMemory}) {
            int32_t base = bits == 16 ? 0x100 : 0;
            EXPECT_EQ(map->FmfMapWidth(), 3u);
            EXPECT_EQ(map->FmfMapHeight(), 2u);
            EXPECT_EQ(map->FmfMapCell(0, 0, 0), base + 0);
            EXPECT_EQ(map->FmfMapCell(0, 2, 1), base + 5);
            EXPECT_EQ(map->FmfMapCell(1, 1, 0), base + 11);
            EXPECT_EQ(map->FmfMapCell(1, 2, 1), base + 15);
            ASSERT_NE(map->FmfMapLayerData(1), nullptr);
            // Layers lie back to back: layer 1 starts 6 bytes after layer 0 at 8 bits and 12 bytes
            // after it at 16.
            EXPECT_EQ(map->FmfMapLayerData(1) - map->FmfMapLayerData(0), 6 * bits / 8);
        }
    }
}

// 0xFFFE has to come back as 65534. Read as a signed 16-bit number it would be -2, and 0xFFFF
// would then look like the -1 that means no cell.
TEST(FmfMapTest, SixteenBitCellsAreLittleEndianAndUnsigned) {
    FmfFile map(1, 1, 1);
    map.Set(0, 0, 0, 0xFFFE);
    FmfMap reader;
    std::vector<uint8_t> bytes = EncodeFmf(map);
    ASSERT_EQ(reader.FmfMapOpenMemory(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(reader.FmfMapCell(0, 0, 0), 0xFFFE);
}

TEST(FmfMapTest, CellsOutsideTheMapOrItsLayersAnswerMinusOne) {
    std::vector<uint8_t> bytes = EncodeFmf(SmallMap(16));
    FmfMap map;
    ASSERT_EQ(map.FmfMapOpenMemory(bytes.data(), bytes.size()), 1);
    struct Case {
        uint8_t layer;
        int32_t x, y;
    };
    // Each case breaks one bound. Without a check on x, column 3 of row 0 would land on the first
    // cell of row 1 and answer a believable 3 more than the base.
    for (const Case& c : {Case{0, -1, 0}, Case{0, 0, -1}, Case{0, 3, 0}, Case{0, 0, 2}, Case{2, 0, 0},
                          Case{255, 0, 0}, Case{0, INT32_MIN, 0}})
        EXPECT_EQ(map.FmfMapCell(c.layer, c.x, c.y), -1) << int(c.layer) << " " << c.x << " " << c.y;
    EXPECT_EQ(map.FmfMapLayerData(2), nullptr);
    map.FmfMapClose();
    EXPECT_EQ(map.FmfMapCell(0, 0, 0), -1);
    EXPECT_EQ(map.FmfMapLayerData(0), nullptr);
}

// The two 8-bit layers need 12 bytes. In trailing, three more bytes follow the data while the
// header still says 12; in spare the header counts them as well and says 15. Neither may shift the
// last cell, 10 + 3 + 2 = 15.
TEST(FmfMapTest, AcceptsBytesBeyondTheDataAndDataBeyondTheLayers) {
    std::vector<uint8_t> trailing = EncodeFmf(SmallMap(8));
    trailing.insert(trailing.end(), {1, 2, 3});
    std::vector<uint8_t> spare = trailing;
    PutU32(spare, 4, 15);  // three bytes more than the two layers need
    for (const auto& bytes : {trailing, spare}) {
        FmfMap fromFile, fromMemory;
        EXPECT_EQ(OpenBoth(bytes, fromFile, fromMemory), 1);
        EXPECT_EQ(fromFile.FmfMapCell(1, 2, 1), 15);
    }
}

TEST(FmfMapTest, RefusesMalformedFiles) {
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* name;
        Edit edit;
    };
    // The edits work on a file of 20 header bytes and 12 data bytes. A data size of 11 is one too
    // few for the layers, 13 runs one past the end, a third layer would need 18 bytes and a width
    // of 4 would need 16.
    const Case cases[] = {
        {"empty file", [](auto& b) { b.clear(); }},
        {"shorter than the header", [](auto& b) { b.resize(19); }},
        {"header alone, data promised", [](auto& b) { b.resize(20); }},
        {"magic FMF-", [](auto& b) { b[3] = '-'; }},
        {"magic fmf_", [](auto& b) { b[0] = 'f', b[1] = 'm', b[2] = 'f'; }},
        {"data one byte past the end", [](auto& b) { PutU32(b, 4, static_cast<uint32_t>(b.size() - 20 + 1)); }},
        {"data size 4 GiB", [](auto& b) { PutU32(b, 4, 0xFFFFFFFF); }},
        {"data size short of the layers", [](auto& b) { PutU32(b, 4, 11); }},
        {"one layer more than the data", [](auto& b) { b[18] = 3; }},
        {"width past the data", [](auto& b) { PutU32(b, 8, 4); }},
        // 65,536 × 65,536 cells wrap to 0 in 32 bits.
        {"cell count overflowing 32 bits", [](auto& b) { PutU32(b, 8, 0x10000), PutU32(b, 12, 0x10000); }},
        {"cell count overflowing 64 bits with the layers",
         [](auto& b) { PutU32(b, 8, 0xFFFFFFFF), PutU32(b, 12, 0xFFFFFFFF), b[18] = 255; }},
        {"0 bits per cell", [](auto& b) { b[19] = 0; }},
        {"4 bits per cell", [](auto& b) { b[19] = 4; }},
        {"24 bits per cell", [](auto& b) { b[19] = 24; }},
        {"32 bits per cell", [](auto& b) { b[19] = 32; }},
    };
    for (const Case& c : cases) {
        // Encoded afresh for each case, so that one edit can't hide behind the damage of an
        // earlier one.
        std::vector<uint8_t> bytes = EncodeFmf(SmallMap(8));
        c.edit(bytes);
        FmfMap fromFile, fromMemory;
        EXPECT_EQ(OpenBoth(bytes, fromFile, fromMemory), 0) << c.name;
        EXPECT_EQ(fromFile.FmfMapLayerData(0), nullptr) << c.name;
        EXPECT_EQ(fromMemory.FmfMapCell(0, 0, 0), -1) << c.name;
    }
}

// Opening a bad file drops the map that was open before: after good.fmf and then bad.fmf, cell (0,
// 0) answers -1 and no longer good.fmf's 0.
TEST(FmfMapTest, MissingFileAndAFailedReopenLeaveNothingOpen) {
    WorkFolder folder(false, false);
    FmfMap map;
    EXPECT_EQ(map.FmfMapOpen("no-such.fmf"), 0);
    ASSERT_TRUE(WriteFileBytes("good.fmf", EncodeFmf(SmallMap(8))));
    ASSERT_TRUE(WriteFileBytes("bad.fmf", {'F', 'M', 'F'}));
    ASSERT_EQ(map.FmfMapOpen("good.fmf"), 1);
    EXPECT_EQ(map.FmfMapOpen("bad.fmf"), 0);
    EXPECT_EQ(map.FmfMapCell(0, 0, 0), -1);
    EXPECT_EQ(map.FmfMapOpen("."), 0) << "a folder is not a map";
}

// Both maps need no cell data, 5 × 5 × 0 and 0 × 7 × 4, yet they open with 1. Success therefore
// doesn't promise that even cell (0, 0) exists.
TEST(FmfMapTest, MapWithoutLayersOrCells) {
    FmfFile noLayers(5, 5, 0);
    FmfFile noCells(0, 7, 4);
    for (const FmfFile& fmf : {noLayers, noCells}) {
        std::vector<uint8_t> bytes = EncodeFmf(fmf);
        FmfMap map;
        ASSERT_EQ(map.FmfMapOpenMemory(bytes.data(), bytes.size()), 1);
        EXPECT_EQ(map.FmfMapCell(0, 0, 0), -1);
    }
}

}  // namespace
