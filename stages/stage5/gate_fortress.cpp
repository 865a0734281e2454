#include "stages/stage5/gate_fortress.h"

#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/random.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/stage5/part_steps.h"

using namespace stage5;

namespace {

constexpr int32_t kLife = 1800;
constexpr int16_t kMarginX = 92;
constexpr int16_t kMarginY = 205;

constexpr int16_t kHatchCannonPart = 25;
constexpr int16_t kShutterPart = 26;
constexpr int16_t kRecoilBarrelPart = 7;
constexpr int16_t kHatchGunPart = 22;
constexpr int16_t kShutterIndex = 3;
constexpr int16_t kFirstBarrelIndex = 4;

constexpr int16_t kCrawlerKind = 11;
constexpr int32_t kShellBullet = 14;
constexpr int32_t kAimedBullet = 0;
constexpr int16_t kAirStrikeMissile = 6;
constexpr int16_t kShellAngle = 672;
constexpr int16_t kStraightUp = 768;

// The three barrels down the tower's face: when each fires in the shelling cycle, its muzzle and
// its shell's speed (not scaled by the difficulty).
struct Barrel {
    int16_t due;
    double muzzleY;
    double speed;
};
constexpr Barrel kBarrels[3] = {{0, -46, 6}, {90, 48, 5}, {180, 142, 4}};
constexpr double kMuzzleX = -88;

// The hatch guns open in turn late in the 480-frame cycle; the shutter opens early in it and the
// roof hatches launch while it stands open.
constexpr int16_t kHatchGunDue[4] = {280, 320, 360, 400};
constexpr int16_t kShutterOpenFrom = 20, kShutterOpenTo = 220;
constexpr int16_t kLaunchFrom = 30, kLaunchTo = 210;
struct Hatch {
    int16_t due;
    double dx;
};
constexpr Hatch kHatches[3] = {{3, -30}, {9, 0}, {15, 30}};
constexpr double kHatchY = -160;

// The sinking tower: 16 px every 8 frames until it has gone 300 px down.
constexpr int32_t kEndFrame = 999;
constexpr double kSinkStep = 16;
constexpr int32_t kSinkLimit = 299;

ObjectRecord& Fortress(int16_t slot) { return EnemyTable[slot]; }

void StartFortress(int16_t slot) {
    ObjectRecord& o = Fortress(slot);
    o.state = kStateLive;
    ClearStage5Motion(o);
    o.life = kLife;
    o.maxLife = kLife;
    o.scoreValue = kLife;
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 40, 0, -148);
    o.bodyHalfW = 64;
    o.bodyHalfH = 161;
    o.bodyDx = 0;
    o.bodyDy = 44;
    o.viewMarginX = kMarginX;
    o.viewMarginY = kMarginY;
    o.onlyOnScreen = 1;
    o.footHeight = 39;
    o.y -= 164;
    o.facing = 0;
    o.contactKnockback = 4000;
    for (int16_t i = 0; i < 3; ++i) {
        InitPart(o.partsA, i, kHatchCannonPart, -30 + 30 * i, -137, 0, 0);
    }
    InitPart(o.partsA, kShutterIndex, kShutterPart, 0, -152, 0, 0);
    for (int16_t i = 0; i < 3; ++i) {
        InitPart(o.partsA, static_cast<int16_t>(kFirstBarrelIndex + i), kRecoilBarrelPart, -80, -44 + 94 * i, 0, 6);
    }
    o.partCountA = 7;
    constexpr double kHatchGunX[4] = {-56, -25, 23, 55};
    for (int16_t i = 0; i < 4; ++i) InitPart(o.partsB, i, kHatchGunPart, kHatchGunX[i], -99, 0, 0);
    o.partCountB = 4;
    SpawnWaveEnemyAt(o.x - 600, o.y + 196, kCrawlerKind, 0);
}

void Shell(ObjectRecord& o) {
    int16_t at = static_cast<int16_t>(o.frameCounter % IntervalByDifficulty(320));
    for (int i = 0; i < 3; ++i) {
        if (at != IntervalByDifficulty(kBarrels[i].due)) continue;
        SpawnEnemyBullet(kShellBullet, kShellAngle, kBarrels[i].speed, o.x + kMuzzleX, o.y + kBarrels[i].muzzleY);
        o.partsA[kFirstBarrelIndex + i].command = 1;
    }
}

void OpenHatchGuns(ObjectRecord& o) {
    int16_t at = static_cast<int16_t>(o.frameCounter % IntervalByDifficulty(480));
    for (int i = 0; i < 4; ++i) {
        if (at == IntervalByDifficulty(kHatchGunDue[i])) o.partsB[i].command = 3;
    }
}

void LaunchMissiles(ObjectRecord& o) {
    o.partsA[kShutterIndex].command = 0;
    int16_t r = static_cast<int16_t>(o.frameCounter % IntervalByDifficulty(480));
    if (r < IntervalByDifficulty(kShutterOpenFrom) || r > IntervalByDifficulty(kShutterOpenTo)) return;
    o.partsA[kShutterIndex].command = 1;
    if (r < IntervalByDifficulty(kLaunchFrom) || r > IntervalByDifficulty(kLaunchTo)) return;
    int16_t at = static_cast<int16_t>(o.frameCounter % IntervalByDifficulty(18));
    for (int16_t i = 0; i < 3; ++i) {
        if (at != IntervalByDifficulty(kHatches[i].due)) continue;
        SpawnProjectileObjectAt(o.x + kHatches[i].dx, o.y + kHatchY, kAirStrikeMissile, kStraightUp);
        o.partsA[i].command = 1;
    }
}

// The end: the hold lets the camera go, the gate opens and the tower is gone.
void FinishSinking(ObjectRecord& o) {
    CameraHoldY = -1;
    OpenRegionA();
    SpawnLargeExplosionWithShrapnel(o.x, o.y - 100, kWithDebris);
    o.frame = 3;
    o.state = 0;
    MidBossDown = 1;
}

void Sink(ObjectRecord& o) {
    if (o.frameCounter == kEndFrame) {
        FinishSinking(o);
        return;
    }
    if (o.frameCounter % 12 == 0) {
        int a = GameRand();
        int b = GameRand();
        SpawnSmallExplosion(o.x + b % 235 - 117, o.y + a % 200 - 100, kWithDebris);
    }
    if (o.frameCounter % 16 == 0 && o.frame < 2) {
        o.frame += 1;
        SpawnMediumExplosion(o.x, o.y - 50, kWithDebris);
        SpawnMediumExplosion(o.x, o.y + 50, kWithDebris);
        SpawnMediumExplosion(o.x, o.y + 150, kWithDebris);
    }
    if (o.frameCounter % 8 == 0) {
        o.y += kSinkStep;
        o.workB += static_cast<int32_t>(kSinkStep);
    }
    // The end comes on the next frame's count.
    if (o.workB > kSinkLimit) o.frameCounter = kEndFrame - 1;
    // The tower shudders as it goes down.
    o.x = o.workA + GameRand() % 5 - 2;
}

// A hatch opens one picture every fourth count while commanded and closes the same way after;
// answers whether it stands fully open (frame at least `open`, then held there).
bool StepHatch(PartRecord& p, int32_t open) {
    if (p.command <= 0) {
        p.aux1 = 0;
        if (p.frame > 0 && p.counter % 4 == 0) p.frame -= 1;
        return false;
    }
    if (p.counter % 4 == 0) p.frame += 1;
    if (p.frame < open) return false;
    p.frame = open;
    p.aux1 = static_cast<int16_t>(p.aux1 + 1);
    return true;
}

// Placed on the tower, and gone as soon as the tower is hit for good.
bool PlaceHatch(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    if (list[index].state != kStateLive) return false;
    if (!PlacePartOnParent(table, slot, list, index)) return false;
    if (table[slot].state >= kStateKilled) {
        list[index].state = 0;
        return false;
    }
    return true;
}

}  // namespace

void UpdateStage5GateFortress(int16_t slot) {
    ObjectRecord& o = Fortress(slot);
    if (o.state == kStateNew) StartFortress(slot);
    if (o.state == kStateLive) {
        if (IsOffScreenXY(o.x, o.y, kMarginX, kMarginY)) return;
        MidBossDown = 0;
        Shell(o);
        OpenHatchGuns(o);
        LaunchMissiles(o);
        return;
    }
    if (o.state == kStateKilled) {
        o.frameCounter = 0;
        o.state = kStateDying;
        o.workA = static_cast<int32_t>(o.x);
        o.workB = 0;
        StartScreenShake(64);
    }
    if (o.state == kStateDying) Sink(o);
}

void UpdateStage5HatchGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    StartStagePart(list, index, true);
    if (!PlaceHatch(table, slot, list, index)) return;
    PartRecord& p = list[index];
    // Three pictures open, then a shot at the craft every fourth frame for each shot commanded.
    if (StepHatch(p, 3) && p.aux1 % 4 == 0) {
        int16_t aim = static_cast<int16_t>(AngleBetween(p.x, p.y + 8, PlayerState.x, PlayerState.y));
        SpawnEnemyBullet(kAimedBullet, aim, SpeedByDifficulty(4), p.x, p.y + 8);
        p.command = static_cast<int16_t>(p.command - 1);
    }
}

void UpdateStage5RecoilCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdateRecoilPart(16, kStraightUp, table, slot, list, index);
    list[index].angle = 0;
    list[index].frame = 0;
}

void UpdateStage5ShutterPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    StartStagePart(list, index, true);
    if (!PlaceHatch(table, slot, list, index)) return;
    StepHatch(list[index], 7);
}
