/*
 * Follows the airship of stage 2 through its life: asleep until seen, hunting the craft, bombing
 * and firing on a cycle, then either leaving when the boss fight starts or burning after it is
 * shot down. The ship gives its guns a number of shots as a command, and the guns work it off in
 * the same table update. Most tests force the ship's counter before a frame to choose the place in
 * the cycle. Only the table under test is updated, so bombs, bullets and effects stay where they
 * were made and can be counted. The cogs and the steam machine are checked last.
 */
#include "stages/shared/airship_parts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/items.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "stages/stage2/stage2.h"
#include "tests/support/text_map.h"

namespace {

constexpr int16_t kAirshipKind = 11;

// Walks the random sequence from one state until it meets the other and returns the number of
// steps. The step must be the same as the game's generator or the walk never arrives; it then
// gives up and returns 1000000. Equal states give 0.
int DrawsBetween(uint32_t before, uint32_t after) {
    int n = 0;
    for (uint32_t s = before; s != after && n < 1000000; ++n) s = s * 214013u + 2531011u;
    return n;
}

// Draws one call of an explosion composer makes (they draw the same whether or not the pool has room).
template <class Spawn>
int DrawsOf(Spawn spawn) {
    uint32_t before = GameRandState();
    spawn();
    int n = DrawsBetween(before, GameRandState());
    // Empties the whole pool, including effects a test made earlier, and the sequence has moved on
    // as well, so measure before reading a starting state.
    std::memset(EffectTable, 0, sizeof EffectTable);
    return n;
}

// A view at the map's top-left corner over an empty sky; the craft drives at y 380.
class AirshipTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(ItemTable, 0, sizeof ItemTable);
        std::memset(PropTable, 0, sizeof PropTable);
        ScreenShake = ScreenShakeRecord{};
        // Ten open rows of 40 px cells above one solid row put the ground at y 400, 20 px below
        // the craft's centre.
        std::vector<std::string> rows(10, std::string(200, '.'));
        rows.push_back(std::string(200, '#'));
        LoadTextMap(rows);
        ScrollX = 0;
        ScrollY = 0;
        StageNumber = 2;
        StageFrame = 200;
        Difficulty = 1;
        RankValue = 0;
        BossEngaged = 0;
        BossState = 0;
        StageCleared = 0;
        ScreenFlashLevel = 0;
        PlayerState = PlayerStateRecord{};
        PlayerState.x = 320;
        PlayerState.y = 380;
        // The same seed for each test keeps the random offsets and explosions repeatable.
        GameSrand(1);
    }
    // As map code 12 places it: the first free slot, at the cell.
    static int16_t Place(int32_t column, int32_t row) {
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(EnemyTable, kEnemyTableCount));
        InitObjectAtCell(EnemyTable, slot, kAirshipKind, column, row);
        return slot;
    }
    // Advances the enemy table and the stage clock, and nothing else.
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
            ++StageFrame;
        }
    }
    static void CountNext(int16_t slot, int32_t n) { EnemyTable[slot].frameCounter = n - 1; }
    static int Bombs() {
        int n = 0;
        for (const ObjectRecord& o : ProjectileObjectTable) n += o.state != 0 && o.kind == 0;
        return n;
    }
};

TEST_F(AirshipTest, ItDoesNothingUntilItHasBeenInView) {
    int16_t ship = Place(60, 9);  // x 2420 - 164: far beyond the right margin of 480
    Frame(50);
    const ObjectRecord& o = EnemyTable[ship];
    EXPECT_EQ(o.state, 2);
    EXPECT_DOUBLE_EQ(o.x, 2420 - 164);
    EXPECT_DOUBLE_EQ(o.y, 360 - 164);
    EXPECT_EQ(o.frameCounter, 0);
    EXPECT_EQ(o.life, 2800);
    EXPECT_EQ(o.partCountA, 3);
    EXPECT_EQ(o.partCountB, 6);
    // The view becomes 1400 to 2040; the ship at x 2256 is then within the margin of 480 though
    // not yet in the picture itself.
    ScrollX = -1400;
    Frame(20);
    EXPECT_NE(o.x, 2420 - 164);  // turning from its start heading toward the craft
    EXPECT_GT(o.frameCounter, 0);
}

TEST_F(AirshipTest, ItHuntsTowardTheFixedHeightAboveTheCraft) {
    int16_t ship = Place(20, 1);  // y 40 - 164: above the hunting height
    Frame(400);
    const ObjectRecord& o = EnemyTable[ship];
    EXPECT_GT(o.y, 40 - 164);
    // 152 px above the craft at y 380. The ship starts at y -124, so it has to come down but must
    // not pass this height.
    EXPECT_LT(o.y, 228);
    EXPECT_LT(o.x, 820 - 164);
}

TEST_F(AirshipTest, BombsAndGunCommandsFollowTheCycleTheDifficultyAndTheRank) {
    // The scaled intervals of 111 (bombs) and 180 (guns) and of their offsets 0, 37, 74 and
    // 0, 45, 90: n x 120 / (rank / 10 + 80) on NORMAL, / (rank / 10 + 100) on HARD, at least 3.
    struct Case {
        int16_t difficulty;
        int16_t rank;
        // The number of shots put into a gun's command: 4 on NORMAL, 7 on HARD.
        int16_t shots;
        int bomb;
        int bays[3];
        int gun;
        int guns[3];
    };
    // With rank 50, 111 x 120 / 85 = 156.7 is cut to 156. An offset of 0 is lifted to the least
    // value, 3, so the first bomb falls at count 3 and not at 0.
    const Case cases[] = {
        {1, 0, 4, 166, {3, 55, 111}, 270, {3, 67, 135}},
        {1, 50, 4, 156, {3, 52, 104}, 254, {3, 63, 127}},
        {2, 0, 7, 133, {3, 44, 88}, 216, {3, 54, 108}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty * 1000 + c.rank);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        Difficulty = c.difficulty;
        RankValue = c.rank;
        int16_t ship = Place(8, 9);
        Frame();
        std::vector<int> bombs, guns[3];
        for (int n = 0; n < 1600; ++n) {
            // Any command found after the frame is then a new one, not the rest of an earlier
            // burst.
            for (int i = 0; i < 3; ++i) EnemyTable[ship].partsA[i].command = 0;
            int before = Bombs();
            CountNext(ship, n);
            Frame();
            if (Bombs() > before) bombs.push_back(n);
            // Keeps the pool from filling up over 1600 frames, which would hide later bombs.
            std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
            for (int i = 0; i < 3; ++i) {
                // The gun has taken its command; it may have fired the first shot already.
                int16_t left = EnemyTable[ship].partsA[i].command;
                if (left == c.shots || left == c.shots - 1) guns[i].push_back(n);
            }
        }
        // Bombs in the first 800 frames of the cycle, guns from 900 on.
        std::vector<int> expectBombs;
        std::vector<int> expectGuns[3];
        for (int n = 0; n < 1600; ++n) {
            bool bay = false;
            for (int b : c.bays) bay = bay || n % c.bomb == b;
            if (n < 800 && bay) expectBombs.push_back(n);
            for (int i = 0; i < 3; ++i) {
                // The windows cut into the rhythm without restarting it. In the first case the
                // third gun is the first to fire, at 945 = 3 x 270 + 135, then the first gun at
                // 1083 and the second at 1147.
                if (n >= 900 && n % c.gun == c.guns[i]) expectGuns[i].push_back(n);
            }
        }
        EXPECT_EQ(bombs, expectBombs);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(guns[i], expectGuns[i]) << i;
    }
}

TEST_F(AirshipTest, AGunFiresItsCommandOneShotEveryFourFrames) {
    int16_t ship = Place(8, 9);
    Frame();
    EnemyTable[ship].partsA[0].command = 4;
    std::vector<int> shots;
    for (int f = 0; f < 24; ++f) {
        int before = 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) before += b.state != 0;
        EnemyTable[ship].partsA[1].command = 0;
        EnemyTable[ship].partsA[2].command = 0;
        // Neither bombs nor new gun commands fall between 800 and 900, so the command set by hand
        // is worked off undisturbed.
        CountNext(ship, 850);  // the quiet stretch of the cycle
        Frame();
        int after = 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) after += b.state != 0;
        if (after > before) shots.push_back(EnemyTable[ship].partsA[0].counter);
    }
    ASSERT_EQ(shots.size(), 4u);
    for (int counter : shots) EXPECT_EQ(counter % 4, 0);
    // The command counts down the shots that are left.
    EXPECT_EQ(EnemyTable[ship].partsA[0].command, 0);
}

TEST_F(AirshipTest, WhenTheBossFightStartsItBrakesAndClimbsAwayWithoutScoreOrItems) {
    int16_t ship = Place(8, 9);
    Frame(300);
    ASSERT_GT(EnemyTable[ship].speed, 0);
    BossEngaged = 1;
    int bombsBefore = Bombs();
    int frames = 0;
    while (EnemyTable[ship].state != 0 && frames < 2000) {
        Frame();
        ++frames;
        // Once braking is over the course is fixed at 896, halfway between straight up and right,
        // wherever the craft is.
        if (EnemyTable[ship].phase == 2) {
            EXPECT_EQ(EnemyTable[ship].moveAngle, 896);
        }
        // It keeps its view: the test keeps it in.
        ScrollX = 320 - EnemyTable[ship].x;
        ScrollY = 210 - EnemyTable[ship].y;
    }
    EXPECT_EQ(EnemyTable[ship].state, 0);
    EXPECT_LT(EnemyTable[ship].y, -150);
    EXPECT_EQ(Bombs(), bombsBefore);
    EXPECT_EQ(PlayerState.score, 0);
    for (const ItemRecord& item : ItemTable) EXPECT_EQ(item.state, 0);
    EXPECT_EQ(ScreenFlashLevel, 0);
}

TEST_F(AirshipTest, ShotDownItBurnsFor160FramesThenDropsThreeItemsWithTheFlash) {
    int16_t ship = Place(8, 9);
    Frame(5);
    ObjectRecord& o = EnemyTable[ship];
    int medium = DrawsOf([] { SpawnMediumExplosion(0, 0, 1); });
    int small = DrawsOf([] { SpawnSmallExplosion(0, 0, 1); });
    int large = DrawsOf([] { SpawnLargeExplosion(0, 0, 0); });
    uint32_t before = GameRandState();
    // The explosions were measured first, as measuring moves the random sequence. The dying state
    // is then set directly, without damage.
    o.state = 3;
    Frame();
    EXPECT_EQ(o.state, 4);
    EXPECT_EQ(ScreenShake.duration, 64);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o.partsB[3 + i].command, 1);
        EXPECT_EQ(o.partsB[3 + i].frame, i);
    }
    double y = o.y;
    int frames = 1;
    while (o.state != 0 && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 161);  // the kill's frame, then counts 1 to 160
    // The wreck sinks 1 px on each of the counts 1 to 159; at 160 it is removed without another
    // step.
    EXPECT_DOUBLE_EQ(o.y, y + 159);
    // Counts 8, 16 .. 152 and 4, 20 .. 148: two draws for each point, plus the explosions' own.
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 19 * (2 + medium) + 10 * (2 + small) + 5 * large);
    std::vector<int32_t> kinds;
    for (const ItemRecord& item : ItemTable) {
        if (item.state != 0) kinds.push_back(item.kind);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 4, 0}));
    EXPECT_EQ(ScreenFlashLevel, 255);
    // The guns went as the wreck began.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(o.partsA[i].state, 0);
}

TEST_F(AirshipTest, TheCogsAndTheSteamMachineTurnAndPuffUntilTheBossFight) {
    // Only the machine is placed. Its first update moves it by (65, 10) and creates the four cogs
    // in the slots after it, at offsets from the original point (400, 200). As the pass goes on to
    // those slots, the cogs have already turned once when it ends.
    InitObjectAt(PropTable, 0, 4, 400, 200);
    UpdateObjectTable(PropTable, 3, kPropTableCount);
    const ObjectRecord& machine = PropTable[0];
    EXPECT_DOUBLE_EQ(machine.x, 465);
    EXPECT_DOUBLE_EQ(machine.y, 210);
    struct Cog {
        int32_t kind;
        double x, y;
        int16_t step;
    };
    const Cog cogs[] = {{0, 400, 200, 2}, {1, 497, 126, -5}, {2, 575, 150, 4}, {3, 540, 285, -3}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ObjectRecord& cog = PropTable[1 + i];
        EXPECT_EQ(cog.kind, cogs[i].kind);
        EXPECT_DOUBLE_EQ(cog.x, cogs[i].x);
        EXPECT_DOUBLE_EQ(cog.y, cogs[i].y);
        EXPECT_EQ(cog.angle, WrapAngle(cogs[i].step));  // turned on its first frame, the same pass
    }
    std::vector<int32_t> puffs;
    // Effects are not updated here, so puffs never disappear and a higher count means a new one.
    // Two puffs per 60 counts make four in 120 frames.
    for (int f = 0; f < 120; ++f) {
        int before = 0;
        for (const EffectRecord& e : EffectTable) before += e.state != 0 && e.kind == 25;
        UpdateObjectTable(PropTable, 3, kPropTableCount);
        int after = 0;
        for (const EffectRecord& e : EffectTable) after += e.state != 0 && e.kind == 25;
        if (after > before) puffs.push_back(machine.frameCounter);
    }
    for (int32_t c : puffs) EXPECT_TRUE(c % 60 == 0 || c % 60 == 20) << c;
    EXPECT_EQ(puffs.size(), 4u);
    // One pass is enough to remove the machine and all four cogs.
    BossState = 1;
    UpdateObjectTable(PropTable, 3, kPropTableCount);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PropTable[i].state, 0);
}

}  // namespace
