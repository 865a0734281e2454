// The shot pool, the fire control that fills it, the per-frame step and the drawing.
#include "field/player_shots.h"

#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/world_draw.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "frame/input.h"
#include "frame/sound.h"
#include "platform/draw.h"

PlayerShotRecord PlayerShotTable[kPlayerShotCount];
PlayerShotHandler PlayerShotKindTable[kPlayerShotKindCount] = {
    UpdateNormalShot, UpdateSpreadShot, UpdateGrenadeShot, UpdateHomingShot, UpdateBlastShot, UpdateCrawlerShot,
};

namespace {
// The fire rule of each weapon unit.
struct WeaponUnit {
    int32_t cooldown;
    int16_t kind;
    double muzzle;  // distance of the muzzle from the craft's centre along the aim
    int16_t sound;
};
constexpr WeaponUnit kWeaponUnits[kWeaponUnitCount] = {
    {4, kShotNormal, 25, 1}, {11, kShotSpread, 25, 2}, {12, kShotGrenade, 25, 3},
    {3, kShotHoming, 27, 4}, {4, kShotCrawler, 29, 5},
};

// Frames the unit goes on firing after SHOT is let go.
constexpr int32_t kFireHoldFrames = 12;

// The spread's seven pellets fan out from the aim, nearest first.
constexpr int kSpreadPellets = 7;
constexpr int16_t kSpreadOffsets[kSpreadPellets] = {0, -32, 32, -64, 64, -96, 96};
constexpr int kSpreadGroups = 4;

bool SlotsFree(int first, int count) {
    for (int i = first; i < first + count; ++i)
        if (PlayerShotTable[i].state != 0) return false;
    return true;
}

int FirstFreeSlot(int last) {
    for (int i = 0; i <= last; ++i)
        if (PlayerShotTable[i].state == 0) return i;
    return -1;
}

// The first slot (or first slot of the group) the unit may fire into; -1 when none.
int FindUnitSlot(int unit) {
    switch (unit) {
        case 0:
            return FirstFreeSlot(5);
        case 1:
            for (int g = 0; g < kSpreadGroups; ++g)
                if (SlotsFree(g * kSpreadPellets, kSpreadPellets)) return g * kSpreadPellets;
            return -1;
        case 2:
            // Slot i + 4 is where the grenade's blast will go.
            for (int i = 0; i < 4; ++i)
                if (PlayerShotTable[i].state == 0 && PlayerShotTable[i + 4].state == 0) return i;
            return -1;
        case 3:
            return FirstFreeSlot(19);
        default:
            return FirstFreeSlot(kPlayerShotCount - 1);
    }
}

bool ValidSlot(int16_t slot) { return slot >= 0 && slot < kPlayerShotCount; }

// The picture of a kind, level and cell; 0 (nothing) for a cell the sheets do not have.
int32_t ShotImage(int32_t kind, int32_t level, int32_t cell) {
    if (kind < 0 || kind >= kPlayerShotKinds || level < 0 || level >= kPlayerShotLevels || cell < 0 ||
        cell >= kPlayerShotFrames)
        return 0;
    return PlayerShotImageTable[kind][level][cell];
}
}  // namespace

void SpawnPlayerShot(int16_t slot, int16_t kind, int16_t angle, int16_t level, double x, double y) {
    if (!ValidSlot(slot)) return;
    PlayerShotRecord& s = PlayerShotTable[slot];
    s.kind = kind;
    s.level = level;
    s.state = 1;
    s.age = 0;
    s.exploded = 0;
    s.angle = angle;
    s.x = x;
    s.y = y;
    s.x0 = x;
    s.y0 = y;
    s.angle0 = angle;
    s.slowAge = 0;
    s.frame = 4;
    s.additive = 0;
    s.scale = 1;
    s.homingMode = 0;
    s.targetX = 0;
    s.targetY = 0;
    s.bigBurst = 0;
}

bool IsPlayerShotFree(int16_t slot) { return ValidSlot(slot) && PlayerShotTable[slot].state == 0; }

void FireCurrentWeapon() {
    PlayerStateRecord& p = PlayerState;
    if (p.fireHoldTimer == 0 || p.fireCooldown > 0) return;
    int unit = p.currentWeapon;
    if (unit < 0 || unit >= kWeaponUnitCount) return;
    const WeaponUnit& w = kWeaponUnits[unit];
    // The cooldown runs even when the pool has no room, so a full pool does not fire faster later.
    p.fireCooldown = w.cooldown;
    int slot = FindUnitSlot(unit);
    if (slot < 0) return;
    int16_t level = static_cast<int16_t>(p.weaponPower[unit] / 25);
    double mx = RotatedX(p.x, w.muzzle, 0, p.aimAngle);
    double my = RotatedY(p.y - 2 + p.crouch + p.landBounce, w.muzzle, 0, p.aimAngle);
    if (unit == 1) {
        for (int j = 0; j < kSpreadPellets; ++j) {
            int16_t angle = static_cast<int16_t>(WrapAngle(p.aimAngle + kSpreadOffsets[j]));
            SpawnPlayerShot(static_cast<int16_t>(slot + j), w.kind, angle, level, mx, my);
        }
    } else {
        SpawnPlayerShot(static_cast<int16_t>(slot), w.kind, p.aimAngle, level, mx, my);
        // The crawler's sheet starts its flight cells at 0, not at the flight cell 4 of the others.
        if (unit == 4) PlayerShotTable[slot].frame = 0;
    }
    RequestSound(w.sound);
}

void UpdateFireControl() {
    PlayerStateRecord& p = PlayerState;
    if (TotalLife() <= 0) return;
    if (p.fireHoldTimer > 0) p.fireHoldTimer = p.fireHoldTimer - 1;
    // While the craft turns (facing 1 to 3) a held SHOT does not re-arm the unit.
    if (GetButtonCount(static_cast<uint32_t>(ButtonOfAction[kActionShot])) > 0 && (p.facing == 0 || p.facing == 4))
        p.fireHoldTimer = kFireHoldFrames;
    if (p.fireCooldown > 0) p.fireCooldown = p.fireCooldown - 1;
    FireCurrentWeapon();
}

void UpdatePlayerShots() {
    for (int16_t slot = 0; slot < kPlayerShotCount; ++slot) {
        PlayerShotRecord& s = PlayerShotTable[slot];
        // Free slots age too, for as long as play runs: the count wraps instead of overflowing.
        s.age = static_cast<int32_t>(static_cast<uint32_t>(s.age) + 1u);
        if (s.kind >= 0 && s.kind < kPlayerShotKindCount) PlayerShotKindTable[s.kind](slot);
        s.x = WarpX(s.x);
        s.y = WarpY(s.y);
    }
}

void RunPlayerShotStep() {
    UpdatePlayerShots();
    UpdateFireControl();
}

void AgePlayerShot(int16_t slot) {
    PlayerShotRecord& s = PlayerShotTable[slot];
    if (s.age % 2 == 0) s.slowAge = static_cast<int16_t>(s.slowAge + 1);
}

void FinishPlayerShot(int16_t slot) {
    PlayerShotRecord& s = PlayerShotTable[slot];
    // A shot that ended on a target shows the bigger burst.
    int16_t first = s.bigBurst == 1 ? 12 : 8;
    if (s.frame < first) s.frame = first;
    if (s.age % 3 == 0) s.frame = static_cast<int16_t>(s.frame + 1);
    if (s.frame > first + 3) s.state = 0;
}

void DrawPlayerShots() {
    for (int slot = 0; slot < kPlayerShotCount; ++slot) {
        const PlayerShotRecord& s = PlayerShotTable[slot];
        if (s.state <= 0) continue;
        if (s.additive == 1) SetBlendMode(2, 255);
        // A shot fired this frame has not moved yet: only its muzzle flash shows.
        if (s.age > 0) {
            int32_t image = ShotImage(s.kind, s.level, s.frame);
            if (image != 0) DrawWorldSprite(s.x, s.y, s.scale, AngleToRadians(s.angle), image, 1, 0);
        }
        // slowAge only rises; a shot that lived long enough to wrap it shows no flash.
        if (s.slowAge >= 0 && s.slowAge < 4) {
            int32_t image = ShotImage(s.kind, s.level, s.slowAge);
            if (image != 0) DrawWorldSprite(s.x0, s.y0, 1, AngleToRadians(s.angle0), image, 1, 0);
        }
        if (s.additive == 1) SetBlendMode(0, 0);
    }
}
