// The wheeled wave enemies: runners (kinds 0, 4, 8) that drive up, hold a short way off the craft
// and back out after a while, and tanks (kinds 1, 2, 6) that keep their distance and fire.
#include "field/map_collision.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "objects/wave_enemies.h"

namespace {

struct Circle {
    int16_t radius;
    int16_t dx;
    int16_t dy;
};
struct WheelSpot {
    int16_t relX;
    int16_t relY;
    int16_t angle;
};

// The body of a wheeled kind: life, start speed, foot height, how far beyond the view's edge it
// enters, its hit circles and its wheels (part kind 0, the frame choosing the wheel's picture).
struct GroundBody {
    int32_t life;
    double startSpeed;
    double footHeight;
    int16_t entry;
    int16_t circleCount;
    Circle circles[3];
    int16_t wheelCount;
    WheelSpot wheels[4];
    int16_t wheelFrame;
};

constexpr GroundBody kKind0Body = {9, 4.4, 31, 60, 2, {{22, -8, 10}, {27, 5, 0}},
                                   3, {{-22, 24, 0}, {-1, 24, 64}, {20, 24, 128}}, 0};
constexpr GroundBody kKind1Body = {31, 2, 36, 40, 2, {{32, 5, 5}, {19, -18, 19}},
                                   3, {{-24, 30, 0}, {-1, 30, 64}, {23, 30, 128}}, 1};
constexpr GroundBody kKind2Body = {90, 2, 40, 60, 3, {{20, 7, 0}, {23, -19, 18}, {23, 18, 18}},
                                   4, {{-31, 32, 0}, {-11, 32, 64}, {10, 32, 128}, {31, 32, 128}}, 2};
constexpr GroundBody kKind4Body = {9, 4.8, 31, 80, 3, {{10, -18, 19}, {10, 0, 19}, {10, 18, 19}},
                                   3, {{-22, 24, 0}, {-1, 24, 64}, {20, 24, 128}}, 3};
constexpr GroundBody kKind6Body = {90, 2, 40, 60, 3, {{22, -19, 19}, {22, 20, 4}, {22, 22, 19}},
                                   4, {{-31, 32, 0}, {-11, 32, 64}, {10, 32, 128}, {31, 32, 128}}, 4};
constexpr GroundBody kKind8Body = {9, 2.2, 33, 80, 2, {{24, -7, 9}, {14, 16, 19}},
                                   3, {{-25, 26, 0}, {-3, 26, 64}, {20, 26, 128}}, 4};

// The shared set-up of a wheeled kind; the kind adds its own part and work values, and the caller
// then drops it onto the ground below its entry point.
ObjectRecord& SetUpGroundBody(int16_t slot, const GroundBody& body) {
    SetUpWaveEnemy(slot, body.life, body.startSpeed, body.footHeight);
    ObjectRecord& o = WaveEnemyTable[slot];
    for (int16_t i = 0; i < body.circleCount; ++i) {
        const Circle& c = body.circles[i];
        SetHitCircle(WaveEnemyTable, slot, i, c.radius, c.dx, c.dy);
    }
    for (int16_t i = 0; i < body.wheelCount; ++i) {
        const WheelSpot& w = body.wheels[i];
        InitPart(o.partsB, i, 0, w.relX, w.relY, w.angle, body.wheelFrame);
    }
    o.partCountB = body.wheelCount;
    o.partCountA = 0;
    o.moveAngle = 0;
    return o;
}

void EnterOnGround(int16_t slot, const GroundBody& body) {
    EnterBeyondEdge(slot, body.entry);
    ObjectRecord& o = WaveEnemyTable[slot];
    DropToGround(o.x, o.y, o.footHeight);
}

double SpeedUpTo(double speed, double cap) {
    return speed <= cap ? speed + 0.2 : speed;
}

double SlowDownTo(double speed, double limit) {
    return speed >= limit ? speed - 0.2 : speed;
}

double SpeedTowardZero(double speed) {
    return Approach(speed, speed > 0 ? -0.2 : 0.2, 0);
}

// A stop marker met head-on ends the knock-back and, when the enemy moves into it, its speed.
void StopAtMarker(ObjectRecord& o, int16_t slot, int16_t marker) {
    if (marker == 0) return;
    o.knockbackSpeed = 0;
    double along = SignByFacing(WaveEnemyTable, slot, o.speed);
    if ((marker > 0 && along > 0) || (marker < 0 && along < 0)) o.speed = 0;
}

void PuffExhaust(const ObjectRecord& o, int16_t along, int16_t across) {
    if (o.frameCounter % 32 == 0) {
        SpawnEffectAtOffset(o.x, o.y, 12, along, across, o.angle, static_cast<int16_t>(o.facing));
    }
}

// ---- Runners ----

struct RunnerMotion {
    double chargeCap;    // before difficulty scaling
    double approachCap;  // before difficulty scaling
    double reverseLimit;
    int16_t exhaustAlong;
    int16_t exhaustAcross;
    bool entersAndCharges;  // kinds 0 and 4: the entry count, and a charge once begun never ends
};

constexpr RunnerMotion kKind0Motion = {2.4, 2.4, -3, 11, -34, true};
constexpr RunnerMotion kKind4Motion = {2.8, 2.8, -3.4, 34, 6, true};
constexpr RunnerMotion kKind8Motion = {1.8, 2.6, -2.2, -15, -20, false};

// The entry count of kinds 0 and 4: it drives in at its start speed, brakes to a stop and waits out
// the rest of the count, less long on the harder difficulties.
void SetUpRunnerEntry(ObjectRecord& o) {
    o.phase = static_cast<int16_t>(48 - 4 * Difficulty);
    o.workA = 0;
    o.workB = 0;
}

void RunEntryCount(ObjectRecord& o) {
    if (o.phase > 37 - 3 * Difficulty) {
        o.phase = static_cast<int16_t>(o.phase - 1);
    } else {
        o.speed -= 0.2;
        if (o.speed <= 0) {
            o.speed = 0;
            o.phase = static_cast<int16_t>(o.phase - 1);
        }
    }
}

bool CraftBehind(const ObjectRecord& o) {
    return (o.facing == 0 && o.x < PlayerState.x) || (o.facing == 1 && o.x > PlayerState.x);
}

void RunRunnerStep(int16_t slot, const RunnerMotion& m) {
    ObjectRecord& o = WaveEnemyTable[slot];
    double dx = Fabs(PlayerState.x - o.x);
    double dy = Fabs(PlayerState.y - o.y);
    // The keep-off distance doubles for a while after the runner had to back off.
    double keepOff = 48;
    if (o.workB >= 1) {
        o.workB -= 1;
        keepOff = 96;
    }
    o.frame = o.facing;
    int16_t marker = ProbeStopMarker(WaveEnemyTable, slot, 0);
    if (marker != 0) o.pauseTimer = 64;
    if (o.pauseTimer < 1) {
        if (o.phase >= 1) {
            // Only kinds 0 and 4 count in; the approach starts on the frame after the count ends.
            RunEntryCount(o);
        } else {
            bool charge = dy >= 64 || (m.entersAndCharges ? o.workA == 1 : CraftBehind(o));
            if (charge) {
                o.speed = SpeedUpTo(o.speed, SpeedByDifficulty(m.chargeCap));
                if (m.entersAndCharges) o.workA = 1;
            } else if (o.frameCounter < 321) {
                if (dx <= keepOff) {
                    o.speed = SlowDownTo(o.speed, m.reverseLimit);
                    o.workB = 40;
                } else if (dx < keepOff + 10) {
                    o.speed = SpeedTowardZero(o.speed);
                } else {
                    o.speed = SpeedUpTo(o.speed, SpeedByDifficulty(m.approachCap));
                }
            } else {
                // After about 320 frames in view it backs out of the fight.
                o.speed = SlowDownTo(o.speed, m.reverseLimit);
            }
        }
        StopAtMarker(o, slot, marker);
    } else {
        o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
        if (m.entersAndCharges) o.workA = 0;
        o.knockbackSpeed = 0;
        if (o.speed > -1) o.speed -= 0.2;
    }
    WalkOnGround(WaveEnemyTable, slot, o.speed);
    UpdateBobOffset(WaveEnemyTable, slot, 2, 32);
    PuffExhaust(o, m.exhaustAlong, m.exhaustAcross);
    if (IsOffScreenXY(o.x, o.y, o.viewMarginX, o.viewMarginY)) o.state = 0;
}

// ---- Tanks ----

enum class TankGun { PartGun, LobbedShell, HomingMissile };

struct TankMotion {
    double nearDistance;  // closer than this it backs off
    double holdUntil;     // from near to here it stands
    double reverseLimit;
    double approachCap;
    int16_t fireInterval;  // fires when frameCounter mod the scaled interval equals the scaled offset
    int16_t fireOffset;
    int16_t exhaustAlong;
    int16_t exhaustAcross;
    TankGun gun;
};

constexpr TankMotion kKind1Motion = {240, 280, -2.4, 2, 160, 159, 32, -43, TankGun::PartGun};
constexpr TankMotion kKind2Motion = {280, 320, -2, 1.6, 106, 100, 33, -14, TankGun::LobbedShell};
constexpr TankMotion kKind6Motion = {280, 320, -2, 1.6, 100, 80, 36, -25, TankGun::HomingMissile};

void FireTankGun(ObjectRecord& o, TankGun gun) {
    bool right = o.facing == 1;
    int16_t forward = static_cast<int16_t>(right ? 896 : 640);  // up and ahead
    switch (gun) {
    case TankGun::PartGun:
        break;
    case TankGun::LobbedShell: {
        double s = right ? 32 : -32;
        double x = RotatedX(o.x, s, -43, o.angle);
        double y = RotatedY(o.y, s, -43, o.angle);
        SpawnEnemyBullet(1, forward, 5.8, x, y);
        break;
    }
    case TankGun::HomingMissile: {
        double s = right ? 18 : -18;
        double x = RotatedX(o.x, s, -27, o.angle);
        double y = RotatedY(o.y, s, -27, o.angle);
        SpawnProjectileObjectAt(x, y, 2, forward);
        break;
    }
    }
    // The gun part fires, or the barrel recoils; a full pool still lets it move.
    o.partsA[0].command = 1;
}

void RunTankStep(int16_t slot, const TankMotion& m) {
    ObjectRecord& o = WaveEnemyTable[slot];
    double dx = Fabs(PlayerState.x - o.x);
    o.frame = o.facing;
    int16_t marker = ProbeStopMarker(WaveEnemyTable, slot, 0);
    if ((marker > 0 && o.vx > 0) || (marker < 0 && o.vx < 0)) o.pauseTimer = 16;
    if (o.pauseTimer < 1) {
        if (o.frameCounter > 320 || dx <= m.nearDistance) {
            o.speed = SlowDownTo(o.speed, m.reverseLimit);
        } else if (dx < m.holdUntil) {
            o.speed = SpeedTowardZero(o.speed);
        } else {
            o.speed = SpeedUpTo(o.speed, m.approachCap);
        }
        StopAtMarker(o, slot, marker);
    } else {
        o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
        o.knockbackSpeed = 0;
        DampVelocity(WaveEnemyTable, slot, 0.2);
    }
    if (IsOffScreenXY(o.x, o.y, o.viewMarginX, o.viewMarginY)) {
        o.state = 0;
    } else {
        WalkOnGround(WaveEnemyTable, slot, o.speed);
        int16_t interval = IntervalByDifficulty(m.fireInterval);
        int16_t offset = IntervalByDifficulty(m.fireOffset);
        // Only from the ground: in the air the firing frame passes without a shot.
        if (o.frameCounter % interval == offset && o.airFrames == 0) FireTankGun(o, m.gun);
    }
    // The bob and the exhaust run on the leaving frame too.
    UpdateBobOffset(WaveEnemyTable, slot, 2, 32);
    PuffExhaust(o, m.exhaustAlong, m.exhaustAcross);
}

// A facing part whose angle and height are given for each facing.
void InitFacingPart(PartRecord* list, int16_t kind, double relX, double relYLeft, double relYRight,
                    int16_t facing) {
    bool right = facing == 1;
    InitPart(list, 0, kind, relX, right ? relYRight : relYLeft, static_cast<int16_t>(right ? 0 : 512), 0);
}

}  // namespace

void UpdateWaveEnemyKind0(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        SetUpGroundBody(slot, kKind0Body);
        InitFacingPart(o.partsA, 2, -42, 12, 14, static_cast<int16_t>(o.facing));  // the panel that hurts
        o.partCountA = 1;
        SetUpRunnerEntry(o);
        EnterOnGround(slot, kKind0Body);
    }
    if (o.state == 2) RunRunnerStep(slot, kKind0Motion);
    if (o.state == 3) ExplodeWaveEnemy(slot, false);
}

void UpdateWaveEnemyKind1(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        SetUpGroundBody(slot, kKind1Body);
        InitFacingPart(o.partsA, 1, -23, -5, -5, static_cast<int16_t>(o.facing));  // the gun
        o.partCountA = 1;
        o.phase = 0;
        EnterOnGround(slot, kKind1Body);
    }
    if (o.state == 2) RunTankStep(slot, kKind1Motion);
    if (o.state == 3) ExplodeWaveEnemy(slot, false);
}

void UpdateWaveEnemyKind2(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        SetUpGroundBody(slot, kKind2Body);
        InitPart(o.partsA, 0, 7, -9, -20, 0, static_cast<int16_t>(o.facing));  // the barrel
        o.partCountA = 1;
        o.phase = 0;
        EnterOnGround(slot, kKind2Body);
    }
    if (o.state == 2) RunTankStep(slot, kKind2Motion);
    if (o.state == 3) ExplodeWaveEnemy(slot, true);
}

void UpdateWaveEnemyKind4(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        SetUpGroundBody(slot, kKind4Body);
        InitFacingPart(o.partsA, 3, -51, 16, 16, static_cast<int16_t>(o.facing));  // the animated panel
        o.partCountA = 1;
        SetUpRunnerEntry(o);
        EnterOnGround(slot, kKind4Body);
    }
    if (o.state == 2) RunRunnerStep(slot, kKind4Motion);
    if (o.state == 3) ExplodeWaveEnemy(slot, false);
}

void UpdateWaveEnemyKind6(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        SetUpGroundBody(slot, kKind6Body);
        InitPart(o.partsA, 0, 7, -6, -15, 0, static_cast<int16_t>(o.facing + 2));  // the launcher
        o.partCountA = 1;
        o.phase = 0;
        EnterOnGround(slot, kKind6Body);
    }
    if (o.state == 2) RunTankStep(slot, kKind6Motion);
    if (o.state == 3) ExplodeWaveEnemy(slot, true);
}

void UpdateWaveEnemyKind8(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        SetUpGroundBody(slot, kKind8Body);
        o.phase = 0;
        o.workA = 0;
        o.workB = 0;
        EnterOnGround(slot, kKind8Body);
    }
    if (o.state == 2) RunRunnerStep(slot, kKind8Motion);
    if (o.state == 3) ExplodeWaveEnemy(slot, false);
}
