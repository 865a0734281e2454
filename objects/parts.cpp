#include "objects/parts.h"

#include <cmath>
#include <cstdlib>

#include "frame/angle_math.h"

namespace {

constexpr int32_t kCounterWrap = 65535;
constexpr int32_t kLiveState = 2;
// Recoiling barrels go once their owner starts its dying sequence.
constexpr int32_t kDyingState = 4;
// A barrel commanded to fire steps its command down on every fourth count.
constexpr int32_t kRecoilStepFrames = 4;

// The offset of a part for its owner's facing, turned by the owner's angle.
void PlaceAt(PartRecord& p, double x, double y, int32_t facing, int16_t angle) {
    p.facing = facing;
    double relX = facing == 0 ? p.relX : -p.relX;
    p.x = RotatedX(x, relX, p.relY, angle);
    p.y = RotatedY(y, relX, p.relY, angle);
}

// Recoil pulls the part back against the direction given.
void PullBack(PartRecord& p, int16_t direction) {
    p.x = p.x - RotatedX(0, p.recoil, 0, direction);
    p.y = p.y - RotatedY(0, p.recoil, 0, direction);
}

// The part shows its owner's state; a beam of its own ends with anything but life.
bool TakeOwnerState(PartRecord& p, int32_t ownerState) {
    p.state = ownerState;
    if (ownerState != kLiveState) p.beamActive = 0;
    if (ownerState == 0) {
        p.state = 0;
        return false;
    }
    return true;
}

int FoldedDistance(int a, int b) {
    int d = WrapAngle(std::abs(a - b));
    return d > 512 ? 1024 - d : d;
}

}  // namespace

// Position, hit circles and work values stay as they were: the part's handler sets them on its first call.
void InitPart(PartRecord* list, int16_t index, int16_t kind, double relX, double relY, int16_t angle, int16_t frame) {
    PartRecord& p = list[index];
    p.state = 1;
    p.counter = 1;
    p.kind = kind;
    p.relX = relX;
    p.relY = relY;
    p.angle = angle;
    p.frame = frame;
    p.contactDamage = 20;
    p.angleOffset = 0;
    p.recoil = 0;
    p.hitMode = 0;
    p.aux1 = 0;
    p.aux2 = 0;
    p.command = 0;
    p.drawOffsetY = 0;
    p.beamActive = 0;
}

void MirrorPartAngle(PartRecord* list, int16_t index, int16_t flag) {
    if (flag != 1) return;
    int16_t& a = list[index].angle;
    a = static_cast<int16_t>(a <= 512 ? 512 - a : 1536 - a);
}

// The part's own angle is left alone: a part that turns with its body adds the body's angle itself.
bool PlacePartOnParent(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    const ObjectRecord& o = table[slot];
    PartRecord& p = list[index];
    PlaceAt(p, o.x, o.y, o.facing, o.angle);
    PullBack(p, static_cast<int16_t>(WrapAngle(p.angle + p.angleOffset)));
    return TakeOwnerState(p, o.state);
}

bool PlaceTurnedPartOnParent(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    const ObjectRecord& o = table[slot];
    PartRecord& p = list[index];
    PlaceAt(p, o.x, o.y, o.facing, o.angle);
    p.angle = o.angle;
    PullBack(p, static_cast<int16_t>(WrapAngle(p.aux1 + p.angle)));
    return TakeOwnerState(p, o.state);
}

bool PlacePartOnPart(PartRecord* ownerList, int16_t ownerIndex, PartRecord* list, int16_t index) {
    const PartRecord& q = ownerList[ownerIndex];
    PartRecord& p = list[index];
    PlaceAt(p, q.x, q.y, q.facing, q.angle);
    return TakeOwnerState(p, q.state);
}

// The barrel stays pulled back by the full distance while its command lasts and springs forward
// at the object step's recoil return after the last step. Set up, it is placed in the same call.
void UpdateRecoilPart(double distance, int16_t startTurn, ObjectRecord* table, int16_t slot, PartRecord* list,
                      int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) {
        p.state = kLiveState;
        p.work1 = 0;
        p.work2 = 0;
        p.aux1 = startTurn;
        ClearPartHitCircles(list, index);
        p.command = 0;
    }
    if (p.state != kLiveState) {
        // The owner's death copied on the previous frame.
        p.state = 0;
        return;
    }
    if (!PlaceTurnedPartOnParent(table, slot, list, index)) return;
    const ObjectRecord& o = table[slot];
    if (o.state >= kDyingState) {
        p.state = 0;
        return;
    }
    if (p.command > 0) {
        p.recoil = distance;
        if (p.counter % kRecoilStepFrames == 0) --p.command;
    }
    p.drawOffsetY = o.bobOffsetY;
}

// Set up, the wheel is placed and turned in the same call. It follows a dying owner without turning.
void RollWheelPart(int16_t radius, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, int16_t flags) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) {
        p.state = kLiveState;
        p.work1 = 0;
        p.work2 = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
    }
    if (p.state < kLiveState) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    if (p.state == kLiveState) SpinWheel(radius, p.angle, table[slot].lastVx, flags);
}

// A wheel turns 9 steps for every 3 pixels at radius 20, and at least one step whenever it rolls;
// the bit 15 flag reverses it, for wheels mounted upside down. A wheel of no size does not turn.
void SpinWheel(int16_t radius, int16_t& angle, double travel, int16_t flags) {
    if (radius == 0) return;
    int16_t step = 0;
    if (travel != 0) {
        double turn = std::fabs(travel) / 3 * 9 * (20.0 / radius);
        step = static_cast<int16_t>(static_cast<int32_t>(turn) + 1);
    }
    if (flags < 0) step = static_cast<int16_t>(-step);
    if (travel > 0) {
        angle = static_cast<int16_t>(WrapAngle(angle + step));
    } else if (travel < 0) {
        angle = static_cast<int16_t>(WrapAngle(angle - step));
    }
}

// An arc may run past 0 (from 896 to 128, say); an aim outside it goes to the nearer end, the
// arc's far end on a tie.
int16_t ClampAngleToArc(int16_t a, int16_t from, int16_t to, int16_t base) {
    int lo = WrapAngle(from + base);
    int hi = WrapAngle(to + base);
    if (hi < lo) hi += 1024;
    if ((lo <= a && a <= hi) || (lo <= a + 1024 && a + 1024 <= hi)) return a;
    hi = WrapAngle(hi);
    int d1 = FoldedDistance(a, lo);
    int d2 = FoldedDistance(a, hi);
    return static_cast<int16_t>(d1 < d2 ? lo : hi);
}

void ClearHitAreas(ObjectRecord* table, int16_t slot) {
    ObjectRecord& o = table[slot];
    for (int i = 0; i < kObjectHitCircleCount; ++i) {
        o.hitRadius[i] = 0;
        o.hitDx[i] = 0;
        o.hitDy[i] = 0;
    }
    o.bodyHalfW = 0;
    o.bodyHalfH = 0;
    o.bodyDx = 0;
    o.bodyDy = 0;
    o.bodyTakesDamage = 1;
}

void SetHitCircle(ObjectRecord* table, int16_t slot, int16_t i, int16_t radius, int16_t dx, int16_t dy) {
    if (i < 0 || i >= kObjectHitCircleCount) return;
    ObjectRecord& o = table[slot];
    o.hitRadius[i] = radius;
    o.hitDx[i] = dx;
    o.hitDy[i] = dy;
}

void ClearPartHitCircles(PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    for (int i = 0; i < kPartHitCircleCount; ++i) {
        p.hitRadius[i] = 0;
        p.hitDx[i] = 0;
        p.hitDy[i] = 0;
    }
}

void SetPartHitCircle(PartRecord* list, int16_t index, int16_t i, int16_t radius, int16_t dx, int16_t dy) {
    if (i < 0 || i >= kPartHitCircleCount) return;
    PartRecord& p = list[index];
    p.hitRadius[i] = radius;
    p.hitDx[i] = dx;
    p.hitDy[i] = dy;
}
