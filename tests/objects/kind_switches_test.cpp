/*
 * Checks that the handlers in EnemyKindTable pass a call on according to StageNumber. A recording
 * probe is placed in one cell of EnemyStageKindTable at a time, then the outer table is called and
 * the recorded slots show whether the probe ran.
 */
#include "objects/kind_switches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/game_state.h"
#include "objects/object_record.h"

namespace {

// Kept at file level because handlers are plain function pointers that receive only a slot number.
std::vector<int16_t> calls;
void Probe(int16_t slot) { calls.push_back(slot); }

// Saves the shared handler table before a test and restores it afterwards, so a probe cannot leak
// into other tests even if an assertion fails.
class KindSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(saved_, EnemyStageKindTable, sizeof saved_);
        calls.clear();
    }
    void TearDown() override { std::memcpy(EnemyStageKindTable, saved_, sizeof saved_); }
    ObjectKindHandler saved_[kStageSwitchCount][kStageEnemyKindCount];
};

// The same kind number is a different enemy in each stage; only the current stage's handler runs.
TEST_F(KindSwitchTest, EachKindRunsTheHandlerOfTheCurrentStageOnly) {
    struct Case {
        int16_t stage;
        int16_t kind;
    };
    const Case cases[] = {{1, 10}, {2, 14}, {4, 19}, {6, 22}, {3, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " kind " << c.kind);
        EnemyStageKindTable[c.stage - 1][c.kind - kFirstStageEnemyKind] = Probe;
        // Goes past the tested stages on both sides: 0 and 7 must not reach the probe either.
        for (int16_t stage = 0; stage <= 7; ++stage) {
            StageNumber = stage;
            calls.clear();
            EnemyKindTable[c.kind](41);
            if (stage == c.stage) {
                EXPECT_EQ(calls, std::vector<int16_t>{41});
            } else {
                EXPECT_TRUE(calls.empty()) << "in stage " << stage;
            }
        }
        for (int16_t kind = kFirstStageEnemyKind; kind < kEnemyKindCount; ++kind) {
            if (kind == c.kind) continue;
            StageNumber = c.stage;
            calls.clear();
            EnemyKindTable[kind](41);
            EXPECT_TRUE(calls.empty()) << "kind " << kind;
        }
        // Removes the probe before the next case, so a recorded call can come only from the cell
        // being tested.
        EnemyStageKindTable[c.stage - 1][c.kind - kFirstStageEnemyKind] = NoHandler;
    }
}

}  // namespace
