// The screenshot key, pressed on the real backend, saves the frame just drawn.
#include "frame/screenshot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/frame_loop.h"
#include "frame/options.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "tests/support/work_folder.h"

namespace {

void PushKey(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

uint32_t Le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

// One frame's input, a drawn dot, and the screenshot step.
void DrawnFrame() {
    ASSERT_TRUE(BeginFrame());
    DrawRectangle(5, 0, 6, 1, MakeColor(10, 20, 30), 1);
    TakeScreenshot();
}

TEST(ScreenshotIntegrationTest, KeyPressSavesTheDrawnFrameAndTheCounterAtShutDown) {
    WorkFolder folder;
    folder.Write("Option/savess.dat", "7\r\n");
    ASSERT_EQ(InitLibrary(), 0);
    InitSettings();

    PushKey(SDL_SCANCODE_V, true);  // SCREEN SHOT by default
    DrawnFrame();
    DrawnFrame();  // still held: no second file
    PushKey(SDL_SCANCODE_V, false);
    DrawnFrame();

    const std::string bmp = folder.Read("ScreenShots/SS0007.bmp");
    ASSERT_EQ(bmp.size(), 54u + 640 * 480 * 3);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bmp, 18), 640u);
    EXPECT_EQ(Le32(bmp, 22), 480u);
    EXPECT_EQ(bmp[28], 24);
    // The top row is the file's last; pixels are stored blue, green, red.
    const size_t dot = 54 + 640 * 3 * 479 + 5 * 3;
    EXPECT_EQ(bmp.substr(dot, 3), std::string("\x1e\x14\x0a", 3));
    EXPECT_FALSE(folder.Exists("ScreenShots/SS0008.bmp"));

    ShutDown();
    EXPECT_EQ(folder.Read("Option/savess.dat"), "8\r\n");
}

}  // namespace
