// The game-wide progress state: which scene runs, how far the stage and the run have come.
#pragma once
#include <cstdint>

extern int32_t SceneId;
extern int32_t SceneFrame;
extern int32_t StageFrame;
extern int32_t EndDelay;
extern int16_t StageNumber;
extern int16_t Difficulty;
extern int16_t RankValue;
extern int32_t TimeLeft;
extern uint8_t ReturnToTitle;
extern int16_t FastForward;
extern int16_t FrameSkip;
extern int16_t FpsCount;

// Play modes as the title menu and the attract demo leave them.
constexpr int16_t kPlayStart = 0;
constexpr int16_t kPlayReplay = 1;
constexpr int16_t kPlayPractice = 2;

// 1 while the attract demo runs, else the mode chosen in the title menu.
int16_t GetPlayMode();
// True while the title menu shows its configuration page.
bool IsConfigMenu();
