// The program's spine: start-up, one loop of paced frames, shut-down.
#pragma once
#include <cstdint>

// Pacing and frame-rate state of EndFrame.
extern int32_t FpsFrameCounter;
extern int32_t FpsSampleTime;
extern int32_t LastFrameTime;

// The whole program; 0 after an orderly end, -1 when the platform cannot start, ExitStatus
// when the loop ended on a failure (a stage map that could not be read).
int WinMain();
// 0 unless the loop is to end on a failure; the end itself goes the orderly way all the same.
extern int ExitStatus;

// The same program in steps, so that a test can drive it one frame at a time.
// StartUp: false when the platform cannot start (WinMain then returns -1).
bool StartUp();
// One pass of the loop; false once the loop has ended.
bool RunFrame();
void ShutDown();

bool BeginFrame();
bool EndFrame();

// Frees the eight scene sets, in the order every exit and return to the title uses.
void FreeSceneSets();

// The scene step of the current SceneId, and the play frame of scene 100.
void RunSceneStep();
void RunPlayFrame();
