// The map codes that put a stage's own EnemyTable kinds at their cell. Every stage places its boss
// (kind 10) and kind 11 through the first two; stages 1, 3 and 5 also kinds 12 and 13.
#pragma once
#include <cstdint>

// First free slot of the 84, at the middle of the cell's top edge, facing left; a full table
// places nothing. Each kind then stands itself where its pictures want it.
void SpawnEnemyKind10AtCell(int32_t column, int32_t row);
void SpawnEnemyKind11AtCell(int32_t column, int32_t row);
void SpawnEnemyKind12AtCell(int32_t column, int32_t row);
void SpawnEnemyKind13AtCell(int32_t column, int32_t row);
