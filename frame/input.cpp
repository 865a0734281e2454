#include "frame/input.h"

int32_t KeyCount[kKeyCodeCount] = {};
int32_t ButtonCount[kPadBitCount] = {};
int32_t ButtonOfAction[kActionCount] = {};
int32_t KeyBinding[kKeyBindingCount] = {};
int32_t PadBinding[kPadBindingCount] = {};

void ReadKeyboard() {
    // Stand-in until this lands.
}

void ReadPadAndActions() {
    // Stand-in until this lands.
}

int32_t GetKeyCount(uint8_t) {
    // Stand-in until this lands.
    return 0;
}

int32_t GetKeyCountEither(uint8_t, uint8_t) {
    // Stand-in until this lands.
    return 0;
}

int32_t RaiseToAtLeast(int32_t& count, int32_t) {
    // Stand-in until this lands.
    return count;
}

int32_t GetButtonCount(uint32_t index) { return index < kPadBitCount ? ButtonCount[index] : -1; }

int32_t GetFirstPressedKey() {
    // Stand-in until this lands.
    return 0;
}
