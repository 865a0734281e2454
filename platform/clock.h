// Millisecond clock.
#pragma once

// Milliseconds, 31 bits: wraps from 0x7FFFFFFF to 0.
int GetMillisecondCount(int unused);
// Gives the processor away for about that many milliseconds.
void SleepMilliseconds(int ms);
