#include "field/hud_board.h"

#include "field/player_state.h"
#include "frame/assets.h"
#include "frame/font.h"
#include "frame/game_state.h"
#include "frame/options.h"
#include "frame/scene_sets.h"
#include "objects/object_record.h"
#include "platform/draw.h"

int16_t TimeUpAlpha;
int16_t TimeUpAlphaStep;

namespace {
constexpr int16_t kTopLineAdvance = 14;
constexpr int16_t kSecondsAdvance = 23;
constexpr int kBoardTop = 420;
constexpr int kFramesPerSecond = 60;

// Cells of a unit's row in the panel sheet, and the highlight of the unit in use after the rows.
constexpr int kPanelCellsPerUnit = 6;
constexpr int kPanelNormal = 1;
constexpr int kPanelLevellingUp = 2;
constexpr int kPanelHurt = 3;
constexpr int kPanelDestroyed = 5;
constexpr int kPanelHighlight = 30;
constexpr int kHighlightCells = 3;
constexpr int kPanelSpacing = 164;

// Each unit's pip row flashes through its first four cells as it levels up (the timer starts at 47);
// the fifth cell of the first row is the grey pip every destroyed unit shows.
constexpr int kPipsPerUnit = 5;
constexpr int kPipFlashFrames = 12;
constexpr int kDeadPip = 4;
constexpr int kPowerPerLevel = 25;

// The bar measures life against 100 whatever the unit's own maximum, so a full 50-life unit fills half.
constexpr int kLifeBarLength = 80;
constexpr int kLifeBarScale = 100;
constexpr int kBossGaugeLength = 156;

constexpr int16_t kWashPeak = 128;
constexpr int16_t kWashStep = 4;

// A frame counter's place in a cycle, never negative, so a table index taken from it stays in its row.
int Cycle(int32_t value, int period) {
    int r = value % period;
    return r < 0 ? r + period : r;
}

// Board pictures come from fixed tables; an index outside one names no picture.
int Picture(const int32_t* table, int count, int index) { return index >= 0 && index < count ? table[index] : 0; }

void CountDownUnitTimers() {
    PlayerStateRecord& p = PlayerState;
    for (int i = 0; i < kWeaponUnitCount; ++i) {
        if (p.weaponHurtTimer[i] > 0) --p.weaponHurtTimer[i];
        if (p.weaponLevelUpTimer[i] > 0) --p.weaponLevelUpTimer[i];
    }
}

// Each label fills the left cells of its number's field, so the digits stand to its right.
void DrawTopLine() {
    DrawFontText(540, 5, "FPS+", kTopLineAdvance);
    DrawFontNumber(540, 5, FpsCount + 1, 6, kTopLineAdvance);
    // A score past the stored high score already stands as the new one.
    int32_t best = 0;
    if (Difficulty >= 0 && Difficulty < kDifficultyCount) best = HiScore[Difficulty];
    int32_t score = PlayerState.score;
    DrawFontText(240, 5, "HI-SCORE+", kTopLineAdvance);
    DrawFontNumber(240, 5, ShownScore(score > best ? score : best), 17, kTopLineAdvance);
    DrawFontText(5, 5, "SCORE+", kTopLineAdvance);
    DrawFontNumber(5, 5, ShownScore(score), 14, kTopLineAdvance);
}

void DrawUnitPanel(int unit, int bx) {
    const PlayerStateRecord& p = PlayerState;
    const bool destroyed = p.weaponLife[unit] <= 0;
    const bool inUse = unit == p.currentWeapon;
    const int row = unit * kPanelCellsPerUnit;

    DrawImage(bx + 183, 460, Picture(WeaponIconImages, kWeaponIconCount, unit), 1);

    int cell = kPanelNormal;
    int dx = 0;
    int dy = 0;
    if (destroyed) {
        cell = kPanelDestroyed;
    } else if (p.weaponHurtTimer[unit] > 0) {
        cell = kPanelHurt;
        if (inUse) {
            dx = Cycle(SceneFrame / 3, 5) - 2;
            dy = Cycle(SceneFrame, 5) - 2;
        }
    } else if (p.weaponLevelUpTimer[unit] > 0) {
        cell = kPanelLevellingUp;
    }
    DrawImage(bx + 118 + dx, kBoardTop + dy, Picture(WeaponPanelImages, kWeaponPanelCount, row + cell), 1);
    if (inUse) {
        int highlight = kPanelHighlight + Cycle(SceneFrame / 4, kHighlightCells);
        DrawImage(bx + 118 + dx, kBoardTop + dy, Picture(WeaponPanelImages, kWeaponPanelCount, highlight), 1);
    }

    // One pip more than the level: a unit at level 0 still shows that it is there.
    int level = p.weaponPower[unit] / kPowerPerLevel;
    int pip = destroyed ? kDeadPip : unit * kPipsPerUnit + p.weaponLevelUpTimer[unit] / kPipFlashFrames;
    for (int j = 0; j <= level; ++j) DrawImage(bx + 182 + 19 * j, 424, Picture(PowerPipImages, kPowerPipCount, pip), 1);

    DrawImage(bx + 181, 443, Picture(WeaponFrameImages, kWeaponFrameCount, unit), 1);

    if (!destroyed) {
        // The last point of life still shows as a sliver.
        int w = p.weaponLife[unit] * kLifeBarLength / kLifeBarScale;
        if (w < 1) w = 1;
        DrawImageQuad(bx + 189, 447, bx + 189 + w, 447, bx + 189 + w, 455, bx + 189, 455,
                      Picture(LifeBarImages, kLifeBarCount, unit), 1);
    }
}

// Raising the negative entries to 0 writes play state from a draw step, which fast-forward skips; it is
// harmless because the only reader in play asks whether an entry is 0 or below, the same answer either way.
void DrawBossGauge() {
    int64_t total = 0;
    int64_t sum = 0;
    for (int k = 0; k < kBossGaugeCount; ++k) {
        total += BossGaugeMax[k];
        if (BossGaugeValue[k] < 0) BossGaugeValue[k] = 0;
        sum += BossGaugeValue[k];
    }
    if (total < 1) total = 1;
    int w = static_cast<int>(sum * kBossGaugeLength / total);
    // A boss with any life left never shows an empty gauge.
    if (w == 0 && sum >= 1) w = 1;
    DrawImage(421, 375, BossGaugeFrameImage, 1);
    DrawImageQuad(470, 391, 470 + w, 391, 470 + w, 402, 470, 402, BossGaugeImage, 1);
}

// Once the time has run out the board pulses red, 0 to 128 and back over 64 drawn frames.
void DrawTimeUpWash() {
    if (TimeLeft != 0 || StageCleared != 0) {
        TimeUpAlpha = 0;
        TimeUpAlphaStep = kWashStep;
        return;
    }
    if (TimeUpAlpha >= kWashPeak) TimeUpAlphaStep = -kWashStep;
    if (TimeUpAlpha <= 0) TimeUpAlphaStep = kWashStep;
    TimeUpAlpha = static_cast<int16_t>(TimeUpAlpha + TimeUpAlphaStep);
    SetBlendMode(1, TimeUpAlpha);
    DrawRectangle(0, kBoardTop, 640, 480, MakeColor(255, 0, 0), 1);
    SetBlendMode(0, 0);
}
}  // namespace

void DrawHudBoard() {
    CountDownUnitTimers();
    DrawTopLine();

    DrawImage(0, kBoardTop, BoardImage, 0);
    int a = Cycle(SceneFrame / 4, 4);
    DrawImage(-2, 419, BoardOrnamentImages[a], 1);
    DrawImage(609, 419, BoardOrnamentImages[4 + a], 1);

    DrawFontNumber(39, 438, TimeLeft / kFramesPerSecond, 3, kSecondsAdvance);

    // Carried units stand side by side in unit order, with no gap for those left behind.
    int panels = 0;
    for (int i = 0; i < kWeaponUnitCount; ++i) {
        if (PlayerState.weaponOwned[i] != 1) continue;
        DrawUnitPanel(i, kPanelSpacing * panels);
        ++panels;
    }

    if (BossState == 1) DrawBossGauge();
    DrawTimeUpWash();
}
