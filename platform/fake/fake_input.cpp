/*
 * Answers keyboard and pad reads from the state a test has set, without logging them.
 */
#include "platform/input.h"

#include <cstring>

#include "platform/fake/fake_platform.h"

// The buffer must have room for 256 bytes.
int GetKeyboardSnapshot(unsigned char* buffer) {
    std::memcpy(buffer, fake::keys, 256);
    return 0;
}

int IsKeyDown(int scanCode) {
    if (scanCode < 0 || scanCode > 255) return 0;
    return fake::keys[scanCode] ? 1 : 0;
}

int GetPadButtons(int) { return fake::padBits; }
