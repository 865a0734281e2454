/*
 * Follows the background ship, its birds, its puffs and its propellers through PropTable, from
 * placement to the state 0 that frees them. Scrolling past the ship's cell wakes it, and it then
 * spawns birds and later puffs into free slots of the same table. PropFrame runs the whole table,
 * while a direct call to UpdateStage1BackgroundShip moves the ship alone, which keeps the spawned
 * objects still and their random draws out of the counts. Expected random values come from
 * rewinding the game's sequence and drawing again.
 */
#include <gtest/gtest.h>

#include "objects/parts.h"
#include "stages/stage1/stage1_actors.h"
#include "tests/stages/stage1/stage1_fixture.h"

namespace {

constexpr int16_t kShip = 0;
constexpr int16_t kBird = 1;
constexpr int16_t kPuff = 2;

class Stage1AirshipTest : public Stage1Fixture {
protected:
    // Needs a free slot, since the search result is used unchecked. In a cleared table it gives
    // slot 0, which is why spawned objects are looked for from s + 1.
    static int16_t PlaceProp(int16_t kind, int32_t column, int32_t row) {
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(PropTable, kPropTableCount));
        InitObjectAtCell(PropTable, slot, kind, column, row);
        return slot;
    }
    static int Live(int kind) {
        int n = 0;
        // State has to be tested as well, because a cleared record has kind 0, the same as kShip.
        for (const ObjectRecord& o : PropTable) n += o.state != 0 && o.kind == kind;
        return n;
    }
};

TEST_F(Stage1AirshipTest, TheShipWaitsUntilTheViewIsWellPastItsCellThenComesInUnderTheCraftWithItsFlock) {
    int16_t s = PlaceProp(kShip, 5, 0);  // x 220, y 0
    PropFrame();
    ObjectRecord& o = PropTable[s];
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(o.frame, 1);
    EXPECT_EQ(o.partCountB, 3);
    EXPECT_EQ(o.partsB[0].kind, 26);
    EXPECT_EQ(o.partsB[2].relX, 96);
    // ScrollX is the negated left edge of the view. The cell's 220 plus 350 is 570, and the ship
    // needs more than that, so 571 is the first value that wakes it.
    ScrollX = -570;  // the view's left edge exactly 350 px past the cell: not yet
    PlayerState.x = 900;
    uint32_t before = GameRandState();
    PropFrame();
    EXPECT_EQ(o.phase, 0);
    EXPECT_EQ(o.x, 220);
    EXPECT_EQ(GameRandState(), before);

    ScrollX = -571;
    before = GameRandState();
    // Called directly, so the new birds do not run and add their own two draws each. The 144 are
    // the ship's alone, two for each of 72 birds.
    UpdateStage1BackgroundShip(s);
    EXPECT_EQ(o.phase, 1);
    EXPECT_EQ(o.frame, 0);
    EXPECT_EQ(o.x, 900);
    EXPECT_EQ(o.y, 430);
    EXPECT_EQ(o.vx, 571);
    // The position is kept one step ahead: x shows this frame's 900 while workC already holds the
    // next one, 0.8 further right. workD does the same for y, 0.4 up.
    EXPECT_EQ(o.workC, 900.8);
    EXPECT_EQ(o.workD, 430 - 0.4);
    EXPECT_EQ(Live(kBird), 72);
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 144);
    // The first bird: its y offset drawn first, then its x offset.
    GameSrand(before);
    int dy = GameRand() % 200 - 100;
    int dx = GameRand() % 480 - 320;
    const ObjectRecord& bird = PropTable[s + 1];
    EXPECT_EQ(bird.x, 900 + dx);
    EXPECT_EQ(bird.y, 430 + dy);
}

TEST_F(Stage1AirshipTest, AFullPropTableTakesOnlyPartOfTheFlockButTheDrawsAreAllMade) {
    int16_t s = PlaceProp(kShip, 5, 0);
    PropFrame();
    // With the ship in slot 0 this leaves exactly 20 slots free. The fillers keep kind 0, so they
    // are not counted as birds.
    for (int i = 0; i < kPropTableCount - 21; ++i) PropTable[s + 1 + i].state = 2;
    ScrollX = -1000;
    uint32_t before = GameRandState();
    UpdateStage1BackgroundShip(s);
    EXPECT_EQ(Live(kBird), 20);
    // Birds that find no slot still use up their two draws, so the random sequence does not depend
    // on how full the table is.
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 144);
}

TEST_F(Stage1AirshipTest, TheShipDriftsAtAQuarterOfTheScrollPuffingAndGoesBeyondTheMapsEnd) {
    int16_t s = PlaceProp(kShip, 0, 0);
    PropFrame();
    ObjectRecord& o = PropTable[s];
    ScrollX = -400;
    PlayerState.x = 600;
    UpdateStage1BackgroundShip(s);
    for (ObjectRecord& p : PropTable)
        if (p.kind == kBird) p.state = 0;
    o.seenOnScreen = 1;
    o.frameCounter = 0;
    // 100 frames later, the camera 200 px further on: three quarters of that, plus the climb.
    ScrollX = -600;
    for (int i = 0; i < 99; ++i) UpdateStage1BackgroundShip(s);
    // The 200 px of scroll adds 150, and 99 steps of 0.8 add 79.2, giving 829.2. There are 99
    // steps and not 100 because the waking call still showed the starting x.
    EXPECT_NEAR(o.x, 600 + 150 + 0.8 * 99, 1e-9);
    EXPECT_NEAR(o.y, 430 - 0.4 * 99, 1e-9);
    // The four outlets puff in turn over 64 counts.
    std::memset(PropTable + 1, 0, sizeof(ObjectRecord) * (kPropTableCount - 1));
    // Counts 0, 16, 32 and 48 should give one puff each; 5 lies between them and should give none,
    // so four is the total.
    for (int32_t c : {0, 16, 32, 48, 5}) {
        o.frameCounter = c;
        UpdateStage1BackgroundShip(s);
    }
    const double outletX[] = {-86, 8, -80, 52};
    ASSERT_EQ(Live(kPuff), 4);
    for (int i = 0; i < 4; ++i) {
        const ObjectRecord& puff = PropTable[1 + i];
        EXPECT_EQ(puff.kind, kPuff);
        // Puffs stand still here while the ship moves on, so its position is wound back to the
        // call that made puff i. For the first that is 4 calls, or 3.2 px.
        EXPECT_NEAR(puff.x - (o.x - 0.8 * (4 - i)), outletX[i], 1e-6) << i;
        EXPECT_NEAR(puff.y, o.y + 0.4 * (4 - i) - 80, 1e-6) << i;
    }
    // Exactly 350 px beyond the map's right end it stays; past that it is gone.
    o.workC = MapWidth * 40 + 350 - 150;
    // The 150 taken off workC is what the scroll adds back, so x lands exactly on the limit. The
    // next call is 0.8 further and frees the ship.
    UpdateStage1BackgroundShip(s);
    EXPECT_EQ(o.state, 2);
    UpdateStage1BackgroundShip(s);
    EXPECT_EQ(o.state, 0);
}

TEST_F(Stage1AirshipTest, PropellersWaitWithTheirShipThenTurnEveryThirdFrame) {
    int16_t s = PlaceProp(kShip, 5, 0);
    PropFrame();
    ObjectRecord& o = PropTable[s];
    PartRecord& p = o.partsB[1];
    PropFrame(5);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.frame, 0);
    EXPECT_EQ(p.x, 0) << "not placed while the ship waits";
    ScrollX = -1000;
    PlayerState.x = 1300;
    PropFrame();
    ASSERT_EQ(o.phase, 1);
    // The ship wakes and its propeller is placed within one pass, so the part is never a frame
    // behind.
    EXPECT_NEAR(p.x, o.x - 6, 1e-9);
    int32_t frames[3] = {};
    // Nine frames are one full round of three pictures held for three frames, so each picture
    // comes up three times wherever the round starts.
    for (int i = 0; i < 9; ++i) {
        PropFrame();
        ++frames[p.frame];
        EXPECT_LT(p.frame, 3);
    }
    EXPECT_EQ(frames[0], 3);
    EXPECT_EQ(frames[1], 3);
    EXPECT_EQ(frames[2], 3);
    // The ship freeing itself takes its propellers in the same pass.
    o.workC = 1e6;
    // The ship is now far past the map's right end. A propeller left live here would belong to a
    // freed record.
    PropFrame();
    EXPECT_EQ(o.state, 0);
    EXPECT_EQ(p.state, 0);
}

TEST_F(Stage1AirshipTest, ABirdDrawsItsSpeedThenItsHeadingAndFliesOffUpAndRight) {
    int16_t s = PlaceProp(kBird, 8, 5);  // x 340, y 200
    // Looks ahead at the two draws and then rewinds, so the bird gets the same numbers.
    uint32_t before = GameRandState();
    int r1 = GameRand();
    int r2 = GameRand();
    GameSrand(before);
    PropFrame();
    ObjectRecord& o = PropTable[s];
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 2);
    // Gives 1.5 to 2.45 px a frame, in steps of 0.05.
    double speed = (r1 % 20 + 30) / 20.0;
    EXPECT_EQ(o.speed, speed);
    EXPECT_EQ(o.moveAngle, r2 % 80 + 920);
    // For a bird, knockbackSpeed and footHeight hold the horizontal and vertical velocity,
    // whatever their names suggest.
    EXPECT_EQ(o.knockbackSpeed, speed * CosineTable[o.moveAngle]);
    EXPECT_EQ(o.footHeight, speed * SineTable[o.moveAngle]);
    // Blank only until its first live frame, which came at once, at count 0: one step on already.
    EXPECT_EQ(o.frame, 1);
    EXPECT_EQ(o.workA, 1);
    EXPECT_NEAR(o.workC, 340 + o.knockbackSpeed, 1e-9);
    int steps = 0;
    while (o.state != 0 && steps < 2000) {
        PropFrame();
        ++steps;
        if (o.state != 0) {
            // A live bird may not have reached 1000 px above -16; at that height it must already
            // be freed.
            EXPECT_GT(o.workD, -16 - 1000);
        }
    }
    EXPECT_EQ(o.state, 0);
    EXPECT_LT(steps, 2000);
}

TEST_F(Stage1AirshipTest, APuffRisesThroughItsEightPicturesAndGoes) {
    int16_t s = PlaceProp(kPuff, 8, 5);
    ObjectRecord& o = PropTable[s];
    int frames = 0;
    while (o.state != 0 && frames < 100) {
        PropFrame();
        ++frames;
    }
    // Seen from the first frame, it counts 0, 1, 2 ...: a picture every 4 counts, gone at the eighth.
    EXPECT_EQ(frames, 29);
    EXPECT_NEAR(o.y, 200 - 0.8 * 29, 1e-9);
}

}  // namespace
