/*
 * Swaps the per-stage prop handlers for recorders that log which table entry ran and for which
 * slot, then drives the real prop dispatch and compares the log. Handlers are called either
 * directly through PropKindTable or by UpdateObjectTable stepping placed props. The handler table,
 * the stage number and the log are globals, so the fixture sets them up before each test.
 */
#include "objects/prop_switches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "frame/game_state.h"
#include "objects/object_record.h"

namespace {

struct Call {
    int row;
    int kind;
    int16_t slot;
    bool operator==(const Call& o) const { return row == o.row && kind == o.kind && slot == o.slot; }
};
std::vector<Call> calls;

// The table holds plain function pointers, which cannot carry state, so row and kind are baked in
// as template arguments and each entry gets its own function.
template <int Row, int Kind>
void Record(int16_t slot) {
    calls.push_back({Row, Kind, slot});
}

template <int Row, int... Kinds>
void FillRow(std::integer_sequence<int, Kinds...>) {
    ((StagePropKindTable[Row][Kinds] = Record<Row, Kinds>), ...);
}

template <int... Rows>
void FillTable(std::integer_sequence<int, Rows...>) {
    (FillRow<Rows>(std::make_integer_sequence<int, kStagePropKindCount>{}), ...);
}

class PropSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table outlives the test: without this copy and its restore in TearDown, later tests
        // in the same binary would run the recorders.
        std::memcpy(saved_, StagePropKindTable, sizeof saved_);
        FillTable(std::make_integer_sequence<int, kPropStageRowCount>{});
        std::memset(PropTable, 0, sizeof PropTable);
        calls.clear();
    }
    void TearDown() override { std::memcpy(StagePropKindTable, saved_, sizeof saved_); }

    ObjectKindHandler saved_[kPropStageRowCount][kStagePropKindCount];
};

TEST_F(PropSwitchTest, EachPropKindRunsTheHandlerOfTheStageBeingPlayed) {
    struct Case {
        int16_t stage;
        int row;  // -1: nothing runs
    };
    // Stages 5 and 6 share their props; outside a stage nothing runs.
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {0, -1}, {7, -1}, {-1, -1}};
    for (const Case& c : cases) {
        StageNumber = c.stage;
        for (int kind = 0; kind < kPropKindCount; ++kind) {
            SCOPED_TRACE(testing::Message() << "stage " << c.stage << " kind " << kind);
            calls.clear();
            PropKindTable[kind](37);
            std::vector<Call> expected;
            // Kind 5 has no handler in any stage.
            if (c.row >= 0 && kind < kStagePropKindCount) expected.push_back({c.row, kind, 37});
            EXPECT_EQ(calls, expected);
        }
    }
}

TEST_F(PropSwitchTest, PropsAreRunInSlotOrderByTheObjectStep) {
    StageNumber = 4;
    // Kinds are deliberately not ascending, so running by kind would give a different log. Stage 4
    // maps to row 3, and kinds 2, 0, 4 sit in slots 0, 10, 20.
    const int16_t kinds[] = {2, 0, 4};
    for (int i = 0; i < 3; ++i) InitObjectAt(PropTable, static_cast<int16_t>(i * 10), kinds[i], 0, 0);
    UpdateObjectTable(PropTable, 3, kPropTableCount);
    const std::vector<Call> expected = {{3, 2, 0}, {3, 0, 10}, {3, 4, 20}};
    EXPECT_EQ(calls, expected);
}

TEST_F(PropSwitchTest, KindFivePropStaysAsPlacedForTheWholeStage) {
    for (int16_t stage = 1; stage <= 6; ++stage) {
        StageNumber = stage;
        std::memset(PropTable, 0, sizeof PropTable);
        InitObjectAtCell(PropTable, 0, 5, 12, 7);
        // Kind 5 reaches no recorder, so the log must still be empty after 600 steps.
        for (int frame = 0; frame < 600; ++frame) UpdateObjectTable(PropTable, 3, kPropTableCount);
        const ObjectRecord& o = PropTable[0];
        EXPECT_EQ(o.state, 1) << stage;
        EXPECT_EQ(o.x, 12 * 40 + 20);
        EXPECT_EQ(o.y, 7 * 40);
        EXPECT_TRUE(calls.empty());
    }
}

}  // namespace
