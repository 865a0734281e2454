#pragma once
#include <cstdint>

#include "objects/object_record.h"

// How an object meets shots and the craft, by its contactMode (3 at spawn): shots collide from
// mode 2 up and hurt it except in modes 4 and 6; its body meets the craft in the odd modes and in
// mode 4. Touching only pushes the craft, unless the object is harmfulOnContact or the part
// touched has hitMode 1.
//
// A body contact gives a knock-back code: an angle from the craft to the object (0-1999), or a
// kind's own contactKnockback: 2000 + a, 4000 + a, 6000 + a, 8000 + a push the craft toward
// a + 512, the last three clearing only its horizontal speed, 6000 and 8000 pushing harder.

// The frame's collision pass: shots, bodies, parts, crates and enemy bullets, then the time-out drain.
void UpdateCollisions();
void CheckEnemyTable(ObjectRecord* table, int16_t count);
void CheckShotsVsCrates();
void CheckBulletsVsPlayer();

// Single tests. ShotHitsEnemy: 0 no hit, 1 a hit that hurts, 2 a hit that only stops the shot.
// EnemyBodyHitsPlayer: -1 no contact, -2 harmful contact already dealt with, else a knock-back code.
// PartHitsPlayer: 0, or the part's hitMode (1 hurts, 2 pushes) on contact.
int16_t ShotHitsEnemy(ObjectRecord* table, int16_t shot, int16_t slot);
int16_t EnemyBodyHitsPlayer(ObjectRecord* table, int16_t slot);
int16_t PartHitsPlayer(PartRecord* list, int16_t index);
bool BulletHitsPlayer(int32_t bullet);

// Damage: to an object's life (killing it below 0, for score), and to the craft's current unit
// (false when refused while the craft is hurt or invincible).
void DamageEnemy(ObjectRecord* table, int16_t slot, int32_t damage);
void OnEnemyHit(ObjectRecord* table, int16_t slot);
bool DamagePlayer(int16_t amount);

// A knock-back direction pressed toward the horizontal, so pushes run nearly flat.
int16_t FlattenAngle(int16_t a);

// Circle 1 moving at speed along angle against circle 2.
bool SweptCircleHit(double x1, double y1, double x2, double y2, double r1, double r2, double speed, double angle);
// Two circles overlap when the sum of their radii exceeds their distance, strictly.
bool CirclesOverlap(double x1, double y1, double x2, double y2, double r1, double r2);
// Two boxes given by centre and half sizes overlap, touching edges included.
bool BoxesOverlap(double x1, double y1, double x2, double y2, double hw1, double hh1, double hw2, double hh2);

// RotatedX and RotatedY with the x offset multiplied by s (an object's mirrorSign).
double RotatedScaledX(int16_t s, double x0, double dx, double dy, uint16_t angle);
double RotatedScaledY(int16_t s, double y0, double dx, double dy, uint16_t angle);
