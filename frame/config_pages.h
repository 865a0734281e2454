// The configuration page with its pad and key pages: the title menu's steps for pages 4, 8
// and 9, and the helpers the menu's pages share.
#pragma once
#include <cstdint>

// What the menu reads from the devices at the start of each frame. Both are held states, not
// presses: a held button or key keeps acting on the pages that take any of them.
struct MenuDeviceInput {
    int32_t padButton;  // 4 to 11 for the lowest of the buttons 1 to 8 held, else 0
    int32_t key;        // the first bindable key held, else 0
};

// An action pressed this frame (its hold count is 1).
bool MenuActionPressed(int action);
// The title picture behind a page, opaque, at the given brightness.
void DrawTitleBackdrop(int brightness);
// The cursor mark of the pages whose rows stand 25 pixels apart from y 240.
void DrawRowCursor(int16_t row);

// Each returns the page's row count for the common cursor step (1 when the cursor must not move).
int16_t UpdateConfigPage(const MenuDeviceInput& in);
int16_t UpdatePadConfigPage(const MenuDeviceInput& in);
int16_t UpdateKeyConfigPage(const MenuDeviceInput& in);

void DrawConfigPage();
void DrawPadConfigPage();
void DrawKeyConfigPage();
