// Bombs, shells and missiles that the craft can shoot down: the seven kinds of
// ProjectileObjectTable. Launchers create them with SpawnProjectileObjectAt, giving the kind below,
// the position and the launch angle; ProjectileKindTable sends each to its handler.
//
// Every kind takes life, a kill score and one hit circle, and is harmful on contact: touching the
// craft costs the craft the kind's contact damage and the projectile 50 life, so it explodes.
#pragma once
#include <cstdint>

constexpr int16_t kProjectileSwayingBomb = 0;
constexpr int16_t kProjectileLobbedShell = 1;
constexpr int16_t kProjectileHomingMissile = 2;
constexpr int16_t kProjectileSkimmingMissile = 3;
constexpr int16_t kProjectileRollingGrenade = 4;
constexpr int16_t kProjectileDroppedBomb = 5;
constexpr int16_t kProjectileAirStrikeMissile = 6;

// The kind handlers, each taking its slot of ProjectileObjectTable. Each sets its record up when it
// sees state 1 and flies it in the same call; at state 3, however it got there, it explodes and
// frees the slot.
//
// Drops from gunships, bombers and airships: falls, then sways ever wider from side to side. With
// phase 1 set before its first update (the bomb generator) it sways at full width at once.
void UpdateSwayingBomb(int16_t slot);
// Thrown along its angle under gravity, nose along its flight; never freed for leaving the view.
void UpdateLobbedShell(int16_t slot);
// Stands through its launch animation, then turns toward the craft; after a while it stops turning
// and speeds up. Leaves a trail of puffs.
void UpdateHomingMissile(int16_t slot);
// Dives, brakes at the craft's height, turns toward it and runs up along the level.
void UpdateSkimmingMissile(int16_t slot);
// Rolls along the ground the way it was thrown, faster downhill, and goes off once it stops.
void UpdateRollingGrenade(int16_t slot);
// Falls straight down, without animation.
void UpdateDroppedBomb(int16_t slot);
// Climbs to the top of the map, then comes down somewhat further left.
void UpdateAirStrikeMissile(int16_t slot);
