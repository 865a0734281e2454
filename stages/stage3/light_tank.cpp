#include "stages/stage3/light_tank.h"

#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/effects.h"
#include "objects/movement.h"
#include "objects/object_record.h"
#include "objects/parts.h"
#include "objects/spawning.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr uint8_t kWithDebris = 1;

constexpr int16_t kWaveKind = 10;
constexpr int32_t kLife = 240;
constexpr double kCruiseSpeed = 2.4;
constexpr int16_t kMarginX = 280;
constexpr int16_t kMarginY = 480;
// It enters this far beyond the view's edge, inside its own margin.
constexpr double kEntryDistance = 270;

constexpr int16_t kArmPart = 29;
constexpr int16_t kBallPart = 22;
constexpr double kTetherLength = 248;
// The tether hangs from this point below the tank's centre.
constexpr double kTetherDrop = 17;

// Speed bands by the distance to the craft: it eases off once, then charges from close in.
constexpr double kEaseFrom = 320, kEaseTo = 330, kEaseFloor = 1.6, kEaseStep = 0.1;
constexpr double kChargeFrom = 80, kChargeTo = 90, kChargeTop = 3.2, kChargeStep = 0.05;
constexpr int16_t kStopMarkerPair = 0;
constexpr int16_t kBackOffFrames = 64;
constexpr double kBackOffFloor = -1, kBackOffStep = 0.2;

constexpr int16_t kExhaustPuff = 12;
constexpr int32_t kExhaustFrames = 32;

void StartLightTank(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    o.state = kStateLive;
    o.life = o.maxLife = o.scoreValue = kLife;
    o.frame = 0;
    o.vx = o.vy = 0;
    o.speed = kCruiseSpeed;
    o.airFrames = 0;
    o.moveAngle = 0;
    ClearHitAreas(WaveEnemyTable, slot);
    SetHitCircle(WaveEnemyTable, slot, 0, 26, 0, 0);
    SetHitCircle(WaveEnemyTable, slot, 1, 12, 37, -11);
    SetHitCircle(WaveEnemyTable, slot, 2, 12, -37, -11);
    o.phase = 0;
    o.workB = 0;
    o.viewMarginX = kMarginX;
    o.viewMarginY = kMarginY;
    o.footHeight = 0;
    // A tank from a cell behind the craft comes from the left; one level with it or ahead, from the right.
    if (PlayerState.x > o.x) {
        o.x = -ScrollX - kEntryDistance;
    } else {
        o.x = -ScrollX + 640 + kEntryDistance;
    }
    InitPart(o.partsB, 0, kArmPart, 0, kTetherDrop, 384, 0);
    InitPart(o.partsB, 1, kBallPart, 0, kTetherLength, 384, 0);
    o.partCountB = 2;
    o.workA = o.facing == 1 ? 384 : 128;
}

void DriveLightTank(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    // No second tank comes while this one lives.
    WaveCooldown[kWaveKind] = 2;
    int16_t m = ProbeStopMarker(WaveEnemyTable, slot, kStopMarkerPair);
    if (m != 0) o.pauseTimer = kBackOffFrames;
    if (o.pauseTimer > 0) {
        o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
        o.knockbackSpeed = 0;
        if (o.speed > kBackOffFloor) o.speed -= kBackOffStep;
    } else {
        double d = Fabs(PlayerState.x - o.x);
        if (o.workB == 0) {
            if (d >= kEaseFrom && d < kEaseTo && o.speed >= kEaseFloor) o.speed -= kEaseStep;
            if (d >= kChargeFrom && d < kChargeTo) o.workB = 1;
        }
        // The charge gathers speed from the frame it begins.
        if (o.workB == 1 && o.speed <= kChargeTop) o.speed += kChargeStep;
        if (m != 0) {
            o.knockbackSpeed = 0;
            double sign = SignByFacing(WaveEnemyTable, slot, o.speed);
            if ((m > 0 && sign > 0) || (m < 0 && sign < 0)) o.speed = 0;
        }
    }
    o.vx = SignByFacing(WaveEnemyTable, slot, o.speed);
    o.x += o.vx;
    // Gone beyond its margins, it still ends its frame: the boss-fight check and the exhaust.
    if (IsOffScreenXY(o.x, o.y, kMarginX, kMarginY)) {
        o.state = 0;
    } else {
        int16_t turn = static_cast<int16_t>(6 + Difficulty / 2);
        o.workA = o.facing == 0 ? WrapAngle(o.workA + turn) : WrapAngle(o.workA - turn);
        o.partsB[0].angle = static_cast<int16_t>(WrapAngle(o.workA + 256));
        o.partsB[1].angle = 0;
    }
    if (BossState == 1) o.state = kStateKilled;
    if (o.frameCounter % kExhaustFrames == 0) {
        SpawnEffectAtOffset(o.x, o.y, kExhaustPuff, -60, 12, o.angle, 0);
    }
}

void SetUpPlainPart(PartRecord& p) {
    p.state = kStateLive;
    p.work1 = 0;
    p.work2 = 0;
    p.frame = 0;
    p.command = 0;
    p.aux1 = 0;
    p.aux2 = 0;
}

}  // namespace

void UpdateStage3LightTank(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == kStateNew) StartLightTank(slot);
    if (o.state == kStateLive) DriveLightTank(slot);
    // No wreck: it bursts and is gone.
    if (o.state == kStateKilled) {
        SpawnMediumExplosion(o.x, o.y, kWithDebris);
        o.state = 0;
    }
}

void UpdateStage3PassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) {
        SetUpPlainPart(p);
        ClearPartHitCircles(list, index);
    }
    if (p.state == kStateLive) {
        PlacePartOnParent(table, slot, list, index);
    } else {
        p.state = 0;
    }
}

void UpdateStage3OrbiterPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    const ObjectRecord& owner = table[slot];
    if (p.state == kStateNew) {
        SetUpPlainPart(p);
        ClearPartHitCircles(list, index);
        // Touching the ball hurts; shots pass through it.
        p.hitMode = 1;
        SetPartHitCircle(list, index, 0, 8, 0, 0);
        PlacePartOnParent(table, slot, list, index);
        p.angle = static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y));
        p.state = kStateLive;
    }
    if (p.state != kStateLive || owner.contactMode == 0) return;
    int16_t turn = static_cast<int16_t>(owner.workA);
    p.x = RotatedX(owner.x, p.relX, p.relY, turn);
    p.y = RotatedY(owner.y + kTetherDrop, p.relX, p.relY, turn);
    // It follows its tank's last move, and bursts there once the tank is gone.
    if (owner.state != kStateLive) {
        SpawnSmallExplosion(p.x, p.y, kWithDebris);
        p.state = 0;
    }
}

void RunStage3WaveCode96(int32_t column, int32_t row, uint16_t side) {
    if (side != 1 && side != 2) return;
    if (column * 40 + 20 > PlayerState.x) return;
    if (GetWavePhase(static_cast<int16_t>(side), 30, 1) == 1) SpawnWaveEnemy(column, row, kWaveKind, 30, 1);
}
