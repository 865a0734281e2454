#include "objects/projectiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/collisions.h"
#include "objects/effects.h"
#include "objects/object_record.h"
#include "tests/support/craft_run.h"
#include "tests/support/text_map.h"

namespace {

constexpr double kShellGravity = 0.15000000596046448;
constexpr double kDroppedBombGravity = 0.07500000298023224;
constexpr int kMediumBlastSound = 13;
constexpr int kSmallBlastSound = 14;
// A ring of twelve and a core, without debris: 36 draws.
constexpr int kBlastEffects = 13;
constexpr int kBlastDraws = 36;

// Open country twelve rows high: floor on the bottom row (its top at y 440) with a pit over
// columns 20 to 23 (x 800 to 959), through which things fall out of the map (y 480).
const std::vector<std::string> kCountry = {
    "........................", "........................", "........................",
    "........................", "........................", "........................",
    "........................", "........................", "........................",
    "........................", "........................", "####################....",
};
constexpr double kFloorTop = 440;
constexpr double kPitX = 880;

class ProjectileTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartCraftRun();
        LoadTextMap(kCountry);
        // The view shows the map down to its floor, as a stage's camera does.
        ScrollX = 0;
        ScrollY = -60;
        PlayerState.x = 600;
        PlayerState.y = 300;
        ClearSounds();
        GameSrand(1);
    }

    static void ClearSounds() {
        std::memset(SeRequest, 0, sizeof SeRequest);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
    }

    // As SpawnProjectileObjectAt leaves it.
    static ObjectRecord& Launch(int16_t kind, double x, double y, int16_t angle) {
        int32_t slot = FindFreeObjectSlot(ProjectileObjectTable, kProjectileObjectTableCount);
        EXPECT_GE(slot, 0);
        InitObjectAt(ProjectileObjectTable, static_cast<int16_t>(slot), kind, x, y);
        ProjectileObjectTable[slot].angle = angle;
        return ProjectileObjectTable[slot];
    }

    static void Step() { UpdateObjectTable(ProjectileObjectTable, 2, kProjectileObjectTableCount); }

    // Steps until the record is freed; the steps taken, or -1 past the limit.
    static int StepsUntilFreed(const ObjectRecord& o, int limit) {
        for (int n = 1; n <= limit; ++n) {
            Step();
            if (o.state == 0) return n;
        }
        return -1;
    }

    // Draws made from the generator between two of its states; the generator is left at `to`.
    static int DrawsBetween(uint32_t from, uint32_t to) {
        GameSrand(from);
        int n = 0;
        while (GameRandState() != to && n < 100000) {
            GameRand();
            ++n;
        }
        GameSrand(to);
        return n;
    }

    static int LiveEffects() {
        int n = 0;
        for (const EffectRecord& e : EffectTable) n += e.state != 0;
        return n;
    }
};

// ---- Set-up ----

TEST_F(ProjectileTest, EachKindSetsUpItsLifeCircleContactAndSoundOverTheLastOccupantsValues) {
    struct Case {
        int16_t kind;
        int32_t life;
        int16_t radius;
        int16_t dy;
        int16_t contactDamage;
        int launchSound;  // -1 none
        int16_t marginX;
        int32_t counterAfterTwoSteps;
        int setUpDraws;
    };
    const Case cases[] = {
        {kProjectileSwayingBomb, 9, 13, 18, 20, -1, 120, 1, 1},
        {kProjectileLobbedShell, 5, 12, 0, 25, 17, 480, 1, 0},
        {kProjectileHomingMissile, 5, 9, 0, 20, 18, 480, 1, 0},
        {kProjectileSkimmingMissile, 9, 9, 0, 20, -1, 480, 1, 0},
        {kProjectileRollingGrenade, 3, 15, 0, 20, 16, 480, 2, 0},  // keeps the 1 it was created with
        {kProjectileDroppedBomb, 3, 12, 0, 20, 20, 480, 1, 0},
        {kProjectileAirStrikeMissile, 5, 12, 0, 25, 18, 480, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.kind);
        // What a previous occupant of the slot might have left.
        ObjectRecord& o = ProjectileObjectTable[0];
        o.life = 400;
        o.maxLife = 400;
        o.scoreValue = 1000;
        o.workA = 77;
        o.workB = -3;
        o.airFrames = 12;
        o.footHeight = 30;
        o.viewMarginX = 10;
        o.viewMarginY = 10;
        for (int i = 0; i < kObjectHitCircleCount; ++i) o.hitRadius[i] = 40;
        o.bodyHalfW = 20;
        o.bodyHalfH = 20;

        Launch(c.kind, 300, 200, c.kind == kProjectileAirStrikeMissile ? 768 : 0);
        uint32_t before = GameRandState();
        Step();
        EXPECT_EQ(DrawsBetween(before, GameRandState()), c.setUpDraws);
        EXPECT_EQ(o.state, 2);
        EXPECT_EQ(o.life, c.life);
        EXPECT_EQ(o.maxLife, c.life);
        EXPECT_EQ(o.scoreValue, c.life);
        EXPECT_EQ(o.hitRadius[0], c.radius);
        EXPECT_EQ(o.hitDx[0], 0);
        EXPECT_EQ(o.hitDy[0], c.dy);
        for (int i = 1; i < kObjectHitCircleCount; ++i) EXPECT_EQ(o.hitRadius[i], 0);
        EXPECT_EQ(o.bodyHalfW, 0);
        EXPECT_EQ(o.harmfulOnContact, 1);
        EXPECT_EQ(o.contactDamage, c.contactDamage);
        EXPECT_EQ(o.contactMode, 3);
        EXPECT_EQ(o.viewMarginX, c.marginX);
        EXPECT_EQ(o.viewMarginY, 480);
        for (int s = 0; s < kSoundEffectCount; ++s) EXPECT_EQ(SeRequest[s], s == c.launchSound ? 1 : 0) << s;
        Step();
        EXPECT_EQ(o.frameCounter, c.counterAfterTwoSteps);
    }
}

// ---- The shared ends ----

TEST_F(ProjectileTest, EveryKindExplodesAndFreesItsSlotOnTheUpdateAfterItIsToldToEnd) {
    // A kill or a wearing contact sets state 3 in the collision pass, and the stage-clear sweep
    // sets it just before the handler; either way the blast comes in that update.
    for (int16_t kind = 0; kind < kProjectileKindCount; ++kind) {
        for (bool sweep : {false, true}) {
            SetUp();
            SCOPED_TRACE(kind);
            ObjectRecord& o = Launch(kind, 300, 200, kind == kProjectileAirStrikeMissile ? 768 : 0);
            Step();
            ClearSounds();
            int live = LiveEffects();
            double x = o.x;
            double y = o.y;
            if (sweep) {
                StageCleared = 1;
            } else {
                o.state = 3;
            }
            uint32_t before = GameRandState();
            Step();
            EXPECT_EQ(o.state, 0);
            EXPECT_EQ(DrawsBetween(before, GameRandState()), kBlastDraws);
            EXPECT_EQ(LiveEffects(), live + kBlastEffects);
            int sound = kind == kProjectileRollingGrenade ? kSmallBlastSound : kMediumBlastSound;
            EXPECT_EQ(SeRequest[sound], 1);
            // The core lies where the projectile was.
            bool coreThere = false;
            for (const EffectRecord& e : EffectTable)
                coreThere = coreThere || (e.state != 0 && e.speed == 0 && e.x == x && e.y == y);
            EXPECT_TRUE(coreThere);
        }
    }
}

TEST_F(ProjectileTest, FallingOutOfTheMapFreesTheSlotWithoutABlast) {
    ScrollX = -kPitX + 320;  // the pit in the middle of the view
    struct Case {
        int16_t kind;
        int16_t angle;
        int16_t phase;
    };
    const Case cases[] = {
        {kProjectileSwayingBomb, 0, 1},     {kProjectileLobbedShell, 256, 0},
        {kProjectileHomingMissile, 256, 0}, {kProjectileSkimmingMissile, 0, 0},
        {kProjectileDroppedBomb, 0, 0},     {kProjectileAirStrikeMissile, 256, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::memset(EffectTable, 0, sizeof EffectTable);
        ObjectRecord& o = Launch(c.kind, kPitX, 420, c.angle);
        o.phase = c.phase;
        // The craft far below: the homing missile dives after it, the skimming one never levels out.
        PlayerState.x = kPitX;
        PlayerState.y = 5000;
        int steps = StepsUntilFreed(o, 400);
        EXPECT_GT(steps, 0);
        EXPECT_GE(o.y, 480);
        EXPECT_EQ(LiveEffects(), c.kind == kProjectileHomingMissile ? CountEffects(26) : 0);
        EXPECT_EQ(SeRequest[kMediumBlastSound], 0);
    }
}

TEST_F(ProjectileTest, LandingOnTheGroundExplodesInTheSameUpdate) {
    struct Case {
        int16_t kind;
        int16_t angle;
        int16_t phase;
    };
    const Case cases[] = {
        {kProjectileSwayingBomb, 0, 1},     {kProjectileLobbedShell, 256, 0},
        {kProjectileHomingMissile, 256, 0}, {kProjectileSkimmingMissile, 0, 0},
        {kProjectileDroppedBomb, 0, 0},     {kProjectileAirStrikeMissile, 256, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.kind);
        ObjectRecord& o = Launch(c.kind, 300, 380, c.angle);
        o.phase = c.phase;
        PlayerState.x = 300;
        PlayerState.y = 5000;
        double y = o.y;
        while (o.state == 2 || o.state == 1) {
            y = o.y;
            ClearSounds();
            Step();
            ASSERT_LT(o.y, 480);
        }
        EXPECT_EQ(o.state, 0);
        EXPECT_LT(y, kFloorTop);  // it was above the floor before its last move
        EXPECT_EQ(LiveEffects() - CountEffects(26), kBlastEffects);
        EXPECT_EQ(SeRequest[kMediumBlastSound], 1);
    }
}

TEST_F(ProjectileTest, TouchingTheCraftCostsItTheContactDamageAndDestroysTheProjectile) {
    for (int16_t kind = 0; kind < kProjectileKindCount; ++kind) {
        SetUp();
        SCOPED_TRACE(kind);
        ObjectRecord& o = Launch(kind, 200, 200, kind == kProjectileAirStrikeMissile ? 768 : 0);
        Step();
        o.x = PlayerState.x;
        o.y = PlayerState.y;
        int16_t life = PlayerState.weaponLife[0];
        UpdateCollisions();
        EXPECT_EQ(PlayerState.weaponLife[0], life - o.contactDamage);
        EXPECT_EQ(o.state, 3);
        EXPECT_EQ(PlayerState.score, 0);
        Step();
        EXPECT_EQ(o.state, 0);
    }
}

// ---- Kind 0: the swaying bomb ----

TEST_F(ProjectileTest, GeneratorBombSwaysAtFullWidthFromItsFirstFrame) {
    ObjectRecord& o = Launch(kProjectileSwayingBomb, 300, 0, 0);
    o.phase = 1;
    uint32_t before = GameRandState();
    Step();
    GameSrand(before);
    int step = GameRand() % 2 == 0 ? -8 : 8;
    EXPECT_EQ(o.workA, step);
    EXPECT_EQ(o.workB, 30);
    EXPECT_EQ(o.workC, 300);
    for (int n = 1; n <= 40; ++n) {
        if (n > 1) Step();
        EXPECT_EQ(o.x, 30 * CosineTable[WrapAngle(step * n)] + 300) << n;
        EXPECT_GE(o.frame, 8);
        EXPECT_LE(o.frame, 11);
        EXPECT_EQ(o.workB, 30);
    }
    EXPECT_NEAR(o.y, 40 * 1.2, 1e-9);
}

TEST_F(ProjectileTest, DroppedBombFallsStraightThenSwaysEverWider) {
    ObjectRecord& o = Launch(kProjectileSwayingBomb, 300, 100, 0);
    std::vector<double> ys;  // by frameCounter
    int swayedAt = -1;
    while (o.frameCounter <= 200) {
        double oldY = o.y;
        Step();
        ASSERT_EQ(o.state, 2);
        ys.push_back(o.y - oldY);
        if (o.phase == 0) {
            EXPECT_EQ(o.x, 300) << o.frameCounter;
            EXPECT_EQ(o.frame, o.frameCounter < 16 ? 0 : o.frameCounter - 15);
        } else if (swayedAt < 0) {
            swayedAt = o.frameCounter;
            EXPECT_EQ(o.frame, 8);
            EXPECT_EQ(o.workB, 0);
        }
    }
    // Frames 16 to 22 step the pictures 1 to 7; the eighth step starts the sway.
    EXPECT_EQ(swayedAt, 23);
    // The drop gathers speed, single-precision 0.15 a frame; the sway brakes it back to 1.2.
    // In the frame that starts the sway the bomb drops, then sways at its speed less 2.
    EXPECT_NEAR(ys[1] - ys[0], 0.15000000596046448, 1e-9);
    EXPECT_NEAR(ys[23], 2 * (ys[22] + 0.15000000596046448) - 2.0, 1e-9);
    EXPECT_NEAR(ys[30], 1.2, 1e-9);
    // The width grows by 1 on every eighth frame after the sway has begun.
    EXPECT_EQ(o.workB, (o.frameCounter - 24) / 8 + 1);
    EXPECT_LE(std::fabs(o.x - 300), o.workB);
}

TEST_F(ProjectileTest, SwayWidthStopsAtThirty) {
    ObjectRecord& o = Launch(kProjectileSwayingBomb, 300, -60, 0);
    Step();
    o.phase = 1;
    o.frame = 8;
    o.workB = 29;
    o.frameCounter = 100;
    o.y = -3000;  // far above: the test has it sway a long while
    ScrollY = 3000;
    for (int n = 0; n < 40; ++n) Step();
    EXPECT_EQ(o.workB, 30);
}

TEST_F(ProjectileTest, DroppingBombSinksIntoTheGroundUnhurtButASwayingOneExplodesOnIt) {
    ObjectRecord& dropping = Launch(kProjectileSwayingBomb, 100, kFloorTop - 10, 0);
    for (int n = 0; n < 10; ++n) Step();
    EXPECT_EQ(dropping.state, 2);
    EXPECT_GT(dropping.y, kFloorTop);

    ObjectRecord& swaying = Launch(kProjectileSwayingBomb, 300, kFloorTop - 10, 0);
    swaying.phase = 1;
    EXPECT_EQ(StepsUntilFreed(swaying, 20), 9);  // 1.2 a frame: the ninth step enters the floor
    EXPECT_EQ(SeRequest[kMediumBlastSound], 1);
}

TEST_F(ProjectileTest, SwayingBombLeavingTheViewSideways) {
    struct Case {
        double x;
        bool freed;
    };
    // Its own margin is 120, not the 480 of the other kinds.
    const Case cases[] = {{-119, false}, {-121, true}, {759, false}, {761, true}};
    for (const Case& c : cases) {
        SetUp();
        ObjectRecord& o = Launch(kProjectileSwayingBomb, c.x, 100, 0);
        Step();
        EXPECT_EQ(o.state == 0, c.freed) << c.x;
        EXPECT_EQ(LiveEffects(), 0);
    }
}

// ---- Kind 1: the lobbed shell ----

TEST_F(ProjectileTest, LobbedShellFallsUnderGravityAndTurnsItsNoseAlongItsPath) {
    ObjectRecord& o = Launch(kProjectileLobbedShell, 300, 300, 640);  // up and to the left
    Step();
    double vx = CosineTable[640] * 6;
    EXPECT_EQ(o.vx, vx);
    EXPECT_EQ(o.x, 300 + vx);
    EXPECT_EQ(o.y, 300 + SineTable[640] * 6);
    EXPECT_EQ(o.frame, 3);
    int16_t angle = o.angle;
    for (int n = 0; n < 30; ++n) {
        double vy = o.vy;
        double x = o.x;
        Step();
        EXPECT_EQ(o.vy, vy + kShellGravity);
        EXPECT_EQ(o.x, x + vx);
        EXPECT_LE(std::abs(AngleDiff(o.angle, angle)), 16);
        angle = o.angle;
    }
    // Falling to the left by now, and the nose has followed.
    EXPECT_GT(o.vy, 0);
    EXPECT_GT(o.angle, 256);
    EXPECT_LT(o.angle, 512);
}

TEST_F(ProjectileTest, LobbedShellFliesOnFarOutOfTheViewUntilItLands) {
    ObjectRecord& o = Launch(kProjectileLobbedShell, 300, 300, 768);
    Step();
    ScrollX = -5000;  // the view moves far away
    int steps = StepsUntilFreed(o, 300);
    EXPECT_GT(steps, 60);
    EXPECT_EQ(SeRequest[kMediumBlastSound], 1);
}

// ---- Kind 2: the homing missile ----

TEST_F(ProjectileTest, HomingMissileStandsThroughItsLaunchThenTurnsTowardTheCraft) {
    ObjectRecord& o = Launch(kProjectileHomingMissile, 300, 300, 768);
    PlayerState.x = 600;
    PlayerState.y = 300;
    int standing = 0;
    while (o.frame < 4) {
        Step();
        ++standing;
        EXPECT_EQ(o.x, 300);
        EXPECT_EQ(o.y, 300);
    }
    EXPECT_EQ(standing, 10);  // pictures 0 to 3 every third frame, the first as it is set up
    EXPECT_EQ(o.workA, 5);
    Step();
    EXPECT_EQ(o.moveAngle, 773);  // five steps of its turn rate toward the right
    EXPECT_EQ(o.angle, o.moveAngle);
    EXPECT_EQ(o.x, 300 + CosineTable[773] * 3);
    EXPECT_EQ(o.y, 300 + SineTable[773] * 3);
}

TEST_F(ProjectileTest, HomingMissileTiresAfterItsTwoHundredAndFortiethFrame) {
    ObjectRecord& o = Launch(kProjectileHomingMissile, 300, 100, 0);
    Step();
    o.frame = 4;
    o.frameCounter = 238;
    PlayerState.x = 300;
    PlayerState.y = 5000;  // far below, always worth turning toward
    struct Expected {
        int32_t counter;
        int32_t turnRate;
        double speed;
    };
    const Expected expected[] = {
        {239, 5, 3},    {240, 5, 3},    {241, 4, 3},    {242, 3, 3},    {243, 2, 3},
        {244, 1, 3.02}, {245, 0, 3.02}, {246, 0, 3.02}, {247, 0, 3.02}, {248, 0, 3.04},
    };
    for (const Expected& e : expected) {
        Step();
        ASSERT_EQ(o.frameCounter, e.counter);
        EXPECT_EQ(o.workA, e.turnRate) << e.counter;
        EXPECT_NEAR(o.speed, e.speed, 1e-12) << e.counter;
    }
    int16_t heading = o.moveAngle;
    Step();
    EXPECT_EQ(o.moveAngle, heading);
}

TEST_F(ProjectileTest, HomingMissileLeavesAPuffBehindItsNoseOnEvenFramesAfterTheSixteenth) {
    ObjectRecord& o = Launch(kProjectileHomingMissile, 300, 100, 0);
    PlayerState.x = 600;
    PlayerState.y = 100;
    Step();
    while (o.frameCounter < 15) Step();
    for (int32_t counter = 16; counter <= 22; ++counter) {
        uint32_t before = GameRandState();
        int puffs = CountEffects(26);
        Step();
        ASSERT_EQ(o.frameCounter, counter);
        bool puff = counter > 16 && counter % 2 == 0;
        EXPECT_EQ(DrawsBetween(before, GameRandState()), puff ? 1 : 0) << counter;
        EXPECT_EQ(CountEffects(26), puffs + (puff ? 1 : 0)) << counter;
        if (!puff) continue;
        const EffectRecord* e = nullptr;
        for (const EffectRecord& r : EffectTable)
            if (r.state != 0 && r.kind == 26) e = &r;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->x, RotatedX(o.x, -22, 0, o.angle));
        EXPECT_EQ(e->y, RotatedY(o.y, -22, 0, o.angle));
        GameSrand(before);
        EXPECT_EQ(e->rotation, GameRand() % 1024);
        EXPECT_EQ(e->speed, 0);
    }
}

// ---- Kind 3: the skimming missile ----

TEST_F(ProjectileTest, SkimmingMissileDivesBrakesAtTheCraftsHeightAndRunsTowardIt) {
    struct Case {
        double craftX;
        int16_t heading;
    };
    const Case cases[] = {{500, 0}, {100, 512}, {300, 512}};  // level with it counts as left
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.craftX);
        PlayerState.x = c.craftX;
        PlayerState.y = 300;
        ObjectRecord& o = Launch(kProjectileSkimmingMissile, 300, 100, 0);
        Step();
        EXPECT_EQ(o.workA, 0);
        EXPECT_NEAR(o.y, 104, 1e-9);
        while (o.workB == 0) {
            Step();
            EXPECT_EQ(o.x, 300);
            ASSERT_LT(o.frameCounter, 100);
        }
        EXPECT_GE(o.y, 300 - 24);
        EXPECT_LT(o.y, 300 - 24 + 4);
        // Braking 0.2 a frame from 4: still for a moment at the bottom, then away sideways.
        while (o.workB == 1) {
            Step();
            EXPECT_EQ(o.x, 300);
        }
        EXPECT_EQ(o.moveAngle, c.heading);
        EXPECT_EQ(o.speed, 0);
        double y = o.y;
        int32_t started = o.frameCounter;
        while (o.speed == 0) {
            Step();
            EXPECT_NEAR(o.y, y, 1e-9);
        }
        // The run-up count goes on from the 1 that levelling left: the frame that brought the
        // missile to a stop counts 2, and it moves again once the count passes 32.
        EXPECT_EQ(o.frameCounter - started, 31);
        for (int n = 0; n < 200; ++n) Step();
        EXPECT_EQ(o.speed, 4.5);
        EXPECT_NEAR(o.y, y, 1e-9);
        EXPECT_EQ(o.x < 300, c.heading == 512);
    }
}

TEST_F(ProjectileTest, SkimmingMissileLaunchedBelowTheCraftDivesIntoTheGround) {
    PlayerState.x = 300;
    PlayerState.y = 50;
    ObjectRecord& o = Launch(kProjectileSkimmingMissile, 200, 102, 0);
    Step();
    EXPECT_EQ(o.workA, 1);
    int steps = StepsUntilFreed(o, 200);
    EXPECT_EQ(steps + 1, 85);  // 4 pixels a frame from 102 into the floor at 440
    EXPECT_EQ(o.workB, 0);
    EXPECT_EQ(o.x, 200);
    EXPECT_EQ(SeRequest[kMediumBlastSound], 1);
}

// ---- Kind 4: the rolling grenade ----

TEST_F(ProjectileTest, RollingGrenadeRollsTheWayItWasThrownAndSpinsAsItGoes) {
    struct Case {
        int16_t angle;
        int32_t facing;
    };
    const Case cases[] = {{0, 1}, {512, 0}, {256, 0}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.angle);
        ObjectRecord& o = Launch(kProjectileRollingGrenade, 300, kFloorTop - 14, c.angle);
        Step();
        EXPECT_EQ(o.facing, c.facing);
        EXPECT_EQ(o.footHeight, 14);
        for (int n = 0; n < 30; ++n) Step();
        EXPECT_EQ(o.state, 2);
        EXPECT_NEAR(o.x, 300 + (c.facing == 1 ? 62 : -62), 1e-9);  // 2 a frame over 31 frames
        EXPECT_EQ(o.y, kFloorTop - 14);
        EXPECT_NE(o.angle, c.angle);
        EXPECT_GE(o.frame, 4);
    }
}

TEST_F(ProjectileTest, RollingGrenadeAgainstAWallGoesOffOnceItsFuseHasBurnt) {
    LoadTextMap({
        "..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", "..........", "........#.", "##########",
    });
    ObjectRecord& o = Launch(kProjectileRollingGrenade, 300, kFloorTop - 14, 0);
    int steps = StepsUntilFreed(o, 200);
    // Up against the wall long before its 61st frame, the first that may set it off.
    EXPECT_EQ(steps, 61);
    EXPECT_LT(o.x, 320);
    EXPECT_EQ(SeRequest[kSmallBlastSound], 1);
}

TEST_F(ProjectileTest, RollingGrenadeGoesFasterOnASlope) {
    // Down from a plateau at y 360 in two slopes to the floor.
    LoadTextMap({
        "................", "................", "................", "................",
        "................", "................", "................", "................",
        "................", "######\\.........", "#######\\........", "################",
    });
    ObjectRecord& o = Launch(kProjectileRollingGrenade, 100, 360 - 14, 0);
    Step();
    while (o.groundAngle == 0 && o.frameCounter < 200) {
        Step();
        EXPECT_EQ(o.speed, 2);
    }
    ASSERT_GT(o.groundAngle, 0);
    double speed = o.speed;
    Step();
    EXPECT_EQ(o.speed, speed + 0.02);
}

TEST_F(ProjectileTest, RollingGrenadeLeavingTheViewByItsMarginIsFreedWithoutABlast) {
    ObjectRecord& o = Launch(kProjectileRollingGrenade, 300, kFloorTop - 14, 512);
    Step();
    ScrollX = -775;  // after the next step x 296 lies 479 left of the view, within the margin
    Step();
    EXPECT_EQ(o.state, 2);
    Step();
    EXPECT_EQ(o.state, 0);
    EXPECT_EQ(LiveEffects(), 0);
}

// ---- Kind 5: the dropped bomb ----

TEST_F(ProjectileTest, DroppedBombFallsStraightUnderItsGravityUntilItHitsTheGround) {
    ObjectRecord& o = Launch(kProjectileDroppedBomb, 300, 100, 512);
    Step();
    EXPECT_EQ(o.y, 100);  // it starts at rest
    EXPECT_EQ(o.angle, 0);
    Step();
    EXPECT_EQ(o.y, 100 + kDroppedBombGravity);
    Step();
    EXPECT_EQ(o.y, 100 + kDroppedBombGravity + 2 * kDroppedBombGravity);
    EXPECT_EQ(o.x, 300);
    EXPECT_EQ(o.frame, 0);
    EXPECT_GT(StepsUntilFreed(o, 200), 0);
    EXPECT_EQ(SeRequest[kMediumBlastSound], 1);
}

// ---- Kind 6: the air-strike missile ----

TEST_F(ProjectileTest, AirStrikeMissileClimbsToTheTopAndComesDownFurtherLeft) {
    ScrollX = -400;
    ObjectRecord& o = Launch(kProjectileAirStrikeMissile, 1200, 18, 768);
    Step();
    EXPECT_EQ(o.moveAngle, 768);
    Step();
    Step();
    EXPECT_NEAR(o.y, 6, 1e-9);
    Step();
    EXPECT_NEAR(o.y, 2, 1e-9);
    uint32_t before = GameRandState();
    Step();  // reaches the top
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 1);
    GameSrand(before);
    int r = GameRand();
    EXPECT_NEAR(o.x, 1200 - (r % 640 + 64), 1e-9);
    EXPECT_EQ(o.angle, 256);
    double x = o.x;
    Step();
    EXPECT_NEAR(o.y, -2 + 4, 1e-9);
    EXPECT_NEAR(o.x, x, 1e-9);
    before = GameRandState();
    for (int n = 0; n < 20; ++n) Step();
    EXPECT_EQ(GameRandState(), before);  // it turns once only
    EXPECT_EQ(o.moveAngle, 768);
}

}  // namespace
