#pragma once
#include <cstdint>

// The craft carries up to five weapon units, picked as a main unit and two more.
constexpr int kWeaponUnitCount = 5;
constexpr int kWeaponPickCount = 3;
constexpr int kPlayerCircleCount = 2;

// The craft: its weapon units and everything about its motion. World pixels, frames, 1024-step angles.
struct PlayerStateRecord {
    int16_t weaponPick[kWeaponPickCount];
    uint8_t weaponOwned[kWeaponUnitCount];
    int16_t weaponPower[kWeaponUnitCount];  // 0-100; the level is power / 25
    int16_t weaponLife[kWeaponUnitCount];
    int16_t weaponHurtTimer[kWeaponUnitCount];
    int16_t weaponLevelUpTimer[kWeaponUnitCount];
    int16_t weaponMaxLife[kWeaponUnitCount];
    int16_t totalMaxLife;
    int16_t currentWeapon;
    int16_t circleRadius[kPlayerCircleCount];
    int16_t circleDx[kPlayerCircleCount];
    int16_t circleDy[kPlayerCircleCount];
    double headHeight;
    double footHeight;
    int32_t score;
    int32_t hurt;
    int32_t hurtTimer;
    int32_t invincibleTimer;
    int32_t lean;            // -4 to 4
    int32_t driveDirection;  // -1 left, 1 right, 0 not yet driven
    int32_t facing;          // 0 full left .. 2 front .. 4 full right
    int16_t bodyAngle;
    int16_t groundAngle;
    int16_t aimAngle;
    int32_t directionHoldFrames;
    int32_t airFrames;       // 0 on the ground
    int32_t jumpFrames;
    int16_t suspension;
    int16_t wheelDrop;
    int16_t landBounce;
    int16_t crouch;
    int16_t dash;
    double knockbackSpeed;
    int16_t knockbackAngle;
    double x;
    double y;
    double vx;
    double vy;
    double moveSpeed;
    double groundSpeed;      // before slope scaling; turns the wheels
    int16_t wheelAngle[2];
    int32_t fireHoldTimer;
    int32_t fireCooldown;
    int32_t moveCode;        // 0 still, 1 left, 2 right, +10 up, +20 down
};

extern PlayerStateRecord PlayerState;
extern uint8_t JumpHeld;   // 1 from take-off while JUMP stays held
extern int16_t LastWeapon; // the unit chosen by the last weapon change

// Camera: screen position = world position + scroll; the play field is 640 by 420.
extern double ScrollX;
extern double ScrollY;
extern double CameraMinX;
extern double CameraMaxX;
extern int32_t CameraFloorY;
extern double CameraFloorSmooth;
extern int32_t CameraLeadX;
extern int32_t CameraLeadY;

// Camera settings taken from the map's markers (-1 when absent) and the switches stage actors flip.
constexpr int kCameraZoneCount = 3;
extern int32_t CameraZoneStartX[kCameraZoneCount];
extern int32_t CameraZoneEndX[kCameraZoneCount];
extern int32_t CameraZoneFloorY[kCameraZoneCount];
extern int16_t CameraZoneFloorOffset[kCameraZoneCount];
extern int32_t CameraHoldX;
extern int32_t CameraHoldY;
extern int32_t CameraHoldStops[2];
extern int16_t CannonWallSunkFlag;  // picks the second hold stop
extern int32_t LeftLockX;
extern uint8_t LeftLockEngaged;
extern int32_t RightLockX;
extern uint8_t RightLockEngaged;

// Life of the weapon units taken together.
int16_t TotalLife();
int16_t TotalMaxLife();
void SetUnitsLife(int16_t value);
void HealUnits(int16_t value);
