/*
 * Steps the stage-6 walkers and the airship through the enemy table alone, without the real frame
 * loop, and checks the slots, counters, score and items they leave behind. Actors are linked
 * through shared globals: StageWorkValue hands each walker its block of slots, and
 * StageProgressCounter, raised by a walker's death, is what wakes the airship. The tests set these
 * globals, the scroll and the craft's position by hand to reach a state directly, so the order of
 * those writes and the Frame calls matters.
 */
#include <gtest/gtest.h>

#include "frame/options.h"
#include "objects/collisions.h"
#include "stages/stage6/stage6.h"
#include "tests/stages/stage6/stage6_fixture.h"

namespace {

constexpr int16_t kWalkerKind = 10;
constexpr int16_t kAirshipKind = 21;

class MidBossTest : public Stage6Fixture {};

TEST_F(MidBossTest, EachWalkerTakesItsOwnBlockOfSlotsBelowTheFinalFight) {
    int16_t first = Place(kWalkerKind, 8);
    int16_t second = Place(kWalkerKind, 12);
    Frame();
    // The fixture starts StageWorkValue at 7 and each walker adds 6. The first block therefore
    // starts at 79 - 7 = 72 and the second at 79 - 13 = 66, and childSlotBase is one past a
    // block's fifth piece.
    EXPECT_EQ(EnemyTable[first].childSlotBase, 77);
    EXPECT_EQ(EnemyTable[second].childSlotBase, 71);
    EXPECT_EQ(StageWorkValue, 19);
    const int16_t kinds[] = {12, 13, 14, 15, 16};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(EnemyTable[72 + i].kind, kinds[i]);
        EXPECT_EQ(EnemyTable[72 + i].ownerSlot, first);
        EXPECT_EQ(EnemyTable[66 + i].kind, kinds[i]);
        EXPECT_EQ(EnemyTable[66 + i].ownerSlot, second);
    }
    EXPECT_EQ(EnemyTable[74].life, 1200);
    EXPECT_EQ(EnemyTable[first].viewMarginX, 320);
    for (int s = 77; s < kEnemyTableCount; ++s) EXPECT_EQ(EnemyTable[s].state, 0);
    EXPECT_EQ(BossGaugeMax[0], 0);
}

TEST_F(MidBossTest, AWalkerWhoseBlockWouldLeaveTheTableFreesItself) {
    StageWorkValue = 82;  // its block would start at -3
    int16_t walker = Place(kWalkerKind, 8);
    Frame();
    EXPECT_EQ(EnemyTable[walker].state, 0);
    for (int s = 1; s < kEnemyTableCount; ++s) EXPECT_EQ(EnemyTable[s].state, 0);
}

TEST_F(MidBossTest, AWalkersDeathCountsTheProgressTwiceAndNeverClearsTheStage) {
    int16_t walker = Place(kWalkerKind, 8);
    Frame(30);
    // Zeroed after the walker has settled, so the last two checks show only what its death does to
    // them.
    BossEngaged = 0;
    BossState = 0;
    ObjectRecord& core = EnemyTable[74];
    core.life = -1;
    core.state = 3;
    Frame();
    EXPECT_EQ(StageProgressCounter, 0);  // the anchor, earlier in the table, sees it next frame
    Frame();
    EXPECT_EQ(StageProgressCounter, 1);
    int frames = 0;
    // The cap turns a death that never finishes into a failed check instead of an endless loop.
    while (StageProgressCounter < 2 && frames < 3000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(StageProgressCounter, 2);
    EXPECT_EQ(EnemyTable[walker].state, 4);
    Frame(10);
    EXPECT_EQ(StageProgressCounter, 2);
    EXPECT_EQ(StageCleared, 0);
    EXPECT_EQ(BossState, 0);
    EXPECT_EQ(BossEngaged, 0);
}

// The airship placed at column 8, row 7 (x 340, y 280), in view.
TEST_F(MidBossTest, TheAirshipWaitsForTheWalkersThenDriftsInBombsAndCruises) {
    int16_t ship = Place(kAirshipKind, 8, 7);
    // One walker's death takes the counter to 2, so 3 means a second walker has begun to die. At 2
    // the ship must stay still.
    StageProgressCounter = 2;
    Frame(100);
    ObjectRecord& o = EnemyTable[ship];
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(o.life, 400);
    EXPECT_EQ(o.scoreValue, 400);
    EXPECT_EQ(o.contactMode, 3);
    EXPECT_DOUBLE_EQ(o.x, 340);
    EXPECT_DOUBLE_EQ(o.y, 280);
    for (const ObjectRecord& p : ProjectileObjectTable) EXPECT_EQ(p.state, 0);

    StageProgressCounter = 3;
    PlayerState.x = 1400;
    o.x = 1200;
    ScrollX = -900;
    Frame();
    EXPECT_DOUBLE_EQ(o.x, 1198);  // drifting in at 2 a frame
    EXPECT_EQ(o.phase, 1);        // already near the craft: braking
    Frame(100);
    EXPECT_EQ(o.phase, 2);
    Frame(100);
    EXPECT_DOUBLE_EQ(o.speed, -1);
    int bombs = 0;
    // Frame steps only the enemy and wave tables, so dropped bombs stay in their own table to be
    // counted.
    for (const ObjectRecord& p : ProjectileObjectTable) bombs += p.state != 0 && p.kind == 0;
    EXPECT_GT(bombs, 0);
    EXPECT_NEAR(o.y, 280, 6);
}

TEST_F(MidBossTest, TheAirshipLeftFarBehindGoesWithoutAScore) {
    int16_t ship = Place(kAirshipKind, 8, 7);
    StageProgressCounter = 3;
    Frame();
    ObjectRecord& o = EnemyTable[ship];
    // Proves the ship was live and in view first, so the freed slot below comes from being left
    // behind.
    ASSERT_EQ(o.state, 2);
    PlayerState.x = 1500;
    ScrollX = -(340 + 330);  // the view's left edge 330 pixels past it
    int32_t score = PlayerState.score;
    Frame();
    EXPECT_EQ(o.state, 0);
    EXPECT_EQ(PlayerState.score, score);
}

TEST_F(MidBossTest, TheAirshipShotDownBurnsThenLeavesItsItems) {
    int16_t ship = Place(kAirshipKind, 8, 7);
    Frame();
    ObjectRecord& o = EnemyTable[ship];
    // An ordinary target even before it wakes: a kill scores 400 for each difficulty step.
    for (int d = 0; d < kDifficultyCount; ++d) BonusTable[d][2] = (d + 1) * 200000;  // the start values
    int32_t score = PlayerState.score;
    // One more than its life of 400. On the fixture's Difficulty 1 the kill scores 400 * 2 = 800.
    DamageEnemy(EnemyTable, ship, 401);
    EXPECT_EQ(o.state, 3);
    EXPECT_EQ(PlayerState.score, score + 400 * (Difficulty + 1));
    Frame();
    EXPECT_EQ(o.state, 4);
    EXPECT_EQ(o.partsB[2].command, 1);
    EXPECT_EQ(o.partsB[3].command, 1);
    // Starts at 1 because the frame that took the ship from state 3 to 4 already counts towards
    // the 161.
    int frames = 1;
    while (o.state != 0 && frames < 300) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 161);
    EXPECT_EQ(ScreenFlashLevel, 255);
    int items = 0;
    for (const ItemRecord& i : ItemTable) items += i.state != 0;
    EXPECT_EQ(items, 3);
}

}  // namespace
