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
    for (int i = 0; i < kSoundEffectCount; ++i) SeRequest[i] = 0;
}

void RequestSound(int16_t effect) {
    if (effect < 0 || effect >= kSoundEffectCount || SeCooldown[effect] != 0) return;
    SeRequest[effect] = 1;
    SeCooldown[effect] = (effect == 5 || effect == 20) ? 8 : effect == 8 ? 6 : 4;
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
