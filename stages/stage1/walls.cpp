// The cannon wall half-way through the stage and the gate wall before the boss: a tall block with
// rolling-shell barrels on its face and hatch guns on its top, sinking into the ground once beaten.
#include "field/items.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/parts.h"
#include "stages/stage1/stage1_actors.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateSinking = 4;

constexpr uint8_t kWithDebris = 1;
constexpr int16_t kRecoilBarrelPart = 7;
constexpr int16_t kHatchGunPart = 22;
// The barrels' picture: a short barrel pointing left.
constexpr int16_t kWallBarrelVariant = 6;

constexpr int32_t kWallLife = 1400;
constexpr int16_t kWallMarginX = 92;
constexpr int16_t kWallMarginY = 205;
// The wall stands on its cell: its reference point is 164 px above the cell's top edge.
constexpr double kWallRaise = 164;

constexpr int32_t kRollingShell = 14;
constexpr int16_t kRollingShellAngle = 672;
constexpr double kMuzzleX = -88;
constexpr int16_t kDangerLabel = 12;

// The count that ends the sinking; the sinking jumps to one short of it once the wall is low enough.
constexpr int32_t kDownCount = 999;

struct Shell {
    int16_t moment;  // unscaled, within the unscaled 480-frame period
    double speed;
    double dy;
    int16_t barrel;
};

struct WallLayout {
    int barrelCount;
    double barrelDy[4];
    int shellCount;
    Shell shells[4];
    int16_t hatchOrder[4];  // which hatch opens at the moments 80, 200, 320 and 440 of 600
    double sinkStep;        // px down and progress added every 8 counts
    int32_t sinkProgress;
    int32_t sinkDone;
    bool gate;
};

constexpr WallLayout kCannonWall = {
    3, {-44, 50, 144, 0},
    3, {{20, 6, -46, 0}, {130, 5, 48, 1}, {240, 4, 142, 2}, {}},
    {0, 1, 2, 3},
    6, 16, 300, false,
};

constexpr WallLayout kGateWall = {
    4, {-46, 16, 78, 142},
    4, {{30, 6, -46, 0}, {120, 5, 16, 1}, {210, 4, 78, 2}, {300, 4, 142, 3}},
    {0, 2, 1, 3},
    3, 2, 30, true,
};

constexpr double kHatchX[4] = {-56, -25, 23, 55};
constexpr double kHatchY = -99;
constexpr int16_t kHatchMoments[4] = {80, 200, 320, 440};

void StartWall(int16_t slot, const WallLayout& w) {
    ObjectRecord& o = EnemyTable[slot];
    o.life = kWallLife;
    o.maxLife = kWallLife;
    o.scoreValue = kWallLife;
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 40, 0, -148);
    o.bodyHalfW = 64;
    o.bodyHalfH = 161;
    o.bodyDx = 0;
    o.bodyDy = 44;
    o.bodyTakesDamage = 1;
    o.viewMarginX = kWallMarginX;
    o.viewMarginY = kWallMarginY;
    o.onlyOnScreen = 1;
    o.y -= kWallRaise;
    o.footHeight = 39;
    o.contactKnockback = 4000;
    for (int i = 0; i < w.barrelCount; ++i) {
        InitPart(o.partsA, static_cast<int16_t>(i), kRecoilBarrelPart, -80, w.barrelDy[i], 0, kWallBarrelVariant);
    }
    for (int i = 0; i < 4; ++i) {
        InitPart(o.partsB, static_cast<int16_t>(i), kHatchGunPart, kHatchX[i], kHatchY, 0, 0);
    }
    o.state = kStateLive;
    o.frameCounter = 0;
    o.frame = 0;
    o.vx = 0;
    o.vy = 0;
    o.speed = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    o.partCountA = static_cast<int16_t>(w.barrelCount);
    o.partCountB = 4;
}

void FireWall(ObjectRecord& o, const WallLayout& w) {
    MidBossDown = 0;
    int32_t c = o.frameCounter;
    int32_t shellAt = c % IntervalByDifficulty(480);
    for (int i = 0; i < w.shellCount; ++i) {
        const Shell& s = w.shells[i];
        if (shellAt != IntervalByDifficulty(s.moment)) continue;
        SpawnEnemyBullet(kRollingShell, kRollingShellAngle, s.speed, o.x + kMuzzleX, o.y + s.dy);
        o.partsA[s.barrel].command = 1;
    }
    int32_t hatchAt = c % IntervalByDifficulty(600);
    for (int i = 0; i < 4; ++i) {
        if (hatchAt == IntervalByDifficulty(kHatchMoments[i])) o.partsB[w.hatchOrder[i]].command = 3;
    }
}

// Sixteen blocks of the gate fly off in two columns, row by row from the bottom up.
struct GateBlockRow {
    double dy;
    int16_t direction;
    int16_t leftCode;
    int16_t rightCode;
};
constexpr GateBlockRow kGateBlocks[8] = {
    {120, 576, 132, 142}, {80, 592, 143, 152}, {40, 608, 153, 133}, {0, 624, 132, 143},
    {-40, 640, 142, 153}, {-80, 656, 152, 133}, {-120, 672, 152, 132}, {-140, 672, 152, 132},
};

void WallDown(ObjectRecord& o, const WallLayout& w) {
    if (!w.gate) {
        CannonWallSunkFlag = 1;
        SpawnLargeExplosionWithShrapnel(o.x, o.y + 20, kWithDebris);
        MidBossDown = 1;
        o.frame = 3;
        o.y -= 115;
        return;
    }
    BossGateDestroyedFlag = 1;
    for (const GateBlockRow& b : kGateBlocks) {
        SpawnEffectCoded(o.x - 40, o.y + b.dy, b.leftCode, b.direction, 6);
        SpawnEffectCoded(o.x, o.y + b.dy, b.rightCode, b.direction, 4);
    }
    SpawnSmallSparkBurst(o.x, o.y - 120);
    SpawnSmallSparkBurst(o.x, o.y - 20);
    SpawnSmallSparkBurst(o.x, o.y + 80);
    o.frame = 3;
    o.y -= 45;
    MidBossDown = 1;
}

void SinkWall(ObjectRecord& o, const WallLayout& w) {
    int32_t c = o.frameCounter;
    if (c == kDownCount) {
        WallDown(o, w);
        return;
    }
    if (c > kDownCount) return;
    if (c % 12 == 0) {
        int dy = GameRand() % 200 - 100;
        int dx = GameRand() % 235 - 117;
        SpawnSmallExplosion(o.x + dx, o.y + dy, kWithDebris);
    }
    if (c % 16 == 0 && o.frame < 2) {
        o.frame += 1;
        SpawnMediumExplosion(o.x, o.y - 50, kWithDebris);
        SpawnMediumExplosion(o.x, o.y + 50, kWithDebris);
        SpawnMediumExplosion(o.x, o.y + 150, kWithDebris);
    }
    if (c % 8 == 0) {
        o.y += w.sinkStep;
        o.workB += w.sinkProgress;
        if (o.workB >= w.sinkDone) o.frameCounter = kDownCount - 1;
    }
    // The wall shudders about the place it died at.
    o.x = o.workA + GameRand() % 5 - 2;
}

void UpdateWall(int16_t slot, const WallLayout& w) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) StartWall(slot, w);
    if (o.state == kStateLive) {
        // It waits, its counter stopped, until first seen; from then on it fires whenever it is on screen.
        if (o.phase == 0 && !IsOffScreenXY(o.x, o.y, kWallMarginX, kWallMarginY)) o.phase = 1;
        if (o.phase == 1) FireWall(o, w);
    }
    if (o.state == kStateKilled) {
        o.frameCounter = 0;
        o.state = kStateSinking;
        o.workA = static_cast<int32_t>(o.x);
        o.workB = 0;
        StartScreenShake(64);
        if (w.gate) ShowPopup(kDangerLabel, o.x, o.y);
    }
    if (o.state == kStateSinking) SinkWall(o, w);
}

// --- Part kind 22, the hatch gun on a wall's top ---

constexpr int32_t kHatchOpen = 3;
constexpr int32_t kHatchStepFrames = 4;
constexpr int32_t kAimedBullet = 0;
constexpr double kHatchMuzzleY = 8;
constexpr double kEasyAimBelow = 80;

}  // namespace

void UpdateStage1CannonWall(int16_t slot) { UpdateWall(slot, kCannonWall); }
void UpdateStage1BossGateWall(int16_t slot) { UpdateWall(slot, kGateWall); }

void UpdateStage1HatchGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) {
        p.state = kStateLive;
        p.work1 = 0;
        p.work2 = 0;
        p.frame = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
    }
    if (p.state != kStateLive) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    if (table[slot].state >= kStateKilled) {
        p.state = 0;
        return;
    }
    if (p.command > 0) {
        if (p.frame < kHatchOpen && p.counter % kHatchStepFrames == 0) p.frame += 1;
        if (p.frame >= kHatchOpen) {
            p.frame = kHatchOpen;
            ++p.aux1;
            if (p.aux1 % kHatchStepFrames == 0) {
                double mx = p.x;
                double my = p.y + kHatchMuzzleY;
                double below = Difficulty == 0 ? kEasyAimBelow : 0;
                int16_t a = static_cast<int16_t>(AngleBetween(mx, my, PlayerState.x, PlayerState.y + below));
                SpawnEnemyBullet(kAimedBullet, a, SpeedByDifficulty(4), mx, my);
                --p.command;
            }
        }
    } else {
        p.aux1 = 0;
        if (p.frame > 0 && p.counter % kHatchStepFrames == 0) p.frame -= 1;
    }
}
