// What the SDL2 backend's files share: the window, the software-drawn frame, and the hooks by
// which the window's message pump reaches input, sound, pictures and text.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace sdl_backend {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

extern SDL_Window* window;

// The frame (sdl_frame.cpp): every draw of a frame goes into one 640x480 picture in memory,
// 0x00RRGGBB per pixel, rows top to bottom; PresentScreen shows it once.
bool StartFrame();
void StopFrame();
bool FrameStarted();
// The frame's pixels, cleared first when a clear is pending. Null before the library starts.
uint32_t* FramePixels();
// Clearing is put off until something draws, reads or presents the frame, so that a frame
// nothing draws (fast-forward, playback nobody watches) costs no clear at all.
void RequestClear();

// Showing the frame in the window (sdl_present.cpp): chosen once at start-up and logged.
bool StartPresenter();
void StopPresenter();
int PresentFrame();

// A full-screen window that no window manager made full screen is made so, or else a window,
// so that the picture fits what is on screen (sdl_x11.cpp).
void MatchFullScreenToTheRealWindow();

// Input (sdl_input.cpp).
void InitInput();
void HandleInputEvent(const SDL_Event& event);
void ReleaseAllKeys();
void ShutdownInput();

// Sound (sdl_sound.cpp).
void InitAudio();
void PauseAudio(bool paused);
void UpdateAudio();
void ShutdownAudio();

// Pictures and drawing (sdl_picture.cpp, sdl_draw.cpp).
// Frees every picture; the next library starts with the default draw settings.
void ShutdownPictures();
void ForgetDrawState();
// After a clear: the game's clip rectangle applies again (its blend, brightness and filter
// settings hold until the game changes them, across frames).
void ResetDrawState();

// Default-font text (sdl_text.cpp).
void ShutdownText();

}  // namespace sdl_backend

// Script files still open at exit (common/textfile.cpp).
void CloseAllReadFiles();
