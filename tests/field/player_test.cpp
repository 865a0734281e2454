/*
 * Drives the craft's rules by writing the global game state, running code and reading the same
 * globals back. StartCraftRun comes first and gives a test its run. The early tests then call a
 * single function such as InitStage or UpdateDrive, while the later ones go through CraftFrame,
 * which plays one frame with the given actions held. CraftTest adds a text map of 40-pixel cells
 * and a craft at rest on its floor. State carries over from frame to frame, so the order of
 * assignments and frames matters, and positions are mostly compared exactly, without a tolerance.
 */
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
#include "frame/frame_loop.h"
#include "tests/support/craft_run.h"
#include "tests/support/text_map.h"

namespace {

// ---- The units' life ----

TEST(UnitLifeTest, TotalsCountEveryUnitButTheMaximumOnlyTheCarriedOnes) {
    // Bit n of the mask adds unit n, and unit 0 comes along although its bit is clear. 0b10100 has
    // bits 2 and 4 set, so the total is 100 + 50 + 60 = 210.
    StartCraftRun(0b10100);  // units 0, 2 and 4
    EXPECT_EQ(TotalLife(), 100 + 50 + 60);
    EXPECT_EQ(TotalMaxLife(), 100 + 50 + 60);
    // Losing unit 2 takes its 50 out of the living total, 210 - 50 = 160, and leaves the maximum
    // alone. Zero life can therefore mean a lost unit or one never carried.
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
    // The heal is added and capped unit by unit: 40 + 55 = 95 fits under unit 0's 100, while unit
    // 1 stops at 90 and its excess 5 does not pass to unit 0.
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
    // Maxima are filled in for units that have no life yet, so a non-zero maximum does not mean
    // that a unit is carried.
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
    // 1234 and 99 are marks that show which values a stage leaves alone. Stages 1 to 4 set the
    // time but keep 99, stages 5 and 6 set both, and stage 7 keeps both.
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
    // The extra draws above moved the sequence away from its start. One draw after this set-up
    // must land on the state that seed 1 gives after one draw, which a sequence merely carried on
    // would miss.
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
    // The step and the cursor reset to values other than zero, 4 and 1, so a plain zero fill of
    // the state would fail here.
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
    // The lean moves one step a frame and stops at -4, and the facing is read from it in bands: 3
    // and 2 give 3, 1 to -1 give 2, -2 and -3 give 1, -4 gives 0. The ninth frame finds the lean
    // at its end but still adds to the hold count.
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
    // The turn in the air raised nothing but still counted as a turn, so right is a new direction
    // again and brings the second puff.
    HoldActions({kActionRight});
    UpdateDrive();
    EXPECT_EQ(CountEffects(8), 2);
    const EffectRecord& dust = EffectTable[1];
    EXPECT_EQ(dust.y, PlayerState.y + 29);
}

TEST_F(DriveTest, HurtEndsAfterSixtyOneFramesAndInvincibilityAfterFifty) {
    PlayerState.hurt = 1;
    PlayerState.hurtTimer = 0;
    // The timer is its own flag, with zero meaning not invincible, so it is started at 1. It reads
    // 2 after the first update and 50 after the 49th, and the next update clears it.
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
        // Frame 200 lies past the start label, which comes up when frame 161 is played, so the
        // popup table stays empty unless a change fills it.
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
        // A frame without the key has to come between two presses, or the second would count as
        // still held.
        CraftFrame({});
    }
    EXPECT_EQ(PopupLabelTable[0].state, 0);
}

TEST_F(WeaponChangeTest, LosingTheUnitInUseSwitchesAtOnceWithItsLabel) {
    PlayerState.currentWeapon = 2;
    // With units 2 and 4 both at zero, the step from 2 passes 3 and 4 and wraps to 0, the one unit
    // with life left. No key is held, so the loss alone causes the switch.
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

// ---- Driving on a small stage ----

// 48 by 12 cells: a floor along row 11 with a pit under columns 30 to 33, a hill of a rising slope,
// a block and a falling slope at columns 12 to 14, and a one-cell wall at column 20.
const std::vector<std::string> kStage = {
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "............/#\\.....#...........................",
    "##############################....##############",
};

// The single-precision 2.4 written out as a double. A plain 2.4 would miss the exact comparisons
// below from the first step on.
constexpr double kDrive = 2.4000000953674316;
constexpr double kGround = 411;  // the floor's top at 440, less the craft's 29 below its position

// The craft at the start cell of column 3, dropped to the floor on the first play frame.
class CraftTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartCraftRun();
        LoadTextMap(kStage);
        ClearMapMarkers();
        PlayerState.x = 140;
        PlayerState.y = 371;
        StageFrame = 160;
        CraftFrame();
        ASSERT_EQ(PlayerState.y, kGround);
        ASSERT_EQ(PlayerState.airFrames, 0);
    }
    // Puts the craft on the floor at x, in a frame where nothing else happens.
    void StandAt(double x) {
        PlayerState.x = x;
        PlayerState.y = kGround;
        // Centres the view on the new place: screen x is x plus ScrollX, so x 400 gives ScrollX
        // -80 and screen x 320. With the old scroll, the view limit could pull the craft away from
        // where it was put.
        ScrollX = 320 - x;
        CraftFrame();
    }
};

TEST_F(CraftTest, DrivesAtTheSinglePrecisionSpeedAndTurnsItsWheels) {
    double x = PlayerState.x;
    for (int i = 0; i < 30; ++i) {
        CraftFrame({kActionRight});
        // The expected place grows by the same repeated addition as the craft's, so both gather
        // the same rounding. A single product of 30 and kDrive could differ in the last digits.
        x += kDrive;
        ASSERT_EQ(PlayerState.x, x) << "frame " << i;
        ASSERT_EQ(PlayerState.y, kGround);
        ASSERT_EQ(PlayerState.moveCode, 2);
    }
    EXPECT_EQ(PlayerState.x, 212.00000286102295);
    EXPECT_EQ(PlayerState.facing, 4);
    EXPECT_EQ(CountEffects(8), 1);  // one dust puff as it set off
    EXPECT_EQ(PlayerState.wheelAngle[0], 30 * 10);
    EXPECT_EQ(PlayerState.wheelAngle[1], 128 + 30 * 10);
    CraftFrame();
    EXPECT_EQ(PlayerState.moveCode, 0);
}

TEST_F(CraftTest, ViewLimitKeepsTheCraftTwentyPixelsInside) {
    // 60 frames would carry the craft 144 pixels, from 140 to about -4. It meets the limit after
    // about 50 and is then held at exactly 20 while the key stays down.
    for (int i = 0; i < 60; ++i) CraftFrame({kActionLeft});
    EXPECT_EQ(PlayerState.x, 20);
    EXPECT_EQ(PlayerState.facing, 0);
}

TEST_F(CraftTest, HeldJumpRisesEightyPixelsThenFallsBackAndLands) {
    std::vector<double> ys;
    int landedAt = 0;
    // Ends on the first frame that leaves airFrames at zero, so the craft must already count as
    // airborne after frame 1. If it does not land within 120 frames, landedAt stays 0 and the
    // check below fails.
    for (int frame = 1; frame <= 120 && landedAt == 0; ++frame) {
        CraftFrame({kActionJump});
        ys.push_back(PlayerState.y);
        if (frame == 1) {
            EXPECT_EQ(RequestedSounds(), std::vector<int>{31});
            EXPECT_EQ(PlayerState.suspension, 12);
        }
        if (PlayerState.airFrames == 0) landedAt = frame;
    }
    // The rise is a steady 4 a frame without gravity, so frame 20 is at 411 - 80 = 331. Frame 21
    // still moves up, but by 3.85.
    for (int frame = 1; frame <= 20; ++frame) EXPECT_EQ(ys[frame - 1], kGround - 4 * frame) << "frame " << frame;
    EXPECT_EQ(ys[20], 331 - 4 + 0.15000000596046448);  // gravity from the 21st frame
    EXPECT_EQ(landedAt, 89);
    EXPECT_EQ(PlayerState.y, kGround);
    EXPECT_EQ(RequestedSounds(), std::vector<int>{32});
    EXPECT_EQ(PlayerState.landBounce, 12);
    EXPECT_EQ(CountEffects(8), 1);  // the landing's dust
    CraftFrame({kActionJump});  // still held: no second jump
    EXPECT_EQ(PlayerState.airFrames, 0);
    EXPECT_EQ(PlayerState.landBounce, 11);
}

TEST_F(CraftTest, LettingGoOfJumpBringsGravityBackAtOnce) {
    for (int i = 0; i < 5; ++i) CraftFrame({kActionJump});
    EXPECT_EQ(PlayerState.y, kGround - 20);
    CraftFrame();
    // Letting go does not cut the upward speed, it ends the rise without gravity: the speed goes
    // from -4 to about -3.85 in that same frame, and the craft still climbs.
    EXPECT_EQ(PlayerState.vy, -4 + 0.15000000596046448);
    EXPECT_EQ(PlayerState.y, kGround - 24 + 0.15000000596046448);
    CraftFrame({kActionJump});  // pressed again in the air: no jump
    EXPECT_TRUE(RequestedSounds().empty());
}

TEST_F(CraftTest, WheelsHangWhileRisingFastAndTuckInOnTheWay) {
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        CraftFrame({kActionJump});
        most = std::max<int>(most, PlayerState.wheelDrop);
    }
    EXPECT_EQ(most, 6);
    for (int i = 0; i < 40; ++i) CraftFrame();
    EXPECT_EQ(PlayerState.wheelDrop, 0);
}

TEST_F(CraftTest, CrouchDepthsDownAndUp) {
    // The craft sinks by 6, 3 and 2 and rests at 11, but rises by 3 a frame, with the last step
    // shortened so that it ends at 0. Down on the ground leaves the aim level, whereas in the air
    // it lowers it.
    const int16_t down[] = {6, 9, 11, 11};
    for (int16_t depth : down) {
        CraftFrame({kActionDown});
        EXPECT_EQ(PlayerState.crouch, depth);
        EXPECT_EQ(PlayerState.circleDy[0], depth);
        EXPECT_EQ(PlayerState.aimAngle, 0);
    }
    const int16_t up[] = {8, 5, 2, 0};
    for (int16_t depth : up) {
        CraftFrame();
        EXPECT_EQ(PlayerState.crouch, depth);
    }
    // Crouched, the craft drives at the single-precision 1.6.
    CraftFrame({kActionDown});
    double x = PlayerState.x;
    CraftFrame({kActionDown, kActionRight});
    EXPECT_EQ(PlayerState.x, x + 1.600000023841858);
}

TEST_F(CraftTest, JumpWhileCrouchedDashesFifteenFramesTowardTheFacing) {
    CraftFrame({kActionDown});
    CraftFrame({kActionDown});
    double start = PlayerState.x;
    CraftFrame({kActionDown, kActionJump});
    EXPECT_EQ(PlayerState.dash, 15);
    // The press only arms the dash. The craft moves from the next frame on, for 15 frames, and the
    // five further frames of the loop show that it stops although Down is still held.
    EXPECT_EQ(PlayerState.x, start);
    EXPECT_EQ(PlayerState.airFrames, 0);  // no jump
    EXPECT_TRUE(RequestedSounds().empty());
    EXPECT_EQ(CountEffects(8), 1);
    int moving = 0;
    for (int i = 0; i < 20; ++i) {
        double before = PlayerState.x;
        CraftFrame({kActionDown});
        if (PlayerState.x != before) ++moving;
    }
    EXPECT_EQ(moving, 15);
    EXPECT_EQ(PlayerState.x, 200.50000035762778);
    EXPECT_EQ(PlayerState.dash, 0);
}

TEST_F(CraftTest, DashGoesTheHeldWayKeepsTheCraftDuckedAndSteeringAgainstItEndsIt) {
    CraftFrame({kActionDown});
    CraftFrame({kActionDown, kActionLeft, kActionJump});
    // The sign of the counter is the direction. The craft has barely begun to turn from the right,
    // so the held key wins over the facing.
    EXPECT_EQ(PlayerState.dash, -15);
    CraftFrame({kActionLeft});
    EXPECT_EQ(PlayerState.dash, -14);
    EXPECT_EQ(PlayerState.crouch, 11);  // released DOWN, but the dash ducks it again
    CraftFrame({kActionRight});
    EXPECT_EQ(PlayerState.dash, 0);
}

TEST_F(CraftTest, CrouchedPressAtHalfFacingWithoutDirectionOnlyRaisesDust) {
    PlayerState.lean = 0;
    // With no last direction to follow, the lean stays at 0 and the facing at 2, the middle view
    // that gives no side to dash toward.
    PlayerState.driveDirection = 0;
    CraftFrame({kActionDown});
    ASSERT_EQ(PlayerState.facing, 2);
    int dust = CountEffects(8);
    CraftFrame({kActionDown, kActionJump});
    EXPECT_EQ(PlayerState.dash, 0);
    EXPECT_EQ(CountEffects(8), dust + 1);
}

TEST_F(CraftTest, TurningMirrorsTheAimOnceFullyFacedAndAimsUpStepByStep) {
    StandAt(400);
    PlayerState.aimAngle = 0;
    const int32_t facings[] = {3, 3, 2, 2, 2, 1, 1, 0};
    for (int32_t facing : facings) {
        CraftFrame({kActionLeft});
        EXPECT_EQ(PlayerState.facing, facing);
        EXPECT_EQ(PlayerState.aimAngle, facing == 0 ? 512 : 0);  // it stands still until fully faced
    }
    // Angles run 1024 to the turn and grow clockwise on the screen, so aiming up adds on the left
    // side: two steps of 64 from 512, then a stop at 640.
    const int16_t upward[] = {576, 640, 640};
    for (int16_t angle : upward) {
        CraftFrame({kActionLeft, kActionUp});
        EXPECT_EQ(PlayerState.aimAngle, angle);
    }
    // Holding against the facing keeps the aim where it is.
    CraftFrame({kActionRight, kActionUp});
    EXPECT_EQ(PlayerState.aimAngle, 640);
    // Down in the air aims down on the faced side; nothing held brings it level.
    PlayerState.lean = 4;
    PlayerState.facing = 4;
    PlayerState.aimAngle = 0;
    PlayerState.driveDirection = 1;
    CraftFrame({kActionJump});
    const int16_t downward[] = {64, 128, 128};
    for (int16_t angle : downward) {
        CraftFrame({kActionDown});
        EXPECT_EQ(PlayerState.aimAngle, angle);
    }
    CraftFrame();
    EXPECT_EQ(PlayerState.aimAngle, 64);
}

TEST_F(CraftTest, LandingOnASlopeTakesItsSurfaceAndTiltsTheBody) {
    PlayerState.x = 500;  // over the rising slope of column 12
    PlayerState.y = 300;
    PlayerState.airFrames = 1;
    int frames = 0;
    while (PlayerState.airFrames != 0 && frames < 100) {
        CraftFrame();
        ++frames;
    }
    // x 500 is 20 pixels into the column that starts at 480, so the surface is at 420 and the
    // craft at 391. The angle 896 is 1024 - 128, an eighth of a turn upward.
    EXPECT_EQ(PlayerState.y, 440 - 20 - 29);  // the surface 20 pixels up the slope at x 500
    EXPECT_EQ(PlayerState.groundAngle, 896);
    EXPECT_EQ(RequestedSounds(), std::vector<int>{32});
    const int16_t tilt[] = {1016, 1008, 1000};
    for (int16_t angle : tilt) {
        CraftFrame();
        EXPECT_EQ(PlayerState.bodyAngle, angle);
    }
}

TEST_F(CraftTest, DrivesOverTheHillAtFullSpeedOnlyTheWheelsFeelTheSlope) {
    StandAt(470);
    double x = PlayerState.x;
    for (int i = 0; i < 40; ++i) {
        CraftFrame({kActionRight});
        x += kDrive;
        ASSERT_EQ(PlayerState.x, x) << "frame " << i;
        ASSERT_EQ(PlayerState.airFrames, 0) << "frame " << i;
        // After 35 moves x is about 554, inside the block's column from 520 to 560, whose top is
        // at 400.
        if (i == 34) {  // on the block at the hill's top
            EXPECT_EQ(PlayerState.y, 400 - 29);
            EXPECT_EQ(PlayerState.groundAngle, 0);
        }
    }
    // Down the falling slope the speed is scaled for the frame, yet every frame drives at 2.4:
    // the speed is set afresh before each move.
    EXPECT_EQ(PlayerState.groundAngle, 128);
    // moveSpeed holds the scaled value the frame ends with, although x advanced by the full step.
    // The last x is about 566, so the craft stands 6 pixels down the slope, at y 377.
    EXPECT_EQ(PlayerState.moveSpeed, kDrive * 0.7);
    EXPECT_EQ(PlayerState.groundSpeed, kDrive);
    EXPECT_EQ(PlayerState.y, 400 + (x - 560) - 29);
}

TEST_F(CraftTest, WallStopsTheCraftOnTheGroundAndAJumpClearsIt) {
    StandAt(770);
    for (int i = 0; i < 20; ++i) CraftFrame({kActionRight});
    // The wall's face is at 800. Twelve steps from 770 reach 798.8 and a thirteenth would cross
    // it, so the craft stops less than one step short, and moveCode reads 0 although the key is
    // held.
    EXPECT_LT(PlayerState.x, 800);
    EXPECT_GT(PlayerState.x, 800 - kDrive);
    EXPECT_EQ(PlayerState.moveCode, 0);
    for (int i = 0; i < 100; ++i) CraftFrame({kActionRight, kActionJump});
    EXPECT_GT(PlayerState.x, 840);
    EXPECT_EQ(PlayerState.y, kGround);
}

TEST_F(CraftTest, ExhaustPuffsEveryThirtySecondFrameDrawingOneRandomNumberEach) {
    // The set-up frame was 160, a multiple of 32: one puff already, behind a craft facing right.
    ASSERT_EQ(CountEffects(12), 1);
    EXPECT_NEAR(EffectTable[0].x, 140 - 22, 1e-9);
    EXPECT_NEAR(EffectTable[0].y, kGround - 14, 1e-9);
    uint32_t before = GameRandState();
    for (int i = 0; i < 64; ++i) CraftFrame();  // frames 161 to 224: puffs at 192 and 224
    EXPECT_EQ(CountEffects(12), 3);
    uint32_t after = GameRandState();
    // Seeding with the saved state replays the sequence from there. Two draws must reach the state
    // found after the 64 frames, so the two puffs account for the numbers drawn and nothing else
    // took any.
    GameSrand(before);
    GameRand();
    GameRand();
    EXPECT_EQ(after, GameRandState());
    // None while half turned.
    PlayerState.lean = 0;
    PlayerState.driveDirection = 0;
    // Frames 225 to 256 include 256, a multiple of 32 that would bring a puff from a fully turned
    // craft.
    for (int i = 0; i < 32; ++i) CraftFrame();
    EXPECT_EQ(CountEffects(12), 3);
}

TEST_F(CraftTest, LifeIsLostOnlyOnceTheScreenYPassesTheFieldBottomPlusTheFeet) {
    // Hanging still in the pit below the map (gravity just cancelled): the view stops at the floor
    // 480, so the screen y is y - 60 and the limit 420 + 29.
    const struct {
        double y;
        int16_t life;
    } cases[] = {{509, 100}, {509.5, 0}};
    for (const auto& c : cases) {
        // The comparison is strict: screen y 449 equals the limit and keeps the life, while 449.5
        // is past it and loses it.
        PlayerState.weaponLife[0] = 100;
        PlayerState.x = 1260;
        PlayerState.y = c.y;
        PlayerState.vy = -0.15000000596046448;
        PlayerState.airFrames = 1;
        CraftFrame();
        ASSERT_EQ(PlayerState.y, c.y);
        ASSERT_EQ(ScrollY, -60);
        EXPECT_EQ(TotalLife(), c.life) << "y " << c.y;
    }
}

TEST_F(CraftTest, FallingIntoThePitEndsTheRunWithTheExplosionAndTheGameOverScene) {
    StandAt(1150);
    SceneId = 100;
    int deathFrame = 0;
    for (int frame = 1; frame <= 400 && SceneId == 100; ++frame) {
        ClearSoundRequests();
        HoldActions({kActionRight});
        // Life is read on both sides of the frame, because the sound and the shake are checked in
        // the one frame where it falls to zero. Play frames then go on for 160 more before the
        // scene changes.
        int16_t lifeBefore = TotalLife();
        RunPlayFrame();
        if (lifeBefore > 0 && TotalLife() == 0) {
            deathFrame = frame;
            EXPECT_GT(ScreenY(PlayerState.y), 420 + 29);
            EXPECT_TRUE(SeRequest[7]) << "explosion sound";
            EXPECT_EQ(ScreenShake.active, 1);
        }
        if (deathFrame != 0 && SceneId != 100) {
            EXPECT_EQ(frame - deathFrame, 160);
            EXPECT_EQ(SceneId, 1000);
        }
    }
    ASSERT_NE(deathFrame, 0);
    EXPECT_EQ(SceneId, 1000);
    // The pit's columns 30 to 33 span 1200 to 1360. Right stays held throughout, so the bounds
    // also show that the fall does not carry the craft past the far edge.
    EXPECT_GT(PlayerState.x, 1200);
    EXPECT_LT(PlayerState.x, 1360);
    EXPECT_EQ(PlayerState.weaponLife[0], 0);
}

}  // namespace
