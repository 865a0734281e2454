#pragma once
#include <cstdint>

#include "objects/object_record.h"

// Draws count records of one object table with their parts; tableType 1 enemies, 2 waves, 3 projectiles, 4 props.
void DrawActorTable(const ObjectRecord* table, int16_t count, int16_t tableType);

// Draw the whole effect pool and the whole enemy bullet pool.
void DrawEffects();
void DrawEnemyBullets();
