// Keyboard and joypad through the SDL backend, under the dummy video driver.
#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/window.h"
#include "tests/support/work_folder.h"

namespace {

// Feeds synthetic SDL input to the backend and checks what the game-side calls report. Key and
// window events wait in SDL's queue until KeysDown or PumpWindowMessages handles them, and
// IsKeyDown is asked only after such a pump. Pads are SDL virtual joysticks whose new values count
// once SDL_JoystickUpdate has run. GetPadButtons returns a bit mask: 1 down, 2 left, 4 right, 8
// up, and buttons from 16 upwards. The library is started and ended around each test, so no key or
// pad carries over.
class SdlInputTest : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, though TearDown still runs.
    void SetUp() override { ASSERT_EQ(InitLibrary(), 0); }
    void TearDown() override { EndLibrary(); }

    // Only the scancode is filled in, and the key symbol stays zero, so these tests pass only if
    // keys are recognised by physical position.
    static void PushKey(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // Taking the snapshot also handles the queued events, so some tests call this only for that
    // effect and drop the result. Each entry must be exactly 0 or 1.
    static std::set<int> KeysDown() {
        unsigned char snapshot[256];
        GetKeyboardSnapshot(snapshot);
        std::set<int> down;
        for (int code = 0; code < 256; ++code) {
            EXPECT_LE(snapshot[code], 1);
            if (snapshot[code]) down.insert(code);
        }
        return down;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the folder outlasts
    // the library's whole run.
    WorkFolder folder_;
};

TEST_F(SdlInputTest, PushedKeyEventsReachTheSnapshot) {
    EXPECT_TRUE(KeysDown().empty());
    PushKey(SDL_SCANCODE_Z, true);
    PushKey(SDL_SCANCODE_LEFT, true);
    EXPECT_EQ(KeysDown(), (std::set<int>{44, 203}));
    EXPECT_NE(IsKeyDown(44), 0);
    EXPECT_NE(IsKeyDown(203), 0);
    PushKey(SDL_SCANCODE_Z, false);
    EXPECT_EQ(KeysDown(), (std::set<int>{203}));
    EXPECT_EQ(IsKeyDown(44), 0);
    // Valid codes are 0 to 255; one step outside either end must answer "not down".
    EXPECT_EQ(IsKeyDown(-1), 0);
    EXPECT_EQ(IsKeyDown(256), 0);
}

TEST_F(SdlInputTest, KeyEventsHandledByTheWindowPumpCountAsWell) {
    PushKey(SDL_SCANCODE_ESCAPE, true);
    // The pump takes the event off the queue, so the later snapshot can show the key only if the
    // pump recorded it.
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_EQ(KeysDown(), (std::set<int>{1}));
}

TEST_F(SdlInputTest, RepeatsAreNoPresses) {
    // A repeat with no press before it must not put the key down, and one after a real press must
    // leave it held.
    PushKey(SDL_SCANCODE_X, true, /*repeat=*/true);
    EXPECT_TRUE(KeysDown().empty());
    PushKey(SDL_SCANCODE_X, true);
    PushKey(SDL_SCANCODE_X, true, /*repeat=*/true);
    EXPECT_EQ(KeysDown(), (std::set<int>{45}));
}

TEST_F(SdlInputTest, LosingTheFocusLetsEveryKeyGo) {
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_RIGHT, true);
    EXPECT_EQ(KeysDown().size(), 2u);
    // No key-up events are pushed: losing the focus must clear the keys by itself, since releases
    // made in another window would not arrive here.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_TRUE(KeysDown().empty());
}

// Every scancode SDL knows, pressed alone: which codes can go down at all.
TEST_F(SdlInputTest, ScancodesReachExactlyTheGamesKeys) {
    std::set<int> reached;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        PushKey(static_cast<SDL_Scancode>(sc), true);
        std::set<int> down = KeysDown();
        // A scancode may reach no code at all, but not two at once.
        EXPECT_LE(down.size(), 1u) << "scancode " << sc;
        reached.insert(down.begin(), down.end());
        // Released before the next one, so that each scancode is seen alone.
        PushKey(static_cast<SDL_Scancode>(sc), false);
        EXPECT_TRUE(KeysDown().empty()) << "scancode " << sc;
    }
    // ESC, the arrows and every bindable key but '@' (145) and ':' (146), which exist only on
    // Japanese keyboards and have no scancode of their own.
    std::set<int> expected = {1, 200, 203, 205, 208};
    for (int code : {14,  15,  28,  42,  54,  29,  157, 57,  201, 209, 207, 199, 210, 211, 12, 125,
                     144, 52,  53,  56,  184, 70,  39,  26,  27,  43,  51,  58,  183, 197, 82, 79,
                     80,  81,  75,  76,  77,  71,  72,  73,  55,  78,  74,  83,  181, 156, 59, 60,
                     61,  62,  63,  64,  65,  66,  67,  68,  87,  88,  30,  48,  46,  32,  18, 33,
                     34,  35,  23,  36,  37,  38,  50,  49,  24,  25,  16,  19,  31,  20,  22, 47,
                     17,  45,  21,  44,  11,  2,   3,   4,   5,   6,   7,   8,   9,   10})
        expected.insert(code);
    // Comparing whole sets catches a missing key as well as an unexpected one.
    EXPECT_EQ(reached, expected);
}

class SdlPadTest : public SdlInputTest {
protected:
    // The stick is closed before its device is detached, and both happen before the base class
    // ends the library they depend on.
    void TearDown() override {
        if (stick_) SDL_JoystickClose(stick_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        SdlInputTest::TearDown();
    }
    // A raw pad SDL has no layout for: two axes, 14 buttons, one hat.
    void AttachRawPad() {
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 14, 1);
        // A failed assertion leaves only this helper, not the calling test. The device index is
        // already stored, so TearDown can still detach it.
        ASSERT_GE(device_, 0) << SDL_GetError();
        stick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(stick_, nullptr);
    }
    void Update() { SDL_JoystickUpdate(); }

    // Negative means nothing is attached; TearDown relies on this and on the null stick, so a test
    // that detaches by itself must reset both.
    int device_ = -1;
    SDL_Joystick* stick_ = nullptr;
};

TEST_F(SdlPadTest, NoPadGivesNothingAndKeysNeverLeakIn) {
    PushKey(SDL_SCANCODE_DOWN, true);
    PushKey(SDL_SCANCODE_Z, true);
    // Handles the queued presses first; otherwise the pad would read zero merely because the keys
    // had not arrived yet.
    KeysDown();
    EXPECT_EQ(GetPadButtons(1), 0);
}

TEST_F(SdlPadTest, RawButtonsHatAndAxes) {
    AttachRawPad();
    Update();
    EXPECT_EQ(GetPadButtons(1), 0);

    // Buttons 1 to 12 from bit 4 on; a 13th and 14th have no bit.
    for (int b = 0; b < 14; ++b) {
        SDL_JoystickSetVirtualButton(stick_, b, SDL_PRESSED);
        Update();
        // Button 0 gives 16 and button 11 gives 16 << 11 = 32768, the highest bit used.
        EXPECT_EQ(GetPadButtons(1), b < 12 ? 16 << b : 0) << "button " << b;
        // Takes effect at the next Update, together with the next press, so each reading holds one
        // button.
        SDL_JoystickSetVirtualButton(stick_, b, SDL_RELEASED);
    }

    struct HatCase {
        Uint8 hat;
        int bits;
    };
    // Diagonals combine two bits: right and up is 4 | 8 = 12, left and down is 2 | 1 = 3.
    for (HatCase c : {HatCase{SDL_HAT_DOWN, 1}, {SDL_HAT_LEFT, 2}, {SDL_HAT_RIGHT, 4}, {SDL_HAT_UP, 8},
                      {SDL_HAT_RIGHTUP, 12}, {SDL_HAT_LEFTDOWN, 3}, {SDL_HAT_CENTERED, 0}}) {
        SDL_JoystickSetVirtualHat(stick_, 0, c.hat);
        Update();
        EXPECT_EQ(GetPadButtons(1), c.bits) << "hat " << int(c.hat);
    }

    struct AxisCase {
        int axis;
        Sint16 value;
        int bits;
    };
    // Axis 0 is left and right, axis 1 up and down, with negative meaning left or up. A deflection
    // of 12000 is still ignored while 20000 counts, so the threshold lies between them.
    for (AxisCase c : {AxisCase{0, -32768, 2}, {0, 32767, 4}, {1, -32768, 8}, {1, 32767, 1},
                       {0, 12000, 0}, {1, -12000, 0}, {0, 20000, 4}}) {
        // Both axes are centred first, or the previous case's deflection would add its bits.
        SDL_JoystickSetVirtualAxis(stick_, 0, 0);
        SDL_JoystickSetVirtualAxis(stick_, 1, 0);
        SDL_JoystickSetVirtualAxis(stick_, c.axis, c.value);
        Update();
        EXPECT_EQ(GetPadButtons(1), c.bits) << "axis " << c.axis << " at " << c.value;
    }
}

TEST_F(SdlPadTest, PadsComeAndGoWhileTheGameRuns) {
    EXPECT_EQ(GetPadButtons(1), 0);
    AttachRawPad();
    SDL_JoystickSetVirtualButton(stick_, 0, SDL_PRESSED);
    Update();
    EXPECT_EQ(GetPadButtons(1), 16);

    SDL_JoystickClose(stick_);
    // Cleared so that TearDown does not close the same stick again.
    stick_ = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0);
    device_ = -1;
    KeysDown();  // the frame's pump
    EXPECT_EQ(GetPadButtons(1), 0);

    AttachRawPad();
    SDL_JoystickSetVirtualButton(stick_, 2, SDL_PRESSED);
    Update();
    // Button 2 gives 16 << 2 = 64. Bit 16 from the earlier pad must not linger.
    EXPECT_EQ(GetPadButtons(1), 64);
}

TEST_F(SdlPadTest, KnownControllersUseTheirLayout) {
    SDL_VirtualJoystickDesc desc{};
    // SDL checks this field and refuses a description whose version it does not know.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device_, 0) << SDL_GetError();
    // Makes sure SDL has a layout for the pad; without one the test would exercise the raw
    // numbering instead.
    ASSERT_TRUE(SDL_IsGameController(device_));
    stick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(stick_, nullptr);

    struct ButtonCase {
        int button;
        int bits;
    };
    // The bits follow the layout, not the button index: Back is SDL's button 4, which the raw rule
    // would turn into 16 << 4 = 256, yet here it must give 4096. Guide has no bit.
    for (ButtonCase c : {ButtonCase{SDL_CONTROLLER_BUTTON_A, 16}, {SDL_CONTROLLER_BUTTON_B, 32},
                         {SDL_CONTROLLER_BUTTON_X, 64}, {SDL_CONTROLLER_BUTTON_Y, 128},
                         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 256}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 512},
                         {SDL_CONTROLLER_BUTTON_BACK, 4096}, {SDL_CONTROLLER_BUTTON_START, 8192},
                         {SDL_CONTROLLER_BUTTON_LEFTSTICK, 16384}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 32768},
                         {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},
                         {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 4}, {SDL_CONTROLLER_BUTTON_DPAD_UP, 8},
                         {SDL_CONTROLLER_BUTTON_GUIDE, 0}}) {
        SDL_JoystickSetVirtualButton(stick_, c.button, SDL_PRESSED);
        Update();
        EXPECT_EQ(GetPadButtons(1), c.bits) << "button " << c.button;
        SDL_JoystickSetVirtualButton(stick_, c.button, SDL_RELEASED);
    }
    // Applies the last release before the axes are tested.
    Update();
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Update();
    // The right trigger gives 2048 and the left stick pushed up gives 8, the same bit as the pad's
    // up direction.
    EXPECT_EQ(GetPadButtons(1), 2048 | 8);
}

}  // namespace
