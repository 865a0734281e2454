// The burrowing missile of the final boss's launcher: it arcs up and falls, dives into the ground,
// creeps under it to below the craft and bursts out upward. Under ground it can neither be hit nor
// hurt. Nothing frees an erupted missile but a kill or the clearing sweep, so once erupted missiles
// hold every slot of their table the launcher's shots come to nothing.
#include "field/map_collision.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/parts.h"
#include "stages/stage6/stage6.h"

namespace {

constexpr double kSpeed = 6;
constexpr double kGravity = 0.15000000596046448;
constexpr double kEruptPull = 0.01;
// The arena's ground, where the dirt flies, and the depth the missile creeps at.
constexpr double kDirtY = 560;
constexpr double kBurrowDepth = 600;
constexpr double kCreepY = 640;

constexpr int32_t kRetarget = 120;
constexpr int32_t kRumble = 150;
constexpr int32_t kErupt = 200;

constexpr int16_t kSoundLaunch = 17;
constexpr int16_t kSoundImpact = 40;
constexpr int16_t kSoundRumble = 41;

void SetUp(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    o.life = 2500;
    o.maxLife = 2500;
    o.scoreValue = 2500;
    o.contactMode = 3;
    ClearHitAreas(WaveEnemyTable, slot);
    SetHitCircle(WaveEnemyTable, slot, 0, 24, 0, 0);
    SetHitCircle(WaveEnemyTable, slot, 1, 12, 34, 0);
    o.frameCounter = 0;
    o.harmfulOnContact = 1;
    o.contactDamage = 25;
    o.workA = kMissileFlying;
    o.workB = 0;
    o.viewMarginX = 480;
    o.viewMarginY = 480;
    o.footHeight = 0;
    o.speed = kSpeed;
    o.vx = CosineTable[o.angle & 1023] * kSpeed;
    o.vy = SineTable[o.angle & 1023] * kSpeed;
    o.frame = 2;
    RequestSound(kSoundLaunch);
    o.state = 2;
}

void Dirt(double x) {
    SpawnEffectKind21(x - 12, kDirtY);
    SpawnEffectKind21(x + 12, kDirtY);
}

void Fly(ObjectRecord& o) {
    double oldX = o.x;
    double oldY = o.y;
    o.x += o.vx;
    o.y += o.vy;
    o.vy += kGravity;
    // The nose follows the flight.
    o.angle = static_cast<int16_t>(TurnToward(AngleBetween(0, 0, o.vx, o.vy), o.angle, 16));
    if (SlopeAngleAt(o.x, o.y, oldX, oldY) >= 0) {
        SpawnEffect(11, o.x, o.y, 0, 0, 0);
        o.workA = kMissileBurrowing;
        RequestSound(kSoundImpact);
        o.frameCounter = 0;
    }
    if (o.frameCounter % 3 == 0) {
        ++o.frame;
        if (o.frame > 3) o.frame = 0;
    }
}

void Burrow(ObjectRecord& o) {
    if (o.frameCounter % 9 == 0) Dirt(o.x);
    o.y += 1;
    if (o.y > kBurrowDepth) {
        o.workA = kMissileUnderGround;
        o.contactMode = 0;
        o.y = kCreepY;
    }
}

void Creep(ObjectRecord& o) {
    int32_t t = o.frameCounter;
    if (t == kRetarget) o.x = PlayerState.x;
    if (t > kRetarget && t % 9 == 0) Dirt(o.x);
    if (t == kRumble) RequestSound(kSoundRumble);
    if (t > kRumble) {
        // Debris thrown up and to the left: a direction every frame, a speed every fourth.
        int16_t d = static_cast<int16_t>(704 + GameRand() % 128);
        if (t % 4 == 0) {
            int r = GameRand() % 4;
            SpawnEffect(28, o.x, kDirtY, d, d, r + 2);
        }
    }
    if (t > kErupt) {
        o.contactMode = 3;
        o.workA = kMissileErupting;
        o.vy = -4;
        o.angle = 768;
    }
}

void Erupt(ObjectRecord& o) {
    o.y += o.vy;
    o.vy -= kEruptPull;
    if (o.frameCounter % 3 == 0) {
        ++o.frame;
        if (o.frame > 7) o.frame = 4;
    }
}

}  // namespace

void UpdateStage6BurrowingMissile(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) SetUp(slot);
    if (o.state == 2) {
        switch (o.workA) {
        case kMissileFlying: Fly(o); break;
        case kMissileBurrowing: Burrow(o); break;
        case kMissileUnderGround: Creep(o); break;
        case kMissileErupting: Erupt(o); break;
        default: break;
        }
    } else if (o.state == 3) {
        SpawnMediumExplosion(o.x, o.y, 0);
        o.state = 0;
    }
}
