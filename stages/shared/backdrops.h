// The parallax backdrops of stages 5 and 6: three layers of craft pictures drifting left behind
// the play, each a prop carrying two pictures 800 px apart.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

// Prop kinds 0, 1 and 2 of stages 5 and 6, back to front.
void UpdateStage56FarBackdrop(int16_t slot);
void UpdateStage56MidBackdrop(int16_t slot);
void UpdateStage56NearBackdrop(int16_t slot);
// The set-up they share: the prop's place becomes its drifting anchor, and the scroll of this
// moment the origin of its parallax.
void InitStage56Backdrop(int16_t slot);

// Part kind 36 of stages 5 and 6: a picture that only rides on its owner.
void UpdateStage56ImagePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
