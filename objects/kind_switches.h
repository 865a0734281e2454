// The stage-specific kinds of EnemyTable: kinds 10 to 22 mean a different enemy in every stage, and
// each switch runs the current stage's handler for its kind.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

constexpr int kFirstStageEnemyKind = 10;
constexpr int kStageEnemyKindCount = kEnemyKindCount - kFirstStageEnemyKind;
constexpr int kStageSwitchCount = 6;

// [stage - 1][kind - 10]; a stage without an enemy of that kind holds NoHandler.
extern ObjectKindHandler EnemyStageKindTable[kStageSwitchCount][kStageEnemyKindCount];

// Each reads StageNumber; a stage outside 1 to 6 runs nothing.
void DispatchEnemyKind10(int16_t slot);
void DispatchEnemyKind11(int16_t slot);
void DispatchEnemyKind12(int16_t slot);
void DispatchEnemyKind13(int16_t slot);
void DispatchEnemyKind14(int16_t slot);
void DispatchEnemyKind15(int16_t slot);
void DispatchEnemyKind16(int16_t slot);
void DispatchEnemyKind17(int16_t slot);
void DispatchEnemyKind18(int16_t slot);
void DispatchEnemyKind19(int16_t slot);
void DispatchEnemyKind20(int16_t slot);
void DispatchEnemyKind21(int16_t slot);
void DispatchEnemyKind22(int16_t slot);
