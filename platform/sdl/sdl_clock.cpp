/*
 * Reads SDL's tick count and sleeps through SDL_Delay.
 */
#include "platform/clock.h"

#include <SDL.h>

// Keeping 31 bits means the count is never negative; it starts again from 0 after about 24.8 days.
int GetMillisecondCount(int) { return static_cast<int>(SDL_GetTicks64() & 0x7FFFFFFF); }

void SleepMilliseconds(int ms) { SDL_Delay(ms > 0 ? static_cast<Uint32>(ms) : 0); }
