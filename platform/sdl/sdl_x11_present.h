// Showing the software-drawn frame in an X window without waiting for the server
// (sdl_x11_present.cpp). SDL's own window framebuffer waits for the server after every frame
// (a round trip, whose reply Xlib's transport allocates); here two pictures in memory shared
// with the server take turns, and a one-pixel shared picture that the server writes after each
// put tells, without asking, when a picture may be drawn into again.
#pragma once
#include <cstdint>
#include <string>

typedef union pixman_image pixman_image_t;

namespace sdl_backend {

// A window-sized 32-bit x8r8g8b8 picture to draw the next present into.
struct PresentTarget {
    uint32_t* pixels = nullptr;
    int w = 0, h = 0;
    int pitch = 0;  // bytes per row
    pixman_image_t* image = nullptr;  // a view of the pixels, where one was made with them
};

// Sets the way up for the current window; false, with the reason in *why, where it cannot be
// used (another video driver, a remote server, no shared pictures, a visual of another format).
bool StartX11Present(std::string* why);
void StopX11Present();
bool X11PresentActive();
// The picture for the next present, of the window's current size, once the server is done with
// it; no pixels when the window has no area. False when no shared picture of that size can be
// had: the caller goes back to SDL's way.
bool X11PresentTarget(PresentTarget* target);
// Hands the picture to the server; returns at once.
int X11ShowTarget();

}  // namespace sdl_backend
