// Control of the recording fake platform used by unit tests. The game cannot tell it from the
// real one: tests script its input and clock here and read back what the game asked of it.
#pragma once
#include <string>
#include <vector>

namespace fake {

// Every platform call the game makes, in order, as "Name arg arg ..." (only while logging is on).
extern bool logging;
extern std::vector<std::string> calls;
void Record(const std::string& call);
// Count of logged calls whose text starts with prefix.
int CountCalls(const std::string& prefix);

// Window and frame.
extern bool questionAnswer;   // what the start-up question answers
extern int initResult;        // InitLibrary's result
extern int clearResult;       // ClearDrawTarget's result
extern bool windowClosed;     // PumpWindowMessages answers -1 once set
extern int presentCount;      // frames presented so far
extern int libraryEnded;      // EndLibrary calls

// Virtual clock: milliseconds since start; every reading advances it by msPerRead,
// sleeping advances it by the time slept.
extern long long nowMs;
extern int msPerRead;
extern long long sleptMs;

// Input, as it stands for the next reads.
extern unsigned char keys[256];
extern int padBits;

// Pictures: the handles that name a picture now, and a live handle's size (false otherwise).
// Loads read only the file's header, so sheets are cut and sub-images checked as for real.
int LiveImageCount();
bool ImageSize(int handle, int& width, int& height);

// Sound: files that exist as regular files get handles; a sound plays from PlaySoundHandle
// until it is stopped or deleted, or, played once, until EndSound says it has reached its end.
int SoundCount();                    // live handles
std::string SoundPath(int handle);   // "" when the handle names no sound
int SoundVolume(int handle);         // -1 when the handle names no sound
void EndSound(int handle);
void ResetSounds();

// The platform's random numbers: GetRandomInt answers the scripted values in turn (each held to
// 0 .. max), then 0 once they run out. It counts its calls and keeps the last max asked for.
extern std::vector<int> randomInts;
extern int randomCalls;
extern int lastRandomMax;
void ResetRandom();

// Back to the state of a new process.
void Reset();

}  // namespace fake
