#include "frame/story_demo.h"

#include <cstring>

#include "frame/angle_math.h"
#include "frame/cutscenes.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/scene_sets.h"
#include "frame/sound.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "platform/textfile.h"

int16_t DemoPortrait[kDemoSlotEntries] = {};
int16_t DemoExpression[kDemoSlotEntries] = {};
int16_t DemoFade[kDemoSlotEntries] = {};
int16_t DemoSpeaker = 0;
char DemoTextLines[kDemoTextLineCount][kDemoTextLineSize] = {};

const int16_t DemoExpressionX[kDemoCharacterCount] = {79, 65, 87, 61, 77, 68};
const int16_t DemoExpressionY[kDemoCharacterCount] = {35, 162, 36, 21, 44, 61};
// Character 1 never leaves.
const int16_t DemoAbsentCode[kDemoCharacterCount] = {8, -99, 6, 6, 8, 6};
const int16_t DemoSlotX[2][4] = {{-20, 168, 366, 0}, {-80, 50, 190, 392}};

namespace {

constexpr int32_t kPageFrames = 600;
// A page is read 10 frames into its 600, and its speech shows from then on.
constexpr int32_t kPageReadFrame = 10;
constexpr int16_t kEndPage = 9999;
constexpr int16_t kFullFade = 255;
constexpr int16_t kFadePerFrame = 25;
// Slot 3 of the closing demo is the craft: from 1000 on its fade counts its climb, and from
// 1600 on (600 pixels up) it is out of sight. The count stops there, so that it can never wrap
// round and set off the take-off again.
constexpr int16_t kTakeOffFade = 1000;
constexpr int16_t kGoneFade = 1600;
constexpr int kCraftSlot = 3;
// The alternative expression row of the craft's pilot.
constexpr int kCraftExpressionRow = 6;
constexpr int kPortraitY = 53;
constexpr int kJetFlameY = 598;
constexpr int kJetFlameCells = 4;
constexpr int kTextX = 148;
constexpr int kTextY = 36;
constexpr int kTextLineGap = 31;

// The story's last dialogue comes after the final stage.
bool IsClosingDemo() { return StageNumber > 6; }

bool Pressed(int binding) { return GetButtonCount(static_cast<uint32_t>(PadBinding[binding])) == 1; }

void EndDemo() {
    SceneId = IsClosingDemo() ? 3000 : 99;
    SceneFrame = 0;
    FreeDemoAssets();
}

// One page: the expressions, the speaker and three lines of speech. False when the script ends
// here, by its end page or in the middle of a page.
bool ReadPage() {
    int16_t code = 0;
    if (!ReadScriptNumber(code) || code == kEndPage) return false;
    if (IsClosingDemo()) {
        // The fourth digit picks the craft pilot's expression row, the fifth its expression.
        DemoExpression[0] = static_cast<int16_t>(code / 10000);
        DemoExpression[1] = static_cast<int16_t>(code / 1000 % 10);
        DemoExpression[2] = static_cast<int16_t>(code / 100 % 10);
        DemoExpression[3] = static_cast<int16_t>(code % 10);
        DemoExpression[4] = static_cast<int16_t>(code / 10 % 10);
    } else {
        DemoExpression[0] = static_cast<int16_t>(code / 100);
        DemoExpression[1] = static_cast<int16_t>(code / 10 % 10);
        DemoExpression[2] = static_cast<int16_t>(code % 10);
        DemoExpression[3] = 0;
        DemoExpression[4] = 0;
    }
    int16_t speaker = 0;
    if (!ReadScriptNumber(speaker)) return false;
    for (char* line : DemoTextLines)
        if (ReadTextLine(line, kDemoTextLineSize, ScriptFile) < 0) return false;
    DemoSpeaker = speaker;
    return SkipScriptLine();
}

int16_t TakeOffStep(int16_t v) {
    if (v >= 1050) return 5;
    if (v >= 1040) return 4;
    if (v >= 1030) return 3;
    if (v >= 1020) return 2;
    return 1;
}

void DrawExpression(int x, int y, int slot, bool mirrored) {
    if (slot < 0 || slot >= kSceneImageSlotCount) return;
    if (mirrored) {
        DrawImageMirrored(x, y, SceneImageSlots[slot], 1);
    } else {
        DrawImage(x, y, SceneImageSlots[slot], 1);
    }
}

// One portrait slot with its expression; moves the slot's fade on by a frame.
void DrawPortraitSlot(int b, bool closing) {
    const int c = DemoPortrait[b];
    if (c < 0 || c >= kDemoCharacterCount) return;
    const int j = DemoExpression[b] - 1;
    const int x = DemoSlotX[closing ? 1 : 0][b];
    const bool leaving = j == DemoAbsentCode[c];
    int16_t v = DemoFade[b];
    if (leaving) {
        if (b == kCraftSlot) {
            if (v < kTakeOffFade) v = kTakeOffFade;
        } else {
            v = ApproachShort(v, -kFadePerFrame, 0);
        }
    } else if (v < kTakeOffFade) {
        v = ApproachShort(v, kFadePerFrame, kFullFade);
    }
    if (v < kFullFade) {
        SetBlendMode(1, v);
    } else {
        SetBlendMode(0, 0);
    }
    const bool withExpression = j >= 0 && !leaving;
    const int ex = x + DemoExpressionX[c];
    const int ey = DemoExpressionY[c] + kPortraitY;
    if (closing && b == 2) {
        // The right-hand character of the closing demo faces the others.
        DrawImageMirrored(x, kPortraitY, WeaponFaceImages[c], 1);
        if (withExpression) DrawExpression(ex + 4, ey, kSceneImageRowLength * c + j, true);
    } else {
        const int rise = v < kTakeOffFade ? 0 : kTakeOffFade - v;
        if (v == kTakeOffFade) RequestSound(44);
        if (rise > kTakeOffFade - kGoneFade) {
            if (b == kCraftSlot) DrawImage(x, kJetFlameY + rise, CaptionImages[(SceneFrame / 3) % kJetFlameCells], 1);
            DrawImage(x, kPortraitY + rise, WeaponFaceImages[c], 1);
            if (withExpression) {
                const int row = b == kCraftSlot && DemoExpression[4] == 0 ? kCraftExpressionRow : c;
                DrawExpression(ex, ey + rise, kSceneImageRowLength * row + j, false);
            }
        }
    }
    if (v >= kTakeOffFade && v < kGoneFade) v = static_cast<int16_t>(v + TakeOffStep(v));
    DemoFade[b] = v;
}

void DrawSpeakerMark(bool closing) {
    switch (DemoSpeaker) {
        case 1000: DrawImage(111, 105, SpeechMarkImages[0], 1); break;
        case 100: DrawImage(closing ? 230 : 170, 105, SpeechMarkImages[0], 1); break;
        case 10: DrawImage(closing ? 330 : 300, 105, SpeechMarkImages[1], 1); break;
        case 1: DrawImage(closing ? 445 : 430, 105, SpeechMarkImages[2], 1); break;
        default: break;
    }
}

}  // namespace

void UpdateStoryDemo() {
    if (SceneFrame == 0) {
        int16_t n = 0;
        ReadScriptNumber(n);
        if (IsClosingDemo()) {
            // The fourth digit is read but shows nothing; slot 3 is always the craft's pilot.
            DemoPortrait[0] = static_cast<int16_t>(n / 1000);
            DemoPortrait[1] = static_cast<int16_t>(n / 100 % 10);
            DemoPortrait[2] = static_cast<int16_t>(n / 10 % 10);
            DemoPortrait[3] = 0;
            DemoPortrait[4] = static_cast<int16_t>(n % 10);
        } else {
            DemoPortrait[0] = static_cast<int16_t>(n / 100);
            DemoPortrait[1] = static_cast<int16_t>(n / 10 % 10);
            DemoPortrait[2] = static_cast<int16_t>(n % 10);
            DemoPortrait[3] = 0;
            DemoPortrait[4] = 0;
        }
        SkipScriptLine();
        std::memset(DemoTextLines, 0, sizeof DemoTextLines);
        for (int i = 0; i < kDemoSlotEntries; ++i) {
            DemoExpression[i] = 0;
            DemoFade[i] = kFullFade;
        }
        // So that the first page is read on this very frame.
        SceneFrame = kPageReadFrame - 1;
    }
    SceneFrame = SceneFrame + 1;
    if (SceneFrame % kPageFrames == kPageReadFrame && !ReadPage()) {
        EndDemo();
        return;
    }
    if (Pressed(0)) SceneFrame = (SceneFrame / kPageFrames + 1) * kPageFrames;
    if (Pressed(1)) EndDemo();
}

void DrawDemoScene() {
    if (SceneId != 5001) return;
    const bool closing = IsClosingDemo();
    DrawImage(0, 0, DemoBackground, 0);
    // Back to front; the craft stands in front of everyone.
    static const int kStageOrder[] = {1, 2, 0};
    static const int kClosingOrder[] = {2, 1, 0, 3};
    if (closing) {
        for (int b : kClosingOrder) DrawPortraitSlot(b, true);
    } else {
        for (int b : kStageOrder) DrawPortraitSlot(b, false);
    }
    SetBlendMode(0, 0);
    DrawImage(0, 0, ScenePicture, 1);
    const bool pageShowing = SceneFrame % kPageFrames >= kPageReadFrame;
    if (pageShowing) {
        DrawImage(75, 8, SpeechFrameImage, 1);
        DrawSpeakerMark(closing);
    }
    SetTextThickness(3);
    SetTextSize(16);
    if (!pageShowing) return;
    // Dark text with a light outline, the outline drawn one pixel round in every direction.
    const unsigned outline = MakeColor(213, 191, 172);
    const unsigned ink = MakeColor(106, 57, 5);
    static const int kOutline[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (int k = 0; k < kDemoTextLineCount; ++k) {
        const int y = kTextY + kTextLineGap * k;
        for (const auto& d : kOutline) DrawTextString(kTextX + d[0], y + d[1], DemoTextLines[k], outline, 0);
        DrawTextString(kTextX, y, DemoTextLines[k], ink, 0);
    }
}
