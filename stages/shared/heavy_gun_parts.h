// The heavy gun, the long recoiling barrel and the waving flag of the wheeled gun carriages that
// close stages 1 and 5. Each carriage sets the gun's rest angle in its aux2 by its own rule; the
// parts know nothing of the stage they ride in.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// Turns toward its rest angle (aux2, 640 until the owner writes one) and, while commanded, fires
// a heavy shell every fourth frame.
void UpdateStage15HeavyGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
// Keeps the owner's angle and is pulled back 24 px while commanded.
void UpdateStage15LongRecoilBarrelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
// Seven pictures, one every third frame.
void UpdateStage15FlagPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
