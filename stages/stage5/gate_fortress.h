// Stage 5's mid-boss: the gate tower that shells the approach, launches air-strike missiles from its
// roof and fires aimed bursts from four hatch guns; its fall ends the camera hold and opens the gate.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// EnemyTable kind 11 in stage 5.
void UpdateStage5GateFortress(int16_t slot);

// Its parts: stage-5 part kinds 22 (hatch gun), 25 (roof hatch cannon) and 26 (roof shutter).
void UpdateStage5HatchGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5RecoilCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage5ShutterPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
