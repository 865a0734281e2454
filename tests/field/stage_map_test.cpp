/*
 * Writes small map files into a work folder, loads them with LoadStageMap and compares the global
 * arrays, sizes and settings with values worked out by hand. The arrays are first filled with 77,
 * so a cell the loader skipped can be told from one it wrote as empty. A stage needs its main file
 * and a background, and stage 4 a second background; the failure cases leave one out or spoil it.
 * The last tests load the generated stages and run the loader through its scene, where its result
 * decides between play and the end of the program.
 */
#include "field/stage_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/assets.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/text_map.h"
#include "tests/support/work_folder.h"
#include "tools/toolkit/file_io.h"

namespace {

// The suffix picks the file within the stage's folder: stage 4 with "b2" gives
// dat/img/map/stage4/map4b2.fmf, and an empty suffix the main map.
std::string MapPath(int stage, const char* suffix) {
    return "dat/img/map/stage" + std::to_string(stage) + "/map" + std::to_string(stage) + suffix + ".fmf";
}

// Writes the full set of files a stage needs, with the same background used twice for stage 4. A
// failed ASSERT returns from this helper only, so the calling test goes on and fails at its own
// load check.
void WriteStage(int stage, const FmfFile& main, const FmfFile& background = TextBackgroundFmf(2, 2)) {
    ASSERT_TRUE(WriteFmf(MapPath(stage, ""), main));
    ASSERT_TRUE(WriteFmf(MapPath(stage, "b"), background));
    if (stage == 4) {
        ASSERT_TRUE(WriteFmf(MapPath(stage, "b2"), background));
    }
}

// Every array cell holds a value no file gives, so a test sees which cells a load wrote.
void FillArrays(int32_t value) {
    // Each array in the list decays to a pointer to its rows, which works only as long as the four
    // share one type. The background arrays have one dimension more, for the set, and need their
    // own loop.
    for (auto* array : {MapTerrain, MapForeground, MapCollision, MapObjects})
        for (int r = 0; r < kMapMaxHeight; ++r)
            for (int c = 0; c < kMapMaxWidth; ++c) array[r][c] = value;
    for (auto* array : {BgLayerA, BgLayerB})
        for (int s = 0; s < kBgSetCount; ++s)
            for (int r = 0; r < kBgMaxHeight; ++r)
                for (int c = 0; c < kBgMaxWidth; ++c) array[s][r][c] = value;
}

// GoogleTest builds a new fixture object for each test, so each test gets its own work folder,
// made before SetUp runs.
class StageMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        // The start marker places the craft by its foot height, so the expected y values below
        // depend on this 29.
        PlayerState.footHeight = 29;
        FillArrays(77);
    }
    WorkFolder folder_{false, false};
};

// A 16-bit cell keeps the chip's column in its low byte and its row in the high byte. On the main
// map a row has 16 chips: 0x0F0F gives 15 * 16 + 15 = 255, and the object cell 0x0C01 gives 12 *
// 16 + 1 = 193. A column of 16 or more means empty, stored as -1 for terrain and foreground but as
// 0 for objects.
TEST_F(StageMapTest, ChipRuleOnEveryLayer) {
    FmfFile main(4, 3, 4);
    main.Set(0, 0, 0, 258);     // column 2 of chip row 1: chip 18
    main.Set(0, 1, 0, 0x0010);  // column 16 is past the sheet: empty
    main.Set(0, 2, 0, 0);       // chip 0 is a chip
    main.Set(0, 3, 0, 0x0F0F);  // the last chip of the sheet
    main.Set(1, 0, 1, FmfChipCell(200, 16));
    main.Set(2, 0, 0, 258);     // kind 18, stored as read
    main.Set(2, 1, 0, 0xFF01);  // a chip far past any table is stored too
    main.Set(3, 3, 0, 0x0C01);  // object code 193
    main.Set(3, 2, 0, 0x0010);  // no object
    // An 8-bit background cell holds the chip number itself. Chips 0 to 11 are kept, while 12 and
    // 255 become -1, so 11 and 12 test the two sides of that limit.
    FmfFile background(2, 2, 2, 8, 80);
    background.Set(0, 0, 0, 0);
    background.Set(0, 1, 0, 11);
    background.Set(0, 0, 1, 12);
    background.Set(0, 1, 1, 255);
    background.Set(1, 0, 0, 7);
    WriteStage(1, main, background);

    ASSERT_EQ(LoadStageMap(1), 1);
    EXPECT_EQ(MapWidth, 4);
    EXPECT_EQ(MapHeight, 3);
    EXPECT_EQ(MapTerrain[0][0], 18);
    EXPECT_EQ(MapTerrain[0][1], -1);
    EXPECT_EQ(MapTerrain[0][2], 0);
    EXPECT_EQ(MapTerrain[0][3], 255);
    EXPECT_EQ(MapTerrain[2][3], -1);
    EXPECT_EQ(MapForeground[1][0], 200);
    EXPECT_EQ(MapForeground[0][0], -1);
    EXPECT_EQ(MapCollision[0][0], 18);
    // Collision kinds have no upper limit at load: column 1 of row 255 is stored as 4081. Code
    // that uses a kind as an index must check its range itself.
    EXPECT_EQ(MapCollision[0][1], 1 + 255 * 16);
    EXPECT_EQ(MapCollision[1][1], -1);
    EXPECT_EQ(MapObjects[0][3], 193);
    EXPECT_EQ(MapObjects[0][2], 0);
    // A cell the test never set: with no object the value is 0, where the other layers hold -1.
    EXPECT_EQ(MapObjects[2][2], 0);
    EXPECT_EQ(BgWidth[0], 2);
    EXPECT_EQ(BgHeight[0], 2);
    EXPECT_EQ(BgLayerA[0][0][0], 0);
    EXPECT_EQ(BgLayerA[0][0][1], 11);
    EXPECT_EQ(BgLayerA[0][1][0], -1);
    EXPECT_EQ(BgLayerA[0][1][1], -1);
    EXPECT_EQ(BgLayerB[0][0][0], 7);
    EXPECT_EQ(BgLayerB[0][1][1], -1);
    EXPECT_EQ(StageSetLoaded, 1);
    EXPECT_EQ(FarBackgroundScrolls, 1);
}

// With 16-bit cells a background uses the same column and row bytes as the main map, but a row has
// 12 chips: 1 * 12 + 1 = 13. Column 12 is therefore already empty here, though it would be a valid
// column on the main map.
TEST_F(StageMapTest, SixteenBitBackgroundChipsSpanTheSheetsRows) {
    FmfFile background(2, 1, 2, 16, 80);
    background.Set(0, 0, 0, 0x0101);  // column 1 of row 1: chip 13
    background.Set(0, 1, 0, 0x050C);  // column 12 is past the sheet
    WriteStage(1, TextMapToFmf({"#"}), background);
    ASSERT_EQ(LoadStageMap(1), 1);
    EXPECT_EQ(BgLayerA[0][0][0], 13);
    EXPECT_EQ(BgLayerA[0][0][1], -1);
}

// The loader does not clear what lies beyond the file's size, so older values stay there. Readers
// of the arrays have to keep within MapWidth, MapHeight and the background sizes.
TEST_F(StageMapTest, OnlyTheCellsInsideEachFileAreWritten) {
    WriteStage(2, TextMapToFmf({"##", "##"}), TextBackgroundFmf(3, 1));
    ASSERT_EQ(LoadStageMap(2), 1);
    EXPECT_EQ(MapCollision[1][1], 1);
    EXPECT_EQ(MapCollision[1][2], 77);
    EXPECT_EQ(MapCollision[2][0], 77);
    EXPECT_EQ(MapObjects[2][0], 77);
    EXPECT_EQ(BgLayerA[0][0][2], 2);
    EXPECT_EQ(BgLayerA[0][0][3], 77);
    EXPECT_EQ(BgLayerA[0][1][0], 77);
    // Only stage 4 has a second background.
    EXPECT_EQ(BgLayerA[1][0][0], 77);
}

// The two backgrounds differ in size, so a load that mixed up the sets or shared one size between
// them would fail.
TEST_F(StageMapTest, StageFourReadsBothBackgrounds) {
    ASSERT_TRUE(WriteFmf(MapPath(4, ""), TextMapToFmf({"#"})));
    ASSERT_TRUE(WriteFmf(MapPath(4, "b"), TextBackgroundFmf(2, 1)));
    ASSERT_TRUE(WriteFmf(MapPath(4, "b2"), TextBackgroundFmf(5, 3)));
    ASSERT_EQ(LoadStageMap(4), 1);
    EXPECT_EQ(BgWidth[0], 2);
    EXPECT_EQ(BgHeight[0], 1);
    EXPECT_EQ(BgWidth[1], 5);
    EXPECT_EQ(BgHeight[1], 3);
    // The last cell of the second set's B layer: row 2 of a map 5 wide, column 4, so 2 * 5 + 4 =
    // 14.
    EXPECT_EQ(BgLayerB[1][2][4], 14);
}

// Layers the file lacks are still written for the map's cells, with -1 for collision and 0 for
// objects. Without that the 77 from SetUp, or an earlier stage's objects, would remain inside the
// new map.
TEST_F(StageMapTest, AMapWithoutObjectLayerSpawnsNothing) {
    FmfFile twoLayers(3, 2, 2);
    twoLayers.Set(0, 0, 0, 5);
    WriteStage(3, twoLayers);
    ASSERT_EQ(LoadStageMap(3), 1);
    EXPECT_EQ(MapTerrain[0][0], 5);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(MapCollision[r][c], -1);
            EXPECT_EQ(MapObjects[r][c], 0);
        }
}

// Every marker, with the repeats the rules care about.
const TextLegend kMarkers = {
    {'x', 17}, {'a', 64}, {'b', 65}, {'c', 66}, {'d', 67}, {'e', 68}, {'f', 69}, {'g', 80}, {'h', 81},
    {'l', 82}, {'r', 83}, {'1', 84}, {'2', 85}, {'3', 86}, {'4', 87}, {'5', 88}, {'6', 89},
};
// Repeated markers follow different rules: the floor and hold-stop markers count in order until
// their two places are taken, while for region corners and the start the last one read wins.
const std::vector<std::string> kMarkerMap = {
    "F.....h.....",
    "..a.b..c.d..",
    ".F..e.f..h..",
    "S.g.l.r..F.h",
    "1.2.3.4.5.6S",
    "x#1.........",
};

// Positions come from cell edges at 40 units a cell. Zone starts, the left lock and the warp
// points use the left edge; zone ends, the right lock and the hold stops use the right edge; floor
// heights use the bottom. The zone from column 2 to column 4 in row 1 thus runs from 80 to 200
// with its floor at 80.
TEST_F(StageMapTest, MarkersSetTheirSettingsAndLeaveTheirCells) {
    // Values a previous stage might have left.
    CameraZoneFloorOffset[1] = 7;
    // None of these may survive into a new stage, so they are all given nonzero values that the
    // load has to clear.
    CannonWallSunkFlag = 1;
    LeftLockEngaged = 1;
    RightLockEngaged = 1;
    WallOpened = 1;
    BossGateDestroyedFlag = 1;
    MidBossDown = 1;
    WarpActive = 1;
    CameraLeadX = 5;
    CameraLeadY = 6;
    Stage4Section = 2;
    WriteStage(1, TextMapToFmf(kMarkerMap, kMarkers));
    ASSERT_EQ(LoadStageMap(1), 1);

    EXPECT_EQ(MapFloorY[0], 40);
    EXPECT_EQ(MapFloorY[1], 120);  // the third marker 32 changes nothing
    EXPECT_EQ(CameraZoneStartX[0], 80);
    EXPECT_EQ(CameraZoneFloorY[0], 80);
    EXPECT_EQ(CameraZoneEndX[0], 200);
    EXPECT_EQ(CameraZoneStartX[1], 280);
    EXPECT_EQ(CameraZoneFloorY[1], 80);
    EXPECT_EQ(CameraZoneEndX[1], 400);
    EXPECT_EQ(CameraZoneStartX[2], 160);
    EXPECT_EQ(CameraZoneFloorY[2], 120);
    EXPECT_EQ(CameraZoneEndX[2], 280);
    // The hold marker is in column 2 of row 3: its left edge gives 80 and its bottom edge gives
    // 160.
    EXPECT_EQ(CameraHoldX, 80);
    EXPECT_EQ(CameraHoldY, 160);
    EXPECT_EQ(CameraHoldStops[0], 280);
    EXPECT_EQ(CameraHoldStops[1], 400);  // the third marker 81 changes nothing
    EXPECT_EQ(LeftLockX, 160);
    EXPECT_EQ(RightLockX, 280);
    // The last corner marker in reading order wins.
    EXPECT_EQ(RegionA.firstColumn, 2);
    // The first corner ends up in row 5, below the last corner in row 4. The loader records
    // corners as it reads them and does not put them in order.
    EXPECT_EQ(RegionA.firstRow, 5);
    EXPECT_EQ(RegionA.lastColumn, 2);
    EXPECT_EQ(RegionA.lastRow, 4);
    EXPECT_EQ(RegionB.firstColumn, 4);
    EXPECT_EQ(RegionB.firstRow, 4);
    EXPECT_EQ(RegionB.lastColumn, 6);
    EXPECT_EQ(RegionB.lastRow, 4);
    EXPECT_EQ(WarpPointA.x, 320);
    // Row 4 times 40 gives 160: a warp point uses the top of its cell, unlike the floor heights
    // above.
    EXPECT_EQ(WarpPointA.y, 160);
    EXPECT_EQ(WarpPointB.x, 400);
    EXPECT_EQ(WarpPointB.y, 160);
    // The last start marker places the craft.
    EXPECT_EQ(PlayerState.x, 460);
    // The last start marker is in column 11 of row 4. The craft goes to the middle of the cell, 11
    // * 40 + 20 = 460, with its feet at the cell's top, 160 - 29 = 131.
    EXPECT_EQ(PlayerState.y, 131);

    EXPECT_EQ(CameraZoneFloorOffset[1], 0);
    EXPECT_EQ(CannonWallSunkFlag, 0);
    EXPECT_EQ(LeftLockEngaged, 0);
    EXPECT_EQ(RightLockEngaged, 0);
    EXPECT_EQ(WallOpened, 0);
    EXPECT_EQ(BossGateDestroyedFlag, 0);
    EXPECT_EQ(MidBossDown, 0);
    EXPECT_EQ(WarpActive, 0);
    EXPECT_EQ(CameraLeadX, 0);
    EXPECT_EQ(CameraLeadY, 0);
    EXPECT_EQ(Stage4Section, 0);

    // Zone markers stand as solid ground; every other marker leaves its cell empty.
    TextMap text = ParseTextMap(kMarkerMap, kMarkers);
    for (int r = 0; r < text.height; ++r)
        for (int c = 0; c < text.width; ++c) {
            int32_t chip = text.At(c, r);
            // Chips 64 to 69, the zone starts and ends, turn into kind 1. The rest, with chip 17
            // among them, must read as -1, or the craft would collide with markers.
            int32_t expect = chip == 1 || (chip >= 64 && chip <= 69) ? 1 : -1;
            EXPECT_EQ(MapCollision[r][c], expect) << "column " << c << ", row " << r;
        }
}

// Loads a map full of markers first, so the -1 values must come from the second load and not from
// a fresh start. The craft is the exception: without a start marker its position is kept.
TEST_F(StageMapTest, AMapWithoutMarkersResetsTheSettingsAndLeavesTheCraft) {
    WriteStage(1, TextMapToFmf(kMarkerMap, kMarkers));
    ASSERT_EQ(LoadStageMap(1), 1);
    // Values off the cell grid, so any placement by the loader would show.
    PlayerState.x = 1234.5;
    PlayerState.y = -6.25;
    WriteStage(1, TextMapToFmf({"....", "####"}));
    ASSERT_EQ(LoadStageMap(1), 1);
    EXPECT_EQ(PlayerState.x, 1234.5);
    EXPECT_EQ(PlayerState.y, -6.25);
    for (int32_t v : {MapFloorY[0], MapFloorY[1], CameraHoldX, CameraHoldY, CameraHoldStops[0], CameraHoldStops[1],
                      LeftLockX, RightLockX, RegionA.firstColumn, RegionA.lastRow, RegionB.firstRow,
                      RegionB.lastColumn, WarpPointA.x, WarpPointB.y})
        EXPECT_EQ(v, -1);
    for (int k = 0; k < kCameraZoneCount; ++k) {
        EXPECT_EQ(CameraZoneStartX[k], -1);
        EXPECT_EQ(CameraZoneEndX[k], -1);
        EXPECT_EQ(CameraZoneFloorY[k], -1);
    }
}

// The limits themselves are allowed. The solid cell in the last column and row proves that the
// load reaches the very end of the array.
TEST_F(StageMapTest, MapsAtTheArrayLimitsLoad) {
    FmfFile main(kMapMaxWidth, kMapMaxHeight, 4);
    main.Set(2, kMapMaxWidth - 1, kMapMaxHeight - 1, 1);
    WriteStage(5, main, TextBackgroundFmf(kBgMaxWidth, kBgMaxHeight));
    ASSERT_EQ(LoadStageMap(5), 1);
    EXPECT_EQ(MapWidth, kMapMaxWidth);
    EXPECT_EQ(MapHeight, kMapMaxHeight);
    EXPECT_EQ(MapCollision[kMapMaxHeight - 1][kMapMaxWidth - 1], 1);
    EXPECT_EQ(BgWidth[0], kBgMaxWidth);
    EXPECT_EQ(BgHeight[0], kBgMaxHeight);
}

// A load that fails returns 0 and leaves the previous map as it was, even when the fault is in the
// last file read. The case with no background has a good main map whose first cell is solid, yet
// MapCollision[0][0] must still be 77. So all files have to be checked before anything is stored.
TEST_F(StageMapTest, MissingOrRefusedMapsFailTheLoad) {
    struct Case {
        const char* name;
        int stage;
        void (*write)(int stage);
    };
    // 65,540 narrows to 4 in 16 bits: the size must be checked before.
    const Case cases[] = {
        {"no files", 1, [](int) {}},
        {"no background", 1, [](int s) { ASSERT_TRUE(WriteFmf(MapPath(s, ""), TextMapToFmf({"#"}))); }},
        {"no main map", 1, [](int s) { ASSERT_TRUE(WriteFmf(MapPath(s, "b"), TextBackgroundFmf(1, 1))); }},
        {"stage 4 without its second background", 4,
         [](int s) {
             ASSERT_TRUE(WriteFmf(MapPath(s, ""), TextMapToFmf({"#"})));
             ASSERT_TRUE(WriteFmf(MapPath(s, "b"), TextBackgroundFmf(1, 1)));
         }},
        {"broken main map", 2,
         [](int s) {
             // The file ends after eight bytes, so there are no layers to read. The background
             // beside it is good, which leaves the main map as the only cause of failure.
             ASSERT_TRUE(WriteFileBytes(MapPath(s, ""), {'F', 'M', 'F', '_', 9, 0, 0, 0}));
             ASSERT_TRUE(WriteFmf(MapPath(s, "b"), TextBackgroundFmf(1, 1)));
         }},
        {"main map too wide", 1, [](int s) { WriteStage(s, FmfFile(kMapMaxWidth + 1, 1, 1, 8)); }},
        {"main map too high", 1, [](int s) { WriteStage(s, FmfFile(1, kMapMaxHeight + 1, 1, 8)); }},
        {"main map wide enough to narrow to 4", 1, [](int s) { WriteStage(s, FmfFile(65540, 1, 1, 8)); }},
        {"background too wide", 3, [](int s) { WriteStage(s, TextMapToFmf({"#"}), TextBackgroundFmf(81, 1)); }},
        {"background too high", 3, [](int s) { WriteStage(s, TextMapToFmf({"#"}), TextBackgroundFmf(1, 21)); }},
        {"background of width 0", 3, [](int s) { WriteStage(s, TextMapToFmf({"#"}), FmfFile(0, 5, 2)); }},
        {"background of height 0", 3, [](int s) { WriteStage(s, TextMapToFmf({"#"}), FmfFile(5, 0, 2)); }},
        {"background narrowing to 4", 3,
         [](int s) { WriteStage(s, TextMapToFmf({"#"}), FmfFile(65540, 1, 2, 8, 80)); }},
        {"second background too wide", 4,
         [](int s) {
             // Writes a good set first and then replaces only the second background, so that file
             // alone can fail the load.
             WriteStage(s, TextMapToFmf({"#"}));
             ASSERT_TRUE(WriteFmf(MapPath(s, "b2"), TextBackgroundFmf(81, 1)));
         }},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, so files from an earlier case cannot supply what this one
        // leaves out.
        WorkFolder folder(false, false);
        c.write(c.stage);
        // 9 is not the width or height of any map in the cases, so a size stored before the checks
        // were done would show.
        MapWidth = 9;
        MapHeight = 9;
        EXPECT_EQ(LoadStageMap(static_cast<int16_t>(c.stage)), 0) << c.name;
        EXPECT_EQ(MapWidth, 9) << c.name;
        EXPECT_EQ(MapHeight, 9) << c.name;
        EXPECT_EQ(MapCollision[0][0], 77) << c.name;
    }
}

// Checks the generated maps as the game will use them: sizes within the arrays, the craft's start
// one cell above the floor, and ground to land on.
TEST_F(StageMapTest, GeneratedStagesStartTheCraftOnTheirFloor) {
    WorkFolder data(true, false);
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_EQ(LoadStageMap(static_cast<int16_t>(stage)), 1);
        // Each stage lays its own course within the arrays' limits.
        EXPECT_GE(MapWidth, 150);
        EXPECT_LE(MapWidth, kMapMaxWidth);
        EXPECT_GE(MapHeight, 12);
        EXPECT_LE(MapHeight, kMapMaxHeight);
        // Stage 2 starts the craft well right of the map's origin, where its walker's pieces wait;
        // stage 4 starts it on the floor of its tunnels, 28 rows deep, with no camera zone; stage 6
        // is laid out for its final fight: deeper, with its start behind a back wall.
        const double floorTop = stage == 4 ? 760 : stage == 6 ? 560 : 440;
        // Stage 6 has its floor at 560, which is row 14 and so the last of its 15 rows. Its start
        // is checked only for lying beyond x 1000.
        if (stage == 6) {
            EXPECT_EQ(MapHeight, 15);
            EXPECT_GT(PlayerState.x, 1000);
        } else {
            EXPECT_EQ(PlayerState.x, stage == 2 ? 1300 : 140);
            // The start marker's cell is one row above the floor, so the feet begin 40 units over
            // it. For a floor at 440 the craft starts at 371 and drops to 411.
            EXPECT_EQ(PlayerState.y, floorTop - 40 - 29);
            EXPECT_EQ(MapCollision[static_cast<int>(floorTop) / 40 - 1][3], -1);
        }
        if (stage != 4 && stage != 6) {
            // A camera zone over the course whose floor lies below the start.
            EXPECT_GE(CameraZoneStartX[0], 0);
            EXPECT_GT(CameraZoneEndX[0], CameraZoneStartX[0]);
            EXPECT_GE(CameraZoneFloorY[0], 440);
            // Row 11 is the floor row here, since 440 / 40 = 11.
            EXPECT_EQ(MapCollision[11][8], 1);
        }
        EXPECT_EQ(MapFloorY[0], floorTop);
        EXPECT_EQ(MapFloorY[1], floorTop);
        EXPECT_GT(BgWidth[0], 0);
        EXPECT_GT(BgHeight[0], 0);
        if (stage == 4) {
            EXPECT_GT(BgWidth[1], 0);
        }
        // The craft is put on the ground when play starts: it sits on the floor below its start.
        double y = PlayerState.y;
        // Works on a copy of y, so PlayerState keeps the position that the load gave it.
        DropToGround(PlayerState.x, y, PlayerState.footHeight);
        EXPECT_EQ(y, floorTop - 29);
    }
}

// The stage-load scene: a map that cannot be used ends the program the ordinary way.
TEST_F(StageMapTest, StageLoadSceneGoesToPlayOrQuits) {
    struct Case {
        const char* name;
        bool withData;
        bool oversize;
        int32_t scene;
    };
    for (const Case& c : {Case{"generated data", true, false, 100}, Case{"missing map", false, false, 9999},
                          Case{"refused map", false, true, 9999}}) {
        WorkFolder folder(c.withData, false);
        // One column over the limit: the file exists and can be read, so this case tests the
        // refusal and not a missing file.
        if (c.oversize) WriteStage(1, FmfFile(kMapMaxWidth + 1, 1, 4));
        StageNumber = 1;
        SceneId = 99;
        RunSceneStep();
        EXPECT_EQ(SceneId, c.scene) << c.name;
    }
}

// Goes through the whole frame loop instead of a single scene step: RunFrame must return false in
// the very frame in which the load fails, so no frame is played on an unloaded map. ShutDown is
// still called afterwards, and the platform library must be ended exactly once.
TEST_F(StageMapTest, ARefusedMapEndsTheLoopInTheSameFrame) {
    WriteStage(1, FmfFile(1, kMapMaxHeight + 1, 4));
    ASSERT_TRUE(StartUp());
    StageNumber = 1;
    SceneId = 99;
    EXPECT_FALSE(RunFrame());
    EXPECT_EQ(SceneId, 9999);
    ShutDown();
    EXPECT_EQ(fake::libraryEnded, 1);
}

}  // namespace
