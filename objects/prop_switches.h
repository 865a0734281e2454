// Scenery props: each stage gives prop kinds 0 to 4 its own backdrop, machine or animal. The
// switches look the handler up by StageNumber; a stage without a prop of that kind does nothing
// with it. Prop kind 5 has no handler in any stage and stays as placed.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

constexpr int kStagePropKindCount = 5;
// Stages 5 and 6 share their backdrops, so the last row serves both.
constexpr int kPropStageRowCount = 5;

// Row s - 1 holds stage s (row 4 stages 5 and 6), column k prop kind k; NoHandler where the stage
// has no such prop.
extern ObjectKindHandler StagePropKindTable[kPropStageRowCount][kStagePropKindCount];

void DispatchPropKind0(int16_t slot);
void DispatchPropKind1(int16_t slot);
void DispatchPropKind2(int16_t slot);
void DispatchPropKind3(int16_t slot);
void DispatchPropKind4(int16_t slot);
