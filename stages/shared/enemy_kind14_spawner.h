// The spawner of map code 15, which stages 3, 4 and 5 route to their EnemyTable kind 14.
#pragma once
#include <cstdint>

// Kind 14 at the cell in the first free EnemyTable slot; a full table places nothing.
void SpawnEnemyKind14AtCell(int32_t column, int32_t row);
