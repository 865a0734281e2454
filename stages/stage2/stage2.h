// Stage 2's own actors: the walker boss's handlers, the airship, and the steam machine with its cogs.
#pragma once
#include <cstdint>

#include "stages/shared/walker.h"

extern const WalkerConfig kStage2Walker;

void UpdateStage2WalkerFrame(int16_t slot);
void UpdateStage2WalkerCore(int16_t slot);
void UpdateStage2WalkerTurretA(int16_t slot);
void UpdateStage2WalkerTurretB(int16_t slot);

void UpdateStage2Airship(int16_t slot);

void InitSpinningProp(int16_t slot);
void SpinProp(int16_t slot, int16_t step);
void UpdateStage2CogA(int16_t slot);
void UpdateStage2CogB(int16_t slot);
void UpdateStage2CogC(int16_t slot);
void UpdateStage2CogD(int16_t slot);
void UpdateStage2SteamMachine(int16_t slot);
