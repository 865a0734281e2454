// Stage 4's boss: a front vehicle with the saw and two forward guns that pursues the craft and
// charges it, a rear car with a shell cannon riding in slot 83, and the drones it launches.
#include "field/camera.h"
#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/stage4/stage4.h"

namespace {

// The numeric order matters: the gun parts test for a state above killed and the rear car for
// killed or above, so an added state must keep this sequence. Giving up a record is done by
// writing state 0.
constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateDying = 4;
constexpr uint8_t kWithDebris = 1;

// The front vehicle sends its cannon orders straight to this slot, while the rear car finds the
// front through its ownerSlot. Moving the car to another slot without changing this constant would
// cut off the orders.
constexpr int16_t kRearCarSlot = 83;
constexpr int16_t kRearCarKind = 11;
constexpr int16_t kDroneKind = 10;
constexpr int16_t kCannonPart = 20, kWheelPart = 21, kGunPart = 22, kSawPart = 23;
constexpr int32_t kFrontLife = 4500;
constexpr int32_t kRearLife = 4000;
// Both cars lean this way while they drive; the ground move turns them toward the slope.
constexpr int16_t kDriveAngle = 984;

// The craft must be past this corner of the arena, strictly, for the fight to start.
constexpr double kTriggerX = 5400;
constexpr double kTriggerY = 1040;
constexpr int32_t kCameraLeadX = 160;
constexpr int32_t kCameraLeadY = -80;

// Counted within the cycle, frames 0 to 399 belong to the forward guns and drones, the charge
// begins at 600 and is over by 1100, and frames 1101 to 1899 belong to the cannon and further
// drones. The gaps between are plain pursuit.
constexpr int32_t kCycle = 2000;
constexpr int32_t kChargeStart = 600;
constexpr int32_t kChargeFrames = 500;
constexpr int32_t kBlastFrame = 60;

constexpr int16_t kSmokePuff = 24;
constexpr int16_t kWreckSmoke = 23;
constexpr int16_t kSawSound = 39;
constexpr int16_t kBossDownSound = 11;

// Approach is handed a signed step, and this picks the sign: going from 2 to 4 by 0.05 passes
// +0.05, going from 4 to 0.6 by 0.2 passes -0.2.
double Toward(double v, double target, double step) {
    return v < target ? Approach(v, step, target) : Approach(v, -step, target);
}

void SetUpFront(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    o.life = o.maxLife = o.scoreValue = kFrontLife;
    o.frame = 0;
    o.vx = o.vy = 0;
    o.speed = 2;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = 0;
    // Holds the stage of the fight: 0 is waiting for the craft, 1 is pursuit, and anything above 1
    // is the number of charge frames left. The rear car reads it to know when to drive and the saw
    // to know when to spin up.
    o.workA = 0;
    o.workB = 0;
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 47, -139, 59);
    SetHitCircle(EnemyTable, slot, 1, 38, -52, 66);
    SetHitCircle(EnemyTable, slot, 2, 27, -128, -11);
    SetHitCircle(EnemyTable, slot, 3, 23, -128, -56);
    // The last two lie over the rear car, which has no hit areas of its own.
    SetHitCircle(EnemyTable, slot, 4, 44, 46, 58);
    SetHitCircle(EnemyTable, slot, 5, 44, 117, 58);
    o.bodyHalfW = 20;
    o.bodyHalfH = 28;
    o.bodyDx = -190;
    o.bodyDy = 122;
    o.viewMarginX = 200;
    o.viewMarginY = 600;
    o.footHeight = 110;
    // Uses footHeight, so that has to be set first.
    DropToGround(o.x, o.y, o.footHeight);
    o.facing = 0;
    o.contactKnockback = 4000;
    const double wheelX[6] = {-151, -131, -111, -62, -42, -22};
    const int16_t spokes[6] = {0, 64, 128, 0, 64, 128};
    for (int16_t i = 0; i < 6; ++i) InitPart(o.partsB, i, kWheelPart, wheelX[i], 100, spokes[i], 0);
    o.partCountB = 6;
    // The indices are fixed by Attack, which gives its burst orders to entries 0 and 1; the saw in
    // entry 2 takes no orders and watches workA instead.
    InitPart(o.partsA, 0, kGunPart, -146, -54, 512, 0);
    InitPart(o.partsA, 1, kGunPart, -149, -11, 512, 0);
    InitPart(o.partsA, 2, kSawPart, -216, 56, 512, 0);
    o.partCountA = 3;
    o.linkOffsetX = 0;
    o.linkOffsetY = 0;
    // The position of 0, 0 does not matter, because the rear car copies the front's position
    // before it sets itself up. The last argument is this vehicle's own slot, the link the car
    // follows.
    SpawnLinkedEnemy(kRearCarSlot, 0, 0, kRearCarKind, slot);
    // The gauge is scaled to the front vehicle's life alone, and UpdateStage4Boss feeds it from
    // the same record; the rear car's life has no part in it.
    BossGaugeMax[0] = kFrontLife;
}

// Expects x and y to hold the front's position already, since the drop to the ground starts from
// them.
void SetUpRear(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    o.life = o.maxLife = o.scoreValue = kRearLife;
    o.frame = 0;
    o.vx = o.vy = o.speed = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.contactKnockback = 4000;
    ClearHitAreas(EnemyTable, slot);
    // Struck only through the front vehicle's circles over it.
    o.contactMode = 4;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    o.viewMarginX = 200;
    o.viewMarginY = 600;
    o.footHeight = 106;
    DropToGround(o.x, o.y, o.footHeight);
    o.facing = 0;
    // These offsets run to the right of the origin while the front's wheels run to the left of it.
    // The two cars share one origin, so copying the position is enough to keep them coupled.
    const double wheelX[6] = {20, 40, 60, 109, 129, 149};
    const int16_t spokes[6] = {0, 64, 128, 0, 64, 128};
    for (int16_t i = 0; i < 6; ++i) InitPart(o.partsB, i, kWheelPart, wheelX[i], 96, spokes[i], 0);
    o.partCountB = 6;
    InitPart(o.partsA, 0, kCannonPart, 34, 28, 640, 0);
    o.partCountA = 1;
    o.linkOffsetX = 0;
    o.linkOffsetY = 0;
}

// The offset is rotated by the vehicle's angle, so the launch point stays at the same place on the
// hull when a slope tilts it.
void LaunchDrone(const ObjectRecord& o) {
    SpawnWaveEnemyAt(RotatedX(o.x, -75, 36, o.angle), RotatedY(o.y, -75, 36, o.angle), kDroneKind, 0);
}

// In pursuit it brakes by 0.2 a frame down to 0.6 or gathers speed by 0.1 up to 4, depending on
// the distance class. In a charge it heads for 4 while the craft is over 440 away on either side,
// and nearer than that for a speed set by difficulty, such as 2.9 at Difficulty 3. Callers must
// have workA nonzero, or a waiting boss would drive off as if charging.
void PursueOrCharge(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    double dx = PlayerState.x - o.x;
    if (o.workA == 1) {
        int16_t r = ClassifyPlayerDistance(dx, 420, 40, static_cast<int16_t>(o.facing));
        if (r == 1 || r == 2) {
            o.speed = Toward(o.speed, 0.6, 0.2);
        } else {
            o.speed = Approach(o.speed, 0.1, 4);
        }
    } else if (Fabs(dx) > 440) {
        o.speed = Toward(o.speed, 4, 0.05);
    } else {
        o.speed = Toward(o.speed, 2.6 + 0.1 * Difficulty, 0.05);
    }
    WalkOnGroundLeftward(EnemyTable, slot, o.speed);
    UpdateBobOffset(EnemyTable, slot, 2, 16);
}

void Attack(ObjectRecord& o) {
    int32_t f = o.frameCounter;
    int32_t c = f % kCycle;
    // This runs after PursueOrCharge, so the charge speed first applies on the next frame. The
    // countdown below already takes one off in this frame, leaving 499, and it stops at 1, which
    // is pursuit again; it must not reach 0, which would mean waiting.
    if (c == kChargeStart) o.workA = kChargeFrames;
    if (o.workA > 1) --o.workA;
    if (c < 400) {
        // The period and the offset both go through IntervalByDifficulty, so the two guns keep
        // taking turns as the pace changes. If it returned its arguments unchanged, gun 0 would
        // start at 30 of each 80 frames and gun 1 at 70. The order of 3 is the number of shots in
        // the burst.
        if (f % IntervalByDifficulty(80) == IntervalByDifficulty(30)) o.partsA[0].command = 3;
        if (f % IntervalByDifficulty(80) == IntervalByDifficulty(70)) o.partsA[1].command = 3;
        if (f % IntervalByDifficulty(70) == IntervalByDifficulty(20)) LaunchDrone(o);
    }
    if (c > 1100 && c < 1900) {
        int32_t d = f % IntervalByDifficulty(320);
        if (d == IntervalByDifficulty(20) || d == IntervalByDifficulty(110) || d == IntervalByDifficulty(200)) {
            LaunchDrone(o);
        }
        // The longer the range, the earlier in the cycle; a later match overrides an earlier one.
        int32_t s = f % IntervalByDifficulty(150);
        // The order doubles as the shot's strength: the cannon fires at 3.4 + 0.8 * (order - 1),
        // so 5 gives 6.6 and 1 gives 3.4. Zero means no shot this frame and is not written, which
        // leaves a waiting order alone.
        int16_t order = 0;
        if (s == IntervalByDifficulty(30)) order = 5;
        if (s == IntervalByDifficulty(55)) order = 4;
        if (s == IntervalByDifficulty(80)) order = 3;
        if (s == IntervalByDifficulty(105)) order = 2;
        if (s == IntervalByDifficulty(140)) order = 1;
        if (order > 0) EnemyTable[kRearCarSlot].partsA[0].command = order;
    }
    if (f % 48 == 0) SpawnEffectAtOffset(o.x, o.y, kSmokePuff, -34, -9, o.angle, static_cast<int16_t>(o.facing));
}

void RandomBlast(const ObjectRecord& o) {
    // Two separate statements fix which draw goes to which axis; inside the call the compiler
    // could choose the order. For non-negative draws the blast lands from -117 to +117 across and
    // from -100 to +99 down.
    int a = GameRand();
    int b = GameRand();
    SpawnMediumExplosion(o.x + b % 235 - 117, o.y + a % 200 - 100, kWithDebris);
}

// The fight is over when the blast goes off; both cars reach it in the same frame.
void EndFight() {
    // Runs once for each car, so it must stay harmless when repeated.
    StageCleared = 1;
    BossState = -1;
    StopMusic();
}

// The count starts again from 0 at the kill, so small blasts come at 0, 12, 24, 36 and 48 and the
// big one at 60. The state stays at dying afterwards, and the wreck goes on smoking with its next
// picture.
void FrontDeath(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    WalkOnGroundLeftward(EnemyTable, slot, 0);
    if (o.frameCounter == kBlastFrame) {
        StartScreenShake(60);
        SpawnLargeExplosionWithShrapnel(o.x - 40, o.y + 20, kWithDebris);
        SpawnMediumExplosion(o.x - 142, o.y + 50, kWithDebris);
        SpawnMediumExplosion(o.x - 92, o.y + 50, kWithDebris);
        SpawnMediumExplosion(o.x + 100, o.y + 50, kWithDebris);
        o.frame += 1;
        EndFight();
        RequestSound(kBossDownSound);
    } else if (o.frameCounter < kBlastFrame && o.frameCounter % 12 == 0) {
        RandomBlast(o);
    }
    if (o.frameCounter % 8 == 0) {
        SpawnEffectAtOffset(o.x, o.y, kWreckSmoke, -74, 30, o.angle, static_cast<int16_t>(o.facing));
    }
}

void RearDeath(int16_t slot, const ObjectRecord& front) {
    ObjectRecord& o = EnemyTable[slot];
    // Taken from the front before the ground move, so the two wrecks stay joined.
    o.x = front.x;
    o.y = front.y;
    WalkOnGroundLeftward(EnemyTable, slot, 0);
    if (o.frameCounter == kBlastFrame) {
        StartScreenShake(60);
        SpawnLargeExplosion(o.x - 40, o.y + 20, kWithDebris);
        SpawnMediumExplosion(o.x - 92, o.y + 50, kWithDebris);
        SpawnMediumExplosion(o.x + 100, o.y + 50, kWithDebris);
        SpawnMediumExplosion(o.x + 150, o.y + 50, kWithDebris);
        o.frame += 1;
        EndFight();
    } else if (o.frameCounter < kBlastFrame && o.frameCounter % 12 == 0) {
        RandomBlast(o);
    }
    if (o.frameCounter % 8 == 0) {
        SpawnEffectAtOffset(o.x, o.y, kWreckSmoke, 35, 17, o.angle, static_cast<int16_t>(o.facing));
    }
}

// Shared by the cannon, the burst guns and the saw. It clears the hit circles, so a part that
// wants one must add it after this call.
void SetUpGunPart(PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.state = kStateLive;
    p.work1 = 0;
    p.work2 = 0;
    p.frame = 0;
    ClearPartHitCircles(list, index);
    p.command = 0;
    p.aux1 = 0;
    p.aux2 = 0;
}

// Placed on the owner; answers false once the part has gone with it. A gun left in its owner's
// killed state (the owner moves on to dying within its own update, so this is not met) goes too.
bool LiveGun(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    if (p.state != kStateLive) {
        p.state = 0;
        return false;
    }
    if (!PlacePartOnParent(table, slot, list, index)) return false;
    // The guns vanish without a blast of their own as soon as the owner is dying.
    if (table[slot].state > kStateKilled) {
        p.state = 0;
        return false;
    }
    p.frame = 0;
    return true;
}

}  // namespace

// The states are tested one after another, not as alternatives, so a new boss is set up and runs
// its live step in one update, and a killed one starts dying in the same update.
void UpdateStage4Boss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.x = WarpX(o.x);
    o.y = WarpY(o.y);
    if (o.state == kStateNew) {
        // Only a map that fills the table up to the rear car's slot gets here; the rear car would
        // overwrite the vehicle itself.
        if (slot >= kRearCarSlot) {
            o.state = 0;
            return;
        }
        SetUpFront(slot);
    }
    if (o.state == kStateLive) {
        o.angle = kDriveAngle;
        if (PlayerState.x > kTriggerX && PlayerState.y > kTriggerY) {
            CameraLeadX = kCameraLeadX;
            CameraLeadY = kCameraLeadY;
            BossEngaged = 1;
            BossState = 1;
            o.frame = 0;
            // The test above holds on frame after frame, so only a waiting boss may be moved to
            // pursuit; without the check a running charge would be cut short. Once started, the
            // fight goes on even if the craft goes back past the corner.
            if (o.workA == 0) o.workA = 1;
        }
        if (o.workA != 0) {
            PursueOrCharge(slot);
            Attack(o);
        }
    }
    if (o.state == kStateKilled) {
        WalkOnGroundLeftward(EnemyTable, slot, 0);
        // The blast timing in FrontDeath counts from the kill, so the counter restarts here.
        o.frameCounter = 0;
        o.state = kStateDying;
    }
    if (o.state == kStateDying) FrontDeath(slot);
    BossGaugeValue[0] = o.life;
}

void UpdateStage4BossRearCar(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    // A rear car placed by the map without a front vehicle has nothing to follow.
    if (o.ownerSlot < 0 || o.ownerSlot >= kEnemyTableCount) {
        o.state = 0;
        return;
    }
    ObjectRecord& front = EnemyTable[o.ownerSlot];
    // Copied before the state tests because SetUpRear needs a position to drop from.
    o.x = WarpX(front.x);
    o.y = WarpY(front.y);
    if (o.state == kStateNew) SetUpRear(slot);
    if (o.state == kStateLive) {
        o.angle = kDriveAngle;
        if (front.workA > 0) {
            o.frame = 0;
            // The front's position is taken afresh before each step, so a difference from the
            // car's own ground move cannot build up into a gap.
            o.x = front.x;
            o.y = front.y;
            o.speed = front.speed;
            WalkOnGroundLeftward(EnemyTable, slot, o.speed);
            UpdateBobOffset(EnemyTable, slot, 2, 16);
            int32_t c = o.frameCounter % 48;
            if (c == 32) SpawnEffectAtOffset(o.x, o.y, kSmokePuff, 78, -15, o.angle, static_cast<int16_t>(o.facing));
            if (c == 16) SpawnEffectAtOffset(o.x, o.y, kSmokePuff, 107, -15, o.angle, static_cast<int16_t>(o.facing));
        }
    }
    // Death passes both ways: a killed front takes the car with it here, and a killed car marks
    // the front below. Both checks look for a state under killed, so a car that is already dying
    // is not restarted.
    if (front.state >= kStateKilled && o.state < kStateKilled) o.state = kStateKilled;
    if (o.state == kStateKilled) {
        o.x = front.x;
        o.y = front.y;
        WalkOnGroundLeftward(EnemyTable, slot, 0);
        if (front.state < kStateKilled) front.state = kStateKilled;
        o.frameCounter = 0;
        o.state = kStateDying;
    }
    if (o.state == kStateDying) RearDeath(slot, front);
}

void UpdateStage4Drone(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    o.x = WarpX(o.x);
    o.y = WarpY(o.y);
    if (o.state == kStateNew) {
        o.state = kStateLive;
        o.frameCounter = 0;
        o.life = o.maxLife = o.scoreValue = 9;
        o.frame = 0;
        o.vx = o.vy = 0;
        o.speed = 5.4;
        o.airFrames = 0;
        // Gives a launch angle from 641 to 704, so drones sent out in a row spread apart.
        o.moveAngle = static_cast<int16_t>(704 - GameRand() % 64);
        ClearHitAreas(WaveEnemyTable, slot);
        SetHitCircle(WaveEnemyTable, slot, 0, 13, 0, 0);
        o.phase = 0;
        o.workA = 0;
        o.workB = 0;
        o.viewMarginX = 120;
        o.viewMarginY = 480;
        o.footHeight = 0;
    }
    if (o.state == kStateLive) {
        if (IsOffScreenXY(o.x, o.y, 120, 480)) {
            o.state = 0;
            return;
        }
        o.vx = CosineTable[o.moveAngle] * o.speed;
        o.vy = SineTable[o.moveAngle] * o.speed;
        o.x += ScaledCos(o.knockbackSpeed, o.knockbackAngle) + o.vx;
        o.y += ScaledSin(o.knockbackSpeed, o.knockbackAngle) + o.vy;
        // Launched at 5.4 and losing 0.1 a frame, the drone climbs for about 54 frames before it
        // turns to its cruising angle.
        if (o.phase == 0) {
            // Climbing out until it stalls, then cruising along the tunnel.
            o.speed -= 0.1;
            if (o.speed <= 0) {
                o.moveAngle = 472;
                o.phase = 1;
            }
        } else {
            o.speed = Toward(o.speed, PlayerState.x - 4 > o.x ? 6 : 2, 0.1);
        }
        // Pictures 0 to 3 play once and 4 to 7 then repeat, so this holds fire until the opening
        // pictures are through.
        if (o.frameCounter % IntervalByDifficulty(32) == 0 && o.frame >= 4) {
            SpawnEnemyBullet(0, 256, SpeedByDifficulty(5.6), o.x - 9, o.y + 19);
        }
        if (o.frameCounter % 3 == 0) {
            ++o.frame;
            if (o.frame > 7) o.frame = 4;
        }
    }
    if (o.state == kStateKilled) {
        SpawnSmallExplosion(o.x, o.y, kWithDebris);
        o.state = 0;
    }
}

void UpdateStage4CannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) SetUpGunPart(list, index);
    if (!LiveGun(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    if (p.command <= 0) {
        // A one-point arc: the cannon always comes back to the same lob.
        int16_t aim = ClampAngleToArc(static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y)),
                                      576, 576, owner.angle);
        p.angle = static_cast<int16_t>(TurnToward(aim, p.angle, 4));
    } else {
        // The shot leaves 35 out along the barrel at the angle reached so far; the cannon does not
        // turn in the frame it fires.
        SpawnEnemyBullet(5, p.angle, 3.4 + 0.8 * (p.command - 1), RotatedX(p.x, 35, 0, p.angle),
                         RotatedY(p.y, 35, 0, p.angle));
        p.command = 0;
    }
    p.drawOffsetY = owner.bobOffsetY;
}

void UpdateStage4WheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RollWheelPart(21, table, slot, list, index, 0);
}

void UpdateStage4BurstGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) SetUpGunPart(list, index);
    if (!LiveGun(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    if (p.command <= 0) {
        // Turning happens only between bursts, so the angle is left alone while shots are pending.
        // An order of 3 fires on counts divisible by 8, which puts 16 frames between the first
        // shot and the last.
        p.angle = static_cast<int16_t>(TurnToward(WrapAngle(owner.angle + 512), p.angle, 4));
    } else if (p.counter % 8 == 0) {
        SpawnEnemyBullet(0, p.angle, SpeedByDifficulty(8), RotatedX(p.x, 10, 0, p.angle),
                         RotatedY(p.y, 10, 0, p.angle));
        p.command = static_cast<int16_t>(p.command - 1);
    }
    p.drawOffsetY = owner.bobOffsetY;
}

void UpdateStage4SawPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) {
        SetUpGunPart(list, index);
        // Touching it hurts the craft; shots pass through.
        p.hitMode = 1;
        p.contactDamage = 12;
        SetPartHitCircle(list, index, 0, 61, 0, 0);
    }
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        p.frame = 0;
        const ObjectRecord& owner = table[slot];
        // Waiting and pursuit hold the spin at 6. A charge raises it by 1 a frame to 32, which
        // takes 26 frames from there, but the contact damage goes from 12 to 25 at once, and back
        // at once when the charge ends.
        if (owner.workA < 2) {
            p.aux1 = ApproachShort(p.aux1, static_cast<int16_t>(p.aux1 > 6 ? -1 : 1), 6);
            p.contactDamage = 12;
        } else {
            if (p.aux1 < 32) p.aux1 = static_cast<int16_t>(p.aux1 + 1);
            p.contactDamage = 25;
            if (p.counter % 4 == 0) RequestSound(kSawSound);
        }
        p.angle = static_cast<int16_t>(WrapAngle(p.angle - p.aux1));
        p.drawOffsetY = owner.bobOffsetY;
        int16_t spin = p.aux1 < 0 ? static_cast<int16_t>(-p.aux1) : p.aux1;
        // Faster spin throws sparks more often: at 6 the divisor is 26 / 8 + 1 = 4, so every
        // fourth frame, and at 32 it is 1, so every frame. The cap of 32 on the spin keeps the
        // divisor from falling to zero.
        if (p.counter % ((32 - spin) / 8 + 1) == 0) {
            int a = GameRand();
            int b = GameRand();
            SpawnEffectKind27(p.x + 10, p.y + 50, static_cast<int16_t>(832 + b % 128), a % 4 + 2 + spin / 8);
        }
    }
    if (p.state == kStateKilled || p.state == kStateDying) {
        p.state = 0;
        SpawnLargeExplosion(p.x, p.y, kWithDebris);
    }
}
