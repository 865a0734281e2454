// The tunnels' fixtures: the roof hatch that swings open over the craft, the pop-up turret and the
// launcher hatch that drop missiles on the stage clock, and the floor mortar that rolls grenades.
#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/stage4/stage4.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateDying = 4;
constexpr uint8_t kWithDebris = 1;

constexpr int16_t kFixtureMargin = 80;
constexpr int16_t kGunMargin = 600;
constexpr int16_t kLauncherPart = 32;
constexpr int16_t kMortarBarrelPart = 33;
constexpr int16_t kSkimmingMissile = 3;
constexpr int16_t kRollingGrenade = 4;
constexpr int16_t kSmoke = 12;

// The hatch opens for a craft this close across and at least this far below it.
constexpr double kHatchReach = 200;
constexpr double kHatchBelow = 40;
constexpr int32_t kHatchOpen = 7;
constexpr int32_t kShutterOpen = 3;
constexpr int32_t kTurretWreck = 4;

void SetUpFixture(ObjectRecord& o, int32_t life) {
    o.frameCounter = 0;
    o.life = o.maxLife = o.scoreValue = life;
    o.frame = 0;
    o.vx = o.vy = o.speed = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
}

// Neighbouring turrets and launcher hatches take turns, in the order they are set up.
void JoinFiringGroup(ObjectRecord& o) {
    o.phase = static_cast<int16_t>(StageProgressCounter % 2);
    StageProgressCounter = static_cast<int16_t>(StageProgressCounter + 1);
}

bool OnScreen(const ObjectRecord& o, int16_t margin) { return !IsOffScreenXY(o.x, o.y, margin, margin); }

// Opening: one picture every fourth count until fully open; the open count starts in that frame.
void OpenShutter(ObjectRecord& o) {
    if (o.workA <= 0) return;
    ++o.workA;
    if (o.workA % 4 != 0) return;
    ++o.frame;
    if (o.frame >= kShutterOpen) {
        o.frame = kShutterOpen;
        o.workA = 0;
        o.workB = 1;
    }
}

// Open: the drop comes as the count passes from dropAt - 1 to dropAt; past closeAfter, one
// picture back on each multiple of 4 until shut. Answers whether this frame drops.
bool RunOpenCount(ObjectRecord& o, int32_t dropAt, int32_t closeAfter) {
    if (o.workB <= 0) return false;
    ++o.workB;
    bool drop = o.workB == dropAt;
    if (o.workB > closeAfter && o.workB % 4 == 0) {
        --o.frame;
        if (o.frame < 1) {
            o.frame = 0;
            o.workB = 0;
        }
    }
    return drop;
}

}  // namespace

void UpdateStage4CeilingHatch(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) {
        o.state = kStateLive;
        SetUpFixture(o, 100);
        ClearHitAreas(EnemyTable, slot);
        o.bodyHalfW = 80;
        o.bodyHalfH = 12;
        o.bodyDx = 0;
        o.bodyDy = 0;
        o.contactMode = 0;
        o.viewMarginX = kFixtureMargin;
        o.viewMarginY = kFixtureMargin;
        o.onlyOnScreen = 1;
        o.x += 22;
        o.y += 29;
    }
    if (o.state == kStateLive) {
        const PlayerStateRecord& p = PlayerState;
        if (OnScreen(o, kFixtureMargin) && Fabs(p.x - o.x) <= kHatchReach && p.y >= o.y + kHatchBelow &&
            o.workA == 0) {
            o.workA = 1;
        }
        if (o.workA == 1 && o.frameCounter % 2 == 0) {
            ++o.frame;
            // Open for good: it stops shots and takes no harm.
            if (o.frame >= kHatchOpen) {
                o.frame = kHatchOpen;
                o.workA = 2;
                o.contactMode = 6;
            }
        }
    }
    if (o.state == kStateKilled) {
        SpawnTinyExplosion(o.x, o.y);
        o.state = 0;
    }
}

void UpdateStage4PopupTurret(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) {
        o.state = kStateLive;
        SetUpFixture(o, 100);
        ClearHitAreas(EnemyTable, slot);
        SetHitCircle(EnemyTable, slot, 0, 40, 0, 0);
        o.viewMarginX = kFixtureMargin;
        o.viewMarginY = kFixtureMargin;
        o.onlyOnScreen = 1;
        o.x += 21;
        o.y += 17;
        // The launcher points straight down.
        InitPart(o.partsA, 0, kLauncherPart, 0, 12, 256, 0);
        o.partCountA = 1;
        JoinFiringGroup(o);
    }
    if (o.state == kStateLive && OnScreen(o, kFixtureMargin)) {
        int16_t offset = IntervalByDifficultyFast(static_cast<int16_t>(70 * o.phase));
        if (StageFrame % IntervalByDifficultyFast(140) == offset) o.workA = 1;
        OpenShutter(o);
        if (RunOpenCount(o, 12, 23)) o.partsA[0].command = 1;
    }
    if (o.state == kStateKilled) {
        SpawnTinyExplosion(o.x, o.y);
        o.frame = kTurretWreck;
        o.state = kStateDying;
    }
}

void UpdateStage4LauncherHatch(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) {
        o.state = kStateLive;
        SetUpFixture(o, 100);
        ClearHitAreas(EnemyTable, slot);
        o.bodyHalfW = 40;
        o.bodyHalfH = 16;
        o.bodyDx = 0;
        o.bodyDy = 0;
        // Shots stop on it without harm.
        o.contactMode = 6;
        o.viewMarginX = kFixtureMargin;
        o.viewMarginY = kFixtureMargin;
        o.onlyOnScreen = 1;
        o.x += 21;
        o.y += 12;
        JoinFiringGroup(o);
    }
    if (o.state == kStateLive && OnScreen(o, kFixtureMargin)) {
        int16_t offset = IntervalByDifficultyFast(static_cast<int16_t>(30 * o.phase));
        if (StageFrame % IntervalByDifficultyFast(80) == offset) o.workA = 1;
        OpenShutter(o);
        if (RunOpenCount(o, 4, 7)) SpawnProjectileObjectAt(o.x, o.y + 16, kSkimmingMissile, 256);
    }
    if (o.state == kStateKilled) {
        SpawnTinyExplosion(o.x, o.y);
        o.state = 0;
    }
}

void UpdateStage4GroundGun(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) {
        o.state = kStateLive;
        SetUpFixture(o, 160);
        ClearHitAreas(EnemyTable, slot);
        SetHitCircle(EnemyTable, slot, 0, 40, 7, -13);
        SetHitCircle(EnemyTable, slot, 1, 30, 16, 32);
        InitPart(o.partsA, 0, kMortarBarrelPart, -50, -19, 0, 0);
        o.partCountA = 1;
        o.viewMarginX = kGunMargin;
        o.viewMarginY = kGunMargin;
        o.onlyOnScreen = 1;
        o.footHeight = 39;
        DropToGround(o.x, o.y, o.footHeight);
        o.y -= 20;
    }
    if (o.state == kStateLive && OnScreen(o, kGunMargin)) {
        o.frame = o.facing == 1 ? 1 : 0;
        int32_t c = o.frameCounter % IntervalByDifficulty(240);
        if (c == IntervalByDifficulty(40) || c == IntervalByDifficulty(70) || c == IntervalByDifficulty(100)) {
            if (o.facing == 1) {
                SpawnProjectileObjectAt(o.x + 58, o.y - 13, kRollingGrenade, 0);
            } else {
                SpawnProjectileObjectAt(o.x - 58, o.y - 13, kRollingGrenade, 512);
            }
            o.partsA[0].command = 1;
        }
        if (o.frameCounter % 32 == 0) {
            SpawnEffectAtOffset(o.x, o.y, kSmoke, 44, -63, o.angle, static_cast<int16_t>(o.facing));
        }
    }
    if (o.state == kStateKilled) {
        SpawnMediumExplosion(o.x, o.y, kWithDebris);
        // The wreck picture of its facing.
        o.frame += 2;
        o.state = kStateDying;
    }
}

void UpdateStage4BarrelPartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdateRecoilPart(18, 0, table, slot, list, index);
}
