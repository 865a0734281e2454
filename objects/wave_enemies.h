// Wave enemies: the small fry of WaveEnemyTable that enter at the view's edges while the craft
// advances. Kinds 0-9 are common to every stage: wheeled runners (0, 4, 8) and tanks (1, 2, 6) that
// drive in along the ground, flyers (3, 7) and bombers (5, 9) that swoop in from a side or the top.
// Kinds 10 and 11 belong to the stages.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// The entries of WaveEnemyKindTable; each takes its slot in WaveEnemyTable.
void UpdateWaveEnemyKind0(int16_t slot);
void UpdateWaveEnemyKind1(int16_t slot);
void UpdateWaveEnemyKind2(int16_t slot);
void UpdateWaveEnemyKind3(int16_t slot);
void UpdateWaveEnemyKind4(int16_t slot);
void UpdateWaveEnemyKind5(int16_t slot);
void UpdateWaveEnemyKind6(int16_t slot);
void UpdateWaveEnemyKind7(int16_t slot);
void UpdateWaveEnemyKind8(int16_t slot);
void UpdateWaveEnemyKind9(int16_t slot);
void DispatchWaveEnemyKind10(int16_t slot);
void DispatchWaveEnemyKind11(int16_t slot);

// The stage handlers behind kinds 10 and 11, by StageNumber 1 to 6 (entry 0 is stage 1). A stage
// without one leaves NoHandler, so its record is never set up.
constexpr int kWaveStageCount = 6;
extern ObjectKindHandler WaveEnemyKind10ByStage[kWaveStageCount];
extern ObjectKindHandler WaveEnemyKind11ByStage[kWaveStageCount];

// Shared by the ground and air families.

// What every common kind sets first: state 2, life and score, the margins, a still start at its
// start speed, the foot height; the hit circles and part lists emptied.
void SetUpWaveEnemy(int16_t slot, int32_t life, double startSpeed, double footHeight);
// Moves a new enemy from its spawn point to distance beyond the view's edge on the craft's side: the
// right edge when the craft is not right of the spawn point. The spawner faced it toward the craft,
// so it enters driving or flying toward it.
void EnterBeyondEdge(int16_t slot, int16_t distance);
// The death of every common kind: a small explosion (a medium one for the heavy tanks), no item,
// the slot freed.
void ExplodeWaveEnemy(int16_t slot, bool medium);
