/*
 * Runs a ground tank from entry to wreck, with workB as the switch between driving and firing.
 * Each live frame RunTank picks the distance band, lets Drive set the speed unless a stop marker
 * has paused the tank, walks it, then calls Fire. Drive raises workB from 0 to 1 when the craft is
 * inside the band, and from then on only brakes; Fire starts counting once the speed is 0 and puts
 * workB back to 0 when done. Drive must therefore run before Fire, and the speed must reach
 * exactly 0.
 */
#include "stages/stage5/tank.h"

#include <cmath>

#include "field/map_collision.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "stages/stage5/part_steps.h"

using namespace stage5;

namespace {

constexpr int32_t kLife = 45;
constexpr double kTopSpeed = 3.2;
constexpr double kDriveStep = 0.2;
constexpr double kBrakeStep = 0.1;
constexpr int16_t kMarginX = 200;
constexpr int16_t kMarginY = 480;
constexpr double kEntryDistance = 160;
constexpr int16_t kPauseFrames = 16;
constexpr int16_t kSmallWheelPart = 37;

// A 1200-frame cycle: for its last 400 frames the tank stops further from the craft.
constexpr int32_t kBandCycle = 1200;
constexpr int32_t kFarBandFrom = 800;
constexpr double kBandWidth = 80;

constexpr int32_t kAimedBullet = 0;
constexpr int16_t kStraightUp = 768;
constexpr double kBulletSpeed = 2.4;
constexpr double kMuzzleY = -18;
constexpr int16_t kExhaustPuff = 12;

// Three groups of three wheels 19 px apart, centred at -97, 0 and 97. StartTank's loop and
// partCountB both rely on there being nine.
constexpr double kWheelX[9] = {-116, -97, -78, -19, 0, 19, 78, 97, 116};

void StartTank(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    o.state = kStateLive;
    // The count InitObject started stays.
    int32_t count = o.frameCounter;
    ClearStage5Motion(o);
    o.frameCounter = count;
    o.life = kLife;
    o.maxLife = kLife;
    o.scoreValue = kLife;
    ClearHitAreas(WaveEnemyTable, slot);
    o.bodyHalfW = 124;
    o.bodyHalfH = 14;
    o.bodyDx = 0;
    o.bodyDy = 0;
    o.speed = kTopSpeed;
    o.viewMarginX = kMarginX;
    o.viewMarginY = kMarginY;
    o.footHeight = 33;
    // It comes in 160 px beyond the view's edge on the side of its code's cell.
    if (PlayerState.x <= o.x) {
        o.x = -ScrollX + 640 + kEntryDistance;
    } else {
        o.x = -ScrollX - kEntryDistance;
    }
    // Both the new x and footHeight are passed here, so they have to be set first.
    DropToGround(o.x, o.y, o.footHeight);
    for (int16_t i = 0; i < 9; ++i) {
        InitPart(o.partsB, i, kSmallWheelPart, kWheelX[i], 26, static_cast<int16_t>(64 * (i % 3)), 0);
    }
    o.partCountB = 9;
}

void Drive(int16_t slot, int16_t marker) {
    ObjectRecord& o = WaveEnemyTable[slot];
    double distance = std::fabs(PlayerState.x - o.x);
    // Phase 0 gives a band of 0 to 80 px, phase 1 one of 80 to 160. At 50 px in phase 1 the tank
    // is inside neither limit and keeps driving toward the craft; it does not back away.
    double near = o.phase * kBandWidth;
    if (o.workB != 0) {
        o.speed = MoveToward(o.speed, 0, kBrakeStep);
    } else if (near <= distance && distance <= near + kBandWidth) {
        // It stops to fire, with the other muzzle spacing from last time.
        o.workB = 1;
        o.workA = (o.workA + 1) % 2;
    } else {
        bool ahead = o.facing == 1 ? o.x < PlayerState.x : !(o.x < PlayerState.x);
        if (ahead) {
            // The limit is tested before the step, so the speed can end one step above kTopSpeed,
            // at about 3.4. With the craft behind, the speed goes negative and the tank reverses
            // toward it without turning.
            if (o.speed <= kTopSpeed) o.speed += kDriveStep;
        } else {
            if (o.speed >= -kTopSpeed) o.speed -= kDriveStep;
        }
    }
    if (marker != 0) o.knockbackSpeed = 0;
    double heading = SignByFacing(WaveEnemyTable, slot, o.speed);
    // A positive marker bars the way right and a negative one the way left; a tank heading away
    // from the marker keeps its speed.
    if ((marker > 0 && heading > 0) || (marker < 0 && heading < 0)) o.speed = 0;
}

// Standing still, it fires four pairs I(4) frames apart, then waits as long again before it drives.
void Fire(ObjectRecord& o) {
    if (o.workB <= 0 || o.speed != 0) return;
    o.workB += 1;
    int16_t gap = IntervalByDifficulty(4);
    // With a gap of 4, pairs leave at counts 4, 8, 12 and 16, and workB returns to 0 at 32. The
    // count stays at 1 while the tank brakes, so the first pair waits for the standstill.
    if (o.workB % gap == 0 && o.workB <= 4 * gap) {
        double u = o.workA == 1 ? 76 : 50;
        SpawnEnemyBullet(kAimedBullet, kStraightUp, kBulletSpeed, o.x - u, o.y + kMuzzleY);
        SpawnEnemyBullet(kAimedBullet, kStraightUp, kBulletSpeed, o.x + u, o.y + kMuzzleY);
    }
    if (o.workB >= 8 * gap) o.workB = 0;
}

void Exhaust(const ObjectRecord& o) {
    int32_t at = o.frameCounter % 48;
    if (at != 0 && at != 16 && at != 32) return;
    int16_t along = static_cast<int16_t>(-18 + 18 * (at / 16));
    SpawnEffectAtOffset(o.x, o.y, kExhaustPuff, along, -32, o.angle, static_cast<int16_t>(o.facing));
}

void RunTank(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    o.frame = o.facing;
    o.phase = o.frameCounter % kBandCycle > kFarBandFrom ? 1 : 0;
    int16_t marker = ProbeStopMarker(WaveEnemyTable, slot, 1);
    // vx is still last frame's movement here, since WalkOnGround runs further down.
    if ((marker > 0 && o.vx > 0) || (marker < 0 && o.vx < 0)) o.pauseTimer = kPauseFrames;
    if (o.pauseTimer < 1) {
        Drive(slot, marker);
    } else {
        o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
        o.knockbackSpeed = 0;
        DampVelocity(WaveEnemyTable, slot, 0.2);
    }
    if (IsOffScreenXY(o.x, o.y, kMarginX, kMarginY)) {
        o.state = 0;
        return;
    }
    WalkOnGround(WaveEnemyTable, slot, o.speed);
    UpdateBobOffset(WaveEnemyTable, slot, 2, 32);
    Exhaust(o);
    Fire(o);
}

void Explode(ObjectRecord& o) {
    SpawnMediumExplosion(o.x - 80, o.y, kWithDebris);
    SpawnSmallExplosion(o.x - 40, o.y, kWithDebris);
    SpawnMediumExplosion(o.x, o.y, kWithDebris);
    SpawnSmallExplosion(o.x + 40, o.y, kWithDebris);
    SpawnMediumExplosion(o.x + 80, o.y, kWithDebris);
    o.state = 0;
}

}  // namespace

// A new tank is set up and takes its first live step in the same call.
void UpdateStage5Tank(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == kStateNew) StartTank(slot);
    if (o.state == kStateLive) {
        RunTank(slot);
    } else if (o.state == kStateKilled) {
        Explode(o);
    }
}

void UpdateStage5SmallWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RollWheelPart(15, table, slot, list, index, 0);
}
