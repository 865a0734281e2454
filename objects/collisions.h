#pragma once
#include <cstdint>

#include "objects/object_record.h"

// The frame's collision pass: shots, bodies, parts, crates and enemy bullets, then the time-out drain.
void UpdateCollisions();

// Damage: to an object's life (killing it below 0), and to the craft's current unit (false when refused).
void DamageEnemy(ObjectRecord* table, int16_t slot, int32_t damage);
bool DamagePlayer(int16_t amount);

// Two circles overlap when the sum of their radii exceeds their distance, strictly.
bool CirclesOverlap(double x1, double y1, double x2, double y2, double r1, double r2);
