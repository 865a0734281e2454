#include "frame/cutscenes.h"

#include <cstring>

#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/scene_sets.h"
#include "frame/sound.h"
#include "frame/story_demo.h"
#include "platform/draw.h"
#include "platform/textfile.h"

CutsceneStateRecord CutsceneState = {};
FlyInStateRecord FlyInState = {};

namespace {

constexpr int kScriptLineSize = 64;
constexpr int16_t kEndRecord = 9999;
constexpr int32_t kFirstRecordFrame = 10;
// Pictures fade out over the last 40 frames of a record; a caption waits 10 frames.
constexpr int32_t kFadeOutFrames = 40;
constexpr int32_t kCaptionDelay = 10;
constexpr int16_t kFadeStep = 8;
constexpr int16_t kOverlayFadeFloor = -128;
constexpr int kSlideY = 110;

bool ShotOrJumpPressed() {
    return GetButtonCount(static_cast<uint32_t>(PadBinding[0])) == 1 ||
           GetButtonCount(static_cast<uint32_t>(PadBinding[1])) == 1;
}

// Reads the record that starts this frame; false when the script ends here, by its end record
// or by running out in the middle of a record.
bool StartRecord(CutsceneStateRecord& s) {
    s.recordIndex += 1;
    s.musicCount += 1;
    // The scene's music waits for the second record.
    if (s.musicCount == 1) PlayMusicSlot(0);
    if (!ReadScriptNumber(s.picture) || s.picture == kEndRecord) return false;
    if (!ReadScriptNumber(s.effect)) return false;
    if (s.effect > 1 && s.effect < 5) {
        s.fade = 0;
        s.overlayFade = kOverlayFadeFloor;
        s.fadeStep = 0;
    }
    return ReadScriptNumber(s.duration) && SkipScriptLine();
}

void UpdateSlideShow(int32_t exitScene, void (*freeSet)()) {
    CutsceneStateRecord& s = CutsceneState;
    if (SceneFrame == 0) {
        SkipScriptLine();
        s = CutsceneStateRecord{};
        s.nextFrame = kFirstRecordFrame;
        s.recordIndex = -2;
        s.musicCount = -1;
        s.overlayFade = kOverlayFadeFloor;
        std::memset(DemoTextLines, 0, sizeof DemoTextLines);
    }
    SceneFrame = SceneFrame + 1;
    bool ended = SceneFrame == s.nextFrame && !StartRecord(s);
    if (!ended) {
        const int32_t fadeOutFrom = s.nextFrame + s.duration - kFadeOutFrames;
        if (s.nextFrame < SceneFrame && SceneFrame < fadeOutFrom && s.effect > 0) {
            s.fadeStep = kFadeStep;
        } else if (SceneFrame > fadeOutFrom && s.effect > 0 && s.effect < 10) {
            s.fadeStep = -kFadeStep;
        }
        if (SceneFrame == s.nextFrame + s.duration - 1) s.nextFrame += s.duration;
        if (s.fadeStep > 0) {
            s.fade = ApproachShort(s.fade, s.fadeStep, 255);
            s.overlayFade = ApproachShort(s.overlayFade, s.fadeStep, 255);
        } else if (s.effect % 10 != 5) {
            // Effects ending in 5 hold their pictures up instead of letting them fade.
            s.fade = ApproachShort(s.fade, s.fadeStep, 0);
            s.overlayFade = ApproachShort(s.overlayFade, s.fadeStep, kOverlayFadeFloor);
        }
        ended = ShotOrJumpPressed();
    }
    if (ended) {
        SceneId = exitScene;
        SceneFrame = 0;
        freeSet();
    }
}

// The record's picture, and its caption from its 10th frame to its second-last.
void DrawSlide() {
    const CutsceneStateRecord& s = CutsceneState;
    if (s.picture >= 0 && s.picture < kSceneImageSlotCount) DrawImage(0, kSlideY, SceneImageSlots[s.picture], 1);
    if (SceneFrame >= s.nextFrame + kCaptionDelay && s.recordIndex >= 0 && s.recordIndex < kCaptionImageCount)
        DrawImage(130, 315, CaptionImages[s.recordIndex], 1);
}

}  // namespace

bool ReadScriptNumber(int16_t& value) {
    char line[kScriptLineSize] = "";
    if (ReadTextLine(line, kScriptLineSize, ScriptFile) < 0) return false;
    // Kept in 16 bits, as the scripts' values always were: larger ones wrap around.
    int32_t low = ParseScriptNumber(line) & 0xFFFF;
    value = static_cast<int16_t>(low >= 0x8000 ? low - 0x10000 : low);
    return true;
}

bool SkipScriptLine() {
    char line[kScriptLineSize];
    return ReadTextLine(line, kScriptLineSize, ScriptFile) >= 0;
}

int32_t ParseScriptNumber(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // Past the int range the value stays at its end, where atoi itself gives no answer.
    constexpr int64_t kLimit = static_cast<int64_t>(INT32_MAX) + 1;
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > kLimit) magnitude = kLimit;
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

void UpdateOpening() { UpdateSlideShow(1, FreeOpeningAssets); }

void DrawOpening() {
    if (SceneId != 2001) return;
    DrawSlide();
    const CutsceneStateRecord& s = CutsceneState;
    const int code = s.effect % 10;
    if (code < 1 || code > 9) return;
    // The overlay's three layers: its left piece and the piece that slides in from the left
    // follow overlayFade, the middle piece follows fade.
    const int overlay = code - 1;
    const int a = s.overlayFade > 0 ? s.overlayFade : 0;
    SetBlendMode(1, a);
    DrawImage(36, kSlideY, SceneImageSlots[kSceneImageRowLength + overlay], 1);
    DrawImage(s.fadeStep > 0 ? 282 + 3 * (a - 255) : 282, kSlideY, SceneImageSlots[3 * kSceneImageRowLength + overlay], 1);
    SetBlendMode(1, s.fade);
    DrawImage(229, kSlideY, SceneImageSlots[2 * kSceneImageRowLength + overlay], 1);
    SetBlendMode(0, 0);
}

void UpdateEnding() { UpdateSlideShow(1001, FreeEndingAssets); }

void DrawEnding() {
    if (SceneId != 3001) return;
    DrawSlide();
}

void UpdateTitleFlyIn() {
    FlyInStateRecord& s = FlyInState;
    if (SceneFrame == 0) {
        s.backY = 0;
        s.riseY = 580;
        s.frontY = 480;
        s.haloZoom = 0;
        s.logoZoom = 0;
        s.logoRise = 0;
        s.logoSpeed = 1;
    }
    SceneFrame = SceneFrame + 1;
    const int32_t f = SceneFrame;
    // The ground rises into view with the sky behind it at half its pace.
    if (s.frontY > 340) {
        s.frontY = static_cast<int16_t>(s.frontY - 1);
        if (f % 2 == 0) s.backY = static_cast<int16_t>(s.backY - 1);
    }
    if (s.riseY > 160) {
        s.riseY = static_cast<int16_t>(s.riseY - 3);
        if (f % 16 == 0) RequestSound(29);
    }
    // The logo then swells up and away, ever faster.
    if (f > 204) {
        if (f == 205) RequestSound(15);
        s.logoZoom = static_cast<int16_t>(s.logoZoom + s.logoSpeed);
        s.logoRise = static_cast<int16_t>(s.logoRise - 4 * s.logoSpeed);
        if (f % 2 == 0) s.logoSpeed = static_cast<int16_t>(s.logoSpeed + 1);
    }
    if (f > 205) s.haloZoom = static_cast<int16_t>(s.haloZoom + 2);
    if (f > 236 || ShotOrJumpPressed()) {
        SceneId = 2;
        SceneFrame = 0;
    }
}

void DrawTitleIntro() {
    if (SceneId != 2002 || SceneFrame <= 0) return;
    const FlyInStateRecord& s = FlyInState;
    // The craft shakes while it climbs.
    const int shake = s.riseY > 160 ? (SceneFrame / 4) % 3 : 0;
    DrawImage(0, s.backY, SceneImageSlots[4], 1);
    DrawImage(233 + shake, s.riseY + shake, SceneImageSlots[1], 1);
    DrawImage(0, s.frontY, SceneImageSlots[0], 1);
    // The zooms step by whole units.
    DrawImageRotated(256, 231, static_cast<double>(s.haloZoom / 10), 0.0, SceneImageSlots[2], 1, 0);
    DrawImageRotated(256, 231 + s.logoRise, static_cast<double>(s.logoZoom / 10), 0.0, SceneImageSlots[3], 1, 0);
}
