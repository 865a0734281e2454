// Replays: the input of a whole START run, one byte per play frame, kept, saved and played back.
#pragma once
#include <cstdint>

#include "frame/options.h"

// Byte 0 holds the carried units, byte f the action bits of play frame f.
constexpr int32_t kReplayBufferSize = 360000;
extern uint8_t ReplayInput[kReplayBufferSize];
// The byte of the current play frame.
extern int32_t ReplayFrame;

// Bits of the first byte: the extra units 1 to 4 carried (unit 0 always is).
constexpr int kReplayWeaponBits = 4;

// The word naming each difficulty in replay folders and file names.
extern const char* const DifficultyWord[kDifficultyCount];

// Fills ReplayInput from a replay file. Only a regular file of exactly one buffer is taken;
// anything else is refused with false, and a refused replay must not be played.
bool LoadReplayFile(const char* path);
// "replay/<word>/<name>" of a difficulty, as the replay list names it.
bool LoadSavedReplay(int16_t difficulty, const char* name);
// "dat/mihon<difficulty>.rpy", the attract demo of that difficulty.
bool LoadSampleReplay(int16_t difficulty);
// Writes ReplayInput as "replay/<word>/<word>_<score>.rpy" of the current difficulty. A name
// already taken is never overwritten: "<word>_<score>_<n>.rpy" with the first free n from 2 is
// used instead. False when nothing could be written (the game does not report it).
bool SaveReplayFile(int32_t score);

// The viewer's controls during playback, run first in every play frame.
int16_t ReplayControls();
// 2 while JUMP is held, else 1 while SHOT is held, else 0, from the devices themselves.
int ReadReplayControls();
