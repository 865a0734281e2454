/*
 * Claims a free EnemyTable slot for kind 14 at the given cell, or does nothing without one.
 */
#include "stages/shared/enemy_kind14_spawner.h"

#include "objects/object_record.h"

namespace {
constexpr int16_t kKind = 14;
}  // namespace

void SpawnEnemyKind14AtCell(int32_t column, int32_t row) {
    int32_t slot = FindFreeObjectSlot(EnemyTable, kEnemyTableCount);
    if (slot < 0) return;
    InitObjectAtCell(EnemyTable, static_cast<int16_t>(slot), kKind, column, row);
}
