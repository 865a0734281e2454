// Enemy bullets bound to the part that emits them: beams that turn with their gun, and the glows,
// sparks and rings shown on a muzzle while a cannon charges.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// Binds a bullet just spawned to its emitting part: list[partIndex] of table[ownerSlot], the muzzle
// lying distance pixels from the part's centre. A part calls it at once after a successful spawn.
void AttachEnemyBullet(int16_t bullet, int16_t ownerSlot, int16_t partIndex, double distance, ObjectRecord* table,
                       PartRecord* parts, int16_t param);

// The handlers of the bound kinds; kinds 8 and 10 share one.
void UpdateEnemyBulletKind08(int16_t slot);
void UpdateEnemyBulletKind09(int16_t slot);
void UpdateEnemyBulletKind11(int16_t slot);
void UpdateEnemyBulletKind15(int16_t slot);
void UpdateEnemyBulletKind16(int16_t slot);
void UpdateEnemyBulletKind17(int16_t slot);
void UpdateEnemyBulletKind18(int16_t slot);
void UpdateEnemyBulletKind19(int16_t slot);
void UpdateEnemyBulletKind24(int16_t slot);
