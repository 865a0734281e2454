// Sound effects, started together at the end of each frame, and the music of the loaded set.
#pragma once
#include <cstdint>

constexpr int kSoundEffectCount = 49;
constexpr int kMusicSlotCount = 4;

// Effect handles, this frame's requests and the frames before each may sound again.
extern int32_t SeHandle[kSoundEffectCount];
extern uint8_t SeRequest[kSoundEffectCount];
extern int16_t SeCooldown[kSoundEffectCount];

// The loaded music set: a handle and a play type (1 once, 3 looped) per slot.
extern int32_t MusicHandle[kMusicSlotCount];
extern int32_t MusicPlayType[kMusicSlotCount];
// -1 while no set is loaded and while no slot plays.
extern int16_t MusicSet;
extern int16_t MusicSlot;

// Loads the 49 effects with their volumes; part of loading the resident set.
void LoadSoundEffects();

void ClearSoundRequests();
void RequestSound(int16_t effect);
void PlayRequestedSounds();

void LoadMusicSet(int16_t set);
void PlayMusicSlot(int16_t slot);
void StopMusic();

// Every effect and music handle, at exit.
void ReleaseSounds();
