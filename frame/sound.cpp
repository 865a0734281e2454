/*
 * Plays the game's sound effects and music through the platform's sound handles. Effects go
 * through a queue: game code marks a request, a cooldown turns away repeats, and one pass per
 * frame starts what was marked and counts the cooldowns down. Marks are not removed by that pass,
 * so they have to be cleared once per frame as well. Music works by sets: loading a set replaces
 * the handles of all slots, and one slot at a time is the current tune. The current set and slot
 * are remembered, so callers may ask for the same ones every frame without a reload or restart.
 */
#include "frame/sound.h"

#include <cstdio>

#include "platform/sound.h"

int32_t SeHandle[kSoundEffectCount] = {};
uint8_t SeRequest[kSoundEffectCount] = {};
int16_t SeCooldown[kSoundEffectCount] = {};

int32_t MusicHandle[kMusicSlotCount] = {};
int32_t MusicPlayType[kMusicSlotCount] = {};
// Starts at -1, which is no valid set, so the first load of set 0 is not mistaken for a repeat.
int16_t MusicSet = -1;
int16_t MusicSlot = -1;

namespace {

constexpr int kPlayOnce = 1;
constexpr int kPlayLooped = 3;
// Effects without a volume of their own keep the platform's full volume.
constexpr int16_t kFullVolume = -1;

struct SoundEffect {
    const char* file;
    // Frames before the effect may be requested again; short enough that rapid fire still
    // sounds as rapid fire, long enough that a burst of hits in one frame is one sound.
    int16_t cooldown;
    int16_t volume;
};

// In index order: the index is the effect's number everywhere in the game.
constexpr SoundEffect kSoundEffects[kSoundEffectCount] = {
    {"enemy_shot1.wav", 4, 50},  // 0
    {"jikishot1.wav", 4, 128},  // 1
    {"jikishot2.wav", 4, 128},  // 2
    {"jikishot3.wav", 4, 80},  // 3
    {"jikishot4.wav", 4, kFullVolume},  // 4
    {"jikishot5.wav", 8, kFullVolume},  // 5
    {"item_p.wav", 4, kFullVolume},  // 6
    {"char_death.wav", 4, kFullVolume},  // 7
    {"hit.wav", 6, 96},  // 8
    {"change.wav", 4, kFullVolume},  // 9
    {"damage.wav", 4, kFullVolume},  // 10
    {"boss_death.wav", 4, kFullVolume},  // 11
    {"enemy_death0.wav", 4, kFullVolume},  // 12
    {"enemy_death1.wav", 4, kFullVolume},  // 13
    {"enemy_death2.wav", 4, kFullVolume},  // 14
    {"hougeki.wav", 4, kFullVolume},  // 15
    {"enemy_shot2.wav", 4, kFullVolume},  // 16
    {"enemy_shot3.wav", 4, kFullVolume},  // 17
    {"enemy_shot4.wav", 4, kFullVolume},  // 18
    {"enemy_shot5.wav", 4, kFullVolume},  // 19
    {"rakka.wav", 8, kFullVolume},  // 20
    {"mech.wav", 4, kFullVolume},  // 21
    {"quake.wav", 4, kFullVolume},  // 22
    {"item_t.wav", 4, kFullVolume},  // 23
    {"item_l.wav", 4, kFullVolume},  // 24
    {"cursor.wav", 4, kFullVolume},  // 25
    {"ok.wav", 4, kFullVolume},  // 26
    {"cancel.wav", 4, kFullVolume},  // 27
    {"enemy_shot6.wav", 4, kFullVolume},  // 28
    {"cater.wav", 4, kFullVolume},  // 29
    {"robo_down.wav", 4, kFullVolume},  // 30
    {"jump1.wav", 4, kFullVolume},  // 31
    {"jump2.wav", 4, kFullVolume},  // 32
    {"mech2.wav", 4, kFullVolume},  // 33
    {"quake2.wav", 4, kFullVolume},  // 34
    {"charge.wav", 4, kFullVolume},  // 35
    {"enemy_shot7.wav", 4, kFullVolume},  // 36
    {"drill1.wav", 4, kFullVolume},  // 37
    {"drill2.wav", 4, kFullVolume},  // 38
    {"saw.wav", 4, kFullVolume},  // 39
    {"drill3.wav", 4, kFullVolume},  // 40
    {"drill4.wav", 4, kFullVolume},  // 41
    {"enemy_shot8.wav", 4, kFullVolume},  // 42
    {"castle2.wav", 4, kFullVolume},  // 43
    {"jet.wav", 4, kFullVolume},  // 44
    {"fall00.wav", 4, kFullVolume},  // 45
    {"train.wav", 4, kFullVolume},  // 46
    {"ufo.wav", 4, kFullVolume},  // 47
    {"ufoout.wav", 4, kFullVolume},  // 48
};

struct MusicTrack {
    const char* file;  // nullptr: the set leaves the slot empty
    int32_t playType;
};

// Slot 0 is the scene's tune; a stage adds its boss tune and the clear jingle. No set uses
// slot 3.
constexpr int kMusicSetCount = 11;
// LoadMusicSet fills only these slots; the one beyond them stays at -1 after each load.
constexpr int kFilledSlots = 3;
// The row is the set number passed to LoadMusicSet. Rows 1 to 6 match the stage numbers, so scene
// 99 can pass StageNumber directly; a row inserted among them would shift the numbers that callers
// use. An empty entry has a null file and is skipped when loading.
constexpr MusicTrack kMusicSets[kMusicSetCount][kFilledSlots] = {
    {{"opening.ogg", kPlayOnce}, {}, {}},
    {{"stage1.ogg", kPlayLooped}, {"boss.ogg", kPlayLooped}, {"clear.ogg", kPlayOnce}},
    {{"stage2.ogg", kPlayLooped}, {"boss.ogg", kPlayLooped}, {"clear.ogg", kPlayOnce}},
    {{"stage3.ogg", kPlayLooped}, {"boss.ogg", kPlayLooped}, {"clear.ogg", kPlayOnce}},
    {{"stage4.ogg", kPlayLooped}, {"boss.ogg", kPlayLooped}, {"clear.ogg", kPlayOnce}},
    {{"stage5.ogg", kPlayLooped}, {"boss.ogg", kPlayLooped}, {"clear.ogg", kPlayOnce}},
    {{"stage6.ogg", kPlayLooped}, {"boss2.ogg", kPlayLooped}, {"clear.ogg", kPlayOnce}},
    {{"demo.ogg", kPlayLooped}, {}, {}},
    {{"gameover.ogg", kPlayOnce}, {"endgame.ogg", kPlayOnce}, {}},
    {{"demo2.ogg", kPlayLooped}, {}, {}},
    {{"ending.ogg", kPlayOnce}, {}, {}},
};

bool IsMusicSlot(int slot) { return slot >= 0 && slot < kMusicSlotCount; }

void StopIfPlaying(int32_t handle) {
    if (IsSoundPlaying(handle)) StopSound(handle);
}

}  // namespace

// Loads every effect first, then sets the volumes in a second pass. An effect marked kFullVolume
// gets no volume call at all, so -1 never reaches SetSoundVolume.
void LoadSoundEffects() {
    char path[64];
    for (int i = 0; i < kSoundEffectCount; ++i) {
        std::snprintf(path, sizeof path, "dat/se/%s", kSoundEffects[i].file);
        SeHandle[i] = LoadSoundFile(path, 3, -1);
    }
    for (int i = 0; i < kSoundEffectCount; ++i)
        if (kSoundEffects[i].volume != kFullVolume) SetSoundVolume(kSoundEffects[i].volume, SeHandle[i]);
}

// Drops the marks but leaves the cooldowns alone. Without this call between frames,
// PlayRequestedSounds would start the same effects again on each pass.
void ClearSoundRequests() {
    for (int i = 0; i < kSoundEffectCount; ++i) SeRequest[i] = 0;
}

// Only marks the effect; PlayRequestedSounds starts it. A number outside the table is ignored, and
// so is a request during the cooldown, which is dropped rather than kept for later. Several
// requests in one frame therefore give one sound.
void RequestSound(int16_t effect) {
    if (effect < 0 || effect >= kSoundEffectCount) return;
    if (SeCooldown[effect] != 0) return;
    SeRequest[effect] = 1;
    SeCooldown[effect] = kSoundEffects[effect].cooldown;
}

// Expects one call per frame, after that frame's requests.
void PlayRequestedSounds() {
    for (int i = 0; i < kSoundEffectCount; ++i) {
        if (SeRequest[i] == 1) {
            // Each effect has a single handle, so a new start cuts off what is left of the
            // previous one.
            StopIfPlaying(SeHandle[i]);
            PlaySoundHandle(SeHandle[i], kPlayOnce, 1);
        }
        // The frame of the request counts too: a cooldown of 4 set in frame 10 falls to 3 at that
        // frame's end and to 0 at the end of frame 13, so frame 14 is the first that can request
        // the effect again.
        if (SeCooldown[i] > 0) SeCooldown[i] = SeCooldown[i] - 1;
    }
}

// Asking for the set already loaded changes nothing, and its tune plays on. Any other number
// empties all slots first; one outside the table loads nothing but is still remembered as the
// current set.
void LoadMusicSet(int16_t set) {
    if (MusicSet == set) return;
    for (int slot = 0; slot < kMusicSlotCount; ++slot) {
        StopIfPlaying(MusicHandle[slot]);
        DeleteSound(MusicHandle[slot], 0);
        // An emptied slot names no sound, so a later stop or delete of it cannot reach a sound
        // loaded since.
        MusicHandle[slot] = -1;
    }
    MusicSet = -1;
    if (set >= 0 && set < kMusicSetCount) {
        char path[64];
        for (int slot = 0; slot < kFilledSlots; ++slot) {
            const MusicTrack& track = kMusicSets[set][slot];
            if (!track.file) continue;
            std::snprintf(path, sizeof path, "dat/music/%s", track.file);
            MusicHandle[slot] = LoadSoundFile(path, 3, -1);
            MusicPlayType[slot] = track.playType;
        }
    }
    MusicSet = set;
    // No slot of the new set is playing yet. Keeping the old number would make PlayMusicSlot
    // ignore a request for the same slot, and the new tune would not start.
    MusicSlot = -1;
}

// Stops the current tune before starting another, so two slots do not sound together. A number
// outside the slots is ignored and leaves the current tune playing.
void PlayMusicSlot(int16_t slot) {
    if (!IsMusicSlot(slot)) return;
    // Once started, a tune is left alone, also after a tune played once has ended.
    if (slot == MusicSlot) return;
    if (IsMusicSlot(MusicSlot)) StopIfPlaying(MusicHandle[MusicSlot]);
    PlaySoundHandle(MusicHandle[slot], MusicPlayType[slot], 1);
    MusicSlot = slot;
}

// Keeps the set loaded. With MusicSlot back at -1, the next PlayMusicSlot starts its tune from
// anew, even for the slot just stopped.
void StopMusic() {
    if (IsMusicSlot(MusicSlot)) StopIfPlaying(MusicHandle[MusicSlot]);
    MusicSlot = -1;
}

// Belongs at exit only: MusicSet keeps its number, so a later LoadMusicSet for that same set would
// return without loading.
void ReleaseSounds() {
    for (int i = 0; i < kSoundEffectCount; ++i) {
        StopIfPlaying(SeHandle[i]);
        DeleteSound(SeHandle[i], 0);
        SeHandle[i] = -1;
    }
    for (int slot = 0; slot < kMusicSlotCount; ++slot) {
        StopIfPlaying(MusicHandle[slot]);
        DeleteSound(MusicHandle[slot], 0);
        MusicHandle[slot] = -1;
    }
    DeleteAllSounds(0);
}
