// Replays: the input of a whole START run, one byte per play frame, kept, saved and played back.
#pragma once
#include <cstdint>

#include "frame/options.h"

// Byte 0 holds the carried units, byte f the action bits of play frame f.
constexpr int32_t kReplayBufferSize = 360000;
extern uint8_t ReplayInput[kReplayBufferSize];
// The byte of the current play frame.
extern int32_t ReplayFrame;

// The word naming each difficulty in replay folders and file names.
extern const char* const DifficultyWord[kDifficultyCount];

// Fills ReplayInput from a replay file; bytes the file does not hold read as '0'.
void LoadReplayFile(const char* path);
// Writes ReplayInput under the current difficulty and the run's final score.
void SaveReplayFile(int32_t score);

// The viewer's controls during playback, run first in every play frame.
int16_t ReplayControls();
// 2 while JUMP is held, else 1 while SHOT is held, else 0, from the devices themselves.
int ReadReplayControls();
