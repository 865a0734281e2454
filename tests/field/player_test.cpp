#include "field/player.h"

#include <gtest/gtest.h>

#include <cstring>

#include "field/camera.h"
#include "field/hud_board.h"
#include "field/items.h"
#include "field/player_shots.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/run_flow.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "tests/support/craft_run.h"

namespace {

// ---- The units' life ----

TEST(UnitLifeTest, TotalsCountEveryUnitButTheMaximumOnlyTheCarriedOnes) {
    StartCraftRun(0b10100);  // units 0, 2 and 4
    EXPECT_EQ(TotalLife(), 100 + 50 + 60);
    EXPECT_EQ(TotalMaxLife(), 100 + 50 + 60);
    PlayerState.weaponLife[2] = 0;
    EXPECT_EQ(TotalLife(), 160);
    EXPECT_EQ(TotalMaxLife(), 210);  // a lost unit still counts toward the maximum
}

TEST(UnitLifeTest, SettingAndHealingTouchOnlyCarriedUnitsAndStopAtEachMaximum) {
    StartCraftRun(0b00010);  // units 0 and 1
    SetUnitsLife(40);
    EXPECT_EQ(PlayerState.weaponLife[0], 40);
    EXPECT_EQ(PlayerState.weaponLife[1], 40);
    EXPECT_EQ(PlayerState.weaponLife[2], 0);
    HealUnits(55);
    EXPECT_EQ(PlayerState.weaponLife[0], 95);
    EXPECT_EQ(PlayerState.weaponLife[1], 90);  // unit 1's maximum
    EXPECT_EQ(PlayerState.weaponLife[2], 0);
    SetUnitsLife(0);
    EXPECT_EQ(TotalLife(), 0);
}

// ---- Start values ----

TEST(StartValuesTest, NewGameGivesUnitZeroItsLifeAndForgetsTheLastRun) {
    StartCraftRun(0b11110);
    PlayerState.score = 12345;
    RankValue = 7;
    PlayerState.currentWeapon = 3;
    PlayerState.weaponPower[3] = 80;
    PlayerState.totalMaxLife = 355;
    LastWeapon = 3;
    ResetForNewGame();
    const PlayerStateRecord& p = PlayerState;
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(RankValue, 0);
    EXPECT_EQ(p.currentWeapon, 0);
    EXPECT_EQ(LastWeapon, 0);
    EXPECT_EQ(p.totalMaxLife, 0);
    const int16_t maxLife[] = {100, 90, 50, 55, 60};
    for (int i = 0; i < kWeaponUnitCount; ++i) {
        EXPECT_EQ(p.weaponMaxLife[i], maxLife[i]);
        EXPECT_EQ(p.weaponPower[i], 0);
        EXPECT_EQ(p.weaponLife[i], i == 0 ? 100 : 0);
    }
    EXPECT_EQ(p.circleRadius[0], 15);
    EXPECT_EQ(p.circleDy[0], -8);
    EXPECT_EQ(p.circleRadius[1], 10);
    EXPECT_EQ(p.circleDy[1], 16);
    EXPECT_EQ(p.headHeight, 9);
    EXPECT_EQ(p.footHeight, 29);
}

TEST(StartValuesTest, StageSetUpByStage) {
    struct Case {
        int16_t stage;
        int32_t timeLeft;
        int16_t workValue;
    };
    const Case cases[] = {{1, 7200, 99}, {2, 10800, 99}, {3, 10800, 99}, {4, 14400, 99},
                          {5, 10800, 0}, {6, 10800, 7}, {7, 1234, 99}};
    for (const Case& c : cases) {
        TimeLeft = 1234;
        StageWorkValue = 99;
        InitStage(c.stage);
        EXPECT_EQ(TimeLeft, c.timeLeft) << "stage " << c.stage;
        EXPECT_EQ(StageWorkValue, c.workValue) << "stage " << c.stage;
    }
}

TEST(StartValuesTest, OnlyStageOneRestartsTheRandomSequence) {
    GameSrand(1);
    GameRand();
    uint32_t afterOne = GameRandState();
    for (int i = 0; i < 10; ++i) GameRand();
    uint32_t carried = GameRandState();
    for (int16_t stage = 2; stage <= 6; ++stage) {
        InitStage(stage);
        EXPECT_EQ(GameRandState(), carried) << "stage " << stage;
    }
    InitStage(1);
    GameRand();
    EXPECT_EQ(GameRandState(), afterOne);
}

TEST(StartValuesTest, StageSetUpEmptiesThePoolsAndSettlesTheCraftButLeavesItsPlace) {
    StartCraftRun();
    EnemyTable[83].state = 2;
    PropTable[79].kind = 5;
    ItemTable[127].state = 1;
    PopupLabelTable[7].state = 2;
    EnemyBulletTable[127].state = 2;
    PlayerShotTable[27].state = 2;
    EffectTable[511].state = 2;
    ScreenShake.amplitude = 8;
    ScreenFlashLevel = 255;
    StageFrame = SceneFrame = EndDelay = 500;
    BossState = 1;
    StageCleared = BossEngaged = 1;
    BossGaugeValue[2] = 40;
    FastForward = FrameSkip = 1;
    ReturnToTitle = 1;
    BackgroundSet = 1;
    CameraFloorY = 480;
    TimeUpAlpha = 100;
    TimeUpAlphaStep = -4;
    SaveReplayCursor = 0;
    JumpHeld = 1;
    PlayerStateRecord& p = PlayerState;
    p.x = 777;
    p.y = 333;
    p.facing = 0;
    p.lean = -4;
    p.driveDirection = -1;
    p.airFrames = 9;
    p.crouch = 11;
    p.dash = -5;
    p.knockbackSpeed = 3;
    p.wheelAngle[1] = 7;
    p.weaponHurtTimer[4] = 30;
    p.weaponLevelUpTimer[0] = 47;
    p.vy = 2;

    InitStage(3);
    EXPECT_EQ(EnemyTable[83].state, 0);
    EXPECT_EQ(PropTable[79].kind, 0);
    EXPECT_EQ(ItemTable[127].state, 0);
    EXPECT_EQ(PopupLabelTable[7].state, 0);
    EXPECT_EQ(EnemyBulletTable[127].state, 0);
    EXPECT_EQ(PlayerShotTable[27].state, 0);
    EXPECT_EQ(EffectTable[511].state, 0);
    EXPECT_EQ(ScreenShake.amplitude, 0);
    EXPECT_EQ(ScreenFlashLevel, 0);
    EXPECT_EQ(StageFrame + SceneFrame + EndDelay, 0);
    EXPECT_EQ(BossState, 0);
    EXPECT_EQ(StageCleared + BossEngaged + FastForward + FrameSkip + ReturnToTitle + BackgroundSet, 0);
    EXPECT_EQ(BossGaugeValue[2], 0);
    EXPECT_EQ(CameraFloorY, 0);
    EXPECT_EQ(TimeUpAlpha, 0);
    EXPECT_EQ(TimeUpAlphaStep, 4);
    EXPECT_EQ(SaveReplayCursor, 1);
    EXPECT_EQ(JumpHeld, 0);
    EXPECT_EQ(p.facing, 4);
    EXPECT_EQ(p.lean, 4);
    EXPECT_EQ(p.driveDirection, 0);
    EXPECT_EQ(p.airFrames, 0);
    EXPECT_EQ(p.crouch, 0);
    EXPECT_EQ(p.dash, 0);
    EXPECT_EQ(p.knockbackSpeed, 0);
    EXPECT_EQ(p.wheelAngle[0], 0);
    EXPECT_EQ(p.wheelAngle[1], 128);
    EXPECT_EQ(p.weaponHurtTimer[4], 0);
    EXPECT_EQ(p.weaponLevelUpTimer[0], 0);
    EXPECT_EQ(p.vy, 0);
    EXPECT_EQ(p.x, 777);  // the map's start marker places the craft
    EXPECT_EQ(p.y, 333);
}

// ---- Steering, facing and timers ----

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override { StartCraftRun(); }
};

TEST_F(DriveTest, LeanTurnsTheCraftThroughItsHalfAndFrontViews) {
    // From full right, holding LEFT: lean 3, 2, 1, 0, -1, -2, -3, -4.
    const int32_t facings[] = {3, 3, 2, 2, 2, 1, 1, 0, 0};
    for (int32_t facing : facings) {
        HoldActions({kActionLeft});
        UpdateDrive();
        EXPECT_EQ(PlayerState.facing, facing) << "lean " << PlayerState.lean;
    }
    EXPECT_EQ(PlayerState.lean, -4);
    EXPECT_EQ(PlayerState.directionHoldFrames, 9);
    // Letting go keeps the direction last driven.
    HoldActions({});
    UpdateDrive();
    EXPECT_EQ(PlayerState.facing, 0);
    EXPECT_EQ(PlayerState.directionHoldFrames, 0);
}

TEST_F(DriveTest, DustRisesWhenSettingOffInANewDirectionOnTheGround) {
    HoldActions({kActionRight});
    UpdateDrive();  // the first drive of the stage
    EXPECT_EQ(CountEffects(8), 1);
    HoldActions({kActionRight});
    UpdateDrive();
    EXPECT_EQ(CountEffects(8), 1);
    PlayerState.airFrames = 3;
    HoldActions({kActionLeft});
    UpdateDrive();  // turning in the air raises none
    EXPECT_EQ(CountEffects(8), 1);
    PlayerState.airFrames = 0;
    HoldActions({kActionRight});
    UpdateDrive();
    EXPECT_EQ(CountEffects(8), 2);
    const EffectRecord& dust = EffectTable[1];
    EXPECT_EQ(dust.y, PlayerState.y + 29);
}

TEST_F(DriveTest, HurtEndsAfterSixtyOneFramesAndInvincibilityAfterFifty) {
    PlayerState.hurt = 1;
    PlayerState.hurtTimer = 0;
    PlayerState.invincibleTimer = 1;
    int hurtFrames = 0;
    int invincibleFrames = 0;
    for (int i = 0; i < 100; ++i) {
        UpdateDrive();
        if (PlayerState.hurt) ++hurtFrames;
        if (PlayerState.invincibleTimer) ++invincibleFrames;
    }
    EXPECT_EQ(hurtFrames, 61);
    EXPECT_EQ(invincibleFrames, 49);  // 2 .. 50: it ends once past 50
}

// ---- Weapon change ----

class WeaponChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartCraftRun(0b10100);  // units 0, 2 and 4
        StageFrame = 200;
    }
};

TEST_F(WeaponChangeTest, FirstFrameOfTheKeyStepsToTheNextCarriedUnit) {
    const int16_t sequence[] = {2, 4, 0, 2};
    for (int16_t unit : sequence) {
        CraftFrame({kActionWeaponChange});
        EXPECT_EQ(PlayerState.currentWeapon, unit);
        EXPECT_EQ(LastWeapon, unit);
        EXPECT_EQ(RequestedSounds(), std::vector<int>{9});
        CraftFrame({kActionWeaponChange});  // still held: no change
        EXPECT_EQ(PlayerState.currentWeapon, unit);
        CraftFrame({});
    }
    EXPECT_EQ(PopupLabelTable[0].state, 0);
}

TEST_F(WeaponChangeTest, LosingTheUnitInUseSwitchesAtOnceWithItsLabel) {
    PlayerState.currentWeapon = 2;
    PlayerState.weaponLife[2] = 0;
    PlayerState.weaponLife[4] = 0;
    CraftFrame({});
    EXPECT_EQ(PlayerState.currentWeapon, 0);
    EXPECT_EQ(RequestedSounds(), std::vector<int>{9});
    EXPECT_EQ(PopupLabelTable[0].state, 1);
    EXPECT_EQ(PopupLabelTable[0].kind, 15 + 2);
    EXPECT_EQ(LastWeapon, 0);
}

TEST_F(WeaponChangeTest, AloneUnitDoesNotChangeOrSound) {
    StartCraftRun();
    StageFrame = 200;
    CraftFrame({kActionWeaponChange});
    EXPECT_EQ(PlayerState.currentWeapon, 0);
    EXPECT_TRUE(RequestedSounds().empty());
}

TEST_F(WeaponChangeTest, StartLabelOfTheUnitInUseOnTheSecondPlayFrame) {
    PlayerState.currentWeapon = 4;
    StageFrame = 160;
    CraftFrame({});
    EXPECT_EQ(PopupLabelTable[0].state, 0);
    CraftFrame({});
    EXPECT_EQ(PopupLabelTable[0].state, 1);
    EXPECT_EQ(PopupLabelTable[0].kind, 24);
}

}  // namespace
