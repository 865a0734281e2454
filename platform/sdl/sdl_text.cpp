#include "platform/text.h"

#include "platform/sdl/sdl_internal.h"

// Stand-in until default-font text lands: text is not drawn.
namespace sdl_backend {
void ShutdownText() {}
}  // namespace sdl_backend

int SetTextSize(int) { return 0; }
int SetTextThickness(int) { return 0; }
int DrawTextString(int, int, const char*, unsigned, unsigned) { return 0; }
