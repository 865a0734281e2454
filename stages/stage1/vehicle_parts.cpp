// The vehicles' shared body and the parts both carry: the aimed gun, the wheels and the armour
// column that hurts the craft on touch.
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "objects/difficulty.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "stages/stage1/stage1_actors.h"
#include "stages/stage1/stage1_vehicles.h"

namespace {

constexpr int16_t kStopFrames = 16;
constexpr double kStopDamping = 0.2;

constexpr int32_t kAimedBullet = 0;
constexpr double kAimedGunMuzzle = 44;
constexpr int16_t kGunTurn = 4;

// Leaves frame alone, because the aimed gun still reads its variant from it after set-up; the
// armour column clears its own afterwards.
void SetUpPart(PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.state = kVehicleLive;
    p.work1 = 0;
    p.work2 = 0;
    ClearPartHitCircles(list, index);
    p.command = 0;
    p.aux1 = 0;
    p.aux2 = 0;
}

// Runs from 0 to 65534 and back to 0, so a beat of every fourth count comes one frame early at the
// wrap.
void CountFrame(PartRecord& p) { p.counter = (p.counter + 1) % 65535; }

}  // namespace

// Old hit areas go before the circles are entered as numbers 0 to count - 1. Life, speed and parts
// are not touched here and stay with the caller.
void StartVehicleBody(int16_t slot, const VehicleCircle* circles, int count) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kVehicleLive;
    o.vx = 0;
    o.vy = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.workB = 0;
    ClearHitAreas(EnemyTable, slot);
    for (int i = 0; i < count; ++i) {
        SetHitCircle(EnemyTable, slot, static_cast<int16_t>(i), circles[i].radius, circles[i].dx, circles[i].dy);
    }
}

// Stops at zero instead of crossing it: 0.3 with a step of 0.2 gives 0.1, then 0, not -0.1. The
// step must not be negative.
double TowardZero(double value, double step) {
    if (value > 0) {
        value -= step;
        if (value < 0) value = 0;
    } else if (value < 0) {
        value += step;
        if (value > 0) value = 0;
    }
    return value;
}

// The timer is set to 16 and counted down in the same call, so one meeting gives 16 true results;
// it is set afresh while vx still points at the marker. Knockback is dropped so that it can't push
// the vehicle on.
bool PauseAtStopMarker(int16_t slot, int16_t marker) {
    ObjectRecord& o = EnemyTable[slot];
    if ((marker > 0 && o.vx > 0) || (marker < 0 && o.vx < 0)) o.pauseTimer = kStopFrames;
    if (o.pauseTimer <= 0) return false;
    o.pauseTimer -= 1;
    o.knockbackSpeed = 0;
    DampVelocity(EnemyTable, slot, kStopDamping);
    return true;
}

void HoldAtStopMarker(int16_t slot, int16_t marker) {
    if (marker == 0) return;
    ObjectRecord& o = EnemyTable[slot];
    o.knockbackSpeed = 0;
    // Speed goes through SignByFacing before it is compared with the marker's sign, unlike vx in
    // PauseAtStopMarker. Speed away from the marker is kept, so the vehicle can leave.
    double heading = SignByFacing(EnemyTable, slot, o.speed);
    if ((marker > 0 && heading > 0) || (marker < 0 && heading < 0)) o.speed = 0;
}

// Variant 0 swings over 384..640 around its owner's angle (the mid-boss), variant 1 over 512..640 (the boss).
void UpdateStage1AimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    CountFrame(p);
    if (p.state == kVehicleNew) SetUpPart(list, index);
    if (p.state != kVehicleLive) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    // A killed owner, state 3, still carries its gun; the gun goes once the owner is dying.
    if (owner.state >= kVehicleDying) {
        p.state = 0;
        return;
    }
    int16_t from = p.frame == 1 ? 512 : 384;
    int16_t aim = static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y));
    aim = ClampAngleToArc(aim, from, 640, owner.angle);
    // A command is a number of shots. The angle is held while it runs, so a burst follows one
    // line: command 3 fires on three successive multiples of four, eight frames from first to
    // last.
    if (p.command > 0) {
        if (p.counter % 4 == 0) {
            SpawnEnemyBullet(kAimedBullet, p.angle, SpeedByDifficulty(4), RotatedX(p.x, kAimedGunMuzzle, 0, p.angle),
                             RotatedY(p.y, kAimedGunMuzzle, 0, p.angle));
            p.recoil = 4;
            --p.command;
        }
    } else {
        p.angle = static_cast<int16_t>(TurnToward(aim, p.angle, kGunTurn));
    }
    p.drawOffsetY = owner.bobOffsetY;
}

void UpdateStage1WheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    int32_t variant = list[index].frame;
    if (variant == 0) {
        RollWheelPart(18, table, slot, list, index, 0);
    } else if (variant == 1) {
        RollWheelPart(22, table, slot, list, index, 0);
    }
}

void UpdateStage1ArmourColumnPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    CountFrame(p);
    if (p.state == kVehicleNew) {
        SetUpPart(list, index);
        p.frame = 0;
        p.hitMode = 1;
        p.contactDamage = 25;
        // Centres at -20, -4, 12 and 28 with radius 16 overlap into one strip from -36 to 44.
        for (int16_t i = 0; i < 4; ++i) SetPartHitCircle(list, index, i, 16, 0, static_cast<int16_t>(-20 + 16 * i));
    }
    if (p.state != kVehicleLive) {
        p.state = 0;
        return;
    }
    if (!PlacePartOnParent(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    p.frame = p.facing;
    // Half a turn is 512 units, so an owner angle of 100 becomes 612 for the other facing.
    p.angle = owner.facing == 1 ? owner.angle : static_cast<int16_t>(WrapAngle(owner.angle + 512));
    p.drawOffsetY = owner.bobOffsetY;
}
