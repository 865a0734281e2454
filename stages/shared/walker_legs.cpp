// The walker's two legs, their lower legs and their feet: the swing, the knee bend, the footfall
// that shakes the ground, and the fold of the death sequence.
#include "frame/angle_math.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/parts.h"
#include "stages/shared/walker.h"

namespace {

constexpr int16_t kLowerLegKindA = 23;
constexpr int16_t kFootKindA = 24;
constexpr int16_t kLowerLegKindB = 25;
constexpr int16_t kFootKindB = 26;

constexpr int16_t kSwingEnd = 192;
constexpr int16_t kUpright = 96;
constexpr int16_t kToppled = 768;
constexpr int32_t kDeathEnd = 999;
constexpr int32_t kCounterWrap = 65535;

constexpr int32_t kLiveState = 2;
constexpr int32_t kKilledState = 3;
constexpr int32_t kDyingState = 4;

// Step modes a leg gives its lower leg and foot.
constexpr int32_t kPlanted = 0;
constexpr int32_t kLifting = 1;
constexpr int32_t kFolding = 2;

void SetUpLeg(int16_t slot, int16_t lowerLegKind, int16_t lowerLegAngle, int16_t footKind, int16_t swing) {
    ObjectRecord& o = EnemyTable[slot];
    o.life = o.maxLife = o.scoreValue = 1;
    // Shots stop on a leg unharmed; touching it hurts.
    o.contactMode = 4;
    ClearHitAreas(EnemyTable, slot);
    for (int16_t i = 0; i < 4; ++i) SetHitCircle(EnemyTable, slot, i, 12, 0, static_cast<int16_t>(26 + 21 * i));
    InitPart(o.partsB, 0, lowerLegKind, 0, 99, lowerLegAngle, 0);
    InitPart(o.partsB, 1, footKind, 0, 89, 0, 0);
    o.partCountB = 2;
    o.facing = 0;
    o.phase = 0;
    o.workA = 2;
    o.workB = kPlanted;
    o.angle = swing;
    o.moveAngle = 0;
    o.frame = 0;
    o.state = kLiveState;
}

void Swing(ObjectRecord& o, const ObjectRecord& owner) {
    if (owner.vx == 0) {
        o.workB = kPlanted;
        return;
    }
    o.angle = static_cast<int16_t>(o.angle + o.workA);
    if (o.angle > kSwingEnd) {
        o.angle = kSwingEnd;
        o.workA = -o.workA;
    }
    if (o.angle < 0) {
        o.angle = 0;
        o.workA = -o.workA;
    }
    if (o.angle == kUpright) RequestSound(21);
    bool lifting = (owner.vx > 0 && o.workA < 0) || (owner.vx < 0 && o.workA > 0);
    o.workB = lifting ? kLifting : kPlanted;
}

void RunLeg(int16_t slot, bool legA, int16_t lowerLegKind, int16_t lowerLegAngle, int16_t footKind, int16_t swing) {
    ObjectRecord& o = EnemyTable[slot];
    ObjectRecord* owner = WalkerOwner(slot);
    if (owner == nullptr) return;
    if (o.state == 1) SetUpLeg(slot, lowerLegKind, lowerLegAngle, footKind, swing);
    if (o.state == kLiveState) {
        o.frameCounter = owner->frameCounter;
        if (WalkerOwnerInView(*owner)) {
            // Leg A carries the body: it rises as the leg stands upright.
            if (legA) {
                owner->linkOffsetY = Fabs(CosineTable[kUpright] * 160) -
                                     Fabs(CosineTable[WrapAngle(o.angle - kUpright)] * 160);
            }
            PlaceWalkerPiece(o, *owner, 1);
            if (owner->state < kDyingState) Swing(o, *owner);
        }
        if (owner->state >= kKilledState) o.state = kKilledState;
    }
    if (o.state == kKilledState) {
        o.frameCounter = 0;
        o.state = kDyingState;
    }
    if (o.state == kDyingState) {
        // Only the dying anchor's count ends the leg: on the kill frame it still reads the walk's.
        if (owner->state == kDyingState && owner->frameCounter == kDeathEnd) {
            SpawnMediumExplosion(o.x, o.y, 1);
            o.state = 0;
            return;
        }
        PlaceWalkerPiece(o, *owner, 1);
    }
}

// The owner leg of a lower leg or foot, and that leg's step mode.
int32_t StepMode(ObjectRecord* table, int16_t slot) { return table[slot].workB; }

void RunLowerLeg(int16_t bend, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) {
        p.state = kLiveState;
        p.work1 = p.work2 = 0;
        p.frame = 0;
        ClearPartHitCircles(list, index);
        // Solid: shots stop on the shins.
        p.hitMode = 2;
        SetPartHitCircle(list, index, 0, 18, 0, 8);
        SetPartHitCircle(list, index, 1, 14, 0, 36);
        SetPartHitCircle(list, index, 2, 14, 0, 61);
        SetPartHitCircle(list, index, 3, 14, 0, 86);
        p.command = 0;
        p.aux1 = bend;
        p.aux2 = 0;
    }
    if (p.state < kLiveState || p.state > kDyingState) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    const ObjectRecord& leg = table[slot];
    switch (StepMode(table, slot)) {
    case kLifting:
        p.aux1 = static_cast<int16_t>(p.aux1 + 8 > 256 ? 256 : p.aux1 + 8);
        p.angle = static_cast<int16_t>(WrapAngle(leg.angle - p.aux1));
        break;
    case kPlanted:
        p.aux1 = static_cast<int16_t>(p.aux1 - 16 < 192 ? 192 : p.aux1 - 16);
        p.angle = static_cast<int16_t>(WrapAngle(leg.angle - p.aux1));
        break;
    case kFolding: {
        // The anchor's fold rate; negative while it topples, when the anchor resets the angle first.
        int rate = 0;
        if (leg.ownerSlot >= 0 && leg.ownerSlot < kEnemyTableCount) rate = table[leg.ownerSlot].workB;
        p.angle = static_cast<int16_t>(TurnToward(kToppled, p.angle, 2 * rate));
        break;
    }
    default:
        break;
    }
}

}  // namespace

void UpdateStage26WalkerLegA(int16_t slot) { RunLeg(slot, true, kLowerLegKindA, 896, kFootKindA, 0); }

void UpdateStage26WalkerLegB(int16_t slot) { RunLeg(slot, false, kLowerLegKindB, 0, kFootKindB, kSwingEnd); }

void UpdateStage26LowerLegPartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunLowerLeg(192, table, slot, list, index);
}

void UpdateStage26LowerLegPartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    RunLowerLeg(0, table, slot, list, index);
}

void UpdateStage26FootPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) {
        p.state = kLiveState;
        p.work1 = p.work2 = 0;
        p.frame = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
    }
    if (p.state < kLiveState || p.state > kDyingState) return;
    // The foot hangs from the lower leg, part 0 of the same list.
    if (!PlacePartOnPart(list, 0, list, index)) return;
    int16_t& tilt = p.aux1;
    switch (StepMode(table, slot)) {
    case kLifting: {
        // The toe lifts to -32.
        int t = WrapAngle(tilt - 4);
        tilt = static_cast<int16_t>(t < 992 ? 992 : t);
        break;
    }
    case kPlanted: {
        int16_t old = tilt;
        int t = WrapAngle(tilt + 8);
        if (t >= 1 && t <= 991) t = 0;
        tilt = static_cast<int16_t>(t);
        if (old > 0 && tilt == 0) {
            // The foot lands.
            StartScreenShake(16);
            RequestSound(22);
        }
        break;
    }
    default:
        tilt = 0;
        break;
    }
    p.angle = tilt;
}
