#include "frame/sound.h"

int32_t SeHandle[kSoundEffectCount] = {};
uint8_t SeRequest[kSoundEffectCount] = {};
int16_t SeCooldown[kSoundEffectCount] = {};

int32_t MusicHandle[kMusicSlotCount] = {};
int32_t MusicPlayType[kMusicSlotCount] = {};
int16_t MusicSet = -1;
int16_t MusicSlot = -1;

void LoadSoundEffects() {
    // Stand-in until this lands.
}

void ClearSoundRequests() {
    // Stand-in until this lands.
}

void RequestSound(int16_t) {
    // Stand-in until this lands.
}

void PlayRequestedSounds() {
    // Stand-in until this lands.
}

void LoadMusicSet(int16_t) {
    // Stand-in until this lands.
}

void PlayMusicSlot(int16_t) {
    // Stand-in until this lands.
}

void StopMusic() {
    // Stand-in until this lands.
}

void ReleaseSounds() {
    // Stand-in until this lands.
}
