// Every handler of stage 4's actors, for the kind, part, prop and map-code switches.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// The two-car boss: the front vehicle carries the life and the gauge, the rear car rides in slot 83.
void UpdateStage4Boss(int16_t slot);
void UpdateStage4BossRearCar(int16_t slot);
void UpdateStage4Drone(int16_t slot);
void UpdateStage4CannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4WheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4BurstGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4SawPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// The tunnel tanks and the pillar of the upper route.
void UpdateStage4Tank(int16_t slot);
void UpdateStage4BigTank(int16_t slot);
void UpdateStage4Pillar(int16_t slot);
void UpdateStage4BarrelPartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4PassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4BigTankWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4ForwardGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4PillarGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4UpperGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4LowerGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4TankWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage4MissileLauncherPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// The tunnels' fixtures.
void UpdateStage4CeilingHatch(int16_t slot);
void UpdateStage4PopupTurret(int16_t slot);
void UpdateStage4LauncherHatch(int16_t slot);
void UpdateStage4GroundGun(int16_t slot);
void UpdateStage4BarrelPartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// The props of the second background: they follow a quarter of the scrolling.
void InitStage4Prop(int16_t slot);
void UpdateStage4PropPosition(int16_t slot, int16_t step);
void UpdateStage4GearMachine(int16_t slot);
void UpdateStage4GearA(int16_t slot);
void UpdateStage4GearB(int16_t slot);
void UpdateStage4GearC(int16_t slot);
void UpdateStage4DriftingProp(int16_t slot);

// The map codes of the stage's own enemies: first free slot, at the cell, facing as named.
void SpawnStage4Kind12(int32_t column, int32_t row);
void SpawnStage4Kind13(int32_t column, int32_t row);
void SpawnStage4Kind15(int32_t column, int32_t row);
void SpawnStage4Kind16Left(int32_t column, int32_t row);
void SpawnStage4Kind16Right(int32_t column, int32_t row);
void SpawnStage4Kind18(int32_t column, int32_t row);
void SpawnStage4Kind19(int32_t column, int32_t row);
