/*
 * Moves through the configuration page and its pad and key pages one frame at a time. Each update
 * function takes its row from MenuCursor, acts on it by changing a binding or MenuState, and
 * returns a row count for the cursor step; the matching draw function then shows the same shared
 * state. Bindings are edited in place in PadBinding and KeyBinding, so a change counts at once,
 * while SaveKeyConfig runs only when RETURN is confirmed on the configuration page.
 */
#include "frame/config_pages.h"

#include "frame/font.h"
#include "frame/input.h"
#include "frame/options.h"
#include "frame/sound.h"
#include "frame/title_menu.h"

namespace {

constexpr int16_t kSoundCancel = 27;
constexpr int16_t kTextAdvance = 14;

// Rows of the configuration page.
constexpr int16_t kConfigPadRow = 0;
constexpr int16_t kConfigKeyRow = 1;
constexpr int16_t kConfigReturnRow = 2;

// Rows of the pad page: the four bindings, then DEFAULT and RETURN.
constexpr int16_t kPadDefaultRow = kPadBindingCount;
constexpr int16_t kPadReturnRow = kPadBindingCount + 1;
// Bindings are stored 3 above the number shown, so these defaults appear as buttons 1, 2, 3 and 5.
constexpr int32_t kDefaultPadBinding[kPadBindingCount] = {4, 5, 6, 8};
// The pad page shows each binding as its button number.
constexpr int32_t kFirstButtonBit = 3;

// Rows of the key page show RIGHT before UP; each row's entry of KeyBinding.
constexpr int16_t kKeyRowCount = kKeyBindingCount;
// Row 1, RIGHT, uses KeyBinding[2] and row 2, UP, uses KeyBinding[1]. Every access by row must go
// through this table, or names and defaults would land on the wrong action.
constexpr int kBindingOfKeyRow[kKeyRowCount] = {0, 2, 1, 3, 4, 5, 6, 7, 8};
constexpr int16_t kKeyDefaultRow = kKeyRowCount;
constexpr int16_t kKeyReturnRow = kKeyRowCount + 1;
// A D W S steer, Z X C V R for the rest, in row order.
constexpr int32_t kDefaultKeyOfRow[kKeyRowCount] = {30, 32, 17, 31, 44, 45, 46, 47, 19};

constexpr const char* kKeyRowNames[kKeyRowCount] = {
    "LEFT", "RIGHT", "UP", "DOWN", "SHOT", "JUMP", "WEAPON CHANGE", "SCREEN SHOT", "BACK TO TITLE"};
// The arrows always steer beside the bound keys. The notes start at the bound key's name; their
// eight blanks put the words after it.
constexpr const char* kArrowNotes[4] = {
    "        AND LEFT", "        AND RIGHT", "        AND UP", "        AND DOWN"};
constexpr const char* kPadRowNames[kPadBindingCount] = {"SHOT", "JUMP", "WEAPON CHANGE", "SCREEN SHOT"};

struct KeyName {
    int code;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {1, "ESCAPE"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"}, {7, "6"}, {8, "7"}, {9, "8"}, {10, "9"},
    {11, "0"}, {12, "MINUS"}, {14, "BACK"}, {15, "TAB"}, {16, "Q"}, {17, "W"}, {18, "E"}, {19, "R"},
    {20, "T"}, {21, "Y"}, {22, "U"}, {23, "I"}, {24, "O"}, {25, "P"}, {26, "LBRACKET"}, {27, "RBRACKET"},
    {28, "RETURN"}, {29, "LCONTROL"}, {30, "A"}, {31, "S"}, {32, "D"}, {33, "F"}, {34, "G"}, {35, "H"},
    {36, "J"}, {37, "K"}, {38, "L"}, {39, "SEMICOLON"}, {42, "LSHIFT"}, {43, "BACKSLASH"}, {44, "Z"},
    {45, "X"}, {46, "C"}, {47, "V"}, {48, "B"}, {49, "N"}, {50, "M"}, {51, "COMMA"}, {52, "PERIOD"},
    {53, "SLASH"}, {54, "RSHIFT"}, {55, "MULTIPLY"}, {56, "LALT"}, {57, "SPACE"}, {58, "CAPSLOCK"},
    {59, "F1"}, {60, "F2"}, {61, "F3"}, {62, "F4"}, {63, "F5"}, {64, "F6"}, {65, "F7"}, {66, "F8"},
    {67, "F9"}, {68, "F10"}, {70, "SCROLL"}, {71, "NUMPAD7"}, {72, "NUMPAD8"}, {73, "NUMPAD9"},
    {74, "SUBTRACT"}, {75, "NUMPAD4"}, {76, "NUMPAD5"}, {77, "NUMPAD6"}, {78, "ADD"}, {79, "NUMPAD1"},
    {80, "NUMPAD2"}, {81, "NUMPAD3"}, {82, "NUMPAD0"}, {83, "DECIMAL"}, {87, "F11"}, {88, "F12"},
    {125, "YEN"}, {144, "PREVTRACK"}, {145, "AT"}, {146, "COLON"}, {156, "NUMPADENTER"}, {157, "RCONTROL"},
    {181, "DIVIDE"}, {183, "SYSRQ"}, {184, "RALT"}, {197, "PAUSE"}, {199, "HOME"}, {200, "UP"},
    {201, "PGUP"}, {203, "LEFT"}, {205, "RIGHT"}, {207, "END"}, {208, "DOWN"}, {209, "PGDN"},
    {210, "INSERT"}, {211, "DELETE"},
};

// True on every frame of a hold, so whatever it triggers must be harmless when repeated.
bool AnyHeld(const MenuDeviceInput& in) { return in.padButton > 0 || in.key > 0; }

}  // namespace

int16_t UpdateConfigPage(const MenuDeviceInput& in) {
    const int16_t row = MenuCursor[kMenuConfig];
    if (MenuActionPressed(kActionShot) && row >= kConfigPadRow && row <= kConfigReturnRow) {
        if (row == kConfigPadRow || row == kConfigKeyRow) {
            MenuState = row == kConfigPadRow ? kMenuPadConfig : kMenuKeyConfig;
            // MenuState already names the page being entered, so this resets that page's cursor
            // and leaves the configuration page on its row for the way back.
            MenuCursor[MenuState] = 0;
            // The key that confirmed is still down on the key page's first frame: not a choice.
            LastConfigKey = static_cast<int16_t>(in.key);
        } else {
            SaveKeyConfig();
            MenuState = kMenuMain;
        }
        return 1;
    }
    if (MenuActionPressed(kActionJump)) {
        RequestSound(kSoundCancel);
        MenuState = kMenuMain;
        return 1;
    }
    return 3;
}

int16_t UpdatePadConfigPage(const MenuDeviceInput& in) {
    const int16_t row = MenuCursor[kMenuPadConfig];
    // Holding the button repeats this each frame without harm: after the first pass the row
    // already has the value and no other row shares it.
    if (in.padButton > 0 && row >= 0 && row < kPadBindingCount) {
        const int32_t old = PadBinding[row];
        PadBinding[row] = in.padButton;
        // A button serves one action: the row that had it takes the one given up.
        for (int other = 0; other < kPadBindingCount; ++other) {
            // With the defaults 4, 5, 6, 8, pressing 6 on row 0 gives 6, 5, 4, 8, so no action
            // loses its button.
            if (other != row && PadBinding[other] == in.padButton) {
                PadBinding[other] = old;
                break;
            }
        }
        return 1;
    }
    if (row == kPadDefaultRow && AnyHeld(in)) {
        for (int i = 0; i < kPadBindingCount; ++i) PadBinding[i] = kDefaultPadBinding[i];
        return 1;
    }
    if (row == kPadReturnRow && AnyHeld(in)) {
        // The configuration page acts on fresh presses only, so the button still held here does
        // not confirm anything there.
        MenuState = kMenuConfig;
        return 1;
    }
    return kPadReturnRow + 1;
}

int16_t UpdateKeyConfigPage(const MenuDeviceInput& in) {
    const int16_t row = MenuCursor[kMenuKeyConfig];
    // A key that was already down when the last idle frame ended is ignored, so a key held while
    // the cursor moves does not bind itself to the next row.
    if (in.key > 0 && in.key != LastConfigKey && row >= 0 && row < kKeyRowCount) {
        int32_t& binding = KeyBinding[kBindingOfKeyRow[row]];
        const int32_t old = binding;
        binding = in.key;
        for (int other = 0; other < kKeyRowCount; ++other) {
            int32_t& theirs = KeyBinding[kBindingOfKeyRow[other]];
            // With the defaults, pressing 45 on the SHOT row gives SHOT 45 and hands 44 to JUMP.
            if (other != row && theirs == in.key) {
                theirs = old;
                break;
            }
        }
        return 1;
    }
    if (row == kKeyDefaultRow && AnyHeld(in)) {
        for (int r = 0; r < kKeyRowCount; ++r) KeyBinding[kBindingOfKeyRow[r]] = kDefaultKeyOfRow[r];
        return 1;
    }
    if (row == kKeyReturnRow && AnyHeld(in)) {
        MenuState = kMenuConfig;
        return 1;
    }
    // Reached only when nothing was done this frame. A key just bound is therefore not recorded
    // while held: the same value is written again and 1 returned, which keeps the cursor still
    // until release.
    LastConfigKey = static_cast<int16_t>(in.key);
    return kKeyReturnRow + 1;
}

void DrawConfigPage() {
    DrawTitleBackdrop(120);
    DrawFontText(280, 195, "CONFIG", kTextAdvance);
    DrawFontText(280, 240, "PAD CONFIG", kTextAdvance);
    DrawFontText(280, 265, "KEY CONFIG", kTextAdvance);
    DrawFontText(280, 290, "RETURN", kTextAdvance);
    DrawRowCursor(MenuCursor[kMenuConfig]);
}

void DrawPadConfigPage() {
    DrawTitleBackdrop(120);
    DrawFontText(280, 195, "CONFIG", kTextAdvance);
    for (int row = 0; row < kPadBindingCount; ++row) {
        // DEFAULT and RETURN continue this spacing: row 4 falls at 340 and row 5 at 365, where
        // DrawRowCursor expects them.
        const int y = 240 + 25 * row;
        DrawFontText(280, y, kPadRowNames[row], kTextAdvance);
        // One cell shows only the last digit; taking it here keeps a damaged binding's value
        // from overflowing on the way.
        const int64_t button = static_cast<int64_t>(PadBinding[row]) - kFirstButtonBit;
        DrawFontNumber(480, y, static_cast<int>(button % 10), 1, kTextAdvance);
    }
    DrawFontText(280, 340, "DEFAULT", kTextAdvance);
    DrawFontText(280, 365, "RETURN", kTextAdvance);
    DrawRowCursor(MenuCursor[kMenuPadConfig]);
}

void DrawKeyConfigPage() {
    DrawTitleBackdrop(120);
    DrawFontText(180, 160, "KEY CONFIG", kTextAdvance);
    for (int row = 0; row < kKeyRowCount; ++row) {
        const int y = 200 + 20 * row;
        DrawFontText(180, y, kKeyRowNames[row], kTextAdvance);
        DrawKeyName(380, y, KeyBinding[kBindingOfKeyRow[row]]);
        // Eight blanks of 14 pixels put the note's first letter at x 492.
        if (row < 4) DrawFontText(380, y, kArrowNotes[row], kTextAdvance);
    }
    DrawFontText(180, 380, "DEFAULT", kTextAdvance);
    DrawFontText(180, 400, "RETURN", kTextAdvance);
    // Rows here are 20 pixels apart from y 200, so the page places its own mark instead of calling
    // DrawRowCursor; row 10, RETURN, gives 400.
    DrawFontText(160, 200 + 20 * MenuCursor[kMenuKeyConfig], ">", kTextAdvance);
}

// Searches the table from the start and draws nothing for a code it does not list, leaving the
// name blank.
void DrawKeyName(int x, int y, int32_t code) {
    for (const KeyName& k : kKeyNames) {
        if (k.code == code) {
            DrawFontText(x, y, k.name, kTextAdvance);
            return;
        }
    }
}
