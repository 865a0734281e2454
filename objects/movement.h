// Movement shared by the kind handlers, over the fields of one object in one of the four tables.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// v facing right (facing 1), -v facing left.
double SignByFacing(ObjectRecord* table, int16_t slot, double v);

// One frame of walking at v along the facing, under gravity, against the collision layer; the body
// leans toward the slope underfoot. The fixed-angle form never leans; the leftward form never moves right.
void WalkOnGround(ObjectRecord* table, int16_t slot, double v);
void WalkOnGroundFixedAngle(ObjectRecord* table, int16_t slot, double v);
void WalkOnGroundLeftward(ObjectRecord* table, int16_t slot, double v);

// The stop marker of pair k met in the direction of travel: -1 the pair's first end (stops leftward
// movers), 1 its second (stops rightward movers), 0 none.
int16_t ProbeStopMarker(ObjectRecord* table, int16_t slot, int16_t k);

// speed, then vx, one step toward 0, never past it.
void DampVelocity(ObjectRecord* table, int16_t slot, double step);

// Advances the vertical bob; drawing and the parts add bobOffsetY.
void UpdateBobOffset(ObjectRecord* table, int16_t slot, int16_t amplitude, int16_t step);

// Turns moveAngle toward the craft by at most maxTurn and moves at speed along it.
void HomeTowardPlayer(ObjectRecord* table, int16_t slot, int16_t maxTurn);

void MoveHorizontally(ObjectRecord* table, int16_t slot, double v);

// dx = craft x - object x. 1: too close (at most near), 2: hold or turn (behind, or within the band
// beyond near, or near negative), 0: approach.
int16_t ClassifyPlayerDistance(double dx, int16_t near, int16_t band, int16_t facing);
