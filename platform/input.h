// Keyboard and joypad state.
#pragma once

// buffer[n] is 1 while the key of scan code n is down, else 0 (256 entries).
int GetKeyboardSnapshot(unsigned char* buffer);
int IsKeyDown(int scanCode);
// Bits: 1 down, 2 left, 4 right, 8 up, then 16, 32, ... for buttons 1 to 12; 0 without a pad.
int GetPadButtons(int pad);
