// The mid-boss: a smaller armoured vehicle on six wheels that rolls out as the first wall opens,
// with an aimed gun and a sweep gun on a 520-frame cycle.
#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/random.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "stages/stage1/stage1_actors.h"
#include "stages/stage1/stage1_vehicles.h"

namespace {

constexpr int32_t kMidBossLife = 1800;
constexpr int16_t kMidBossMargin = 200;
constexpr VehicleCircle kMidBossCircles[3] = {{65, 3, 50}, {55, 24, -38}, {49, 49, 66}};
constexpr double kMidBossWheelX[6] = {-48, -26, -4, 29, 51, 73};
constexpr int16_t kMidBossWheelAngle[6] = {0, 64, 128, 128, 128, 128};
constexpr int16_t kMidBossWheelSlot[6] = {0, 1, 2, 3, 5, 6};
constexpr int16_t kAimedGunSlot = 4;
constexpr int16_t kSweepGunSlot = 1;
// Its closed picture while it waits behind the wall.
constexpr int32_t kClosedPicture = 2;

constexpr int16_t kStopMarkerPair = 1;
constexpr int16_t kBand = 40;
constexpr int32_t kCycle = 520;
constexpr int16_t kExhaustSmoke = 12;
constexpr int16_t kWreckSmoke = 23;
constexpr int32_t kDeathCount = 12;

void StartMidBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.life = kMidBossLife;
    o.maxLife = kMidBossLife;
    o.scoreValue = kMidBossLife;
    o.speed = 5;
    StartVehicleBody(slot, kMidBossCircles, 3);
    o.contactMode = 0;
    o.contactKnockback = 6000;
    // RunMidBoss spends 11 frames at speed 5 counting this down to 1, then brakes by 0.1 a frame
    // for about 50 more before the fight starts.
    o.phase = 12;
    o.workA = 0;
    o.viewMarginX = kMidBossMargin;
    o.viewMarginY = kMidBossMargin;
    o.footHeight = 107;
    DropToGround(o.x, o.y, o.footHeight);
    // Stays until the wall opens, when RunMidBoss changes to picture 0; the death sequence sets
    // picture 1.
    o.frame = kClosedPicture;
    InitPart(o.partsA, 0, 23, -87, 58, 512, 0);
    InitPart(o.partsA, kSweepGunSlot, 24, 12, -81, 640, 0);
    for (int i = 0; i < 6; ++i) {
        InitPart(o.partsB, kMidBossWheelSlot[i], 21, kMidBossWheelX[i], 100, kMidBossWheelAngle[i], 0);
    }
    // kMidBossWheelSlot leaves index 4 free for the gun, because FightMidBoss commands it by that
    // index. The count of 7 covers the gun and six wheels.
    InitPart(o.partsB, kAimedGunSlot, 20, -42, -51, 512, 0);
    o.partCountA = 2;
    o.partCountB = 7;
}

void KeepMidBossDistance(int16_t slot, int16_t marker) {
    ObjectRecord& o = EnemyTable[slot];
    // 290 normally, 170 while workA is 1. FightMidBoss sets workA earlier in the same frame, so a
    // change takes effect at once.
    int16_t near = static_cast<int16_t>(290 - 120 * o.workA);
    int16_t d = ClassifyPlayerDistance(PlayerState.x - o.x, near, kBand, static_cast<int16_t>(o.facing));
    if (d == 1) {
        // The limit is tested before the step, so the speed can overrun it by up to one step: to
        // about -3 here and about 2 in the last branch.
        if (o.speed >= -2.8) o.speed -= 0.2;
    } else if (d == 2) {
        o.speed = TowardZero(o.speed, 0.2);
    } else {
        if (o.speed <= 1.8) o.speed += 0.2;
    }
    HoldAtStopMarker(slot, marker);
}

void FightMidBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (IsOffScreenUnlessSeen(o.x, o.y, kMidBossMargin, kMidBossMargin, o.seenOnScreen)) return;
    int32_t c = o.frameCounter;
    int32_t p = c % kCycle;
    // Late in the cycle it closes in on the craft.
    o.workA = p > 290 ? 1 : 0;
    int16_t m = ProbeStopMarker(EnemyTable, slot, kStopMarkerPair);
    // The distance is worked out only when the marker does not make it pause; WalkOnGround runs
    // either way.
    if (!PauseAtStopMarker(slot, m)) KeepMidBossDistance(slot, m);
    WalkOnGround(EnemyTable, slot, o.speed);
    UpdateBobOffset(EnemyTable, slot, 2, 24);
    // Neither gun gets a command from 290 on, so it closes in without starting new fire. A sweep
    // begun before 260 still runs to its end.
    if (p < 290 && c % IntervalByDifficulty(56) == IntervalByDifficulty(28)) o.partsB[kAimedGunSlot].command = 4;
    // A sweep takes 97 frames and the way back to rest about 49, less than the 180 between
    // commands before difficulty is applied.
    if (p < 260 && c % IntervalByDifficulty(180) == IntervalByDifficulty(100) && o.airFrames == 0) {
        o.partsA[kSweepGunSlot].command = 1;
    }
    int16_t mirrored = static_cast<int16_t>(o.facing);
    if (c % 32 == 0) SpawnEffectAtOffset(o.x, o.y, kExhaustSmoke, 44, -116, o.angle, mirrored);
    // Half a period after the other outlet, so a puff leaves every 16 frames, from each in turn.
    if (c % 32 == 16) SpawnEffectAtOffset(o.x, o.y, kExhaustSmoke, 65, -116, o.angle, mirrored);
}

void RunMidBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    // Behind the first wall it is out of play, its count held at 0.
    if (WallOpened == 0) {
        o.frameCounter = 0;
        return;
    }
    o.contactMode = 3;
    // Acts on the first frame after the wall opens, replacing the closed picture.
    if (o.frame >= kClosedPicture) o.frame = 0;
    if (o.phase > 1) {
        o.phase -= 1;
        WalkOnGround(EnemyTable, slot, o.speed);
        UpdateBobOffset(EnemyTable, slot, 3, 24);
    } else if (o.phase == 1) {
        o.speed -= 0.1;
        if (o.speed <= 0) {
            o.speed = 0;
            o.phase = 0;
            o.contactKnockback = 0;
        }
        WalkOnGround(EnemyTable, slot, o.speed);
        UpdateBobOffset(EnemyTable, slot, 2, 24);
    } else {
        FightMidBoss(slot);
    }
}

void RunMidBossDeath(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    int32_t c = o.frameCounter;
    // Six explosions, at counts 0 to 10, all before the large one at 12.
    if (c < kDeathCount && c % 2 == 0) {
        int dy = GameRand() % 200 - 100;
        int dx = GameRand() % 235 - 117;
        SpawnMediumExplosion(o.x + dx, o.y + dy, kWithDebris);
    }
    if (c == kDeathCount) {
        StartScreenShake(30);
        SpawnLargeExplosionWithShrapnel(o.x, o.y, kWithDebris);
        o.frame = 1;
    }
    // The last puff comes at count 192, 25 in all; the boss's wreck has no such limit.
    if (c < 200 && c % 8 == 0) {
        SpawnEffectAtOffset(o.x, o.y, kWreckSmoke, 6, 7, o.angle, static_cast<int16_t>(o.facing));
    }
}

constexpr int16_t kSweepRest = 576;
constexpr int16_t kSweepEnd = 768;
constexpr int32_t kSweepBullet = 5;

}  // namespace

void UpdateStage1MidBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kVehicleNew) StartMidBoss(slot);
    if (o.state == kVehicleLive) RunMidBoss(slot);
    if (o.state == kVehicleKilled) {
        // The death sequence counts from 0. Its first frame follows in this same update, because
        // the tests are not chained.
        o.frameCounter = 0;
        o.state = kVehicleDying;
    }
    if (o.state == kVehicleDying) RunMidBossDeath(slot);
}

// One command sweeps the barrel up from its rest to just past straight up, firing on the way.
void UpdateStage1SweepGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kVehicleNew) {
        p.state = kVehicleLive;
        p.work1 = 0;
        p.work2 = 0;
        p.frame = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
    }
    if (p.state != kVehicleLive) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    if (owner.state >= kVehicleDying) {
        // The gun does not stay on the wreck: it goes as soon as its owner is dying.
        p.state = 0;
        return;
    }
    if (p.command <= 0) {
        // Brings the barrel down after a sweep, and from its starting 640 to the rest at 576 in 16
        // frames.
        p.angle = static_cast<int16_t>(TurnToward(kSweepRest, p.angle, 4));
    } else {
        // The counter runs on between sweeps, so the first bullet can come a few frames after the
        // command.
        if (p.counter % IntervalByDifficulty(10) == 0) {
            SpawnEnemyBullet(kSweepBullet, p.angle, 3.2, RotatedX(p.x, 43, 0, p.angle), RotatedY(p.y, 43, 0, p.angle));
            p.recoil = 12;
        }
        // Needs no wrapping, since a sweep from rest ends at 770, well below the full turn of
        // 1024.
        p.angle = static_cast<int16_t>(p.angle + 2);
        // From 576 at 2 units a frame, 768 is reached after 96 frames and passed on the 97th. The
        // command stays set until then, so a second one arriving midway changes nothing.
        if (p.angle > kSweepEnd) p.command = 0;
    }
    // Takes over the body's bob so the gun is drawn moving with it.
    p.drawOffsetY = owner.bobOffsetY;
}
