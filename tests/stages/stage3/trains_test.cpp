#include "stages/stage3/trains.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "field/stage_map.h"
#include "objects/difficulty.h"
#include "objects/parts.h"
#include "tests/stages/stage3/stage3_fixture.h"

namespace {

constexpr int16_t kTrainA = 11;
constexpr int16_t kTrainB = 12;
constexpr int16_t kStructureA = 13;
constexpr int16_t kStructureB = 14;
constexpr int16_t kHornSound = 46;

// Items spawned, as (kind, x) in pool order.
std::vector<std::pair<int32_t, double>> Items() {
    std::vector<std::pair<int32_t, double>> items;
    for (const ItemRecord& i : ItemTable)
        if (i.state != 0) items.push_back({i.kind, i.x});
    return items;
}

class Stage3TrainTest : public Stage3Test {
protected:
    // The track high in the view; the craft drives on a floor 240 px below it.
    static int16_t PlaceTrain(int16_t kind, int32_t column) { return PlaceEnemy(kind, column, 4); }
    // A train killed by shots, as the damage step leaves it.
    static void Kill(int16_t slot) { EnemyTable[slot].state = 3; }
};

// Train A waits beyond the view's right edge with its count at 0, sounds its horn and slows the
// waves on its first frame in view, and then never again.
TEST_F(Stage3TrainTest, TrainAHornsAndSlowsTheWavesOnItsFirstFrameInView) {
    int16_t t = PlaceTrain(kTrainA, 30);  // x 1210 + 370: beyond the view widened by 370
    EnemyFrames();
    const ObjectRecord& o = EnemyTable[t];
    EXPECT_DOUBLE_EQ(o.x, 30 * 40 + 20 + 370);
    EXPECT_DOUBLE_EQ(o.y, 4 * 40 + 12);
    EXPECT_EQ(o.life, 1200);
    EXPECT_EQ(o.bodyHalfW, 235);
    EXPECT_EQ(o.bodyDx, 118);
    EXPECT_EQ(o.contactMode, 3);
    EXPECT_EQ(o.partCountA, 3);
    EXPECT_EQ(o.partsA[1].aux1, 384);
    EnemyFrames(20);
    EXPECT_EQ(o.frameCounter, 0);
    EXPECT_DOUBLE_EQ(o.x, 1590);
    ScrollX = -600;  // the train now lies 350 px beyond the right edge
    PlayerState.x = 920;
    UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
    EXPECT_EQ(SeRequest[kHornSound], 1);
    EXPECT_EQ(WaveSlowdownTimer, 32);
    EXPECT_EQ(o.viewMarginX, 9999);
    EXPECT_DOUBLE_EQ(o.x, 1590 - 7.2);
    WaveSlowdownTimer = 0;
    EnemyFrames();
    EXPECT_EQ(SeRequest[kHornSound], 0);
    EXPECT_EQ(WaveSlowdownTimer, 0);
}

// Within 691 px it takes on its running gear; it rushes in at 7.2 px a frame for 24 frames, brakes
// by 0.04 until it passes -5.6 (starting the outer turrets on that frame) and by 0.08 after, and
// the middle turret starts on the frame it halts.
TEST_F(Stage3TrainTest, TrainABrakesToAHaltBesideTheCraftStartingItsTurretsOnFixedFrames) {
    PlayerState.x = 300;
    int16_t t = PlaceTrain(kTrainA, 5);  // x 590: in view from the start
    ObjectRecord& o = EnemyTable[t];
    int outerFrame = -1, haltFrame = -1;
    for (int frame = 1; frame <= 400 && haltFrame < 0; ++frame) {
        EnemyFrames();
        if (frame == 1) {
            EXPECT_EQ(o.partCountB, 26);
            EXPECT_EQ(o.phase, 2);
        }
        if (outerFrame < 0 && o.partsA[0].contactDamage != 0) outerFrame = frame;
        if (o.phase == 1001) haltFrame = frame;
    }
    // The turret's command is taken by its own step in the same pass, so its mode shows the start.
    EXPECT_EQ(outerFrame, 63);
    EXPECT_EQ(haltFrame, 133);
    EXPECT_EQ(o.speed, 0);
    EXPECT_EQ(o.partsA[1].contactDamage, 1);
    EXPECT_EQ(o.partsA[2].contactDamage, 1);
    double stopped = o.x;
    EnemyFrames(10);
    EXPECT_DOUBLE_EQ(o.x, stopped);
}

TEST_F(Stage3TrainTest, TrainAIsFreedOnceTheCraftHasPassedItAndItIsOutOfViewVertically) {
    PlayerState.x = 300;
    int16_t t = PlaceTrain(kTrainA, 5);
    EnemyFrames(2);
    EnemyTable[t].onlyOnScreen = 0;  // as if the object step still ran it
    PlayerState.x = 2000;
    ScrollY = -1000;
    EnemyFrames();
    EXPECT_EQ(EnemyTable[t].state, 0);
}

TEST_F(Stage3TrainTest, TrainBStaysHiddenUntilTheLeftLockEngagesWithTheCraftWithin650Px) {
    PlayerState.x = 300;
    int16_t t = PlaceTrain(kTrainB, 20);  // x 820
    EnemyFrames(5);
    const ObjectRecord& o = EnemyTable[t];
    EXPECT_EQ(o.frame, 3);
    EXPECT_EQ(o.contactMode, 0);
    EXPECT_EQ(o.phase, 0);
    EXPECT_DOUBLE_EQ(o.x, 820);
    EXPECT_DOUBLE_EQ(o.y, 161);
    LeftLockEngaged = 1;
    PlayerState.x = 160;  // 660 px away: still hidden
    EnemyFrames();
    EXPECT_EQ(o.phase, 0);
    PlayerState.x = 170;
    UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
    EXPECT_EQ(o.phase, 1);
    EXPECT_EQ(o.frame, 0);
    EXPECT_EQ(o.contactMode, 2);
    EXPECT_EQ(o.partCountB, 30);
    EXPECT_EQ(o.partsB[0].kind, 21);
    EXPECT_EQ(SeRequest[kHornSound], 1);
    EXPECT_DOUBLE_EQ(o.x, 170 + 650 - 2.6);
}

// It brakes by 0.02 a frame from the first pair-1 stop marker ahead; its turrets start 0, 20 and
// 40 frames after it stands, and the beam gun is ordered every 200 frames, rolling or not.
TEST_F(Stage3TrainTest, TrainBBrakesFromTheStopMarkerAndStartsItsTurretsInTurn) {
    LoadTextMap(std::vector<std::string>(30, std::string(60, '.')), {{'m', 50}});
    MapCollision[4][10] = 50;
    LeftLockEngaged = 1;
    PlayerState.x = 200;
    int16_t t = PlaceTrain(kTrainB, 15);
    ObjectRecord& o = EnemyTable[t];
    std::vector<int> beamOrders;
    int brakeFrame = -1, standFrame = -1;
    for (int frame = 1; frame <= 600; ++frame) {
        int16_t before = o.partsB[0].command;
        EnemyFrames();
        if (before != 150 && o.partsB[0].command == 150) beamOrders.push_back(frame);
        if (brakeFrame < 0 && o.workA == 1) brakeFrame = frame;
        if (standFrame < 0 && o.phase >= 2) standFrame = frame;
    }
    // x 850 at the lock; the marker cell spans 400 to 440.
    EXPECT_EQ(brakeFrame, 158);
    EXPECT_EQ(standFrame, 287);
    EXPECT_EQ(o.speed, 0);
    for (int i = 0; i < 4; ++i) EXPECT_NE(o.partsA[i].contactDamage, 0) << "turret " << i;
    ASSERT_GE(beamOrders.size(), 2u);
    EXPECT_EQ(beamOrders[1] - beamOrders[0], IntervalByDifficulty(200));
}

// Train A's death: a 24-frame burst along its length with two draws a burst point, the final burst
// with the repair item, and a wreck that stays until the boss fight.
TEST_F(Stage3TrainTest, TrainADeathBurstsForTwentyFourFramesAndLeavesItsWreckAndAnItem) {
    PlayerState.x = 300;
    int16_t t = PlaceTrain(kTrainA, 5);
    EnemyFrames(3);
    const ObjectRecord& o = EnemyTable[t];
    Kill(t);
    uint32_t before = GameRandState();
    EnemyFrames(24);
    EXPECT_EQ(o.state, 4);
    EXPECT_EQ(o.frame, 0);
    EXPECT_TRUE(Items().empty());
    EnemyFrames();
    EXPECT_EQ(o.frame, 1);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0].first, 4);
    EXPECT_DOUBLE_EQ(Items()[0].second, o.x + 118);
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 806);
    EXPECT_EQ(o.partsA[0].state, 0);
    EnemyFrames(100);
    EXPECT_EQ(o.state, 4);
    BossState = 1;
    EnemyFrames();
    EXPECT_EQ(o.state, 0);
}

// The whole chain: train B dies and clears region B, the structure A falls and opens region A, the
// wreck bursts and goes, structure B falls and the left lock is released.
TEST_F(Stage3TrainTest, TheEventChainRunsFromTrainBsDeathToTheLockRelease) {
    LeftLockX = 40;
    LeftLockEngaged = 1;
    PlayerState.x = 200;
    RegionB = {0, 6, 20, 6};
    RegionA = {4, 11, 6, 11};
    for (int c = 0; c < 60; ++c) MapCollision[11][c] = 1;
    MapTerrain[6][5] = 9;
    ScrollY = -300;  // the view at y 300 to 720: everything in view by its margins
    int16_t t = PlaceTrain(kTrainB, 15);
    int16_t a = PlaceEnemy(kStructureA, 5, 0);
    int16_t b = PlaceEnemy(kStructureB, 5, 14);
    EnemyFrames(5);
    const ObjectRecord& o = EnemyTable[t];
    ASSERT_EQ(o.phase, 1);
    Kill(t);
    uint32_t before = GameRandState();
    EnemyFrames(40);
    EXPECT_EQ(MidBossDown, 0);
    EXPECT_EQ(EnemyTable[a].workA, 0);
    EnemyFrames();
    EXPECT_EQ(MidBossDown, 1);
    EXPECT_EQ(MapTerrain[6][5], -1);
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 1299);
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].first, 1);
    EXPECT_DOUBLE_EQ(items[0].second, o.x + 67);
    EXPECT_EQ(items[1].first, 2);
    EXPECT_EQ(items[2].first, 0);
    EXPECT_DOUBLE_EQ(items[2].second, o.x + 147);
    // Structure A runs after the train in slot order and starts in the same pass.
    EXPECT_EQ(EnemyTable[a].workA, 1);
    double wreckY = o.y;
    int frames = 0;
    while (WallOpened == 0 && frames++ < 500) EnemyFrames();
    EXPECT_EQ(EnemyTable[a].state, 0);
    EXPECT_EQ(MapCollision[11][5], -1);
    EXPECT_GT(o.y, wreckY);
    // The wreck runs ahead of the structure in slot order, so it sees the way open a frame later.
    EXPECT_EQ(o.state, 4);
    EnemyFrames();
    EXPECT_EQ(o.state, 0);
    EXPECT_EQ(EnemyTable[b].workA, 1);
    frames = 0;
    while (LeftLockX != -1 && frames++ < 500) EnemyFrames();
    EXPECT_EQ(LeftLockEngaged, 0);
    EXPECT_EQ(EnemyTable[b].state, 0);
}

// Sweep gun A swings in by 2 from the left to straight down, sweeps by 1 between 224 and 288 on
// NORMAL with an 18-frame stand at each end, and fires on every fifth count while sweeping.
TEST_F(Stage3TrainTest, SweepGunASwingsInSweepsAndStandsAtEachEnd) {
    PlayerState.x = 300;
    int16_t t = PlaceTrain(kTrainA, 5);
    ObjectRecord& o = EnemyTable[t];
    EnemyFrames();
    o.speed = 0;
    o.phase = 1001;  // halted, so that only the test orders the turrets
    PartRecord& gun = o.partsA[0];
    gun.command = 512;
    std::vector<int16_t> angles;
    for (int i = 0; i < 400; ++i) {
        EnemyFrames();
        angles.push_back(gun.aux1);
    }
    EXPECT_EQ(angles[0], 510);
    EXPECT_EQ(angles[126], 258);
    // It reaches straight down on frame 128 and sweeps on by one in that frame.
    EXPECT_EQ(angles[127], 257);
    EXPECT_EQ(angles[128], 258);
    int16_t lo = 512, hi = 0;
    for (size_t i = 128; i < angles.size(); ++i) {
        lo = std::min(lo, angles[i]);
        hi = std::max(hi, angles[i]);
    }
    EXPECT_EQ(lo, 224);
    EXPECT_EQ(hi, 288);
    // Standing at the top end for 18 frames.
    size_t top = 128;
    while (angles[top] != 288) ++top;
    int still = 0;
    while (angles[top + 1 + still] == 288) ++still;
    EXPECT_EQ(still, 18);
    EXPECT_GT(LiveBullets(7), 0);
}

// The sweep ranges by difficulty: gun A between 192 + w and 320 - w (w 32 up to NORMAL, 0 above);
// gun B from 64 to 448 at 2 a step up to NORMAL, from 128 to 384 at 1 a step above.
TEST_F(Stage3TrainTest, SweepRangesFollowTheDifficulty) {
    struct Case {
        int16_t difficulty;
        int16_t part;  // train A's turret: 0 is a sweep gun A, 1 a sweep gun B
        int16_t command;
        int16_t lo, hi, step;
    };
    const Case cases[] = {
        {1, 0, 512, 224, 288, 1}, {2, 0, 512, 192, 320, 1}, {1, 1, 384, 64, 448, 2}, {3, 1, 384, 128, 384, 1},
    };
    for (const Case& c : cases) {
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        Difficulty = c.difficulty;
        PlayerState.x = 300;
        int16_t t = PlaceTrain(kTrainA, 5);
        ObjectRecord& o = EnemyTable[t];
        EnemyFrames();
        o.speed = 0;
        o.phase = 1001;
        PartRecord& gun = o.partsA[c.part];
        gun.command = c.command;
        int16_t lo = 512, hi = 0, step = 0;
        for (int i = 0; i < 1200; ++i) {
            int16_t before = gun.aux1;
            EnemyFrames();
            if (i < 300) continue;  // past the swing in
            lo = std::min(lo, gun.aux1);
            hi = std::max(hi, gun.aux1);
            step = std::max<int16_t>(step, static_cast<int16_t>(std::abs(gun.aux1 - before)));
        }
        EXPECT_EQ(lo, c.lo) << "difficulty " << c.difficulty << " part " << c.part;
        EXPECT_EQ(hi, c.hi) << "difficulty " << c.difficulty << " part " << c.part;
        EXPECT_EQ(step, c.step) << "difficulty " << c.difficulty << " part " << c.part;
    }
}

// The beam gun deploys in three steps, shows its guide line for 110 frames and fires a 40-frame beam.
TEST_F(Stage3TrainTest, TheBeamGunDeploysShowsItsGuideLineAndFires) {
    LeftLockEngaged = 1;
    PlayerState.x = 200;
    int16_t t = PlaceTrain(kTrainB, 15);
    EnemyFrames();
    ObjectRecord& o = EnemyTable[t];
    o.speed = 0;
    o.workA = 1;
    PartRecord& gun = o.partsB[0];
    gun.command = 150;
    int guide = 0, beam = 0, soundFrame = -1;
    for (int frame = 1; frame <= 200; ++frame) {
        int before8 = LiveBullets(8), before9 = LiveBullets(9);
        o.frameCounter = 1;  // no new order meanwhile
        EnemyFrames();
        guide += LiveBullets(8) > before8;
        beam += LiveBullets(9) > before9;
        if (SeRequest[28] && soundFrame < 0) soundFrame = frame;
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
    }
    EXPECT_EQ(guide, 110);
    EXPECT_EQ(beam, 40);
    EXPECT_GT(soundFrame, 110);
    EXPECT_EQ(gun.aux2, 0);
    EXPECT_EQ(gun.beamActive, 0);
}

}  // namespace
