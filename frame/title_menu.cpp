#include "frame/title_menu.h"

#include "field/player_state.h"
#include "frame/config_pages.h"
#include "frame/font.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/options.h"
#include "frame/replay.h"
#include "frame/replay_list.h"
#include "frame/run_flow.h"
#include "frame/scene_sets.h"
#include "frame/sound.h"
#include "objects/object_record.h"
#include "platform/draw.h"
#include "platform/input.h"

int16_t MenuState = 0;
int16_t MenuCursor[kMenuPageCount] = {};
int16_t PracticeStage = 0;
uint8_t DemoPlay = 0;
int32_t ReplayListTop = 0;
int32_t ReplayListRows = 0;
int16_t ReplayListSlide = 0;
int16_t LastConfigKey = 0;

namespace {

constexpr int16_t kSoundCursor = 25;
constexpr int16_t kSoundConfirm = 26;
constexpr int16_t kSoundCancel = 27;
constexpr int32_t kQuitScene = 9999;
constexpr int16_t kTextAdvance = 14;

// The pad's buttons 1 to 8 are its bits 4 to 11.
constexpr int kFirstPadButtonBit = 4;
constexpr int kLastPadButtonBit = 11;

constexpr int16_t kUnitCount = kWeaponUnitCount;
// Practice offers the stages up to the highest reached, never the closing demo's 7.
constexpr int16_t kLastPracticeStage = 6;
// The weapon page waits this long on the picks before the run starts.
constexpr int32_t kPicksShownFrames = 16;
// The replay names start this far right and slide in by 40 pixels a drawn frame.
constexpr int16_t kReplaySlideStart = 1260;
constexpr int16_t kReplaySlideStep = 40;
constexpr int16_t kFlashFadeStep = 4;

MenuDeviceInput ReadMenuDevices() {
    MenuDeviceInput in{0, 0};
    int pad = GetPadButtons(1);
    for (int bit = kFirstPadButtonBit; bit <= kLastPadButtonBit; ++bit) {
        if ((pad >> bit) & 1) {
            in.padButton = bit;
            break;
        }
    }
    in.key = GetFirstPressedKey();
    return in;
}

// HARD opens once NORMAL has been played through, SUPER HARD once HARD has; a replay of any
// difficulty may be watched.
int16_t DifficultyRows() {
    if (GetPlayMode() == kPlayReplay) return 4;
    if (StageReached[2] >= kStageReachedMax) return 4;
    if (StageReached[1] >= kStageReachedMax) return 3;
    return 2;
}

void StartAttractDemo() {
    // Without a playable sample there is nothing to show; the menu simply stays.
    if (!LoadSampleReplay(Difficulty)) return;
    DemoPlay = 1;
    StartGame();
}

int16_t UpdateMainPage() {
    if (MenuActionPressed(kActionShot)) {
        RequestSound(kSoundConfirm);
        int16_t mode = MenuCursor[kMenuMain];
        if (mode >= kPlayStart && mode <= kPlayPractice) {
            ReplayCount = 0;
            MenuState = kMenuDifficulty;
            MenuCursor[kMenuDifficulty] = Difficulty;
        } else if (mode == 3) {
            MenuState = kMenuConfig;
            MenuCursor[kMenuConfig] = 0;
        } else if (mode == 4) {
            SceneId = kQuitScene;
        }
    } else if (SceneFrame == kAttractDemoWait) {
        StartAttractDemo();
    }
    return 5;
}

int16_t UpdateDifficultyPage() {
    int16_t offered = DifficultyRows();
    int16_t cursor = MenuCursor[kMenuDifficulty];
    // A row left over from a selection that offered more (a REPLAY one) is not taken; the
    // cursor step below puts the cursor back on EASY.
    if (MenuActionPressed(kActionShot) && cursor >= 0 && cursor < offered) {
        RequestSound(kSoundConfirm);
        Difficulty = cursor;
        int16_t mode = GetPlayMode();
        if (mode == kPlayStart) {
            MenuState = kMenuFirstPick;
            MenuCursor[kMenuFirstPick] = PlayerState.weaponPick[0];
        } else if (mode == kPlayReplay) {
            ReplayListSlide = kReplaySlideStart;
            ReplayCount = ScanReplays(Difficulty);
            ReplayListRows = 0;
            ReplayListTop = 0;
            MenuState = kMenuReplayList;
            MenuCursor[kMenuReplayList] = 0;
        } else if (mode == kPlayPractice) {
            MenuState = kMenuStageSelect;
        }
        return 1;
    }
    if (MenuActionPressed(kActionJump)) {
        RequestSound(kSoundCancel);
        MenuState = kMenuMain;
        return 1;
    }
    return offered;
}

int16_t UpdateReplayListPage() {
    ReplayListRows = kReplayListVisibleRows;
    int32_t cursor = MenuCursor[kMenuReplayList];
    if (ReplayCount > 0) {
        // UP and DOWN are taken one after the other here, so the two together cancel.
        if (MenuActionPressed(kActionUp)) {
            RequestSound(kSoundCursor);
            cursor = (cursor + ReplayCount - 1) % ReplayCount;
        }
        if (MenuActionPressed(kActionDown)) {
            RequestSound(kSoundCursor);
            cursor = (cursor + ReplayCount + 1) % ReplayCount;
        }
        if (cursor >= ReplayListTop + kReplayListVisibleRows) ReplayListTop = cursor - (kReplayListVisibleRows - 1);
        if (cursor < ReplayListTop) ReplayListTop = cursor;
        MenuCursor[kMenuReplayList] = static_cast<int16_t>(cursor);
    }
    if (MenuActionPressed(kActionShot) && ReplayListSlide == 0) {
        RequestSound(kSoundConfirm);
        if (ReplayCount <= 0) {
            MenuState = kMenuMain;
        } else {
            // A file that has gone or is no whole replay is not played; the list stays.
            const ReplayNode* node = FindReplayNode(cursor);
            if (node && LoadSavedReplay(Difficulty, node->name)) StartGame();
        }
    } else if (MenuActionPressed(kActionJump)) {
        RequestSound(kSoundCancel);
        MenuState = kMenuMain;
    }
    return 1;
}

int16_t UpdateStageSelectPage() {
    int16_t last = StageReached[Difficulty];
    if (last > kLastPracticeStage) last = kLastPracticeStage;
    // A stored stage of 0 or below (a damaged or foreign start file) still offers stage 1.
    if (last < 1) last = 1;
    if (PracticeStage > last) PracticeStage = last;
    // LEFT and RIGHT in one frame cancel, across the wrap too.
    if (MenuActionPressed(kActionLeft)) {
        RequestSound(kSoundCursor);
        PracticeStage = static_cast<int16_t>(PracticeStage - 1);
        if (PracticeStage < 1) PracticeStage = last;
    }
    if (MenuActionPressed(kActionRight)) {
        RequestSound(kSoundCursor);
        PracticeStage = static_cast<int16_t>(PracticeStage + 1);
        if (PracticeStage > last) PracticeStage = 1;
    }
    if (PracticeStage < 1) PracticeStage = 1;
    if (MenuActionPressed(kActionShot)) {
        RequestSound(kSoundConfirm);
        MenuState = kMenuFirstPick;
        MenuCursor[kMenuFirstPick] = PlayerState.weaponPick[0];
    } else if (MenuActionPressed(kActionJump)) {
        RequestSound(kSoundCancel);
        MenuState = kMenuMain;
    }
    return 1;
}

// Pages 5 and 6: the cursor is a unit; the main unit (always 0) and the first pick cannot be
// taken again.
int16_t UpdateWeaponPickPage() {
    const int16_t page = MenuState;
    int16_t& cursor = MenuCursor[page];
    int16_t* pick = PlayerState.weaponPick;
    bool acted = false;
    if (MenuActionPressed(kActionShot)) {
        if (page == kMenuFirstPick && cursor != pick[0]) {
            RequestSound(kSoundConfirm);
            pick[1] = cursor;
            MenuState = kMenuSecondPick;
            if (pick[2] == pick[1]) {
                pick[2] = static_cast<int16_t>(pick[2] - 1);
                if (pick[2] < 0) pick[2] = kUnitCount - 1;
            }
            MenuCursor[kMenuSecondPick] = pick[1];
            acted = true;
        } else if (page == kMenuSecondPick && cursor != pick[0] && cursor != pick[1]) {
            RequestSound(kSoundConfirm);
            SceneFrame = 0;
            pick[2] = cursor;
            for (int unit = 1; unit < kUnitCount; ++unit) PlayerState.weaponOwned[unit] = 0;
            PlayerState.weaponOwned[pick[1]] = 1;
            PlayerState.weaponOwned[pick[2]] = 1;
            MenuState = kMenuPicksDone;
            acted = true;
        }
    }
    if (!acted && MenuActionPressed(kActionJump)) {
        RequestSound(kSoundCancel);
        MenuState = page == kMenuSecondPick ? kMenuFirstPick : kMenuMain;
        acted = true;
    }
    // The cursor moves only on a frame that stayed on the page, so the picks shown on the
    // next page are the ones just made.
    if (!acted) {
        if (MenuActionPressed(kActionLeft)) {
            RequestSound(kSoundCursor);
            cursor = static_cast<int16_t>(cursor - 1);
            if (cursor < 0) cursor = kUnitCount - 1;
        } else if (MenuActionPressed(kActionRight)) {
            RequestSound(kSoundCursor);
            cursor = static_cast<int16_t>(cursor + 1);
            if (cursor > kUnitCount - 1) cursor = 0;
        }
    }
    return 1;
}

int16_t UpdatePicksDonePage() {
    if (SceneFrame > kPicksShownFrames) {
        StartGame();
        SceneFrame = 0;
    }
    return 1;
}

// UP and DOWN move the cursor of the page the frame ends on, wrapping at both ends.
void MoveCursor(int16_t rows) {
    if (rows <= 1 || MenuState < 0 || MenuState >= kMenuPageCount) return;
    int16_t& cursor = MenuCursor[MenuState];
    if (MenuActionPressed(kActionUp)) {
        RequestSound(kSoundCursor);
        cursor = static_cast<int16_t>(cursor - 1);
        if (cursor < 0) cursor = static_cast<int16_t>(rows - 1);
    } else if (MenuActionPressed(kActionDown)) {
        RequestSound(kSoundCursor);
        cursor = static_cast<int16_t>(cursor + 1);
        if (cursor > rows - 1) cursor = 0;
    } else if (cursor > rows - 1) {
        cursor = 0;
    }
}

void DrawMainPage() {
    DrawImage(0, 0, ScenePicture, 0);
    DrawFontText(280, 240, "START", kTextAdvance);
    DrawFontText(280, 265, "REPLAY", kTextAdvance);
    DrawFontText(280, 290, "PRACTICE", kTextAdvance);
    DrawFontText(280, 315, "CONFIG", kTextAdvance);
    DrawFontText(280, 340, "QUIT", kTextAdvance);
    DrawRowCursor(MenuCursor[kMenuMain]);
}

void DrawDifficultyPage() {
    DrawTitleBackdrop(120);
    int16_t rows = DifficultyRows();
    DrawFontText(280, 240, "EASY", kTextAdvance);
    DrawFontText(280, 265, "NORMAL", kTextAdvance);
    if (rows >= 3) DrawFontText(280, 290, "HARD", kTextAdvance);
    if (rows >= 4) DrawFontText(280, 315, "SUPER HARD", kTextAdvance);
    DrawRowCursor(MenuCursor[kMenuDifficulty]);
}

void DrawReplayListPage() {
    DrawTitleBackdrop(60);
    const int32_t top = ReplayListTop;
    if (ReplayCount > 0) {
        for (const ReplayNode* node = ReplayList.head; node; node = node->next) {
            if (node->index < top || node->index > top + (kReplayListVisibleRows - 1)) continue;
            DrawFontText(40 + ReplayListSlide, 16 * (node->index - top) + 3, node->name, kTextAdvance);
        }
        DrawFontText(16, 16 * (MenuCursor[kMenuReplayList] - top) + 3, ">", kTextAdvance);
    } else {
        DrawFontText(16, 3, "NOTHING", kTextAdvance);
    }
    ReplayListSlide = static_cast<int16_t>(ReplayListSlide - kReplaySlideStep);
    if (ReplayListSlide < 0) ReplayListSlide = 0;
}

void DrawStageSelectPage() {
    DrawTitleBackdrop(120);
    DrawFontText(210, 240, "STAGE SELECT", kTextAdvance);
    DrawFontNumber(410, 240, PracticeStage, 1, kTextAdvance);
}

// The unit columns of the weapon page stand 123 pixels apart.
int UnitColumnX(int unit) { return 15 + 123 * unit; }

void DrawWeaponSelectPage() {
    const int16_t* pick = PlayerState.weaponPick;
    DrawImage(0, 0, WeaponPanelImages[0], 1);
    DrawImage(15, 54, WeaponIconImages[0], 1);
    if (MenuState >= kMenuSecondPick) DrawImage(UnitColumnX(pick[1]), 54, WeaponIconImages[pick[1]], 1);
    if (MenuState == kMenuPicksDone) DrawImage(UnitColumnX(pick[2]), 54, WeaponIconImages[pick[2]], 1);
    const int16_t page = MenuState < kMenuSecondPick ? MenuState : kMenuSecondPick;
    const int16_t c = MenuCursor[page];
    if (c < 0 || c >= kUnitCount) return;
    if (MenuState != kMenuPicksDone) {
        const int16_t taken = MenuState == kMenuFirstPick ? pick[0] : pick[1];
        if (c > 0 && c != taken) DrawImage(UnitColumnX(c), 54, WeaponPanelImages[7 + c], 1);
    }
    DrawImage(UnitColumnX(c) - 2, 52, WeaponIconImages[5], 1);
    DrawImage(166, 355, WeaponPanelImages[2 + c], 1);
    DrawImage(0, 326, WeaponFaceImages[c], 1);
}

// The title comes up out of a white flash, faded on drawn frames.
void DrawFlash() {
    if (ScreenFlashLevel <= 0) return;
    SetBlendMode(2, ScreenFlashLevel);
    DrawRectangle(0, 0, 640, 480, MakeColor(196, 196, 196), 1);
    ScreenFlashLevel = static_cast<int16_t>(ScreenFlashLevel - kFlashFadeStep);
    if (ScreenFlashLevel < 0) ScreenFlashLevel = 0;
    SetBlendMode(0, 100);
}

}  // namespace

bool MenuActionPressed(int action) {
    return GetButtonCount(static_cast<uint32_t>(ButtonOfAction[action])) == 1;
}

void DrawTitleBackdrop(int brightness) {
    SetDrawBrightness(brightness, brightness, brightness);
    DrawImage(0, 0, ScenePicture, 0);
    SetDrawBrightness(255, 255, 255);
}

void DrawRowCursor(int16_t row) { DrawFontText(260, 240 + 25 * row, ">", kTextAdvance); }

void UpdateTitleMenu() {
    const MenuDeviceInput in = ReadMenuDevices();
    const int16_t before = MenuState;
    int16_t rows = 1;
    switch (MenuState) {
    case kMenuMain: rows = UpdateMainPage(); break;
    case kMenuDifficulty: rows = UpdateDifficultyPage(); break;
    case kMenuReplayList: rows = UpdateReplayListPage(); break;
    case kMenuStageSelect: rows = UpdateStageSelectPage(); break;
    case kMenuConfig: rows = UpdateConfigPage(in); break;
    case kMenuFirstPick:
    case kMenuSecondPick: rows = UpdateWeaponPickPage(); break;
    case kMenuPicksDone: rows = UpdatePicksDonePage(); break;
    case kMenuPadConfig: rows = UpdatePadConfigPage(in); break;
    case kMenuKeyConfig: rows = UpdateKeyConfigPage(in); break;
    default: break;
    }
    MoveCursor(rows);
    // Back on the main page the attract demo's wait starts again.
    if (MenuState != before && MenuState == kMenuMain) SceneFrame = 0;
}

void DrawTitleMenu() {
    if (SceneId != 2) return;
    switch (MenuState) {
    case kMenuMain: DrawMainPage(); break;
    case kMenuDifficulty: DrawDifficultyPage(); break;
    case kMenuReplayList: DrawReplayListPage(); break;
    case kMenuStageSelect: DrawStageSelectPage(); break;
    case kMenuConfig: DrawConfigPage(); break;
    case kMenuFirstPick:
    case kMenuSecondPick:
    case kMenuPicksDone: DrawWeaponSelectPage(); break;
    case kMenuPadConfig: DrawPadConfigPage(); break;
    case kMenuKeyConfig: DrawKeyConfigPage(); break;
    default: break;
    }
    DrawFlash();
}
