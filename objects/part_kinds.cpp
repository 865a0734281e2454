#include "objects/part_kinds.h"

#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/part_switches.h"
#include "objects/parts.h"

// Kinds 10 and 12-19 were never given a part; 20-41 mean a different part in every stage.
PartKindHandler PartKindTable[kPartKindCount] = {
    UpdateWheelPart,          UpdateFacingGunPart,     UpdateFacingPanelPart,   UpdateAnimatedPanelPart,
    UpdateSlowAimedGunPart,   UpdateBurstGunPart,      UpdateTwinGunPart,       UpdateRecoilBarrelPart,
    UpdateArcAimedGunPart,    UpdateTripleGunPart,     NoPartHandler,           UpdatePassivePart,
    NoPartHandler,            NoPartHandler,           NoPartHandler,           NoPartHandler,
    NoPartHandler,            NoPartHandler,           NoPartHandler,           NoPartHandler,
    DispatchStagePartKind20,  DispatchStagePartKind21, DispatchStagePartKind22, DispatchStagePartKind23,
    DispatchStagePartKind24,  DispatchStagePartKind25, DispatchStagePartKind26, DispatchStagePartKind27,
    DispatchStagePartKind28,  DispatchStagePartKind29, DispatchStagePartKind30, DispatchStagePartKind31,
    DispatchStagePartKind32,  DispatchStagePartKind33, DispatchStagePartKind34, DispatchStagePartKind35,
    DispatchStagePartKind36,  DispatchStagePartKind37, DispatchStagePartKind38, DispatchStagePartKind39,
    DispatchStagePartKind40,  DispatchStagePartKind41,
};

namespace {
// The first call's set-up of every kind with a body of its own. It clears the command too, so an
// owner's request written before the part's first call is lost.
void SetUpPart(PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.state = 2;
    p.work1 = 0;
    p.work2 = 0;
    p.frame = 0;
    ClearPartHitCircles(list, index);
    p.command = 0;
    p.aux1 = 0;
    p.aux2 = 0;
}

// Counts the frame and sets a new part up; true on the set-up call, whose part then takes its
// first live step at once. The set-up call counts too, so that step already sees counter 2.
bool StartPartFrame(PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state != 1) return false;
    SetUpPart(list, index);
    return true;
}

// True when the kind's own step runs: the part was live at the start of the call and its owner is
// still there. Its state, copied just now, may already be the owner's 3 or 4; the step still runs
// this once, and from the next call on the part is neither placed nor freed.
bool PlaceLivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    if (list[index].state != 2) return false;
    return PlacePartOnParent(table, slot, list, index);
}

// One bullet of the common kind from the muzzle point (dx, dy) of the gun turned by its angle.
void FireFromMuzzle(const PartRecord& p, double dx, double dy, int16_t angle, double speed) {
    double x = RotatedX(p.x, dx, dy, p.angle);
    double y = RotatedY(p.y, dx, dy, p.angle);
    SpawnEnemyBullet(0, angle, speed, x, y);
}

// The pictures face left: a part on a left-facing owner points half a turn from the owner's angle.
int16_t AngleAlongOwnerFacing(const ObjectRecord& owner) {
    if (owner.facing == 1) return owner.angle;
    return static_cast<int16_t>(WrapAngle(owner.angle + 512));
}

int16_t AimAtCraft(const PartRecord& p, double yOffset) {
    return static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y + yOffset));
}
}  // namespace

void UpdateWheelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    int32_t variant = list[index].frame;
    if (variant >= 0 && variant <= 4) {
        RollWheelPart(15, table, slot, list, index, 0);
    } else if (variant == 5) {
        RollWheelPart(18, table, slot, list, index, 0);
    }
}

// One bullet per request, however many the owner asked for.
void UpdateFacingGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    StartPartFrame(list, index);
    if (!PlaceLivePart(table, slot, list, index)) return;
    PartRecord& p = list[index];
    const ObjectRecord& owner = table[slot];
    p.frame = owner.facing == 1 ? 1 : 0;
    p.angle = AngleAlongOwnerFacing(owner);
    if (p.command > 0) {
        FireFromMuzzle(p, 16, 0, p.angle, SpeedByDifficulty(4));
        p.command = 0;
    }
    p.drawOffsetY = owner.bobOffsetY;
}

void UpdateFacingPanelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    if (StartPartFrame(list, index)) {
        p.hitMode = 1;
        SetPartHitCircle(list, index, 0, 10, 6, -3);
        SetPartHitCircle(list, index, 1, 10, 6, 5);
    }
    if (!PlaceLivePart(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    p.frame = p.facing == 1 ? 1 : 0;
    p.angle = AngleAlongOwnerFacing(owner);
    p.drawOffsetY = owner.bobOffsetY;
}

// Four pictures a way, one every third frame: 0-3 facing left, 4-7 facing right.
void UpdateAnimatedPanelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    if (StartPartFrame(list, index)) {
        p.hitMode = 1;
        SetPartHitCircle(list, index, 0, 5, 5, 0);
        SetPartHitCircle(list, index, 1, 8, -5, 0);
        SetPartHitCircle(list, index, 2, 11, -20, 0);
    }
    if (!PlaceLivePart(table, slot, list, index)) return;
    if (p.counter % 3 == 0) {
        int32_t first = p.facing == 1 ? 4 : 0;
        p.frame = p.frame + 1;
        // A turn of the owner starts the other way's loop from its first picture.
        if (p.frame < first || p.frame > first + 3) p.frame = first;
    }
    const ObjectRecord& owner = table[slot];
    p.angle = AngleAlongOwnerFacing(owner);
    p.drawOffsetY = owner.bobOffsetY;
}

// Aims down at the craft, on EASY at a point 80 pixels below it so that the slow bullets fall short.
void UpdateSlowAimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    StartPartFrame(list, index);
    if (!PlaceLivePart(table, slot, list, index)) return;
    PartRecord& p = list[index];
    const ObjectRecord& owner = table[slot];
    int16_t aim = AimAtCraft(p, Difficulty == 0 ? 80 : 0);
    int16_t limited = ClampAngleToArc(aim, 128, 384, owner.angle);
    p.angle = static_cast<int16_t>(TurnToward(limited, p.angle, 4));
    if (p.command > 0) {
        FireFromMuzzle(p, 16, 0, p.angle, SpeedByDifficulty(3));
        p.command = 0;
    }
}

// Fires the whole count as a burst, one bullet every fourth frame, and holds its aim while it does.
// It goes the call after its owner's death shows, so a burst may still fire on the death frame.
void UpdateBurstGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartPartFrame(list, index);
    if (p.state != 2) {
        p.state = 0;
        return;
    }
    if (!PlacePartOnParent(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    int16_t aim = AimAtCraft(p, 0);
    int16_t limited;
    if (p.facing == 1) {
        p.frame = 1;
        limited = ClampAngleToArc(aim, 832, 0, owner.angle);
    } else {
        p.frame = 0;
        limited = ClampAngleToArc(aim, 512, 704, owner.angle);
    }
    if (p.command <= 0) {
        p.angle = static_cast<int16_t>(TurnToward(limited, p.angle, 4));
    } else if (p.counter % 4 == 0) {
        FireFromMuzzle(p, 39, 0, p.angle, SpeedByDifficulty(4));
        p.command = static_cast<int16_t>(p.command - 1);
    }
}

// Turns freely toward the craft between bursts; each shot of a burst is a pair from its two barrels.
void UpdateTwinGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    StartPartFrame(list, index);
    if (!PlaceLivePart(table, slot, list, index)) return;
    PartRecord& p = list[index];
    const ObjectRecord& owner = table[slot];
    if (owner.state >= 4) {
        p.state = 0;
        return;
    }
    p.frame = 0;
    if (p.command <= 0) {
        p.angle = static_cast<int16_t>(TurnToward(AimAtCraft(p, 0), p.angle, 4));
    } else if (p.counter % 4 == 0) {
        double speed = SpeedByDifficulty(4);
        FireFromMuzzle(p, 42, -9, p.angle, speed);
        FireFromMuzzle(p, 42, 9, p.angle, speed);
        p.command = static_cast<int16_t>(p.command - 1);
    }
    p.drawOffsetY = owner.bobOffsetY;
}

// The variant is the barrel's mounting: its turn against the owner, fixed at set-up.
void UpdateRecoilBarrelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    static const int16_t kTurnByVariant[14] = {640, 896, 640, 896, 640, 896, 640, 640, 576, 640, 704, 960, 896, 832};
    int32_t variant = list[index].frame;
    if (variant < 0 || variant > 13) return;
    UpdateRecoilPart(12, kTurnByVariant[variant], table, slot, list, index);
}

void UpdateArcAimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    StartPartFrame(list, index);
    if (!PlaceLivePart(table, slot, list, index)) return;
    PartRecord& p = list[index];
    const ObjectRecord& owner = table[slot];
    p.frame = p.facing == 1 ? 1 : 0;
    int16_t limited = ClampAngleToArc(AimAtCraft(p, 0), 128, 384, owner.angle);
    p.angle = static_cast<int16_t>(TurnToward(limited, p.angle, 4));
    if (p.command > 0) {
        FireFromMuzzle(p, 16, 0, p.angle, SpeedByDifficulty(4));
        p.command = 0;
    }
}

// A fan of three downward bullets from the bomb bay; the bay blows up as its owner starts to die.
void UpdateTripleGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartPartFrame(list, index);
    if (p.state == 2) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        if (p.state == 2 && p.command > 0 && p.counter % 4 == 0) {
            double speed = SpeedByDifficulty(4);
            // Wrapped, so that a gun set up at another angle than its one owner's 0 still fires inside a turn.
            FireFromMuzzle(p, -22, 5, static_cast<int16_t>(WrapAngle(p.angle + 384)), speed);
            FireFromMuzzle(p, -10, 9, static_cast<int16_t>(WrapAngle(p.angle + 320)), speed);
            FireFromMuzzle(p, 3, 11, static_cast<int16_t>(WrapAngle(p.angle + 256)), speed);
            p.command = static_cast<int16_t>(p.command - 1);
        }
    }
    if (p.state > 2) {
        SpawnSmallExplosion(p.x, p.y, 1);
        p.state = 0;
    }
}

// Goes with a puff the call after its owner's death shows.
void UpdatePassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartPartFrame(list, index);
    if (p.state == 2) {
        PlacePartOnParent(table, slot, list, index);
        return;
    }
    SpawnEffect(2, p.x, p.y, 0, 0, 0.0);
    p.state = 0;
}
