// Window, start-up and frame presentation.
#pragma once

int SetWindowTitle(const char* title);
int ChangeWindowMode(int windowed);
int SetWindowResizable(int resizable, int followWindow);
int EnableLogFile(int on);
// 0 on success, -1 on failure (also when another copy runs in this folder).
int InitLibrary();
int SetScreenMode(int width, int height, int bits, int refreshRate);
int SetColorKey(int r, int g, int b);
// 0 on success; non-zero ends the frame loop.
int ClearDrawTarget();
// -1 from the moment the window has been closed; waits while the window is inactive.
int PumpWindowMessages();
int PresentScreen();
int SelectDrawTarget(int target);
int ClearScreen();
int EndLibrary();

// The start-up Yes/No question; true only for an explicit Yes.
bool ShowQuestionBox(const char* text, const char* caption);
