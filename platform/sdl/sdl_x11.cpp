// Full screen on an X server without a window manager. SDL asks the window manager for full
// screen and from then on takes the window to be the size of the desktop; with no window manager
// to grant it, the window stays as it was made, and the picture, scaled for the desktop, shows
// cropped and zoomed. Such a window is made the desktop's size here, as a window manager would;
// when that does not take either, it goes back to a window, so that the picture fits what is
// really on screen.
#include "platform/sdl/sdl_internal.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace sdl_backend {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {
bool RealSize(const SDL_SysWMinfo& info, int& w, int& h) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return false;
    w = a.width;
    h = a.height;
    return true;
}
}  // namespace

void MatchFullScreenToTheRealWindow() {
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    int w = 0, h = 0, realW = 0, realH = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (!RealSize(info, realW, realH) || (realW == w && realH == h)) return;
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop) != 0) desktop = SDL_Rect{0, 0, w, h};
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, desktop.x, desktop.y,
                      static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSync(info.info.x11.display, False);
    if (RealSize(info, realW, realH) && realW == w && realH == h) return;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, realW, realH);
}
#else
void MatchFullScreenToTheRealWindow() {}
#endif

}  // namespace sdl_backend
