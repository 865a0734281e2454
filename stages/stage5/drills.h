// Stage 5's drills: set in the floor and in the roof, they thrust their bits across the way at
// random moments. Nothing can destroy them; they leave once the stage's big tank has come.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// EnemyTable kinds 12 (in the floor, thrusting up) and 13 (in the roof, thrusting down) in stage 5.
void UpdateStage5UpwardDrill(int16_t slot);
void UpdateStage5DownwardDrill(int16_t slot);

// Their bits: stage-5 part kinds 23 and 24.
void UpdateStage5UpwardDrillPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5DownwardDrillPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
