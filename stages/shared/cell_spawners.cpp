/*
 * Puts an enemy of a fixed kind at a map cell; the entry points differ only in the kind they pass
 * on.
 */
#include "stages/shared/cell_spawners.h"

#include "objects/object_record.h"

namespace {

void PlaceStageKind(int32_t column, int32_t row, int16_t kind) {
    int32_t slot = FindFreeObjectSlot(EnemyTable, kEnemyTableCount);
    // Leave before the cast: a negative slot must not index the table.
    if (slot < 0) return;
    InitObjectAtCell(EnemyTable, static_cast<int16_t>(slot), kind, column, row);
}

}  // namespace

void SpawnEnemyKind10AtCell(int32_t column, int32_t row) { PlaceStageKind(column, row, 10); }
void SpawnEnemyKind11AtCell(int32_t column, int32_t row) { PlaceStageKind(column, row, 11); }
void SpawnEnemyKind12AtCell(int32_t column, int32_t row) { PlaceStageKind(column, row, 12); }
void SpawnEnemyKind13AtCell(int32_t column, int32_t row) { PlaceStageKind(column, row, 13); }
