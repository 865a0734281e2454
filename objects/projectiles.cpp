#include "objects/projectiles.h"

#include <cmath>

#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/movement.h"
#include "objects/object_record.h"
#include "objects/parts.h"

ObjectKindHandler ProjectileKindTable[kProjectileKindCount] = {
    UpdateSwayingBomb,    UpdateLobbedShell, UpdateHomingMissile,    UpdateSkimmingMissile,
    UpdateRollingGrenade, UpdateDroppedBomb, UpdateAirStrikeMissile,
};

namespace {

constexpr int16_t kNoSound = -1;

struct ProjectileKind {
    int32_t life;  // also the kill score's base
    int16_t radius;
    int16_t dx;
    int16_t dy;
    int16_t contactDamage;
    int16_t launchSound;
};

constexpr ProjectileKind kKinds[kProjectileKindCount] = {
    {9, 13, 0, 18, 20, kNoSound},  // swaying bomb
    {5, 12, 0, 0, 25, 17},         // lobbed shell
    {5, 9, 0, 0, 20, 18},          // homing missile
    {9, 9, 0, 0, 20, kNoSound},    // skimming missile
    {3, 15, 0, 0, 20, 16},         // rolling grenade
    {3, 12, 0, 0, 20, 20},         // dropped bomb
    {5, 12, 0, 0, 25, 18},         // air-strike missile
};

constexpr int16_t kViewMargin = 480;
constexpr int16_t kSwayViewMarginX = 120;
constexpr double kStartSpeed = 2;

// Single-precision constants widened, as the recorded runs have them.
constexpr double kShellGravity = 0.15000000596046448;
constexpr double kBombDropAcceleration = 0.15000000596046448;
constexpr double kDroppedBombGravity = 0.07500000298023224;

// Flight pictures 4 to 7 loop, one step every third frame; the lower ones are the launch.
constexpr int32_t kFirstFlightFrame = 4;
constexpr int32_t kLastFlightFrame = 7;

// The swaying bomb's pictures 8 to 11 loop while it sways.
constexpr int32_t kFirstSwayFrame = 8;
constexpr int32_t kLastSwayFrame = 11;
constexpr double kSwaySpeed = 1.2;
constexpr double kSwayBrake = 2.0;
constexpr int32_t kSwayStep = 8;
constexpr int32_t kSwayWidestWidth = 30;
constexpr int32_t kSwayFrameBeforeAnimating = 16;

constexpr int32_t kHomingTurnRate = 5;
constexpr double kHomingSpeed = 3;
// Past this frame the missile gives up turning and accelerates instead.
constexpr int32_t kHomingTiresAfter = 240;
constexpr double kHomingAcceleration = 0.02;
constexpr int32_t kTrailAfter = 16;
constexpr int16_t kTrailEffect = 26;
constexpr double kTrailBehindNose = -22;

constexpr double kSkimDiveSpeed = 4;
constexpr double kSkimBrake = 0.2;
constexpr double kSkimAcceleration = 0.05;
constexpr double kSkimTopSpeed = 4.5;
// It levels out this far above the craft's reference point, about the height of its body.
constexpr double kSkimLevelAbovePlayer = 24;
constexpr int32_t kSkimRunUp = 32;

constexpr double kGrenadeFootHeight = 14;
constexpr double kGrenadeSlopeAcceleration = 0.02;
constexpr int16_t kGrenadeWheelRadius = 26;
constexpr int32_t kGrenadeFuse = 60;
constexpr double kGrenadeStoppedBelow = 0.1;

constexpr double kAirStrikeSpeed = 4;
constexpr int16_t kUp = 768;
constexpr int16_t kDown = 256;
constexpr int16_t kLeft = 512;
constexpr int16_t kRight = 0;
// It comes down 64 to 703 pixels left of where it left the top of the map.
constexpr int kAirStrikeShiftSpread = 640;
constexpr int kAirStrikeShiftLeast = 64;

// Launch angles come from the launcher's record.
double AlongX(int16_t angle, double length) { return CosineTable[WrapAngle(angle)] * length; }
double AlongY(int16_t angle, double length) { return SineTable[WrapAngle(angle)] * length; }

// What every kind sets when it first sees state 1, before its own values.
void SetUpProjectile(int16_t slot, int16_t kind) {
    ObjectRecord& o = ProjectileObjectTable[slot];
    const ProjectileKind& k = kKinds[kind];
    o.state = 2;
    if (kind != kProjectileRollingGrenade) o.frameCounter = 0;
    o.life = k.life;
    o.maxLife = k.life;
    o.scoreValue = k.life;
    o.frame = 0;
    o.vx = 0;
    o.vy = 0;
    o.speed = kStartSpeed;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.harmfulOnContact = 1;
    o.contactDamage = k.contactDamage;
    ClearHitAreas(ProjectileObjectTable, slot);
    SetHitCircle(ProjectileObjectTable, slot, 0, k.radius, k.dx, k.dy);
    o.workA = 0;
    o.workB = 0;
    o.viewMarginX = kViewMargin;
    o.viewMarginY = kViewMargin;
    o.footHeight = 0;
    if (k.launchSound != kNoSound) RequestSound(k.launchSound);
}

// Ground, a slope or a wall between the position before this frame's move and the new one.
void TestImpact(ObjectRecord& o, double oldX, double oldY) {
    if (SlopeAngleAt(o.x, o.y, oldX, oldY) >= 0) o.state = 3;
}

// Below the map's last row the projectile is gone without a blast; false once it is freed.
bool StaysInMap(ObjectRecord& o) {
    if (o.y >= MapHeight * 40) {
        o.state = 0;
        return false;
    }
    return true;
}

void AnimateFlight(ObjectRecord& o) {
    if (o.frameCounter % 3 != 0) return;
    o.frame = o.frame + 1;
    if (o.frame > kLastFlightFrame) o.frame = kFirstFlightFrame;
}

// The end of a flight step: impact, fall-out, then the flight pictures; false once freed.
bool EndFlightStep(ObjectRecord& o, double oldX, double oldY) {
    TestImpact(o, oldX, oldY);
    if (!StaysInMap(o)) return false;
    AnimateFlight(o);
    return true;
}

void MoveAlong(ObjectRecord& o, int16_t angle) {
    o.vx = AlongX(angle, o.speed);
    o.vy = AlongY(angle, o.speed);
    o.x = o.x + o.vx;
    o.y = o.y + o.vy;
}

// Killed, worn down on the craft, struck the ground or swept at the stage's end: the blast, and the
// slot is free.
void Explode(ObjectRecord& o, bool small) {
    if (o.state != 3) return;
    if (small) {
        SpawnSmallExplosion(o.x, o.y, 0);
    } else {
        SpawnMediumExplosion(o.x, o.y, 0);
    }
    o.state = 0;
}

void Sway(ObjectRecord& o, double oldX, double oldY) {
    if (o.speed > kSwaySpeed) {
        o.speed = o.speed - kSwayBrake;
        if (o.speed < kSwaySpeed) o.speed = kSwaySpeed;
    }
    o.vy = o.speed;
    o.moveAngle = static_cast<int16_t>(WrapAngle(o.moveAngle + o.workA));
    o.x = o.workB * CosineTable[o.moveAngle] + o.workC;
    o.y = o.y + o.vy;
    TestImpact(o, oldX, oldY);
    if (!StaysInMap(o)) return;
    if (o.frameCounter % 3 == 0) {
        o.frame = o.frame + 1;
        if (o.frame > kLastSwayFrame) o.frame = kFirstSwayFrame;
    }
    if (o.frameCounter % 8 == 0 && o.workB < kSwayWidestWidth) o.workB = o.workB + 1;
}

}  // namespace

void UpdateSwayingBomb(int16_t slot) {
    ObjectRecord& o = ProjectileObjectTable[slot];
    if (o.state == 1) {
        SetUpProjectile(slot, kProjectileSwayingBomb);
        o.speed = kSwaySpeed;
        int r = GameRand();
        o.workA = r % 2 == 0 ? -kSwayStep : kSwayStep;
        o.workB = 0;
        o.workC = o.x;
        o.viewMarginX = kSwayViewMarginX;
        o.viewMarginY = kViewMargin;
        if (o.phase == 1) {
            o.frame = kFirstSwayFrame;
            o.workB = kSwayWidestWidth;
        }
    }
    if (o.state == 2) {
        if (IsOffScreenXY(o.x, o.y, kSwayViewMarginX, kViewMargin)) {
            o.state = 0;
            return;
        }
        double oldX = o.x;
        double oldY = o.y;
        // While it drops it tests no ground: a bomb dropped low sinks in before it starts swaying.
        if (o.phase == 0) {
            o.speed = o.speed + kBombDropAcceleration;
            o.y = o.y + o.speed;
            if (o.frameCounter >= kSwayFrameBeforeAnimating) {
                o.frame = o.frame + 1;
                if (o.frame > kLastFlightFrame) o.phase = 1;
            }
        }
        if (o.phase == 1) Sway(o, oldX, oldY);
    }
    Explode(o, false);
}

void UpdateLobbedShell(int16_t slot) {
    ObjectRecord& o = ProjectileObjectTable[slot];
    if (o.state == 1) {
        SetUpProjectile(slot, kProjectileLobbedShell);
        o.speed = 6;
        o.vx = AlongX(o.angle, 6);
        o.vy = AlongY(o.angle, 6);
        o.frame = 2;
    }
    if (o.state == 2) {
        double oldX = o.x;
        double oldY = o.y;
        o.x = o.x + o.vx;
        o.y = o.y + o.vy;
        o.vy = o.vy + kShellGravity;
        o.angle = static_cast<int16_t>(TurnToward(AngleBetween(0, 0, o.vx, o.vy), o.angle, 16));
        if (!EndFlightStep(o, oldX, oldY)) return;
    }
    Explode(o, false);
}

void UpdateHomingMissile(int16_t slot) {
    ObjectRecord& o = ProjectileObjectTable[slot];
    if (o.state == 1) {
        SetUpProjectile(slot, kProjectileHomingMissile);
        o.workA = kHomingTurnRate;
        o.speed = kHomingSpeed;
        o.vx = AlongX(o.angle, kHomingSpeed);
        o.vy = AlongY(o.angle, kHomingSpeed);
        o.moveAngle = static_cast<int16_t>(WrapAngle(o.angle));
        o.frame = 0;
    }
    if (o.state == 2) {
        double oldX = o.x;
        double oldY = o.y;
        if (o.frame >= kFirstFlightFrame) {
            if (o.frameCounter > kHomingTiresAfter) {
                if (o.frameCounter % 4 == 0) o.speed = o.speed + kHomingAcceleration;
                if (o.workA > 0) o.workA = o.workA - 1;
            }
            HomeTowardPlayer(ProjectileObjectTable, slot, static_cast<int16_t>(o.workA));
        }
        if (!EndFlightStep(o, oldX, oldY)) return;
        if (o.frameCounter % 2 == 0 && o.frameCounter > kTrailAfter) {
            int r = GameRand();
            SpawnEffect(kTrailEffect, RotatedX(o.x, kTrailBehindNose, 0, o.angle),
                        RotatedY(o.y, kTrailBehindNose, 0, o.angle), static_cast<int16_t>(r % 1024), 0, 0.0);
        }
    }
    Explode(o, false);
}

// workA is first the levelling flag (set from the start when the craft is higher, so that the
// missile never levels out), then the run-up count; workB the mode: 0 diving, 1 braking, 2 skimming.
void UpdateSkimmingMissile(int16_t slot) {
    ObjectRecord& o = ProjectileObjectTable[slot];
    if (o.state == 1) {
        SetUpProjectile(slot, kProjectileSkimmingMissile);
        o.moveAngle = kDown;
        o.speed = kSkimDiveSpeed;
        o.angle = 0;
        o.vx = AlongX(o.moveAngle, o.speed);
        o.vy = AlongY(o.moveAngle, o.speed);
        o.frame = 2;
        o.workA = PlayerState.y < o.y ? 1 : 0;
    }
    if (o.state == 2) {
        if (o.workA == 0 && o.frame >= kFirstFlightFrame && o.y >= PlayerState.y - kSkimLevelAbovePlayer) {
            o.workA = 1;
            o.workB = 1;
        }
        if (o.workB == 1) {
            o.speed = o.speed - kSkimBrake;
            if (o.speed <= 0) {
                o.speed = 0;
                o.workB = 2;
                o.moveAngle = PlayerState.x > o.x ? kRight : kLeft;
            }
        }
        if (o.workB == 2) {
            o.workA = o.workA + 1;
            if (o.workA > kSkimRunUp) {
                o.speed = o.speed + kSkimAcceleration;
                if (o.speed > kSkimTopSpeed) o.speed = kSkimTopSpeed;
            }
        }
        double oldX = o.x;
        double oldY = o.y;
        MoveAlong(o, o.moveAngle);
        if (!EndFlightStep(o, oldX, oldY)) return;
    }
    Explode(o, false);
}

void UpdateRollingGrenade(int16_t slot) {
    ObjectRecord& o = ProjectileObjectTable[slot];
    if (o.state == 1) {
        SetUpProjectile(slot, kProjectileRollingGrenade);
        o.phase = 0;
        o.footHeight = kGrenadeFootHeight;
        o.facing = o.angle == 0 ? 1 : 0;
    }
    if (o.state == 2) {
        double oldX = o.x;
        if (o.groundAngle > 0) o.speed = o.speed + kGrenadeSlopeAcceleration;
        WalkOnGroundFixedAngle(ProjectileObjectTable, slot, o.speed);
        SpinWheel(kGrenadeWheelRadius, o.angle, o.lastVx, 0);
        AnimateFlight(o);
        // Stopped against a wall or in a hollow: it goes off once its fuse has burnt.
        if (o.frameCounter > kGrenadeFuse && std::fabs(o.x - oldX) < kGrenadeStoppedBelow) o.state = 3;
        if (IsOffScreenXY(o.x, o.y, kViewMargin, kViewMargin)) {
            o.state = 0;
            return;
        }
    }
    Explode(o, true);
}

void UpdateDroppedBomb(int16_t slot) {
    ObjectRecord& o = ProjectileObjectTable[slot];
    if (o.state == 1) {
        SetUpProjectile(slot, kProjectileDroppedBomb);
        o.speed = 1.2;  // never read: the bomb falls by vy alone
        o.angle = 0;
        o.frame = 0;
    }
    if (o.state == 2) {
        double oldX = o.x;
        double oldY = o.y;
        o.y = o.y + o.vy;
        o.vy = o.vy + kDroppedBombGravity;
        TestImpact(o, oldX, oldY);
        if (!StaysInMap(o)) return;
    }
    Explode(o, false);
}

void UpdateAirStrikeMissile(int16_t slot) {
    ObjectRecord& o = ProjectileObjectTable[slot];
    if (o.state == 1) {
        SetUpProjectile(slot, kProjectileAirStrikeMissile);
        o.moveAngle = kUp;
        o.speed = kAirStrikeSpeed;
        o.frame = 2;
    }
    if (o.state == 2) {
        double oldX = o.x;
        double oldY = o.y;
        // It flies along its angle; moveAngle only records the climb.
        MoveAlong(o, o.angle);
        if (o.y <= 0 && o.angle == kUp) {
            o.angle = kDown;
            int r = GameRand();
            o.x = o.x - (r % kAirStrikeShiftSpread + kAirStrikeShiftLeast);
        }
        if (!EndFlightStep(o, oldX, oldY)) return;
    }
    Explode(o, false);
}
