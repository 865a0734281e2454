/*
 * Runs two armed trains and the parts they carry. A train's record goes from new to live and, once
 * killed, burns and becomes a wreck, while phase paces its halt and the waking of its guns. The
 * train steers a gun by writing the part's command; the gun picks it up in its own update and
 * keeps its motion in aux1 and aux2. In return the guns read the train's contactMode, state and
 * frameCounter to know whether to act. Turrets fill partsA from the start, but partsB is filled
 * only when the craft comes near.
 */
#include "stages/stage3/trains.h"

#include <cstdlib>
#include <initializer_list>

#include "field/items.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/beams.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/parts.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateDying = 4;
constexpr uint8_t kWithDebris = 1;

constexpr int16_t kSweepGunA = 20;
constexpr int16_t kBeamGun = 21;
constexpr int16_t kSweepGunB = 28;
constexpr int16_t kWheel = 30;
constexpr int16_t kCouplingRod = 31;

constexpr int16_t kHornSound = 46;
constexpr int16_t kBeamSound = 28;
constexpr int16_t kExhaustPuff = 12;
constexpr int16_t kContactKnockback = 2768;
constexpr int16_t kSlowdownFrames = 32;
// Train A stops looking for its view once it has been seen.
constexpr int16_t kSeenMargin = 9999;

// start is the barrel's first angle: 0 points right, 256 straight down and 512 left.
struct Turret {
    int16_t kind;
    double relX, relY;
    int16_t start;
};
// RunTrainA addresses these by index: 0 and 2 are the outer guns, 1 the middle one. Reordering
// them would send a gun a command that its kind does not take.
constexpr Turret kTrainATurrets[] = {
    {kSweepGunA, -32, -7, 512}, {kSweepGunB, 216, -17, 384}, {kSweepGunA, 301, 6, 0}};
// RunTrainB wakes entries 0 and 1 when the train halts, then 2 and 3 in turn, so the order here is
// the firing order.
constexpr Turret kTrainBTurrets[] = {
    {kSweepGunA, -109, 17, 512}, {kSweepGunA, 354, 17, 0}, {kSweepGunB, -9, -32, 384}, {kSweepGunB, 116, -32, 128}};

struct Gear {
    int16_t kind;
    double relX, relY;
    int16_t variant;
};
// A rod must stay two entries after the wheel that carries it: the rod at index 2 rides wheel 0,
// and the one at index 7 rides wheel 5. The rod's own offsets do not place it once it runs.
constexpr Gear kTrainAGear[] = {
    {kWheel, -334, 63, 0},  {kWheel, -311, 63, 0},  {kCouplingRod, -327, 63, 0}, {kWheel, -279, 63, 1},
    {kWheel, -260, 63, 1},  {kWheel, -226, 63, 0},  {kWheel, -203, 63, 0},       {kCouplingRod, -217, 63, 0},
    {kWheel, -171, 63, 1},  {kWheel, -152, 63, 1},  {kWheel, -134, 65, 2},       {kWheel, -114, 65, 2},
    {kWheel, -99, 65, 2},   {kWheel, -25, 65, 2},   {kWheel, -10, 65, 2},        {kWheel, 14, 65, 2},
    {kWheel, 29, 65, 2},    {kWheel, 104, 65, 2},   {kWheel, 119, 65, 2},        {kWheel, 143, 65, 2},
    {kWheel, 158, 65, 2},   {kWheel, 232, 65, 2},   {kWheel, 247, 65, 2},        {kWheel, 271, 65, 2},
    {kWheel, 286, 65, 2},   {kWheel, 360, 65, 2},
};
// The beam gun rides first, then the wheels; the pair "61, 72" is kept as the trains were built.
constexpr Gear kTrainBGear[] = {
    {kBeamGun, 278, -43, 0}, {kWheel, -400, 73, 0}, {kWheel, -377, 73, 0}, {kCouplingRod, -400, 73, 0},
    {kWheel, -345, 73, 1},   {kWheel, -326, 73, 1}, {kWheel, -292, 73, 0}, {kWheel, -269, 73, 0},
    {kCouplingRod, -292, 73, 0}, {kWheel, -237, 73, 1}, {kWheel, -218, 73, 1}, {kWheel, -196, 75, 2},
    {kWheel, -181, 75, 2},   {kWheel, -107, 75, 2}, {kWheel, -92, 75, 2},  {kWheel, -68, 75, 2},
    {kWheel, -53, 75, 2},    {kWheel, 22, 75, 2},   {kWheel, 37, 75, 2},   {kWheel, 61, 75, 2},
    {kWheel, 72, 75, 2},     {kWheel, 147, 75, 2},  {kWheel, 162, 75, 2},  {kWheel, 186, 75, 2},
    {kWheel, 201, 75, 2},    {kWheel, 275, 75, 2},  {kWheel, 290, 75, 2},  {kWheel, 314, 75, 2},
    {kWheel, 329, 75, 2},    {kWheel, 403, 75, 2},
};
constexpr int16_t kBeamGunStartAngle = 256;

// The start angle goes into aux1, the barrel's direction, and not into the part's angle.
// SetUpTurret leaves aux1 alone, so a gun that is still waiting already shows the right picture.
template <int N>
void AddTurrets(ObjectRecord& o, const Turret (&turrets)[N]) {
    for (int16_t i = 0; i < N; ++i) {
        InitPart(o.partsA, i, turrets[i].kind, turrets[i].relX, turrets[i].relY, 0, 0);
        o.partsA[i].aux1 = turrets[i].start;
    }
    o.partCountA = N;
}

// Each train calls this once, as its phase leaves 0. Another call would set up running wheels and
// guns afresh.
template <int N>
void AddGear(ObjectRecord& o, const Gear (&gear)[N]) {
    for (int16_t i = 0; i < N; ++i) {
        int16_t angle = gear[i].kind == kBeamGun ? kBeamGunStartAngle : 0;
        InitPart(o.partsB, i, gear[i].kind, gear[i].relX, gear[i].relY, angle, gear[i].variant);
    }
    o.partCountB = N;
}

// What both trains set when they first see their record.
void StartTrain(int16_t slot, int32_t life, double speed, int16_t halfW, int16_t halfH, int16_t dx, int16_t dy,
                int16_t marginX) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    o.frameCounter = 0;
    o.facing = 0;
    o.angle = 0;
    o.life = o.maxLife = o.scoreValue = life;
    o.speed = speed;
    o.vx = o.vy = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workA = o.workB = 0;
    ClearHitAreas(EnemyTable, slot);
    o.bodyHalfW = halfW;
    o.bodyHalfH = halfH;
    o.bodyDx = dx;
    o.bodyDy = dy;
    o.bodyTakesDamage = 1;
    o.viewMarginX = marginX;
    o.viewMarginY = 288;
    o.onlyOnScreen = 1;
    o.frame = 0;
    o.contactKnockback = kContactKnockback;
    o.footHeight = 0;
}

void Smoke(const ObjectRecord& o, int16_t front, int16_t rear, int16_t across) {
    // The two puffs alternate: the front one at counts 0, 32 and 64, the rear one at 16, 48 and
    // 80.
    if (o.frameCounter % 32 == 0) SpawnEffectAtOffset(o.x, o.y, kExhaustPuff, front, across, o.angle, o.facing);
    if (o.frameCounter % 32 == 16) SpawnEffectAtOffset(o.x, o.y, kExhaustPuff, rear, across, o.angle, o.facing);
}

// A burst somewhere on the train's length: across its length first, then its height.
void BurstOnTrain(const ObjectRecord& o, bool medium) {
    // Two statements fix the order of the draws; as arguments of a single call they could be
    // evaluated in either order and swap their random numbers.
    int dx = GameRand() % 501 - 250;
    int dy = GameRand() % 201 - 100;
    double x = RotatedX(o.x, dx, dy, o.angle);
    double y = RotatedY(o.y, dx, dy, o.angle);
    if (medium) {
        SpawnMediumExplosion(x, y, kWithDebris);
    } else {
        SpawnSmallExplosion(x, y, kWithDebris);
    }
}

void BurningTrain(const ObjectRecord& o) {
    // Counting from 0, train A's 24 burning frames give six medium bursts (0, 4, up to 20) and
    // three small ones (4, 12, 20).
    if (o.frameCounter % 4 == 0) BurstOnTrain(o, true);
    if (o.frameCounter % 8 == 4) BurstOnTrain(o, false);
}

void LargeBurstAt(const ObjectRecord& o, double dx, double dy, bool shrapnel) {
    double x = RotatedX(o.x, dx, dy, o.angle);
    double y = RotatedY(o.y, dx, dy, o.angle);
    if (shrapnel) {
        SpawnLargeExplosionWithShrapnel(x, y, kWithDebris);
    } else {
        SpawnLargeExplosion(x, y, kWithDebris);
    }
}

void StartDying(ObjectRecord& o) {
    // The death routines time everything from this zero, and they run later in the same call, so
    // the first burning frame sees count 0.
    o.frameCounter = 0;
    o.state = kStateDying;
    StartScreenShake(64);
}

// ---- Train A ----

constexpr int32_t kTrainALife = 1200;
constexpr double kTrainASpeed = -7.2;
constexpr double kGearDistanceA = 691;
constexpr int16_t kBrakeAfter = 24;
constexpr int16_t kHalted = 1000;
constexpr int16_t kMiddleTurretStarted = 1001;
// The outer turrets start as the braking passes this speed, and the train brakes harder after it.
constexpr double kOuterTurretsLow = -5.64, kOuterTurretsHigh = -5.6;
constexpr double kHardBrake = 0.04, kSoftBrake = 0.08;
constexpr int32_t kTrainAFinalBurst = 24;

void RunTrainA(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (IsOffScreenUnlessSeen(o.x, o.y, o.viewMarginX, o.viewMarginY, o.seenOnScreen)) {
        // Smoke and turret fire are timed by this counter, so holding it at 0 makes both start
        // from the moment the train is first seen.
        o.frameCounter = 0;
        return;
    }
    // viewMarginX doubles as the mark that the train has been announced: it is 370 before and 9999
    // after, so the horn sounds once.
    if (o.viewMarginX != kSeenMargin) {
        RequestSound(kHornSound);
        WaveSlowdownTimer = kSlowdownFrames;
        o.viewMarginX = kSeenMargin;
    }
    // Once the craft has passed it and it is out of view above or below, it is gone.
    if (IsOffScreenXY(o.x, o.y, kSeenMargin, o.viewMarginY) && PlayerState.x > o.x) {
        o.state = 0;
        return;
    }
    o.vx = o.speed;
    o.x += o.vx;
    o.lastVx = o.vx;
    if (o.phase == 0 && Fabs(o.x - PlayerState.x) <= kGearDistanceA) {
        AddGear(o, kTrainAGear);
        o.phase = 1;
    }
    // The frame that adds the gear already raises phase from 1 to 2, so phase reaches 25, and
    // braking begins, on the 24th frame counted from there.
    if (o.phase >= 1 && o.phase <= 999) {
        o.phase = static_cast<int16_t>(o.phase + 1);
        if (o.phase > kBrakeAfter) {
            // The window is as wide as one braking step of 0.04 and is reached after about 40 of
            // them: -7.2 + 40 * 0.04 = -5.6. The guns take a command only while idle, so a second
            // one would not restart them.
            if (o.speed > kOuterTurretsLow && o.speed <= kOuterTurretsHigh) {
                o.partsA[0].command = 512;
                o.partsA[2].command = 0;
            }
            // Speed is negative, so adding to it slows the train: 0.04 a frame up to -5.6, then
            // 0.08. That takes about 40 + 70 frames, which leaves phase far below 999 when the
            // train stops.
            o.speed += o.speed <= kOuterTurretsHigh ? kHardBrake : kSoftBrake;
            if (o.speed >= 0) {
                // Cut to exactly 0, or the train would start rolling back to the right. Setting
                // phase to 1000 takes it out of the braking range.
                o.speed = 0;
                o.phase = kHalted;
            }
        }
    }
    // Runs in the same frame as the halt, and once only. The middle gun accepts a command in any
    // mode, so sending it every frame would keep throwing its barrel back to 384.
    if (o.phase == kHalted) {
        o.partsA[1].command = 384;
        o.phase = kMiddleTurretStarted;
    }
    Smoke(o, -344, -236, 35);
}

void RunTrainADeath(ObjectRecord& o) {
    int32_t c = o.frameCounter;
    if (c < kTrainAFinalBurst) {
        // Past the final burst neither branch applies, and the wreck just stands there.
        BurningTrain(o);
    } else if (c == kTrainAFinalBurst) {
        LargeBurstAt(o, -280, 0, false);
        LargeBurstAt(o, -140, 0, false);
        LargeBurstAt(o, 0, 0, true);
        LargeBurstAt(o, 140, 0, false);
        LargeBurstAt(o, 280, 0, false);
        SpawnItem(4, o.x + 118, o.y);
        // The wreck stays until the boss fight.
        o.frame = 1;
    }
}

// ---- Train B ----

constexpr int32_t kTrainBLife = 3000;
constexpr double kTrainBSpeed = -2.6;
constexpr double kAppearDistance = 650;
constexpr int16_t kHiddenFrame = 3;
constexpr int16_t kShotsOnlyContact = 2;
constexpr int16_t kStopMarkerPair = 1;
constexpr double kTrainBBrake = 0.02;
constexpr int16_t kBeamGunPeriod = 200;
constexpr int16_t kBeamGunCommand = 150;
constexpr int32_t kTrainBFinalBurst = 40;
constexpr double kWreckGravity = 0.07500000298023224;

void RunTrainB(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.phase == 0 && Fabs(o.x - PlayerState.x) <= kAppearDistance && LeftLockEngaged == 1) {
        // However near the train was when the lock engaged, it enters exactly 650 to the right of
        // the craft.
        o.x = PlayerState.x + kAppearDistance;
        o.frame = 0;
        // This also wakes the guns: turrets and beam gun do nothing while their owner's
        // contactMode is 0.
        o.contactMode = kShotsOnlyContact;
        o.phase = 1;
        AddGear(o, kTrainBGear);
    }
    if (IsOffScreenUnlessSeen(o.x, o.y, o.viewMarginX, o.viewMarginY, o.seenOnScreen) || o.phase < 1) return;
    if (o.workB == 0) {
        RequestSound(kHornSound);
        o.workB = 1;
    }
    o.vx = o.speed;
    o.x += o.vx;
    o.lastVx = o.vx;
    int16_t m = ProbeStopMarker(EnemyTable, slot, kStopMarkerPair);
    // Only a marker on the side the train is moving toward counts. workA then stays 1, so a single
    // contact carries the whole braking, about 130 frames and 170 units from -2.6 at 0.02 a frame.
    if ((m > 0 && o.vx > 0) || (m < 0 && o.vx < 0)) o.workA = 1;
    if (o.workA == 1 && o.speed < 0) {
        o.speed += kTrainBBrake;
        // The halt below tests for a speed of exactly 0, which the repeated additions might step
        // over without this.
        if (o.speed > 0) o.speed = 0;
    }
    // The beam gun keeps its period whether the train rolls or stands.
    if (o.frameCounter % IntervalByDifficulty(kBeamGunPeriod) == IntervalByDifficulty(0)) {
        o.partsB[0].command = kBeamGunCommand;
    }
    // Leaving phase 1 makes this happen once. For these guns 0 is a real command, meaning start
    // from the right; their waiting value is -1.
    if (o.speed == 0 && o.phase == 1) {
        o.phase = 2;
        o.partsA[0].command = 512;
        o.partsA[1].command = 0;
    }
    // Phase goes from 2 to 3 in the halting frame itself, so the third gun starts 20 frames after
    // the halt and the fourth 40 frames after. Counting ends at 45.
    if (o.phase >= 2 && o.phase <= 44) {
        if (o.phase == 22) o.partsA[2].command = 384;
        if (o.phase == 42) o.partsA[3].command = 128;
        o.phase = static_cast<int16_t>(o.phase + 1);
    }
    Smoke(o, -409, -300, 42);
}

void RunTrainBDeath(ObjectRecord& o) {
    int32_t c = o.frameCounter;
    if (c < kTrainBFinalBurst) {
        BurningTrain(o);
    } else if (c == kTrainBFinalBurst) {
        // The row is centred 40 to the right of the record, so the bursts run from -240 to 320
        // along the train.
        for (double dx : {-280.0, -140.0, 0.0, 140.0, 280.0}) LargeBurstAt(o, dx + 40, 60, false);
        o.frame = 1;
        SpawnItem(1, o.x + 67, o.y);
        SpawnItem(2, o.x + 107, o.y);
        SpawnItem(0, o.x + 147, o.y);
        // Starts the chain that opens the way: falling structure A drops and opens region A on
        // landing, which in turn releases structure B and ends this wreck.
        ClearRegionB();
    }
    // The wreck drops through the cleared track, and is gone once the way on is open.
    if (MidBossDown == 1) {
        // vy is still 0 from StartTrain, so the first frame does not move the wreck; the next ones
        // add about 0.075 and then 0.15.
        o.y += o.vy;
        o.vy += kWreckGravity;
    }
    if (WallOpened == 1) {
        SpawnLargeExplosion(o.x - 240, o.y, kWithDebris);
        SpawnLargeExplosion(o.x - 55, o.y, kWithDebris);
        SpawnLargeExplosion(o.x + 135, o.y, kWithDebris);
        SpawnLargeExplosion(o.x + 320, o.y, kWithDebris);
        o.state = 0;
    }
}

// ---- Parts ----

constexpr int32_t kCounterWrap = 65535;
constexpr int16_t kSweepIdle = 0, kSweepSwingingIn = 1, kSweepSweeping = 2;
constexpr int16_t kStraightDown = 256;

// The caller passes the value that means no command for its gun: -1 where 0 is a valid start
// angle, 0 where the valid ones are 384 and 128.
void SetUpTurret(PartRecord* list, int16_t index, int16_t command) {
    PartRecord& p = list[index];
    p.state = kStateLive;
    p.work1 = 0;
    p.work2 = 0;
    p.frame = 0;
    ClearPartHitCircles(list, index);
    p.command = command;
    p.aux2 = 0;
    // Turrets keep their sweep mode in contactDamage, so writing a damage value there would change
    // how the gun moves.
    p.contactDamage = kSweepIdle;
    p.angle = 0;
}

// Seven pictures over the swing, from pointing right to pointing left.
int32_t SweepPicture(int16_t a) {
    // The bounds lie 48 apart around straight down. An angle of 256 first fits under 280, at i =
    // 3, and gives the middle picture 3; 0 gives 6, and 512 passes them all and gives 0.
    constexpr int16_t kBounds[] = {136, 184, 232, 280, 328, 376};
    for (int i = 0; i < 6; ++i)
        if (a <= kBounds[i]) return 6 - i;
    return 0;
}

// A pause at a swing's end counts the step back toward its running size, one a frame.
int16_t TowardSize(int16_t step, int16_t size) {
    // The sign of step is the direction to move in next, its size the time left to wait. With size
    // 1, -20 becomes -19, -18 and so on to -1 and then stays there, and the gun moves again.
    if (step > size) return static_cast<int16_t>(step - 1);
    if (step < -size) return static_cast<int16_t>(step + 1);
    return step;
}

// True while the turret takes its live step: it was live, its owner shows itself, and its owner
// is not dying (which frees it).
bool PlaceTurret(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    if (list[index].state != kStateLive) return false;
    if (table[slot].contactMode == 0) return false;
    if (!PlacePartOnParent(table, slot, list, index)) return false;
    if (table[slot].state == kStateDying) {
        list[index].state = 0;
        return false;
    }
    return true;
}

void EndPartWithBurst(PartRecord& p) {
    // A turret that PlaceTurret has freed is at state 0 and passes here without a burst.
    if (p.state < kStateKilled) return;
    SpawnSmallExplosion(p.x, p.y, kWithDebris);
    p.state = 0;
}

void BindToPart(int16_t bullet, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, double distance,
                int16_t param) {
    // Callers hand over the result of SpawnEnemyBullet unchecked, so a negative index has to be
    // dropped here, before it is used to attach anything.
    if (bullet < 0) return;
    AttachEnemyBullet(bullet, slot, index, distance, table, list, param);
}

void BoundGlow(int32_t kind, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, double distance,
               int16_t param) {
    // The zeros are placeholders: the glow relies on being attached to the gun for its place,
    // unlike BoundPiece, which spawns at the gun along its angle.
    BindToPart(SpawnEnemyBullet(kind, 0, 0, 0, 0), table, slot, list, index, distance, param);
}

void BoundPiece(int32_t kind, double speed, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index,
                double distance) {
    const PartRecord& p = list[index];
    BindToPart(SpawnEnemyBullet(kind, p.angle, speed, p.x, p.y), table, slot, list, index, distance, 0);
}

}  // namespace

void UpdateStage3TrainA(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) {
        StartTrain(slot, kTrainALife, kTrainASpeed, 235, 35, 118, 33, 370);
        o.workD = 0;
        o.x += 370;
        o.y += 12;
        AddTurrets(o, kTrainATurrets);
    }
    // These are separate tests in order of state, so a new train also takes its first live step in
    // this call, and a killed one its first burning step.
    if (o.state == kStateLive) RunTrainA(slot);
    if (o.state == kStateKilled) StartDying(o);
    if (o.state == kStateDying) RunTrainADeath(o);
    // Trains and wrecks make way for the boss fight.
    if (BossState == 1) o.state = 0;
}

void UpdateStage3TrainB(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) {
        StartTrain(slot, kTrainBLife, kTrainBSpeed, 288, 30, 107, 48, 660);
        // Hidden until the lock engages: no picture, and shots and the craft pass through.
        o.contactMode = 0;
        o.frame = kHiddenFrame;
        o.y += 1;
        AddTurrets(o, kTrainBTurrets);
    }
    if (o.state == kStateLive) RunTrainB(slot);
    if (o.state == kStateKilled) StartDying(o);
    if (o.state == kStateDying) RunTrainBDeath(o);
    if (BossState == 1) o.state = 0;
}

void UpdateStage3SweepGunPartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == kStateNew) SetUpTurret(list, index, -1);
    if (PlaceTurret(table, slot, list, index)) {
        int16_t& mode = p.contactDamage;
        // A command counts only while the gun is idle. At 2 units a frame, the swing from 512 or 0
        // to straight down takes 128 frames.
        if (mode == kSweepIdle && (p.command == 512 || p.command == 0)) {
            p.aux1 = p.command;
            p.aux2 = p.command == 512 ? -2 : 2;
            p.command = -1;
            mode = kSweepSwingingIn;
        }
        if (mode == kSweepSwingingIn) {
            p.aux1 = static_cast<int16_t>(p.aux1 + p.aux2);
            if ((p.aux2 < 0 && p.aux1 <= kStraightDown) || (p.aux2 > 0 && p.aux1 >= kStraightDown)) {
                mode = kSweepSweeping;
                // Whichever side it came from, the sweep starts toward larger angles, so train A's
                // two outer guns sweep the same way.
                p.aux2 = 1;
            }
        }
        // Straight down, it takes its first sweeping step in the same frame.
        if (mode == kSweepSweeping) {
            // The sweep covers 192 to 320, or only 224 to 288 when Difficulty is 0 or 1.
            int16_t w = Difficulty <= 1 ? 32 : 0;
            // The barrel moves only at size 1. After a turn at the end, aux2 runs from -20 to -1,
            // already at -19 in the turning frame, so the barrel stands still for the next 18
            // frames.
            if (std::abs(p.aux2) == 1) p.aux1 = static_cast<int16_t>(p.aux1 + p.aux2);
            if (p.aux1 >= 320 - w && p.aux2 > 0) {
                p.aux2 = -20;
            } else if (p.aux1 <= 192 + w && p.aux2 < 0) {
                p.aux2 = 20;
            }
            p.aux2 = TowardSize(p.aux2, 1);
        }
        int32_t c = table[slot].frameCounter;
        int16_t step = static_cast<int16_t>(std::abs(p.aux2));
        // The size of aux2 also sets the rate of fire: a shot every 3 counts while swinging in,
        // every 5 while sweeping, none while idle and almost none in a pause. The count is the
        // train's, so its guns fire in step.
        bool due = (step == 2 && c % 3 == 0) || (step == 1 && c % 5 == 0);
        if (due && !IsOffScreen(p.x, p.y, 60)) {
            SpawnEnemyBullet(7, p.aux1, SpeedByDifficulty(15), RotatedX(p.x, 8, 0, p.aux1), p.y);
            WaveSlowdownTimer = kSlowdownFrames;
        }
        p.frame = SweepPicture(p.aux1);
    }
    EndPartWithBurst(p);
}

void UpdateStage3SweepGunPartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == kStateNew) SetUpTurret(list, index, 0);
    if (PlaceTurret(table, slot, list, index)) {
        int16_t& mode = p.contactDamage;
        bool easy = Difficulty <= 1;
        // Accepted in any mode, and cleared at once so that the swing is not restarted on the next
        // frame.
        if (p.command == 384 || p.command == 128) {
            p.aux1 = p.command;
            p.aux2 = p.command == 384 ? -1 : 1;
            p.command = 0;
            mode = kSweepSwingingIn;
            if (easy) p.aux2 = static_cast<int16_t>(p.aux2 * 2);
        }
        // This gun never enters kSweepSweeping; the whole back and forth runs in this mode.
        if (mode == kSweepSwingingIn) {
            // On the lower difficulties the barrel moves 2 a frame between 64 and 448, otherwise 1
            // a frame between 128 and 384. The first pass from 384 thus takes 160 frames to reach
            // 64, or 256 frames to reach 128.
            int16_t size = easy ? 2 : 1;
            int16_t top = easy ? 448 : 384;
            int16_t bottom = easy ? 64 : 128;
            int16_t pause = easy ? 20 : 16;
            if (std::abs(p.aux2) == size) p.aux1 = static_cast<int16_t>(p.aux1 + p.aux2);
            if (p.aux1 >= top && p.aux2 > 0) {
                p.aux2 = static_cast<int16_t>(-pause);
            } else if (p.aux1 <= bottom && p.aux2 < 0) {
                p.aux2 = pause;
            }
            p.aux2 = TowardSize(p.aux2, size);
        }
        int16_t k = easy ? 4 : 0;
        int16_t step = static_cast<int16_t>(std::abs(p.aux2));
        // Size 0 is a gun not yet started and larger sizes are a pause, so neither fires. Here too
        // the count is the train's.
        if ((step == 1 || step == 2) &&
            table[slot].frameCounter % IntervalByDifficultyFast(static_cast<int16_t>(20 - k)) == 0) {
            SpawnEnemyBullet(22, p.aux1, SpeedByDifficulty(3.5), RotatedX(p.x, 12, 0, p.aux1), p.y + 4);
        }
        p.frame = SweepPicture(p.aux1);
    }
    EndPartWithBurst(p);
}

void UpdateStage3BeamGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    const ObjectRecord& owner = table[slot];
    if (p.state == kStateNew) {
        p.state = kStateLive;
        p.work1 = 0;
        p.work2 = 0;
        p.frame = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
        PlacePartOnParent(table, slot, list, index);
        // Takes the first aim at once; later changes go through TurnToward in steps of 4.
        p.angle = static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y));
        p.state = kStateLive;
    }
    if (p.state == kStateLive && owner.contactMode != 0) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        if (owner.state == kStateDying) {
            p.aux1 = 0;
            return;
        }
        int16_t a = static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y));
        a = ClampAngleToArc(a, 64, 448, owner.angle);
        // The aim follows the craft while idle and early in the countdown, then locks at 140. From
        // there the guide line holds its direction for 100 frames, until the beam starts at 40.
        if (p.command == 0 || p.command > 140) p.angle = static_cast<int16_t>(TurnToward(a, p.angle, 4));
        // The command stays at 150 until the gun is fully out, so this glow is spawned again on
        // each of those frames.
        if (p.command == 150) BoundGlow(16, table, slot, list, index, 35, 70);
        bool evenCount = p.counter % 2 == 0;
        if (p.command > 40) {
            // Deploying first, three steps on even counts; the guide line shows only once out.
            if (evenCount && p.aux2 < 3) p.aux2 = static_cast<int16_t>(p.aux2 + 1);
            if (p.aux2 == 3) {
                p.beamActive = 1;
                BoundPiece(8, 16, table, slot, list, index, 70);
                // Counts down only once the gun is out. A command of 150 then gives 110 frames of
                // guide line, down to 41, and 40 frames of beam.
                p.command = static_cast<int16_t>(p.command - 1);
                if (evenCount) BoundGlow(17, table, slot, list, index, 35, 70);
            }
        } else if (p.command >= 1) {
            // The gun is already out by now, so the command leaves 40 within this frame, and the
            // sound and glow come once.
            if (p.command == 40) {
                RequestSound(kBeamSound);
                BoundGlow(18, table, slot, list, index, 35, 70);
            }
            if (p.aux2 == 3) {
                p.beamActive = 1;
                BoundPiece(9, 16, table, slot, list, index, 70);
                p.command = static_cast<int16_t>(p.command - 1);
            }
        } else {
            // With the countdown over, the gun folds back in the way it came out, one step on each
            // even count.
            if (evenCount && p.aux2 > 0) p.aux2 = static_cast<int16_t>(p.aux2 - 1);
            p.beamActive = 0;
        }
        if (p.counter % 4 == 0) p.frame = (p.frame + 1) % 4;
    }
    EndPartWithBurst(p);
}

void UpdateStage3WheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    // The variant is read from frame on every call, so a wheel cannot be animated through that
    // field. Values other than 0, 1 and 2 leave the wheel untouched.
    int32_t variant = list[index].frame;
    if (variant == 0 || variant == 1) {
        RollWheelPart(11, table, slot, list, index, 0);
    } else if (variant == 2) {
        RollWheelPart(8, table, slot, list, index, 0);
    }
}

// The rod rides on the crank pin of the wheel two entries before it.
void UpdateStage3CouplingRodPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == kStateNew) {
        p.state = kStateLive;
        p.work1 = 0;
        p.work2 = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
    }
    // Without the index test, a rod in the first two entries would read a wheel from before the
    // start of the list.
    if (p.state < kStateLive || index < 2) return;
    const ObjectRecord& owner = table[slot];
    const PartRecord& wheel = list[index - 2];
    p.facing = owner.facing;
    // The pin circles 3 from the wheel's centre, while the 11 is added unrotated, so the rod stays
    // level. That puts its middle about halfway between its two wheels, which stand 23 apart.
    p.x = RotatedX(wheel.x, 3, 0, wheel.angle) + 11;
    p.y = RotatedY(wheel.y, 3, 0, wheel.angle);
    // The rod takes over its train's state, so it still rides a dying train, at 4, and is freed
    // when the train's state is 0.
    p.state = owner.state;
}
