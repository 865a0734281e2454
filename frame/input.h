// Hold counts of the keyboard, the first joypad and the game's actions, and their bindings.
#pragma once
#include <cstdint>

// Actions, as ButtonOfAction indexes them; the first seven are the ones a replay records.
constexpr int kActionLeft = 0;
constexpr int kActionUp = 1;
constexpr int kActionRight = 2;
constexpr int kActionDown = 3;
constexpr int kActionShot = 4;
constexpr int kActionJump = 5;
constexpr int kActionWeaponChange = 6;
constexpr int kActionScreenShot = 7;
constexpr int kActionCount = 8;
constexpr int kRecordedActionCount = 7;

constexpr int kKeyCodeCount = 256;
constexpr int kPadBitCount = 16;
constexpr int kKeyBindingCount = 9;
constexpr int kPadBindingCount = 4;
// A count stops here, however long the key is held.
constexpr int32_t kHoldCountMax = 9999;

// Frames each key (by scan code) and each pad bit has been held; 0 while up.
extern int32_t KeyCount[kKeyCodeCount];
extern int32_t ButtonCount[kPadBitCount];
// The ButtonCount entry that carries each action.
extern int32_t ButtonOfAction[kActionCount];
// Scan codes of LEFT, UP, RIGHT, DOWN, SHOT, JUMP, WEAPON CHANGE, SCREEN SHOT, BACK TO TITLE;
// only the low 8 bits of an entry are used.
extern int32_t KeyBinding[kKeyBindingCount];
// Pad bits of SHOT, JUMP, WEAPON CHANGE, SCREEN SHOT (kPadBindingCount entries). They are the
// last four entries of ButtonOfAction themselves, so a binding changed on the configuration
// page acts from the next read on. A value outside 0..15 names no button.
extern int32_t* const PadBinding;

// The two halves of each frame's input reading, keyboard first.
void ReadKeyboard();
void ReadPadAndActions();

int32_t GetKeyCount(uint8_t scanCode);
int32_t GetKeyCountEither(uint8_t boundKey, uint8_t fixedKey);
int32_t RaiseToAtLeast(int32_t& count, int32_t value);
// -1 for an index that names no pad bit.
int32_t GetButtonCount(uint32_t index);
// The first bindable key held now, 0 when none is.
int32_t GetFirstPressedKey();
