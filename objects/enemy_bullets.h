#pragma once
#include <cstdint>

#include "objects/object_record.h"

// A projectile that can hurt the craft, or a glow or beam piece shown while an enemy fires.
struct EnemyBulletRecord {
    int32_t state;          // 0 free, 1 spawned, 2 flying, 3 ending, 4 bursting
    int32_t kind;
    int32_t age;
    int16_t angle;
    int16_t angleB;
    double x;
    double y;
    double speed;
    double vx;
    double vy;
    int16_t radius;
    uint8_t harmful;        // 0: decoration only
    int16_t frame;          // 0-3 muzzle flash, 4-7 flight, 8-11 burst
    int16_t param;
    int16_t subCounter;
    double workA;
    double workB;
    double originX;         // muzzle point of the emitting part
    double originY;
    double emitterDistance;
    int16_t emitterSlot;    // -1 when unbound
    int16_t emitterPart;
    ObjectRecord* emitterTable;
    PartRecord* emitterParts;
    int16_t additive;
    int16_t rotateSprite;
    int16_t damage;
    int16_t scalePercent;
    double x0;              // spawn point, where the muzzle flash shows
    double y0;
    int16_t angle0;
    int16_t slowAge;        // the muzzle flash shows while below 4
    uint8_t nearMargin;     // 1: freed 60 px beyond the play field, 0: 800 px beyond
};

// The one pool of enemy bullets, emptied at every stage start.
constexpr int kEnemyBulletCount = 128;
extern EnemyBulletRecord EnemyBulletTable[kEnemyBulletCount];

// First free slot, or -1; a spawn answers its slot, or -1 with nothing spawned.
int16_t FindFreeEnemyBullet();
int16_t SpawnEnemyBullet(int32_t kind, int16_t angle, double speed, double x, double y);

// The bullet step of a play frame.
void UpdateEnemyBullets();
void RunEnemyBulletStep();

// The kind handlers, each taking the bullet's slot; the bound kinds are in objects/beams.h.
constexpr int kEnemyBulletKindCount = 26;
using EnemyBulletKindHandler = void (*)(int16_t slot);
extern const EnemyBulletKindHandler EnemyBulletKindTable[kEnemyBulletKindCount];

void UpdateEnemyBulletKind00(int16_t slot);
void UpdateEnemyBulletKind01(int16_t slot);
void UpdateEnemyBulletKind02(int16_t slot);
void UpdateEnemyBulletKind03(int16_t slot);
void UpdateEnemyBulletKind04(int16_t slot);
void UpdateEnemyBulletKind05(int16_t slot);
void UpdateEnemyBulletKind06(int16_t slot);
void UpdateEnemyBulletKind07(int16_t slot);
void UpdateEnemyBulletKind12(int16_t slot);
void UpdateEnemyBulletKind13(int16_t slot);
void UpdateEnemyBulletKind14(int16_t slot);
void UpdateEnemyBulletKind20(int16_t slot);
void UpdateEnemyBulletKind21(int16_t slot);
void UpdateEnemyBulletKind22(int16_t slot);
void UpdateEnemyBulletKind23(int16_t slot);
void UpdateEnemyBulletKind25(int16_t slot);
