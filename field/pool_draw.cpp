#include "field/pool_draw.h"

#include "field/world_draw.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "platform/draw.h"

namespace {
// Platform blend modes; an effect record numbers its own modes the other way round.
constexpr int kBlendCopy = 0;
constexpr int kBlendAlpha = 1;
constexpr int kBlendAdd = 2;
constexpr int16_t kEffectAdditive = 1;
constexpr int16_t kEffectAlpha = 2;

// A record set up by its handler is in state 2 or beyond; state 1 has no picture or place yet.
constexpr int32_t kFirstDrawnState = 2;
// Enemy bullets are drawn up to this far beyond the play field.
constexpr int kBulletViewMargin = 120;
// The first bullet cells are the muzzle flash, shown while the bullet is this young.
constexpr int16_t kMuzzleFlashCells = 4;

// A picture table is addressed as kind x cells-per-row + frame over the whole table, so a frame past
// its row's end shows the next row's cell; only an index outside the table names nothing.
int32_t TableImage(const int32_t* table, int rows, int cellsPerRow, int32_t kind, int32_t frame) {
    if (table == nullptr) return 0;
    int64_t index = static_cast<int64_t>(kind) * cellsPerRow + frame;
    if (index < 0 || index >= static_cast<int64_t>(rows) * cellsPerRow) return 0;
    return table[index];
}

struct BodyImages {
    const int32_t* table;
    int rows;
};

BodyImages BodyImagesOf(int16_t tableType) {
    switch (tableType) {
    case 1: return {&EnemyImageTable[0][0], kEnemyImageRows};
    case 2: return {&WaveEnemyImageTable[0][0], kWaveEnemyImageRows};
    case 3: return {&ProjectileImageTable[0][0], kProjectileImageRows};
    case 4: return {&PropImageTable[0][0], kPropImageRows};
    default: return {nullptr, 0};
    }
}

// A sprite, drawn again added over itself while its object glows from a hit.
void DrawFlashingSprite(double x, double y, double radians, int32_t handle, int16_t hitFlash) {
    DrawWorldSprite(x, y, 1, radians, handle, 1, 0);
    if (hitFlash > 0) {
        SetBlendMode(kBlendAdd, hitFlash);
        DrawWorldSprite(x, y, 1, radians, handle, 1, 0);
        SetBlendMode(kBlendCopy, 0);
    }
}

// The counts are the owner's own; a count past its list draws only the list.
void DrawParts(const PartRecord* parts, int16_t count, int capacity, int16_t hitFlash) {
    int n = count < capacity ? count : capacity;
    for (int i = 0; i < n; ++i) {
        const PartRecord& p = parts[i];
        if (p.state < kFirstDrawnState) continue;
        int32_t image = TableImage(&PartImageTable[0][0], kPartImageRows, kObjectImageFrames, p.kind, p.frame);
        DrawFlashingSprite(p.x, p.y + p.drawOffsetY, AngleToRadians(p.angle), image, hitFlash);
    }
}
}  // namespace

void DrawActorTable(const ObjectRecord* table, int16_t count, int16_t tableType) {
    BodyImages bodies = BodyImagesOf(tableType);
    for (int slot = 0; slot < count; ++slot) {
        const ObjectRecord& o = table[slot];
        if (o.state < kFirstDrawnState) continue;
        if (o.onlyOnScreen == 1 && IsOffScreenXY(o.x, o.y, o.viewMarginX, o.viewMarginY)) continue;

        DrawParts(o.partsA, o.partCountA, kPartListACount, o.hitFlash);
        int32_t body = TableImage(bodies.table, bodies.rows, kObjectImageFrames, o.kind, o.frame);
        // Props are scenery: they neither bob nor glow when hit, though the parts they carry do.
        if (tableType == 4) {
            DrawWorldSprite(o.x, o.y, 1, AngleToRadians(o.angle), body, 1, 0);
        } else {
            DrawFlashingSprite(o.x, o.y + o.bobOffsetY, AngleToRadians(o.angle), body, o.hitFlash);
        }
        DrawParts(o.partsB, o.partCountB, kPartListBCount, o.hitFlash);
    }
}

void DrawEffects() {
    for (int slot = 0; slot < kEffectCount; ++slot) {
        const EffectRecord& e = EffectTable[slot];
        if (e.state <= 0) continue;
        if (e.blendMode == kEffectAdditive) SetBlendMode(kBlendAdd, e.alpha);
        if (e.blendMode == kEffectAlpha) SetBlendMode(kBlendAlpha, e.alpha);
        int32_t image = TableImage(&EffectImageTable[0][0], kEffectImageRows, kEffectImageFrames, e.kind, e.frame);
        DrawWorldSprite(e.x, e.y, e.scale, AngleToRadians(e.rotation), image, 1, 0);
        if (e.blendMode == kEffectAdditive || e.blendMode == kEffectAlpha) SetBlendMode(kBlendCopy, 0);
    }
}

// Bullets are drawn smoothed: many are scaled or turned, and the nearest pixel makes them shimmer.
void DrawEnemyBullets() {
    SetFilterMode(1);
    for (int slot = 0; slot < kEnemyBulletCount; ++slot) {
        const EnemyBulletRecord& b = EnemyBulletTable[slot];
        if (b.state <= 0) continue;
        if (IsOffScreen(b.x, b.y, kBulletViewMargin)) continue;
        if (b.additive == 1) SetBlendMode(kBlendAdd, 255);
        double scale = b.scalePercent / 100.0;
        int16_t rotation = b.rotateSprite != 0 ? b.angle : 0;
        int32_t image = TableImage(&BulletImageTable[0][0], kBulletImageRows, kBulletImageFrames, b.kind, b.frame);
        DrawWorldSprite(b.x, b.y, scale, AngleToRadians(rotation), image, 1, 0);
        // The flash stays where the bullet left the muzzle, turned along its first heading. Only ages
        // 0-3 name flash cells; a negative age would reach back into the previous kind's row.
        if (b.slowAge >= 0 && b.slowAge < kMuzzleFlashCells) {
            int32_t flash =
                TableImage(&BulletImageTable[0][0], kBulletImageRows, kBulletImageFrames, b.kind, b.slowAge);
            DrawWorldSprite(b.x0, b.y0, scale, AngleToRadians(b.angle0), flash, 1, 0);
        }
        if (b.additive == 1) SetBlendMode(kBlendCopy, 0);
    }
    SetFilterMode(0);
}
