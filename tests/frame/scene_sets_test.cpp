/*
 * Checks that each group of pictures a scene needs fills exactly its own table entries when loaded
 * and leaves nothing behind when freed. A table of scene sets pairs each load with its free, its
 * loaded flag and the entries it fills, and shared helpers compare the global tables with it. An
 * entry is 0 when empty, above 0 when it holds a picture and -1 when its file was missing, so the
 * main tests run once with generated data and once without. The fake platform's count of live
 * images catches pictures that were dropped without being freed.
 */
#include "frame/scene_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/assets.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/run_flow.h"
#include "platform/fake/fake_platform.h"
#include "platform/picture.h"
#include "platform/textfile.h"
#include "tests/support/work_folder.h"

namespace {

// A run of table entries.
struct Entries {
    // Points into a global table and owns nothing. A single variable counts as a run of one.
    int32_t* first;
    int count;
};

// Every entry of the tables the scene sets share.
const std::vector<Entries> kSharedTables = {
    {&ScenePicture, 1},        {SceneImageSlots, kSceneImageSlotCount}, {CaptionImages, kCaptionImageCount},
    {WeaponIconImages, kWeaponIconCount}, {WeaponPanelImages, kWeaponPanelCount}, {WeaponFaceImages, kWeaponFaceCount},
    {&DemoBackground, 1},      {&SpeechFrameImage, 1},                  {SpeechMarkImages, kSpeechMarkCount},
};

// Compares addresses, not values: it asks whether the entry lies in one of the runs, whatever it
// holds at the moment.
bool Contains(const std::vector<Entries>& runs, const int32_t* entry) {
    for (const Entries& e : runs)
        if (entry >= e.first && entry < e.first + e.count) return true;
    return false;
}

// Runs that overlap would be counted twice, so a set's runs must be disjoint for the total to
// match the number of live images.
int Count(const std::vector<Entries>& runs) {
    int n = 0;
    for (const Entries& e : runs) n += e.count;
    return n;
}

// set_up matters for the sets whose contents depend on the scene, stage or unit. filled lists what
// load must write; every other shared entry must stay 0.
struct SceneSet {
    const char* name;
    void (*set_up)();  // the scene state the set is loaded in
    void (*load)();
    void (*free)();
    uint8_t* flag;
    std::vector<Entries> filled;
};

// For sets that load the same pictures whatever the scene state is, so that the test can call
// set_up without a null check.
void NoSetUp() {}

// The title set skips panel entry 1 and stops at entry 11, while the board set takes all 34, so
// the two share most of their entries. Both story demos fill the same entries with different
// stages and unit pairs. The game end set fills nothing but still raises its flag.
const std::vector<SceneSet>& SceneSets() {
    static const std::vector<SceneSet> sets = {
        {"title", NoSetUp, LoadTitleAssets, FreeTitleAssets, &TitleSetLoaded,
         {{&ScenePicture, 1}, {WeaponIconImages, 6}, {WeaponPanelImages, 1}, {WeaponPanelImages + 2, 10},
          {WeaponFaceImages, 5}, {SceneImageSlots, 5}}},
        {"board", NoSetUp, LoadBoardAssets, FreeBoardAssets, &BoardSetLoaded,
         {{WeaponIconImages, 5}, {WeaponPanelImages, 34}}},
        {"opening", NoSetUp, LoadOpeningAssets, FreeOpeningAssets, &OpeningSetLoaded,
         {{SceneImageSlots, 5}, {SceneImageSlots + 8, 5}, {SceneImageSlots + 16, 5}, {SceneImageSlots + 24, 5},
          {CaptionImages, 13}}},
        {"ending", NoSetUp, LoadEndingAssets, FreeEndingAssets, &EndingSetLoaded,
         {{SceneImageSlots, 6}, {CaptionImages, 12}}},
        {"story demo before stage 3", [] { StageNumber = 3; WeaponCombo = 0; }, LoadDemoAssets, FreeDemoAssets,
         &DemoSetLoaded,
         {{&DemoBackground, 1}, {&SpeechFrameImage, 1}, {SpeechMarkImages, 3}, {WeaponFaceImages, 6},
          {SceneImageSlots, 8}, {SceneImageSlots + 8, 3}, {SceneImageSlots + 16, 40}, {CaptionImages, 4},
          {&ScenePicture, 1}}},
        {"closing story demo", [] { StageNumber = 7; WeaponCombo = 5; }, LoadDemoAssets, FreeDemoAssets,
         &DemoSetLoaded,
         {{&DemoBackground, 1}, {&SpeechFrameImage, 1}, {SpeechMarkImages, 3}, {WeaponFaceImages, 6},
          {SceneImageSlots, 8}, {SceneImageSlots + 8, 3}, {SceneImageSlots + 16, 40}, {CaptionImages, 4},
          {&ScenePicture, 1}}},
        {"result", NoSetUp, LoadResultAssets, FreeResultAssets, &ResultSetLoaded, {{&ScenePicture, 1}}},
        {"game over", [] { SceneId = 1000; LastWeapon = 4; }, LoadGameOverAssets, FreeGameOverAssets,
         &GameOverSetLoaded, {{&ScenePicture, 1}, {SceneImageSlots, 4}}},
        {"all clear", [] { SceneId = 1001; }, LoadGameOverAssets, FreeGameOverAssets, &GameOverSetLoaded,
         {{&ScenePicture, 1}}},
        {"game end", [] { SceneId = 999; }, LoadGameOverAssets, FreeGameOverAssets, &GameOverSetLoaded, {}},
    };
    return sets;
}

// Whether each shared entry holds what it should: in the set, a picture (or -1 when the files
// are missing); outside it, nothing.
void ExpectHolds(const SceneSet& set, bool pictures) {
    // Walks every shared entry, not just the set's own, so a load that writes outside its runs
    // fails here. The 0 outside the set also means that whatever ran before must have freed its
    // pictures.
    for (const Entries& table : kSharedTables)
        for (int i = 0; i < table.count; ++i) {
            const int32_t* entry = table.first + i;
            if (!Contains(set.filled, entry))
                EXPECT_EQ(*entry, 0) << "entry " << i << " of a table the set does not fill";
            else if (pictures)
                EXPECT_GT(*entry, 0) << "entry " << i;
            else
                EXPECT_EQ(*entry, -1) << "entry " << i;
        }
}

void ExpectSharedTablesEmpty() {
    for (const Entries& table : kSharedTables)
        for (int i = 0; i < table.count; ++i) EXPECT_EQ(table.first[i], 0) << "entry " << i;
}

// The stage set's share of the object tables: [first row, last row] of each.
struct StageRows {
    // Both row numbers are inclusive. Rows outside the range belong to other owners and must
    // survive the stage's free.
    int32_t (*table)[kObjectImageFrames];
    int firstRow;
    int lastRow;
};
const StageRows kStageRows[] = {
    {EnemyImageTable, 10, 22}, {WaveEnemyImageTable, 10, 11}, {PropImageTable, 0, 5}, {PartImageTable, 20, 41}};

// Entries of the stage rows that hold value (or, with value 1, any picture).
int CountStageEntries(int32_t value) {
    int n = 0;
    for (const StageRows& r : kStageRows)
        for (int row = r.firstRow; row <= r.lastRow; ++row)
            for (int f = 0; f < kObjectImageFrames; ++f) n += value == 1 ? r.table[row][f] > 0 : r.table[row][f] == value;
    return n;
}

// Pictures each stage puts into its rows of the object tables.
constexpr int kStageRowPictures[7] = {0, 46, 30, 47, 59, 58, 67};

// Two background layers and two map layers, each with its own full set of chips.
constexpr int kChipCount = 2 * kBgChipCount + 2 * kMapChipCount;

// Chips are all or nothing: with data every entry of the four tables must hold a picture, without
// data each must be -1.
void ExpectChips(bool pictures) {
    for (const Entries& chips : std::vector<Entries>{{BgFarChips, kBgChipCount}, {BgNearChips, kBgChipCount},
                                                     {TerrainChips, kMapChipCount}, {ForegroundChips, kMapChipCount}})
        for (int i = 0; i < chips.count; ++i) {
            if (pictures)
                EXPECT_GT(chips.first[i], 0) << "chip " << i;
            else
                EXPECT_EQ(chips.first[i], -1) << "chip " << i;
        }
}

void ExpectStageSetEmpty() {
    EXPECT_EQ(ScenePicture, 0);
    EXPECT_EQ(StagePartsSheet, 0);
    // Every entry of the stage rows must be 0. The row counts follow from the inclusive ranges: 10
    // to 22 is 13 rows, 10 to 11 is 2, 0 to 5 is 6 and 20 to 41 is 22, each of 16 frames.
    EXPECT_EQ(CountStageEntries(0), 13 * 16 + 2 * 16 + 6 * 16 + 22 * 16);
    for (const Entries& chips : std::vector<Entries>{{BgFarChips, kBgChipCount}, {BgNearChips, kBgChipCount},
                                                     {TerrainChips, kMapChipCount}, {ForegroundChips, kMapChipCount}})
        for (int i = 0; i < chips.count; ++i) EXPECT_EQ(chips.first[i], 0) << "chip " << i;
}

// The parameter says whether the work folder gets the generated pictures. It can be read in the
// member initialiser because gtest sets it before it builds the fixture.
class SceneSetsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { fake::Reset(); }
    bool WithData() const { return GetParam(); }
    WorkFolder folder_{GetParam()};
};

// The sets run one after another on the same globals, so each must leave the tables empty for the
// next. Without data the loads leave -1 and no live image, and the free must still turn those
// entries back to 0.
TEST_P(SceneSetsTest, EachSceneSetFillsItsEntriesAndFreesBackToNothing) {
    for (const SceneSet& set : SceneSets()) {
        SCOPED_TRACE(set.name);
        set.set_up();
        set.load();
        EXPECT_EQ(*set.flag, 1);
        ExpectHolds(set, WithData());
        EXPECT_EQ(fake::LiveImageCount(), WithData() ? Count(set.filled) : 0);
        // The free must go by what was loaded, as the scene number no longer tells which of the
        // three end scenes it was.
        if (set.free == FreeGameOverAssets) SceneId = 2000;  // the scene has moved on by the time it frees
        set.free();
        EXPECT_EQ(*set.flag, 0);
        EXPECT_EQ(ScriptFile, 0);
        ExpectSharedTablesEmpty();
        EXPECT_EQ(fake::LiveImageCount(), 0);
    }
}

// The two marked rows, 9 and 19, lie directly before the stage's ranges, so a free that starts one
// row early would wipe them.
TEST_P(SceneSetsTest, EachStageSetFillsItsRowsAndChipsAndFreesBackToNothing) {
    // Resident rows and the map hold something beforehand; the stage's free leaves the first alone
    // and empties the second.
    EnemyImageTable[9][0] = 12345;
    PartImageTable[19][0] = 12346;
    MapTerrain[3][4] = 7;
    MapObjects[3][4] = 7;
    BgLayerB[1][2][3] = 7;
    for (int16_t stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        LoadStageAssets(stage);
        // Set by hand because FreeStageAssets does nothing while the flag is 0.
        StageSetLoaded = 1;
        EXPECT_EQ(CountStageEntries(WithData() ? 1 : -1), kStageRowPictures[stage]);
        // The other kind of value must be absent: no failed load among the pictures, and no
        // picture when there are no files.
        EXPECT_EQ(CountStageEntries(WithData() ? -1 : 1), 0);
        ExpectChips(WithData());
        if (WithData()) {
            EXPECT_GT(ScenePicture, 0);
            EXPECT_GT(StagePartsSheet, 0);
            // The 2 are the scene picture and the parts sheet. For stage 1 the total is 46 +
            // kChipCount + 2.
            EXPECT_EQ(fake::LiveImageCount(), kStageRowPictures[stage] + kChipCount + 2);
        } else {
            EXPECT_EQ(ScenePicture, -1);
            EXPECT_EQ(StagePartsSheet, -1);
            EXPECT_EQ(fake::LiveImageCount(), 0);
        }
        FreeStageAssets();
        EXPECT_EQ(StageSetLoaded, 0);
        ExpectStageSetEmpty();
        EXPECT_EQ(fake::LiveImageCount(), 0);
        EXPECT_EQ(EnemyImageTable[9][0], 12345);
        EXPECT_EQ(PartImageTable[19][0], 12346);
        // Empty is not the same value everywhere: terrain and background cells go to -1, object
        // cells to 0.
        EXPECT_EQ(MapTerrain[3][4], -1);
        EXPECT_EQ(MapObjects[3][4], 0);
        EXPECT_EQ(BgLayerB[1][2][3], -1);
        // The free has just emptied this cell, so it is filled again to give the next stage's free
        // something to clear.
        MapTerrain[3][4] = 7;
    }
}

// enter puts the game at the start of one scene; the test then sets SceneFrame to 0 for all of
// them.
struct Scenario {
    const char* name;
    void (*enter)();
};

// Runs the real frame loop instead of calling loads and frees directly. After up to three frames
// the game quits, and nothing may be left, whichever sets were loaded by then.
TEST_P(SceneSetsTest, ScenesRunOnTheirSetsAndTheQuitFreesThem) {
    const Scenario scenarios[] = {
        {"opening", [] { SceneId = 2000; }},
        {"title", [] { SceneId = 1; }},
        {"ending", [] { SceneId = 3000; }},
        {"story demo", [] { StageNumber = 3; SceneId = 5000; }},
        {"play", [] {
             // These sets are loaded by hand before the scene runs, so the quit has to free them
             // along with anything the scene loads itself.
             LoadBoardAssets();
             LoadStageAssets(2);
             StageSetLoaded = 1;
             SceneId = 100;
         }},
        // The tally and the game-over scenes load their own sets on their first frame.
        {"stage result", [] {
             LoadBoardAssets();
             SceneId = 1002;
         }},
        {"game over", [] {
             LoadBoardAssets();
             SceneId = 1000;
         }},
    };
    ASSERT_TRUE(StartUp());
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        scenario.enter();
        SceneFrame = 0;
        // A scene may move on, and without data a stage's map is missing, which quits at once.
        bool running = true;
        // Stops as soon as RunFrame reports the end, since that frame has already done the
        // freeing.
        for (int frame = 0; frame < 3 && running; ++frame) running = RunFrame();
        if (running) {
            // 9999 makes the next frame quit, and RunFrame answers false once that is done.
            SceneId = 9999;
            EXPECT_FALSE(RunFrame());
        }
        for (uint8_t flag : {TitleSetLoaded, OpeningSetLoaded, EndingSetLoaded, DemoSetLoaded, BoardSetLoaded,
                             StageSetLoaded, ResultSetLoaded, GameOverSetLoaded})
            EXPECT_EQ(flag, 0);
        ExpectSharedTablesEmpty();
        ExpectStageSetEmpty();
        EXPECT_EQ(fake::LiveImageCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedAndEmptyData, SceneSetsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The returned text becomes part of the test's name, where gtest
                             // accepts letters, digits and underscores.
                             return info.param ? std::string("GeneratedData") : std::string("EmptyData");
                         });

// For tests that need real handles or picture sizes, which a folder without data could not give.
class SceneSetsWithDataTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
    WorkFolder folder_{true};
};

// The entries checked are ones that a single set fills. Icon 5 is the title's, so 0 there shows
// that the title set was freed. Panel entries 1 and 12 are the board's, one in the gap the title
// leaves and one just past its last entry.
TEST_F(SceneSetsWithDataTest, TitleAndBoardEachFreeTheOtherFirst) {
    LoadTitleAssets();
    const int title = fake::LiveImageCount();
    LoadBoardAssets();
    EXPECT_EQ(TitleSetLoaded, 0);
    EXPECT_EQ(BoardSetLoaded, 1);
    EXPECT_EQ(ScenePicture, 0);
    EXPECT_EQ(WeaponIconImages[5], 0);
    EXPECT_EQ(WeaponFaceImages[0], 0);
    EXPECT_EQ(SceneImageSlots[0], 0);
    EXPECT_GT(WeaponPanelImages[33], 0);
    EXPECT_EQ(fake::LiveImageCount(), 5 + 34);
    LoadTitleAssets();
    EXPECT_EQ(BoardSetLoaded, 0);
    EXPECT_EQ(TitleSetLoaded, 1);
    EXPECT_EQ(WeaponPanelImages[1], 0);
    EXPECT_EQ(WeaponPanelImages[12], 0);
    // The same number as after the first title load, so going to the board and back has lost no
    // picture.
    EXPECT_EQ(fake::LiveImageCount(), title);
}

// Slots 2 and 3 are cut from a row chosen by LastWeapon, 0 to 4. Width and height are packed into
// one number, 220 by 200 becoming 220200, so that one comparison covers both.
TEST_F(SceneSetsWithDataTest, GameOverShowsTheRowOfTheUnitInUse) {
    for (int16_t unit = 0; unit < 5; ++unit) {
        SCOPED_TRACE(unit);
        SceneId = 1000;
        LastWeapon = unit;
        LoadGameOverAssets();
        int w = 0, h = 0;
        ASSERT_TRUE(fake::ImageSize(SceneImageSlots[2], w, h));
        EXPECT_EQ(w * 1000 + h, 220 * 1000 + 200);
        ASSERT_TRUE(fake::ImageSize(SceneImageSlots[3], w, h));
        EXPECT_EQ(w * 1000 + h, 460 * 1000 + 40);
        SceneId = 2000;
        FreeGameOverAssets();
        EXPECT_EQ(fake::LiveImageCount(), 0);
    }
    // A unit number without a row cuts nothing, and the set still frees cleanly.
    SceneId = 1000;
    LastWeapon = 5;
    LoadGameOverAssets();
    // The -1 marks a picture that was never made. The free has to pass over these two slots while
    // still releasing the set's other pictures.
    EXPECT_EQ(SceneImageSlots[2], -1);
    EXPECT_EQ(SceneImageSlots[3], -1);
    FreeGameOverAssets();
    EXPECT_EQ(fake::LiveImageCount(), 0);
}

// The set loaded for scene 999 fills nothing, so its free owns nothing. A free that looked at
// SceneId instead would see 1000 and release slot 0, which was filled by hand here.
TEST_F(SceneSetsWithDataTest, GameEndSetLeavesTheSlotsAlone) {
    SceneId = 999;
    LoadGameOverAssets();
    SceneImageSlots[0] = LoadImageFile("dat/img/result.bmp", 0);
    SceneId = 1000;  // the scene at the time of the free does not matter
    FreeGameOverAssets();
    EXPECT_GT(SceneImageSlots[0], 0);
    EXPECT_EQ(fake::LiveImageCount(), 1);
}

// One real picture is put into every shared entry and into one entry of each kind the stage set
// owns. Any free that ignores its flag would either zero an entry or release the picture, and the
// live count of 1 would drop. All the flags must be 0 when this starts.
TEST_F(SceneSetsWithDataTest, FreesDoNothingUnlessTheirSetIsLoaded) {
    const int32_t held = LoadImageFile("dat/img/result.bmp", 0);
    ASSERT_GT(held, 0);
    for (const Entries& table : kSharedTables)
        for (int i = 0; i < table.count; ++i) table.first[i] = held;
    StagePartsSheet = held;
    BgFarChips[0] = held;
    PartImageTable[20][0] = held;
    MapTerrain[0][0] = 5;
    ScriptFile = 3;
    for (void (*freeSet)() : {FreeTitleAssets, FreeOpeningAssets, FreeEndingAssets, FreeDemoAssets, FreeBoardAssets,
                              FreeStageAssets, FreeResultAssets, FreeGameOverAssets})
        freeSet();
    for (const Entries& table : kSharedTables)
        for (int i = 0; i < table.count; ++i) EXPECT_EQ(table.first[i], held);
    EXPECT_EQ(StagePartsSheet, held);
    EXPECT_EQ(BgFarChips[0], held);
    EXPECT_EQ(PartImageTable[20][0], held);
    EXPECT_EQ(MapTerrain[0][0], 5);
    EXPECT_EQ(ScriptFile, 3);
    EXPECT_EQ(fake::LiveImageCount(), 1);
}

// Two entries with the same picture must each have their own handle. With a shared one the live
// count would be lower than the number of filled entries, and the other tests take the two as
// equal.
TEST_F(SceneSetsWithDataTest, PicturesLoadedTwiceAreTwoHandles) {
    LoadStageAssets(3);
    EXPECT_NE(PropImageTable[1][0], PropImageTable[2][0]);
    StageSetLoaded = 1;
    FreeStageAssets();
    LoadStageAssets(6);
    EXPECT_NE(WaveEnemyImageTable[10][0], PartImageTable[39][0]);
    // Frame 7 of the row is measured, not frame 0, to show that the later frames are cut to 284 by
    // 84 too.
    int w = 0, h = 0;
    ASSERT_TRUE(fake::ImageSize(WaveEnemyImageTable[10][7], w, h));
    EXPECT_EQ(w * 1000 + h, 284 * 1000 + 84);
    StageSetLoaded = 1;
    FreeStageAssets();
    EXPECT_EQ(fake::LiveImageCount(), 0);
}

// Leaving the ending early must release the same things as letting it run out: its pictures and
// the open script.
TEST_F(SceneSetsWithDataTest, BackToTitleDuringTheEndingFreesItsSetAndClosesItsScript) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());  // start-up
    SceneId = 3000;
    ASSERT_TRUE(RunFrame());
    ASSERT_EQ(EndingSetLoaded, 1);
    // Kept aside because ScriptFile is 0 after the free, and the handle is needed later to show
    // that the file was closed.
    const int32_t script = ScriptFile;
    ASSERT_GT(script, 0);
    // The mask keeps the index within 0 to 255, the range of the key table.
    fake::keys[KeyBinding[8] & 0xFF] = 1;
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(SceneId, 1);
    EXPECT_EQ(EndingSetLoaded, 0);
    EXPECT_EQ(ScriptFile, 0);
    // Closing a handle that is already closed gives -1, so any other answer would mean the script
    // had been left open.
    EXPECT_EQ(CloseReadFile(script), -1) << "the script is still open";
    ExpectSharedTablesEmpty();
    // The frame that leaves the ending loads nothing for the title. The title set comes in on the
    // next frame, after the key has been released.
    EXPECT_EQ(TitleSetLoaded, 0);
    fake::keys[KeyBinding[8] & 0xFF] = 0;
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(TitleSetLoaded, 1);
    EXPECT_GT(ScenePicture, 0);
}

// Handles count up as pictures are made, so each stage's body rows, which it loads in row order
// (the walker's legs cut on either side of its body sheet), hold ascending handles.
TEST_F(SceneSetsWithDataTest, StageBodyRowsLoadInRowOrder) {
    for (int16_t stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        LoadStageAssets(stage);
        int32_t previous = 0;
        for (int row = 10; row <= 22; ++row) {
            // A stage does not use every row. Empty rows are skipped and do not reset the handle
            // that the next filled row is compared with.
            if (EnemyImageTable[row][0] <= 0) continue;
            EXPECT_GT(EnemyImageTable[row][0], previous) << "row " << row;
            previous = EnemyImageTable[row][0];
        }
        StageSetLoaded = 1;
        FreeStageAssets();
    }
}

// 0 and 7 are the numbers directly outside the range, and 7 does occur in play: it is the stage
// number after stage 6 is cleared. Nothing may be read and no table may be touched.
TEST_F(SceneSetsWithDataTest, AStageNumberOutsideTheSixLoadsNothing) {
    // CountCalls reads the call log, so without logging the count of 0 would prove nothing.
    fake::logging = true;
    for (int16_t stage : {0, 7, -1, 99}) {
        SCOPED_TRACE(stage);
        LoadStageAssets(stage);
        EXPECT_EQ(fake::CountCalls("Load"), 0);
        ExpectStageSetEmpty();
        EXPECT_EQ(fake::LiveImageCount(), 0);
    }
}

}  // namespace
