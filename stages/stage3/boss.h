// Stage 3's boss: a heavy machine hanging in the arena that slides to keep the craft at a set
// distance on its right, with two jointed arms ending in beam cannons, a burst gun and a missile
// launcher; a 1500-frame cycle picks its weapons. Its death fall clears the stage.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

void UpdateStage3Boss(int16_t slot);

void UpdateStage3BurstGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3ChainArmPartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3ChainArmPartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3BeamCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3AimedBeamCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3MissileLauncherPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// The angle of an arm segment from the angle k of the cannon at its arm's end and its swing s.
int16_t Stage3ArmSegmentAngle(bool armA, int16_t index, int16_t k, int16_t s);
