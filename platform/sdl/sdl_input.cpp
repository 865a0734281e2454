#include "platform/input.h"

#include <cstring>

#include "platform/sdl/sdl_internal.h"

// Stand-in until keyboard and pad reading land: nothing is ever held.
namespace sdl_backend {
void InitInput() {}
void HandleInputEvent(const SDL_Event&) {}
void ReleaseAllKeys() {}
void ShutdownInput() {}
}  // namespace sdl_backend

int GetKeyboardSnapshot(unsigned char* buffer) {
    std::memset(buffer, 0, 256);
    return 0;
}
int IsKeyDown(int) { return 0; }
int GetPadButtons(int) { return 0; }
