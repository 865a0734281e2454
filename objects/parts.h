#pragma once
#include <cstdint>

#include "objects/object_record.h"

// Setting up a part; the owner raises its part count itself.
void InitPart(PartRecord* list, int16_t index, int16_t kind, double relX, double relY, int16_t angle, int16_t frame);

// Places a part on its owner and copies the owner's state; false (and the part freed) once the owner is gone.
bool PlacePartOnParent(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// The shared bodies of recoiling barrels and of wheels.
void UpdateRecoilPart(double distance, int16_t startTurn, ObjectRecord* table, int16_t slot, PartRecord* list,
                      int16_t index);
void RollWheelPart(int16_t radius, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index,
                   int16_t flags);

// Turns a wheel's angle by the distance travelled; a smaller wheel turns faster, negative flags reverse it.
void SpinWheel(int16_t radius, int16_t& angle, double travel, int16_t flags);

// The aim clamp of guns: a kept inside the arc from..to turned by base, else the nearer end.
int16_t ClampAngleToArc(int16_t a, int16_t from, int16_t to, int16_t base);

// A part's four hit circles.
void ClearPartHitCircles(PartRecord* list, int16_t index);
void SetPartHitCircle(PartRecord* list, int16_t index, int16_t i, int16_t radius, int16_t dx, int16_t dy);
