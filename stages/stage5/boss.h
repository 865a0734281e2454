// Stage 5's boss: a heavy gun carriage that keeps its distance from the craft, shells it from a
// long barrel, a heavy gun and an aimed gun, and every 900 frames rises on its legs to fire a beam
// from a cannon that slides out under its body.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// EnemyTable kind 10 in stage 5.
void UpdateStage5Boss(int16_t slot);

// Its own parts: stage-5 part kinds 20, 21 and 29 to 34. It also carries the heavy gun, long
// barrel and flag it shares with stage 1's boss (kinds 28, 27 and 35 here).
void UpdateStage5AimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5LargeWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5BeamCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5PlatePartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5PassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5PlatePartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5PlatePartC(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5PlatePartD(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
