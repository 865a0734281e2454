// Stage 3's two armoured trains on the elevated track: train A rushes in from the right and brakes
// beside the craft; train B waits hidden for the left camera lock, rolls in to a stop marker and
// adds a beam gun. Their turrets, wheels and coupling rods are the stage's part kinds 20, 21, 28,
// 30 and 31.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

void UpdateStage3TrainA(int16_t slot);
void UpdateStage3TrainB(int16_t slot);

void UpdateStage3SweepGunPartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3BeamGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3SweepGunPartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3WheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3CouplingRodPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
