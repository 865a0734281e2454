#include "stages/stage5/drills.h"

#include "tests/stages/stage5/stage5_fixture.h"

namespace {

constexpr int16_t kUpwardDrill = 12;
constexpr int16_t kDownwardDrill = 13;
constexpr int16_t kBigTank = 2;

// NORMAL: the period is 180 stage frames; the dice fall on its 15th, the thrust on its 75th.
constexpr int32_t kPeriod = 180;
constexpr int32_t kDecision = 15;
constexpr int32_t kThrust = 75;

class DrillTest : public Stage5Test {
protected:
    // A seed whose next draw gives a start (or not) for these odds.
    static uint32_t SeedFor(int odds, bool start) {
        for (uint32_t seed = 1;; ++seed) {
            GameSrand(seed);
            if ((GameRand() % odds == 0) == start) return seed;
        }
    }
};

struct DrillCase {
    int16_t kind;
    int odds;
    double x;
    double y;
    int16_t bitKind;
    double restY;
    double thrustY;
};
// On cell (8, 5): x 340, y 200, the upward drill moved into the cell's corner.
constexpr DrillCase kDrills[] = {{kUpwardDrill, 5, 360, 225, 23, 45, -75}, {kDownwardDrill, 4, 340, 210, 24, -40, 75}};

TEST_F(DrillTest, DrawsOnlyOnTheDecisionFrameAndThrustsWhenTheDiceSaySo) {
    for (const DrillCase& d : kDrills) {
        for (bool start : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << d.kind << (start ? " starting" : " idle"));
            SetUp();
            StageFrame = 3 * kPeriod + kDecision - 5;
            int16_t slot = PlaceEnemy(d.kind, 8, 5);
            Frame();
            const ObjectRecord& o = EnemyTable[slot];
            EXPECT_DOUBLE_EQ(o.x, d.x);
            EXPECT_DOUBLE_EQ(o.y, d.y);
            EXPECT_EQ(o.contactMode, 0);
            EXPECT_EQ(o.partsA[0].kind, d.bitKind);
            EXPECT_EQ(o.partsA[0].hitMode, 1);

            uint32_t before = GameRandState();
            Frame(4);
            EXPECT_EQ(DrawsSince(before), 0);
            GameSrand(SeedFor(d.odds, start));
            before = GameRandState();
            Frame();  // the decision frame
            EXPECT_EQ(DrawsSince(before), 1);
            EXPECT_EQ(o.workA, start ? 1 : 0);
            EXPECT_EQ(SeRequest[37], start ? 1 : 0);
            before = GameRandState();
            Frame(kThrust - kDecision - 1);
            EXPECT_EQ(o.partsA[0].command, 0);
            // Sparks while preparing draw their turn; an idle drill draws nothing for a whole period.
            if (!start) {
                EXPECT_EQ(DrawsSince(before), 0);
            }
            Frame();  // the thrust frame
            EXPECT_EQ(SeRequest[38], start ? 1 : 0);
            EXPECT_EQ(o.workA, 0);
            if (!start) {
                EXPECT_EQ(o.partsA[0].command, 0);
                continue;
            }
            // Commanded on the thrust frame, the bit takes its first step out in the same frame.
            EXPECT_EQ(o.partsA[0].command, 39);
            EXPECT_DOUBLE_EQ(o.partsA[0].relY, d.restY + (d.thrustY > 0 ? 8 : -8));
            Frame(14);
            EXPECT_DOUBLE_EQ(o.partsA[0].relY, d.thrustY);
            Frame(24);
            EXPECT_EQ(o.partsA[0].command, 1);
            Frame();
            EXPECT_EQ(o.partsA[0].command, 0);
            EXPECT_DOUBLE_EQ(o.partsA[0].relY, d.thrustY);
            Frame(60);
            EXPECT_DOUBLE_EQ(o.partsA[0].relY, d.restY);
        }
    }
}

TEST_F(DrillTest, TheStageBigTankSendsThemAway) {
    CameraFloorY = 440;
    CameraZoneFloorY[0] = 440;
    int16_t up = PlaceEnemy(kUpwardDrill, 4, 10);
    int16_t down = PlaceEnemy(kDownwardDrill, 6, 2);
    Frame(3);
    ASSERT_EQ(EnemyTable[up].state, 2);
    ASSERT_EQ(EnemyTable[down].state, 2);
    int16_t tank = PlaceEnemy(kBigTank, 12, 10);
    Frame();
    EXPECT_EQ(StageWorkValue, 9999);
    EXPECT_EQ(EnemyTable[tank].state, 2);
    // The drills stood before the tank in the table: they leave on the next frame, with their bits.
    Frame();
    EXPECT_EQ(EnemyTable[up].state, 0);
    EXPECT_EQ(EnemyTable[down].state, 0);
    EXPECT_EQ(EnemyTable[up].partsA[0].state, 0);
    EXPECT_EQ(EnemyTable[down].partsA[0].state, 0);
}

}  // namespace
