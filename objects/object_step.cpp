// The object step of a play frame: the map's objects placed at the stage's start, the codes on the
// view's edges spawned, the spawn counters reset, and the four tables updated in slot order.
#include <algorithm>

#include "field/items.h"
#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/object_record.h"

namespace {

// The first play frame, once the stage's title card has gone.
constexpr int32_t kPlacementFrame = 160;
constexpr int kCellSize = 40;
// The play field the edge scan frames.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 420;

constexpr int16_t kPropTableNumber = 3;
// A record at this state or beyond is dying: it goes on off screen and the clearing sweep spares it.
constexpr int32_t kEndingState = 3;

// Frame counters wrap here, one short of 16 bits.
constexpr int32_t kCounterWrap = 65535;
constexpr double kRecoilReturn = 0.5;
constexpr double kKnockbackFall = 0.2;
constexpr int16_t kHitFlashFall = 16;

// Codes with a spawner row of their own; the ranges between them are no part of a map's design.
constexpr int16_t kFirstPlacedCode = 1;
constexpr int16_t kFirstWaveCode = 65;
constexpr int16_t kGeneratorCode = 129;
constexpr int16_t kFirstCrateCode = 193;
constexpr int16_t kLastCrateCode = 223;
constexpr int16_t kFirstPropCode = 225;
// Wave and generator codes stay in the map and act from the view's edges.
constexpr int16_t kFirstEdgeOnlyCode = 64;
constexpr int16_t kLastEdgeOnlyCode = 191;

int16_t CodeAt(int32_t column, int32_t row) {
    return static_cast<int16_t>(MapObjects[row][column] & 0xFFFF);
}

// The map's size, never beyond the arrays that hold it.
int32_t MapColumns() { return std::clamp<int32_t>(MapWidth, 0, kMapMaxWidth); }
int32_t MapRows() { return std::clamp<int32_t>(MapHeight, 0, kMapMaxHeight); }

bool InMap(int32_t column, int32_t row) {
    return column >= 0 && column < MapColumns() && row >= 0 && row < MapRows();
}

void DispatchEdgeCell(int32_t column, int32_t row, uint16_t side) {
    if (!InMap(column, row)) return;
    int16_t code = CodeAt(column, row);
    if (code > 0) DispatchMapObjectCode(code, column, row, side);
}

ObjectKindHandler KindHandler(int16_t tableNumber, int32_t kind) {
    switch (tableNumber) {
    case 0: return kind >= 0 && kind < kEnemyKindCount ? EnemyKindTable[kind] : nullptr;
    case 1: return kind >= 0 && kind < kWaveEnemyKindCount ? WaveEnemyKindTable[kind] : nullptr;
    case 2: return kind >= 0 && kind < kProjectileKindCount ? ProjectileKindTable[kind] : nullptr;
    case 3: return kind >= 0 && kind < kPropKindCount ? PropKindTable[kind] : nullptr;
    default: return nullptr;
    }
}

// The counts are the owner's to raise; the list's own size bounds the visit.
void UpdateParts(ObjectRecord* table, int16_t slot, PartRecord* list, const int16_t& count, int capacity) {
    for (int16_t j = 0; j < count && j < capacity; ++j) {
        PartRecord& p = list[j];
        if (p.state == 0) continue;
        if (p.kind >= 0 && p.kind < kPartKindCount) PartKindTable[p.kind](table, slot, list, j);
        if (p.recoil > 0) {
            p.recoil -= kRecoilReturn;
            if (!(p.recoil > 0)) p.recoil = 0;
        }
    }
}

}  // namespace

void DispatchMapObjectCode(int16_t code, int32_t column, int32_t row, uint16_t side) {
    if (code >= kFirstPlacedCode && code < kFirstPlacedCode + kMapSpawnCount) {
        MapSpawnTable[code - kFirstPlacedCode](column, row);
    } else if (code >= kFirstWaveCode && code < kFirstWaveCode + kWaveSpawnCount) {
        WaveSpawnTable[code - kFirstWaveCode](column, row, side);
    } else if (code == kGeneratorCode) {
        GeneratorSpawnTable[0](column, row, side);
    } else if (code >= kFirstCrateCode && code <= kLastCrateCode) {
        SpawnCrateOrHazardAtCell(static_cast<int16_t>(code - kFirstCrateCode), column, row);
    } else if (code >= kFirstPropCode && code < kFirstPropCode + kPropSpawnCount) {
        PropSpawnTable[code - kFirstPropCode](column, row);
    }
}

// Every placed enemy, crate, hazard and prop of the map exists from the first play frame; their
// cells are emptied so that they never come back. Wave and generator codes stay for the edges.
void SpawnPlacedMapObjects() {
    for (int32_t row = 0; row < MapRows(); ++row) {
        for (int32_t column = 0; column < MapColumns(); ++column) {
            int16_t code = CodeAt(column, row);
            if (code == 0 || (code >= kFirstEdgeOnlyCode && code <= kLastEdgeOnlyCode)) continue;
            DispatchMapObjectCode(code, column, row, 0);
            MapObjects[row][column] = 0;
        }
    }
}

// The left column and the top row lie one cell outside the view, the right column and the bottom
// row two cells beyond the cell of the view's edge; at the map's left or top end the edge is the
// first column or row itself. Edge cells are left in place: their spawners keep their own schedule.
void SpawnEdgeMapObjects() {
    if (StageCleared != 0 || BossEngaged != 0) return;
    int32_t top = static_cast<int32_t>(-ScrollY / kCellSize) - 1;
    int32_t left = static_cast<int32_t>(-ScrollX / kCellSize) - 1;
    int32_t bottom = static_cast<int32_t>((-ScrollY + kViewHeight) / kCellSize) + 2;
    int32_t right = static_cast<int32_t>((-ScrollX + kViewWidth) / kCellSize) + 2;
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    for (int32_t row = top; row < bottom && row < MapRows(); ++row) {
        DispatchEdgeCell(left, row, 1);
        DispatchEdgeCell(right, row, 2);
    }
    for (int32_t column = left + 1; column < right - 1 && column < MapColumns(); ++column) {
        DispatchEdgeCell(column, top, 3);
        DispatchEdgeCell(column, bottom, 4);
    }
}

void UpdateObjectTable(ObjectRecord* table, int16_t tableNumber, int16_t count) {
    for (int16_t slot = 0; slot < count; ++slot) {
        ObjectRecord& o = table[slot];
        if (o.state < 1) continue;
        // A record that has been seen keeps counting even while it waits off screen.
        if (o.seenOnScreen == 1) o.frameCounter = (o.frameCounter + 1) % kCounterWrap;
        bool offScreen = IsOffScreenXY(o.x, o.y, o.viewMarginX, o.viewMarginY);
        if (o.onlyOnScreen != 0 && offScreen && o.state < kEndingState) continue;
        if (!offScreen) o.seenOnScreen = 1;

        // Once the boss is down, enemies vanish, launched enemies and projectiles run their death,
        // and the scenery stays.
        if (StageCleared != 0 && tableNumber < kPropTableNumber && o.state < kEndingState) {
            o.state = tableNumber == 0 ? 0 : kEndingState;
        }

        if (o.state > 0) {
            ObjectKindHandler handler = KindHandler(tableNumber, o.kind);
            if (handler != nullptr) handler(slot);
            // Counted with the kind the handler left, even when it has just freed the record.
            if (tableNumber == 1 && o.kind >= 0 && o.kind < kWaveKindCount) ++WaveAliveCount[o.kind];
        }

        // The rest runs also for a record just freed, so that its parts see it gone and free themselves.
        o.mirrorSign = o.facing == 0 ? 1 : -1;
        UpdateParts(table, slot, o.partsA, o.partCountA, kPartListACount);
        UpdateParts(table, slot, o.partsB, o.partCountB, kPartListBCount);

        // Props keep private values in the knock-back speed.
        if (o.knockbackSpeed > 0 && tableNumber != kPropTableNumber) {
            o.knockbackSpeed -= kKnockbackFall;
            if (o.knockbackSpeed < 0) o.knockbackSpeed = 0;
        }
        if (o.hitFlash > 0) {
            o.hitFlash = static_cast<int16_t>(o.hitFlash - kHitFlashFall);
            if (o.hitFlash < 0) o.hitFlash = 0;
        }
        // A boss's pieces flash with their owner, as it stands at this moment of the pass.
        if (o.ownerSlot >= 0 && o.ownerSlot < count) o.hitFlash = table[o.ownerSlot].hitFlash;
    }
}

void RunObjectStep() {
    if (StageFrame == kPlacementFrame) {
        SpawnPlacedMapObjects();
        for (int k = 0; k < kWaveKindCount; ++k) {
            WaveAliveCount[k] = 0;
            WaveCooldown[k] = 0;
        }
        for (int k = 0; k < kGeneratorKindCount; ++k) {
            GeneratorCount[k] = 0;
            GeneratorCycle[k] = 0;
            GeneratorFired[k] = 0;
        }
    }
    // The wave spawners see the alive counts of the previous frame's update.
    SpawnEdgeMapObjects();
    for (int k = 0; k < kWaveKindCount; ++k) {
        WaveAliveCount[k] = 0;
        if (WaveCooldown[k] > 0) --WaveCooldown[k];
    }
    for (int k = 0; k < kGeneratorKindCount; ++k) {
        GeneratorCount[k] = 0;
        GeneratorCycle[k] = 0;
        GeneratorFired[k] = 0;
    }
    UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
    UpdateObjectTable(WaveEnemyTable, 1, kWaveEnemyTableCount);
    UpdateObjectTable(ProjectileObjectTable, 2, kProjectileObjectTableCount);
    UpdateObjectTable(PropTable, 3, kPropTableCount);
}
