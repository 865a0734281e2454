/*
 * Runs the handlers of enemy kinds 0, 1, 2, 6, 7 and 8 through the real object update and checks
 * the records, bullets, effects, bombs and items they leave in the global tables. A test places a
 * record in state 1 and runs one frame, in which set-up takes it to state 2. It then forces a
 * counter, position or state and steps on. State 3 written by hand stands for a kill; the
 * following frame turns it into a wreck in state 4 or frees the slot with state 0. Because
 * everything lives in globals, SetUp clears them first, and tests that loop over cases clear the
 * tables again.
 */
#include "objects/common_enemies.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/items.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "tests/support/text_map.h"

namespace {

constexpr int16_t kNormal = 1;
constexpr int16_t kHard = 2;

// Kind numbers as Place passes them to InitObjectAtCell. The gap at 3, 4 and 5 is deliberate:
// those kinds stay in state 1 when stepped, which a test below pins down.
constexpr int16_t kGunEmplacement = 0;
constexpr int16_t kCannonBattery = 1;
constexpr int16_t kBigTank = 2;
constexpr int16_t kDownwardGun = 6;
constexpr int16_t kGunship = 7;
constexpr int16_t kPillbox = 8;

constexpr int kWreckSmokeKind = 23;

// A view at the map's top-left corner (world x 0 to 640, y 0 to 420) over a floor whose top is at
// y 400; the craft drives on it in the middle of the view. The parts stand still, so that what the
// enemies order their guns and barrels to do stays in the parts' commands.
class CommonEnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // PartKindTable is global, so the real handlers are copied out before being replaced.
        // TearDown puts them back; without that, later tests in the same program would run with
        // parts that do nothing.
        std::memcpy(savedParts_, PartKindTable, sizeof savedParts_);
        for (PartKindHandler& h : PartKindTable) h = NoPartHandler;
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(ItemTable, 0, sizeof ItemTable);
        ScreenShake = ScreenShakeRecord{};
        // Ten empty rows above one solid row, at 40 px a cell, put the floor at 10 * 40 = 400 and
        // make the map 60 * 40 = 2400 px wide.
        std::vector<std::string> rows(10, std::string(60, '.'));
        rows.push_back(std::string(60, '#'));
        LoadTextMap(rows);
        ScrollX = 0;
        ScrollY = 0;
        // The tests of stage-specific behaviour set stage 1, 2, 4 or 5 themselves; the others run
        // on this neutral value.
        StageNumber = 3;
        StageFrame = 200;
        Difficulty = kNormal;
        RankValue = 0;
        BossEngaged = 0;
        StageCleared = 0;
        // Downward guns take their firing group from this counter during set-up, so it has to
        // start at 0 for the first one to get phase 0.
        StageProgressCounter = 0;
        Stage4Section = 0;
        PlayerState = PlayerStateRecord{};
        PlayerState.x = 320;
        PlayerState.y = 380;
        // A fixed seed makes the random draws the same on every run.
        GameSrand(1);
    }
    void TearDown() override { std::memcpy(PartKindTable, savedParts_, sizeof savedParts_); }
    PartKindHandler savedParts_[kPartKindCount];

    // As the map code places it: the first free slot, at the cell, with the code's facing.
    static int16_t Place(int16_t kind, int32_t facing, int32_t column, int32_t row) {
        // There has to be a free slot. In a freshly cleared table this is slot 0, and the returned
        // index stays good for the record until the table is cleared.
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(EnemyTable, kEnemyTableCount));
        // Column 5 gives the cell's middle, x 5 * 40 + 20 = 220, and row 3 its top, y 120. The
        // facing is written after this but before the first frame, because set-up already reads
        // it.
        InitObjectAtCell(EnemyTable, slot, kind, column, row);
        EnemyTable[slot].facing = facing;
        return slot;
    }
    // One object step of the enemy table, then the stage clock.
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Only the enemy table is stepped. Bullets, effects, items and projectiles stay
            // exactly as they were spawned, so tests can compare their starting values and counts
            // add up over many frames.
            UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
            // The clock moves after the update, so a StageFrame set by a test is the very value
            // the handlers read in the next frame.
            ++StageFrame;
        }
    }
    // Runs until the record's counter will read `count` in its handler on the next frame.
    static void SetCountForNextFrame(int16_t slot, int32_t count) { EnemyTable[slot].frameCounter = count - 1; }

    static int Bullets() {
        int n = 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) n += b.state != 0;
        return n;
    }
    // A negative kind counts all occupied effects; otherwise only those of the given kind.
    static int Effects(int kind = -1) {
        int n = 0;
        for (const EffectRecord& e : EffectTable) n += e.state != 0 && (kind < 0 || e.kind == kind);
        return n;
    }
    // The core of the first explosion spawned: it follows its 12 ring particles.
    static const EffectRecord& FirstExplosionCore() { return EffectTable[12]; }
};

// --- What all of them share ---

TEST_F(CommonEnemyTest, TheBossFightClearsTheSmallFryWithoutExplosionOrScore) {
    // The gunship is left out because a boss fight does not remove it, as the next test shows.
    const int16_t kinds[] = {kGunEmplacement, kCannonBattery, kBigTank, kDownwardGun, kPillbox};
    for (int16_t kind : kinds) {
        SCOPED_TRACE(kind);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        BossEngaged = 0;
        int16_t slot = Place(kind, 0, 5, 3);
        Frame();
        ASSERT_EQ(EnemyTable[slot].state, 2);
        // An unchanged generator state proves that the removal draws no random number. A single
        // extra draw would shift every later random result.
        uint32_t before = GameRandState();
        BossEngaged = 1;
        Frame();
        EXPECT_EQ(EnemyTable[slot].state, 0);
        EXPECT_EQ(Effects(), 0);
        EXPECT_EQ(GameRandState(), before);
        EXPECT_EQ(PlayerState.score, 0);
    }
}

TEST_F(CommonEnemyTest, TheBossFightLeavesWrecksAndTheGunship) {
    int16_t wreck = Place(kGunEmplacement, 0, 5, 9);
    int16_t ship = Place(kGunship, 0, 8, 3);
    Frame();
    // A wreck is made first, with the boss not yet engaged, since a gun still in state 2 would be
    // removed instead.
    EnemyTable[wreck].state = 3;
    Frame();
    ASSERT_EQ(EnemyTable[wreck].state, 4);
    BossEngaged = 1;
    Frame(3);
    EXPECT_EQ(EnemyTable[wreck].state, 4);
    EXPECT_EQ(EnemyTable[ship].state, 2);
}

TEST_F(CommonEnemyTest, SetUpGivesEachKindItsLifeScoreAndMargins) {
    // One life figure serves three checks, because life, maxLife and scoreValue all start out
    // equal. The last field is the number of hit circles with a non-zero radius.
    struct Case {
        int16_t kind;
        int32_t life;
        int16_t marginX, marginY;
        uint8_t onlyOnScreen;
        int circles;
    };
    const Case cases[] = {
        {kGunEmplacement, 101, 80, 60, 1, 2}, {kCannonBattery, 101, 80, 60, 1, 2}, {kBigTank, 1800, 200, 200, 0, 4},
        {kDownwardGun, 21, 80, 80, 1, 1},     {kGunship, 250, 360, 480, 0, 3},     {kPillbox, 21, 80, 80, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        // No kind here uses more than four circles, so if set-up failed to clear index 5 the count
        // below would come out one too high.
        EnemyTable[0].hitRadius[5] = 9;  // left by a previous occupant
        int16_t slot = Place(c.kind, 0, 5, 3);
        Frame();
        const ObjectRecord& o = EnemyTable[slot];
        EXPECT_EQ(o.state, 2);
        EXPECT_EQ(o.life, c.life);
        EXPECT_EQ(o.maxLife, c.life);
        EXPECT_EQ(o.scoreValue, c.life);
        EXPECT_EQ(o.viewMarginX, c.marginX);  // the gunship widens its own once it flies
        EXPECT_EQ(o.viewMarginY, c.marginY);
        EXPECT_EQ(o.onlyOnScreen, c.onlyOnScreen);
        int circles = 0;
        for (int16_t r : o.hitRadius) circles += r != 0;
        EXPECT_EQ(circles, c.circles);
    }
}

TEST_F(CommonEnemyTest, KindsNothingPlacesStayAsTheirSpawnerLeftThem) {
    // The table is not cleared between kinds, so each takes the next slot and the earlier ones are
    // stepped again along with it.
    for (int16_t kind : {3, 4, 5, 9}) {
        int16_t slot = Place(kind, 0, 5, 3);
        Frame();
        EXPECT_EQ(EnemyTable[slot].state, 1) << kind;
    }
}

// --- Kinds 0 and 1: gun emplacement and cannon battery ---

TEST_F(CommonEnemyTest, GroundEmplacementsStandBackAgainstTheirFacingOnTheFloor) {
    for (int16_t kind : {kGunEmplacement, kCannonBattery}) {
        for (int32_t facing : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " facing " << facing);
            std::memset(EnemyTable, 0, sizeof EnemyTable);
            int16_t slot = Place(kind, facing, 5, 3);  // cell middle x 220, top y 120
            Frame();
            const ObjectRecord& o = EnemyTable[slot];
            // Facing 0 looks left and 1 right. The emplacement moves half a cell the other way:
            // 220 + 20 = 240 when facing left, 220 - 20 = 200 when facing right.
            EXPECT_EQ(o.x, facing == 0 ? 240 : 200);
            // It was placed at y 120, far above the floor, yet stands on it after a single frame:
            // set-up puts it there at once instead of letting it fall.
            EXPECT_EQ(o.y, 400 - 39);
            EXPECT_EQ(o.frame, facing);
        }
    }
}

TEST_F(CommonEnemyTest, EmplacementPartsMirrorWithTheFacing) {
    int16_t left = Place(kGunEmplacement, 0, 5, 9);
    int16_t right = Place(kGunEmplacement, 1, 9, 9);
    int16_t battery = Place(kCannonBattery, 1, 12, 9);
    Frame();
    EXPECT_EQ(EnemyTable[left].partCountB, 1);
    EXPECT_EQ(EnemyTable[left].partsB[0].kind, 5);
    // Angles run 1024 to a full turn, with 0 to the right, 256 down and 512 to the left.
    EXPECT_EQ(EnemyTable[left].partsB[0].angle, 512);
    EXPECT_EQ(EnemyTable[right].partsB[0].angle, 0);
    EXPECT_EQ(EnemyTable[battery].partCountA, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(EnemyTable[battery].partsA[i].kind, 7);
        EXPECT_EQ(EnemyTable[battery].partsA[i].frame, 11 + i);  // the right-facing barrel variants
    }
}

TEST_F(CommonEnemyTest, GunEmplacementOrdersABurstOfFourOncePerPeriod) {
    int16_t slot = Place(kGunEmplacement, 0, 5, 9);
    Frame();
    int32_t period = IntervalByDifficulty(120);
    // The count lies one whole period in, so the test covers the repeat and not just the first
    // burst.
    SetCountForNextFrame(slot, period + IntervalByDifficulty(60));
    Frame();
    EXPECT_EQ(EnemyTable[slot].partsB[0].command, 4);
    // With the part handlers replaced nothing takes the order away, so the test clears it by hand.
    // A command seen after the next frame would then be a second order.
    EnemyTable[slot].partsB[0].command = 0;
    Frame();
    EXPECT_EQ(EnemyTable[slot].partsB[0].command, 0);
}

TEST_F(CommonEnemyTest, CannonBatteryFiresEachBarrelAtItsUnscaledMoment) {
    // On HARD the period is 240 frames; the barrels' moments stay 60, 80 and 100.
    Difficulty = kHard;
    // The offsets and angles for facing right mirror those for facing left: dx changes sign and
    // the angle becomes 512 minus itself, wrapped at 1024. So 576 gives -64, which is 960.
    struct Case {
        int32_t facing;
        int32_t moment;
        int barrel;
        double dx, dy;
        int16_t angle;
    };
    const Case cases[] = {
        {0, 60, 0, -22, -20, 576}, {0, 80, 1, -10, -31, 640}, {0, 100, 2, 3, -41, 704},
        {1, 60, 0, 22, -20, 960},  {1, 80, 1, 10, -31, 896},  {1, 100, 2, -3, -41, 832},
    };
    ASSERT_EQ(IntervalByDifficulty(200), 240);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " moment " << c.moment);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        int16_t slot = Place(kCannonBattery, c.facing, 5, 9);
        Frame();
        // One full period plus the moment: for the first barrel 240 + 60 = 300, and 300 % 240 =
        // 60.
        SetCountForNextFrame(slot, 240 + c.moment);
        Frame();
        const ObjectRecord& o = EnemyTable[slot];
        ASSERT_EQ(Bullets(), 1);
        const EnemyBulletRecord& b = EnemyBulletTable[0];
        EXPECT_EQ(b.kind, 1);
        EXPECT_EQ(b.angle, c.angle);
        EXPECT_EQ(b.speed, 4.8);
        EXPECT_EQ(b.x, o.x + c.dx);
        EXPECT_EQ(b.y, o.y + c.dy);
        // Only the barrel that fires gets an order; the other two must stay at 0.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(o.partsA[i].command, i == c.barrel ? 1 : 0);
    }
}

TEST_F(CommonEnemyTest, EmplacementsLeaveWrecksAndExplodeOnce) {
    for (int16_t kind : {kGunEmplacement, kCannonBattery}) {
        SCOPED_TRACE(kind);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        int16_t slot = Place(kind, 1, 5, 9);
        Frame();
        EnemyTable[slot].state = 3;
        Frame();
        EXPECT_EQ(EnemyTable[slot].state, 4);
        EXPECT_EQ(EnemyTable[slot].frame, 3);
        int effects = Effects();
        EXPECT_EQ(effects, 12 + 1 + 6);  // ring, core and debris of a medium explosion
        // Effects are not stepped here, so none can run out. An equal count after 20 frames
        // therefore means that no second explosion was spawned.
        Frame(20);
        EXPECT_EQ(EnemyTable[slot].state, 4);
        EXPECT_EQ(Effects(), effects);
    }
}

// --- Kind 2: big tank ---

TEST_F(CommonEnemyTest, BigTankStartsItsCycleByFacing) {
    int16_t left = Place(kBigTank, 0, 5, 3);
    int16_t right = Place(kBigTank, 1, 10, 3);
    Frame();
    // The cannon's cycle is 600 frames long, so a tank facing left starts half a cycle ahead of
    // one facing right.
    EXPECT_EQ(EnemyTable[left].frameCounter, 300);
    EXPECT_EQ(EnemyTable[right].frameCounter, 0);
    EXPECT_EQ(EnemyTable[left].footHeight, 91);
    EXPECT_EQ(EnemyTable[left].partCountB, 7);
    EXPECT_EQ(EnemyTable[left].partCountA, 1);
    EXPECT_EQ(EnemyTable[right].partsB[0].angle, 0);  // the twin gun mirrored
    EXPECT_EQ(EnemyTable[right].partsA[0].frame, 5);
}

TEST_F(CommonEnemyTest, BigTankBacksAwayFromACraftTooCloseAheadHoldsInTheBandAndComesOnOtherwise) {
    // Speed counts forward along the facing. With the tank at 1000, a craft at 800 or 710 is 200
    // or 290 px ahead, and 0.1 - 0.2 = -0.1. At 690 it is 310 px ahead, inside the band from 290
    // to 330, so the tank brakes and stops at 0 without overshooting. At 500 it gains 0.2. A craft
    // at 1100 is behind, and the tank brakes as well.
    struct Case {
        double playerX;
        double speedAfter;  // from 0.1, one step of 0.2
    };
    // Facing left at x 1000: ahead is to the left; the near band is 290 px, then 40 px of hold.
    const Case cases[] = {{800, -0.1}, {710, -0.1}, {690, 0}, {500, 0.3}, {1100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerX);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        PlayerState.x = c.playerX;
        // Moves the view to x 600 to 1240, so that the tank at 1000 is inside it.
        ScrollX = -600;
        int16_t slot = Place(kBigTank, 0, 24, 3);
        // Column 24 would give x 980; 1000 makes the distances in the table exact.
        EnemyTable[slot].x = 1000;
        Frame();
        EnemyTable[slot].speed = 0.1;
        Frame();
        EXPECT_NEAR(EnemyTable[slot].speed, c.speedAfter, 1e-9);
    }
}

TEST_F(CommonEnemyTest, BigTankStandsDownInTheLowerLevelOfStage2) {
    StageNumber = 2;
    int16_t slot = Place(kBigTank, 1, 5, 3);
    Frame(3);
    // The flag has to be set beforehand, or finding it 0 after the stand-down would prove nothing.
    ASSERT_EQ(EnemyTable[slot].seenOnScreen, 1);
    double x = EnemyTable[slot].x;
    // The craft's height alone changes here; this is what tells the tank that the fight is on the
    // lower level.
    PlayerState.y = 1880;
    BossEngaged = 1;  // a frame ended early skips the boss test too
    Frame();
    const ObjectRecord& o = EnemyTable[slot];
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(o.speed, 0);
    EXPECT_EQ(o.frameCounter, 0);
    EXPECT_EQ(o.seenOnScreen, 0);
    EXPECT_EQ(o.x, x);
}

TEST_F(CommonEnemyTest, BigTankStandsAtAStopMarkerInItsWay) {
    PlayerState.x = 2000;  // far ahead: it comes on
    int16_t slot = Place(kBigTank, 1, 5, 3);
    Frame(40);
    // A reference to the live record, so it shows each later frame. Values to compare with, such
    // as the speed and x below, have to be copied out first.
    const ObjectRecord& o = EnemyTable[slot];
    ASSERT_GT(o.vx, 0);
    double speed = o.speed;
    // The second tile of marker pair 1 at its feet stops a tank moving right.
    MapCollision[9][static_cast<int>(o.x) / 40] = 51;
    Frame();
    EXPECT_EQ(o.pauseTimer, 15);
    EXPECT_NEAR(o.speed, speed - 0.2, 1e-9);
    // It brakes to a stand and stays there while the marker holds it.
    Frame(40);
    // Taken only after 40 frames of braking, when the tank has come to rest.
    double x = o.x;
    Frame(20);
    EXPECT_EQ(o.speed, 0);
    EXPECT_EQ(o.x, x);
}

TEST_F(CommonEnemyTest, Stage5BigTankReachesFurtherOverTheBridgeAndWaitsBelowTheZoneFloor) {
    StageNumber = 5;
    // Cleared so that the 9999 checked after the first frame can only have been written during
    // that frame.
    StageWorkValue = 0;
    // The two floors start out equal, which still lets the tank run. Later a difference of a
    // single pixel, 401 against 400, is enough to make it stand down.
    CameraFloorY = 400;
    CameraZoneFloorY[0] = 400;
    int16_t slot = Place(kBigTank, 1, 5, 3);
    Frame();
    const ObjectRecord& o = EnemyTable[slot];
    EXPECT_EQ(o.viewMarginX, 200);
    EXPECT_EQ(StageWorkValue, 9999);
    PlayerState.x = 2680;
    Frame();
    EXPECT_EQ(o.viewMarginX, 320);
    double x = o.x;
    CameraFloorY = 401;
    Frame();
    EXPECT_EQ(o.speed, 0);
    EXPECT_EQ(o.seenOnScreen, 0);
    EXPECT_EQ(o.x, x);
}

TEST_F(CommonEnemyTest, BigTankFiresItsShellInsideTheCannonWindow) {
    int16_t slot = Place(kBigTank, 1, 5, 3);
    Frame(40);  // down on the floor
    ASSERT_EQ(EnemyTable[slot].airFrames, 0);
    // Drops whatever was fired during the 40 frames of landing, so that the counts below start
    // from zero.
    std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
    int32_t period = IntervalByDifficulty(70);
    int32_t moment = IntervalByDifficulty(35);
    // The first due frame past 240 in the cycle, and one due frame before the window opens.
    int32_t inside = (240 / period + 1) * period + moment;
    // If the intervals came out unscaled, at 70 and 35, then 240 / 70 = 3, so `inside` would be 4
    // * 70 + 35 = 315 and `before` 2 * 70 + 35 = 175.
    int32_t before = (240 / period - 1) * period + moment;
    // These two checks guard the test's own arithmetic against a change of the interval scaling.
    // The first keeps `inside` ahead of the window's end at 520. The second keeps `before` off
    // another timing, 45 in 90, so that the missing bullet is down to the closed window.
    ASSERT_LT(inside % 600, 520);
    ASSERT_NE(before % IntervalByDifficulty(90), IntervalByDifficulty(45));
    SetCountForNextFrame(slot, before);
    Frame();
    EXPECT_EQ(Bullets(), 0);
    SetCountForNextFrame(slot, inside);
    Frame();
    ASSERT_EQ(Bullets(), 1);
    const ObjectRecord& o = EnemyTable[slot];
    EXPECT_EQ(EnemyBulletTable[0].kind, 2);
    EXPECT_EQ(EnemyBulletTable[0].angle, 912);
    EXPECT_EQ(EnemyBulletTable[0].speed, 3.6);
    // The muzzle offset of 33 across and -58 up is turned with the hull's angle, so the expected x
    // has to go through the same rotation.
    EXPECT_NEAR(EnemyBulletTable[0].x, RotatedX(o.x, 33, -58, o.angle), 1e-9);
    EXPECT_EQ(o.partsA[0].command, 1);
}

TEST_F(CommonEnemyTest, BigTankDeathDrawsTheHeightFirstAndLeavesABurningWreck) {
    int16_t slot = Place(kBigTank, 0, 5, 3);
    Frame(40);
    // FirstExplosionCore reads a fixed index, which holds the right record only if the explosion
    // starts in an empty table.
    std::memset(EffectTable, 0, sizeof EffectTable);
    std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
    const ObjectRecord& o = EnemyTable[slot];
    double x = o.x;
    double y = o.y;
    // Reads the next two draws in advance and then puts the seed back, so the tank draws the same
    // two numbers when it dies.
    uint32_t seed = GameRandState();
    int first = GameRand();
    int second = GameRand();
    GameSrand(seed);
    EnemyTable[slot].state = 3;
    Frame();
    // The first burst comes in the very frame it dies.
    EXPECT_EQ(o.state, 4);
    // The second draw sets x, within -117 to 117, and the first sets y, within -100 to 99.
    // Swapping the two draws in the handler would fail here.
    EXPECT_EQ(FirstExplosionCore().x, x + second % 235 - 117);
    EXPECT_EQ(FirstExplosionCore().y, y + first % 200 - 100);
    Frame(250);
    EXPECT_EQ(o.state, 4);
    EXPECT_EQ(o.frame, 2);
    EXPECT_EQ(Effects(kWreckSmokeKind), 25);  // every 8 frames for 200 frames
    EXPECT_EQ(Bullets(), 5);                  // the shrapnel of the final blast
    EXPECT_EQ(ScreenShake.duration, 30);
}

// --- Kind 6: downward gun ---

TEST_F(CommonEnemyTest, DownwardGunsTakeTurnsBetweenTwoGroupsOnTheStageClock) {
    // Set-up runs in slot order, so the first gun reads the counter at 0 and the second at 1,
    // which puts them in different groups.
    int16_t a = Place(kDownwardGun, 0, 5, 2);
    int16_t b = Place(kDownwardGun, 0, 9, 2);
    Frame();
    EXPECT_EQ(EnemyTable[a].phase, 0);
    EXPECT_EQ(EnemyTable[b].phase, 1);
    EXPECT_EQ(StageProgressCounter, 2);
    EXPECT_EQ(EnemyTable[a].y, 80 + 32);
    int32_t period = IntervalByDifficultyFast(80);
    // The scaled interval of 0 is 3, not 0, so the first group's turn comes 3 frames into each
    // period. The second group's comes at the scaled 40.
    ASSERT_EQ(IntervalByDifficultyFast(0), 3);
    StageFrame = period * 3 + 3;
    Frame();
    EXPECT_GT(EnemyTable[a].workA, 0);
    EXPECT_EQ(EnemyTable[b].workA, 0);
    StageFrame = period * 3 + IntervalByDifficultyFast(40);
    Frame();
    EXPECT_GT(EnemyTable[b].workA, 0);
}

TEST_F(CommonEnemyTest, DownwardGunFiresOneVolleyPerStopOrThreeOnHard) {
    struct Case {
        int16_t difficulty;
        int volleys;
    };
    for (const Case& c : {Case{kNormal, 1}, Case{kHard, 3}}) {
        SCOPED_TRACE(c.difficulty);
        Difficulty = c.difficulty;
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        // Without this reset the gun of the second case would get phase 1 and miss the moment 3
        // frames into the period.
        StageProgressCounter = 0;
        int16_t slot = Place(kDownwardGun, 0, 5, 2);
        Frame();
        int32_t period = IntervalByDifficultyFast(80);
        StageFrame = period * 10 + 3;
        // Turning from picture 1 to the straight-down picture 5 takes 16 frames; then it fires.
        std::vector<int32_t> fired;
        for (int f = 0; f < 40; ++f) {
            int before = Bullets();
            Frame();
            if (Bullets() > before) fired.push_back(f);
        }
        // A volley counts once however many bullets it holds, because the loop records the frame
        // in which the total rose.
        ASSERT_EQ(static_cast<int>(fired.size()), c.volleys);
        for (int v = 1; v < c.volleys; ++v) EXPECT_EQ(fired[v] - fired[v - 1], 4);
        EXPECT_EQ(EnemyTable[slot].frame, 5);
        EXPECT_EQ(EnemyBulletTable[0].angle, 256);
        EXPECT_EQ(EnemyBulletTable[0].speed, SpeedByDifficulty(3.2));
        EXPECT_EQ(EnemyBulletTable[0].y, EnemyTable[slot].y + 4);
    }
}

TEST_F(CommonEnemyTest, DownwardGunFiresTheSidewaysPairAtPictureOne) {
    int16_t slot = Place(kDownwardGun, 0, 5, 2);
    Frame();
    EnemyTable[slot].frame = 0;
    // The counter reaches 4 in the next frame, and a picture lasts 4 frames.
    EnemyTable[slot].workA = 3;  // one frame before the step to picture 1
    Frame();
    ASSERT_EQ(Bullets(), 2);
    // 128 is halfway between right and down, 384 halfway between down and left, so the pair
    // spreads to both sides.
    EXPECT_EQ(EnemyBulletTable[0].angle, 128);
    EXPECT_EQ(EnemyBulletTable[0].x, EnemyTable[slot].x + 24);
    EXPECT_EQ(EnemyBulletTable[1].angle, 384);
    EXPECT_EQ(EnemyBulletTable[1].x, EnemyTable[slot].x - 24);
}

TEST_F(CommonEnemyTest, DownwardGunHoldsCompletelyStillOnStage4UpperRoute) {
    StageNumber = 4;
    int16_t slot = Place(kDownwardGun, 0, 5, 2);
    Frame();
    Stage4Section = 1;
    // The boss fight, a due moment on the stage clock and a non-zero workB are all set up at once;
    // the hold has to come before each of them for the gun to stay untouched.
    BossEngaged = 1;
    StageFrame = IntervalByDifficultyFast(80) + 3;
    EnemyTable[slot].workB = 1;
    Frame(20);
    EXPECT_EQ(EnemyTable[slot].state, 2);
    EXPECT_EQ(EnemyTable[slot].workA, 0);
    EXPECT_EQ(Bullets(), 0);
}

// --- Kind 7: gunship ---

TEST_F(CommonEnemyTest, GunshipIsGoneForGoodOncePastTheCraftAndOutOfTheView) {
    int16_t slot = Place(kGunship, 0, 12, 3);
    Frame();
    ASSERT_EQ(EnemyTable[slot].state, 2);
    EnemyTable[slot].x = -340;  // beyond the 320 px margin on the left
    Frame();
    EXPECT_EQ(EnemyTable[slot].state, 0);
}

TEST_F(CommonEnemyTest, GunshipAheadOfTheCraftOutOfTheViewFliesOn) {
    // The ship flies left, so a craft at -800 is still in front of it when it is at -340. Being
    // out of the view is not enough to remove it.
    PlayerState.x = -800;
    int16_t slot = Place(kGunship, 0, 12, 3);
    Frame();
    EnemyTable[slot].x = -340;
    Frame();
    EXPECT_EQ(EnemyTable[slot].state, 2);
}

TEST_F(CommonEnemyTest, GunshipSlowsToAStopFiresItsTripleGunAndMovesOff) {
    int16_t slot = Place(kGunship, 0, 12, 3);  // x 500: within 400 px of the craft
    Frame();
    const ObjectRecord& o = EnemyTable[slot];
    EXPECT_EQ(o.phase, 1);
    EXPECT_EQ(o.partCountB, 1);
    EXPECT_EQ(o.partsB[0].kind, 9);
    EXPECT_EQ(o.partsB[0].command, 3);  // its counter starts at 0
    // Cleared by hand in place of the part's handler, so that each later order can be seen and
    // counted.
    EnemyTable[slot].partsB[0].command = 0;
    int commands = 0;
    for (int f = 0; f < 200; ++f) {
        Frame();
        if (o.partsB[0].command == 3) {
            ++commands;
            EXPECT_EQ(o.frameCounter % IntervalByDifficulty(72), 0);
            EnemyTable[slot].partsB[0].command = 0;
        }
        if (o.workA == 60) {
            EXPECT_EQ(o.speed, 0);
        }
    }
    EXPECT_GT(commands, 0);
    EXPECT_EQ(o.phase, 2);
    EXPECT_EQ(o.speed, -1);
}

TEST_F(CommonEnemyTest, Stage1BomberDropsABombAsItsBayCloses) {
    StageNumber = 1;
    int16_t slot = Place(kGunship, 0, 12, 3);
    Frame();
    const ObjectRecord& o = EnemyTable[slot];
    ASSERT_EQ(o.partCountA, 1);
    EXPECT_EQ(o.partsA[0].kind, 11);
    int32_t period = IntervalByDifficultyFast(72);
    SetCountForNextFrame(slot, period * 2 + IntervalByDifficultyFast(16));
    Frame();
    EXPECT_EQ(o.partsA[0].frame, 0);
    // The count jumps from 16 to 20 past the period's start with one frame run, so the bay's
    // picture must follow from the count and not from the number of frames stepped.
    SetCountForNextFrame(slot, period * 2 + IntervalByDifficultyFast(16) + 4);
    Frame();
    EXPECT_EQ(o.partsA[0].frame, 2);
    const ObjectRecord& bomb = ProjectileObjectTable[0];
    // Still in state 1, because the projectile table is not stepped and the bomb's own set-up has
    // not run.
    ASSERT_EQ(bomb.state, 1);
    EXPECT_EQ(bomb.kind, 5);
    EXPECT_EQ(bomb.angle, 512);
    EXPECT_EQ(bomb.x, o.x - 75);
    EXPECT_EQ(bomb.y, o.y + 80);
}

TEST_F(CommonEnemyTest, GunshipWreckFallsEightyFramesThenDropsItsItem) {
    int16_t slot = Place(kGunship, 0, 12, 3);
    Frame(5);
    std::memset(EffectTable, 0, sizeof EffectTable);
    const ObjectRecord& o = EnemyTable[slot];
    double x = o.x;
    double y = o.y;
    // The same look-ahead as in the big tank's death test, but here the first draw goes to x and
    // the second to y.
    uint32_t seed = GameRandState();
    int first = GameRand();
    int second = GameRand();
    GameSrand(seed);
    EnemyTable[slot].state = 3;
    Frame();
    // Across is drawn before the height; the hull is still level at the first burst.
    EXPECT_EQ(o.state, 4);
    EXPECT_NEAR(FirstExplosionCore().x, x + (first % 321 - 160), 1e-9);
    EXPECT_NEAR(FirstExplosionCore().y, y + (second % 141 - 70), 1e-9);
    // With the dying frame this makes 80 frames, one short of the end, so the item must not be
    // there yet.
    Frame(79);
    EXPECT_EQ(o.state, 4);
    EXPECT_EQ(ItemTable[0].state, 0);
    Frame();
    EXPECT_EQ(o.state, 0);
    // A freed slot keeps its other fields, so the final position and angle can still be read. It
    // fell 1 px a frame, and 80 / 4 = 20 angle steps are taken off 1024.
    EXPECT_EQ(o.y, y + 80);
    EXPECT_EQ(o.angle, 1024 - 20);  // the nose dropped a step every 4 frames
    ASSERT_NE(ItemTable[0].state, 0);
    EXPECT_EQ(ItemTable[0].kind, 1);
    EXPECT_EQ(ItemTable[0].x, o.x);
}

// --- Kind 8: pillbox ---

TEST_F(CommonEnemyTest, PillboxOpensForACraftNearButNotRightBesideIt) {
    // The distances are 10, 79, 80, 240 and 241 px, so it opens from 80 to 240 inclusive. It faces
    // left while the craft is on its right, so the side does not matter.
    struct Case {
        double playerX;
        bool opens;
    };
    // The pillbox stands at x 220.
    const Case cases[] = {{230, false}, {299, false}, {300, true}, {460, true}, {461, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerX);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        PlayerState.x = c.playerX;
        int16_t slot = Place(kPillbox, 0, 5, 8);
        // The first frame is set-up; the second is the first in which it can begin to open.
        Frame(2);
        EXPECT_EQ(EnemyTable[slot].workA != 0, c.opens);
    }
}

TEST_F(CommonEnemyTest, PillboxTakesShotsOnlyFromItsThirdPictureOn) {
    for (int32_t facing : {0, 1}) {
        SCOPED_TRACE(facing);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        PlayerState.x = 400;
        int16_t slot = Place(kPillbox, facing, 5, 8);
        const ObjectRecord& o = EnemyTable[slot];
        // Each facing has eight pictures, 0 to 7 for left and 8 to 15 for right. The contact mode
        // is 0 for the first three and 3 from offset 3 on, so from picture 11 when facing right.
        int32_t first = facing == 0 ? 0 : 8;
        Frame();
        EXPECT_EQ(o.y, 320 + 28);
        for (int f = 0; f < 60; ++f) {
            EXPECT_EQ(o.contactMode, o.frame >= first + 3 ? 3 : 0) << "picture " << o.frame;
            Frame();
        }
        EXPECT_EQ(o.frame, first + 7);
        EXPECT_EQ(o.contactMode, 3);
    }
}

TEST_F(CommonEnemyTest, OpenPillboxFiresThreeLevelShotsAPeriod) {
    PlayerState.x = 400;
    int16_t slot = Place(kPillbox, 1, 5, 8);
    std::vector<int32_t> shots;
    for (int f = 0; f < 300; ++f) {
        int before = Bullets();
        Frame();
        // Stores the pillbox's own counter, not the loop index, because the shots are timed by
        // workB.
        if (Bullets() > before) shots.push_back(EnemyTable[slot].workB);
    }
    int32_t period = IntervalByDifficulty(160);
    ASSERT_GE(shots.size(), 3u);
    // The period scales with the difficulty, but the three moments inside it are fixed at 60, 65
    // and 70.
    EXPECT_EQ(shots[0] % period, 60);
    EXPECT_EQ(shots[1] % period, 65);
    EXPECT_EQ(shots[2] % period, 70);
    EXPECT_EQ(EnemyBulletTable[0].angle, 0);
    EXPECT_EQ(EnemyBulletTable[0].x, EnemyTable[slot].x + 36);
}

TEST_F(CommonEnemyTest, KilledPillboxBurstsAndFreesItsSlot) {
    int16_t slot = Place(kPillbox, 0, 5, 8);
    Frame();
    EnemyTable[slot].state = 3;
    Frame();
    // Unlike the emplacements and the tank, it leaves no wreck: the slot is free in the same
    // frame.
    EXPECT_EQ(EnemyTable[slot].state, 0);
    EXPECT_EQ(Effects(), 13);  // a tiny explosion's core and ring
}

}  // namespace
