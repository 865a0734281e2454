#include "frame/screenshot.h"

#include <sys/stat.h>

#include <cstdio>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/options.h"
#include "platform/screenshot.h"

int32_t ScreenshotCounter = 0;

namespace {

constexpr const char* kCounterFile = "Option/savess.dat";
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Names taken by earlier screenshots are skipped, at most this many in one frame, so that a
// crowded folder costs a frame no more than a few milliseconds.
constexpr int kNameTriesPerShot = 1000;

// The counter is written back only once it has been read: a program ending before its
// settings were loaded must not number the next screenshots from 0 again.
bool counterLoaded = false;

// The counter's next value; after the largest one screenshots switch off.
int32_t Advance(int32_t counter) { return counter == INT32_MAX ? -1 : counter + 1; }

// Anything at all under the name counts as taken, a dangling link too.
bool NameTaken(const char* name) {
    struct stat st;
    return lstat(name, &st) == 0;
}

}  // namespace

void TakeScreenshot() {
    if (IsConfigMenu()) return;
    if (GetButtonCount(static_cast<uint32_t>(ButtonOfAction[kActionScreenShot])) != 1) return;
    // Room for "ScreenShots/SS" and any counter value.
    char name[40];
    for (int tries = 0;; ++tries) {
        if (ScreenshotCounter < 0 || tries == kNameTriesPerShot) return;
        std::snprintf(name, sizeof name, "ScreenShots/SS%04d.bmp", static_cast<int>(ScreenshotCounter));
        if (!NameTaken(name)) break;
        // The counter of an earlier run was not saved: never write over its screenshots.
        ScreenshotCounter = Advance(ScreenshotCounter);
    }
    // The counter moves on whether or not the save succeeds.
    ScreenshotCounter = Advance(ScreenshotCounter);
    SaveScreenRegion(0, 0, kScreenWidth, kScreenHeight, name, 0, 80, 1, -1);
}

void LoadScreenshotCounter() {
    ReadOptionFile(kCounterFile, ScreenshotCounter);
    counterLoaded = true;
}

void SaveScreenshotCounter() {
    if (!counterLoaded) return;
    WriteOptionFile(kCounterFile, ScreenshotCounter);
}
