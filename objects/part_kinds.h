// The part kinds shared by the common enemies: wheels, panels and guns that the owner commands by
// writing a shot count into the part's command. PartKindTable (objects/object_record.h) holds them
// with the stage switches of objects/part_switches.h.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

void UpdateWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);          // 0
void UpdateFacingGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);      // 1
void UpdateFacingPanelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);    // 2
void UpdateAnimatedPanelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);  // 3
void UpdateSlowAimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);   // 4
void UpdateBurstGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);       // 5
void UpdateTwinGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);        // 6
void UpdateRecoilBarrelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);   // 7
void UpdateArcAimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);    // 8
void UpdateTripleGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);      // 9
void UpdatePassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);        // 11
