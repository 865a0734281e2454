// What the enemy bullet kinds share: the steps of a free kind's pattern and the table look-ups.
#pragma once
#include <cstdint>

#include "objects/enemy_bullets.h"

// Table look-ups fold the angle, so an angle given at spawn outside 0-1023 reads the direction it
// means instead of memory past the tables.
double BulletCos(int32_t angle);
double BulletSin(int32_t angle);
// vx, vy along angle at speed.
void AimEnemyBullet(EnemyBulletRecord& b);

// A free kind's first step without its velocity: flying, hit radius and damage, turned, not blended.
void SetUpFreeBullet(EnemyBulletRecord& b, int16_t radius, int16_t damage);
// The end of a free kind's first step: freed silently when spawned beyond the near margin, else the
// kind's sound (a negative sound requests none).
void LaunchFreeBullet(EnemyBulletRecord& b, int16_t sound);

// The step one move ahead, taken back to the bullet, crosses a wall cell or meets a slope surface.
bool EnemyBulletHitsTerrain(const EnemyBulletRecord& b);
// The flight cycle: cells 4 to 7, one every third age.
void AdvanceFlightCycle(EnemyBulletRecord& b);
// The burst: cells 8 to 11, one every third age, then the slot is free.
void RunEnemyBulletBurst(EnemyBulletRecord& b);

// Gravity of the falling kinds, single-precision values widened: replays hold only with these bits.
constexpr double kGravityHeavy = 0.15000000596046448;
constexpr double kGravityMedium = 0.07500000298023224;
constexpr double kGravityLight = 0.03750000149011612;
