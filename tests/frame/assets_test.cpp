/*
 * Checks which handle lands in which entry when the resident pictures and sounds are loaded, and
 * that freeing empties the picture tables again. The tables differ in shape, so they are viewed as
 * flat rows of handles and compared with one list of expected cell counts. One fixture has an
 * empty dat folder, where a load that was tried leaves -1 and an unused entry stays 0. The other
 * has generated data, where handles are real and can be checked for size, sharing and deletion.
 * Tests that read the call log turn logging on before the step they watch.
 */
#include "frame/assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/work_folder.h"

namespace {

// A resident table seen as a flat run of handles.
struct Table {
    const char* name;
    // Points into the game's own table, so it shows later loads and frees, and writing through it
    // changes the game's entry. A cell is found at row * frames + frame.
    int32_t* first;
    int rows;
    int frames;
};

// The table comes by reference so that an array keeps its full type and sizeof counts all its
// entries. The cast flattens inner dimensions, which lets PlayerShotImageTable appear as kinds
// times levels rows. The row count has to divide the entries evenly; a single handle becomes one
// row of one frame.
template <typename T>
Table Flat(const char* name, T& table, int rows) {
    return {name, reinterpret_cast<int32_t*>(&table), rows, static_cast<int>(sizeof table / sizeof(int32_t)) / rows};
}

// The names are looked up in kFills, so a table added here needs an entry there, even an empty one
// like that of PropImageTable.
std::vector<Table> ResidentTables() {
    return {
        Flat("BulletImageTable", BulletImageTable, kBulletImageRows),
        Flat("EffectImageTable", EffectImageTable, kEffectImageRows),
        Flat("PlayerShotImageTable", PlayerShotImageTable, kPlayerShotKinds * kPlayerShotLevels),
        Flat("PlayerBodyImageTable", PlayerBodyImageTable, kPlayerBodyRows),
        Flat("PlayerWeaponImageTable", PlayerWeaponImageTable, kPlayerWeaponRows),
        Flat("PlayerWheelImage", PlayerWheelImage, 1),
        Flat("EnemyImageTable", EnemyImageTable, kEnemyImageRows),
        Flat("WaveEnemyImageTable", WaveEnemyImageTable, kWaveEnemyImageRows),
        Flat("ProjectileImageTable", ProjectileImageTable, kProjectileImageRows),
        Flat("PropImageTable", PropImageTable, kPropImageRows),
        Flat("PartImageTable", PartImageTable, kPartImageRows),
        Flat("EnemyPartsSheet", EnemyPartsSheet, 1),
        Flat("ItemSheet", ItemSheet, 1),
        Flat("CrateImageTable", CrateImageTable, 1),
        Flat("ItemImageTable", ItemImageTable, kItemImageRows),
        Flat("PopupImageTable", PopupImageTable, 1),
        Flat("BoardImage", BoardImage, 1),
        Flat("BoardOrnamentImages", BoardOrnamentImages, 1),
        Flat("PowerPipImages", PowerPipImages, 1),
        Flat("WeaponFrameImages", WeaponFrameImages, 1),
        Flat("LifeBarImages", LifeBarImages, 1),
        Flat("BossGaugeImage", BossGaugeImage, 1),
        Flat("BossGaugeFrameImage", BossGaugeFrameImage, 1),
        Flat("FontGlyphs", FontGlyphs, 1),
    };
}

// Cells each row receives, from the sheets' cell counts: with no file present every one of
// them is a failed load (-1) and everything after them in the row stays empty (0). Rows not
// listed are empty.
struct RowFill {
    const char* table;
    std::vector<int> cells;
};

// PlayerShotImageTable is listed kind by kind with five levels each, so kind 4 level 2 is row 4 *
// 5 + 2 = 22 and has 4 cells. A 0 inside a list holds the place of an empty row, as row 20 of
// BulletImageTable does, so that later counts stay with their rows.
const RowFill kFills[] = {
    {"BulletImageTable",
     {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 6, 1, 8, 4, 1, 0, 12, 12, 12, 8, 12}},
    {"EffectImageTable",
     {12, 12, 12, 12, 9, 6, 6, 6, 3, 9, 6, 6, 8, 4, 4, 4, 6, 6, 6, 6, 6, 6, 6, 12, 8, 8, 6, 6, 4, 6}},
    {"PlayerShotImageTable", {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
                              16, 16, 16, 16, 16, 4,  4,  4,  4,  4,  16, 16, 16, 16, 16}},
    {"PlayerBodyImageTable", {5, 5, 5, 5, 5, 5, 5}},
    {"PlayerWeaponImageTable", {5, 5, 5, 5, 5}},
    {"PlayerWheelImage", {1}},
    {"EnemyImageTable", {4, 4, 4, 0, 0, 0, 12, 3, 16, 0}},
    {"WaveEnemyImageTable", {2, 2, 2, 3, 2, 6, 2, 3, 2, 6}},
    {"ProjectileImageTable", {12, 8, 8, 8, 8, 1, 8}},
    {"PropImageTable", {}},
    {"PartImageTable", {16, 2, 2, 8, 1, 2, 2, 16, 2, 1, 0, 1}},
    {"EnemyPartsSheet", {1}},
    {"ItemSheet", {1}},
    {"CrateImageTable", {4}},
    {"ItemImageTable", {1, 1, 1, 1, 1, 4, 4}},
    {"PopupImageTable", {25}},
    {"BoardImage", {1}},
    {"BoardOrnamentImages", {8}},
    {"PowerPipImages", {25}},
    {"WeaponFrameImages", {5}},
    {"LifeBarImages", {5}},
    {"BossGaugeImage", {1}},
    {"BossGaugeFrameImage", {1}},
    {"FontGlyphs", {96}},
};

// An ASSERT in a helper leaves just the helper, so a table missing from kFills fails by name and
// the caller goes on with the next one.
void ExpectFilledAsThePartSays(const Table& t) {
    const RowFill* fill = nullptr;
    for (const RowFill& f : kFills)
        if (std::string(f.table) == t.name) fill = &f;
    ASSERT_NE(fill, nullptr) << t.name;
    for (int row = 0; row < t.rows; ++row) {
        // Rows past the end of the list count as 0 cells. Row 15 of BulletImageTable has 6, so
        // frames 0 to 5 must be -1 and those from 6 on must be 0.
        int cells = row < static_cast<int>(fill->cells.size()) ? fill->cells[row] : 0;
        for (int frame = 0; frame < t.frames; ++frame)
            EXPECT_EQ(t.first[row * t.frames + frame], frame < cells ? -1 : 0)
                << t.name << " row " << row << " frame " << frame;
    }
}

// Paths of the pictures asked for, in order.
std::vector<std::string> PictureLoads() {
    std::vector<std::string> out;
    for (const std::string& c : fake::calls) {
        // The space at the end keeps out calls whose names merely begin the same. What follows it
        // is kept whole, and CountOf compares it exactly, so those checks rely on the log putting
        // nothing after the path.
        for (const char* op : {"LoadImageFile ", "LoadImageTiles "}) {
            std::string prefix = op;
            if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
        }
    }
    return out;
}

// Accepts a part of a path, where CountOf wants the whole. The -1 for no match is less than any
// real position, so a caller that compares order has to rule it out first.
int FirstIndexOf(const std::vector<std::string>& paths, const std::string& part) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i].find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
}

int CountOf(const std::vector<std::string>& paths, const std::string& path) {
    int n = 0;
    for (const std::string& p : paths) n += p == path ? 1 : 0;
    return n;
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        // folder_ is a member and is therefore built before SetUp runs, ahead of this relative
        // path. The folder stays empty, which makes the loads fail.
        std::filesystem::create_directory("dat");
    }
    WorkFolder folder_;
};

TEST_F(AssetsTest, WithNoFilesEveryLoadedEntryIsAFailedLoadAndTheRestStayEmpty) {
    LoadCommonAssets();
    for (const Table& t : ResidentTables()) ExpectFilledAsThePartSays(t);
    // Sounds have no unused entries, so the whole range is expected to hold failed loads.
    for (int i = 0; i < kSoundEffectCount; ++i) EXPECT_EQ(SeHandle[i], -1) << i;
}

TEST_F(AssetsTest, ResidentSetLoadsInItsOrderUnderDat) {
    fake::logging = true;
    LoadCommonAssets();
    // The sound mode is set ahead of the first load, even though the sounds themselves come last.
    EXPECT_EQ(fake::calls.front(), "SetSoundLoadMode 2");
    std::vector<std::string> paths = PictureLoads();
    for (const std::string& p : paths) EXPECT_EQ(p.rfind("dat/", 0), 0u) << p;
    const char* order[] = {"img/bullet/b0.png", "img/char/jiki0_0.bmp", "img/char/jiki1_0.bmp",
                           "img/char/jiki2_0.bmp", "enemyR1_000", "enemyR2_000", "enemyR3_000",
                           "enemyparts01", "wheel.bmp", "hou.bmp", "img/item.bmp", "img/info.png",
                           "img/board/board.bmp", "font.png", "img/bak/bak0.png", "img/char/bl_00_lav0.png"};
    // Comparing neighbours puts the whole chain in order. The first check covers the earlier name
    // of each pair; the last name needs none, since it must come after a position of at least 0.
    for (size_t i = 1; i < sizeof order / sizeof order[0]; ++i) {
        EXPECT_GE(FirstIndexOf(paths, order[i - 1]), 0) << order[i - 1];
        EXPECT_LT(FirstIndexOf(paths, order[i - 1]), FirstIndexOf(paths, order[i])) << order[i];
    }
    EXPECT_EQ(paths.back(), "dat/img/char/bl_05_lav4.png");
    // Sounds come last, after every picture.
    int lastPicture = 0, firstSound = -1;
    for (size_t i = 0; i < fake::calls.size(); ++i) {
        if (fake::calls[i].rfind("LoadImage", 0) == 0) lastPicture = static_cast<int>(i);
        if (firstSound < 0 && fake::calls[i].rfind("LoadSoundFile", 0) == 0) firstSound = static_cast<int>(i);
    }
    EXPECT_LT(lastPicture, firstSound);
    EXPECT_EQ(fake::CountCalls("LoadSoundFile dat/se/"), kSoundEffectCount);
}

TEST_F(AssetsTest, PicturesUsedTwiceAreLoadedForEachUse) {
    fake::logging = true;
    LoadCommonAssets();
    std::vector<std::string> paths = PictureLoads();
    // One load for each level gives the rows handles of their own, so freeing entry by entry does
    // not delete a shared picture twice.
    EXPECT_EQ(CountOf(paths, "dat/img/char/bl_04.bmp"), kPlayerShotLevels);
    EXPECT_EQ(CountOf(paths, "dat/img/enemy/enemyR2_003.bmp"), 2);
    EXPECT_EQ(CountOf(paths, "dat/img/bak/bak3.png"), 2);
    EXPECT_EQ(CountOf(paths, "dat/img/enemy/enemyR3_005.bmp"), 2);
    EXPECT_EQ(CountOf(paths, "dat/img/bullet/b20.png"), 0);
}

TEST_F(AssetsTest, FreeAllAssetsEmptiesEveryResidentTable) {
    // Stand-in handles in every entry, stage rows included.
    int32_t next = 100;
    for (const Table& t : ResidentTables())
        for (int i = 0; i < t.rows * t.frames; ++i) t.first[i] = next++;
    FreeAllAssets();
    for (const Table& t : ResidentTables())
        for (int i = 0; i < t.rows * t.frames; ++i) ASSERT_EQ(t.first[i], 0) << t.name << " entry " << i;
}

TEST_F(AssetsTest, StartUpWithAnEmptyDatRunsOn) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());
    for (int i = 0; i < kSoundEffectCount; ++i) EXPECT_EQ(SeHandle[i], -1) << i;
    EXPECT_EQ(BulletImageTable[3][0], -1);
    EXPECT_EQ(FontGlyphs[95], -1);
    // The frames have to keep running with -1 in the tables; the first one that fails ends the
    // test and is named in the message.
    for (int frame = 0; frame < 600; ++frame) ASSERT_TRUE(RunFrame()) << "frame " << frame;
    ShutDown();
    EXPECT_EQ(fake::libraryEnded, 1);
    // The filled entries held -1 here and not real handles, and shutting down has to bring those
    // back to 0 too.
    for (const Table& t : ResidentTables())
        for (int i = 0; i < t.rows * t.frames; ++i) ASSERT_EQ(t.first[i], 0) << t.name << " entry " << i;
}

// With the generated data every entry the resident set fills names a picture of its own, cut at
// the cell size of its row, and freeing at exit deletes each of them exactly once.
class AssetsWithDataTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
    WorkFolder folder_{true};
};

TEST_F(AssetsWithDataTest, EveryFilledEntryNamesItsOwnPicture) {
    // Taken before the load and subtracted later, so pictures that were already alive do not
    // count.
    const int before = fake::LiveImageCount();
    LoadCommonAssets();
    std::map<int32_t, std::string> owners;
    for (const Table& t : ResidentTables()) {
        const RowFill* fill = nullptr;
        for (const RowFill& f : kFills)
            if (std::string(f.table) == t.name) fill = &f;
        ASSERT_NE(fill, nullptr) << t.name;
        for (int row = 0; row < t.rows; ++row) {
            int cells = row < static_cast<int>(fill->cells.size()) ? fill->cells[row] : 0;
            for (int frame = 0; frame < t.frames; ++frame) {
                int32_t h = t.first[row * t.frames + frame];
                std::string where = std::string(t.name) + " row " + std::to_string(row) + " frame " +
                                    std::to_string(frame);
                if (frame >= cells) {
                    EXPECT_EQ(h, 0) << where;
                    continue;
                }
                EXPECT_GT(h, 0) << where;
                // Failed loads share the value -1, so letting them into owners would report them
                // as shared handles on top of the failure above.
                if (h <= 0) continue;
                // emplace leaves an existing entry alone: for a handle seen before, fresh is false
                // and the iterator points to the earlier owner, whose place goes into the message.
                auto [it, fresh] = owners.emplace(h, where);
                EXPECT_TRUE(fresh) << where << " shares its handle with " << it->second;
            }
        }
    }
    // When there are as many new live pictures as distinct handles in the tables, the load has
    // left no picture alive outside them.
    EXPECT_EQ(fake::LiveImageCount() - before, static_cast<int>(owners.size()));
    for (int i = 0; i < kSoundEffectCount; ++i) EXPECT_GT(SeHandle[i], 0) << i;
}

TEST_F(AssetsWithDataTest, CellsAndCutsHaveTheSizesOfTheirRows) {
    LoadCommonAssets();
    // The last cell of sheets whose rows are easily mixed up, and cuts of the two shared sheets.
    const struct {
        const char* name;
        int32_t handle;
        int width, height;
    } cases[] = {
        {"bullet 15", BulletImageTable[15][5], 125, 164},
        {"bullet 18", BulletImageTable[18][3], 104, 104},
        {"bullet 24", BulletImageTable[24][7], 82, 78},
        {"effect 4", EffectImageTable[4][8], 48, 154},
        {"effect 23 (bak3 again)", EffectImageTable[23][11], 37, 37},
        {"effect 27 (bak26)", EffectImageTable[27][5], 51, 26},
        {"effect 28 (bak27)", EffectImageTable[28][3], 24, 24},
        {"shot kind 3 level 4", PlayerShotImageTable[3][4][15], 76, 76},
        {"shot kind 4 level 2", PlayerShotImageTable[4][2][3], 104, 104},
        {"shot kind 5 level 0", PlayerShotImageTable[5][0][15], 32, 32},
        {"body 6", PlayerBodyImageTable[6][4], 54, 64},
        {"weapon 4", PlayerWeaponImageTable[4][4], 54, 14},
        {"enemy 2", EnemyImageTable[2][3], 234, 184},
        {"enemy 8", EnemyImageTable[8][15], 72, 36},
        {"wave enemy 7", WaveEnemyImageTable[7][2], 64, 70},
        {"wave enemy 9", WaveEnemyImageTable[9][5], 64, 46},
        {"projectile 3", ProjectileImageTable[3][7], 32, 36},
        {"part 3 frame 7", PartImageTable[3][7], 62, 32},
        {"part 6 frame 1", PartImageTable[6][1], 84, 46},
        {"part 9", PartImageTable[9][0], 52, 26},
        {"crate 3", CrateImageTable[3], 40, 40},
        {"item 4", ItemImageTable[4][0], 30, 30},
        {"item 5 frame 3", ItemImageTable[5][3], 16, 4},
        {"item 6 frame 3", ItemImageTable[6][3], 16, 12},
        {"popup 11", PopupImageTable[11], 142, 24},
        {"popup 14", PopupImageTable[14], 84, 24},
        {"popup 24", PopupImageTable[24], 140, 101},
        {"board ornament 7", BoardOrnamentImages[7], 31, 61},
        {"power pip 24", PowerPipImages[24], 18, 18},
        {"weapon frame 4", WeaponFrameImages[4], 96, 16},
        {"life bar 4", LifeBarImages[4], 80, 10},
        {"glyph 95", FontGlyphs[95], 24, 24},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        // Ends the test for a handle that names no picture, since there would be no size to
        // compare.
        ASSERT_TRUE(fake::ImageSize(c.handle, w, h)) << c.name;
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
    }
}

TEST_F(AssetsWithDataTest, FreeingDeletesEveryPictureOnce) {
    const int before = fake::LiveImageCount();
    LoadCommonAssets();
    // Turned on after the load, so that the log shows what freeing does.
    fake::logging = true;
    FreeAllAssets();
    EXPECT_EQ(fake::LiveImageCount(), before);
    // Keyed by the whole call text, which gives each handle its own counter. DeleteImage 0 is left
    // out because empty entries share the handle 0, so its repeats say nothing about a real
    // picture.
    std::map<std::string, int> deletes;
    for (const std::string& c : fake::calls)
        if (c.rfind("DeleteImage ", 0) == 0 && c != "DeleteImage 0") ++deletes[c];
    for (const auto& [call, count] : deletes) EXPECT_EQ(count, 1) << call;
}

}  // namespace
