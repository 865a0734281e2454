// Sound on SDL's audio device under the dummy driver: it plays in real time and nothing is heard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/sound.h"
#include "platform/window.h"
#include "tests/support/work_folder.h"
#include "tools/toolkit/audio_writer.h"

namespace {

// Presents frames as the game does until the handle stops playing; the milliseconds it took,
// or -1 when it played past the limit.
long PlayOut(int handle, long limitMs) {
    Uint64 start = SDL_GetTicks64();
    while (IsSoundPlaying(handle)) {
        if (static_cast<long>(SDL_GetTicks64() - start) > limitMs) return -1;
        PumpWindowMessages();
        SDL_Delay(5);
    }
    return static_cast<long>(SDL_GetTicks64() - start);
}

TEST(SoundDeviceTest, SoundsPlayOutInRealTimeThroughTheDevice) {
    WorkFolder folder;
    ASSERT_EQ(InitLibrary(), 0);
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    ASSERT_TRUE(WriteWav("tick.wav", std::vector<int16_t>(4410, 8000), 44100, 1));
    std::vector<float> tone;
    for (int i = 0; i < 8820; ++i) tone.push_back(0.3f * std::sin(i * 0.06f));
    ASSERT_TRUE(WriteOggVorbis("tune.ogg", tone, 44100, 1, 0.3f));
    int tick = LoadSoundFile("tick.wav", 3, -1);
    int tune = LoadSoundFile("tune.ogg", 3, -1);
    ASSERT_GT(tick, 0);
    ASSERT_GT(tune, 0);

    PlaySoundHandle(tick, 1, 1);
    long tickMs = PlayOut(tick, 3000);
    // A tenth of a second, give or take the device's buffering.
    EXPECT_GE(tickMs, 50);
    EXPECT_LT(tickMs, 1500);

    PlaySoundHandle(tune, 1, 1);
    long tuneMs = PlayOut(tune, 3000);
    EXPECT_GE(tuneMs, 100);
    EXPECT_LT(tuneMs, 2000);

    PlaySoundHandle(tune, 3, 1);
    EXPECT_EQ(PlayOut(tune, 600), -1);
    EXPECT_EQ(StopSound(tune), 0);
    EXPECT_FALSE(IsSoundPlaying(tune));
    EndLibrary();
    // Ending the library frees every sound.
    EXPECT_FALSE(IsSoundPlaying(tick));
    EXPECT_EQ(PlaySoundHandle(tick, 1, 1), -1);
}

TEST(SoundDeviceTest, HandlesChangeSafelyWhileTheDevicePlays) {
    WorkFolder folder;
    ASSERT_EQ(InitLibrary(), 0);
    ASSERT_TRUE(WriteWav("tick.wav", std::vector<int16_t>(2000, 8000), 44100, 1));
    std::vector<float> tone;
    for (int i = 0; i < 20000; ++i) tone.push_back(0.3f * std::sin(i * 0.06f));
    ASSERT_TRUE(WriteOggVorbis("tune.ogg", tone, 22050, 1, 0.3f));
    for (int round = 0; round < 3; ++round) {
        int tick = LoadSoundFile("tick.wav", 3, -1);
        int tune = LoadSoundFile("tune.ogg", 3, -1);
        ASSERT_GT(tick, 0);
        ASSERT_GT(tune, 0);
        PlaySoundHandle(tune, 3, 1);
        for (int frame = 0; frame < 40; ++frame) {
            if (IsSoundPlaying(tick)) StopSound(tick);
            PlaySoundHandle(tick, 1, 1);
            SetSoundVolume(frame * 6, tune);
            if (frame % 10 == 0) PlaySoundHandle(tune, 3, 1);
            PumpWindowMessages();
            SDL_Delay(2);
        }
        EXPECT_TRUE(IsSoundPlaying(tune));
        DeleteSound(tune, 0);
        if (round == 2) DeleteAllSounds(0);
    }
    EndLibrary();
}

}  // namespace
