// The gear machine, its three gears and the drifting prop of the second background: they follow a
// quarter of the scrolling, and turn and drift only while that background is shown.
#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "objects/object_record.h"
#include "stages/stage4/stage4.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int16_t kPropMargin = 320;
constexpr double kDriftStep = 0.8;

struct Gear {
    int16_t kind;
    double dx, dy;
};
constexpr Gear kGears[3] = {{1, 97, -74}, {2, 175, -50}, {3, 140, 85}};

void UpdateGear(int16_t slot, int16_t step) {
    if (PropTable[slot].state == kStateNew) InitStage4Prop(slot);
    UpdateStage4PropPosition(slot, step);
}

// Three quarters of the camera's travel since set-up, so on screen a quarter of the scroll.
void FollowParallax(ObjectRecord& o) {
    o.x = ((-ScrollX) - o.vx) * 3 / 4 + o.workC;
    o.y = ((-ScrollY) - o.vy) * 3 / 4 + o.workD;
}

}  // namespace

void InitStage4Prop(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    o.state = kStateLive;
    o.frameCounter = 0;
    o.frame = 0;
    o.speed = 0;
    o.angle = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workC = o.x;
    o.workD = o.y;
    o.viewMarginX = kPropMargin;
    o.viewMarginY = kPropMargin;
    // The camera position at set-up.
    o.vx = -ScrollX;
    o.vy = -ScrollY;
}

void UpdateStage4PropPosition(int16_t slot, int16_t step) {
    ObjectRecord& o = PropTable[slot];
    if (o.state != kStateLive) return;
    if (BackgroundSet == 1) {
        o.frame = 0;
        o.angle = static_cast<int16_t>(WrapAngle(o.angle + step));
    } else {
        o.frame = 1;
    }
    FollowParallax(o);
}

void UpdateStage4GearMachine(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    if (o.state == kStateNew) {
        InitStage4Prop(slot);
        for (const Gear& g : kGears) {
            int32_t s = FindFreeObjectSlot(PropTable, kPropTableCount);
            if (s < 0) continue;
            InitObjectAt(PropTable, static_cast<int16_t>(s), g.kind, o.x + g.dx, o.y + g.dy);
        }
    }
    UpdateStage4PropPosition(slot, 2);
}

void UpdateStage4GearA(int16_t slot) { UpdateGear(slot, -5); }
void UpdateStage4GearB(int16_t slot) { UpdateGear(slot, 4); }
void UpdateStage4GearC(int16_t slot) { UpdateGear(slot, -3); }

void UpdateStage4DriftingProp(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    if (o.state == kStateNew) InitStage4Prop(slot);
    if (o.state != kStateLive) return;
    if (BackgroundSet == 1) {
        o.frame = 0;
        o.workC += kDriftStep;
        // Beyond the map's right end it comes round again from just left of it.
        if (o.workC > (MapWidth + 1) * 40) o.workC = -40;
    } else {
        o.frame = 1;
    }
    FollowParallax(o);
}
