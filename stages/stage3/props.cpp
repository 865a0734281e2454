/*
 * Each updater sets a new prop up once, shifts it from its spawn point and then leaves it still;
 * the two side pieces also free their records once MidBossDown is 1.
 */
#include "stages/stage3/props.h"

#include "field/stage_events.h"
#include "objects/object_record.h"

namespace {

constexpr double kSideShift = 220;

void UpdateSideProp(int16_t slot, double shift) {
    ObjectRecord& o = PropTable[slot];
    if (o.state == 1) {
        InitStage3Prop(slot);
        // Must follow InitStage3Prop, which sets this margin to 100.
        o.viewMarginY = 130;
        o.x += shift;
        o.y += 120;
    }
    if (MidBossDown == 1) o.state = 0;
}

}  // namespace

void InitStage3Prop(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    o.state = 2;
    o.frameCounter = 0;
    o.frame = 0;
    o.speed = 0;
    o.angle = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.viewMarginX = 420;
    o.viewMarginY = 100;
}

void UpdateStage3PropA(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    if (o.state != 1) return;
    InitStage3Prop(slot);
    o.y += 64;
}

void UpdateStage3PropLeft(int16_t slot) { UpdateSideProp(slot, -kSideShift); }
void UpdateStage3PropRight(int16_t slot) { UpdateSideProp(slot, kSideShift); }
