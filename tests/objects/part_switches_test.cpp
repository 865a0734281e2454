/*
 * Checks that the handlers of part kinds 20 to 41 pass their call on to the StagePartKindTable
 * cell picked by StageNumber and the kind. Two tests fill that table with generated recorders,
 * call through PartKindTable and read what the recorders left in callCount and lastCall. The last
 * test watches a part record instead, to see that unused kinds leave it alone.
 */
#include "objects/part_switches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "frame/game_state.h"
#include "objects/object_record.h"

namespace {

struct Call {
    int stage;
    int kind;
    ObjectRecord* table;
    int16_t slot;
    PartRecord* list;
    int16_t index;
};
Call lastCall;
int callCount;

// A handler that knows which cell of the stage table it was put in.
template <int Stage, int Kind>
void RecordCall(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    lastCall = {Stage, Kind, table, slot, list, index};
    ++callCount;
}

// The fold gives each cell of the row its own instantiation, so a recorder reports the cell it
// sits in, not anything it was passed. Stages count from 1 and rows from 0.
template <int Stage, size_t... K>
void FillStageRow(std::index_sequence<K...>) {
    ((StagePartKindTable[Stage - 1][K] = RecordCall<Stage, kFirstStagePartKind + static_cast<int>(K)>), ...);
}

void FillWithRecorders() {
    using Kinds = std::make_index_sequence<kStagePartKindCount>;
    // The stage is a template argument and must be a constant, so a run-time loop cannot make
    // these calls.
    FillStageRow<1>(Kinds{});
    FillStageRow<2>(Kinds{});
    FillStageRow<3>(Kinds{});
    FillStageRow<4>(Kinds{});
    FillStageRow<5>(Kinds{});
    FillStageRow<6>(Kinds{});
}

TEST(PartSwitchTest, EachKindRunsTheHandlerOfTheCurrentStageWithTheSameArguments) {
    FillWithRecorders();
    PartRecord* list = WaveEnemyTable[7].partsA;
    for (int stage = 1; stage <= 6; ++stage) {
        for (int kind = 20; kind <= 41; ++kind) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " kind " << kind);
            StageNumber = static_cast<int16_t>(stage);
            callCount = 0;
            PartKindTable[kind](WaveEnemyTable, 7, list, 3);
            // If no handler ran, lastCall would still hold the previous kind's values, so the
            // count must hold before the fields are read.
            ASSERT_EQ(callCount, 1);
            EXPECT_EQ(lastCall.stage, stage);
            EXPECT_EQ(lastCall.kind, kind);
            EXPECT_EQ(lastCall.table, WaveEnemyTable);
            EXPECT_EQ(lastCall.slot, 7);
            EXPECT_EQ(lastCall.list, list);
            EXPECT_EQ(lastCall.index, 3);
        }
    }
}

TEST(PartSwitchTest, NoStageOutsideOneToSixSelectsAnything) {
    FillWithRecorders();
    // 0 and 7 are the nearest misses on either side; 0 and -1 would index before the first row if
    // used unchecked.
    for (int16_t stage : {0, 7, -1, 100}) {
        StageNumber = stage;
        callCount = 0;
        for (int kind = 20; kind <= 41; ++kind) PartKindTable[kind](EnemyTable, 0, EnemyTable[0].partsB, 0);
        EXPECT_EQ(callCount, 0) << "stage " << stage;
    }
}

// Kinds no stage uses, and the kinds that a stage has no part for, leave the part as it is: it
// does not even follow its owner or count its frames.
TEST(PartSwitchTest, AKindWithoutAPartInTheStageLeavesThePartAlone) {
    struct Case {
        int16_t stage;
        int firstUnused;  // this kind and every one above it
    };
    // Stage 1 thus has parts for kinds 20 to 28. Stage 6 has no row, so only the second loop below
    // tries it.
    const Case cases[] = {{1, 29}, {2, 30}, {3, 33}, {4, 34}, {5, 38}};
    std::memset(EnemyTable, 0, sizeof EnemyTable);
    ObjectRecord& owner = EnemyTable[2];
    owner.state = 2;
    owner.x = 300;
    owner.y = 200;
    PartRecord& p = owner.partsB[0];
    owner.partCountB = 1;
    // The owner stands at x 300 and the part's offset is 0, so a handler that placed the part
    // would move its x from 0 to 300.
    auto expectUntouched = [&](int16_t stage, int kind) {
        StageNumber = stage;
        p = PartRecord{};
        p.state = 1;
        p.counter = 1;
        p.kind = kind;
        PartKindTable[kind](EnemyTable, 2, owner.partsB, 0);
        EXPECT_EQ(p.state, 1) << "stage " << stage << " kind " << kind;
        EXPECT_EQ(p.counter, 1) << "stage " << stage << " kind " << kind;
        EXPECT_EQ(p.x, 0) << "stage " << stage << " kind " << kind;
    };
    for (const Case& c : cases)
        for (int kind = c.firstUnused; kind <= 41; ++kind) expectUntouched(c.stage, kind);
    for (int16_t stage = 1; stage <= 6; ++stage)
        for (int kind : {10, 12, 13, 14, 15, 16, 17, 18, 19}) expectUntouched(stage, kind);
}

}  // namespace
