#pragma once
#include <cstdint>

#include "objects/object_record.h"

// Turns a wheel's angle by the distance travelled; a smaller wheel turns faster, negative flags reverse it.
void SpinWheel(int16_t radius, int16_t& angle, double travel, int16_t flags);

// Sets up one part at its offset for a left-facing owner at angle 0; the owner raises its part count.
void InitPart(PartRecord* list, int16_t index, int16_t kind, double relX, double relY, int16_t angle, int16_t frame);
// Hit geometry: clearing leaves no circle and no body rectangle, and a body that takes damage.
void ClearHitAreas(ObjectRecord* table, int16_t slot);
void SetHitCircle(ObjectRecord* table, int16_t slot, int16_t i, int16_t radius, int16_t dx, int16_t dy);
