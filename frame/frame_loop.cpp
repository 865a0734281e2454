/*
 * Starts the platform, runs one scene step per paced frame and shuts down. WinMain calls RunFrame
 * until it returns false; each pass reads the input in BeginFrame, runs the step of the current
 * SceneId, plays the sounds requested, then presents and waits in EndFrame. Scenes and keys steer
 * the loop through shared globals: SceneId selects the next step, ReturnToTitle asks for the
 * title, and FrameSkip leaves out presenting and waiting.
 */
#include "frame/frame_loop.h"

#include <cstdlib>

#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/options.h"
#include "frame/replay.h"
#include "frame/scene_sets.h"
#include "frame/screenshot.h"
#include "frame/sound.h"
#include "frame/title_menu.h"
#include "platform/clock.h"
#include "platform/window.h"

int32_t SceneId = 0;
int32_t SceneFrame = 0;
int32_t StageFrame = 0;
int32_t EndDelay = 0;
int16_t StageNumber = 0;
int16_t Difficulty = 0;
int16_t RankValue = 0;
int32_t TimeLeft = 0;
uint8_t ReturnToTitle = 0;
int16_t FastForward = 0;
int16_t FrameSkip = 0;
int16_t FpsCount = 0;

int32_t FpsFrameCounter = 0;
int32_t FpsSampleTime = 0;
int32_t LastFrameTime = 0;

namespace {
constexpr int kFrameMs = 17;
constexpr int kEscapeKey = 1;

// The clock has 31 bits; differences are taken modulo 2^31 so that pacing carries on
// across the wrap.
int32_t ClockDiff(int32_t later, int32_t earlier) {
    // Unsigned subtraction wraps without overflow and the mask keeps 31 bits: later 5 and earlier
    // 0x7FFFFFFE give 7.
    return static_cast<int32_t>((static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier)) & 0x7FFFFFFFu);
}

bool InTitleScenes(int32_t scene) { return (scene >= 0 && scene <= 2) || (scene >= 2000 && scene <= 2002); }
}  // namespace

int16_t GetPlayMode() { return DemoPlay ? kPlayReplay : MenuCursor[0]; }

bool IsConfigMenu() { return MenuState == 4; }

bool StartUp() {
    SceneId = 0;
    SetWindowTitle("Tolvarin");
    if (!ShowQuestionBox("FULL SCREEN GO", "フルスクリーンで起動しますか？")) {
        ChangeWindowMode(1);
        SetWindowResizable(1, 1);
    }
    EnableLogFile(0);
    if (InitLibrary() == -1) return false;
    SetScreenMode(640, 480, 32, 60);
    SetColorKey(255, 0, 255);
    return true;
}

void FreeSceneSets() {
    FreeTitleAssets();
    FreeOpeningAssets();
    FreeEndingAssets();
    FreeDemoAssets();
    FreeBoardAssets();
    FreeStageAssets();
    FreeResultAssets();
    FreeGameOverAssets();
}

bool BeginFrame() {
    if (ClearDrawTarget() != 0) return false;
    ReadKeyboard();
    ReadPadAndActions();
    // Must follow ReadPadAndActions, which records or plays back the byte at the index before this
    // step.
    if (SceneId == 100) ReplayFrame = ReplayFrame + 1;
    return true;
}

bool EndFrame() {
    // A skipped frame is not counted, shown or paced, and window messages wait for the next full
    // one.
    if (FrameSkip != 0) return true;
    FpsFrameCounter = FpsFrameCounter + 1;
    int32_t now = GetMillisecondCount(0);
    // Widened so the subtraction cannot overflow; a clock wrap gives a huge distance and merely
    // ends the sample early.
    if (std::llabs(static_cast<long long>(now) - FpsSampleTime) > 1000) {
        FpsSampleTime = now;
        FpsCount = static_cast<int16_t>(FpsFrameCounter);
        FpsFrameCounter = 0;
    }
    if (PumpWindowMessages() == -1) return false;
    PresentScreen();
    SelectDrawTarget(-2);
    ClearScreen();
    // Sleep through most of the wait and poll the last millisecond, so the pace stays that of
    // a busy wait without keeping a whole core busy.
    for (;;) {
        int32_t waited = ClockDiff(GetMillisecondCount(0), LastFrameTime);
        if (waited >= kFrameMs) break;
        SleepMilliseconds(kFrameMs - waited - 1);
    }
    // Read afresh rather than advanced by kFrameMs, so a late frame is not followed by short ones
    // to catch up.
    LastFrameTime = GetMillisecondCount(0);
    return true;
}

bool RunFrame() {
    if (!BeginFrame()) return false;
    ClearSoundRequests();
    // Cleared before the scene step, so a ReturnToTitle raised during the step still reaches the
    // test below.
    if (SceneId != 100) {
        FastForward = 0;
        FrameSkip = 0;
        ReturnToTitle = 0;
    }
    RunSceneStep();
    PlayRequestedSounds();

    if (SceneId == 9999 || GetKeyCount(kEscapeKey) == 1) {
        FreeSceneSets();
        return false;
    }
    // A count of 1 is the frame the key goes down, so holding it acts once.
    if ((GetKeyCount(KeyBinding[8] & 0xFF) == 1 || ReturnToTitle == 1) && !InTitleScenes(SceneId)) {
        FreeSceneSets();
        ReturnToTitle = 0;
        SceneId = 1;
    }

    TakeScreenshot();
    if (!EndFrame()) {
        FreeSceneSets();
        return false;
    }
    return true;
}

void ShutDown() {
    SaveScreenshotCounter();
    FreeAllAssets();
    ReleaseSounds();
    EndLibrary();
}

int ExitStatus = 0;

int WinMain() {
    if (!StartUp()) return -1;
    while (RunFrame()) {
    }
    ShutDown();
    return ExitStatus;
}
