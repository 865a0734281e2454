#include "field/world_draw.h"

#include "field/hud_board.h"
#include "field/items.h"
#include "field/player_shots.h"
#include "field/player_state.h"
#include "field/pool_draw.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/scene_sets.h"
#include "objects/effects.h"
#include "objects/object_record.h"
#include "platform/draw.h"
#include "platform/picture.h"

namespace {
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kPlayFieldHeight = 420;
constexpr int kMapCell = 40;
constexpr int kBgCell = 80;
// The title card shows until the first play frame; the curtain then opens over 15 frames.
constexpr int32_t kTitleCardLastFrame = 160;
constexpr int32_t kCurtainLastFrame = 175;
constexpr int kCurtainStep = 20;
// In fast-forward one frame in this many is drawn.
constexpr int16_t kFastForwardPeriod = 8;
constexpr int16_t kFlashFade = 4;

// A non-negative remainder: a view scrolled left of the origin still repeats the background.
int Wrap(int value, int size) {
    int r = value % size;
    return r < 0 ? r + size : r;
}

// One background layer: the cells of the 80-pixel grid the view covers, repeating across and down.
// A background set of no size has nothing to repeat and is skipped.
void DrawBackgroundCells(int32_t (*layer)[kBgMaxHeight][kBgMaxWidth], const int32_t* chips, bool scrolls,
                         double divisor) {
    int set = BackgroundSet == 1 ? 1 : 0;
    int width = BgWidth[set] < kBgMaxWidth ? BgWidth[set] : kBgMaxWidth;
    int height = BgHeight[set] < kBgMaxHeight ? BgHeight[set] : kBgMaxHeight;
    if (width <= 0 || height <= 0) return;

    int firstColumn = 0;
    int lastColumn = 7;
    int firstRow = 0;
    int lastRow = 5;
    int originX = 0;
    int originY = 0;
    if (scrolls) {
        double sx = -ScrollX / divisor;
        double sy = -ScrollY / divisor;
        firstColumn = static_cast<int>(sx / kBgCell);
        lastColumn = static_cast<int>((sx + kScreenWidth) / kBgCell);
        firstRow = static_cast<int>(sy / kBgCell);
        lastRow = static_cast<int>((sy + kPlayFieldHeight) / kBgCell);
        originX = static_cast<int>(ScrollX / divisor + ScreenShake.offsetX);
        originY = static_cast<int>(ScrollY / divisor + ScreenShake.offsetY);
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            int32_t chip = layer[set][Wrap(r, height)][Wrap(c, width)];
            if (chip >= 0 && chip < kBgChipCount) DrawImage(originX + kBgCell * c, originY + kBgCell * r, chips[chip], 1);
        }
    }
}

// The window of map cells the view covers, clipped to the map; the first column and row are kept
// at 0 or more, since cells left of or above the map hold nothing to draw.
struct TileWindow {
    int firstColumn;
    int endColumn;
    int firstRow;
    int endRow;
    int originX;
    int originY;
};

TileWindow ViewTileWindow() {
    double sx = -ScrollX;
    double sy = -ScrollY;
    int width = MapWidth < kMapMaxWidth ? MapWidth : kMapMaxWidth;
    int height = MapHeight < kMapMaxHeight ? MapHeight : kMapMaxHeight;
    TileWindow w;
    w.firstColumn = static_cast<int>(sx / kMapCell);
    w.firstRow = static_cast<int>(sy / kMapCell);
    if (w.firstColumn < 0) w.firstColumn = 0;
    if (w.firstRow < 0) w.firstRow = 0;
    w.endColumn = static_cast<int>((sx + kScreenWidth) / kMapCell) + 1;
    w.endRow = static_cast<int>((sy + kPlayFieldHeight) / kMapCell) + 1;
    if (w.endColumn > width) w.endColumn = width;
    if (w.endRow > height) w.endRow = height;
    // Where the loops stop: an empty window stops where it starts.
    if (w.endColumn < w.firstColumn) w.endColumn = w.firstColumn;
    if (w.endRow < w.firstRow) w.endRow = w.firstRow;
    w.originX = static_cast<int>(ScrollX + ScreenShake.offsetX);
    w.originY = static_cast<int>(ScrollY + ScreenShake.offsetY);
    return w;
}

void DrawTileCells(const TileWindow& w, int32_t (*layer)[kMapMaxWidth], const int32_t* chips) {
    for (int r = w.firstRow; r < w.endRow; ++r) {
        for (int c = w.firstColumn; c < w.endColumn; ++c) {
            int32_t chip = layer[r][c];
            if (chip >= 0 && chip < kMapChipCount)
                DrawImage(w.originX + kMapCell * c, w.originY + kMapCell * r, chips[chip], 1);
        }
    }
}

void DrawWhiteFlash() {
    if (ScreenFlashLevel <= 0) return;
    SetBlendMode(2, ScreenFlashLevel);
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColor(255, 255, 255), 1);
    ScreenFlashLevel = ScreenFlashLevel - kFlashFade < 0 ? 0 : static_cast<int16_t>(ScreenFlashLevel - kFlashFade);
    SetBlendMode(0, 100);
}

// The card hides the play field until play starts; it is freed as the curtain opens.
void DrawTitleCardAndCurtain() {
    if (StageFrame <= kTitleCardLastFrame) {
        DrawImage(0, 0, ScenePicture, 0);
    } else if (StageFrame <= kCurtainLastFrame) {
        if (StageFrame == kTitleCardLastFrame + 1) {
            DeleteImage(ScenePicture, 0);
            ScenePicture = 0;
        }
        int opened = kCurtainStep * (StageFrame - kTitleCardLastFrame);
        unsigned black = MakeColor(0, 0, 0);
        DrawRectangle(0, 0, kScreenWidth / 2 - opened, kPlayFieldHeight, black, 1);
        DrawRectangle(kScreenWidth / 2 + opened, 0, kScreenWidth, kPlayFieldHeight, black, 1);
    }
}

int CraftImage(const int32_t (*table)[kPlayerCraftFrames], int rows, int row, int32_t facing) {
    if (row < 0 || row >= rows || facing < 0 || facing >= kPlayerCraftFrames) return 0;
    return table[row][facing];
}

void DrawCraftGun(double gunRadians) {
    const PlayerStateRecord& p = PlayerState;
    DrawWorldSprite(p.x, p.y - 2 + p.crouch + p.landBounce, 1, gunRadians,
                    CraftImage(PlayerWeaponImageTable, kPlayerWeaponRows, p.currentWeapon, p.facing), 1, 0);
}
}  // namespace

void DrawGameScene() {
    if (FastForward == 1) FrameSkip = static_cast<int16_t>((FrameSkip + 1) % kFastForwardPeriod);
    if (FrameSkip != 0) return;

    // Props stand at a depth that suits each stage's scenery.
    DrawBackgroundLayer(1);
    if (StageNumber >= 4) DrawActorTable(PropTable, kPropTableCount, 4);
    DrawBackgroundLayer(2);
    if (StageNumber == 1) DrawActorTable(PropTable, kPropTableCount, 4);
    DrawTerrainLayer();
    if (StageNumber == 2 || StageNumber == 3) DrawActorTable(PropTable, kPropTableCount, 4);
    DrawWhiteFlash();
    DrawActorTable(EnemyTable, kEnemyTableCount, 1);
    DrawItems();
    DrawPlayerCraft();
    DrawActorTable(WaveEnemyTable, kWaveEnemyTableCount, 2);
    DrawActorTable(ProjectileObjectTable, kProjectileObjectTableCount, 3);
    DrawPlayerShots();
    DrawEffects();
    DrawEnemyBullets();
    DrawForegroundLayer();
    DrawPopupLabels();
    SetClipRect(0, 0, kScreenWidth, kScreenHeight);
    DrawHudBoard();
    DrawTitleCardAndCurtain();
}

void DrawWorldSprite(double x, double y, double scale, double radians, int handle, int transparent, int mirrored) {
    int sx = static_cast<int>(x + ScrollX + ScreenShake.offsetX);
    int sy = static_cast<int>(y + ScrollY + ScreenShake.offsetY);
    DrawImageRotated(sx, sy, scale, radians, handle, transparent, mirrored);
}

// Back to front: the gun behind the body while the craft faces left, the body, its crouch pose,
// the chassis tilted with the ground, the wheels when seen from the side, the gun in front otherwise.
void DrawPlayerCraft() {
    const PlayerStateRecord& p = PlayerState;
    if (TotalLife() <= 0) return;
    // The craft blinks while invincible.
    if (p.invincibleTimer % 2 != 0) return;

    bool sideView = p.facing == 0 || p.facing == 4;
    double gunRadians = AngleToRadians(sideView ? p.aimAngle : 0);
    if (p.facing == 0 || p.facing == 1) DrawCraftGun(gunRadians);

    DrawWorldSprite(p.x, p.y + p.crouch / 2 + p.landBounce, 1, 0,
                    CraftImage(PlayerBodyImageTable, kPlayerBodyRows, 0, p.facing), 1, 0);
    int pose = (p.crouch + 1) / 3 + 1;
    if (pose > 5) pose = 5;
    DrawWorldSprite(p.x, p.y + p.crouch + p.landBounce, 1, 0,
                    CraftImage(PlayerBodyImageTable, kPlayerBodyRows, pose, p.facing), 1, 0);

    double chassisX = p.x;
    double chassisY = p.y + 20 + (p.suspension * 2) / 3;
    DrawWorldSprite(chassisX, chassisY, 1, AngleToRadians(p.bodyAngle),
                    CraftImage(PlayerBodyImageTable, kPlayerBodyRows, 6, p.facing), 1, 0);

    if (sideView) {
        const int wheelDx[2] = {p.facing == 0 ? -12 : -16, p.facing == 0 ? 16 : 12};
        for (int i = 0; i < 2; ++i) {
            double wx = RotatedX(chassisX, wheelDx[i], 4, p.bodyAngle);
            double wy = RotatedY(chassisY, wheelDx[i], 4, p.bodyAngle) + p.wheelDrop;
            DrawWorldSprite(wx, wy, 1, AngleToRadians(p.wheelAngle[i]), PlayerWheelImage, 1, 0);
        }
    }

    if (p.facing >= 2) DrawCraftGun(gunRadians);
}

void DrawBackgroundLayer(int layer) {
    if (layer == 1) {
        DrawFarBackground();
    } else {
        DrawNearBackground();
    }
}

void DrawTerrainLayer() { DrawTerrainTiles(); }

void DrawForegroundLayer() { DrawForegroundTiles(); }

// A far background that does not scroll stands as a fixed 8 by 6 grid, untouched by the shake.
void DrawFarBackground() { DrawBackgroundCells(BgLayerA, BgFarChips, FarBackgroundScrolls == 1, 8); }

void DrawNearBackground() { DrawBackgroundCells(BgLayerB, BgNearChips, true, 4); }

// While the screen shakes, the edge the shake uncovers is painted black: under the tiles on the
// side the map moved away from, over them on the other, so everything drawn later moves over it.
void DrawTerrainTiles() {
    TileWindow w = ViewTileWindow();
    unsigned black = MakeColor(0, 0, 0);
    bool shaking = ScreenShake.amplitude > 0;
    if (shaking && ScreenShake.offsetX > 0)
        DrawRectangle(0, 0, w.originX + kMapCell * w.firstColumn, kPlayFieldHeight, black, 1);
    if (shaking && ScreenShake.offsetY > 0)
        DrawRectangle(0, 0, kScreenWidth, w.originY + kMapCell * w.firstRow, black, 1);
    DrawTileCells(w, MapTerrain, TerrainChips);
    if (shaking && ScreenShake.offsetX < 0)
        DrawRectangle(w.originX + kMapCell * w.endColumn, 0, kScreenWidth, kPlayFieldHeight, black, 1);
    if (shaking && ScreenShake.offsetY < 0)
        DrawRectangle(0, w.originY + kMapCell * w.endRow, kScreenWidth, kPlayFieldHeight, black, 1);
}

void DrawForegroundTiles() { DrawTileCells(ViewTileWindow(), MapForeground, ForegroundChips); }
