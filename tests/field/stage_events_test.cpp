/*
 * Runs the position-driven stage events against hand-set globals and checks which map cells,
 * effects, random draws and flags change. The fixture puts the shared globals back to a known
 * start; a test then sets the map, the regions or warp points and the craft's position, calls the
 * event function for one stage and reads the globals back. One-time events are run again to show
 * that they stay done. The warp spans two frames: UpdateStageEvents sets WarpActive from the
 * position, and ApplyWarpToScroll acts on it before the next craft move.
 */
#include "field/stage_events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/craft_run.h"
#include "tests/support/text_map.h"
#include "tests/support/work_folder.h"

namespace {

// Counts draws by replaying them on the game's own generator. It takes a state read earlier with
// GameRandState as the seed, and leaves the generator at the state it returns.
uint32_t StateAfterDraws(uint32_t from, int draws) {
    GameSrand(from);
    for (int i = 0; i < draws; ++i) GameRand();
    return GameRandState();
}

// A slot counts as live when its state is nonzero, so the zeroed table from SetUp gives 0.
int LiveEffects() {
    int n = 0;
    for (const EffectRecord& e : EffectTable) n += e.state != 0;
    return n;
}

// Every main cell holds a value of its own layer, so a test sees exactly which cells changed.
void FillMainLayers(int32_t terrain, int32_t foreground) {
    // The loops cover the full arrays and not just the loaded map, so a write past the map's edge
    // shows up as well.
    for (int r = 0; r < kMapMaxHeight; ++r) {
        for (int c = 0; c < kMapMaxWidth; ++c) {
            MapTerrain[r][c] = terrain;
            MapForeground[r][c] = foreground;
        }
    }
}

// The events work on globals that outlive a single test, so the fixture sets them again before
// each one. Some tests also call SetUp between their own cases, because a decision once taken
// would otherwise carry over into the next case.
class StageEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        BuildTrigTables();
        // Tests address effects by slot number, which works only if the effects fill the table
        // from slot 0. A leftover effect would shift all the slots after it.
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        ClearSoundRequests();
        // A fixed seed makes the random part of the debris repeatable, so its fields can be
        // compared with exact values.
        GameSrand(1);
        // A coordinate of -1 stands for a marker the map does not have. Zero would not do, since
        // column 0 and row 0 are real cells.
        RegionA = RegionB = {-1, -1, -1, -1};
        WarpPointA = WarpPointB = {-1, -1};
        WallOpened = MidBossDown = 0;
        WarpActive = 0;
        Stage4Section = 0;
        BackgroundSet = 0;
        // Starts at 1, the opposite of what stage 3 and the first part of stage 4 write, so the
        // tests can see the events clear it.
        FarBackgroundScrolls = 1;
        WaveSlowdownTimer = 0;
        for (int16_t& offset : CameraZoneFloorOffset) offset = 0;
        ScrollX = ScrollY = 0;
        PlayerState.x = PlayerState.y = 0;
    }
};

// ---- The two regions ----

// Six columns of shapes, markers and empty cells; the region takes columns 1 to 4 of rows 1 and 2.
const std::vector<std::string> kRegionMap = {
    "#kMN#/",
    "#kMN#/",
    "#kMN#/",
    "######",
};
// The kinds lie on either side of the rule for opening a region: 47 is cleared like a plain shape,
// while 48 and 60 stay.
const TextLegend kRegionLegend = {{'k', 47}, {'M', 48}, {'N', 60}};

// The region's corners are both inclusive and given as first column, first row, last column, last
// row. Row 1 reads 1, 47, 48, 60, 1, 2 before the call; inside columns 1 to 4 the 47 and the
// second 1 become -1, and the cells in columns 0 and 5 keep their values. The foreground is
// cleared under the stop markers too, and the terrain is left alone.
TEST_F(StageEventsTest, OpeningRegionARemovesShapesAndForegroundButKeepsStopMarkers) {
    LoadTextMap(kRegionMap, kRegionLegend);
    FillMainLayers(5, 9);
    RegionA = {1, 1, 4, 2};
    OpenRegionA();
    EXPECT_EQ(WallOpened, 1);
    const std::vector<std::vector<int32_t>> collision = {
        {1, 47, 48, 60, 1, 2},
        {1, -1, 48, 60, -1, 2},
        {1, -1, 48, 60, -1, 2},
        {1, 1, 1, 1, 1, 1},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) {
            bool inside = r >= 1 && r <= 2 && c >= 1 && c <= 4;
            EXPECT_EQ(MapCollision[r][c], collision[r][c]) << "cell " << c << "," << r;
            EXPECT_EQ(MapForeground[r][c], inside ? -1 : 9) << "cell " << c << "," << r;
            EXPECT_EQ(MapTerrain[r][c], 5) << "cell " << c << "," << r;
        }
    }
}

// The counterpart of region A: here the terrain goes, while the foreground and the collision stay.
TEST_F(StageEventsTest, ClearingRegionBTakesOnlyTheTerrainChips) {
    LoadTextMap(kRegionMap, kRegionLegend);
    FillMainLayers(5, 9);
    RegionB = {0, 2, 1, 3};
    ClearRegionB();
    EXPECT_EQ(MidBossDown, 1);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) {
            bool inside = r >= 2 && c <= 1;
            EXPECT_EQ(MapTerrain[r][c], inside ? -1 : 5) << "cell " << c << "," << r;
            EXPECT_EQ(MapForeground[r][c], 9) << "cell " << c << "," << r;
        }
    }
    // Both cells lie inside the region and were solid before, so clearing the terrain must not
    // make them passable.
    EXPECT_EQ(MapCollision[2][0], 1);
    EXPECT_EQ(MapCollision[3][1], 1);
}

// A map may lack one marker or both, or (when globals are set by hand) name cells beyond its size:
// no cell outside the region or the map changes, and the flag is set all the same.
TEST_F(StageEventsTest, RegionsWithAMissingCornerOrBeyondTheMapTouchNothingOutside) {
    struct Case {
        const char* name;
        MapRegion region;
        int changedCells;
    };
    const Case cases[] = {
        {"no markers", {-1, -1, -1, -1}, 0},
        {"first corner only", {1, 1, -1, -1}, 0},
        {"last corner only", {-1, -1, 4, 2}, 0},
        {"corners reversed", {4, 2, 1, 1}, 0},
        {"past the right and bottom edges", {4, 2, kMapMaxWidth + 5, kMapMaxHeight + 5}, 2 * 2},
        {"starting past the map", {6, 0, 9, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTextMap(kRegionMap, kRegionLegend);  // a map of 6 by 4 cells
        FillMainLayers(5, 9);
        // One region serves both calls, because they must treat bad corners alike although they
        // clear different layers.
        RegionA = RegionB = c.region;
        WallOpened = MidBossDown = 0;
        OpenRegionA();
        ClearRegionB();
        EXPECT_EQ(WallOpened, 1);
        EXPECT_EQ(MidBossDown, 1);
        int foreground = 0;
        int terrain = 0;
        // Scans the whole arrays, so a cell changed beyond the 6 by 4 map is counted too.
        for (int r = 0; r < kMapMaxHeight; ++r) {
            for (int col = 0; col < kMapMaxWidth; ++col) {
                foreground += MapForeground[r][col] != 9;
                terrain += MapTerrain[r][col] != 5;
            }
        }
        EXPECT_EQ(foreground, c.changedCells);
        EXPECT_EQ(terrain, c.changedCells);
    }
}

// ---- Stage 1: the wall breaks open ----

TEST_F(StageEventsTest, Stage1WallBreaksOnceWithEightBurstsAndTwentyOneDebrisInOrder) {
    LoadTextMap({"####"});
    StageNumber = 1;
    // Just short of the break point: no flag, no effect and no random draw may come of it.
    PlayerState.x = 3479.9;
    uint32_t before = GameRandState();
    UpdateStageEvents(1);
    EXPECT_EQ(WallOpened, 0);
    EXPECT_EQ(LiveEffects(), 0);
    EXPECT_EQ(GameRandState(), before);

    PlayerState.x = 3480;
    UpdateStageEvents(1);
    EXPECT_EQ(WallOpened, 1);
    // Each burst draws three values for each of its eight sparks; each piece of debris one.
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 8 * 8 * 3 + 21));
    ASSERT_EQ(LiveEffects(), 8 * 9 + 21);
    EXPECT_EQ(SeRequest[12], 1);
    // Each burst is eight sparks and then its core, column by column and, within a column, row by row.
    const double burstX[] = {3680, 3680, 3800, 3800, 3920, 3920, 4040, 4040};
    // Columns are 120 apart starting at 3680, with two rows in each, so burst 3 stands at 3800,
    // 480.
    const double burstY[] = {360, 480, 360, 480, 360, 480, 360, 480};
    for (int b = 0; b < 8; ++b) {
        // The core is the ninth effect of its burst: burst 2 uses slots 18 to 26, with its first
        // spark in 18 and its core in 26.
        const EffectRecord& core = EffectTable[b * 9 + 8];
        EXPECT_EQ(core.kind, 10) << "burst " << b;
        EXPECT_EQ(core.x, burstX[b]) << "burst " << b;
        EXPECT_EQ(core.y, burstY[b]) << "burst " << b;
        EXPECT_EQ(EffectTable[b * 9].kind, 11) << "burst " << b;
    }
    struct Piece {
        int slot;
        double x;
        double y;
        int kind;
        int frame;
        int direction;
        double speed;
    };
    // Samples from the first debris slot, 72, to the last, 92. Their exact values depend on the
    // seed and on the bursts having drawn their numbers first.
    const Piece pieces[] = {
        {72, 3680, 360, 14, 0, 576, 6.2},
        {75, 3720, 280, 15, 1, 608, 5.4},
        {84, 3800, 320, 14, 1, 576, 3.2},
        {92, 3840, 520, 13, 0, 608, 2},
    };
    for (const Piece& p : pieces) {
        const EffectRecord& e = EffectTable[p.slot];
        EXPECT_EQ(e.x, p.x) << "slot " << p.slot;
        EXPECT_EQ(e.y, p.y) << "slot " << p.slot;
        EXPECT_EQ(e.kind, p.kind) << "slot " << p.slot;
        EXPECT_EQ(e.frame, p.frame) << "slot " << p.slot;
        EXPECT_EQ(e.direction, p.direction) << "slot " << p.slot;
        EXPECT_EQ(e.speed, p.speed) << "slot " << p.slot;
    }
    for (int i = 72; i < 93; ++i) {
        EXPECT_GE(EffectTable[i].kind, 13);
        EXPECT_LE(EffectTable[i].kind, 15);
    }

    // Past the wall, or back at it again: it is open, nothing more happens.
    uint32_t after = GameRandState();
    // Both positions meet the condition on x, so it must be WallOpened that holds the event back.
    for (double x : {3480.0, 5000.0}) {
        PlayerState.x = x;
        UpdateStageEvents(1);
    }
    EXPECT_EQ(GameRandState(), after);
    EXPECT_EQ(LiveEffects(), 93);
}

// The same flag is the guard when something else has opened the wall: at x 4000 the craft is past
// the break point, yet no bursts, debris or random draws follow.
TEST_F(StageEventsTest, Stage1WallOpenedByAnActorFirstNeverBreaks) {
    WallOpened = 1;
    PlayerState.x = 4000;
    uint32_t before = GameRandState();
    UpdateStageEvents(1);
    EXPECT_EQ(GameRandState(), before);
    EXPECT_EQ(LiveEffects(), 0);
}

// The placeholder stage 1 stands its wall across the whole height in open ground, and the craft
// reaches the break point well before it.
TEST_F(StageEventsTest, GeneratedStage1WallStandsUntilTheCraftComesNearThenOpens) {
    WorkFolder data(true, false);
    ASSERT_EQ(LoadStageMap(1), 1);
    // The region's values index the map arrays below, so a missing marker has to end the test
    // here, before -1 is used as a row or column.
    ASSERT_GE(RegionA.firstColumn, 0);
    ASSERT_GE(RegionA.lastRow, 0);
    // Cells are 40 units wide, so the wall must start beyond 3640. Column 91 begins exactly there,
    // which makes 92 the first column that passes.
    EXPECT_GT(RegionA.firstColumn * 40, 3480 + 160);
    EXPECT_EQ(RegionA.firstRow, 0);
    EXPECT_EQ(RegionA.lastRow, MapHeight - 2);  // down to the floor, which stays
    // Counts the columns that are solid from the region's top row to its bottom row; a single gap
    // rules a column out. The count has to be above zero first, or finding none after the break
    // would prove nothing.
    auto solidColumns = [] {
        int n = 0;
        for (int c = RegionA.firstColumn; c <= RegionA.lastColumn; ++c) {
            bool solid = true;
            for (int r = RegionA.firstRow; r <= RegionA.lastRow; ++r) solid = solid && MapCollision[r][c] == 1;
            n += solid;
        }
        return n;
    };
    EXPECT_GT(solidColumns(), 0);
    std::vector<int32_t> terrain;
    // Remembers one terrain row, to show later that opening the wall changes collision and
    // foreground but not terrain.
    for (int c = RegionA.firstColumn; c <= RegionA.lastColumn; ++c) terrain.push_back(MapTerrain[5][c]);

    StageNumber = 1;
    PlayerState.x = 3480;
    UpdateStageEvents(1);
    EXPECT_EQ(WallOpened, 1);
    EXPECT_EQ(solidColumns(), 0);
    for (int c = RegionA.firstColumn; c <= RegionA.lastColumn; ++c) {
        for (int r = RegionA.firstRow; r <= RegionA.lastRow; ++r) {
            EXPECT_EQ(MapCollision[r][c], -1) << "cell " << c << "," << r;
            EXPECT_EQ(MapForeground[r][c], -1) << "cell " << c << "," << r;
        }
        // The row right under the region is the floor. It must stay solid, or the craft would have
        // nothing to stand on where the wall was.
        EXPECT_EQ(MapCollision[MapHeight - 1][c], 1) << "floor column " << c;
        EXPECT_EQ(MapTerrain[5][c], terrain[c - RegionA.firstColumn]) << "column " << c;
    }
}

// ---- Stages 2 and 3 ----

TEST_F(StageEventsTest, Stage2RaisesTheFirstZonesFloorOnlyFromZero) {
    const int16_t cases[][2] = {{0, -40}, {-40, -40}, {25, 25}};
    for (const auto& c : cases) {
        CameraZoneFloorOffset[0] = c[0];
        CameraZoneFloorOffset[1] = CameraZoneFloorOffset[2] = 0;
        UpdateStageEvents(2);
        EXPECT_EQ(CameraZoneFloorOffset[0], c[1]) << "from " << c[0];
        EXPECT_EQ(CameraZoneFloorOffset[1], 0);
        EXPECT_EQ(CameraZoneFloorOffset[2], 0);
    }
}

// The timer goes 2, 1, 0 and then stays at 0 and never turns negative.
TEST_F(StageEventsTest, Stage3CountsTheSlowdownDownToZeroAndStandsTheFarBackground) {
    WaveSlowdownTimer = 2;
    const int16_t expected[] = {1, 0, 0};
    for (int16_t e : expected) {
        // Set again before each update, so the test shows that stage 3 clears it on each frame and
        // not just on the first.
        FarBackgroundScrolls = 1;
        UpdateStageEvents(3);
        EXPECT_EQ(WaveSlowdownTimer, e);
        EXPECT_EQ(FarBackgroundScrolls, 0);
    }
}

// ---- Stage 4: route, background and warp ----

struct Position {
    double x;
    double y;
};

// From x 4000 on, y up to 200 picks section 1 and y from 400 on picks section 2; heights between
// them leave the choice open. In the fifth path the craft is too far left at 3000, gets section 1
// at 4000, 150, and the later 4100, 450 can no longer change it.
TEST_F(StageEventsTest, Stage4RouteIsDecidedOnceByTheFirstQualifyingPosition) {
    struct Case {
        std::vector<Position> path;
        int16_t section;
    };
    const Case cases[] = {
        {{{4000, 200}}, 1},
        {{{4000, 400}}, 2},
        {{{3999, 100}}, 0},
        {{{4000, 201}, {4000, 399}}, 0},
        {{{3000, 500}, {4000, 150}, {4100, 450}}, 1},
        {{{4500, 500}, {4500, 100}}, 2},
    };
    for (const Case& c : cases) {
        // The section is kept once chosen, so without this reset the first case's result would
        // decide all the others.
        SetUp();
        for (const Position& p : c.path) {
            PlayerState.x = p.x;
            PlayerState.y = p.y;
            UpdateStageEvents(4);
        }
        EXPECT_EQ(Stage4Section, c.section) << "ending at " << c.path.back().x << "," << c.path.back().y;
    }
}

// The second background needs x of at least 2000 and y of at least 480 in the same frame. It stays
// when the craft goes back, as the path ending at 100, 100 shows. SetUp leaves the far layer
// scrolling, so the cases that expect 0 also prove that the events switch it off.
TEST_F(StageEventsTest, Stage4SecondBackgroundComesOnceAndTheFarLayerScrollsOnlyWithIt) {
    struct Case {
        std::vector<Position> path;
        int16_t set;
    };
    const Case cases[] = {
        {{{2000, 480}}, 1},
        {{{1999, 480}}, 0},
        {{{2000, 479}}, 0},
        {{{2500, 600}, {100, 100}}, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const Position& p : c.path) {
            PlayerState.x = p.x;
            PlayerState.y = p.y;
            UpdateStageEvents(4);
        }
        EXPECT_EQ(BackgroundSet, c.set) << c.path.back().x << "," << c.path.back().y;
        EXPECT_EQ(FarBackgroundScrolls, c.set) << c.path.back().x << "," << c.path.back().y;
    }
}

// The warp holds while x is at most A's x and y is at least A's y, both limits included. With A
// missing, the craft at -5, 0 would still pass a plain comparison with -1, -1, so the missing
// point has to be tested for by itself.
TEST_F(StageEventsTest, Stage4WarpHoldsLeftOfAndBelowPointAEachFrameAnew) {
    struct Case {
        MapPoint a;
        MapPoint b;
        Position craft;
        uint8_t active;
    };
    const MapPoint a{800, 400};
    const MapPoint b{2000, 120};
    const MapPoint none{-1, -1};
    const Case cases[] = {
        {a, b, {800, 400}, 1},
        {a, b, {120, 700}, 1},
        {a, b, {801, 400}, 0},
        {a, b, {800, 399}, 0},
        // A map lacking one end of the warp has no warp at all.
        {a, none, {800, 400}, 0},
        {none, b, {-5, 0}, 0},
        {none, none, {-5, 0}, 0},
    };
    for (const Case& c : cases) {
        WarpPointA = c.a;
        WarpPointB = c.b;
        // Starts from the opposite of the expected value, so an update that leaves the flag
        // untouched fails.
        WarpActive = 1 - c.active;
        PlayerState.x = c.craft.x;
        PlayerState.y = c.craft.y;
        UpdateStageEvents(4);
        EXPECT_EQ(WarpActive, c.active) << c.craft.x << "," << c.craft.y << " with A at " << c.a.x;
    }
}

// The shift is B minus A: 2000 - 800 = 1200 across and 120 - 400 = -280 down. The scroll moves by
// the same amounts the other way, from -500 to -1700 and from -100 to 180, so a shifted object
// keeps its place on screen.
TEST_F(StageEventsTest, WarpShiftAppliesOnlyInStage4WhileActive) {
    WarpPointA = {800, 400};
    WarpPointB = {2000, 120};
    struct Case {
        int16_t stage;
        uint8_t active;
        bool shifts;
    };
    const Case cases[] = {{4, 1, true}, {4, 0, false}, {1, 1, false}, {3, 1, false}, {5, 1, false}};
    for (const Case& c : cases) {
        // WarpX and WarpY are called without a stage, so the global is set to match the argument
        // given to ApplyWarpToScroll.
        StageNumber = c.stage;
        WarpActive = c.active;
        ScrollX = -500;
        ScrollY = -100;
        ApplyWarpToScroll(c.stage);
        const double dx = c.shifts ? 1200 : 0;
        const double dy = c.shifts ? -280 : 0;
        EXPECT_EQ(WarpX(10.5), 10.5 + dx) << "stage " << c.stage << " active " << int{c.active};
        EXPECT_EQ(WarpY(-3.25), -3.25 + dy) << "stage " << c.stage << " active " << int{c.active};
        EXPECT_EQ(ScrollX, -500 - dx) << "stage " << c.stage << " active " << int{c.active};
        EXPECT_EQ(ScrollY, -100 - dy) << "stage " << c.stage << " active " << int{c.active};
    }
}

// Through the frame's order: the events see the craft at A, the next frame moves view and craft to B
// together, and the events after it end the warp.
TEST_F(StageEventsTest, CraftPassesThroughTheWarpKeepingItsPlaceOnScreen) {
    StartCraftRun(0, 4);
    std::vector<std::string> rows(14, std::string(60, '.'));
    rows[13] = std::string(60, '#');
    LoadTextMap(rows);
    ClearMapMarkers();
    WarpPointA = WarpPointB = {-1, -1};
    StageFrame = 160;
    PlayerState.x = 400;
    // Row 13 is the floor and its top lies at 520, so the craft starts with its feet exactly on
    // it.
    PlayerState.y = 13 * 40 - PlayerState.footHeight;
    // The order matters: the view shifts before the craft moves, and the events look at the
    // craft's new position last. A warp found in one frame therefore takes effect at the start of
    // the next.
    auto frame = [] {
        ApplyWarpToScroll(4);
        CraftFrame();
        UpdateStageEvents(4);
    };
    for (int i = 0; i < 60; ++i) frame();  // the camera settles on the standing craft
    ASSERT_EQ(WarpActive, 0);
    const double x = PlayerState.x;
    const double y = PlayerState.y;
    const double scrollX = ScrollX;
    const double scrollY = ScrollY;

    // The points are set only now, since with both at -1 the warp could not start while the camera
    // was settling. They differ by 1160 in x and not at all in y.
    WarpPointA = {440, 480};
    WarpPointB = {1600, 480};
    UpdateStageEvents(4);
    ASSERT_EQ(WarpActive, 1);
    frame();
    // Standing near 400, the craft lands near 1560. That is right of A's 440, so the update at the
    // end of this same frame ends the warp.
    EXPECT_EQ(PlayerState.x, x + 1160);
    EXPECT_EQ(PlayerState.y, y);
    EXPECT_EQ(PlayerState.x + ScrollX, x + scrollX);
    EXPECT_EQ(PlayerState.y + ScrollY, y + scrollY);
    EXPECT_EQ(WarpActive, 0);
    // One more frame shows that the craft is moved once and not again on each frame.
    frame();
    EXPECT_EQ(PlayerState.x, x + 1160);
}

// ---- Stages 5 and 6 ----

TEST_F(StageEventsTest, Stages5And6HaveNoPositionEvents) {
    WarpPointA = {800, 400};
    WarpPointB = {2000, 120};
    // A running timer shows that only stage 3 counts it down; at 0 the difference would not be
    // seen.
    WaveSlowdownTimer = 3;
    for (int16_t stage : {5, 6}) {
        for (Position p : {Position{100, 500}, Position{5000, 100}, Position{5000, 600}}) {
            PlayerState.x = p.x;
            PlayerState.y = p.y;
            uint32_t before = GameRandState();
            UpdateStageEvents(stage);
            EXPECT_EQ(GameRandState(), before);
        }
    }
    EXPECT_EQ(WallOpened, 0);
    EXPECT_EQ(CameraZoneFloorOffset[0], 0);
    EXPECT_EQ(WaveSlowdownTimer, 3);
    EXPECT_EQ(FarBackgroundScrolls, 1);
    EXPECT_EQ(Stage4Section, 0);
    EXPECT_EQ(BackgroundSet, 0);
    EXPECT_EQ(WarpActive, 0);
    EXPECT_EQ(LiveEffects(), 0);
}

}  // namespace
