// Stage 1's own actors: the two fortified walls with their hatch guns, the background airship with
// its birds and exhaust, the mid-boss and the boss with their parts. They are reached through the
// stage switches of the kind, prop and part tables.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// EnemyTable kinds 10 to 13.
void UpdateStage1Boss(int16_t slot);
void UpdateStage1CannonWall(int16_t slot);
void UpdateStage1MidBoss(int16_t slot);
void UpdateStage1BossGateWall(int16_t slot);

// PropTable kinds 0 to 2.
void UpdateStage1BackgroundShip(int16_t slot);
void UpdateStage1Bird(int16_t slot);
void UpdateStage1RisingPuff(int16_t slot);

// Part kinds 20 to 24 and 26; 25, 27 and 28 are shared with stage 5 (stages/shared/heavy_gun_parts.h).
void UpdateStage1AimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage1WheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage1HatchGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage1ArmourColumnPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage1SweepGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage1PropellerPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// The heavy gun's rest angle for a craft dx pixels away: 720 within 200 px, 640 from 400 px on.
int16_t Stage1HeavyGunRestAngle(double dx);
