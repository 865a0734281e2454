/*
 * Tests for the object step: the slot search, record set-up, the calls that map codes lead to, the
 * scan of the view's edges, and the per-frame pass over the four object tables. The fixture
 * empties the global object tables, then a test puts probe functions into the handler tables, runs
 * a step function and compares the strings the probes pushed to Log, or the fields left in the
 * records. The handler tables are global as well, so the fixture saves them before a test and puts
 * them back after it. Tests that loop over cases clear Log before each one, since it only grows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/object_record.h"
#include "objects/parts.h"

namespace {

// What the probes saw, in the order they ran.
std::vector<std::string> Log;

// The index is the same table number that UpdateObjectTable takes, and 0 to 3 is also the order in
// which RunObjectStep goes through the tables. There is no range check, so callers must stay
// within 0 to 3.
ObjectRecord* TableOf(int number) {
    ObjectRecord* tables[] = {EnemyTable, WaveEnemyTable, ProjectileObjectTable, PropTable};
    return tables[number];
}

// The colons keep neighbouring numbers apart, so 1, 12 and 11, 2 give different strings.
std::string Str(int a, int b, int c) { return std::to_string(a) + ":" + std::to_string(b) + ":" + std::to_string(c); }

// A kind handler of table T: logs table, slot and the state it finds.
template <int T>
void ProbeKind(int16_t slot) {
    // A kind handler receives nothing but its slot, so the table it belongs to has to be fixed at
    // compile time through T.
    Log.push_back("kind " + Str(T, slot, TableOf(T)[slot].state));
}

// A part handler: logs the list (A or B), the index, and the owner's mirror sign.
void ProbePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    // The step hands over the head of the list and the index separately, which is why comparing
    // list with the start of partsA is enough to tell the two lists apart.
    const char* which = list == table[slot].partsA ? "A" : "B";
    // The sign is read while the part runs, so the log shows whether the owner's sign was renewed
    // before its parts or after them.
    Log.push_back(std::string("part ") + which + std::to_string(index) + " sign" +
                  std::to_string(table[slot].mirrorSign));
}

// A part that hangs on its owner and goes with it.
void FollowingPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    // The call also frees the part once its owner's state is 0; the test with the owner that frees
    // itself depends on that.
    PlacePartOnParent(table, slot, list, index);
}

// Map spawners get no side, so a 0 fills the third place: column 7, row 5 logs "map 7:5:0".
void ProbeMapSpawn(int32_t column, int32_t row) { Log.push_back("map " + Str(column, row, 0)); }
void ProbeEdgeSpawn(int32_t column, int32_t row, uint16_t side) { Log.push_back("edge " + Str(column, row, side)); }
// These two fill the rows that must not be reached. A dispatch that lands one row off then logs
// "wrong row" rather than silently calling a real spawner.
void WrongMapSpawn(int32_t, int32_t) { Log.push_back("wrong row"); }
void WrongEdgeSpawn(int32_t, int32_t, uint16_t) { Log.push_back("wrong row"); }

// Map and prop rows share one handler type, wave and generator rows the other, so two probes cover
// all four tables. The loops go by reference because a copy of the row would leave the table
// unchanged.
void ResetSpawnTables(MapSpawnHandler map, EdgeSpawnHandler edge) {
    for (MapSpawnHandler& h : MapSpawnTable) h = map;
    for (EdgeSpawnHandler& h : WaveSpawnTable) h = edge;
    for (EdgeSpawnHandler& h : GeneratorSpawnTable) h = edge;
    for (MapSpawnHandler& h : PropSpawnTable) h = map;
}

// The handler tables as the game has them, put back after each test that installs probes.
struct HandlerTables {
    ObjectKindHandler enemy[kEnemyKindCount], wave[kWaveEnemyKindCount], projectile[kProjectileKindCount],
        prop[kPropKindCount];
    PartKindHandler part[kPartKindCount];
    MapSpawnHandler mapSpawn[kMapSpawnCount], propSpawn[kPropSpawnCount];
    EdgeSpawnHandler waveSpawn[kWaveSpawnCount], generatorSpawn[kGeneratorSpawnCount];
    // The byte counts come from the local arrays, so each must keep the length and element type of
    // its table. A handler table added to the game needs a member here and a line in both Save and
    // Restore, or probes put into it stay for later tests.
    void Save() {
        std::memcpy(enemy, EnemyKindTable, sizeof enemy);
        std::memcpy(wave, WaveEnemyKindTable, sizeof wave);
        std::memcpy(projectile, ProjectileKindTable, sizeof projectile);
        std::memcpy(prop, PropKindTable, sizeof prop);
        std::memcpy(part, PartKindTable, sizeof part);
        std::memcpy(mapSpawn, MapSpawnTable, sizeof mapSpawn);
        std::memcpy(propSpawn, PropSpawnTable, sizeof propSpawn);
        std::memcpy(waveSpawn, WaveSpawnTable, sizeof waveSpawn);
        std::memcpy(generatorSpawn, GeneratorSpawnTable, sizeof generatorSpawn);
    }
    void Restore() const {
        std::memcpy(EnemyKindTable, enemy, sizeof enemy);
        std::memcpy(WaveEnemyKindTable, wave, sizeof wave);
        std::memcpy(ProjectileKindTable, projectile, sizeof projectile);
        std::memcpy(PropKindTable, prop, sizeof prop);
        std::memcpy(PartKindTable, part, sizeof part);
        std::memcpy(MapSpawnTable, mapSpawn, sizeof mapSpawn);
        std::memcpy(PropSpawnTable, propSpawn, sizeof propSpawn);
        std::memcpy(WaveSpawnTable, waveSpawn, sizeof waveSpawn);
        std::memcpy(GeneratorSpawnTable, generatorSpawn, sizeof generatorSpawn);
    }
};

// Empty tables, an empty map of the given size, the camera at the map's top-left corner.
class ObjectStepTest : public ::testing::Test {
protected:
    // GoogleTest calls this after a failed assertion too, so a test that stops halfway still gives
    // the real handlers back.
    void TearDown() override { handlers_.Restore(); }
    void SetUp() override {
        // This has to come before the test body installs its first probe, otherwise Restore would
        // put the probe back instead of the game's handler.
        handlers_.Save();
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(PropTable, 0, sizeof PropTable);
        std::memset(MapObjects, 0, sizeof MapObjects);
        std::memset(WaveAliveCount, 0, sizeof WaveAliveCount);
        std::memset(WaveCooldown, 0, sizeof WaveCooldown);
        // Sizes are in cells of 40 pixels, so the map is 1200 by 800 pixels.
        MapWidth = 30;
        MapHeight = 20;
        ScrollX = 0;
        ScrollY = 0;
        // Any frame but 160 will do here: at 160 RunObjectStep would place the map's objects, and
        // only the test that is about the placement wants that.
        StageFrame = 200;
        StageCleared = 0;
        BossEngaged = 0;
        Log.clear();
    }
    HandlerTables handlers_;

    // A live object on screen in slot of table number.
    static ObjectRecord& Live(int number, int slot, int kind = 0) {
        ObjectRecord& o = TableOf(number)[slot];
        // This resets only the fields that InitObject sets. When a case loop reuses a slot, the
        // part lists and the other fields keep what the last case left, so a test that uses parts
        // must call InitPart again.
        InitObjectAt(TableOf(number), static_cast<int16_t>(slot), static_cast<int16_t>(kind), 100, 100);
        // InitObject leaves state 1, the first-frame state; 2 makes the record an ordinary running
        // one.
        o.state = 2;
        return o;
    }
};

TEST_F(ObjectStepTest, SlotSearchTakesTheFirstFreeRecordWithinTheCount) {
    EXPECT_EQ(FindFreeObjectSlot(WaveEnemyTable, kWaveEnemyTableCount), 0);
    // Slots 0, 1, 2 and 4 are taken and slot 3 is free, so the search must stop at the gap and not
    // go on to slot 5.
    for (int s = 0; s < 5; ++s) WaveEnemyTable[s].state = s == 3 ? 0 : 2;
    EXPECT_EQ(FindFreeObjectSlot(WaveEnemyTable, kWaveEnemyTableCount), 3);
    // A count of 3 covers slots 0 to 2, all taken; the free slot 3 lies just outside it.
    EXPECT_EQ(FindFreeObjectSlot(WaveEnemyTable, 3), -1);
    WaveEnemyTable[3].state = 4;  // a dying record holds its slot
    EXPECT_EQ(FindFreeObjectSlot(WaveEnemyTable, kWaveEnemyTableCount), 5);
    for (ObjectRecord& o : WaveEnemyTable) o.state = 1;
    EXPECT_EQ(FindFreeObjectSlot(WaveEnemyTable, kWaveEnemyTableCount), -1);
}

TEST_F(ObjectStepTest, InitObjectSetsItsFieldsAndLeavesTheLastOccupantsOthers) {
    ObjectRecord& o = EnemyTable[7];
    // With a non-zero fill, a field that InitObject sets to 0 can be told from one it never
    // touches. On a zeroed record both would look the same.
    std::memset(&o, 0x5A, sizeof o);
    const ObjectRecord before = o;
    InitObject(EnemyTable, 7, 12);
    EXPECT_EQ(o.kind, 12);
    EXPECT_EQ(o.state, 1);
    EXPECT_EQ(o.frameCounter, 1);
    EXPECT_EQ(o.facing, 0);
    EXPECT_EQ(o.mirrorSign, 1);
    EXPECT_EQ(o.contactKnockback, -1);
    EXPECT_EQ(o.contactMode, 3);
    EXPECT_EQ(o.ownerSlot, -1);
    EXPECT_EQ(o.contactDamage, 20);
    // A braced list needs a single element type, so the zeroed fields are checked in three loops,
    // one for each type.
    for (int16_t v : {o.angle, o.phase, o.pauseTimer, o.knockbackAngle, o.partCountA, o.partCountB, o.hitFlash,
                      o.bobOffsetY, o.bobAmplitude, o.bobPhase, o.childSlotBase}) {
        EXPECT_EQ(v, 0);
    }
    for (uint8_t v : {o.onlyOnScreen, o.seenOnScreen, o.harmfulOnContact}) EXPECT_EQ(v, 0);
    for (double v : {o.knockbackSpeed, o.linkOffsetX, o.linkOffsetY}) EXPECT_EQ(v, 0);
    // Left for the kind to set when it first sees state 1.
    EXPECT_EQ(std::memcmp(&o.x, &before.x, sizeof o.x), 0);
    EXPECT_EQ(o.life, before.life);
    EXPECT_EQ(o.scoreValue, before.scoreValue);
    EXPECT_EQ(o.workA, before.workA);
    EXPECT_EQ(o.hitRadius[5], before.hitRadius[5]);
    EXPECT_EQ(o.viewMarginX, before.viewMarginX);
    EXPECT_EQ(o.bodyTakesDamage, before.bodyTakesDamage);
    EXPECT_EQ(std::memcmp(o.partsA, before.partsA, sizeof o.partsA), 0);
    EXPECT_EQ(std::memcmp(o.partsB, before.partsB, sizeof o.partsB), 0);
}

TEST_F(ObjectStepTest, InitialisersPlaceAtTheCellsTopMiddleOrAtAPoint) {
    // Slot 2, kind 4, column 3, row 2. The middle of the column is 3 * 40 + 20 = 140 and the top
    // of the row is 2 * 40 = 80.
    InitObjectAtCell(PropTable, 2, 4, 3, 2);
    EXPECT_EQ(PropTable[2].x, 140);
    EXPECT_EQ(PropTable[2].y, 80);
    EXPECT_EQ(PropTable[2].kind, 4);
    EXPECT_EQ(PropTable[2].state, 1);
    // Negative and fractional values pass through unrounded, so an object can be created left of
    // the map or between pixels.
    InitObjectAt(ProjectileObjectTable, 1, 6, -12.25, 7.5);
    EXPECT_EQ(ProjectileObjectTable[1].x, -12.25);
    EXPECT_EQ(ProjectileObjectTable[1].y, 7.5);
    EXPECT_EQ(ProjectileObjectTable[1].kind, 6);
}

TEST_F(ObjectStepTest, AnObjectFacesRightOnlyWhenTheCraftIsFurtherRight) {
    const struct {
        double playerX;
        int32_t facing;
    } cases[] = {{300.5, 1}, {300, 0}, {299.5, 0}};
    for (const auto& c : cases) {
        EnemyTable[0].x = 300;
        // 7 is neither answer, so a call that left the field alone would fail in the cases that
        // expect 0 as well.
        EnemyTable[0].facing = 7;
        PlayerState.x = c.playerX;
        FaceObjectTowardPlayer(EnemyTable, 0);
        EXPECT_EQ(EnemyTable[0].facing, c.facing) << c.playerX;
    }
}

TEST_F(ObjectStepTest, EachCodeRangeRunsItsOwnRowAndCodesWithoutARowRunNothing) {
    enum Table { kNone, kMap, kWave, kGenerator, kProp };
    // The index is the code less the first code of its range: 23 - 1 = 22 for the map rows, 96 -
    // 65 = 31 for the waves, 230 - 225 = 5 for the props. The codes just outside each range are
    // listed too, because an error of one in a bound shows there first.
    const struct {
        int16_t code;
        Table table;
        int index;
    } cases[] = {
        {1, kMap, 0},     {10, kMap, 9},     {23, kMap, 22},   {65, kWave, 0},    {80, kWave, 15},
        {96, kWave, 31},  {129, kGenerator, 0}, {225, kProp, 0}, {230, kProp, 5},
        // No row: the map data never holds these, and none may reach past its table.
        {0, kNone, 0},    {-1, kNone, 0},    {24, kNone, 0},   {63, kNone, 0},    {64, kNone, 0},
        {97, kNone, 0},   {128, kNone, 0},   {130, kNone, 0},  {191, kNone, 0},   {192, kNone, 0},
        {224, kNone, 0},  {231, kNone, 0},   {4095, kNone, 0},
        // Crates and floor hazards belong to the item pools, not to a spawner row.
        {193, kNone, 0},  {223, kNone, 0},
    };
    for (const auto& c : cases) {
        // Every row is filled again for each case, otherwise the probe of the case before would
        // still answer for its old row.
        ResetSpawnTables(WrongMapSpawn, WrongEdgeSpawn);
        if (c.table == kMap) MapSpawnTable[c.index] = ProbeMapSpawn;
        if (c.table == kWave) WaveSpawnTable[c.index] = ProbeEdgeSpawn;
        if (c.table == kGenerator) GeneratorSpawnTable[c.index] = ProbeEdgeSpawn;
        if (c.table == kProp) PropSpawnTable[c.index] = ProbeMapSpawn;
        Log.clear();
        // Column 7, row 5 and side 2 are three different numbers, so swapped arguments show in the
        // log. Side 2 reaches only the wave and generator rows.
        DispatchMapObjectCode(c.code, 7, 5, 2);
        // This stays empty for a code without a row, so even a "wrong row" entry fails the
        // comparison.
        std::vector<std::string> expected;
        if (c.table == kMap || c.table == kProp) expected = {"map 7:5:0"};
        if (c.table == kWave || c.table == kGenerator) expected = {"edge 7:5:2"};
        EXPECT_EQ(Log, expected) << "code " << c.code;
    }
}

// MapObjects is indexed by row and then column, while the probes log column and then row: the 10
// at [2][1] appears as "map 1:2:0".
TEST_F(ObjectStepTest, PlacementRunsEveryPlacedCodeOnceRowByRowAndKeepsTheEdgeCodes) {
    ResetSpawnTables(ProbeMapSpawn, ProbeEdgeSpawn);
    MapWidth = 4;
    MapHeight = 3;
    MapObjects[0][2] = 1;
    MapObjects[0][0] = 225;
    MapObjects[1][1] = 65;   // wave code: stays for the edges
    MapObjects[1][3] = 129;  // generator code: stays too
    MapObjects[2][0] = 192;  // no row, but not an edge code: cleared
    MapObjects[2][1] = 10;
    // Code 64 has no spawner row, yet it counts as an edge code here and stays in the map, unlike
    // 192 above.
    MapObjects[2][3] = 64;
    MapObjects[0][4] = 1;    // beyond the map's width
    SpawnPlacedMapObjects();
    EXPECT_EQ(Log, (std::vector<std::string>{"map 0:0:0", "map 2:0:0", "map 1:2:0"}));
    EXPECT_EQ(MapObjects[0][0], 0);
    EXPECT_EQ(MapObjects[0][2], 0);
    EXPECT_EQ(MapObjects[2][1], 0);
    EXPECT_EQ(MapObjects[2][0], 0);
    EXPECT_EQ(MapObjects[1][1], 65);
    EXPECT_EQ(MapObjects[1][3], 129);
    EXPECT_EQ(MapObjects[2][3], 64);
    EXPECT_EQ(MapObjects[0][4], 1);
    Log.clear();
    // The first pass set the placed cells to 0 and only edge codes are left, so a second pass has
    // nothing to call.
    SpawnPlacedMapObjects();
    EXPECT_TRUE(Log.empty());
}

// A run of edge cells: side, first column and row, last column and row.
struct Edge {
    // Both ends are included: {1, 0, 0, 0, 11} is column 0 from row 0 to row 11, which makes 12
    // calls with side 1.
    int side, col0, row0, col1, row1;
};

std::vector<std::string> EdgeCalls(const std::vector<Edge>& edges) {
    std::vector<std::string> calls;
    for (const Edge& e : edges) {
        for (int r = e.row0; r <= e.row1; ++r) {
            for (int c = e.col0; c <= e.col1; ++c) calls.push_back("edge " + Str(c, r, e.side));
        }
    }
    // The order is by text, so "10" comes before "2". That does no harm, as the log is sorted the
    // same way before the two are compared.
    std::sort(calls.begin(), calls.end());
    return calls;
}

// With the scroll at -100.5, -50 the view's first cell is column 2 (100.5 / 40), row 1 (50 / 40).
// The left column is then 2 - 1 = 1, the right one 2 + 18 = 20, the top row 1 - 1 = 0 and the
// bottom row 1 + 12 = 13. The side columns hold the corners at the top, so the top and bottom rows
// start one column further in, at 2, and end at 18.
TEST_F(ObjectStepTest, TheEdgeScanFramesTheViewOneCellOutLeftAndAboveTwoRightAndBelow) {
    const struct {
        const char* name;
        double scrollX, scrollY;
        int16_t width, height;
        std::vector<Edge> edges;
    } cases[] = {
        // At the map's top-left end the left column and top row are the view's own first ones.
        {"corner", 0, 0, 30, 20, {{1, 0, 0, 0, 11}, {2, 18, 0, 18, 11}, {3, 1, 0, 16, 0}, {4, 1, 12, 16, 12}}},
        {"scrolled", -100.5, -50, 30, 20, {{1, 1, 0, 1, 12}, {2, 20, 0, 20, 12}, {3, 2, 0, 18, 0}, {4, 2, 13, 18, 13}}},
        {"lower", -1000, -200, 60, 20, {{1, 24, 4, 24, 16}, {2, 43, 4, 43, 16}, {3, 25, 4, 41, 4}, {4, 25, 17, 41, 17}}},
        // The right column and bottom row beyond the map are not scanned; the rows and columns stop at its end.
        {"right end", -560, 0, 30, 10, {{1, 13, 0, 13, 9}, {3, 14, 0, 29, 0}}},
        // A camera past the map's right end reads nothing beyond it.
        {"beyond", -2000, 0, 30, 20, {}},
    };
    ResetSpawnTables(WrongMapSpawn, ProbeEdgeSpawn);
    for (const auto& c : cases) {
        // The whole array is filled, also beyond MapWidth and MapHeight, so a scan that passes the
        // map's end logs a call there instead of finding an empty cell.
        for (auto& row : MapObjects) {
            for (int32_t& cell : row) cell = 65;
        }
        MapWidth = c.width;
        MapHeight = c.height;
        ScrollX = c.scrollX;
        ScrollY = c.scrollY;
        Log.clear();
        SpawnEdgeMapObjects();
        // A sorted copy is compared because this test is about which cells run; their order has
        // its own test below. Log itself stays unsorted for the comparison with the second scan.
        std::vector<std::string> got = Log;
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, EdgeCalls(c.edges)) << c.name;
        // Edge cells stay: the same cells run again on the next frame.
        std::vector<std::string> first = Log;
        Log.clear();
        SpawnEdgeMapObjects();
        EXPECT_EQ(Log, first) << c.name;
    }
}

// The two side columns alternate over rows 0 to 11, which gives 12 * 2 = 24 calls. Entries 24 and
// 25 are therefore the first pair from the top and bottom rows, at column 1.
TEST_F(ObjectStepTest, TheEdgeScanRunsTheSideColumnsRowByRowThenTheRowsColumnByColumn) {
    ResetSpawnTables(WrongMapSpawn, ProbeEdgeSpawn);
    for (auto& row : MapObjects) {
        for (int32_t& cell : row) cell = 65;
    }
    SpawnEdgeMapObjects();
    // This must stop the test when the log is short, since the iterators below would otherwise run
    // past its end.
    ASSERT_GE(Log.size(), 26u);
    EXPECT_EQ(std::vector<std::string>(Log.begin(), Log.begin() + 4),
              (std::vector<std::string>{"edge 0:0:1", "edge 18:0:2", "edge 0:1:1", "edge 18:1:2"}));
    EXPECT_EQ(std::vector<std::string>(Log.begin() + 24, Log.begin() + 26),
              (std::vector<std::string>{"edge 1:0:3", "edge 1:12:4"}));
}

TEST_F(ObjectStepTest, NothingEntersAtTheEdgesOnceTheBossIsEngagedOrTheStageCleared) {
    ResetSpawnTables(WrongMapSpawn, ProbeEdgeSpawn);
    // Row 5 of column 0 lies on the left edge of an unscrolled view, so exactly one call is due
    // when neither flag is set.
    MapObjects[5][0] = 65;
    const struct {
        uint8_t engaged, cleared;
        size_t calls;
    } cases[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    for (const auto& c : cases) {
        BossEngaged = c.engaged;
        StageCleared = c.cleared;
        Log.clear();
        SpawnEdgeMapObjects();
        EXPECT_EQ(Log.size(), c.calls) << int(c.engaged) << int(c.cleared);
    }
}

// A wave spawner that reports the counters as it finds them.
void CounterProbe(int32_t, int32_t, uint16_t) {
    // The log is the only way to see these values as they stand in the middle of the step; by the
    // time RunObjectStep returns they have been counted again or reset.
    Log.push_back("alive " + std::to_string(WaveAliveCount[2]) + " cooldown " + std::to_string(WaveCooldown[3]) +
                  " fired " + std::to_string(GeneratorFired[0]));
}

// Frees the record in slot 1 of the wave table as it runs.
void FreeingWaveKind(int16_t slot) {
    // The slot is freed in the middle of the pass, which shows whether the step counts a record by
    // its state before the handler or after it.
    if (slot == 1) WaveEnemyTable[slot].state = 0;
}

// The order within a step is placement (at frame 160 only), edge spawning, and then the update
// that counts the wave enemies anew. Spawners therefore work with the count of the frame before,
// and GeneratorFired is cleared only after they have run.
TEST_F(ObjectStepTest, TheStepPlacesAtFrame160AndResetsTheCountersAroundTheEdgeSpawning) {
    ResetSpawnTables(ProbeMapSpawn, CounterProbe);
    MapObjects[3][5] = 1;
    // Code 66 is row 1 of the wave table. It is an edge code, so the placement leaves it in the
    // map and it runs on both frames.
    MapObjects[6][0] = 66;  // on the left edge
    WaveCooldown[3] = 5;
    GeneratorFired[0] = 1;
    for (int s = 0; s < 3; ++s) Live(1, s, 2);
    WaveEnemyKindTable[2] = FreeingWaveKind;

    StageFrame = 160;
    RunObjectStep();
    // The placement resets the counters before the edges spawn.
    EXPECT_EQ(Log, (std::vector<std::string>{"map 5:3:0", "alive 0 cooldown 0 fired 0"}));
    // A record its handler freed still counts on that frame.
    EXPECT_EQ(WaveAliveCount[2], 3);
    EXPECT_EQ(GeneratorFired[0], 0);

    WaveCooldown[3] = 5;
    GeneratorFired[0] = 1;
    StageFrame = 161;
    // The first step cleared this cell. Setting it again proves that the frame number keeps the
    // placement from running, and not an empty map.
    MapObjects[3][5] = 1;
    Log.clear();
    RunObjectStep();
    // No placement after frame 160; the spawner sees the last update's count before it is recounted.
    EXPECT_EQ(Log, (std::vector<std::string>{"alive 3 cooldown 5 fired 1"}));
    // Slot 1 was freed on the frame before, so only slots 0 and 2 are counted now.
    EXPECT_EQ(WaveAliveCount[2], 2);
    EXPECT_EQ(WaveCooldown[3], 4);
    EXPECT_EQ(GeneratorFired[0], 0);
}

TEST_F(ObjectStepTest, TheFourTablesRunInOrderSlotBySlot) {
    EnemyKindTable[0] = ProbeKind<0>;
    WaveEnemyKindTable[0] = ProbeKind<1>;
    ProjectileKindTable[0] = ProbeKind<2>;
    PropKindTable[0] = ProbeKind<3>;
    // The records are created in the opposite order to the one expected, so the order of the log
    // can only come from the step.
    Live(3, 79);
    Live(2, 0);
    Live(1, 31);
    Live(0, 83);
    Live(0, 4);
    RunObjectStep();
    EXPECT_EQ(Log, (std::vector<std::string>{"kind 0:4:2", "kind 0:83:2", "kind 1:31:2", "kind 2:0:2", "kind 3:79:2"}));
}

// An object that waits off screen: where it stands, and what it is doing.
TEST_F(ObjectStepTest, OnlyOnScreenObjectsWaitUnseenAndFreezeOffScreenUntilTheyDie) {
    const struct {
        const char* name;
        double x;
        uint8_t onlyOnScreen, seen;
        int32_t state;
        bool runs;
        int32_t counterAfter;
        uint8_t seenAfter;
    } cases[] = {
        {"far away, set up on the first frame", 3000, 0, 0, 1, true, 1, 0},
        {"waiting unseen", 3000, 1, 0, 2, false, 1, 0},
        {"frozen after being seen keeps counting", 3000, 1, 1, 2, false, 11, 1},
        {"first seen: counts from the next frame", 600, 1, 0, 2, true, 1, 1},
        {"seen and on screen", 600, 1, 1, 2, true, 11, 1},
        {"killed off screen goes on", 3000, 1, 0, 3, true, 1, 0},
        {"dying off screen goes on", 3000, 1, 1, 4, true, 11, 1},
        {"free", 600, 0, 1, 0, false, 10, 1},
    };
    EnemyKindTable[5] = ProbeKind<0>;
    PartKindTable[3] = ProbePart;
    for (const auto& c : cases) {
        ObjectRecord& o = Live(0, 0, 5);
        o.x = c.x;
        o.onlyOnScreen = c.onlyOnScreen;
        o.seenOnScreen = c.seen;
        o.state = c.state;
        // The two start values show at a glance which rule applied: 11 means counted, 1 or 10
        // means left alone.
        o.frameCounter = c.seen ? 10 : 1;
        o.hitFlash = 64;
        o.knockbackSpeed = 1;
        o.partCountA = 1;
        InitPart(o.partsA, 0, 3, 0, 0, 0, 0);
        Log.clear();
        UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
        // Handler and part both write to Log, so an empty log means that neither of them ran.
        EXPECT_EQ(!Log.empty(), c.runs) << c.name;
        EXPECT_EQ(o.frameCounter, c.counterAfter) << c.name;
        EXPECT_EQ(o.seenOnScreen, c.seenAfter) << c.name;
        // A frozen record keeps its flash and knock-back too.
        EXPECT_EQ(o.hitFlash, c.runs ? 48 : 64) << c.name;
    }
}

TEST_F(ObjectStepTest, FrameCounterWrapsOneShortOf16Bits) {
    ObjectRecord& o = Live(0, 0);
    // Without this the frame would only mark the record as seen and the counter would not move.
    o.seenOnScreen = 1;
    // 65534 + 1 gives 65535, which turns into 0 at once, so the counter goes round in 65535 steps
    // and not 65536.
    o.frameCounter = 65534;
    UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
    EXPECT_EQ(o.frameCounter, 0);
}

// The change is made before the handler runs. Enemies in state 1 or 2 are freed without a call,
// wave enemies and projectiles are put into state 3 and their handler already sees it, and props
// keep state 2. A record waiting off screen is passed over before any of this.
TEST_F(ObjectStepTest, ClearingTheStageFreesEnemiesEndsLaunchedOnesAndSparesPropsAndWaitingRecords) {
    const struct {
        const char* name;
        int table;
        int32_t state;
        bool waiting;
        int32_t seen;  // the state the handler finds; -1 when it does not run
        int32_t after;
    } cases[] = {
        {"enemy", 0, 2, false, -1, 0},
        {"enemy just created", 0, 1, false, -1, 0},
        {"enemy already dying", 0, 3, false, 3, 3},
        {"enemy waiting off screen", 0, 2, true, -1, 2},
        {"wave enemy", 1, 2, false, 3, 3},
        {"projectile", 2, 1, false, 3, 3},
        {"prop", 3, 2, false, 2, 2},
    };
    StageCleared = 1;
    EnemyKindTable[0] = ProbeKind<0>;
    WaveEnemyKindTable[0] = ProbeKind<1>;
    ProjectileKindTable[0] = ProbeKind<2>;
    PropKindTable[0] = ProbeKind<3>;
    for (const auto& c : cases) {
        ObjectRecord& o = Live(c.table, 2);
        o.state = c.state;
        if (c.waiting) {
            o.onlyOnScreen = 1;
            o.x = -500;
        }
        Log.clear();
        // A count of 3 is the smallest that still reaches slot 2, where the record stands.
        UpdateObjectTable(TableOf(c.table), static_cast<int16_t>(c.table), 3);
        std::vector<std::string> expected;
        if (c.seen >= 0) expected = {"kind " + Str(c.table, 2, c.seen)};
        EXPECT_EQ(Log, expected) << c.name;
        EXPECT_EQ(o.state, c.after) << c.name;
    }
}

// The kind is read after the handler. Slot 0 goes in as kind 2 and comes out as 5, so it joins
// slot 1 under 5 and kind 2 counts nothing.
TEST_F(ObjectStepTest, WaveEnemiesAreCountedByTheKindTheirHandlerLeaves) {
    WaveEnemyKindTable[2] = [](int16_t slot) { WaveEnemyTable[slot].kind = 5; };
    Live(1, 0, 2);
    Live(1, 1, 5);
    Live(1, 2, 99);  // a kind past the table runs nothing and counts nowhere
    UpdateObjectTable(WaveEnemyTable, 1, kWaveEnemyTableCount);
    EXPECT_EQ(WaveAliveCount[2], 0);
    EXPECT_EQ(WaveAliveCount[5], 2);
}

// The handler still sees sign 1, then sets facing to 1. The step turns that into mirrorSign -1
// before it visits the parts, so a part is placed by its owner's new side with no frame of delay.
TEST_F(ObjectStepTest, PartsRunAfterTheirOwnerBehindListFirstAndSeeItsNewMirrorSign) {
    EnemyKindTable[1] = [](int16_t slot) {
        Log.push_back("kind sign" + std::to_string(EnemyTable[slot].mirrorSign));
        EnemyTable[slot].facing = 1;
    };
    PartKindTable[4] = ProbePart;
    ObjectRecord& o = Live(0, 0, 1);
    o.partCountA = 2;
    o.partCountB = 3;
    InitPart(o.partsA, 0, 4, 0, 0, 0, 0);
    InitPart(o.partsA, 1, 4, 0, 0, 0, 0);
    o.partsA[1].state = 0;  // a free entry is passed over
    for (int16_t j = 0; j < 3; ++j) InitPart(o.partsB, j, 4, 0, 0, 0, 0);
    UpdateObjectTable(EnemyTable, 0, 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"kind sign1", "part A0 sign-1", "part B0 sign-1", "part B1 sign-1",
                                             "part B2 sign-1"}));
    EXPECT_EQ(o.mirrorSign, -1);
}

TEST_F(ObjectStepTest, PartCountsPastTheirListsVisitOnlyTheLists) {
    PartKindTable[4] = ProbePart;
    ObjectRecord& o = Live(0, 0);
    o.partCountA = 40;
    o.partCountB = 100;
    for (int16_t j = 0; j < kPartListACount; ++j) InitPart(o.partsA, j, 4, 0, 0, 0, 0);
    for (int16_t j = 0; j < kPartListBCount; ++j) InitPart(o.partsB, j, 4, 0, 0, 0, 0);
    UpdateObjectTable(EnemyTable, 0, 1);
    EXPECT_EQ(Log.size(), static_cast<size_t>(kPartListACount + kPartListBCount));
    // Index 29 is the last entry of a list of 30, so the count of 100 was cut to the list's
    // length.
    EXPECT_EQ(Log.back(), "part B29 sign1");
}

TEST_F(ObjectStepTest, RecoilReturnsByHalfAPixelAFrameAfterWhateverThePartDid) {
    PartKindTable[9] = [](ObjectRecord*, int16_t, PartRecord* list, int16_t index) {
        // work1 serves as a switch here: with 1 the part kicks itself during its call. The half
        // pixel comes off afterwards, so 12 shows as 11.5 on the same frame.
        if (list[index].work1 == 1) list[index].recoil = 12;
    };
    const struct {
        double recoil;
        int32_t work1;
        double after;
    } cases[] = {{4, 0, 3.5}, {0.3, 0, 0}, {0.5, 0, 0}, {0, 0, 0}, {-1, 0, -1}, {0, 1, 11.5}};
    // Recoil stops at 0 instead of going below it, as 0.3 shows, and a value that is already
    // negative is left as it is.
    for (const auto& c : cases) {
        ObjectRecord& o = Live(0, 0);
        o.partCountB = 1;
        InitPart(o.partsB, 0, 9, 0, 0, 0, 0);
        o.partsB[0].recoil = c.recoil;
        o.partsB[0].work1 = c.work1;
        UpdateObjectTable(EnemyTable, 0, 1);
        EXPECT_EQ(o.partsB[0].recoil, c.after) << c.recoil << " " << c.work1;
    }
}

TEST_F(ObjectStepTest, KnockBackAndHitFlashFadeEachFrameButPropsKeepTheirKnockBack) {
    const struct {
        int table;
        double knockback, knockbackAfter;
        int16_t flash, flashAfter;
    } cases[] = {
        {0, 1.0, 0.8, 128, 112}, {1, 0.1, 0, 10, 0}, {2, 0.2, 0, 16, 0},
        {3, 1.0, 1.0, 128, 112}, {0, 0, 0, 0, 0},    {0, -0.5, -0.5, -3, -3},
    };
    // Each frame takes 0.2 from the knock-back and 16 from the flash, down to 0: 1.0 gives 0.8,
    // 128 gives 112, and 0.1 and 10 both give 0. Negative values are not touched.
    for (const auto& c : cases) {
        ObjectRecord& o = Live(c.table, 0);
        o.knockbackSpeed = c.knockback;
        o.hitFlash = c.flash;
        UpdateObjectTable(TableOf(c.table), static_cast<int16_t>(c.table), 1);
        EXPECT_DOUBLE_EQ(o.knockbackSpeed, c.knockbackAfter) << c.table << " " << c.knockback;
        EXPECT_EQ(o.hitFlash, c.flashAfter) << c.table << " " << c.flash;
    }
}

// A piece copies its owner's flash instead of fading its own, so the slot order decides what it
// shows. Slot 1 runs before the owner in slot 2 and copies 128; the owner then fades to 112, and
// slot 5 copies that.
TEST_F(ObjectStepTest, BossPiecesShowTheirOwnersFlashAsItStandsInThePass) {
    ObjectRecord& owner = Live(0, 2);
    ObjectRecord& before = Live(0, 1);  // runs before its owner this frame
    ObjectRecord& after = Live(0, 5);
    ObjectRecord& stray = Live(0, 6);
    owner.hitFlash = 128;
    before.ownerSlot = 2;
    after.ownerSlot = 2;
    stray.ownerSlot = 84;  // no such slot: its own flash fades
    stray.hitFlash = 40;
    UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
    EXPECT_EQ(before.hitFlash, 128);
    EXPECT_EQ(owner.hitFlash, 112);
    EXPECT_EQ(after.hitFlash, 112);
    EXPECT_EQ(stray.hitFlash, 24);
}

// The step goes on to the parts and the fading after a handler frees its record, so the parts can
// see state 0 and leave, and the flash drops from 32 to 16. On the next update the free record is
// passed over, so there is no second "kind" and the flash stays at 16.
TEST_F(ObjectStepTest, AnOwnerFreedInItsHandlerFreesItsPartsInTheSameFrame) {
    EnemyKindTable[3] = [](int16_t slot) {
        Log.push_back("kind");
        EnemyTable[slot].state = 0;
    };
    PartKindTable[5] = FollowingPart;
    ObjectRecord& o = Live(0, 0, 3);
    o.partCountA = 1;
    o.partCountB = 1;
    InitPart(o.partsA, 0, 5, 0, 0, 0, 0);
    InitPart(o.partsB, 0, 5, 0, 0, 0, 0);
    o.hitFlash = 32;
    UpdateObjectTable(EnemyTable, 0, 1);
    EXPECT_EQ(o.partsA[0].state, 0);
    EXPECT_EQ(o.partsB[0].state, 0);
    EXPECT_EQ(o.hitFlash, 16);
    UpdateObjectTable(EnemyTable, 0, 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"kind"}));
    EXPECT_EQ(o.hitFlash, 16);
}

}  // namespace
