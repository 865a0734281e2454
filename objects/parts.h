// Parts riding on an object, and the hit geometry of objects and parts. A part is addressed by its
// list (an owner's partsA or partsB) and its index in it.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// Sets up one part at its offset for a left-facing owner at angle 0; the owner raises its part count.
void InitPart(PartRecord* list, int16_t index, int16_t kind, double relX, double relY, int16_t angle, int16_t frame);
// With flag 1 (a right-facing owner) the part's start angle mirrors left to right.
void MirrorPartAngle(PartRecord* list, int16_t index, int16_t flag);

// Placing a part for this frame: it copies its owner's facing and state, and frees itself and
// answers false once the owner is gone.
bool PlacePartOnParent(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
// As above, but the part takes the owner's angle and recoils along it plus its own turn (aux1).
bool PlaceTurnedPartOnParent(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
// On another part of the same object (chained legs, arm segments, feet), without recoil.
bool PlacePartOnPart(PartRecord* ownerList, int16_t ownerIndex, PartRecord* list, int16_t index);

// Shared bodies: a barrel pulled back while commanded, and a wheel rolling with its owner.
void UpdateRecoilPart(double distance, int16_t startTurn, ObjectRecord* table, int16_t slot, PartRecord* list,
                      int16_t index);
void RollWheelPart(int16_t radius, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, int16_t flags);

// Turns a wheel's angle by the distance travelled; a smaller wheel turns faster, negative flags reverse it.
void SpinWheel(int16_t radius, int16_t& angle, double travel, int16_t flags);

// A gun's wanted aim held within its arc from..to around base; outside it, the nearer end.
int16_t ClampAngleToArc(int16_t a, int16_t from, int16_t to, int16_t base);

// Hit geometry: clearing leaves no circle and no body rectangle, and a body that takes damage.
void ClearHitAreas(ObjectRecord* table, int16_t slot);
void SetHitCircle(ObjectRecord* table, int16_t slot, int16_t i, int16_t radius, int16_t dx, int16_t dy);
void ClearPartHitCircles(PartRecord* list, int16_t index);
void SetPartHitCircle(PartRecord* list, int16_t index, int16_t i, int16_t radius, int16_t dx, int16_t dy);
