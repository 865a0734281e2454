// The title menu: its pages, cursors, the replay list's view and the attract demo's start.
#pragma once
#include <cstdint>

// Pages: 0 main, 1 difficulty, 2 replay list, 3 stage select, 4 configuration,
// 5 and 6 weapon picks, 7 picks done, 8 pad configuration, 9 key configuration.
constexpr int kMenuPageCount = 10;
constexpr int16_t kMenuMain = 0;
constexpr int16_t kMenuDifficulty = 1;
constexpr int16_t kMenuReplayList = 2;
constexpr int16_t kMenuStageSelect = 3;
constexpr int16_t kMenuConfig = 4;
constexpr int16_t kMenuFirstPick = 5;
constexpr int16_t kMenuSecondPick = 6;
constexpr int16_t kMenuPicksDone = 7;
constexpr int16_t kMenuPadConfig = 8;
constexpr int16_t kMenuKeyConfig = 9;
extern int16_t MenuState;
// Cursor row of each page; entry 0 is the play mode chosen on the main page.
extern int16_t MenuCursor[kMenuPageCount];

extern int16_t PracticeStage;
// 1 while the attract demo runs.
extern uint8_t DemoPlay;

// Idle frames on the main page before the attract demo starts.
constexpr int32_t kAttractDemoWait = 1200;

// The replay list's view: first row shown, rows shown, x offset of the names sliding in.
constexpr int32_t kReplayListVisibleRows = 29;
extern int32_t ReplayListTop;
extern int32_t ReplayListRows;
extern int16_t ReplayListSlide;

// The key seen on the key page's previous frame, so that a held key is taken once.
extern int16_t LastConfigKey;

// Update and draw step of the title scene.
void UpdateTitleMenu();
void DrawTitleMenu();
// Codes without a name draw nothing.
void DrawKeyName(int x, int y, int32_t code);
