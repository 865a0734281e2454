// Part kinds 20-41: each stage gives the same kind number a part of its own. The switches look the
// handler up by StageNumber; a stage without a part of that kind does nothing with it, the part
// not even following its owner.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

constexpr int kFirstStagePartKind = 20;
constexpr int kStagePartKindCount = 22;
constexpr int kPartStageCount = 6;

// Row s - 1 holds stage s, column k - 20 part kind k; NoPartHandler where the stage has no such part.
extern PartKindHandler StagePartKindTable[kPartStageCount][kStagePartKindCount];

void DispatchStagePartKind20(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind21(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind22(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind23(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind24(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind25(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind26(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind27(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind28(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind29(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind30(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind31(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind32(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind33(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind34(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind35(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind36(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind37(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind38(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind39(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind40(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void DispatchStagePartKind41(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
