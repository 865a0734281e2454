// The walker's anchor (walking, keep-away distance, the fold-and-topple death) and its core.
#include "stages/shared/walker.h"

#include "field/map_collision.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "objects/spawning.h"

namespace {

constexpr int16_t kTurretKindA = 12;
constexpr int16_t kLegKindA = 13;
constexpr int16_t kCoreKind = 14;
constexpr int16_t kLegKindB = 15;
constexpr int16_t kTurretKindB = 16;

constexpr int16_t kViewMarginY = 600;
constexpr double kFootHeight = 113;
constexpr double kStartSpeed = 2;
constexpr double kWalkSpeed = 1.8;
// Keep-away distance: 400, or 360 in the second half of every 200 frames.
constexpr double kFarDistance = 400;
constexpr double kDistanceStep = 40;
constexpr int16_t kStopPause = 16;
// A leg this close to the start of its swing is coming down: the walker changes speed only then.
constexpr int16_t kLowSwing = 8;
// While the stomp's shake has more than this left, the walker stands.
constexpr int32_t kStompHold = 8;

// The death sequence ends at this count of the anchor.
constexpr int32_t kDeathEnd = 999;
constexpr int32_t kFoldSteps = 40;
constexpr int16_t kUpright = 96;
constexpr int16_t kToppled = 768;
constexpr int16_t kKneeRest = 928;

constexpr int32_t kLiveState = 2;
constexpr int32_t kKilledState = 3;
constexpr int32_t kDyingState = 4;

// The body's rise as a leg swings: 0 at the ends of the swing, about -27 upright.
double SwingLift(int16_t legAngle) {
    return Fabs(CosineTable[kUpright] * 160) - Fabs(CosineTable[WrapAngle(legAngle - kUpright)] * 160);
}

void SpawnPieces(int16_t slot, int16_t end) {
    const int16_t first = static_cast<int16_t>(end - kWalkerPieceCount);
    SpawnLinkedEnemy(static_cast<int16_t>(first + kWalkerTurretA), -35, -84, kTurretKindA, slot);
    SpawnLinkedEnemy(static_cast<int16_t>(first + kWalkerLegA), -48, -26, kLegKindA, slot);
    SpawnLinkedEnemy(static_cast<int16_t>(first + kWalkerCore), 0, -135, kCoreKind, slot);
    SpawnLinkedEnemy(static_cast<int16_t>(first + kWalkerLegB), -48, -26, kLegKindB, slot);
    SpawnLinkedEnemy(static_cast<int16_t>(first + kWalkerTurretB), -35, -84, kTurretKindB, slot);
}

void SetUpAnchor(int16_t slot, const WalkerConfig& config) {
    ObjectRecord& o = EnemyTable[slot];
    o.life = o.maxLife = o.scoreValue = 1;
    o.contactMode = 0;
    ClearHitAreas(EnemyTable, slot);
    o.viewMarginX = config.viewMarginX;
    o.viewMarginY = kViewMarginY;
    o.footHeight = kFootHeight;
    o.facing = 0;
    o.frame = 0;
    o.vx = o.vy = 0;
    o.speed = kStartSpeed;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workA = o.workB = 0;
    o.linkOffsetX = o.linkOffsetY = 0;
    DropToGround(o.x, o.y, kFootHeight);

    // A block that would leave the table or hold the anchor itself would overwrite it: such a
    // walker (only a pathological map makes one) gives up rather than build itself over itself.
    int16_t end = config.pieceBlockEnd();
    int16_t first = static_cast<int16_t>(end - kWalkerPieceCount);
    if (first < 0 || end > kEnemyTableCount || (slot >= first && slot < end)) {
        o.state = 0;
        return;
    }
    o.childSlotBase = end;
    SpawnPieces(slot, end);
    o.state = kLiveState;
}

void Walk(int16_t slot, const WalkerConfig& config) {
    ObjectRecord& o = EnemyTable[slot];
    const ObjectRecord& legA = WalkerPiece(o, kWalkerLegA);
    const ObjectRecord& legB = WalkerPiece(o, kWalkerLegB);
    if (config.holdsBossBlock) {
        BossEngaged = 1;
        BossState = 1;
    }
    o.workA = o.frameCounter % 200 > 100 ? 1 : 0;
    double distance = kFarDistance - kDistanceStep * o.workA;

    int16_t s = ProbeStopMarker(EnemyTable, slot, config.stopPair);
    if ((s > 0 && o.vx > 0) || (s < 0 && o.vx < 0)) o.pauseTimer = kStopPause;
    if (o.pauseTimer > 0) {
        o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
        o.knockbackSpeed = 0;
        o.speed = 0;
    } else {
        bool low = legB.angle <= kLowSwing || legA.angle <= kLowSwing;
        bool shaking = ScreenShake.active != 0;
        if (o.workB > 1) {
            // Turret B's barrage: stop at the next footfall and stay.
            if (low && shaking) o.speed = 0;
            if (s != 0) o.speed = 0;
        } else {
            // A positive speed walks left, toward the craft.
            double v = Fabs(PlayerState.x - o.x) <= distance ? -kWalkSpeed : kWalkSpeed;
            if ((low && (shaking || o.workB == 1)) || s != 0) o.speed = v;
        }
        if (s != 0) {
            o.knockbackSpeed = 0;
            double along = SignByFacing(EnemyTable, slot, o.speed);
            if ((s > 0 && along > 0) || (s < 0 && along < 0)) o.speed = 0;
        }
    }
    bool stomping = ScreenShake.active != 0 && ScreenShake.duration - ScreenShake.counter > kStompHold;
    WalkOnGround(EnemyTable, slot, stomping ? 0 : o.speed);
    if (o.workB > 0) --o.workB;
}

// Step A: the legs swing upright together and the walker steps back.
void StandUpright(ObjectRecord& o) {
    ObjectRecord& legA = WalkerPiece(o, kWalkerLegA);
    ObjectRecord& legB = WalkerPiece(o, kWalkerLegB);
    legA.workB = legB.workB = 0;
    legA.angle = static_cast<int16_t>(TurnToward(kUpright, legA.angle, 2));
    legB.angle = static_cast<int16_t>(TurnToward(kUpright, legB.angle, 2));
    if (legA.angle == kUpright && legB.angle == kUpright) {
        o.workA = 1;
        o.workB = 2;
        legA.workB = legB.workB = 2;  // the lower legs fold toward 768
    }
    o.x += kWalkSpeed;
    o.linkOffsetY = SwingLift(legB.angle);
}

// Step B: the knees fold and the body sinks; the fold quickens until it has held for 40 steps.
void FoldKnees(ObjectRecord& o) {
    ObjectRecord& legA = WalkerPiece(o, kWalkerLegA);
    ObjectRecord& legB = WalkerPiece(o, kWalkerLegB);
    ObjectRecord& core = WalkerPiece(o, kWalkerCore);
    legA.angle = static_cast<int16_t>(TurnToward(0, legA.angle, o.workB));
    legB.angle = static_cast<int16_t>(TurnToward(0, legB.angle, o.workB));
    if (legA.angle == 0 && legB.angle == 0 && legA.partsB[0].angle == kToppled &&
        legB.partsB[0].angle == kToppled) {
        if (o.workA == 1) StartScreenShake(12);
        ++o.workA;
        if (o.workA == kFoldSteps) {
            o.workB = -4;
            RequestSound(30);
        }
    }
    if (o.frameCounter % 8 == 0 && o.workA == 1) ++o.workB;
    if (o.workA == 1) o.x -= kWalkSpeed;
    double sink = CosineTable[kKneeRest] * 90 - CosineTable[WrapAngle(legA.partsB[0].angle)] * 90;
    legA.linkOffsetY = legB.linkOffsetY = sink - 26;
    core.linkOffsetY = sink - 135;
}

// Step C: legs and core topple over; a negative rate turns by 1 every |rate| frames.
void Topple(ObjectRecord& o) {
    ObjectRecord& legA = WalkerPiece(o, kWalkerLegA);
    ObjectRecord& legB = WalkerPiece(o, kWalkerLegB);
    ObjectRecord& core = WalkerPiece(o, kWalkerCore);
    int step = o.workB;
    if (o.workB < 0) step = o.frameCounter % -o.workB == 0 ? 1 : 0;
    legA.angle = static_cast<int16_t>(TurnToward(kToppled, legA.angle, step));
    core.angle = static_cast<int16_t>(TurnToward(kToppled, core.angle, step));
    legB.angle = static_cast<int16_t>(TurnToward(kToppled, legB.angle, step));
    if (core.angle == kToppled) {
        // Down at last: one frame to the end of the sequence.
        if (o.workA == kFoldSteps) o.frameCounter = kDeathEnd - 1;
        ++o.workA;
    }
    if (o.frameCounter % 20 == 0) {
        ++o.workB;
        if (o.workB == 0) o.workB = 1;
    }
    legA.partsB[0].angle = legB.partsB[0].angle = kToppled;
    double s = SineTable[WrapAngle(legA.angle)];
    double c = CosineTable[WrapAngle(legA.angle)];
    double k = CosineTable[kKneeRest] * 100 - CosineTable[kToppled] * 90;
    legA.linkOffsetX = legB.linkOffsetX = s * 80 - 48;
    legA.linkOffsetY = legB.linkOffsetY = k - 26 - (c * 80 - 80);
    core.linkOffsetX = 248 * s;
    core.linkOffsetY = k - 135 - (c * 200 - 200) + s * 60;
}

void Die(int16_t slot, const WalkerConfig& config) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.frameCounter < kDeathEnd) {
        if (o.workA == 0) StandUpright(o);
        if (o.workA >= 1 && o.workA < kFoldSteps) FoldKnees(o);
        if (o.workA >= kFoldSteps) Topple(o);
        if (o.frameCounter % 12 == 0 && o.frameCounter < kDeathEnd) {
            const ObjectRecord& core = WalkerPiece(o, kWalkerCore);
            int r1 = GameRand() % 200;
            int r2 = GameRand() % 235;
            SpawnMediumExplosion(core.x + r2 - 117, core.y + r1 - 100, 1);
        }
    } else if (o.frameCounter == kDeathEnd) {
        StartScreenShake(60);
        if (config.onDeathEnd != nullptr) config.onDeathEnd();
    }
}

}  // namespace

ObjectRecord* WalkerOwner(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    // A piece made without an owner reads nobody's fields: it goes at once.
    if (o.ownerSlot < 0 || o.ownerSlot >= kEnemyTableCount) {
        o.state = 0;
        return nullptr;
    }
    return &EnemyTable[o.ownerSlot];
}

ObjectRecord& WalkerPiece(const ObjectRecord& anchor, int16_t piece) {
    return EnemyTable[anchor.childSlotBase - kWalkerPieceCount + piece];
}

bool WalkerOwnerInView(const ObjectRecord& anchor) {
    return !IsOffScreenXY(anchor.x, anchor.y, anchor.viewMarginX, anchor.viewMarginY);
}

void PlaceWalkerPiece(ObjectRecord& piece, const ObjectRecord& anchor, double share) {
    piece.x = anchor.x + piece.linkOffsetX + share * anchor.linkOffsetX;
    piece.y = anchor.y + piece.linkOffsetY + share * anchor.linkOffsetY;
}

void RunWalkerFrame(int16_t slot, const WalkerConfig& config) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == 1) SetUpAnchor(slot, config);
    // Only a record that did not come through the set-up lacks a piece block; it reads no pieces.
    if (o.state >= kLiveState && (o.childSlotBase < kWalkerPieceCount || o.childSlotBase > kEnemyTableCount)) {
        o.state = 0;
        return;
    }
    if (o.state == kLiveState) {
        o.hitFlash = WalkerPiece(o, kWalkerCore).hitFlash;
        if (!IsOffScreenUnlessSeen(o.x, o.y, o.viewMarginX, kViewMarginY, o.seenOnScreen)) Walk(slot, config);
    }
    if (o.state == kKilledState) {
        o.frameCounter = 0;
        o.workA = 0;
        o.state = kDyingState;
        if (config.onDeathStart != nullptr) config.onDeathStart();
    }
    if (o.state == kDyingState) Die(slot, config);
}

void RunWalkerCore(int16_t slot, const WalkerConfig& config) {
    ObjectRecord& o = EnemyTable[slot];
    ObjectRecord* owner = WalkerOwner(slot);
    if (owner == nullptr) return;
    if (o.state == 1) {
        o.life = o.maxLife = o.scoreValue = config.coreLife;
        o.contactMode = 3;
        ClearHitAreas(EnemyTable, slot);
        SetHitCircle(EnemyTable, slot, 0, 70, -63, -42);
        SetHitCircle(EnemyTable, slot, 1, 48, 50, -53);
        SetHitCircle(EnemyTable, slot, 2, 40, -48, 59);
        SetHitCircle(EnemyTable, slot, 3, 40, -48, 83);
        // Its tall body stops shots without harm; only the circles hurt it.
        o.bodyHalfW = 32;
        o.bodyHalfH = 195;
        o.bodyDx = -49;
        o.bodyDy = 82;
        o.bodyTakesDamage = 0;
        o.facing = 0;
        o.phase = 0;
        o.workA = o.workB = 0;
        o.moveAngle = 0;
        o.angle = 0;
        o.frame = 0;
        if (config.coreOnGauge) BossGaugeMax[0] = config.coreLife;
        o.state = kLiveState;
    }
    if (o.state == kLiveState) {
        o.frameCounter = owner->frameCounter;
        if (WalkerOwnerInView(*owner)) PlaceWalkerPiece(o, *owner, 0.75);
    }
    if (o.state == kKilledState) {
        o.frameCounter = 0;
        o.state = kDyingState;
        owner->state = kKilledState;
        SpawnMediumExplosion(o.x - 100, o.y - 58, 1);
        SpawnMediumExplosion(o.x + 21, o.y - 58, 1);
        SpawnSmallExplosion(o.x + 92, o.y - 58, 1);
        o.frame = 1;
        o.workD = 0;
    }
    if (o.state == kDyingState) {
        // Sways down and back as it topples: 0 upright and flat, -16 half way.
        int a = o.angle == 0 ? 1024 : o.angle;
        o.workD = -Fabs(RotatedY(0, 16, 0, static_cast<int16_t>(WrapAngle((1024 - a) * 2))));
        // The death's count starts at the anchor's own state 3: on the kill frame the anchor's
        // count is still the walk's, whatever it reads.
        if (owner->state != kDyingState || owner->frameCounter < kDeathEnd) {
            o.x = owner->x + o.linkOffsetX + owner->linkOffsetX - o.workD;
            o.y = owner->y + o.linkOffsetY + owner->linkOffsetY - o.workD / 3;
        } else if (owner->frameCounter == kDeathEnd) {
            SpawnLargeExplosionWithShrapnel(o.x - 80, o.y, 1);
            SpawnMediumExplosion(RotatedX(o.x, -47, -47, o.angle) - 80, RotatedY(o.y, -47, -47, o.angle), 1);
            SpawnMediumExplosion(RotatedX(o.x, 50, -50, o.angle) - 40, RotatedY(o.y, 50, -50, o.angle), 1);
            SpawnMediumExplosion(RotatedX(o.x, -48, 61, o.angle), RotatedY(o.y, -48, 61, o.angle), 1);
            o.frame = 2;
        }
    }
    // Negative after the killing shot; the board shows it as empty.
    if (config.coreOnGauge) BossGaugeValue[0] = o.life;
}
