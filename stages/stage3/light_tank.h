// Stage 3's light tank, which charges in swinging a ball on a long tether, and the wave code that
// sends it.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

void UpdateStage3LightTank(int16_t slot);
// The tether arm, and the ball at its end.
void UpdateStage3PassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage3OrbiterPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
// From the view's edge columns: a tank now and then, from cells not right of the craft.
void RunStage3WaveCode96(int32_t column, int32_t row, uint16_t side);
