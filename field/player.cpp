/*
 * Steps the player's craft by one frame and sets its state for a new run or a new stage.
 * UpdatePlayer is the hub: it turns the keys into speed, jump, dash, aim and crouch, moves the
 * craft through MoveWithMapCollision, and derives wheel, spring and dust effects from where it
 * ended up. The helpers share the one PlayerState record instead of passing values, so their call
 * order matters: later ones read fields that earlier ones have just written. Life is kept per
 * weapon unit, and once the sum is used up the frame ends right after the camera. ResetForNewGame
 * sets run-long values, InitStage those that start over with a stage.
 */
#include "field/player.h"

#include <cstdlib>
#include <cstring>

#include "field/camera.h"
#include "field/hud_board.h"
#include "field/items.h"
#include "field/map_collision.h"
#include "field/player_shots.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/random.h"
#include "frame/run_flow.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "objects/parts.h"

PlayerStateRecord PlayerState;
// 1 from a jump off the ground until JUMP is let go; a second press in the air cannot set it
// again, so it cannot bring back the full-speed rise.
uint8_t JumpHeld;
int16_t LastWeapon;

namespace {
constexpr int16_t kUnitMaxLife[kWeaponUnitCount] = {100, 90, 50, 55, 60};

// Speeds are the single-precision 2.4 and 1.6 widened; recorded runs move by exactly these.
constexpr double kDriveSpeed = 2.4000000953674316;
constexpr double kCrouchDriveSpeed = 1.600000023841858;
constexpr double kGravity = 0.15000000596046448;
// Negative is up. ApplyGravity compares the speed with this value for equality, which works
// because -4 is exact and stays untouched until gravity is first added.
constexpr double kJumpSpeed = -4;
// A held jump rises at full speed for this many frames before gravity takes over.
constexpr int32_t kJumpRiseFrames = 20;
constexpr double kKnockbackDecay = 0.2;
// The wheels hang down only while the craft still rises faster than this.
constexpr double kWheelDropRise = -2.4;
constexpr int16_t kDashStart = 16;
constexpr int16_t kCrouchStep = 3;
constexpr int16_t kCrouchDeepest = 11;
// Start count of both the take-off and the landing spring; each runs down by one a frame.
constexpr int16_t kSpringFrames = 12;
constexpr int16_t kWheelDropMost = 6;
constexpr int16_t kWheelRadius = 15;
// The craft keeps this far inside the view's limits.
constexpr double kViewEdgeMargin = 20;
constexpr double kPlayFieldHeight = 420;
constexpr int32_t kFirstPlayFrame = 160;

constexpr int16_t kSoundWeaponChange = 9;
constexpr int16_t kSoundJump = 31;
constexpr int16_t kSoundLand = 32;
constexpr int16_t kEffectDust = 8;
constexpr int16_t kEffectExhaust = 12;
constexpr int16_t kPopupUnitLost = 15;
constexpr int16_t kPopupUnitStart = 20;

int32_t ActionCount(int action) { return GetButtonCount(static_cast<uint32_t>(ButtonOfAction[action])); }
bool ActionHeld(int action) { return ActionCount(action) > 0; }

// Steps toward the deepest crouch without passing it: 6 gives 9, and 9 gives 11, not 12.
int16_t RaiseCrouch(int16_t crouch) {
    return crouch + kCrouchStep > kCrouchDeepest ? kCrouchDeepest : static_cast<int16_t>(crouch + kCrouchStep);
}

void SpawnDust() {
    PlayerStateRecord& p = PlayerState;
    SpawnEffect(kEffectDust, p.x, p.y + p.footHeight, p.groundAngle, 0, 0.0);
}

// Switches on the first frame of the key, and by itself once the unit in use has no life left.
// At most one round of the units is tried, so even an inconsistent set of lives ends the search.
void ChangeWeapon() {
    // The search starts after the unit in use and its fifth try comes back to that unit. With no
    // other usable unit the choice therefore stays as it was and no sound is played.
    PlayerStateRecord& p = PlayerState;
    int16_t old = p.currentWeapon;
    if (ActionCount(kActionWeaponChange) != 1 && p.weaponLife[old] > 0) return;
    int16_t unit = old;
    for (int tries = 0; tries < kWeaponUnitCount; ++tries) {
        unit = static_cast<int16_t>((unit + 1) % kWeaponUnitCount);
        if (p.weaponOwned[unit] == 1 && p.weaponLife[unit] > 0) break;
    }
    // The loop can also end with no match, so the unit is tested again before it is taken.
    if (p.weaponOwned[unit] == 1 && p.weaponLife[unit] > 0) p.currentWeapon = unit;
    if (p.currentWeapon != old) RequestSound(kSoundWeaponChange);
    if (p.weaponLife[old] <= 0) ShowPopup(static_cast<int16_t>(kPopupUnitLost + old), p.x, p.y);
    LastWeapon = p.currentWeapon;
}

void SetSpeed(int32_t left, int32_t right) {
    PlayerStateRecord& p = PlayerState;
    // moveSpeed carries no sign; the direction goes into vx. Without a dash or a direction vx is
    // left alone, which is why UpdatePlayer clears it first.
    p.moveSpeed = p.crouch > 0 ? kCrouchDriveSpeed : kDriveSpeed;
    if (p.dash != 0) {
        // The boost shrinks with the dash count. The first boosted frame sees 15, so a crouched
        // craft moves at 1.6 + 5 + 0.1 = 6.7.
        p.moveSpeed += std::abs(p.dash) / 3 + 0.1;
        p.vx = p.dash > 0 ? p.moveSpeed : -p.moveSpeed;
    } else if (left > 0) {
        p.vx = -p.moveSpeed;
    } else if (right > 0) {
        p.vx = p.moveSpeed;
    }
}

// JUMP's first frame jumps from the ground, or dashes when crouched; a crouched press without a
// direction dashes only at full facing, but always raises dust.
void JumpOrDash(int32_t left, int32_t right) {
    PlayerStateRecord& p = PlayerState;
    int32_t jump = ActionCount(kActionJump);
    if (jump <= 0) JumpHeld = 0;
    if (jump != 1 || p.airFrames != 0) return;
    if (p.crouch == 0) {
        RequestSound(kSoundJump);
        JumpHeld = 1;
        // The craft counts as airborne from this very frame. Otherwise ApplyGravity would add
        // gravity at once, the speed would no longer equal kJumpSpeed, and the held rise would be
        // lost.
        p.airFrames = p.airFrames + 1;
        p.vy = kJumpSpeed;
        p.jumpFrames = 0;
        p.dash = 0;
    } else if (p.dash == 0) {
        if (left > 0) {
            p.dash = -kDashStart;
        } else if (right > 0) {
            p.dash = kDashStart;
        } else if (p.facing == 0) {
            p.dash = -kDashStart;
        } else if (p.facing == 4) {
            p.dash = kDashStart;
        }
        SpawnDust();
    }
}

void ApplyGravity() {
    PlayerStateRecord& p = PlayerState;
    // jumpFrames runs from 0 to 19 here, so a fully held jump climbs 20 frames at 4, or 80 pixels
    // if nothing is in the way. Once gravity has been added the speed no longer matches, so the
    // rise cannot resume.
    bool rising = p.airFrames > 0 && p.jumpFrames < kJumpRiseFrames && JumpHeld == 1 &&
                  ActionHeld(kActionJump) && p.vy == kJumpSpeed;
    // Gravity also acts on a standing craft, pressing it onto the ground each frame; MoveCraft
    // sets vy back to 0 when the ground holds it.
    if (!rising) p.vy = p.vy + kGravity;
}

// Turning to full facing mirrors the aim into the side now faced.
void MirrorAim(int32_t oldFacing) {
    PlayerStateRecord& p = PlayerState;
    if (p.facing == oldFacing) return;
    // Angles have 1024 steps to a turn, with 0 right, 256 down, 512 left and 768 up. An aim of
    // 896, up and right, becomes 512 - 896 = -384, wrapped to 640, up and left. Straight up and
    // straight down stay as they are.
    if (p.facing == 0 && (p.aimAngle < 256 || p.aimAngle > 768)) {
        p.aimAngle = static_cast<int16_t>(WrapAngle(512 - p.aimAngle));
    } else if (p.facing == 4 && p.aimAngle > 256 && p.aimAngle < 768) {
        p.aimAngle = static_cast<int16_t>(WrapAngle(512 - p.aimAngle));
    }
}

// Picks the side's angle for facing 0 or 4; a held direction against the facing rules it out.
int SideAngle(int current, int leftAngle, int rightAngle, bool leftHeld, bool rightHeld) {
    int32_t facing = PlayerState.facing;
    if (facing == 0 && !rightHeld) return leftAngle;
    if (facing == 4 && !leftHeld) return rightAngle;
    return current;
}

void AimAndCrouch() {
    PlayerStateRecord& p = PlayerState;
    bool up = ActionHeld(kActionUp);
    bool down = ActionHeld(kActionDown);
    bool leftHeld = ActionHeld(kActionLeft);
    bool rightHeld = ActionHeld(kActionRight);
    if (p.crouch == 0) {
        int target = p.aimAngle;
        if (up) {
            target = SideAngle(target, 640, 896, leftHeld, rightHeld);
        } else if (down && p.airFrames > 0) {
            target = SideAngle(target, 384, 128, leftHeld, rightHeld);
        } else if (down) {
            // The crouch block below then sees a value above 0 and raises it again, so the first
            // frame of DOWN gives 6, followed by 9 and 11.
            p.crouch = RaiseCrouch(p.crouch);
        } else if (p.facing == 0) {
            target = 512;
        } else if (p.facing == 4) {
            target = 0;
        }
        if (p.facing == 0 || p.facing == 4) p.aimAngle = static_cast<int16_t>(TurnToward(target, p.aimAngle, 64));
    }
    if (p.crouch > 0) {
        // A crouched craft aims level at once instead of turning there by steps.
        if (p.facing == 0) p.aimAngle = 512;
        if (p.facing == 4) p.aimAngle = 0;
        if (!down) {
            p.crouch = p.crouch - kCrouchStep < 0 ? 0 : static_cast<int16_t>(p.crouch - kCrouchStep);
        } else {
            p.crouch = RaiseCrouch(p.crouch);
        }
    }
    // Steering against a dash ends it; a dash keeps the craft ducked.
    if (p.dash < 0 && rightHeld) p.dash = 0;
    if (p.dash > 0 && leftHeld) p.dash = 0;
    // Without DOWN the block above has just taken one step off, and this puts it back: 11 goes to
    // 8 and returns to 11 for as long as the dash lasts.
    if (p.dash != 0) p.crouch = RaiseCrouch(p.crouch);
}

void MoveCraft(double oldX, double oldY) {
    PlayerStateRecord& p = PlayerState;
    if (p.knockbackSpeed > 0) p.knockbackSpeed = p.knockbackSpeed - kKnockbackDecay;
    double newX = p.x + p.vx + ScaledCos(p.knockbackSpeed, p.knockbackAngle);
    double newY = p.y + p.vy + ScaledSin(p.knockbackSpeed, p.knockbackAngle);
    // The limits apply to the wanted position before the collision step, so walls are tested
    // against the place the craft may really go. Height has no limit here; UpdatePlayer deals with
    // a fall out of view.
    if (newX < CameraMinX + kViewEdgeMargin) newX = CameraMinX + kViewEdgeMargin;
    if (newX > CameraMaxX - kViewEdgeMargin) newX = CameraMaxX - kViewEdgeMargin;

    // Cleared first so that a slope's angle from the last frame does not linger when the collision
    // step reports none.
    p.groundAngle = 0;
    int16_t result = MoveWithMapCollision(newX, newY, static_cast<int16_t>(p.airFrames), p.headHeight,
                                          p.footHeight, oldX, oldY, p.moveSpeed, p.groundSpeed, p.groundAngle);
    p.x = newX;
    p.y = newY;
    // The tens digit tells ground from ceiling, and the division drops the 2 of a refused
    // horizontal move: 30 and 32 both count as standing.
    if (result / 10 == 3) {
        if (p.airFrames > 0) RequestSound(kSoundLand);
        p.airFrames = 0;
        p.vy = 0;
    } else if (result / 10 == 4) {
        // Losing the upward speed also ends a held rise, since it no longer equals kJumpSpeed.
        p.vy = 0;
        p.airFrames = p.airFrames + 1;
    } else {
        p.airFrames = p.airFrames + 1;
    }
}

void RecordMovement(double oldX, double oldY) {
    PlayerStateRecord& p = PlayerState;
    // Built from the distance really covered, not from the keys: 1 left, 2 right, plus 10 rising
    // or 20 sinking. Moving left while rising gives 11; a craft held by a wall on level ground
    // gives 0.
    p.moveCode = 0;
    if (p.x < oldX) {
        p.moveCode = 1;
        if (p.airFrames == 0) {
            SpinWheel(kWheelRadius, p.wheelAngle[0], -p.groundSpeed, 0);
            SpinWheel(kWheelRadius, p.wheelAngle[1], -p.groundSpeed, 0);
        }
    } else if (p.x > oldX) {
        p.moveCode = 2;
        if (p.airFrames == 0) {
            SpinWheel(kWheelRadius, p.wheelAngle[0], p.groundSpeed, 0);
            SpinWheel(kWheelRadius, p.wheelAngle[1], p.groundSpeed, 0);
        }
    }
    // An unchanged height counts as standing whatever the collision result was. AnimateSprings
    // relies on these counts, so it has to run after this.
    if (p.y == oldY) {
        p.airFrames = 0;
        p.jumpFrames = 0;
    } else {
        p.moveCode = p.moveCode + (p.y < oldY ? 10 : 20);
    }
}

void AnimateSprings(int32_t wasAirborne) {
    PlayerStateRecord& p = PlayerState;
    // The first counted air frame, reached by a jump as well as by driving off an edge.
    if (p.jumpFrames == 1) {
        p.suspension = kSpringFrames;
    } else if (p.suspension > 0) {
        p.suspension = p.suspension - 1;
    }

    if (p.airFrames > 0) {
        // The wheels drop a step a frame during a fast rise, but come back only one step every
        // fourth frame.
        if (p.vy < kWheelDropRise) {
            if (p.wheelDrop < kWheelDropMost) p.wheelDrop = p.wheelDrop + 1;
        } else if (StageFrame % 4 == 0 && p.wheelDrop > 0) {
            p.wheelDrop = p.wheelDrop - 1;
        }
    } else {
        p.wheelDrop = 0;
    }

    // wasAirborne dates from before this frame's move, so the test holds just on the frame of
    // touchdown.
    if (wasAirborne > 0 && p.airFrames == 0) {
        p.landBounce = kSpringFrames;
        SpawnDust();
    } else if (p.landBounce > 0) {
        p.landBounce = p.landBounce - 1;
    }
    if (p.crouch > 0) p.landBounce = 0;
}
}  // namespace

int16_t TotalLife() {
    int32_t sum = 0;
    for (int i = 0; i < kWeaponUnitCount; ++i) sum += PlayerState.weaponLife[i];
    return static_cast<int16_t>(sum);
}

int16_t TotalMaxLife() {
    int32_t sum = 0;
    // Units not owned have a maximum too, set by ResetForNewGame, so they must be left out here.
    for (int i = 0; i < kWeaponUnitCount; ++i)
        if (PlayerState.weaponOwned[i] == 1) sum += PlayerState.weaponMaxLife[i];
    return static_cast<int16_t>(sum);
}

void SetUnitsLife(int16_t value) {
    for (int i = 0; i < kWeaponUnitCount; ++i)
        if (PlayerState.weaponOwned[i] == 1) PlayerState.weaponLife[i] = value;
}

void HealUnits(int16_t value) {
    for (int i = 0; i < kWeaponUnitCount; ++i) {
        if (PlayerState.weaponOwned[i] != 1) continue;
        // Added in 32 bits so that a large value is capped before it is narrowed. An owned unit
        // with no life left is healed too and becomes usable again.
        int32_t life = PlayerState.weaponLife[i] + value;
        if (life > PlayerState.weaponMaxLife[i]) life = PlayerState.weaponMaxLife[i];
        PlayerState.weaponLife[i] = static_cast<int16_t>(life);
    }
}

void UpdatePlayer() {
    PlayerStateRecord& p = PlayerState;
    // Kept before the jump and the move change airFrames, so that AnimateSprings can recognise a
    // landing.
    int32_t wasAirborne = p.airFrames;
    p.x = WarpX(p.x);
    p.y = WarpY(p.y);

    UpdateCamera();
    if (StageFrame == kFirstPlayFrame) DropToGround(p.x, p.y, p.footHeight);
    if (TotalLife() <= 0) return;

    if (StageFrame == kFirstPlayFrame + 1) ShowPopup(static_cast<int16_t>(kPopupUnitStart + p.currentWeapon), p.x, p.y);
    // The body follows the ground angle found by the last frame's move; MoveCraft replaces it
    // further down.
    p.bodyAngle = static_cast<int16_t>(TurnToward(p.groundAngle, p.bodyAngle, 8));
    // UpdateDrive may change the facing, and MirrorAim needs the earlier one to act only on the
    // frame a turn completes.
    int32_t oldFacing = p.facing;
    UpdateDrive();

    // A knock-back takes the steering away; the aim and the dash cancel still read the keys.
    int32_t left = 0;
    int32_t right = 0;
    if (p.knockbackSpeed <= 0) {
        left = ActionCount(kActionLeft);
        right = ActionCount(kActionRight);
    }
    p.vx = 0;

    ChangeWeapon();
    // Runs before JumpOrDash, so a new dash drives the craft from the next frame on.
    SetSpeed(left, right);
    JumpOrDash(left, right);
    if (p.dash > 0) p.dash = p.dash - 1;
    if (p.dash < 0) p.dash = p.dash + 1;
    ApplyGravity();
    MirrorAim(oldFacing);
    AimAndCrouch();
    // The first circle sinks with the crouch, from 0 upright to 11 at the deepest.
    p.circleDy[0] = p.crouch;
    if (p.airFrames > 0) p.jumpFrames = p.jumpFrames + 1;

    double oldX = p.x;
    double oldY = p.y;
    MoveCraft(oldX, oldY);
    RecordMovement(oldX, oldY);
    AnimateSprings(wasAirborne);

    // A craft that has fallen wholly below the play field loses all its units; the next call then
    // stops at the life check.
    if (ScreenY(p.y) > kPlayFieldHeight + p.footHeight) SetUnitsLife(0);
    if (StageFrame % 32 == 0 && (p.facing == 0 || p.facing == 4))
        SpawnEffectAtOffset(p.x, p.y, kEffectExhaust, 22, -14, 0, static_cast<int16_t>(p.facing));
}

void UpdateDrive() {
    PlayerStateRecord& p = PlayerState;
    if (p.hurt == 1 && p.hurtTimer > 60) {
        // hurtTimer counts on even while hurt is 0, so the hurt state lasts from the timer's last
        // reset, not from the setting of the flag.
        p.hurtTimer = 0;
        p.hurt = 0;
    }
    if (p.invincibleTimer > 0) {
        // 0 means off, and any value above it runs upward: started at 1, the timer reaches 51
        // after 50 calls and falls back to 0.
        p.invincibleTimer = p.invincibleTimer + 1;
        if (p.invincibleTimer > 50) p.invincibleTimer = 0;
    }
    // Dust rises where the craft sets off in a new direction on the ground.
    if (ActionHeld(kActionLeft)) {
        if (p.driveDirection != -1 && p.airFrames == 0) SpawnDust();
        p.driveDirection = -1;
        p.directionHoldFrames = p.directionHoldFrames + 1;
    } else if (ActionHeld(kActionRight)) {
        if (p.driveDirection != 1 && p.airFrames == 0) SpawnDust();
        p.driveDirection = 1;
        p.directionHoldFrames = p.directionHoldFrames + 1;
    } else {
        p.directionHoldFrames = 0;
    }
    // The lean moves one step a frame, so turning from full right to full left takes eight frames,
    // through the half and front views.
    p.lean = p.lean + p.driveDirection;
    if (p.lean > 4) p.lean = 4;
    if (p.lean < -4) p.lean = -4;
    // Division drops the fraction toward zero: lean -4 gives facing 0, -3 and -2 give 1, -1 to 1
    // give 2, 2 and 3 give 3, and 4 gives 4.
    p.facing = p.lean / 2 + 2;
    p.hurtTimer = p.hurtTimer + 1;
}

void ResetForNewGame() {
    PlayerStateRecord& p = PlayerState;
    p.score = 0;
    RankValue = 0;
    for (int i = 0; i < kWeaponUnitCount; ++i) {
        p.weaponMaxLife[i] = kUnitMaxLife[i];
        p.weaponPower[i] = 0;
        p.weaponLife[i] = 0;
    }
    p.totalMaxLife = 0;
    // Just unit 0 starts with life; the others wait at 0, which ChangeWeapon treats as unusable.
    p.weaponLife[0] = kUnitMaxLife[0];
    p.currentWeapon = 0;
    // The game-over picture shows the unit in use at the end; a run without a change used unit 0.
    LastWeapon = 0;
    p.circleRadius[0] = 15;
    p.circleDx[0] = 0;
    p.circleDy[0] = -8;
    p.circleRadius[1] = 10;
    p.circleDx[1] = 0;
    p.circleDy[1] = 16;
    p.headHeight = 9;
    p.footHeight = 29;
}

// Score, unit life, weapon power and the unit in use are not touched, so they carry over from
// stage to stage.
void InitStage(int16_t stage) {
    SaveReplayCursor = 1;
    SceneFrame = 0;
    StageFrame = 0;
    EndDelay = 0;
    BossState = 0;
    // The run's random sequence restarts with stage 1 only; later stages carry it on.
    if (stage == 1) {
        GameSrand(1);
        TimeLeft = 7200;
    } else if (stage == 2 || stage == 3) {
        TimeLeft = 10800;
    } else if (stage == 4) {
        TimeLeft = 14400;
    } else if (stage == 5) {
        StageWorkValue = 0;
        TimeLeft = 10800;
    } else if (stage == 6) {
        StageWorkValue = 7;
        TimeLeft = 10800;
    }
    StageProgressCounter = 0;
    WaveSlowdownTimer = 0;
    TimeUpAlpha = 0;
    TimeUpAlphaStep = 4;

    // Zero bytes empty the pools: in the shot table, for one, state 0 is what the fire control
    // takes for a free slot.
    std::memset(EnemyTable, 0, sizeof EnemyTable);
    std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
    std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
    std::memset(PropTable, 0, sizeof PropTable);
    std::memset(ItemCarrierTable, 0, sizeof ItemCarrierTable);
    std::memset(ItemTable, 0, sizeof ItemTable);
    std::memset(PopupLabelTable, 0, sizeof PopupLabelTable);
    std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
    std::memset(PlayerShotTable, 0, sizeof PlayerShotTable);
    std::memset(EffectTable, 0, sizeof EffectTable);
    ScreenFlashLevel = 0;
    ScreenShake = ScreenShakeRecord{};

    PlayerStateRecord& p = PlayerState;
    p.hurt = 0;
    p.hurtTimer = 0;
    p.invincibleTimer = 0;
    // Must agree with facing, which UpdateDrive recomputes from the lean each frame: 4 / 2 + 2 =
    // 4, full right, matching an aim of 0.
    p.lean = 4;
    p.driveDirection = 0;
    p.facing = 4;
    p.bodyAngle = 0;
    p.groundAngle = 0;
    p.aimAngle = 0;
    p.directionHoldFrames = 0;
    p.airFrames = 0;
    p.jumpFrames = 0;
    p.suspension = 0;
    p.wheelDrop = 0;
    p.landBounce = 0;
    p.crouch = 0;
    p.dash = 0;
    p.knockbackSpeed = 0;
    p.knockbackAngle = 0;
    p.vx = 0;
    p.vy = 0;
    p.moveSpeed = 0;
    p.fireHoldTimer = 0;
    p.fireCooldown = 0;
    p.moveCode = 0;
    p.wheelAngle[0] = 0;
    // An eighth of a turn ahead of the first wheel; RecordMovement gives both the same spin, so
    // the offset lasts.
    p.wheelAngle[1] = 128;
    for (int i = 0; i < kWeaponUnitCount; ++i) {
        p.weaponHurtTimer[i] = 0;
        p.weaponLevelUpTimer[i] = 0;
    }

    JumpHeld = 0;
    StageCleared = 0;
    BossEngaged = 0;
    for (int i = 0; i < kBossGaugeCount; ++i) {
        BossGaugeMax[i] = 0;
        BossGaugeValue[i] = 0;
    }
    BackgroundSet = 0;
    FastForward = 0;
    FrameSkip = 0;
    ReturnToTitle = 0;
    CameraFloorY = 0;
}
