// Stage 5's low tank: it drives up to the craft, stops within its distance band and fires pairs
// of bullets straight up.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// WaveEnemyTable kind 10 in stage 5.
void UpdateStage5Tank(int16_t slot);
// Its wheels: stage-5 part kind 37.
void UpdateStage5SmallWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
