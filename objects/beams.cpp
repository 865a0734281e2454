#include "objects/beams.h"

#include <cstdint>

#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "objects/bullet_kinds.h"
#include "objects/enemy_bullets.h"

namespace {
constexpr int kNearMargin = 60;
// Bound kinds show no muzzle flash and may be freed off screen from their first step.
constexpr int16_t kNoMuzzleFlash = 99;

struct ObjectTableSpan {
    ObjectRecord* first;
    int count;
};
const ObjectTableSpan kObjectTables[] = {
    {EnemyTable, kEnemyTableCount},
    {WaveEnemyTable, kWaveEnemyTableCount},
    {ProjectileObjectTable, kProjectileObjectTableCount},
    {PropTable, kPropTableCount},
};

// How many parts a list holds: it must be the front or back list of a record of an object table.
int PartListCapacity(const PartRecord* list) {
    uintptr_t p = reinterpret_cast<uintptr_t>(list);
    for (const ObjectTableSpan& t : kObjectTables) {
        uintptr_t first = reinterpret_cast<uintptr_t>(t.first);
        uintptr_t end = reinterpret_cast<uintptr_t>(t.first + t.count);
        if (p < first || p >= end) continue;
        const ObjectRecord& owner = t.first[(p - first) / sizeof(ObjectRecord)];
        if (list == owner.partsA) return kPartListACount;
        if (list == owner.partsB) return kPartListBCount;
        return 0;
    }
    return 0;
}

// The emitting part. A bullet that names none (never attached, or an index outside its list) reads
// as bound to a part that is gone: charge effects end, beam pieces fly on.
const PartRecord* Emitter(const EnemyBulletRecord& b) {
    if (b.emitterParts == nullptr || b.emitterPart < 0) return nullptr;
    if (b.emitterPart >= PartListCapacity(b.emitterParts)) return nullptr;
    return &b.emitterParts[b.emitterPart];
}

int32_t EmitterState(const PartRecord* p) { return p != nullptr ? p->state : 0; }
bool EmitterActive(const PartRecord* p) { return p != nullptr && p->beamActive == 1; }
bool EmitterGone(const PartRecord* p) { return EmitterState(p) == 0 || EmitterState(p) == 4; }

// The point emitterDistance pixels from the part's centre along the bullet's angle, lowered by the
// part's drawing offset except for the guide lines and the thin stage-3 beam.
void PlaceMuzzle(EnemyBulletRecord& b, const PartRecord* p, bool withDrawOffset) {
    if (p == nullptr) return;
    double y = withDrawOffset ? p->y + p->drawOffsetY : p->y;
    b.originX = RotatedX(p->x, b.emitterDistance, 0, b.angle);
    b.originY = RotatedY(y, b.emitterDistance, 0, b.angle);
}

void SetUpBoundBullet(EnemyBulletRecord& b) {
    b.state = 2;
    b.rotateSprite = 1;
    b.additive = 1;
    b.slowAge = kNoMuzzleFlash;
}

// Freed only far beyond the play field until the piece has once been in view.
void NoteInView(EnemyBulletRecord& b) {
    if (!IsOffScreen(b.x, b.y, kNearMargin)) b.nearMargin = 1;
}

// Bound to an active gun, a piece lies param steps out along the gun's present aim; let go, it flies on.
void PlaceBeamPiece(EnemyBulletRecord& b, bool active) {
    if (active) {
        b.x = b.originX + b.param * b.vx;
        b.y = b.originY + b.param * b.vy;
    } else {
        b.x = b.x + b.vx;
        b.y = b.y + b.vy;
    }
}

int16_t BeamCell(int16_t base) { return static_cast<int16_t>(base + (StageFrame / 2) % 3); }

// Glows, sparks and rings on a stage-5 gun face out of its back, where that gun's beam leaves.
int16_t ChargeAngle(const PartRecord* p) { return static_cast<int16_t>(WrapAngle(p->angle + (StageNumber == 5 ? 512 : 0))); }

// A charge effect sized param percent (0 read as 100) grows or fades once every 100 / param frames.
int16_t ChargePercent(int16_t param) { return param == 0 ? 100 : param; }
// Guns pass 1 to 100; a larger percent would make the period 0, so it is held at one frame.
int32_t GrowthPeriod(int16_t param) {
    int32_t period = 100 / ChargePercent(param);
    return period != 0 ? period : 1;
}

void RunBeamPiece(int16_t slot, int16_t radius, bool withDrawOffset) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    const PartRecord* p = Emitter(b);
    if (b.state == 1) {
        SetUpBoundBullet(b);
        b.radius = radius;
        b.damage = 33;
        b.param = 0;
        b.subCounter = 0;
        b.nearMargin = 0;
    }
    if (b.state == 2) {
        NoteInView(b);
        bool active = EmitterActive(p);
        if (active) b.angle = p->angle;
        AimEnemyBullet(b);
        PlaceMuzzle(b, p, withDrawOffset);
        if (EnemyBulletHitsTerrain(b)) b.state = 3;
        if (b.age % 2 == 0) b.subCounter = static_cast<int16_t>(b.subCounter + 4);
        if (b.subCounter >= 4) {
            b.param = static_cast<int16_t>(b.param + 1);
            b.subCounter = 4;
        }
        b.frame = BeamCell(b.subCounter);
        PlaceBeamPiece(b, active);
        if (EmitterState(p) == 4) b.state = 3;
    }
    if (b.state == 3) RunEnemyBulletBurst(b);
}
}  // namespace

void AttachEnemyBullet(int16_t bullet, int16_t ownerSlot, int16_t partIndex, double distance, ObjectRecord* table,
                       PartRecord* parts, int16_t param) {
    if (bullet < 0 || bullet >= kEnemyBulletCount) return;
    EnemyBulletRecord& b = EnemyBulletTable[bullet];
    b.emitterDistance = distance;
    b.emitterSlot = ownerSlot;
    b.emitterPart = partIndex;
    b.emitterTable = table;
    b.emitterParts = parts;
    b.param = param;
}

// The harmless guide line along the aim before a beam fires.
void UpdateEnemyBulletKind08(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    const PartRecord* p = Emitter(b);
    if (b.state == 1) {
        SetUpBoundBullet(b);
        b.radius = 4;
        b.param = 0;
        b.subCounter = 0;
        b.harmful = 0;
        b.nearMargin = 0;
    }
    if (b.state == 2) {
        NoteInView(b);
        bool active = EmitterActive(p);
        if (active) b.angle = p->angle;
        AimEnemyBullet(b);
        PlaceMuzzle(b, p, false);
        if (b.subCounter == 4) b.param = static_cast<int16_t>(b.param + 1);
        PlaceBeamPiece(b, active);
        if (EnemyBulletHitsTerrain(b)) b.state = 3;
        if (b.age % 2 == 0) b.subCounter = static_cast<int16_t>(b.subCounter + 4);
        if (b.subCounter >= 4) b.subCounter = 4;
        b.frame = BeamCell(b.subCounter);
        if (EmitterState(p) == 4) b.state = 3;
    }
    if (b.state == 3) RunEnemyBulletBurst(b);
}

void UpdateEnemyBulletKind09(int16_t slot) { RunBeamPiece(slot, 20, true); }
void UpdateEnemyBulletKind11(int16_t slot) { RunBeamPiece(slot, 10, false); }

// The stage-5 boss's wide beam, out of the back of its gun; it passes through walls and vanishes
// with its gun.
void UpdateEnemyBulletKind15(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    const PartRecord* p = Emitter(b);
    if (b.state == 1) {
        SetUpBoundBullet(b);
        b.radius = 82;
        b.damage = 40;
        b.param = 0;
        b.subCounter = 0;
        b.nearMargin = 0;
    }
    if (b.state == 2) {
        NoteInView(b);
        bool active = EmitterActive(p);
        if (active) b.angle = static_cast<int16_t>(WrapAngle(p->angle + 512));
        AimEnemyBullet(b);
        PlaceMuzzle(b, p, true);
        if (b.age % 2 == 0) b.subCounter = static_cast<int16_t>(b.subCounter + 3);
        if (b.subCounter >= 3) {
            b.param = static_cast<int16_t>(b.param + 1);
            b.subCounter = 3;
        }
        b.frame = BeamCell(b.subCounter);
        PlaceBeamPiece(b, active);
        if (EmitterGone(p)) b.state = 3;
    }
    if (b.state == 3) b.state = 0;
}

// The glow that swells on a muzzle while its gun charges, and fades once the gun lets go.
void UpdateEnemyBulletKind16(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    const PartRecord* p = Emitter(b);
    if (b.state == 1) {
        SetUpBoundBullet(b);
        b.radius = 4;
        b.param = ChargePercent(b.param);
        b.subCounter = 0;
        b.harmful = 0;
        b.scalePercent = 0;
        b.frame = 0;
        b.nearMargin = 0;
    }
    if (b.state == 2) {
        NoteInView(b);
        bool active = EmitterActive(p);
        if (active) b.angle = ChargeAngle(p);
        PlaceMuzzle(b, p, true);
        bool growthStep = b.age % GrowthPeriod(b.param) == 0;
        if (active) {
            b.x = b.originX;
            b.y = b.originY;
            if (growthStep) {
                b.scalePercent = static_cast<int16_t>(b.scalePercent + 2);
                int16_t full = static_cast<int16_t>(b.param * 160 / 100);
                if (b.scalePercent >= full) b.scalePercent = full;
            }
        } else if (growthStep) {
            b.scalePercent = static_cast<int16_t>(b.scalePercent - 4);
            if (b.scalePercent <= 0) {
                b.scalePercent = 0;
                b.state = 3;
            }
        }
        if (EmitterGone(p)) b.state = 3;
    }
    if (b.state == 3) b.state = 0;
}

// A spark drawn in toward the muzzle from a random direction, faster each frame.
void UpdateEnemyBulletKind17(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    const PartRecord* p = Emitter(b);
    if (b.state == 1) {
        SetUpBoundBullet(b);
        b.radius = 4;
        b.param = ChargePercent(b.param);
        int r = GameRand();
        b.subCounter = static_cast<int16_t>(r % 1024);
        // vx is the spark's distance from the muzzle, vy the speed at which it closes in.
        b.vx = b.param * 90 / 100;
        b.vy = 0.1;
        b.harmful = 0;
        b.scalePercent = 0;
        b.frame = 0;
    }
    if (b.state == 2) {
        if (EmitterActive(p)) {
            b.angle = ChargeAngle(p);
            PlaceMuzzle(b, p, true);
        }
        b.scalePercent = ApproachShort(b.scalePercent, static_cast<int16_t>(b.param * 10 / 100),
                                       static_cast<int16_t>(b.param * 100 / 100));
        if (b.age % 3 == 0 && b.frame < 7) b.frame = static_cast<int16_t>(b.frame + 1);
        b.x = BulletCos(b.subCounter) * b.vx + b.originX;
        b.y = BulletSin(b.subCounter) * b.vx + b.originY;
        b.vx = b.vx - b.vy;
        if (b.age % GrowthPeriod(b.param) == 0) b.vy = b.vy + 0.3;
        if (b.vx <= 0) {
            b.state = 3;
        } else if (EmitterGone(p)) {
            b.state = 3;
        }
    }
    if (b.state == 3) b.state = 0;
}

// A ring flashing out of the muzzle as the shot leaves; its cells run once it has reached full size.
void UpdateEnemyBulletKind18(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    const PartRecord* p = Emitter(b);
    if (b.state == 1) {
        SetUpBoundBullet(b);
        b.radius = 4;
        b.param = ChargePercent(b.param);
        b.subCounter = 0;
        b.harmful = 0;
        b.scalePercent = 100;
        b.frame = 0;
    }
    if (b.state == 2) {
        bool active = EmitterActive(p);
        if (active) b.angle = ChargeAngle(p);
        PlaceMuzzle(b, p, true);
        if (active) {
            b.x = b.originX;
            b.y = b.originY;
        }
        b.scalePercent = static_cast<int16_t>(b.scalePercent + b.param * 10 / 100);
        if (b.scalePercent >= b.param * 400 / 100 && b.age % 4 == 0) b.frame = static_cast<int16_t>(b.frame + 1);
        if (b.frame > 3) {
            b.state = 3;
        } else if (EmitterGone(p)) {
            b.state = 3;
        }
    }
    if (b.state == 3) b.state = 0;
}

// The glow of a charging cannon. The stage-3 gun's is smaller and points along the gun; the
// walkers' cannons are drawn a quarter turn round, and so is their glow.
void UpdateEnemyBulletKind19(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    const PartRecord* p = Emitter(b);
    if (b.state == 1) {
        SetUpBoundBullet(b);
        b.radius = 4;
        b.param = 0;
        b.subCounter = 0;
        b.harmful = 0;
        b.scalePercent = 0;
        b.frame = 0;
    }
    if (b.state == 2) {
        bool stage3 = StageNumber == 3;
        int16_t full = stage3 ? 80 : 160;
        int32_t turn = stage3 ? 0 : 256;
        bool active = EmitterActive(p);
        if (active) b.angle = static_cast<int16_t>(WrapAngle(p->angle + turn));
        PlaceMuzzle(b, p, true);
        if (active) {
            b.x = b.originX;
            b.y = b.originY;
            b.scalePercent = static_cast<int16_t>(b.scalePercent + 2);
            if (b.scalePercent >= full) b.scalePercent = full;
        } else {
            b.scalePercent = static_cast<int16_t>(b.scalePercent - 4);
            if (b.scalePercent <= 0) {
                b.scalePercent = 0;
                b.state = 3;
            }
        }
        if (EmitterGone(p)) b.state = 3;
    }
    if (b.state == 3) b.state = 0;
}

// The stage-6 twin laser's pieces, spawned in pairs that start at opposite ends of the swing, so the
// two paths mirror each other about the aim. subCounter is the heading's offset from the aim and
// angle0 its step a frame.
void UpdateEnemyBulletKind24(int16_t slot) {
    EnemyBulletRecord& b = EnemyBulletTable[slot];
    const PartRecord* p = Emitter(b);
    if (b.state == 1) {
        SetUpBoundBullet(b);
        b.radius = 20;
        b.damage = 33;
        bool first = b.param == 0;
        b.subCounter = first ? 256 : -256;
        b.angle0 = first ? -16 : 16;
        b.param = 0;
        b.nearMargin = 0;
        if (p != nullptr) {
            b.x = RotatedX(p->x, b.emitterDistance, 0, b.angle);
            b.y = RotatedY(p->y + p->drawOffsetY, b.emitterDistance, 0, b.angle);
        }
    }
    if (b.state == 2) {
        NoteInView(b);
        if (EmitterActive(p)) b.angleB = p->angle;
        b.angle = static_cast<int16_t>(WrapAngle(b.angleB + b.subCounter));
        b.subCounter = static_cast<int16_t>(b.subCounter + b.angle0);
        if (b.subCounter <= -256) b.angle0 = 16;
        if (b.subCounter >= 256) b.angle0 = -16;
        AimEnemyBullet(b);
        if (EnemyBulletHitsTerrain(b)) b.state = 3;
        b.frame = 0;
        b.x = b.x + b.vx;
        b.y = b.y + b.vy;
        if (EmitterState(p) == 4) b.state = 3;
    }
    if (b.state == 3) RunEnemyBulletBurst(b);
}
