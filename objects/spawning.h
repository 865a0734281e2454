// Spawning from the map's object codes, the wave schedule at the view's edges, and the routines that
// put an object at a point or a boss piece into its fixed slot.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// The spawn tables themselves and the dispatch are declared with the object tables.

// Placed codes 11 to 23 and wave code 96 mean a different actor in every stage: their rows look
// the stage's spawner up here. [code - 11][stage - 1]; an empty cell (a null entry) places nothing,
// and code 21 has no row at all.
constexpr int kFirstStageMapCode = 11;
constexpr int kStageMapCodeCount = 13;
constexpr int kMapCodeStageCount = 6;
extern MapSpawnHandler StageMapCodeTable[kStageMapCodeCount][kMapCodeStageCount];
extern EdgeSpawnHandler StageWaveCode96Table[kMapCodeStageCount];

// The phase (1 to count) of a wave cycle that falls on this frame for an edge, or 0.
int16_t GetWavePhase(int16_t side, int16_t period, int16_t count);

// One wave enemy at a map cell, unless its kind's cooldown runs, the table is full or the kind's live
// count has reached the limit.
void SpawnWaveEnemy(int32_t column, int32_t row, int16_t kind, int16_t cooldown, int16_t limit);

// A boss piece of a kind in a fixed EnemyTable slot, placed every frame at its owner's position plus
// the offset; a slot outside the table creates nothing.
void SpawnLinkedEnemy(int16_t slot, double dx, double dy, int16_t kind, int16_t owner);

// An object of a kind at a point, heading along angle, in the first free slot; nothing when full.
void SpawnWaveEnemyAt(double x, double y, int16_t kind, int16_t angle);
void SpawnProjectileObjectAt(double x, double y, int16_t kind, int16_t angle);
void SpawnPropAt(double x, double y, int16_t kind, int16_t angle);
