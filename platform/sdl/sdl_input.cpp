#include "platform/input.h"

#include <array>
#include <cstring>

#include "platform/sdl/sdl_internal.h"

namespace {

// The game names keys by their classic PC scan code (the extended keys from 128 up). SDL's
// scancodes are positional, so each physical key maps to the code that key has on a standard
// keyboard. The bindable list follows a Japanese layout; its keys SDL has no scancode for
// ('@', ':') never go down.
struct KeyMapping {
    SDL_Scancode sdl;
    unsigned char code;
};

constexpr KeyMapping kKeyMappings[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4}, {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7}, {SDL_SCANCODE_7, 8}, {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10}, {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19}, {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23}, {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26}, {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33}, {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37}, {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_LSHIFT, 42},
    // ISO keyboards report the key beside Enter as NONUSHASH; it is the same key.
    {SDL_SCANCODE_BACKSLASH, 43}, {SDL_SCANCODE_NONUSHASH, 43},
    {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47}, {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51}, {SDL_SCANCODE_PERIOD, 52}, {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61}, {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77}, {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88},
    // The yen key of a Japanese keyboard.
    {SDL_SCANCODE_INTERNATIONAL3, 125},
    // Code 144 is the previous-track media key, which Japanese keyboards also give for '^'.
    {SDL_SCANCODE_AUDIOPREV, 144},
    {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207}, {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210}, {SDL_SCANCODE_DELETE, 211},
};

// 0 for every scancode the game has no code for; 0 is never a key, since a binding of 0
// (no binding at all) must never count as held.
constexpr std::array<unsigned char, SDL_NUM_SCANCODES> kCodeOfScancode = [] {
    std::array<unsigned char, SDL_NUM_SCANCODES> table{};
    for (const KeyMapping& m : kKeyMappings) table[m.sdl] = m.code;
    return table;
}();

unsigned char keyDown[256] = {};

// The first joypad: a game controller when SDL knows its layout, else a raw joystick.
SDL_GameController* padController = nullptr;
SDL_Joystick* padJoystick = nullptr;

// Half the stick's travel, so that a worn stick resting off centre does not steer.
constexpr Sint16 kStickDeadZone = 16384;
// Analogue triggers count as pressed past a third of their travel.
constexpr Sint16 kTriggerThreshold = 10922;

constexpr int kPadDown = 1;
constexpr int kPadLeft = 2;
constexpr int kPadRight = 4;
constexpr int kPadUp = 8;
constexpr int kPadFirstButtonBit = 4;
constexpr int kPadButtonCount = 12;

void ClosePad() {
    if (padController) SDL_GameControllerClose(padController);
    else if (padJoystick) SDL_JoystickClose(padJoystick);
    padController = nullptr;
    padJoystick = nullptr;
}

// Pads come and go while the game runs: a pad that was pulled out is let go, and while
// none is open the first one present is taken.
bool EnsurePad() {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return false;
    if (padJoystick && !SDL_JoystickGetAttached(padJoystick)) ClosePad();
    if (padJoystick) return true;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count && !padJoystick; ++i) {
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_IsGameController(i)) {
            padController = SDL_GameControllerOpen(i);
            if (padController) padJoystick = SDL_GameControllerGetJoystick(padController);
        }
        if (!padJoystick) padJoystick = SDL_JoystickOpen(i);
    }
    return padJoystick != nullptr;
}

int DirectionBits(bool down, bool left, bool right, bool up) {
    return (down ? kPadDown : 0) | (left ? kPadLeft : 0) | (right ? kPadRight : 0) | (up ? kPadUp : 0);
}

int ControllerBits(SDL_GameController* pad) {
    auto held = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    Sint16 x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    Sint16 y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    int bits = DirectionBits(held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickDeadZone,
                             held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickDeadZone,
                             held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickDeadZone,
                             held(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickDeadZone);
    // Buttons 1 to 12 in the order of a common PC pad: four face buttons, shoulders,
    // triggers, select and start, the stick clicks.
    const bool buttons[kPadButtonCount] = {
        held(SDL_CONTROLLER_BUTTON_A),
        held(SDL_CONTROLLER_BUTTON_B),
        held(SDL_CONTROLLER_BUTTON_X),
        held(SDL_CONTROLLER_BUTTON_Y),
        held(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
        held(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
        SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold,
        SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold,
        held(SDL_CONTROLLER_BUTTON_BACK),
        held(SDL_CONTROLLER_BUTTON_START),
        held(SDL_CONTROLLER_BUTTON_LEFTSTICK),
        held(SDL_CONTROLLER_BUTTON_RIGHTSTICK),
    };
    for (int b = 0; b < kPadButtonCount; ++b)
        if (buttons[b]) bits |= 1 << (kPadFirstButtonBit + b);
    return bits;
}

int JoystickBits(SDL_Joystick* pad) {
    Sint16 x = SDL_JoystickNumAxes(pad) > 0 ? SDL_JoystickGetAxis(pad, 0) : 0;
    Sint16 y = SDL_JoystickNumAxes(pad) > 1 ? SDL_JoystickGetAxis(pad, 1) : 0;
    Uint8 hat = SDL_JoystickNumHats(pad) > 0 ? SDL_JoystickGetHat(pad, 0) : SDL_HAT_CENTERED;
    int bits = DirectionBits((hat & SDL_HAT_DOWN) || y > kStickDeadZone, (hat & SDL_HAT_LEFT) || x < -kStickDeadZone,
                             (hat & SDL_HAT_RIGHT) || x > kStickDeadZone, (hat & SDL_HAT_UP) || y < -kStickDeadZone);
    int buttons = SDL_JoystickNumButtons(pad);
    if (buttons > kPadButtonCount) buttons = kPadButtonCount;
    for (int b = 0; b < buttons; ++b)
        if (SDL_JoystickGetButton(pad, b)) bits |= 1 << (kPadFirstButtonBit + b);
    return bits;
}

}  // namespace

namespace sdl_backend {

void InitInput() {
    std::memset(keyDown, 0, sizeof keyDown);
    ClosePad();
    // SDL drops pad presses while no window of ours has the focus. The game stands still in
    // the background anyway, and this way a button held as the focus returns reads as held;
    // without a display (the dummy driver) no window ever has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

void HandleInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key's repeats are no new presses: the game counts frames held itself.
            if (event.key.repeat) break;
            int sc = static_cast<int>(event.key.keysym.scancode);
            if (sc < 0 || sc >= SDL_NUM_SCANCODES) break;
            unsigned char code = kCodeOfScancode[sc];
            if (code != 0) keyDown[code] = event.type == SDL_KEYDOWN ? 1 : 0;
            break;
        }
        case SDL_JOYDEVICEREMOVED:
            if (padJoystick && SDL_JoystickInstanceID(padJoystick) == event.jdevice.which) ClosePad();
            break;
        default:
            break;
    }
}

// Keys let go while another window has the focus send no release to us.
void ReleaseAllKeys() { std::memset(keyDown, 0, sizeof keyDown); }

void ShutdownInput() {
    ClosePad();
    ReleaseAllKeys();
}

}  // namespace sdl_backend

int GetKeyboardSnapshot(unsigned char* buffer) {
    // Frames that fast-forward does not present never reach the window's pump, so key
    // events are taken here too: a release or ESC counts in the frame it happens.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_PumpEvents();
        SDL_Event events[32];
        int n;
        while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP)) > 0)
            for (int i = 0; i < n; ++i) sdl_backend::HandleInputEvent(events[i]);
    }
    std::memcpy(buffer, keyDown, sizeof keyDown);
    return 0;
}

int IsKeyDown(int scanCode) {
    if (scanCode < 0 || scanCode > 255) return 0;
    return keyDown[scanCode];
}

int GetPadButtons(int) {
    if (!EnsurePad()) return 0;
    return padController ? ControllerBits(padController) : JoystickBits(padJoystick);
}
