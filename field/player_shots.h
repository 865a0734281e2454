#pragma once
#include <cstdint>

// One shot of the craft's weapon units.
struct PlayerShotRecord {
    int32_t state;     // 0 free, 1 just fired, 2 in flight, 3 bursting
    int32_t damage;
    int32_t level;     // weapon level 0-4 at firing
    int32_t age;
    int32_t kind;      // 0 normal, 1 spread, 2 grenade, 3 homing, 4 blast, 5 crawler
    int16_t exploded;  // a grenade has released its blast
    int16_t angle;
    int16_t radius;
    double x;
    double y;
    double vx;
    double vy;
    double speed;
    int16_t frame;
    int16_t additive;
    double scale;
    double x0;         // firing point, where the muzzle flash shows
    double y0;
    int16_t angle0;
    int16_t slowAge;   // the muzzle flash shows while below 4
    uint8_t bigBurst;  // ended on a target
    int16_t homingMode; // 0 not homing, 1 seeking, 2 target chosen this frame
    double targetX;
    double targetY;
};

// The pool all five units share, and the movement handler of each shot kind.
constexpr int kPlayerShotCount = 28;
constexpr int kPlayerShotKindCount = 6;
constexpr int kPlayerShotLevelCount = 5;
constexpr int16_t kShotNormal = 0;
constexpr int16_t kShotSpread = 1;
constexpr int16_t kShotGrenade = 2;
constexpr int16_t kShotHoming = 3;
constexpr int16_t kShotBlast = 4;
constexpr int16_t kShotCrawler = 5;
extern PlayerShotRecord PlayerShotTable[kPlayerShotCount];
using PlayerShotHandler = void (*)(int16_t slot);
extern PlayerShotHandler PlayerShotKindTable[kPlayerShotKindCount];

// Firing.
void SpawnPlayerShot(int16_t slot, int16_t kind, int16_t angle, int16_t level, double x, double y);
bool IsPlayerShotFree(int16_t slot);
void FireCurrentWeapon();
void UpdateFireControl();

// The per-frame shot step: movement of every shot, then the fire control.
void UpdatePlayerShots();
void RunPlayerShotStep();
void AgePlayerShot(int16_t slot);
void FinishPlayerShot(int16_t slot);

// Movement of each shot kind.
void UpdateNormalShot(int16_t slot);
void UpdateSpreadShot(int16_t slot);
void UpdateGrenadeShot(int16_t slot);
void UpdateHomingShot(int16_t slot);
void UpdateBlastShot(int16_t slot);
void UpdateCrawlerShot(int16_t slot);

void DrawPlayerShots();
