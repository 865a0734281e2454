// The presented picture in the window: whole multiples pixel-exact, the rest smoothed to fit,
// black bars around, at every window size. Both ways of presenting in software are checked:
// SDL's window framebuffer (the dummy driver) and the pictures shared with an X server (a
// server of the test's own), read back from the window.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_x11_present.h"
#include "platform/window.h"
#include "tests/support/work_folder.h"

namespace {

using sdl_backend::kScreenHeight;
using sdl_backend::kScreenWidth;

// A 1-pixel checker of two colours that no smoothing can leave as they are.
uint32_t Checker(int x, int y) { return ((x + y) & 1) ? 0xFFFFFFu : 0x2040C0u; }

// What the window shows, w x h pixels, 0x00RRGGBB.
struct Shown {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
    // Pixels outside the box (x, y, bw, bh) that are not black.
    int LitOutside(int x, int y, int bw, int bh) const {
        int lit = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if ((i < x || i >= x + bw || j < y || j >= y + bh) && At(i, j) != 0) ++lit;
        return lit;
    }
};

// An X server of the test's own; it picks a free display number and tells it through a pipe.
class OwnXServer {
public:
    OwnXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // Not in the test's folder, which goes away while the server still runs.
            if (chdir("/") != 0) _exit(127);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "2048x1600x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~OwnXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

class PresentTest : public ::testing::TestWithParam<bool> {
protected:
    bool UnderX() const { return GetParam(); }

    void SetUp() override {
        if (UnderX()) {
            server_ = std::make_unique<OwnXServer>();
            ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
            setenv("DISPLAY", server_->display().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            // The test main names SDL's software renderer; the game never does. Without this,
            // SDL would try OpenGL behind that renderer's framebuffer, and with no session bus
            // its D-Bus would start one.
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
            setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        }
        ChangeWindowMode(1);
        SetWindowResizable(1, 1);
        ASSERT_EQ(InitLibrary(), 0) << SDL_GetError();
        // The shared pictures under X, SDL's framebuffer on the dummy driver.
        EXPECT_EQ(sdl_backend::X11PresentActive(), UnderX());
    }
    void TearDown() override {
        EndLibrary();
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    static void Fill(uint32_t (*colour)(int, int)) {
        ClearDrawTarget();
        uint32_t* frame = sdl_backend::FramePixels();
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) frame[y * kScreenWidth + x] = colour(x, y);
    }

    // Presents the checker in a window of w x h pixels and answers what the window shows.
    Shown PresentChecker(int w, int h) {
        SDL_SetWindowPosition(sdl_backend::window, 0, 0);
        SDL_SetWindowSize(sdl_backend::window, w, h);
        Fill(Checker);
        EXPECT_EQ(PresentScreen(), 0);
        return Read();
    }

    Shown Read() const {
        Shown shown;
        if (!UnderX()) {
            SDL_Surface* s = SDL_GetWindowSurface(sdl_backend::window);
            if (!s) return shown;
            shown.w = s->w;
            shown.h = s->h;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    shown.pixels.push_back(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF);
            return shown;
        }
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(sdl_backend::window, &info)) return shown;
        Display* d = info.info.x11.display;
        XSync(d, False);  // everything presented has reached the window
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, info.info.x11.window, &a)) return shown;
        XImage* image = XGetImage(d, info.info.x11.window, 0, 0, static_cast<unsigned>(a.width),
                                  static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!image) return shown;
        shown.w = a.width;
        shown.h = a.height;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) shown.pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return shown;
    }

    std::unique_ptr<OwnXServer> server_;
    WorkFolder folder_;
};

struct ExactCase {
    int w, h, scale, x, y;
};

TEST_P(PresentTest, WholeMultiplesArePixelExactWithBlackBars) {
    for (const ExactCase& c : {ExactCase{640, 480, 1, 0, 0}, ExactCase{1280, 960, 2, 0, 0},
                               ExactCase{1400, 960, 2, 60, 0}, ExactCase{1920, 1500, 3, 0, 30},
                               ExactCase{640, 480, 1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Shown s = PresentChecker(c.w, c.h);
        ASSERT_EQ(s.w, c.w);
        ASSERT_EQ(s.h, c.h);
        int wrong = 0;
        for (int y = 0; y < kScreenHeight * c.scale; ++y)
            for (int x = 0; x < kScreenWidth * c.scale; ++x)
                wrong += s.At(c.x + x, c.y + y) != Checker(x / c.scale, y / c.scale);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(s.LitOutside(c.x, c.y, kScreenWidth * c.scale, kScreenHeight * c.scale), 0);
    }
}

TEST_P(PresentTest, OtherSizesAreSmoothedToFitInsideBlackBars) {
    // 1000 x 700: twice over the width would not fit, so the whole multiple is 1, smoothed up to
    // 933 x 700 and centred; 500 x 500: smoothed down to 500 x 375.
    struct FitCase {
        int w, h, x, y, fw, fh;
    };
    for (const FitCase& c : {FitCase{1000, 700, 33, 0, 933, 700}, FitCase{500, 500, 0, 62, 500, 375}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Shown s = PresentChecker(c.w, c.h);
        ASSERT_EQ(s.w, c.w);
        ASSERT_EQ(s.h, c.h);
        EXPECT_EQ(s.LitOutside(c.x, c.y, c.fw, c.fh), 0);
        // The picture fills its box to the edges: no black seam inside it, no corner cut off.
        for (int y : {c.y, c.y + c.fh / 2, c.y + c.fh - 1})
            for (int x : {c.x, c.x + c.fw / 2, c.x + c.fw - 1}) EXPECT_NE(s.At(x, y), 0u) << x << "," << y;
    }
}

// Presents follow each other without waiting for the server: whatever was presented last is
// what the window shows, frame after frame, whichever of the pictures it went through.
TEST_P(PresentTest, TheLastPresentedFrameIsShown) {
    SDL_SetWindowPosition(sdl_backend::window, 0, 0);
    SDL_SetWindowSize(sdl_backend::window, 640, 480);
    static int frame = 0;
    auto numbered = [](int x, int y) -> uint32_t {
        return static_cast<uint32_t>(frame * 0x010305 + x + y * 7) & 0xFFFFFF;
    };
    for (int run : {1, 2, 3, 7}) {
        for (int i = 0; i < run; ++i) {
            ++frame;
            Fill(numbered);
            ASSERT_EQ(PresentScreen(), 0);
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Shown s = Read();
        ASSERT_EQ(s.w, 640);
        int wrong = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) wrong += s.At(x, y) != numbered(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

std::string WayName(const ::testing::TestParamInfo<bool>& p) { return p.param ? "SharedWithX" : "SdlFramebuffer"; }
INSTANTIATE_TEST_SUITE_P(Ways, PresentTest, ::testing::Values(false, true), WayName);

}  // namespace
