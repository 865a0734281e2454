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
struct PictureView {
    SDL_Texture* keyed;   // for draws with the transparent flag
    SDL_Texture* opaque;  // for draws without it
    SDL_Rect rect;        // the picture's pixels within both textures
    int textureWidth, textureHeight;
};
// False for 0, -1, deleted and unknown handles.
bool FindPicture(int handle, PictureView& view);
// Frees every picture; the next library starts with the default draw settings.
void ShutdownPictures();
void ForgetDrawState();
// After a clear: the game's clip rectangle applies again (its blend, brightness and filter
// settings hold until the game changes them, across frames).
void ResetDrawState();
// Readies a texture for a draw under the game's current blend mode, strength, brightness and
// filter, and the renderer's clip; false when the clip leaves nothing to draw. For other
// drawing files (text) that should look like the pictures.
bool PrepareTextureDraw(SDL_Texture* texture, bool transparent);

// Default-font text (sdl_text.cpp).
void ShutdownText();

}  // namespace sdl_backend

// Script files still open at exit (common/textfile.cpp).
void CloseAllReadFiles();
