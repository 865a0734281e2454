#include "objects/collisions.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cmath>

#include "field/items.h"
#include "field/player_shots.h"
#include "field/player_state.h"
#include "frame/game_state.h"
#include "frame/options.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "tests/support/craft_run.h"

namespace {

TEST(CirclesOverlapTest, CirclesThatOnlyTouchDoNotOverlap) {
    EXPECT_FALSE(CirclesOverlap(0, 0, 3, 4, 2, 3));
    EXPECT_TRUE(CirclesOverlap(0, 0, 3, 4, 2.001, 3));
    EXPECT_TRUE(CirclesOverlap(10, 10, 10, 10, 0.001, 0));
    EXPECT_FALSE(CirclesOverlap(10, 10, 10, 10, 0, 0));
}

// The craft carries unit 0 alone (maximum 100), so its life is a percentage.
class DamagePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartCraftRun();
        std::memset(SeRequest, 0, sizeof SeRequest);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        BossEngaged = 0;
        PlayerState.weaponPower[0] = 60;
    }
};

TEST_F(DamagePlayerTest, AHitCostsTheUnitLifeAndPowerAndStartsTheHurtState) {
    PlayerState.weaponLife[0] = 70;
    PlayerState.hurtTimer = 33;
    EXPECT_TRUE(DamagePlayer(25));
    const PlayerStateRecord& p = PlayerState;
    EXPECT_EQ(p.weaponLife[0], 45);
    EXPECT_EQ(p.weaponPower[0], 35);
    EXPECT_EQ(p.weaponHurtTimer[0], 47);
    EXPECT_EQ(p.hurt, 1);
    EXPECT_EQ(p.hurtTimer, 0);
    EXPECT_EQ(p.invincibleTimer, 1);
    EXPECT_EQ(SeRequest[10], 1);
    EXPECT_EQ(CountEffects(1), 1);

    // The hurt state refuses every further hit until the craft has recovered.
    EXPECT_FALSE(DamagePlayer(25));
    EXPECT_EQ(p.weaponLife[0], 45);
}

TEST_F(DamagePlayerTest, ALethalHitLeavesLifeAndPowerAtZeroWithoutTheLifeBarFlash) {
    PlayerState.weaponLife[0] = 20;
    PlayerState.weaponPower[0] = 10;
    EXPECT_TRUE(DamagePlayer(25));
    EXPECT_EQ(PlayerState.weaponLife[0], 0);
    EXPECT_EQ(PlayerState.weaponPower[0], 0);
    EXPECT_EQ(PlayerState.weaponHurtTimer[0], 0);
}

TEST_F(DamagePlayerTest, AnInvincibleCraftRefusesTheHit) {
    PlayerState.weaponLife[0] = 70;
    PlayerState.invincibleTimer = 12;
    EXPECT_FALSE(DamagePlayer(25));
    EXPECT_EQ(PlayerState.weaponLife[0], 70);
    EXPECT_EQ(PlayerState.hurt, 0);
    EXPECT_EQ(SeRequest[10], 0);
    EXPECT_EQ(CountEffects(1), 0);
}

TEST_F(DamagePlayerTest, TheRankFallsByTheLifeLeftExceptInABossFight) {
    struct Case {
        int16_t lifeBefore;
        int16_t difficulty;
        int16_t rankBefore;
        uint8_t boss;
        int16_t rankAfter;
    };
    // Each hit costs 25; the life left after it decides the fall.
    const Case cases[] = {
        {55, 2, 10, 0, 4},   // 30 % on HARD: 2 x 3
        {55, 2, 10, 1, 10},  // the boss fight keeps the rank
        {100, 3, 10, 0, 10}, // 75 %: no fall
        {95, 3, 10, 0, 7},   // 70 %: 3 x 1
        {78, 1, 10, 0, 8},   // 53 %: 1 x 2
        {79, 1, 10, 0, 9},   // exactly 54 %: 1 x 1
        {96, 1, 10, 0, 10},  // exactly 71 %: no fall
        {40, 1, 10, 0, 6},   // 15 %: 1 x 4
        {20, 3, 5, 0, 0},    // none left: 12 more than the rank, which stops at 0
        {20, 0, 5, 0, 5},    // EASY never loses rank
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerState.weaponLife[0] = c.lifeBefore;
        Difficulty = c.difficulty;
        RankValue = c.rankBefore;
        BossEngaged = c.boss;
        EXPECT_TRUE(DamagePlayer(25));
        EXPECT_EQ(RankValue, c.rankAfter) << "life " << c.lifeBefore << " difficulty " << c.difficulty;
    }
}

// The craft stands at (300, 200) with its circles 15 at (0, -8) and 10 at (0, 16); the view shows
// the world unshifted, so every position below is also a screen position.
class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartCraftRun(0x04);  // unit 2 beside the main unit
        ScrollX = 0;
        ScrollY = 0;
        PlayerState.x = 300;
        PlayerState.y = 200;
        std::memset(SeRequest, 0, sizeof SeRequest);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        for (int d = 0; d < kDifficultyCount; ++d) BonusTable[d][2] = (d + 1) * 200000;
        Difficulty = 1;
        StageFrame = 1001;
    }

    // A live object with one circle of radius 20 on its centre.
    static ObjectRecord& Place(ObjectRecord* table, int slot, double x, double y, int16_t mode) {
        ObjectRecord& o = table[slot];
        std::memset(&o, 0, sizeof o);
        o.state = 2;
        o.x = x;
        o.y = y;
        o.contactMode = mode;
        o.mirrorSign = 1;
        o.contactKnockback = -1;
        o.contactDamage = 20;
        o.life = 100;
        o.scoreValue = 500;
        o.viewMarginX = 100;
        o.viewMarginY = 100;
        o.hitRadius[0] = 20;
        return o;
    }

    // A shot in flight, standing still so that only its own circle counts.
    static PlayerShotRecord& Fire(int slot, double x, double y, int32_t level = 0) {
        PlayerShotRecord& s = PlayerShotTable[slot];
        std::memset(&s, 0, sizeof s);
        s.state = 2;
        s.age = 1;
        s.x = x;
        s.y = y;
        s.radius = 4;
        s.damage = 10;
        s.level = level;
        return s;
    }

    static PartRecord& AddPart(ObjectRecord& o, double x, double y, int16_t hitMode) {
        PartRecord& part = o.partsA[o.partCountA];
        o.partCountA = static_cast<int16_t>(o.partCountA + 1);
        std::memset(&part, 0, sizeof part);
        part.state = 2;
        part.x = x;
        part.y = y;
        part.hitMode = hitMode;
        part.contactDamage = 30;
        part.hitRadius[0] = 10;
        return part;
    }

    static EnemyBulletRecord& Shoot(int slot, double x, double y) {
        EnemyBulletRecord& b = EnemyBulletTable[slot];
        std::memset(&b, 0, sizeof b);
        b.state = 2;
        b.age = 1;
        b.harmful = 1;
        b.x = x;
        b.y = y;
        b.radius = 6;
        b.damage = 15;
        return b;
    }

    static uint32_t StateAfterDraws(uint32_t from, int draws) {
        uint32_t now = GameRandState();
        GameSrand(from);
        for (int i = 0; i < draws; ++i) GameRand();
        uint32_t after = GameRandState();
        GameSrand(now);
        return after;
    }
};

TEST_F(CollisionTest, ContactModesDecideWhatShotsAndTheCraftDo) {
    struct Case {
        int16_t mode;
        bool shotEnds;
        bool hurts;
        bool pushes;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, false, false, true}, {2, true, true, false},  {3, true, true, true},
        {4, true, false, true},   {5, true, true, true},   {6, true, false, false}, {7, true, true, true},
        {8, true, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        ObjectRecord& o = Place(EnemyTable, 5, 300, 200, c.mode);
        PlayerShotRecord& s = Fire(3, 300, 200);
        uint32_t before = GameRandState();
        CheckEnemyTable(EnemyTable, kEnemyTableCount);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(s.state, c.shotEnds ? 3 : 2);
        EXPECT_EQ(o.life, c.hurts ? 90 : 100);
        EXPECT_EQ(o.hitFlash, c.hurts ? 128 : 0);
        EXPECT_EQ(s.bigBurst, c.hurts ? 1 : 0);
        EXPECT_EQ(SeRequest[8], c.hurts ? 1 : 0);
        EXPECT_EQ(CountEffects(18), c.hurts ? 1 : 0);
        EXPECT_EQ(GameRandState(), StateAfterDraws(before, c.hurts ? 1 : 0));
        EXPECT_EQ(PlayerState.knockbackSpeed, c.pushes ? 4 : 0);
        // Touching pushes but never costs life without harmfulOnContact.
        EXPECT_EQ(PlayerState.weaponLife[0], 100);
    }
}

TEST_F(CollisionTest, SparkKindFollowsTheShotLevelAndTakesTheFrameDrawForItsRotation) {
    Place(EnemyTable, 0, 300, 200, 2);
    Fire(0, 300, 200, 4);
    uint32_t before = GameRandState();
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    ASSERT_EQ(CountEffects(20), 1);
    GameSrand(before);
    EXPECT_EQ(EffectTable[0].rotation, GameRand() % 1024);
    EXPECT_EQ(EffectTable[0].x, 300);
}

TEST_F(CollisionTest, LifeAtExactlyZeroSurvivesAndTheNextHitKillsForScore) {
    ObjectRecord& o = Place(EnemyTable, 9, 300, 200, 2);
    o.life = 10;
    Difficulty = 2;
    Fire(0, 300, 200);
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    EXPECT_EQ(o.life, 0);
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(PlayerState.score, 0);

    // Two shots in the same pass: the first kills, the second finds no live object and flies on.
    Fire(0, 300, 200);
    PlayerShotRecord& second = Fire(1, 300, 200);
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    EXPECT_EQ(o.life, -10);
    EXPECT_EQ(o.state, 3);
    EXPECT_EQ(PlayerState.score, 3 * 500);
    EXPECT_EQ(second.state, 2);
}

TEST_F(CollisionTest, KillScoreStopsAtTheCap) {
    ObjectRecord& o = Place(WaveEnemyTable, 0, 300, 200, 2);
    o.life = 0;
    PlayerState.score = 99999000;
    DamageEnemy(WaveEnemyTable, 0, 1);
    EXPECT_EQ(o.state, 3);
    EXPECT_EQ(PlayerState.score, 99999999);
}

TEST_F(CollisionTest, ShotTestsCircleBodyAndSolidPartsInTurn) {
    struct Case {
        const char* name;
        uint8_t bodyTakesDamage;
        int16_t shotAge;
        int32_t objectState;
        double shotX;
        int16_t expected;
    };
    // Object at (200, 100): circle 20 on it, body 10 x 10 centred 60 to its right, a solid part 120 to its right.
    const Case cases[] = {
        {"circle", 1, 1, 2, 210, 1},
        {"body that takes damage", 1, 1, 2, 265, 1},
        {"body that does not", 0, 1, 2, 265, 2},
        {"solid part", 1, 1, 2, 322, 2},
        {"between them", 1, 1, 2, 240, 0},
        {"shot not yet aged", 1, 0, 2, 210, 0},
        {"object not live", 1, 1, 1, 210, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ObjectRecord& o = Place(EnemyTable, 2, 200, 100, 3);
        o.state = c.objectState;
        o.bodyHalfW = 10;
        o.bodyHalfH = 10;
        o.bodyDx = 60;
        o.bodyTakesDamage = c.bodyTakesDamage;
        AddPart(o, 320, 100, 2);
        PlayerShotRecord& s = Fire(0, c.shotX, 100);
        s.age = c.shotAge;
        EXPECT_EQ(ShotHitsEnemy(EnemyTable, 0, 2), c.expected) << c.name;
    }
}

TEST_F(CollisionTest, SolidPartsStopShotsUnharmedAndHurtingPartsLetThemThrough) {
    ObjectRecord& o = Place(EnemyTable, 0, 100, 100, 3);
    o.hitRadius[0] = 0;
    // A solid part's cleared circles still stand at the part itself.
    PartRecord& solid = AddPart(o, 400, 100, 2);
    std::memset(solid.hitRadius, 0, sizeof solid.hitRadius);
    AddPart(o, 500, 100, 1);
    PlayerShotRecord& stopped = Fire(0, 402, 100);
    PlayerShotRecord& through = Fire(1, 500, 100);
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    EXPECT_EQ(stopped.state, 3);
    EXPECT_EQ(stopped.bigBurst, 0);
    EXPECT_EQ(through.state, 2);
    EXPECT_EQ(o.life, 100);
    EXPECT_EQ(SeRequest[8], 0);
}

TEST_F(CollisionTest, PartCirclesMirrorForShotsButNotForTheCraft) {
    // A right-facing owner; its part's circle sits 30 px ahead of the part as drawn facing left.
    ObjectRecord& o = Place(EnemyTable, 0, 100, 100, 3);
    o.hitRadius[0] = 0;
    o.mirrorSign = -1;
    PartRecord& part = AddPart(o, 270, 200, 2);
    part.hitDx[0] = 30;
    part.hitRadius[0] = 8;
    for (int k = 1; k < kPartHitCircleCount; ++k) part.hitDx[k] = 30;
    EXPECT_EQ(RotatedScaledX(-1, 270, 30, 0, 0), 240);

    Fire(0, 240, 200);
    EXPECT_EQ(ShotHitsEnemy(EnemyTable, 0, 0), 2);
    Fire(0, 300, 200);
    EXPECT_EQ(ShotHitsEnemy(EnemyTable, 0, 0), 0);
    // Against the craft at (300, 200) the circle stays at +30.
    EXPECT_EQ(PartHitsPlayer(o.partsA, 0), 2);
    PlayerState.x = 240;
    EXPECT_EQ(PartHitsPlayer(o.partsA, 0), 0);
}

TEST_F(CollisionTest, CirclesAndObjectsOffTheViewAreLeftOut) {
    // A circle whose centre lies beyond the view by more than its radius is passed over.
    Place(EnemyTable, 0, 700, 200, 3);
    Fire(0, 700, 200);
    EXPECT_EQ(ShotHitsEnemy(EnemyTable, 0, 0), 0);
    // An object that waits off screen meets nothing, even a craft standing in it.
    ObjectRecord& waiting = Place(EnemyTable, 1, 300, 200, 3);
    waiting.onlyOnScreen = 1;
    waiting.viewMarginX = 0;
    waiting.x = -60;
    waiting.hitDx[0] = 360;
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    EXPECT_EQ(PlayerState.knockbackSpeed, 0);
    waiting.onlyOnScreen = 0;
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    EXPECT_EQ(PlayerState.knockbackSpeed, 4);
}

TEST_F(CollisionTest, HomingShotsTakeTheNearestCentreOfObjectsTheyMayHurt) {
    struct Case {
        int16_t contactMode;
        int16_t homingMode;
        double heldX;
        int16_t expectedMode;
        double expectedX;
    };
    // Circles at x 420 and 380 of an object at 400, and the body centre at 360; the shot at 100 misses all.
    const Case cases[] = {
        {3, 1, 0, 2, 360},    // the first centre is taken, then each nearer one
        {3, 2, 200, 2, 200},  // a target nearer than all of them is kept
        {3, 2, 900, 2, 360},
        {4, 1, 0, 1, 0},      // objects that shots cannot hurt are no targets
        {6, 2, 900, 2, 900},
        {3, 0, 0, 0, 0},      // a shot that does not home is left alone
    };
    for (const Case& c : cases) {
        SetUp();
        ObjectRecord& o = Place(EnemyTable, 0, 400, 100, c.contactMode);
        o.hitRadius[0] = 5;
        o.hitDx[0] = 20;
        o.hitRadius[1] = 5;
        o.hitDx[1] = -20;
        o.bodyHalfW = 5;
        o.bodyHalfH = 5;
        o.bodyDx = -40;
        PlayerShotRecord& s = Fire(0, 100, 100);
        s.homingMode = c.homingMode;
        s.targetX = c.heldX;
        s.targetY = 100;
        EXPECT_EQ(ShotHitsEnemy(EnemyTable, 0, 0), 0);
        EXPECT_EQ(s.homingMode, c.expectedMode) << c.contactMode << " " << c.heldX;
        EXPECT_EQ(s.targetX, c.expectedX) << c.contactMode << " " << c.heldX;
    }
}

TEST_F(CollisionTest, KnockbackCodesPushTheCraftAndTheObjectApart) {
    struct Case {
        int16_t code;
        int32_t airFrames;  // of both the craft and the object
        int16_t craftAngle;
        double craftSpeed;
        bool clearsVy;
        int16_t objectAngle;
    };
    const Case cases[] = {
        // Angle codes: the craft goes the opposite way, never downward, and flat on the ground.
        {100, 0, 512, 4, true, 0},
        {100, 5, 524, 4, true, 0},
        {300, 0, 0, 4, true, 512},
        {300, 5, 998, 4, true, 512},
        {700, 0, 0, 4, true, 512},
        {700, 5, 0, 4, true, 535},
        {900, 0, 512, 4, true, 0},
        {900, 5, 512, 4, true, 1009},
        // Coded pushes: 768 + 512 flattens past a full turn to 32, just below the horizontal.
        {2768, 0, 32, 4, true, 512},
        {2768, 5, 32, 4, true, 768},
        {4000, 0, 512, 4, false, 0},
        // The bands skip the restriction: on the ground too the push keeps its slant.
        {6100, 0, 524, 8, false, 0},
        {8000, 5, 512, 12, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ObjectRecord& o = Place(EnemyTable, 4, 300, 200, 3);
        o.contactKnockback = c.code;
        o.airFrames = c.airFrames;
        o.vx = 1.5;
        o.vy = -2;
        PlayerState.airFrames = c.airFrames;
        PlayerState.vx = 3;
        PlayerState.vy = -2;
        CheckEnemyTable(EnemyTable, kEnemyTableCount);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PlayerState.knockbackAngle, c.craftAngle);
        EXPECT_EQ(PlayerState.knockbackSpeed, c.craftSpeed);
        EXPECT_EQ(PlayerState.vx, 0);
        EXPECT_EQ(PlayerState.vy, c.clearsVy ? 0 : -2);
        EXPECT_EQ(o.knockbackAngle, c.objectAngle);
        EXPECT_EQ(o.knockbackSpeed, 4);
        EXPECT_EQ(o.vx, 0);
        EXPECT_EQ(o.vy, 0);
    }
}

TEST_F(CollisionTest, OnTheGroundABodyAboveStillPushesStraightAside) {
    ObjectRecord& o = Place(EnemyTable, 0, 320, 170, 3);  // above and to the right
    PlayerState.hurt = 1;                                  // pushes do not wait for the hurt state
    PlayerState.invincibleTimer = 5;
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    EXPECT_EQ(PlayerState.knockbackAngle, 512);
    EXPECT_EQ(PlayerState.knockbackSpeed, 4);
    EXPECT_EQ(o.knockbackAngle, 0);
    // A dead craft is not pushed by bodies.
    SetUp();
    Place(EnemyTable, 0, 320, 170, 3);
    PlayerState.weaponLife[0] = 0;
    PlayerState.weaponLife[2] = 0;
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    EXPECT_EQ(PlayerState.knockbackSpeed, 0);
}

TEST_F(CollisionTest, AHarmfulBodyHurtsTheCraftOnceButWearsItselfDownEveryFrame) {
    ObjectRecord& o = Place(ProjectileObjectTable, 3, 300, 200, 3);
    o.harmfulOnContact = 1;
    o.life = 120;
    CheckEnemyTable(ProjectileObjectTable, kProjectileObjectTableCount);
    EXPECT_EQ(PlayerState.weaponLife[0], 80);
    EXPECT_EQ(PlayerState.knockbackSpeed, 0);
    EXPECT_EQ(o.life, 70);
    CheckEnemyTable(ProjectileObjectTable, kProjectileObjectTableCount);
    EXPECT_EQ(PlayerState.weaponLife[0], 80);
    EXPECT_EQ(o.life, 20);
    EXPECT_EQ(o.state, 2);
    CheckEnemyTable(ProjectileObjectTable, kProjectileObjectTableCount);
    EXPECT_EQ(o.life, 0);
    EXPECT_EQ(o.state, 3);
    // Worn down, not shot down: no score.
    EXPECT_EQ(PlayerState.score, 0);
}

TEST_F(CollisionTest, PartsHurtOrPushTheCraftAwayFromTheirOwnersFront) {
    struct Case {
        int16_t hitMode;
        int32_t facing;
        int16_t lifeAfter;
        double speed;
        int16_t angle;
    };
    const Case cases[] = {
        {1, 0, 70, 0, 0},
        {2, 0, 100, 4, 512},
        {2, 1, 100, 4, 0},
        {0, 0, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ObjectRecord& o = Place(EnemyTable, 0, 100, 100, 0);
        o.facing = c.facing;
        AddPart(o, 300, 200, c.hitMode);
        PlayerState.knockbackAngle = 77;
        PlayerState.vx = 2;
        PlayerState.vy = 2;
        CheckEnemyTable(EnemyTable, kEnemyTableCount);
        SCOPED_TRACE(c.hitMode * 10 + c.facing);
        EXPECT_EQ(PlayerState.weaponLife[0], c.lifeAfter);
        EXPECT_EQ(PlayerState.knockbackSpeed, c.speed);
        if (c.speed > 0) {
            EXPECT_EQ(PlayerState.knockbackAngle, c.angle);
            EXPECT_EQ(PlayerState.vx, 0);
            EXPECT_EQ(PlayerState.vy, 0);
        }
    }
}

TEST_F(CollisionTest, PartsBeyondTheirOwnersMarginsAndOfDeadCraftsStillFollowTheRules) {
    // The part itself lies beyond the owner's margins although its circle reaches into the view.
    ObjectRecord& o = Place(EnemyTable, 0, 100, 100, 0);
    PartRecord& part = AddPart(o, 780, 200, 2);
    part.hitDx[0] = -480;
    EXPECT_EQ(PartHitsPlayer(o.partsA, 0), 2);
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    EXPECT_EQ(PlayerState.knockbackSpeed, 0);
    // A solid part pushes even a craft without life.
    part.x = 300;
    part.hitDx[0] = 0;
    PlayerState.weaponLife[0] = 0;
    PlayerState.weaponLife[2] = 0;
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    EXPECT_EQ(PlayerState.knockbackSpeed, 4);
}

TEST_F(CollisionTest, OnlyTheFirstBulletToReachTheCraftInAFrameBursts) {
    Shoot(7, 300, 195);
    Shoot(20, 300, 215);
    CheckBulletsVsPlayer();
    EXPECT_EQ(EnemyBulletTable[7].state, 3);
    EXPECT_EQ(EnemyBulletTable[20].state, 2);
    EXPECT_EQ(PlayerState.weaponLife[0], 85);
    EXPECT_EQ(PlayerState.hurt, 1);

    // Invincible: nothing is tested. Hurt but no longer invincible: the bullet bursts harmlessly.
    PlayerState.invincibleTimer = 3;
    CheckBulletsVsPlayer();
    EXPECT_EQ(EnemyBulletTable[20].state, 2);
    PlayerState.invincibleTimer = 0;
    CheckBulletsVsPlayer();
    EXPECT_EQ(EnemyBulletTable[20].state, 3);
    EXPECT_EQ(PlayerState.weaponLife[0], 85);
}

TEST_F(CollisionTest, BulletsThatCannotHitAreSkipped) {
    struct Case {
        const char* name;
        int32_t state;
        int32_t age;
        uint8_t harmful;
        bool hits;
    };
    const Case cases[] = {
        {"flying", 2, 1, 1, true},       {"just spawned", 1, 1, 1, true}, {"not aged", 2, 0, 1, false},
        {"decoration", 2, 1, 0, false},  {"ending", 3, 1, 1, false},      {"bursting", 4, 1, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        EnemyBulletRecord& b = Shoot(0, 300, 195);
        b.state = c.state;
        b.age = c.age;
        b.harmful = c.harmful;
        CheckBulletsVsPlayer();
        EXPECT_EQ(PlayerState.weaponLife[0], c.hits ? 85 : 100) << c.name;
    }
}

TEST_F(CollisionTest, ShotsBreakCratesOneShotPerCratePerFrame) {
    ItemCarrierRecord& crate = ItemCarrierTable[2];
    crate.state = 2;
    crate.x = 400;
    crate.y = 300;
    crate.life = 15;
    crate.hitRadius = 20;
    crate.viewMarginX = 40;
    crate.viewMarginY = 40;
    PlayerShotRecord& first = Fire(4, 410, 300, 2);
    PlayerShotRecord& second = Fire(9, 405, 300);
    uint32_t before = GameRandState();
    CheckShotsVsCrates();
    EXPECT_EQ(first.state, 3);
    EXPECT_EQ(first.bigBurst, 1);
    EXPECT_EQ(second.state, 2);
    EXPECT_EQ(crate.life, 5);
    EXPECT_EQ(crate.state, 2);
    EXPECT_EQ(SeRequest[8], 1);
    EXPECT_EQ(CountEffects(19), 1);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 1));

    // Life 0 still stands; below 0 the crate breaks.
    second.damage = 5;
    CheckShotsVsCrates();
    EXPECT_EQ(crate.life, 0);
    EXPECT_EQ(crate.state, 2);
    Fire(0, 400, 300);
    CheckShotsVsCrates();
    EXPECT_EQ(crate.state, 3);

    // A crate beyond the view by more than its margins is out of reach.
    crate.state = 2;
    crate.x = 700;
    PlayerShotRecord& far = Fire(0, 700, 300);
    CheckShotsVsCrates();
    EXPECT_EQ(far.state, 2);
}

TEST_F(CollisionTest, SparksDrawInTableOrderThenCrateOrder) {
    // Shot slots run against the tables' order, so only the pass order sets the draws.
    Fire(0, 100, 300);  // the crate
    Fire(1, 200, 300);  // the projectile
    Fire(2, 400, 300);  // the wave enemy
    Fire(3, 500, 300);  // the enemy
    ItemCarrierRecord& crate = ItemCarrierTable[0];
    crate.state = 2;
    crate.x = 100;
    crate.y = 300;
    crate.life = 50;
    crate.hitRadius = 10;
    Place(ProjectileObjectTable, 0, 200, 300, 3);
    Place(WaveEnemyTable, 0, 400, 300, 3);
    Place(EnemyTable, 0, 500, 300, 3);
    uint32_t before = GameRandState();
    UpdateCollisions();
    const double order[] = {500, 400, 200, 100};
    GameSrand(before);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(EffectTable[i].x, order[i]);
        EXPECT_EQ(EffectTable[i].rotation, GameRand() % 1024);
    }
}

TEST_F(CollisionTest, AnExpiredTimeDrainsTheUnitInUseEveryTenthFrame) {
    struct Case {
        const char* name;
        int32_t timeLeft;
        int32_t stageFrame;
        uint8_t cleared;
        int32_t hurt;
        int16_t lifeAfter;
    };
    const Case cases[] = {
        {"tenth frame", 0, 1000, 0, 0, 99},     {"while hurt", 0, 1010, 0, 1, 99},
        {"other frames", 0, 1005, 0, 0, 100},   {"time left", 1, 1000, 0, 0, 100},
        {"stage cleared", 0, 1000, 1, 0, 100},
    };
    for (const Case& c : cases) {
        SetUp();
        TimeLeft = c.timeLeft;
        StageFrame = c.stageFrame;
        StageCleared = c.cleared;
        PlayerState.hurt = c.hurt;
        UpdateCollisions();
        EXPECT_EQ(PlayerState.weaponLife[0], c.lifeAfter) << c.name;
        EXPECT_EQ(PlayerState.weaponLife[2], 50) << c.name;
        EXPECT_EQ(PlayerState.hurt, c.hurt) << c.name;
    }
}

TEST_F(CollisionTest, TheDrainStopsAtZeroSoAnEmptiedUnitNeverCostsTheOthers) {
    // A bullet empties the unit in use on a drain frame; unit 2 keeps the craft alive.
    TimeLeft = 0;
    StageFrame = 1000;
    PlayerState.weaponLife[0] = 15;
    PlayerState.weaponLife[2] = 1;
    Shoot(0, 300, 195);
    UpdateCollisions();
    EXPECT_EQ(PlayerState.weaponLife[0], 0);
    EXPECT_EQ(TotalLife(), 1);
}

TEST(FlattenAngleTest, PushesLeanTowardTheHorizontal) {
    const int16_t cases[][2] = {
        {0, 0},     {100, 12},  {255, 31},   {256, 256}, {300, 486}, {511, 512}, {512, 512},  {600, 523},
        {768, 768}, {800, 996}, {1023, 0},   {1280, 32}, {-100, 1012},
    };
    for (const auto& c : cases) EXPECT_EQ(FlattenAngle(c[0]), c[1]) << c[0];
}

TEST(SweptCircleHitTest, FastMoversAreSampledOneSpeedBackAlongTheAngleTakenAsRadians) {
    struct Case {
        const char* name;
        double x2;
        double y2;
        double speed;
        double angle;
        bool hit;
    };
    // Mover at the origin, radii 4 and 6.
    const Case cases[] = {
        {"slow, overlapping", 9.9, 0, 5, 0, true},
        {"slow, just touching", 10, 0, 5, 0, false},
        {"slow, behind", -12, 0, 5, 0, false},
        {"fast, one speed back", -35, 0, 40, 0, true},
        {"fast, ahead", 35, 0, 40, 0, false},
        // Angle 100 points down and right, but as radians it samples toward the lower left;
        {"fast, off its path", -34, 20, 40, 100, true},
        // and where the shot really came from is missed.
        {"fast, where it came from", -33, -23, 40, 100, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SweptCircleHit(0, 0, c.x2, c.y2, 4, 6, c.speed, c.angle), c.hit) << c.name;
}

TEST(SweptCircleHitTest, ZeroReachOrEndlessSpeedStillEnds) {
    EXPECT_FALSE(SweptCircleHit(0, 0, 0, 0, 0, 0, 5, 0));
    EXPECT_FALSE(SweptCircleHit(0, 0, 50, 0, 4, 6, INFINITY, 0));
    EXPECT_TRUE(SweptCircleHit(0, 0, 5, 0, 4, 6, NAN, 0));
}

TEST(BoxesOverlapTest, TouchingEdgesCount) {
    EXPECT_TRUE(BoxesOverlap(0, 0, 10, 5, 4, 2, 6, 3));
    EXPECT_FALSE(BoxesOverlap(0, 0, 10.01, 5, 4, 2, 6, 3));
    EXPECT_FALSE(BoxesOverlap(0, 0, 10, -5.01, 4, 2, 6, 3));
}

}  // namespace
