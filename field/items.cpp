// Crates standing in the map, the items they and the stage actors release, and the floor hazards.
#include "field/items.h"

#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_map.h"
#include "field/world_draw.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/options.h"
#include "frame/sound.h"
#include "objects/collisions.h"
#include "objects/effects.h"

ItemCarrierRecord ItemCarrierTable[kItemCarrierCount];
ItemRecord ItemTable[kItemCount];

namespace {
constexpr int kMapCell = 40;
constexpr int32_t kCounterWrap = 65535;

constexpr int32_t kItemSmallRepair = 0;
constexpr int32_t kItemTime = 1;
constexpr int32_t kItemPower = 2;
constexpr int32_t kItemBigRepair = 3;
constexpr int32_t kItemLongTime = 4;
constexpr int32_t kItemHazardA = 5;
constexpr int32_t kItemHazardB = 6;

constexpr int32_t kCrateLife = 31;
constexpr int16_t kCrateHitRadius = 19;
constexpr int16_t kCrateViewMargin = 80;
constexpr double kCrateGroundHeight = 20;
constexpr int32_t kCrateFrameStep = 8;
constexpr int32_t kAnimationCells = 4;

constexpr int16_t kItemViewMarginX = 640;
constexpr int16_t kItemViewMarginY = 120;
// A pick-up pops up at this speed and falls back under the craft's own gravity.
constexpr double kItemPopSpeed = -4.8;
constexpr double kItemGravity = 0.15000000596046448;
constexpr int32_t kHazardFrameStep = 4;
constexpr int16_t kHazardDamage = 25;
constexpr int16_t kEffectHazardBurst = 9;

constexpr int32_t kTimeSmall = 900;
constexpr int32_t kTimeLong = 1800;
// The board shows the time left in three digits of seconds: 999 seconds of 60 frames.
constexpr int32_t kTimeMost = 59940;
constexpr int16_t kSmallRepair = 6;
constexpr int16_t kBigRepair = 12;
constexpr int16_t kPowerGain = 26;
constexpr int16_t kPowerMost = 100;
constexpr int16_t kPowerPerLevel = 25;
// The board lights the new level's pips for this many frames.
constexpr int16_t kLevelUpFrames = 47;

// Label kinds: the bonus labels come three to a difficulty, in the order of BonusTable's entries.
constexpr int16_t kBonusSmallRepair = 0;
constexpr int16_t kBonusBigRepair = 1;
constexpr int16_t kBonusPower = 2;
constexpr int16_t kLabelTimeSmall = 13;
constexpr int16_t kLabelTimeLong = 14;

constexpr int16_t kSoundRepair = 24;
constexpr int16_t kSoundTime = 23;
constexpr int16_t kSoundPower = 6;

bool IsHazard(int32_t kind) { return kind == kItemHazardA || kind == kItemHazardB; }

int16_t BonusLabel(int16_t entry) { return static_cast<int16_t>(3 * Difficulty + entry); }

// Pictures for a cell the sheets do not have draw nothing.
int32_t CrateImage(int32_t frame) {
    return frame >= 0 && frame < kCrateImageCount ? CrateImageTable[frame] : 0;
}

int32_t ItemImage(int32_t kind, int32_t frame) {
    if (kind < 0 || kind >= kItemImageRows || frame < 0 || frame >= kItemImageFrames) return 0;
    return ItemImageTable[kind][frame];
}

int16_t NextAnimationCell(int32_t frame) { return static_cast<int16_t>(frame + 1 >= kAnimationCells ? 0 : frame + 1); }

// Power goes to the unit in use, or else to the next carried unit that still lives and is not full.
void GainPower() {
    PlayerStateRecord& p = PlayerState;
    int16_t unit = -1;
    if (p.weaponPower[p.currentWeapon] < kPowerMost) {
        unit = p.currentWeapon;
    } else {
        for (int i = 1; i < kWeaponUnitCount; ++i) {
            int u = (p.currentWeapon + i) % kWeaponUnitCount;
            if (p.weaponOwned[u] == 1 && p.weaponPower[u] < kPowerMost && p.weaponLife[u] > 0) {
                unit = static_cast<int16_t>(u);
                break;
            }
        }
    }
    if (unit < 0) {
        AddScore(BonusTable[Difficulty][kBonusPower]);
        ShowPopup(BonusLabel(kBonusPower), p.x, p.y);
        return;
    }
    int32_t level = p.weaponPower[unit] / kPowerPerLevel;
    int32_t power = p.weaponPower[unit] + kPowerGain;
    p.weaponPower[unit] = static_cast<int16_t>(power > kPowerMost ? kPowerMost : power);
    if (p.weaponPower[unit] / kPowerPerLevel > level) p.weaponLevelUpTimer[unit] = kLevelUpFrames;
}

void ApplyPickUp(int32_t kind) {
    const PlayerStateRecord& p = PlayerState;
    switch (kind) {
        case kItemSmallRepair:
            ShowPopup(ApplyHeal(kBonusSmallRepair, kSmallRepair), p.x, p.y);
            break;
        case kItemTime:
            TimeLeft += kTimeSmall;
            ShowPopup(kLabelTimeSmall, p.x, p.y);
            break;
        case kItemPower:
            GainPower();
            break;
        case kItemBigRepair:
            ShowPopup(ApplyHeal(kBonusBigRepair, kBigRepair), p.x, p.y);
            break;
        case kItemLongTime:
            TimeLeft += kTimeLong;
            ShowPopup(kLabelTimeLong, p.x, p.y);
            break;
        default:
            break;
    }
    if (TimeLeft > kTimeMost) TimeLeft = kTimeMost;
}

// A pick-up rises, falls back and only looks for ground once it is back at its start height,
// so one released inside a crate's cell still lands on the floor under it.
void StepPickUp(ItemRecord& item) {
    if (IsOffScreenXY(item.x, item.y, kItemViewMarginX, kItemViewMarginY)) return;
    item.y += item.vy;
    if (item.landed == 0) {
        if (item.y >= item.startY && SnapToGround(item.x, item.y, item.halfHeight)) {
            item.vy = 0;
            item.landed = 1;
        } else {
            item.vy += kItemGravity;
        }
    }
    const PlayerStateRecord& p = PlayerState;
    for (int c = 0; c < kPlayerCircleCount; ++c) {
        if (!CirclesOverlap(p.x + p.circleDx[c], p.y + p.circleDy[c], item.x, item.y, p.circleRadius[c],
                            item.halfWidth))
            continue;
        ApplyPickUp(item.kind);
        item.state = 3;
        return;
    }
}

// The craft's lower circle must be over the hazard and its feet within its height; a craft that
// cannot be hurt now leaves the hazard for the first frame it can.
void StepHazard(ItemRecord& item) {
    if (IsOffScreenXY(item.x, item.y, item.viewMarginX, item.viewMarginY)) return;
    if (item.frameCounter % kHazardFrameStep == 0) item.frame = NextAnimationCell(item.frame);
    const PlayerStateRecord& p = PlayerState;
    double wheelX = p.x + p.circleDx[1];
    double feet = p.y + p.footHeight;
    if (wheelX <= item.x - item.halfWidth || wheelX >= item.x + item.halfWidth) return;
    if (feet < item.y - item.halfHeight || feet > item.y + item.halfHeight) return;
    if (!DamagePlayer(kHazardDamage)) return;
    item.state = 3;
    SpawnEffect(kEffectHazardBurst, item.x, item.y, 0, 0, 0.0);
}

void SoundOfCollection(int32_t kind) {
    if (kind == kItemSmallRepair || kind == kItemBigRepair) RequestSound(kSoundRepair);
    if (kind == kItemTime || kind == kItemLongTime) RequestSound(kSoundTime);
    if (kind == kItemPower) RequestSound(kSoundPower);
}
}  // namespace

int16_t FindFreeCrate() {
    for (int16_t i = 0; i < kItemCarrierCount; ++i)
        if (ItemCarrierTable[i].state == 0) return i;
    return -1;
}

int16_t FindFreeItem() {
    for (int16_t i = 0; i < kItemCount; ++i)
        if (ItemTable[i].state == 0) return i;
    return -1;
}

void SpawnItem(int16_t kind, double x, double y) {
    int16_t slot = FindFreeItem();
    if (slot < 0) return;
    ItemRecord& item = ItemTable[slot];
    item.state = 1;
    item.frameCounter = 0;
    item.kind = kind;
    item.x = x;
    item.y = y;
}

// Object codes 192 to 223 arrive here as kinds -1 to 30, but only kinds 0 to 6 have a picture and an
// effect: a crate of any other kind would release an item that can neither be seen nor collected, so
// such a code places nothing and is taken out of the map.
void SpawnCrateOrHazardAtCell(int16_t kind, int32_t column, int32_t row) {
    bool insideMap = column >= 0 && column < kMapMaxWidth && row >= 0 && row < kMapMaxHeight;
    if (kind < kItemSmallRepair || kind > kItemHazardB) {
        if (insideMap) MapObjects[row][column] = 0;
        return;
    }
    // A hazard is a pair of halves standing on the ground of the cell above the code.
    if (IsHazard(kind)) {
        SpawnItem(kind, column * kMapCell + 10, (row - 1) * kMapCell);
        SpawnItem(kind, column * kMapCell + 30, (row - 1) * kMapCell);
        if (insideMap) MapObjects[row][column] = 0;
        return;
    }
    int16_t slot = FindFreeCrate();
    if (slot < 0) return;
    ItemCarrierRecord& crate = ItemCarrierTable[slot];
    crate.state = 1;
    crate.frameCounter = 0;
    crate.kind = kind;
    crate.x = column * kMapCell + 20;
    crate.y = row * kMapCell;
    if (insideMap) MapObjects[row][column] = 0;
}

int16_t ApplyHeal(int16_t index, int16_t amount) {
    PlayerStateRecord& p = PlayerState;
    if (TotalLife() >= p.totalMaxLife) {
        if (index < 0 || index >= kBonusKinds) return -1;
        AddScore(BonusTable[Difficulty][index]);
        return BonusLabel(index);
    }
    // The repair goes to the unit in use first; what one unit cannot take passes on in turn order.
    int32_t left = amount;
    for (int i = 0; i < kWeaponUnitCount; ++i) {
        int u = (p.currentWeapon + i) % kWeaponUnitCount;
        if (p.weaponOwned[u] != 1 || p.weaponLife[u] <= 0 || p.weaponLife[u] >= p.weaponMaxLife[u]) continue;
        int32_t life = p.weaponLife[u] + left;
        if (life > p.weaponMaxLife[u]) {
            left = life - p.weaponMaxLife[u];
            life = p.weaponMaxLife[u];
        } else {
            left = 0;
        }
        p.weaponLife[u] = static_cast<int16_t>(life);
    }
    return -1;
}

// A crate broken in slot s releases its item before item slot s is visited, so an item landing in
// a slot not yet reached takes its first step in this same pass.
void UpdateItems() {
    for (int16_t slot = 0; slot < kItemCount; ++slot) {
        if (slot < kItemCarrierCount && ItemCarrierTable[slot].state > 0) UpdateCrate(slot);
        if (ItemTable[slot].state > 0) UpdateItem(slot);
    }
    for (int16_t slot = 0; slot < kPopupLabelCount; ++slot)
        if (PopupLabelTable[slot].state > 0) UpdatePopup(slot);
}

void UpdateCrate(int16_t slot) {
    if (slot < 0 || slot >= kItemCarrierCount) return;
    ItemCarrierRecord& crate = ItemCarrierTable[slot];
    crate.frameCounter = (crate.frameCounter + 1) % kCounterWrap;
    if (crate.state == 1) {
        crate.state = 2;
        crate.frameCounter = 0;
        crate.life = kCrateLife;
        crate.frame = 0;
        crate.hitRadius = kCrateHitRadius;
        crate.viewMarginX = kCrateViewMargin;
        crate.viewMarginY = kCrateViewMargin;
        crate.groundHeight = kCrateGroundHeight;
        DropToGround(crate.x, crate.y, crate.groundHeight);
    }
    if (crate.state == 2) {
        if (IsOffScreenXY(crate.x, crate.y, crate.viewMarginX, crate.viewMarginY)) return;
        if (crate.frameCounter % kCrateFrameStep == 0) crate.frame = NextAnimationCell(crate.frame);
        return;
    }
    if (crate.state == 3) {
        SpawnSmallExplosion(crate.x, crate.y, 1);
        crate.state = 0;
        SpawnItem(static_cast<int16_t>(crate.kind), crate.x, crate.y);
    }
}

void UpdateItem(int16_t slot) {
    if (slot < 0 || slot >= kItemCount) return;
    ItemRecord& item = ItemTable[slot];
    item.frameCounter = (item.frameCounter + 1) % kCounterWrap;
    if (item.state == 1) {
        item.state = 2;
        item.frameCounter = 0;
        if (item.kind == kItemSmallRepair || item.kind == kItemTime) {
            item.halfHeight = 10;
            item.halfWidth = 11;
        } else if (item.kind >= kItemPower && item.kind <= kItemLongTime) {
            item.halfHeight = 15;
            item.halfWidth = 15;
        } else {
            item.halfHeight = 2;
            item.halfWidth = 16;
            DropToGround(item.x, item.y, item.halfHeight);
        }
        item.viewMarginX = kItemViewMarginX;
        item.viewMarginY = kItemViewMarginY;
        item.vy = kItemPopSpeed;
        item.landed = 0;
        item.startY = item.y;
        item.frame = 0;
    }
    if (item.state == 2) {
        if (item.kind <= kItemLongTime)
            StepPickUp(item);
        else
            StepHazard(item);
    }
    if (item.state == 3) {
        SoundOfCollection(item.kind);
        item.state = 0;
    }
}

void DrawItems() {
    for (int slot = 0; slot < kItemCount; ++slot) {
        if (slot < kItemCarrierCount) {
            const ItemCarrierRecord& crate = ItemCarrierTable[slot];
            if (crate.state > 1 && !IsOffScreenXY(crate.x, crate.y, crate.viewMarginX, crate.viewMarginY))
                DrawWorldSprite(crate.x, crate.y, 1, 0, CrateImage(crate.frame), 1, 0);
        }
        const ItemRecord& item = ItemTable[slot];
        if (item.state > 1 && !IsOffScreenXY(item.x, item.y, item.viewMarginX, item.viewMarginY))
            DrawWorldSprite(item.x, item.y, 1, 0, ItemImage(item.kind, item.frame), 1, 0);
    }
}
