#include "frame/input.h"

#include "frame/game_state.h"
#include "frame/replay.h"
#include "frame/title_menu.h"
#include "platform/input.h"

int32_t KeyCount[kKeyCodeCount] = {};
int32_t ButtonCount[kPadBitCount] = {};
int32_t ButtonOfAction[kActionCount] = {};
int32_t KeyBinding[kKeyBindingCount] = {};
int32_t* const PadBinding = ButtonOfAction + kActionShot;

namespace {

constexpr int kEscapeKey = 1;
constexpr int kScreenShotBinding = 7;
constexpr int kBackToTitleBinding = 8;
// The arrows steer beside the bound direction keys, in the order LEFT, UP, RIGHT, DOWN.
constexpr uint8_t kArrowKeys[4] = {203, 200, 205, 208};
// The key-configuration page, on which only the arrows move the cursor.
constexpr int32_t kTitleScene = 2;
constexpr int16_t kKeyConfigPage = 9;
constexpr int32_t kPlayScene = 100;

// The 96 keys the key-configuration page can bind, in the order they are looked for.
constexpr uint8_t kBindableKeys[] = {
    14, 15, 28, 42, 54, 29, 157, 57, 201, 209, 207, 199, 210, 211, 12, 125,
    144, 52, 53, 56, 184, 70, 39, 146, 26, 27, 145, 43, 51, 58, 183, 197,
    82, 79, 80, 81, 75, 76, 77, 71, 72, 73,  // numeric pad 0 to 9
    55, 78, 74, 83, 181, 156,
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88,  // F1 to F12
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A to M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N to Z
    11, 2, 3, 4, 5, 6, 7, 8, 9, 10,  // 0 to 9
};
static_assert(sizeof kBindableKeys == 96, "the configuration page offers 96 keys");

bool Playback() { return GetPlayMode() == kPlayReplay && SceneId == kPlayScene; }
bool Recording() { return GetPlayMode() == kPlayStart && SceneId == kPlayScene; }

void CountHeld(int32_t& count, bool held) {
    if (!held) {
        count = 0;
    } else if (count < kHoldCountMax) {
        count = count + 1;
    }
}

// The pad bit that carries an action; -1 when its binding names no button (only a damaged
// Option file can hold such a value), so that it is neither counted, fed nor recorded.
int BitOfAction(int action) {
    int32_t k = ButtonOfAction[action];
    return k >= 0 && k < kPadBitCount ? k : -1;
}

// A run longer than the replay buffer records nothing more and plays back nothing held.
bool ReplayByteInRange() { return ReplayFrame >= 0 && ReplayFrame < kReplayBufferSize; }

}  // namespace

void ReadKeyboard() {
    unsigned char snapshot[kKeyCodeCount];
    GetKeyboardSnapshot(snapshot);
    bool playback = Playback();
    // During playback the keyboard drives nothing of the play, but still ends the program,
    // takes screenshots and returns to the title.
    const int shotKey = KeyBinding[kScreenShotBinding] & 0xFF;
    const int titleKey = KeyBinding[kBackToTitleBinding] & 0xFF;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        if (playback && code != kEscapeKey && code != shotKey && code != titleKey) {
            KeyCount[code] = 0;
        } else {
            CountHeld(KeyCount[code], snapshot[code] != 0);
        }
    }
}

void ReadPadAndActions() {
    const int pad = GetPadButtons(1);
    const bool playback = Playback();

    if (playback) {
        // Actions that share a button share its count: the later action's bit decides
        // whether the button is held, and the count still rises by one a frame.
        const uint8_t recorded = ReplayByteInRange() ? ReplayInput[ReplayFrame] : 0;
        int8_t fed[kPadBitCount];
        for (int8_t& f : fed) f = -1;
        for (int i = 0; i < kRecordedActionCount; ++i) {
            int k = BitOfAction(i);
            if (k >= 0) fed[k] = static_cast<int8_t>((recorded >> i) & 1);
        }
        for (int k = 0; k < kPadBitCount; ++k)
            if (fed[k] >= 0) CountHeld(ButtonCount[k], fed[k] != 0);
    }

    const int screenShotBit = BitOfAction(kActionScreenShot);
    for (int bit = 0; bit < kPadBitCount; ++bit) {
        if (playback && bit != screenShotBit) continue;
        CountHeld(ButtonCount[bit], (pad >> bit) & 1);
    }

    for (int i = 0; i < kRecordedActionCount; ++i) {
        int k = BitOfAction(i);
        if (k < 0) continue;
        const uint8_t bound = static_cast<uint8_t>(KeyBinding[i] & 0xFF);
        const int32_t keys = i < 4 ? GetKeyCountEither(bound, kArrowKeys[i]) : GetKeyCount(bound);
        RaiseToAtLeast(ButtonCount[k], keys);
    }

    if (Recording() && ReplayByteInRange()) {
        uint8_t bits = 0;
        for (int i = 0; i < kRecordedActionCount; ++i) {
            int k = BitOfAction(i);
            if (k >= 0 && ButtonCount[k] > 0) bits = static_cast<uint8_t>(bits | (1 << i));
        }
        ReplayInput[ReplayFrame] = bits;
    }

    // After the recording, so that the screenshot key never reaches a replay.
    if (screenShotBit >= 0) {
        const uint8_t shotKey = static_cast<uint8_t>(KeyBinding[kScreenShotBinding] & 0xFF);
        RaiseToAtLeast(ButtonCount[screenShotBit], GetKeyCount(shotKey));
    }
}

int32_t GetKeyCount(uint8_t scanCode) { return KeyCount[scanCode]; }

int32_t GetKeyCountEither(uint8_t boundKey, uint8_t fixedKey) {
    if (SceneId == kTitleScene && MenuState == kKeyConfigPage) return KeyCount[fixedKey];
    const int32_t bound = KeyCount[boundKey];
    const int32_t fixed = KeyCount[fixedKey];
    return bound > fixed ? bound : fixed;
}

int32_t RaiseToAtLeast(int32_t& count, int32_t value) {
    if (count < value) count = value;
    return count;
}

int32_t GetButtonCount(uint32_t index) { return index < kPadBitCount ? ButtonCount[index] : -1; }

int32_t GetFirstPressedKey() {
    for (uint8_t code : kBindableKeys)
        if (IsKeyDown(code)) return code;
    return 0;
}
