// What the SDL2 backend's files share: the window, the renderer and the back buffer, and the
// hooks by which the window's message pump reaches input, sound, pictures and text.
#pragma once
#include <SDL.h>

namespace sdl_backend {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

extern SDL_Window* window;
extern SDL_Renderer* renderer;
// The 640x480 target all drawing goes to; PresentScreen scales it to the window.
extern SDL_Texture* backBuffer;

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
void ShutdownPictures();
void ResetDrawState();

// Default-font text (sdl_text.cpp).
void ShutdownText();

}  // namespace sdl_backend

// Script files still open at exit (common/textfile.cpp).
void CloseAllReadFiles();
