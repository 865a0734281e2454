/*
 * Checks how map codes become objects by setting the game's global state, calling the dispatch,
 * scan or spawn routines, and reading back the object tables. Wave spawning depends on the stage
 * frame, the craft's motion and the watched edge, and is then held back by a live limit, a
 * cooldown per kind and free slots. Tests therefore choose a frame that lands on a wanted phase
 * and leave just one of those barriers in place at a time. Placement and edge scans are checked
 * from the map side, with a recording handler standing in for one wave code where the visited
 * cells matter.
 */
#include "objects/spawning.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "field/items.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/game_state.h"
#include "objects/difficulty.h"
#include "objects/object_record.h"

namespace {

constexpr int16_t kNormal = 1;

class SpawningTest : public ::testing::Test {
protected:
    // The tables and counters are globals shared by all tests here, so each test starts from this
    // full reset. Spawns take the first free slot, which is why expected slot numbers count up
    // from 0.
    void SetUp() override {
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(PropTable, 0, sizeof PropTable);
        std::memset(ItemCarrierTable, 0, sizeof ItemCarrierTable);
        std::memset(ItemTable, 0, sizeof ItemTable);
        std::memset(MapObjects, 0, sizeof MapObjects);
        ClearCounters();
        MapWidth = 60;
        MapHeight = 12;
        ScrollX = 0;
        ScrollY = 0;
        StageFrame = 0;
        StageNumber = 2;
        Difficulty = kNormal;
        RankValue = 0;
        WaveSlowdownTimer = 0;
        StageProgressCounter = 0;
        BossEngaged = 0;
        StageCleared = 0;
        PlayerState = PlayerStateRecord{};
        // Left of column 30, whose centre is x 1220 and where most wave tests spawn.
        PlayerState.x = 300;
    }
    // Kept apart from SetUp so that loops over cases can drop limits and cooldowns left by the
    // previous case without losing the stage and player settings.
    static void ClearCounters() {
        std::memset(WaveAliveCount, 0, sizeof WaveAliveCount);
        std::memset(WaveCooldown, 0, sizeof WaveCooldown);
        std::memset(GeneratorCount, 0, sizeof GeneratorCount);
        std::memset(GeneratorCycle, 0, sizeof GeneratorCycle);
        std::memset(GeneratorFired, 0, sizeof GeneratorFired);
    }
    // Takes the array by reference so its length is deduced. A slot counts as live when its state
    // is not 0, which is also what makes it unavailable to the spawners.
    template <int N>
    static int Live(const ObjectRecord (&table)[N]) {
        int n = 0;
        for (const ObjectRecord& o : table) n += o.state != 0;
        return n;
    }
    // Occupies slots by state alone and leaves the other fields as they were, so a marker written
    // into a slot's kind still shows whether a later spawn overwrote it.
    static void Fill(ObjectRecord* table, int count) {
        for (int i = 0; i < count; ++i) table[i].state = 2;
    }
    // A frame on which the wave cycle of this period is at phase p on side 2 with the craft driving
    // right, toward that edge, so that the phases lie one unscaled interval apart from frame 0.
    static int32_t FrameOfPhase(int16_t period, int16_t p) { return IntervalByDifficultyRank(period) * (p - 1); }
};

// --- The wave schedule ---

TEST_F(SpawningTest, PhasesComeFasterTowardTheEdgeAndTheLeftAndTopEdgesRunHalfAStepLate) {
    struct Case {
        int16_t side;
        int32_t moveCode;
        int num, den;  // spacing as a multiple of the scaled interval
        bool late;
    };
    // In moveCode the ones digit is horizontal motion (1 left, 2 right) and the tens digit
    // vertical (1 up, 2 down). Only the axis of the watched edge matters: 21 is toward the bottom
    // edge because of its 2, whatever the 1 says.
    const Case cases[] = {
        {2, 2, 1, 1, false},   // driving right, toward the right edge
        {2, 0, 3, 2, false},   // standing
        {2, 1, 2, 1, false},   // driving away
        {1, 1, 1, 1, true},    // driving left, toward the left edge
        {1, 0, 3, 2, true},
        {1, 22, 2, 1, true},   // right and down: away from the left edge
        {3, 10, 1, 1, true},   // climbing toward the top
        {3, 2, 3, 2, true},    // driving right on the level: no vertical motion
        {3, 20, 2, 1, true},
        {4, 21, 1, 1, false},  // falling toward the bottom while backing left
        {4, 11, 2, 1, false},
        {4, 0, 3, 2, false},
    };
    const int16_t count = 4;
    for (const Case& c : cases) {
        PlayerState.moveCode = c.moveCode;
        // Integer arithmetic, as the expected frames must match exactly. If the scaled interval
        // were 20, a standing craft would give 20 * 3 / 2 = 30 frames between phases, and a late
        // edge an offset of 15.
        int16_t d = static_cast<int16_t>(IntervalByDifficultyRank(20) * c.num / c.den);
        int32_t offset = c.late ? d / 2 : 0;
        std::vector<std::pair<int32_t, int16_t>> seen;
        // Covers two whole cycles, so the return from the last phase to phase 1 is tested too.
        // Frames between phases must give 0, since anything else would add an entry to the list.
        for (StageFrame = 0; StageFrame < 2 * d * count; ++StageFrame) {
            int16_t phase = GetWavePhase(c.side, 20, count);
            if (phase != 0) seen.emplace_back(StageFrame, phase);
        }
        std::vector<std::pair<int32_t, int16_t>> expected;
        for (int cycle = 0; cycle < 2; ++cycle) {
            for (int16_t i = 0; i < count; ++i) {
                // With d = 30, four phases and a late edge, phase 3 of the second cycle falls on
                // frame 120 + 60 + 15 = 195.
                expected.emplace_back(cycle * d * count + d * i + offset, static_cast<int16_t>(i + 1));
            }
        }
        EXPECT_EQ(seen, expected) << "side " << c.side << " moveCode " << c.moveCode;
    }
}

// Every row of the wave table: the kind, cooldown and live limit of each phase, and nothing on the
// phases it leaves out. Each row's cooldown is its period.
struct WaveSpawn {
    // Phases are numbered from 1, because GetWavePhase uses 0 for a frame on which nothing is due.
    std::vector<int16_t> phases;
    int16_t kind;
    int16_t limit;
};
// One cycle has count phases, and those not listed under any spawn must stay silent. Code 65, for
// example, has 14 phases but spawns on just 1, 3, 4, 5, 8 and 10.
struct WaveRow {
    int16_t code;
    int16_t period;
    int16_t count;
    std::vector<WaveSpawn> spawns;
};
// Built once and returned by reference, so tests can hold pointers into the rows while they loop.
const std::vector<WaveRow>& WaveRows() {
    // Outside stage 1, on NORMAL, no slowdown, progress count 4.
    static const std::vector<WaveRow> rows = {
        {65, 20, 14, {{{1, 3, 5}, 8, 3}, {{4, 8}, 0, 3}, {{10}, 1, 1}}},
        {66, 20, 14, {{{1, 3, 5}, 8, 3}, {{4, 8}, 4, 3}, {{10}, 1, 1}}},
        {67, 40, 6, {{{1, 3}, 0, 3}, {{2, 4}, 4, 3}}},
        {68, 100, 6, {{{1, 2, 3, 4}, 3, 4}}},
        {69, 40, 6, {{{1, 2, 4}, 0, 3}, {{3}, 2, 1}}},
        {70, 40, 6, {{{1, 2, 4}, 4, 3}, {{3}, 2, 1}}},
        {71, 40, 6, {{{1, 2, 4}, 0, 3}, {{3}, 6, 1}}},
        {72, 40, 6, {{{1, 2, 4}, 4, 3}, {{3}, 6, 1}}},
        {73, 140, 5, {{{1, 2, 3, 4}, 1, 2}}},
        {74, 140, 5, {{{1, 2, 3, 4}, 2, 2}}},
        {75, 140, 5, {{{1, 2, 3, 4}, 6, 2}}},
        {76, 80, 6, {{{1, 2, 3, 4}, 7, 4}}},
        {77, 80, 6, {{{1, 2, 3, 4}, 5, 4}}},
        {78, 80, 5, {{{1, 3}, 1, 2}, {{2, 4}, 2, 2}}},
        {79, 70, 6, {{{1, 2, 3, 4}, 4, 4}}},
        {80, 40, 8, {{{1, 4}, 0, 3}, {{2, 5}, 4, 3}, {{3}, 1, 1}, {{6}, 2, 1}}},
        {81, 40, 8, {{{1, 4}, 0, 3}, {{2, 5}, 4, 3}, {{3}, 1, 1}, {{6}, 6, 1}}},
        {82, 20, 14, {{{1, 3, 5}, 8, 3}, {{4, 8}, 0, 3}, {{10}, 2, 1}}},
        {83, 20, 12, {{{1, 3, 5}, 8, 3}, {{4, 8}, 4, 3}}},
        {84, 20, 12, {{{1, 3, 5}, 8, 3}, {{2, 8}, 2, 2}}},
        {85, 24, 10, {{{1, 3, 5}, 8, 3}, {{4, 8}, 0, 3}}},
        {86, 24, 10, {{{1, 3, 5}, 0, 3}, {{4, 8}, 1, 1}}},
        {87, 40, 6, {{{1, 2, 3, 4}, 9, 4}}},
        {88, 24, 10, {{{1, 3, 5}, 0, 3}, {{4}, 1, 1}, {{8}, 6, 1}}},
        {89, 24, 1, {{{1}, 10, 1}}},
        {90, 20, 14, {{{1, 3, 5}, 0, 3}, {{4, 8}, 1, 3}, {{10}, 2, 1}}},
        {91, 20, 14, {{{1, 3, 5}, 0, 3}, {{4, 8}, 1, 3}, {{10}, 6, 1}}},
    };
    return rows;
}

TEST_F(SpawningTest, EveryWaveRowSpawnsItsKindOnItsPhasesWithinItsLimit) {
    StageProgressCounter = 4;
    for (const WaveRow& row : WaveRows()) {
        // Code 76 watches the row above the view; the craft climbs toward it.
        uint16_t side = row.code == 76 ? 3 : 2;
        PlayerState.moveCode = row.code == 76 ? 10 : 2;
        int16_t d = IntervalByDifficultyRank(row.period);
        int32_t offset = side == 3 ? d / 2 : 0;
        for (int16_t p = 1; p <= row.count; ++p) {
            const WaveSpawn* want = nullptr;
            for (const WaveSpawn& s : row.spawns) {
                // Keeps an earlier match when q differs from p. No row lists a phase twice, so the
                // result is the single spawn due on p, or null for a silent phase.
                for (int16_t q : s.phases) want = q == p ? &s : want;
            }
            SCOPED_TRACE(testing::Message() << "code " << row.code << " phase " << p);
            StageFrame = d * (p - 1) + offset;
            // Confirms the chosen frame really is phase p before the dispatch is judged. Otherwise
            // a silent phase could pass merely because the frame was wrong.
            ASSERT_EQ(GetWavePhase(static_cast<int16_t>(side), row.period, row.count), p);
            std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
            ClearCounters();
            if (want == nullptr) {
                // The counters were just cleared and the table is empty, so the schedule alone can
                // be what keeps this phase silent.
                DispatchMapObjectCode(row.code, 30, 4, side);
                EXPECT_EQ(Live(WaveEnemyTable), 0);
                continue;
            }
            // One below the limit it still spawns; at the limit it does not.
            WaveAliveCount[want->kind] = static_cast<int16_t>(want->limit - 1);
            DispatchMapObjectCode(row.code, 30, 4, side);
            ASSERT_EQ(Live(WaveEnemyTable), 1);
            EXPECT_EQ(WaveEnemyTable[0].kind, want->kind);
            EXPECT_EQ(WaveEnemyTable[0].x, 30 * 40 + 20);
            EXPECT_EQ(WaveEnemyTable[0].y, 4 * 40);
            EXPECT_EQ(WaveAliveCount[want->kind], want->limit);
            // The cooldown comes from the scaled interval, not the raw period, and is one less
            // than it.
            EXPECT_EQ(WaveCooldown[want->kind], IntervalByDifficultyRank(row.period) - 1);
            std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
            // With the table emptied and the cooldown lifted, the live count, now at the limit, is
            // the one barrier left for the second dispatch.
            WaveCooldown[want->kind] = 0;
            DispatchMapObjectCode(row.code, 30, 4, side);
            EXPECT_EQ(Live(WaveEnemyTable), 0);
        }
    }
}

TEST_F(SpawningTest, WaveRowsActOnlyOnTheirOwnEdges) {
    StageProgressCounter = 4;
    for (const WaveRow& row : WaveRows()) {
        // Code 76 answers to the top edge and the other rows to left and right, so each row is
        // tried on sides it should ignore.
        const std::vector<uint16_t> idle = row.code == 76 ? std::vector<uint16_t>{1, 2, 4}
                                                          : std::vector<uint16_t>{3, 4};
        // Phases are at most two scaled intervals apart, so this many frames hold a full cycle
        // even at the slowest spacing. A shorter sweep could miss phases late in the cycle.
        int32_t cycle = 2 * IntervalByDifficultyRank(row.period) * row.count;
        for (uint16_t side : idle) {
            // Standing, up and left, down and right: for each of the four edges these include no
            // motion, motion toward it and motion away from it.
            for (int32_t moveCode : {0, 11, 22}) {
                PlayerState.moveCode = moveCode;
                for (StageFrame = 0; StageFrame < cycle; ++StageFrame) {
                    DispatchMapObjectCode(row.code, 30, 4, side);
                }
            }
            EXPECT_EQ(Live(WaveEnemyTable), 0) << "code " << row.code << " side " << side;
        }
    }
}

TEST_F(SpawningTest, RowConditionsOnStageDifficultySlowdownAndProgress) {
    struct Case {
        const char* what;
        int16_t code, stage, difficulty, slowdown, progress;
        // The period and phase expected under the case's conditions, not the row's usual ones.
        // Code 80 normally has period 40 but is timed at 80 here. If scaled intervals keep that
        // 2:1 ratio, the frame for phase 6 lies ten normal intervals in, which in a cycle of 8
        // would be phase 3 and bring kind 1 instead of 2.
        int16_t period, phase;
        int16_t kind;  // -1: nothing
        int16_t limit;
    };
    const Case cases[] = {
        {"slowdown doubles the period", 80, 2, kNormal, 5, 0, 80, 6, 2, 1},
        {"slowdown, code 81", 81, 2, kNormal, 1, 0, 80, 6, 6, 1},
        {"stage 1 cycle of 10 ends without the big tank", 82, 1, kNormal, 0, 0, 20, 10, -1, 0},
        {"stage 1 cycle of 10", 82, 1, kNormal, 0, 0, 20, 8, 0, 3},
        {"stage 1 brings tanks in place of runners", 83, 1, kNormal, 0, 0, 20, 4, 1, 2},
        {"stage 1 tanks even on EASY", 83, 1, 0, 0, 0, 20, 8, 1, 2},
        {"runners elsewhere turn into kind 0 on EASY", 83, 3, 0, 0, 0, 20, 4, 0, 3},
        {"HARD brings the small runner", 85, 2, 2, 0, 0, 24, 4, 4, 3},
        {"SUPER HARD too", 85, 2, 3, 0, 0, 24, 8, 4, 3},
        {"EASY", 85, 2, 0, 0, 0, 24, 8, 0, 3},
        {"before the fourth walker falls", 90, 6, kNormal, 0, 3, 20, 1, -1, 0},
        {"code 91 likewise", 91, 6, kNormal, 0, 3, 20, 10, -1, 0},
        {"from the fourth on", 91, 6, kNormal, 0, 5, 20, 10, 6, 1},
        {"EASY turns kind 4 into 0 with kind 0's limit", 67, 2, 0, 0, 0, 40, 2, 0, 3},
    };
    PlayerState.moveCode = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        ClearCounters();
        StageNumber = c.stage;
        Difficulty = c.difficulty;
        WaveSlowdownTimer = c.slowdown;
        StageProgressCounter = c.progress;
        // Computed after the stage state is set, so the interval helper sees this case's
        // difficulty rather than the previous one's.
        StageFrame = FrameOfPhase(c.period, c.phase);
        // A kind of -1 means no spawn and must not be used as an index. For the others, starting
        // one below the limit makes the first dispatch the last one allowed, which pins down the
        // limit exactly.
        if (c.kind >= 0) WaveAliveCount[c.kind] = static_cast<int16_t>(c.limit - 1);
        DispatchMapObjectCode(c.code, 30, 4, 2);
        if (c.kind < 0) {
            EXPECT_EQ(Live(WaveEnemyTable), 0);
            continue;
        }
        ASSERT_EQ(Live(WaveEnemyTable), 1);
        EXPECT_EQ(WaveEnemyTable[0].kind, c.kind);
        EXPECT_EQ(WaveCooldown[c.kind], IntervalByDifficultyRank(c.period) - 1);
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        WaveCooldown[c.kind] = 0;
        DispatchMapObjectCode(c.code, 30, 4, 2);
        EXPECT_EQ(Live(WaveEnemyTable), 0) << "beyond the limit";
    }
}

TEST_F(SpawningTest, ACooldownHoldsTheKindBackFromEveryCodeAndEdge) {
    PlayerState.moveCode = 2;
    StageFrame = FrameOfPhase(40, 1);
    DispatchMapObjectCode(67, 30, 4, 2);  // kind 0
    ASSERT_EQ(Live(WaveEnemyTable), 1);
    // A second cell of the same code on the same frame, and other codes asking for kind 0 later.
    DispatchMapObjectCode(67, 30, 7, 2);
    // Code 69 asks for kind 0 on phase 4, so the frame is due and only the cooldown refuses it.
    // Moving StageFrame by hand does not run the cooldown down.
    StageFrame = FrameOfPhase(40, 4);
    DispatchMapObjectCode(69, 30, 4, 2);
    EXPECT_EQ(Live(WaveEnemyTable), 1);
    // Another kind is free to come.
    StageFrame = FrameOfPhase(40, 3);
    // Phase 3 of the same code asks for kind 2, whose cooldown is still 0, so the hold applies per
    // kind and not to the whole cell or code.
    DispatchMapObjectCode(69, 30, 4, 2);
    EXPECT_EQ(Live(WaveEnemyTable), 2);
    EXPECT_EQ(WaveEnemyTable[1].kind, 2);
}

TEST_F(SpawningTest, AFullTableOrAReachedLimitSpawnsNothingAndStartsNoCooldown) {
    Fill(WaveEnemyTable, kWaveEnemyTableCount);
    // The arguments are column, row, kind, period and live limit. A refused spawn must leave both
    // counters alone, or kind 3 would be held back or counted for an enemy that does not exist.
    SpawnWaveEnemy(30, 4, 3, 100, 4);
    EXPECT_EQ(WaveCooldown[3], 0);
    EXPECT_EQ(WaveAliveCount[3], 0);
    std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
    WaveAliveCount[3] = 4;
    SpawnWaveEnemy(30, 4, 3, 100, 4);
    EXPECT_EQ(Live(WaveEnemyTable), 0);
    EXPECT_EQ(WaveCooldown[3], 0);
    WaveAliveCount[3] = 0;
    // The table is empty and the count is 0 here, so even a cooldown of 1 is enough to refuse.
    WaveCooldown[3] = 1;
    SpawnWaveEnemy(30, 4, 3, 100, 4);
    EXPECT_EQ(Live(WaveEnemyTable), 0);
}

TEST_F(SpawningTest, AWaveEnemyFacesTheCraftAndTakesTheFirstFreeSlot) {
    WaveEnemyTable[0].state = 2;
    WaveEnemyTable[1].facing = 1;  // left by the slot's last occupant
    // The enemy appears at x 1220, so a craft at 100 is to its left and must give facing 0,
    // replacing the stale 1. A craft at 2000 gives 1.
    PlayerState.x = 100;
    SpawnWaveEnemy(30, 4, 8, 20, 3);
    EXPECT_EQ(WaveEnemyTable[1].state, 1);
    EXPECT_EQ(WaveEnemyTable[1].facing, 0);
    PlayerState.x = 2000;
    // Uses kind 0 because the previous call started the cooldown of kind 8, which would refuse a
    // second one.
    SpawnWaveEnemy(30, 4, 0, 20, 3);
    EXPECT_EQ(WaveEnemyTable[2].facing, 1);
}

// --- Placed codes, props and the spawn routines ---

TEST_F(SpawningTest, PlacedCodesPutTheirKindAndFacingAtTheCell) {
    struct Case {
        int16_t code;
        int32_t kind;
        int32_t facing;
    };
    const Case cases[] = {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {4, 0, 1},  {5, 1, 1},
                          {6, 2, 1}, {7, 6, 0}, {8, 7, 0}, {9, 8, 0}, {10, 8, 1}};
    for (const Case& c : cases) {
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        EnemyTable[0].state = 2;
        // Starts with the opposite facing, so the check fails if the spawn leaves the old value in
        // a reused slot.
        EnemyTable[1].facing = 1 - c.facing;
        // Side 0 stands for no edge. Column 7, row 3 becomes x 7 * 40 + 20 = 300, the middle of
        // the cell, and y 3 * 40 = 120, its top.
        DispatchMapObjectCode(c.code, 7, 3, 0);
        const ObjectRecord& o = EnemyTable[1];
        EXPECT_EQ(o.state, 1) << "code " << c.code;
        EXPECT_EQ(o.kind, c.kind) << "code " << c.code;
        EXPECT_EQ(o.facing, c.facing) << "code " << c.code;
        EXPECT_EQ(o.x, 300);
        EXPECT_EQ(o.y, 120);
        EXPECT_EQ(Live(EnemyTable), 2);
    }
    Fill(EnemyTable, kEnemyTableCount);
    for (const Case& c : cases) DispatchMapObjectCode(c.code, 7, 3, 0);  // a full table: nothing, no fault
}

TEST_F(SpawningTest, PropCodesPutTheirKindAtTheCellUntilTheTableIsFull) {
    // k picks both the code and the column, so slot, kind and x must all agree: code 227 goes to
    // slot 2 as kind 2 at x 100.
    for (int16_t k = 0; k < kPropSpawnCount; ++k) DispatchMapObjectCode(static_cast<int16_t>(225 + k), k, 2, 0);
    for (int16_t k = 0; k < kPropSpawnCount; ++k) {
        EXPECT_EQ(PropTable[k].state, 1);
        EXPECT_EQ(PropTable[k].kind, k);
        EXPECT_EQ(PropTable[k].x, k * 40 + 20);
        EXPECT_EQ(PropTable[k].y, 80);
    }
    Fill(PropTable, kPropTableCount);
    // A marker kind that code 225, which spawns kind 0, would overwrite if a full table still gave
    // up this slot.
    PropTable[79].kind = 9;
    DispatchMapObjectCode(225, 0, 0, 0);
    EXPECT_EQ(PropTable[79].kind, 9);
}

TEST_F(SpawningTest, PointSpawnsTakeTheFirstFreeSlotWithTheirHeading) {
    struct Case {
        // The three spawners share this signature, so one set of checks covers them all, each with
        // its own table and size.
        void (*spawn)(double, double, int16_t, int16_t);
        ObjectRecord* table;
        int count;
    };
    const Case cases[] = {
        {SpawnWaveEnemyAt, WaveEnemyTable, kWaveEnemyTableCount},
        {SpawnProjectileObjectAt, ProjectileObjectTable, kProjectileObjectTableCount},
        {SpawnPropAt, PropTable, kPropTableCount},
    };
    for (const Case& c : cases) {
        c.table[0].state = 3;
        // A stale owner from an earlier occupant. Point spawns must reset it to -1, or the new
        // object would seem linked to slot 7.
        c.table[1].ownerSlot = 7;
        c.spawn(12.5, -40.25, 3, 768);
        const ObjectRecord& o = c.table[1];
        EXPECT_EQ(o.state, 1);
        EXPECT_EQ(o.kind, 3);
        EXPECT_EQ(o.x, 12.5);
        EXPECT_EQ(o.y, -40.25);
        EXPECT_EQ(o.angle, 768);
        EXPECT_EQ(o.ownerSlot, -1);
        Fill(c.table, c.count);
        // Marks the last slot, the likeliest one to be overwritten when a search for a free slot
        // runs to the end of the table.
        c.table[c.count - 1].kind = 99;
        c.spawn(0, 0, 1, 0);
        EXPECT_EQ(c.table[c.count - 1].kind, 99);
    }
}

TEST_F(SpawningTest, LinkedPiecesGoIntoTheirFixedSlotAndOnlyInsideTheTable) {
    EnemyTable[80].state = 2;  // a live record there is replaced all the same
    EnemyTable[80].x = 999;
    // The offsets go into the link fields and not into the position, which is cleared: x falls
    // from 999 to 0 while linkOffsetX holds -12.5.
    SpawnLinkedEnemy(80, -12.5, 30, 14, 79);
    const ObjectRecord& o = EnemyTable[80];
    EXPECT_EQ(o.state, 1);
    EXPECT_EQ(o.kind, 14);
    EXPECT_EQ(o.ownerSlot, 79);
    EXPECT_EQ(o.linkOffsetX, -12.5);
    EXPECT_EQ(o.linkOffsetY, 30);
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.y, 0);
    // Slots 84, -1 and 32767 lie outside the table and are ignored, so the live count remains the
    // one record in slot 80.
    SpawnLinkedEnemy(84, 0, 0, 14, 79);
    SpawnLinkedEnemy(-1, 0, 0, 14, 79);
    SpawnLinkedEnemy(32767, 0, 0, 14, 79);
    EXPECT_EQ(Live(EnemyTable), 1);
}

// --- The bomb generator ---

TEST_F(SpawningTest, TheBombGeneratorDropsOverTheCraftOnItsDueFramesOnly) {
    // Scroll values are the negated view position, so the view's top is at y 160 and the bomb is
    // expected 32 above it.
    ScrollY = -160;
    PlayerState.x = 777;
    int16_t early = IntervalByDifficultyRank(50);
    int16_t late = IntervalByDifficultyRank(75);
    std::vector<int32_t> drops;
    // Two rounds of 600 frames, so the switch from the late interval back to the early one is seen
    // as well.
    for (StageFrame = 0; StageFrame < 1200; ++StageFrame) {
        // The object step clears the generator's arrays every frame after the edge spawning.
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        DispatchMapObjectCode(129, 5, 0, 2);
        DispatchMapObjectCode(129, 5, 1, 2);  // a second cell on the same edge and frame
        if (Live(ProjectileObjectTable) > 0) {
            drops.push_back(StageFrame);
            EXPECT_EQ(Live(ProjectileObjectTable), 1);
            const ObjectRecord& b = ProjectileObjectTable[0];
            EXPECT_EQ(b.kind, 0);
            EXPECT_EQ(b.phase, 1);
            EXPECT_EQ(b.x, 777);
            EXPECT_EQ(b.y, 160 - 32);
        }
        // Clearing the cycle each frame keeps the drops straight above the craft at x 777, and
        // clearing the count keeps the limit from ending them.
        GeneratorCount[0] = GeneratorCycle[0] = GeneratorFired[0] = 0;
    }
    std::vector<int32_t> expected;
    for (int32_t f = 0; f < 1200; ++f) {
        // Due frames are multiples of the interval counted from frame 0, not from the start of
        // each half. With intervals of 50 and 75, drops would fall on 0 to 250 in steps of 50,
        // then on 300, 375, 450 and 525.
        if (f % 600 < 300 ? f % early == 0 : f % late == 0) expected.push_back(f);
    }
    EXPECT_EQ(drops, expected);
}

TEST_F(SpawningTest, TheBombGeneratorKeepsToItsEdgesItsFlagItsLimitAndItsCycle) {
    PlayerState.x = 1000;
    StageFrame = 0;
    // Frame 0 is due for any interval, so it is the side that makes these calls do nothing.
    for (uint16_t side : {0, 3, 4}) DispatchMapObjectCode(129, 5, 0, side);
    EXPECT_EQ(Live(ProjectileObjectTable), 0);

    // A frame that is not due lowers the flag; one that is raises it.
    GeneratorFired[0] = 1;
    StageFrame = 1;
    DispatchMapObjectCode(129, 5, 0, 1);
    EXPECT_EQ(GeneratorFired[0], 0);
    StageFrame = 0;
    DispatchMapObjectCode(129, 5, 0, 1);
    EXPECT_EQ(GeneratorFired[0], 1);
    EXPECT_EQ(GeneratorCount[0], 1);
    EXPECT_EQ(GeneratorCycle[0], 1);

    // Kept from frame to frame, the cycle would set the drops off to both sides, then wrap.
    const double shifts[] = {-160, 160, -320, 320};
    // The first drop used cycle position 0 and left it at 1, so these four use positions 1 to 4
    // and the last wraps to 0. StageFrame stays at 0, which keeps each call due, and the flag is
    // lowered by hand because it would block a repeat.
    for (int i = 0; i < 4; ++i) {
        GeneratorFired[0] = 0;
        DispatchMapObjectCode(129, 5, 0, 1);
        // Slot 0 still holds the first, unshifted drop, hence i + 1.
        EXPECT_EQ(ProjectileObjectTable[i + 1].x, 1000 + shifts[i]);
    }
    EXPECT_EQ(GeneratorCycle[0], 0);
    EXPECT_EQ(GeneratorCount[0], 5);
    GeneratorFired[0] = 0;
    DispatchMapObjectCode(129, 5, 0, 1);
    EXPECT_EQ(Live(ProjectileObjectTable), 5) << "five drops at most";

    // Resets the count so that the limit of five cannot be what stops the drop. It must then stay
    // at 0, as a failed drop is not counted.
    GeneratorCount[0] = 0;
    Fill(ProjectileObjectTable, kProjectileObjectTableCount);
    DispatchMapObjectCode(129, 5, 0, 1);
    EXPECT_EQ(GeneratorCount[0], 0) << "a full table drops nothing";
}

// --- The dispatch and the scans of the map ---

TEST_F(SpawningTest, CodesWithoutARowAreIgnoredAndCrateCodesGoToTheCrates) {
    // Mostly values just outside the handled ranges: 64 and 92 around the wave codes, 128 and 130
    // around the generator, 192 below the crates and 224 below the props. Negative and very large
    // codes must not index a table either.
    for (int16_t code : {0, -1, 21, 23, 24, 63, 64, 92, 95, 97, 128, 130, 191, 192, 224, 231, 4095, 32767}) {
        for (uint16_t side : {0, 1, 2, 3, 4}) DispatchMapObjectCode(code, 3, 3, side);
    }
    EXPECT_EQ(Live(EnemyTable) + Live(WaveEnemyTable) + Live(ProjectileObjectTable) + Live(PropTable), 0);
    for (const ItemCarrierRecord& c : ItemCarrierTable) EXPECT_EQ(c.state, 0);

    // 193 is the first crate code and gives kind 0, as 194 gives kind 1 in the placement test.
    DispatchMapObjectCode(193, 4, 9, 0);
    EXPECT_EQ(ItemCarrierTable[0].state, 1);
    EXPECT_EQ(ItemCarrierTable[0].kind, 0);
    EXPECT_EQ(ItemCarrierTable[0].x, 4 * 40 + 20);
}

TEST_F(SpawningTest, PlacementTakesEveryCodeButTheEdgeCodesOffTheMapInRowOrder) {
    MapWidth = 10;
    MapHeight = 4;
    MapObjects[0][9] = 2;       // row 0 comes first, whatever the column
    MapObjects[1][0] = 5;
    MapObjects[1][1] = 65;      // wave code: stays
    MapObjects[1][2] = 129;     // generator: stays
    MapObjects[1][3] = 191;     // no row, but in the edge range: stays
    MapObjects[2][4] = 0xFFFF;  // an empty cell of a map without an object chip
    MapObjects[2][5] = 226;
    MapObjects[3][6] = 194;
    MapObjects[3][7] = 40;      // no row: taken off all the same
    MapObjects[3][10] = 1;      // beyond the map's width
    SpawnPlacedMapObjects();
    // Codes 2 and 5 both give kind 1, so x and facing tell them apart. Slot 0 belongs to the cell
    // at column 9 of row 0, which shows that a row is finished before the next begins.
    EXPECT_EQ(EnemyTable[0].kind, 1);
    EXPECT_EQ(EnemyTable[0].x, 9 * 40 + 20);
    EXPECT_EQ(EnemyTable[1].kind, 1);
    EXPECT_EQ(EnemyTable[1].facing, 1);
    EXPECT_EQ(Live(EnemyTable), 2);
    EXPECT_EQ(PropTable[0].kind, 1);
    EXPECT_EQ(ItemCarrierTable[0].kind, 1);
    EXPECT_EQ(Live(WaveEnemyTable) + Live(ProjectileObjectTable), 0);
    // Eleven columns for a map ten wide: the extra one shows that the cell beyond the width is
    // neither spawned nor cleared.
    const int32_t kept[4][11] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 65, 129, 191, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 11; ++c) EXPECT_EQ(MapObjects[r][c], kept[r][c]) << "cell " << c << "," << r;
    }
}

// Records every dispatch of wave code 65 instead of running its row.
std::vector<std::tuple<int32_t, int32_t, uint16_t>> g_probed;
// A free function with the edge handler signature, since it is stored in WaveSpawnTable. It can
// reach its log only through a global.
void ProbeEdge(int32_t column, int32_t row, uint16_t side) { g_probed.emplace_back(column, row, side); }

class EdgeScanTest : public SpawningTest {
protected:
    void SetUp() override {
        // The base reset comes first because it empties the map these tests then fill. Entry 0 of
        // the wave table belongs to code 65 and is put back in TearDown, so other tests get the
        // real row.
        SpawningTest::SetUp();
        saved_ = WaveSpawnTable[0];
        WaveSpawnTable[0] = ProbeEdge;
        g_probed.clear();
    }
    void TearDown() override { WaveSpawnTable[0] = saved_; }
    static void FillMap(int16_t width, int16_t height) {
        MapWidth = width;
        MapHeight = height;
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) MapObjects[r][c] = 65;
        }
    }
    using Cells = std::vector<std::tuple<int32_t, int32_t, uint16_t>>;
    // Builds the expected visits in scan order: left and right for each row, then top and bottom
    // for each column. The columns start at left + 1 and stop before right - 1, so no corner is
    // sent twice. Edges(9, 28, 1, 14) covers rows 1 to 13 and then columns 10 to 26.
    static Cells Edges(int32_t left, int32_t right, int32_t top, int32_t bottom, bool withRight, bool withBottom) {
        Cells cells;
        for (int32_t r = top; r < bottom; ++r) {
            cells.emplace_back(left, r, 1);
            if (withRight) cells.emplace_back(right, r, 2);
        }
        for (int32_t c = left + 1; c < right - 1; ++c) {
            cells.emplace_back(c, top, 3);
            if (withBottom) cells.emplace_back(c, bottom, 4);
        }
        return cells;
    }
    EdgeSpawnHandler saved_ = nullptr;
};

TEST_F(EdgeScanTest, TheLeftAndTopEdgesLieOneCellOutAndTheRightAndBottomTwoCellsBeyond) {
    FillMap(40, 16);
    // In cells of 40, the left edge is 400 / 40 - 1 = 9 and the right 1040 / 40 + 2 = 28. The top
    // is 80 / 40 - 1 = 1, and the bottom is 500 / 40 rounded down to 12, plus 2, which is 14.
    ScrollX = -400;  // the view spans x 400 to 1040 and y 80 to 500
    ScrollY = -80;
    SpawnEdgeMapObjects();
    EXPECT_EQ(g_probed, Edges(9, 28, 1, 14, true, true));
}

TEST_F(EdgeScanTest, AtTheMapsEndsTheEdgesStopAtTheMap) {
    struct Case {
        const char* what;
        int16_t width, height;
        double scrollX, scrollY;
        Cells expected;
    };
    const Case cases[] = {
        // Left and top clamp to column and row 0, inside the view; right column 18 and bottom row
        // 12 lie within a map of 20 by 13.
        {"top-left corner", 20, 13, 0, 0, Edges(0, 18, 0, 12, true, true)},
        {"right column and bottom row beyond the map", 18, 12, 0, 0, Edges(0, 18, 0, 12, false, false)},
        // A view past the map's right end: no column reaches into it.
        {"view beyond the right end", 20, 12, -2000, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second map is smaller than the first, so without this its column 18 and row 12 would
        // still hold code 65 from the previous case.
        std::memset(MapObjects, 0, sizeof MapObjects);
        FillMap(c.width, c.height);
        ScrollX = c.scrollX;
        ScrollY = c.scrollY;
        g_probed.clear();
        SpawnEdgeMapObjects();
        EXPECT_EQ(g_probed, c.expected);
    }
}

TEST_F(EdgeScanTest, OnlyCodesAboveZeroAreSentAndNothingWhileTheBossOrTheClearHolds) {
    MapWidth = 40;
    MapHeight = 12;
    MapObjects[5][0] = 65;
    MapObjects[6][0] = 0xFFFF;  // a code above 0 without a row: sent, and ignored
    MapObjects[7][18] = 65;
    SpawnEdgeMapObjects();
    EXPECT_EQ(g_probed, (Cells{{0, 5, 1}, {18, 7, 2}}));
    // Each flag is raised alone, so either one must be enough to stop the scan. The log is not
    // cleared, hence the size staying at 2.
    BossEngaged = 1;
    SpawnEdgeMapObjects();
    BossEngaged = 0;
    StageCleared = 1;
    SpawnEdgeMapObjects();
    EXPECT_EQ(g_probed.size(), 2u);
}

TEST_F(SpawningTest, AWaveCodeOnTheRightEdgeBringsItsEnemyInAtItsCell) {
    // Code 67 keeps its real handler here, so this runs the whole path from map scan through phase
    // and limits to the enemy table.
    MapObjects[9][18] = 67;  // the right edge column of a view at the map's start
    PlayerState.moveCode = 2;
    int32_t spawnedAt = -1;
    // Stops at the first spawn, and the 200-frame bound ends the loop if none comes. Driving right
    // puts phase 1 of the right edge on frame 0.
    for (StageFrame = 0; StageFrame < 200 && spawnedAt < 0; ++StageFrame) {
        SpawnEdgeMapObjects();
        if (Live(WaveEnemyTable) > 0) spawnedAt = StageFrame;
    }
    EXPECT_EQ(spawnedAt, 0);
    EXPECT_EQ(WaveEnemyTable[0].kind, 0);
    EXPECT_EQ(WaveEnemyTable[0].x, 18 * 40 + 20);
    EXPECT_EQ(WaveEnemyTable[0].y, 9 * 40);
    EXPECT_EQ(WaveEnemyTable[0].facing, 0);
    // Unlike placement, the edge scan leaves the code in its cell, so the same cell can bring more
    // enemies in later cycles.
    EXPECT_EQ(MapObjects[9][18], 67);
}

}  // namespace
