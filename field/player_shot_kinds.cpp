// How each of the six shot kinds flies, ends and bursts.
#include <cstdlib>

#include "field/map_collision.h"
#include "field/player_shots.h"
#include "frame/angle_math.h"
#include "objects/effects.h"

namespace {
// Values of each kind by weapon level 0 to 4.
constexpr int16_t kNormalRadius[kPlayerShotLevelCount] = {7, 7, 7, 8, 8};
constexpr double kNormalSpeed[kPlayerShotLevelCount] = {11, 13, 15, 17, 19};
constexpr int32_t kNormalDamage[kPlayerShotLevelCount] = {11, 12, 13, 14, 15};
constexpr int16_t kSpreadRadius[kPlayerShotLevelCount] = {4, 4, 4, 5, 5};
constexpr double kSpreadSpeed[kPlayerShotLevelCount] = {11, 12, 13, 14, 15};
constexpr int32_t kSpreadDamage[kPlayerShotLevelCount] = {4, 5, 6, 7, 8};
constexpr int16_t kGrenadeRadius = 5;
constexpr double kGrenadeSpeed = 7;
constexpr int32_t kGrenadeDamage = 0;  // the grenade hurts through its blast
constexpr int16_t kHomingRadius[kPlayerShotLevelCount] = {4, 5, 6, 7, 8};
constexpr double kHomingSpeed[kPlayerShotLevelCount] = {4, 5, 6, 7, 8};
constexpr int32_t kHomingDamage[kPlayerShotLevelCount] = {3, 4, 5, 6, 7};
constexpr int32_t kBlastDamage[kPlayerShotLevelCount] = {6, 7, 8, 9, 10};
constexpr int16_t kCrawlerRadius[kPlayerShotLevelCount] = {6, 7, 8, 9, 10};
constexpr double kCrawlerSpeed[kPlayerShotLevelCount] = {6, 6.5, 7, 7.5, 8};
constexpr int32_t kCrawlerDamage[kPlayerShotLevelCount] = {18, 21, 24, 27, 30};

// The blast grows by its step each frame while below its cap; the last step may pass the cap.
constexpr double kBlastGrowth[kPlayerShotLevelCount] = {0.1, 0.13, 0.16, 0.19, 0.22};
constexpr double kBlastCap[kPlayerShotLevelCount] = {1.0, 1.3, 1.6, 1.9, 2.2};
constexpr double kBlastRadiusPerScale = 50;

// The grenade falls by this much per frame: the single-precision 0.15, widened.
constexpr double kGrenadeGravity = 0.15000000596046448;

// An answer of SlopeAngleAt: the step runs into a wall.
constexpr int32_t kWallHit = 9999;
// A crawler follows a surface that turns it by at most this much; a sharper one stops it.
constexpr int kCrawlerMaxTurn = 64;
// A crawler within this many pixels of a block's top steps over the seam between two blocks.
constexpr double kCrawlerSeamStep = 8;

// Levels come from weapon power 0 to 100; any other value reads the nearest row.
int LevelRow(int32_t level) { return level < 0 ? 0 : (level >= kPlayerShotLevelCount ? kPlayerShotLevelCount - 1 : level); }

void AimAlongAngle(PlayerShotRecord& s) {
    s.vx = CosineTable[s.angle & (kAngleSteps - 1)] * s.speed;
    s.vy = SineTable[s.angle & (kAngleSteps - 1)] * s.speed;
}

void SetFlightValues(PlayerShotRecord& s) {
    int lv = LevelRow(s.level);
    switch (s.kind) {
        case kShotNormal:
            s.radius = kNormalRadius[lv];
            s.speed = kNormalSpeed[lv];
            s.damage = kNormalDamage[lv];
            break;
        case kShotSpread:
            s.radius = kSpreadRadius[lv];
            s.speed = kSpreadSpeed[lv];
            s.damage = kSpreadDamage[lv];
            break;
        case kShotGrenade:
            s.radius = kGrenadeRadius;
            s.speed = kGrenadeSpeed;
            s.damage = kGrenadeDamage;
            break;
        case kShotHoming:
            s.radius = kHomingRadius[lv];
            s.speed = kHomingSpeed[lv];
            s.damage = kHomingDamage[lv];
            break;
        default:
            s.radius = kCrawlerRadius[lv];
            s.speed = kCrawlerSpeed[lv];
            s.damage = kCrawlerDamage[lv];
            break;
    }
}

void MoveStraight(PlayerShotRecord& s) {
    s.x = s.x + s.vx;
    s.y = s.y + s.vy;
}

void MoveGrenade(PlayerShotRecord& s) {
    s.x = s.x + s.vx;
    s.y = s.y + s.vy;
    s.vy = s.vy + kGrenadeGravity;
    // The grenade's picture points along its arc.
    s.angle = static_cast<int16_t>(AngleBetween(0, 0, s.vx, s.vy));
}

void MoveHoming(PlayerShotRecord& s) {
    if (s.homingMode == 2) {
        int toward = AngleBetween(s.x, s.y, s.targetX, s.targetY);
        s.angle = static_cast<int16_t>(TurnToward(toward, s.angle, s.level + 7));
        AimAlongAngle(s);
    }
    s.x = s.x + s.vx;
    s.y = s.y + s.vy;
}

// Flight shared by the normal, spread, grenade and homing shots. A shot that strikes a wall
// starts its burst in the same call.
void FlyShot(int16_t slot, void (*move)(PlayerShotRecord&)) {
    PlayerShotRecord& s = PlayerShotTable[slot];
    AgePlayerShot(slot);
    if (s.state == 1) {
        s.state = 2;
        SetFlightValues(s);
        AimAlongAngle(s);
    }
    if (s.state == 2) {
        if (SlopeAngleAt(s.x + s.vx, s.y + s.vy, s.x, s.y) >= 0) s.state = 3;
        // The muzzle flash must have shown before a shot fired at the edge may vanish.
        if (IsOffScreen(s.x, s.y, 40) && s.slowAge > 3) s.state = 0;
        if (s.state == 2) move(s);
        if (s.age % 3 == 0) {
            s.frame = static_cast<int16_t>(s.frame + 1);
            if (s.frame > 7) s.frame = 4;
        }
    }
    if (s.state == 3) FinishPlayerShot(slot);
}

// The blast goes four slots up, over whatever flies there, and so runs first in this same pass.
void ReleaseGrenadeBlast(int16_t slot) {
    PlayerShotRecord& s = PlayerShotTable[slot];
    s.exploded = 1;
    SpawnEffect(4, s.x, s.y, 0, 0, 0);
    int16_t blastSlot = static_cast<int16_t>(slot + 4);
    if (blastSlot >= kPlayerShotCount) return;
    SpawnPlayerShot(blastSlot, kShotBlast, 0, static_cast<int16_t>(s.level), s.x, s.y);
    PlayerShotRecord& b = PlayerShotTable[blastSlot];
    b.additive = 1;
    b.age = 4;
    b.frame = 0;
    b.scale = 0.2;
    b.slowAge = 100;
}

bool IsBlock(double x, double y) {
    int16_t column = 0;
    int16_t row = 0;
    return MapCellAt(x, y, column, row) == 1;
}
}  // namespace

void UpdateNormalShot(int16_t slot) { FlyShot(slot, MoveStraight); }

void UpdateSpreadShot(int16_t slot) { FlyShot(slot, MoveStraight); }

void UpdateGrenadeShot(int16_t slot) {
    FlyShot(slot, MoveGrenade);
    PlayerShotRecord& s = PlayerShotTable[slot];
    if (s.state == 3 && s.exploded == 0) ReleaseGrenadeBlast(slot);
}

void UpdateHomingShot(int16_t slot) {
    PlayerShotRecord& s = PlayerShotTable[slot];
    if (s.state == 1) s.homingMode = 1;
    FlyShot(slot, MoveHoming);
    // The collision step of this frame offers a target by setting 2; the shot turns to it next frame.
    s.homingMode = 1;
}

void UpdateBlastShot(int16_t slot) {
    PlayerShotRecord& s = PlayerShotTable[slot];
    // No muzzle flash, and never freed for leaving the screen.
    s.slowAge = 100;
    if (s.state == 1) {
        s.state = 2;
        s.speed = 0;
        s.radius = 50;
        s.damage = kBlastDamage[LevelRow(s.level)];
        s.additive = 1;
    }
    if (s.state < 2) return;
    // A hit does not end a blast: it hurts in every frame of its life.
    s.state = 2;
    if (s.age % 4 == 0) s.frame = static_cast<int16_t>(s.frame + 1);
    int lv = LevelRow(s.level);
    if (s.scale < kBlastCap[lv]) s.scale = s.scale + kBlastGrowth[lv];
    s.radius = static_cast<int16_t>(s.scale * kBlastRadiusPerScale);
    if (s.frame > 3) s.state = 0;
}

void UpdateCrawlerShot(int16_t slot) {
    PlayerShotRecord& s = PlayerShotTable[slot];
    s.slowAge = 100;
    if (s.state == 1) {
        s.state = 2;
        SetFlightValues(s);
        AimAlongAngle(s);
    }
    if (s.state == 2) {
        double nx = s.x + s.vx;
        double ny = s.y + s.vy;
        // Two blocks side by side leave a seam a crawler would catch on; it steps over it.
        double rowTop = static_cast<double>(static_cast<int32_t>(ny) / 40 * 40);
        if (IsBlock(nx, ny) && Fabs(ny - rowTop) < kCrawlerSeamStep) {
            if (!IsBlock(nx, ny - kCrawlerSeamStep)) {
                ny = ny - kCrawlerSeamStep;
            } else if (!IsBlock(nx, ny + kCrawlerSeamStep)) {
                ny = ny + kCrawlerSeamStep;
            }
        }
        int32_t surface = SlopeAngleAt(nx, ny, s.x, s.y);
        if (surface == kWallHit) {
            s.state = 3;
        } else if (surface >= 0) {
            if (std::abs(AngleDiff(surface, s.angle)) <= kCrawlerMaxTurn) {
                s.angle = static_cast<int16_t>(surface);
                AimAlongAngle(s);
            } else {
                s.state = 3;
            }
        }
        if (IsOffScreen(s.x, s.y, 40)) s.state = 0;
        if (s.state == 2) {
            s.x = nx;
            s.y = ny;
        }
        // Its eight flight cells are its whole life: after the last it vanishes without a burst.
        if (s.age % 4 == 0) {
            s.frame = static_cast<int16_t>(s.frame + 1);
            if (s.frame > 7) {
                s.frame = 7;
                s.state = 0;
            }
        }
    }
    if (s.state == 3) {
        FinishPlayerShot(slot);
        s.y = s.y - 4;  // its burst rises
    }
}
