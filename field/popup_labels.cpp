// The short picture labels over the play field: bonuses, time gained, danger, units lost and started.
#include "field/items.h"

#include "field/player_state.h"
#include "field/world_draw.h"
#include "frame/angle_math.h"
#include "frame/assets.h"

PopupLabelRecord PopupLabelTable[kPopupLabelCount];

namespace {
constexpr int32_t kCounterWrap = 65535;
constexpr int32_t kLabelDanger = 12;
constexpr int32_t kLabelFirstUnit = 15;
constexpr int32_t kLabelLastUnit = 24;

// The danger label rests this far inside the view's right edge and slides in from 300 pixels further right.
constexpr double kDangerRestInset = 145;
constexpr double kDangerSlideFrom = 300;
constexpr double kDangerSlideStep = 12;
constexpr double kDangerDrop = 120;
// Unit labels hang this far above the craft.
constexpr double kUnitLabelRise = 80;

// The long labels blink from this frame and go after the second; the short ones rise, then do the same.
constexpr int32_t kLongBlinkFrom = 80;
constexpr int32_t kLongLastFrame = 96;
constexpr int32_t kShortBlinkAfter = 48;
constexpr int32_t kShortLastFrame = 60;

double DangerRestX() { return -ScrollX + 640 - kDangerRestInset; }

void StartLabel(PopupLabelRecord& label, int16_t marginX, int16_t marginY) {
    label.state = 2;
    label.frameCounter = 0;
    label.viewMarginX = marginX;
    label.viewMarginY = marginY;
    label.blink = 0;
}

void BlinkAndEnd(PopupLabelRecord& label, bool blinking, bool over) {
    if (blinking) label.blink = static_cast<int16_t>(label.blink == 0 ? 1 : 0);
    if (over) label.state = 0;
}
}  // namespace

int16_t FindFreePopup() {
    for (int16_t i = 0; i < kPopupLabelCount; ++i)
        if (PopupLabelTable[i].state == 0) return i;
    return -1;
}

// A negative kind is how callers say "no label"; a ninth label while eight show is dropped.
void ShowPopup(int16_t kind, double x, double y) {
    if (kind < 0) return;
    int16_t slot = FindFreePopup();
    if (slot < 0) return;
    PopupLabelRecord& label = PopupLabelTable[slot];
    label.state = 1;
    label.frameCounter = 0;
    label.kind = kind;
    label.x = x;
    label.y = y;
}

void UpdatePopup(int16_t slot) {
    if (slot < 0 || slot >= kPopupLabelCount) return;
    PopupLabelRecord& label = PopupLabelTable[slot];
    label.frameCounter = (label.frameCounter + 1) % kCounterWrap;
    if (label.kind == kLabelDanger) {
        if (label.state == 1) {
            StartLabel(label, 145, 35);
            label.x = DangerRestX() + kDangerSlideFrom;
            label.y += kDangerDrop;
        }
        if (label.state != 2) return;
        // Once arrived it keeps its place on the screen however the view scrolls.
        label.x -= kDangerSlideStep;
        if (DangerRestX() > label.x) label.x = DangerRestX();
        BlinkAndEnd(label, label.frameCounter >= kLongBlinkFrom, label.frameCounter > kLongLastFrame);
    } else if (label.kind >= kLabelFirstUnit && label.kind <= kLabelLastUnit) {
        if (label.state == 1) StartLabel(label, 120, 120);
        if (label.state != 2) return;
        label.x = PlayerState.x;
        label.y = PlayerState.y - kUnitLabelRise;
        BlinkAndEnd(label, label.frameCounter >= kLongBlinkFrom, label.frameCounter > kLongLastFrame);
    } else {
        if (label.state == 1) StartLabel(label, 35, 13);
        if (label.state != 2) return;
        if (label.frameCounter % 2 == 0) label.y -= 1;
        BlinkAndEnd(label, label.frameCounter > kShortBlinkAfter, label.frameCounter > kShortLastFrame);
    }
}

void DrawPopupLabels() {
    for (const PopupLabelRecord& label : PopupLabelTable) {
        if (label.state <= 1 || label.blink != 0) continue;
        if (IsOffScreenXY(label.x, label.y, label.viewMarginX, label.viewMarginY)) continue;
        int32_t picture = label.kind >= 0 && label.kind < kPopupImageCount ? PopupImageTable[label.kind] : 0;
        DrawWorldSprite(label.x, label.y, 1, 0, picture, 1, 0);
    }
}
