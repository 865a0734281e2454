#include "objects/collisions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "field/player_state.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "objects/effects.h"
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

}  // namespace
