// Scenes 999 (game end), 1000 (game over) and 1001 (all clear): the high score, the question
// whether to keep the replay, and the way back to the opening.
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/font.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/options.h"
#include "frame/replay.h"
#include "frame/run_flow.h"
#include "frame/scene_sets.h"
#include "frame/sound.h"
#include "frame/title_menu.h"
#include "platform/draw.h"

namespace {

constexpr int32_t kGameEndScene = 999;
constexpr int32_t kGameOverScene = 1000;
constexpr int32_t kAllClearScene = 1001;
constexpr int32_t kOpeningScene = 2000;
constexpr int16_t kGameOverMusicSet = 8;
constexpr int16_t kSoundCursor = 25;
constexpr int16_t kSoundConfirm = 26;
constexpr int16_t kTextAdvance = 14;
constexpr int kDimmed = 128;

// True only in the frame the button goes down. A negative binding becomes a huge index, for which
// GetButtonCount returns -1, so it never counts as pressed.
bool Pressed(int32_t button) { return GetButtonCount(static_cast<uint32_t>(button)) == 1; }

void LeaveForOpening() {
    SceneId = kOpeningScene;
    SceneFrame = 0;
}

}  // namespace

void UpdateGameOver() {
    const int16_t mode = GetPlayMode();
    // The setup relies on SceneFrame being 0 on entry; the increment below keeps it from running
    // again while the scene lasts.
    if (SceneFrame == 0) {
        StopMusic();
        FreeStageAssets();
        LoadGameOverAssets();
        if (mode == kPlayStart && PlayerState.score > HiScore[Difficulty]) {
            // Stored before the call because SaveHiScore writes the value it finds in HiScore. An
            // equal score writes nothing.
            HiScore[Difficulty] = PlayerState.score;
            SaveHiScore(Difficulty);
        }
    }
    SceneFrame = SceneFrame + 1;
    if (SceneId == kGameOverScene || SceneId == kAllClearScene) LoadMusicSet(kGameOverMusicSet);
    if (SceneId == kGameOverScene) PlayMusicSlot(0);
    if (SceneFrame > kGameOverTimeout) LeaveForOpening();

    if (mode == kPlayStart && SceneFrame > kGameOverPromptFrames) {
        if (Pressed(ButtonOfAction[kActionUp]) || Pressed(ButtonOfAction[kActionDown])) {
            RequestSound(kSoundCursor);
            // With two answers, up and down do the same: 0 becomes 1 and 1 becomes 0.
            SaveReplayCursor = static_cast<int16_t>((SaveReplayCursor + 1) % 2);
        }
        if (Pressed(PadBinding[0])) {
            RequestSound(kSoundConfirm);
            // A replay folder that is missing or full loses the replay without a word.
            if (SaveReplayCursor == 0) SaveReplayFile(PlayerState.score);
            LeaveForOpening();
        }
    } else if (mode != kPlayStart && SceneFrame > kGameOverPromptFrames) {
        // Replay and practice runs are not asked about saving; they leave as soon as the prompt
        // would appear.
        LeaveForOpening();
    }

    // LeaveForOpening has changed SceneId by now, so the pictures are freed in the same frame the
    // scene ends. Scene 999 passes this test too; its drawing branch shows only text.
    if (SceneId != kGameOverScene && SceneId != kAllClearScene) FreeGameOverAssets();
}

void DrawGameOverScreen() {
    if (SceneId == kGameEndScene) {
        DrawFontText(259, 210, "GAME END", kTextAdvance);
    } else if (SceneId == kGameOverScene) {
        DrawImage(0, 110, ScenePicture, 0);
        DrawImage(0, 110, SceneImageSlots[2], 0);
        DrawImage(91, 326, SceneImageSlots[3], 0);
    } else if (SceneId == kAllClearScene) {
        DrawImage(0, 110, ScenePicture, 0);
    }

    // Dims the score and prompt text; the brightness is global drawing state, hence the reset at
    // the end.
    SetDrawBrightness(kDimmed, kDimmed, kDimmed);
    const int32_t score = PlayerState.score;
    // Takes the larger value because a replay or practice score is never stored: 500 against a
    // stored 300 shows 500.
    const int32_t best = score > HiScore[Difficulty] ? score : HiScore[Difficulty];
    DrawFontText(240, 5, "HI-SCORE+", kTextAdvance);
    DrawFontNumber(240, 5, ShownScore(best), 17, kTextAdvance);
    DrawFontText(5, 5, "SCORE+", kTextAdvance);
    DrawFontNumber(5, 5, ShownScore(score), 14, kTextAdvance);
    if (SceneFrame > kGameOverPromptFrames) {
        DrawFontText(360, 423, "SAVE REPLAY?", kTextAdvance);
        DrawFontText(576, 423, "YES", kTextAdvance);
        DrawFontText(576, 443, "NO", kTextAdvance);
        // Answer 0 puts the mark at y 423 beside YES, answer 1 at 443 beside NO.
        DrawFontText(548, 423 + 20 * SaveReplayCursor, ">", kTextAdvance);
    }
    SetDrawBrightness(255, 255, 255);
}
