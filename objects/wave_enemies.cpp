/*
 * Holds the handler tables for wave enemies and the set-up, entry and death steps their kinds
 * share. Kinds 10 and 11 go through a second lookup by stage number. A common kind's handler calls
 * the shared set-up in state 1, which moves the record to state 2, and the explosion in state 3,
 * which frees it with state 0.
 */
#include "objects/wave_enemies.h"

#include "field/player_state.h"
#include "frame/game_state.h"
#include "objects/effects.h"
#include "objects/parts.h"
#include "stages/stage3/stage3.h"
#include "stages/stage4/stage4.h"
#include "stages/stage5/stage5.h"
#include "stages/stage6/stage6.h"

// Entries stand in kind order, so a handler's position must match its kind number.
ObjectKindHandler WaveEnemyKindTable[kWaveEnemyKindCount] = {
    UpdateWaveEnemyKind0, UpdateWaveEnemyKind1, UpdateWaveEnemyKind2,   UpdateWaveEnemyKind3,
    UpdateWaveEnemyKind4, UpdateWaveEnemyKind5, UpdateWaveEnemyKind6,   UpdateWaveEnemyKind7,
    UpdateWaveEnemyKind8, UpdateWaveEnemyKind9, DispatchWaveEnemyKind10, DispatchWaveEnemyKind11,
};

// Stage 3 a light tank, stage 4 a drone, stage 5 a tank, stage 6 the burrowing missile.
ObjectKindHandler WaveEnemyKind10ByStage[kWaveStageCount] = {
    NoHandler,                     // stage 1
    NoHandler,                     // stage 2
    UpdateStage3LightTank,         // stage 3
    UpdateStage4Drone,             // stage 4
    UpdateStage5Tank,              // stage 5
    UpdateStage6BurrowingMissile,  // stage 6
};
// Stage 5 a crawler.
ObjectKindHandler WaveEnemyKind11ByStage[kWaveStageCount] = {
    NoHandler, NoHandler, NoHandler, NoHandler, UpdateStage5Crawler, NoHandler,
};

namespace {
void DispatchByStage(const ObjectKindHandler* byStage, int16_t slot) {
    // Stage numbers start at 1 and the table at 0; a number outside 1 to 6 would index past the
    // table, so the record is left untouched.
    if (StageNumber < 1 || StageNumber > kWaveStageCount) return;
    byStage[StageNumber - 1](slot);
}
}  // namespace

void DispatchWaveEnemyKind10(int16_t slot) {
    DispatchByStage(WaveEnemyKind10ByStage, slot);
}

void DispatchWaveEnemyKind11(int16_t slot) {
    DispatchByStage(WaveEnemyKind11ByStage, slot);
}

// Fields not named here keep what InitObject or the slot's last occupant left; the contact mode and
// damage stay at InitObject's 3 and 20.
void SetUpWaveEnemy(int16_t slot, int32_t life, double startSpeed, double footHeight) {
    ObjectRecord& o = WaveEnemyTable[slot];
    o.state = 2;
    o.life = life;
    o.maxLife = life;
    o.scoreValue = life;
    o.frame = 0;
    o.vx = 0;
    o.vy = 0;
    o.airFrames = 0;
    o.speed = startSpeed;
    o.footHeight = footHeight;
    // Default margins; a kind that needs others must set them after this call, as kind 9 does.
    o.viewMarginX = 120;
    o.viewMarginY = 480;
    // Empties the circles, so a kind's SetHitCircle calls have to follow.
    ClearHitAreas(WaveEnemyTable, slot);
}

void EnterBeyondEdge(int16_t slot, int16_t distance) {
    ObjectRecord& o = WaveEnemyTable[slot];
    // The view's left edge is at -ScrollX on the map: with ScrollX -1000 and distance 40, x
    // becomes 1680 on the right or 960 on the left.
    if (PlayerState.x <= o.x) {
        o.x = -ScrollX + 640 + distance;
    } else {
        o.x = -ScrollX - distance;
    }
}

void ExplodeWaveEnemy(int16_t slot, bool medium) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (medium) {
        SpawnMediumExplosion(o.x, o.y, 1);
    } else {
        SpawnSmallExplosion(o.x, o.y, 1);
    }
    o.state = 0;
}
