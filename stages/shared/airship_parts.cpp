// The airships' guns, propellers and flames, and their burning death.
#include "stages/shared/airship_parts.h"

#include "field/items.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/random.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/parts.h"

namespace {

constexpr int32_t kCounterWrap = 65535;
constexpr int32_t kLiveState = 2;
constexpr int32_t kKilledState = 3;
constexpr int32_t kDyingState = 4;
constexpr int32_t kWreckFrames = 160;
// The five large explosions along the hull as the wreck goes.
constexpr int16_t kHullPoints[] = {-280, -140, 0, 140, 280};

void SetUpPart(PartRecord* list, int16_t index, int32_t frame) {
    PartRecord& p = list[index];
    p.state = kLiveState;
    p.work1 = p.work2 = 0;
    p.frame = frame;
    ClearPartHitCircles(list, index);
    p.command = 0;
    p.aux1 = p.aux2 = 0;
}

// A random point of the hull, dx drawn before dy, turned with the wreck.
void RandomHullPoint(const ObjectRecord& o, double& x, double& y) {
    int dx = GameRand() % 501 - 250;
    int dy = GameRand() % 201 - 100;
    x = RotatedX(o.x, dx, dy, o.angle);
    y = RotatedY(o.y, dx, dy, o.angle);
}

}  // namespace

void UpdateStage26AimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) SetUpPart(list, index, 0);
    if (p.state != kLiveState) {
        // The airship is going down.
        SpawnEffect(2, p.x, p.y, 0, 0, 0);
        p.state = 0;
        return;
    }
    if (!PlacePartOnParent(table, slot, list, index)) return;
    // The craft's direction, held within the lower half-turn under the hull.
    int16_t aim = ClampAngleToArc(static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y)), 64,
                                  448, table[slot].angle);
    if (p.command <= 0) {
        p.angle = static_cast<int16_t>(TurnToward(aim, p.angle, 4));
    } else if (p.counter % 4 == 0) {
        SpawnEnemyBullet(0, p.angle, SpeedByDifficulty(4), RotatedX(p.x, 28, 0, p.angle),
                         RotatedY(p.y, 28, 0, p.angle));
        --p.command;
    }
}

void UpdateStage26PropellerPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) SetUpPart(list, index, 0);
    if (p.state < kLiveState) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    p.angle = table[slot].angle;
    // A three-picture spin, still once the airship is dying.
    if (p.state == kLiveState && p.counter % 3 == 0) {
        ++p.frame;
        if (p.frame == 3) p.frame = 0;
    }
}

void UpdateStage26FlamePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) SetUpPart(list, index, 4);  // the empty picture until lit
    if (p.state < kLiveState) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    p.angle = table[slot].angle;
    if (p.command > 0 && p.counter % 6 == 0) {
        ++p.frame;
        if (p.frame >= 3) p.frame = 0;
    }
}

void RunAirshipWreck(int16_t slot, const AirshipWreck& wreck) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kKilledState) {
        o.frameCounter = 0;
        o.state = kDyingState;
        StartScreenShake(64);
        if (o.partsB[wreck.firstFlame].command == 0) {
            // Lit out of step, so that they flicker apart.
            for (int16_t i = 0; i < wreck.flameCount; ++i) {
                PartRecord& flame = o.partsB[wreck.firstFlame + i];
                flame.command = 1;
                flame.frame = i;
            }
            for (int16_t i = 0; i < wreck.flameCount; ++i) {
                const PartRecord& flame = o.partsB[wreck.firstFlame + i];
                SpawnEffect(0, flame.x, flame.y, 0, 0, 0);
            }
        }
        // The burning counts from the next frame.
        return;
    }
    if (o.state != kDyingState) return;
    if (o.frameCounter == kWreckFrames) {
        for (int16_t d : kHullPoints) SpawnLargeExplosion(RotatedX(o.x, d, 0, o.angle), RotatedY(o.y, d, 0, o.angle), 0);
        o.state = 0;
        for (int16_t i = 0; i < wreck.itemCount; ++i) {
            const AirshipItem& item = wreck.items[i];
            SpawnItem(item.kind, RotatedX(o.x, item.along, 0, o.angle), RotatedY(o.y, item.along, 0, o.angle));
        }
        ScreenFlashLevel = 255;
        return;
    }
    double x = 0;
    double y = 0;
    if (o.frameCounter % 8 == 0) {
        RandomHullPoint(o, x, y);
        SpawnMediumExplosion(x, y, 1);
    }
    if (o.frameCounter % 16 == 4) {
        RandomHullPoint(o, x, y);
        SpawnSmallExplosion(x, y, 1);
    }
    // The wreck sinks and its nose dips slowly.
    o.y += 1;
    if (o.frameCounter % 4 == 0) o.angle = static_cast<int16_t>(WrapAngle(o.angle - 1));
}
