// Stage 6's own actors: the final boss (an anchor with its upper body, two feet and core in slots
// 79 to 82), the weapons and fittings of that boss, the burrowing missile its launcher fires, and the
// true final boss that rises from the wreck on HARD and SUPER HARD.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// The final boss's pieces, in the slots the anchor puts them in.
constexpr int16_t kFinalBossUpperBodySlot = 79;
constexpr int16_t kFinalBossFootASlot = 80;
constexpr int16_t kFinalBossFootBSlot = 81;
constexpr int16_t kFinalBossCoreSlot = 82;
// The core's death puts the true final boss here on HARD and SUPER HARD.
constexpr int16_t kTrueFinalBossSlot = 83;

// The core's phase: waiting under its armour, rising, risen, fighting.
constexpr int16_t kCoreWaiting = 0;
constexpr int16_t kCoreRising = 1;
constexpr int16_t kCoreRisen = 2;
constexpr int16_t kCoreFighting = 3;

// The part lists the bodies carry their weapons in.
constexpr int16_t kUpperBodySweepGun = 0;   // partsA
constexpr int16_t kUpperBodyPiston = 0;     // partsB
constexpr int16_t kUpperBodyMarker = 1;     // partsB
constexpr int16_t kCoreHatch = 0;           // partsB
constexpr int16_t kCoreRiser = 1;           // partsB
constexpr int16_t kCoreMainCannon = 2;      // partsB
constexpr int16_t kCoreDropGun = 0;         // partsA
constexpr int16_t kCoreMount = 1;           // partsA
constexpr int16_t kCoreBlastCover = 2;      // partsA
constexpr int16_t kCoreLauncher = 3;        // partsA
constexpr int16_t kTrueBossLaser = 0;       // partsA
constexpr int16_t kTrueBossSpray = 1;       // partsA

// The burrowing missile's course: in flight, burrowing, under ground, erupting.
constexpr int32_t kMissileFlying = 0;
constexpr int32_t kMissileBurrowing = 1;
constexpr int32_t kMissileUnderGround = 2;
constexpr int32_t kMissileErupting = 3;

void UpdateStage6FinalBossFrame(int16_t slot);
void UpdateStage6FinalBossUpperBody(int16_t slot);
void UpdateStage6FinalBossFootA(int16_t slot);
void UpdateStage6FinalBossFootB(int16_t slot);
void UpdateStage6FinalBossCore(int16_t slot);

void UpdateStage6HatchPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage6RiserPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage6MainCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage6SweepGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage6RingShotPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage6DropGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage6PassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage6BlastCoverPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage6MissileLauncherPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// Wave kind 10 of stage 6.
void UpdateStage6BurrowingMissile(int16_t slot);

void UpdateStage6TrueFinalBoss(int16_t slot);
void UpdateStage6TwinLaserPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage6ShellSprayPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// The walkers, mid-bosses on the shared walker of stages 2 and 6, and the airship after them.
void UpdateStage6WalkerFrame(int16_t slot);
void UpdateStage6WalkerTurretA(int16_t slot);
void UpdateStage6WalkerCore(int16_t slot);
void UpdateStage6WalkerTurretB(int16_t slot);
void UpdateStage6AirshipMidBoss(int16_t slot);
// Map code 22 in stage 6: the airship at its cell, in the first free slot.
void SpawnEnemyKind21AtCell(int32_t column, int32_t row);
