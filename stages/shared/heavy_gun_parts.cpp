/*
 * Runs three parts that ride on a gun carriage. Gun and flag share one set-up, then take their
 * place from the owner on each live update and copy its bob; the barrel leaves everything to the
 * common recoil routine. The gun is steered through two fields: aux2 is the angle it rests at,
 * command the shells still to fire.
 */
#include "stages/shared/heavy_gun_parts.h"

#include "frame/angle_math.h"
#include "objects/enemy_bullets.h"
#include "objects/parts.h"

namespace {

constexpr int32_t kCounterWrap = 65535;
constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateDying = 4;

// Until its carriage first aims it, the gun rests pointing up and to the left.
constexpr int16_t kHeavyGunStartRest = 640;
constexpr int16_t kHeavyGunTurn = 4;
constexpr int32_t kHeavyShell = 3;
constexpr double kHeavyShellSpeed = 4;
constexpr double kHeavyGunMuzzle = 84;
constexpr double kHeavyGunKick = 24;
constexpr int32_t kHeavyGunShotFrames = 4;

constexpr double kLongBarrelPull = 24;
constexpr int16_t kLongBarrelTurn = 640;

constexpr int32_t kFlagPictures = 7;
constexpr int32_t kFlagFrames = 3;

// The first call sets the part up and runs its live step at once.
void CountAndSetUp(PartRecord* list, int16_t index, int16_t rest) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state != kStateNew) return;
    p.state = kStateLive;
    p.work1 = 0;
    p.work2 = 0;
    p.frame = 0;
    ClearPartHitCircles(list, index);
    p.command = 0;
    p.aux1 = 0;
    // Set-up overwrites aux2, so an owner's rest angle lasts only if written after this.
    p.aux2 = rest;
}

}  // namespace

void UpdateStage15HeavyGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    CountAndSetUp(list, index, kHeavyGunStartRest);
    PartRecord& p = list[index];
    if (p.state != kStateLive) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    // An owner in state 3 still has a working gun; from 4 on the gun frees itself.
    if (owner.state >= kStateDying) {
        p.state = 0;
        return;
    }
    // The gun turns or fires, never both: with command 3 it holds its angle while shells leave at
    // counts 4, 8 and 12, then turns again.
    if (p.command <= 0) {
        p.angle = static_cast<int16_t>(TurnToward(p.aux2, p.angle, kHeavyGunTurn));
    } else if (p.counter % kHeavyGunShotFrames == 0) {
        SpawnEnemyBullet(kHeavyShell, p.angle, kHeavyShellSpeed, RotatedX(p.x, kHeavyGunMuzzle, 0, p.angle),
                         RotatedY(p.y, kHeavyGunMuzzle, 0, p.angle));
        p.recoil = kHeavyGunKick;
        --p.command;
    }
    p.drawOffsetY = owner.bobOffsetY;
}

void UpdateStage15LongRecoilBarrelPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdateRecoilPart(kLongBarrelPull, kLongBarrelTurn, table, slot, list, index);
}

void UpdateStage15FlagPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    CountAndSetUp(list, index, 0);
    PartRecord& p = list[index];
    if (p.state != kStateLive) {
        p.state = 0;
        return;
    }
    if (!PlacePartOnParent(table, slot, list, index)) return;
    // A full wave takes 21 frames; 65535 is a multiple of 3, so the counter's wrap keeps the
    // rhythm.
    if (p.counter % kFlagFrames == 0) p.frame = (p.frame + 1) % kFlagPictures;
    p.drawOffsetY = table[slot].bobOffsetY;
}
