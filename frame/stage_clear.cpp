// Scene 1002: the tally of a cleared stage, and where the run goes next.
#include <cstdio>

#include "field/player.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "frame/font.h"
#include "frame/game_state.h"
#include "frame/options.h"
#include "frame/run_flow.h"
#include "frame/scene_sets.h"
#include "frame/title_menu.h"
#include "platform/draw.h"

namespace {

constexpr int16_t kTextAdvance = 14;
constexpr int16_t kSecondsAdvance = 23;
constexpr int kFramesPerSecond = 60;
// Life every carried unit gets back between stages.
constexpr int16_t kStageHeal = 20;
constexpr int16_t kLastStage = 6;
// The attract demo shows the first two stages only.
constexpr int16_t kDemoLastStage = 2;
// The panel backing and the life bars of the tally's unit rows.
constexpr int kPanelBacking = 33;
constexpr int kPanelCellsPerUnit = 6;
constexpr int kLifeBarLength = 80;

constexpr int32_t kStageLoadScene = 99;
constexpr int32_t kGameEndScene = 999;
constexpr int32_t kStoryDemoScene = 5000;

int16_t LifePercent() {
    int32_t most = TotalMaxLife();
    // The main unit is always carried, so this holds only for a damaged state.
    if (most < 1) most = 1;
    return static_cast<int16_t>(static_cast<int32_t>(TotalLife()) * 100 / most);
}

int32_t PointsPerSecond() { return (TimeLeft / kFramesPerSecond) * BonusTable[Difficulty][3]; }

int32_t TimeBonus() {
    return static_cast<int32_t>(static_cast<int64_t>(LifePercent()) * PointsPerSecond() / 100);
}

// Once per tally, on its first drawn frame: a quick, unhurt clear with strong weapons makes the
// rest of the run harder, by more on the higher difficulties and never on EASY.
void RaiseRank() {
    const int16_t d = Difficulty;
    const int16_t lifePct = LifePercent();
    int16_t raise = 0;
    if (TimeLeft > 1800 && lifePct > 50)
        raise = static_cast<int16_t>(raise + ((TimeLeft / kFramesPerSecond) - 30) * d / 24);
    if (lifePct > 84) {
        raise = static_cast<int16_t>(raise + 6 * d);
    } else if (lifePct > 76) {
        raise = static_cast<int16_t>(raise + 9 * d / 2);
    } else if (lifePct > 68) {
        raise = static_cast<int16_t>(raise + 3 * d);
    } else if (lifePct > 60) {
        raise = static_cast<int16_t>(raise + 3 * d / 2);
    }
    int32_t power = 0;
    for (int unit = 0; unit < kWeaponUnitCount; ++unit)
        if (PlayerState.weaponOwned[unit] == 1) power += PlayerState.weaponPower[unit];
    if (power >= 300) {
        raise = static_cast<int16_t>(raise + 4 * d);
    } else if (power >= 250) {
        raise = static_cast<int16_t>(raise + 3 * d);
    } else if (power >= 200) {
        raise = static_cast<int16_t>(raise + 2 * d);
    } else if (power >= 150) {
        raise = static_cast<int16_t>(raise + d);
    }
    raise = static_cast<int16_t>(raise * 3 / 5);
    RankValue = static_cast<int16_t>(RankValue + raise);
    if (RankValue > (d + 1) * 10) RankValue = static_cast<int16_t>((d + 1) * 10);
}

void DrawUnitRows() {
    int k = 0;
    for (int unit = 0; unit < kWeaponUnitCount; ++unit) {
        if (PlayerState.weaponOwned[unit] != 1) continue;
        const int y = 177 + 60 * k;
        DrawImage(71, y, WeaponPanelImages[kPanelBacking], 1);
        DrawImage(71, y, WeaponPanelImages[unit * kPanelCellsPerUnit + 1], 1);
        DrawImage(146, 200 + 60 * k, WeaponFrameImages[unit], 1);
        const int16_t life = PlayerState.weaponLife[unit];
        if (life > 0) {
            int w = life * kLifeBarLength / 100;
            if (w < 1) w = 1;
            const int top = 204 + 60 * k;
            const int bottom = 212 + 60 * k;
            DrawImageQuad(154, top, 154 + w, top, 154 + w, bottom, 154, bottom, LifeBarImages[unit], 1);
        }
        k = k + 1;
    }
}

}  // namespace

void UpdateStageClear() {
    if (SceneFrame == 0) {
        SaveStageReached(Difficulty, static_cast<int16_t>(StageNumber + 1));
        FreeStageAssets();
        LoadResultAssets();
        AddScore(TimeBonus());
    }
    SceneFrame = SceneFrame + 1;
    if (SceneFrame <= kStageClearFrames) return;

    FreeResultAssets();
    SceneFrame = 0;
    const int16_t mode = GetPlayMode();
    if (mode == kPlayPractice) {
        SceneId = kGameEndScene;
        return;
    }
    StageNumber = static_cast<int16_t>(StageNumber + 1);
    if (DemoPlay != 0 && StageNumber > kDemoLastStage) {
        SceneId = kGameEndScene;
    } else if (StageNumber > kLastStage) {
        // After the last stage a START run goes on to the closing demo and the ending.
        if (mode == kPlayReplay) SceneId = kGameEndScene;
        if (mode == kPlayStart) SceneId = kStoryDemoScene;
    } else {
        // The story goes on before stages 3 and 6.
        const bool story = mode == kPlayStart && (StageNumber == 3 || StageNumber == 6);
        SceneId = story ? kStoryDemoScene : kStageLoadScene;
        HealUnits(kStageHeal);
    }
}

void DrawStageResult() {
    if (SceneFrame < 1 || SceneFrame > kStageClearFrames) return;
    const int16_t lifePct = LifePercent();
    const int32_t perSecond = PointsPerSecond();
    // This draw step changes play: it runs in recording and playback alike, so replays keep in
    // step with the run they recorded.
    if (SceneFrame == 1 && StageNumber >= 2) RaiseRank();

    DrawImage(0, 0, ScenePicture, 0);
    const int seconds = TimeLeft / kFramesPerSecond;
    DrawFontNumber(132, 116, seconds, 3, kSecondsAdvance);
    char text[96];
    std::snprintf(text, sizeof text, "REST OF TIME+%4d SEC", seconds);
    DrawFontText(279, 116, text, kTextAdvance);
    std::snprintf(text, sizeof text, "TOTAL OF LIFE+%3d$", lifePct);
    DrawFontText(320, 257, text, kTextAdvance);
    DrawUnitRows();
    const int32_t bonus = static_cast<int32_t>(static_cast<int64_t>(lifePct) * perSecond / 100);
    std::snprintf(text, sizeof text, "BONUS+%6d # %3d # %3d$ = %7d PTS", BonusTable[Difficulty][3], seconds,
                  lifePct, bonus);
    DrawFontText(42, 397, text, kTextAdvance);
}
