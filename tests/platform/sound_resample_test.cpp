// Streamed sounds at other rates than the mix rate: what comes out depends only on the file,
// lasts its exact length, loops at its exact point and is as clean as the same rate from a WAV.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sound.h"
#include "tests/support/work_folder.h"
#include "tools/toolkit/audio_writer.h"

namespace {

using sdl_backend::kMixRate;

constexpr double kTone = 1000.0;
constexpr double kAmplitude = 0.5;

std::vector<float> Tone(int frames, int rate) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) out.push_back(static_cast<float>(kAmplitude * std::sin(2 * M_PI * kTone * i / rate)));
    return out;
}

// The left channel of frames mixed while the handle plays, the pump decoding every `cadence`
// frames, up to limit frames.
std::vector<int16_t> PlayOut(int handle, int playType, int cadence, int limit) {
    PlaySoundHandle(handle, playType, 1);
    std::vector<int16_t> left;
    int16_t frame[2];
    while (IsSoundPlaying(handle) && static_cast<int>(left.size()) < limit) {
        if (left.size() % cadence == 0) sdl_backend::UpdateAudio();
        sdl_backend::MixAudio(frame, 1);
        left.push_back(frame[0]);
    }
    StopSound(handle);
    return left;
}

// Signal to noise in dB of frames [from, to) against the ideal tone at the mix rate, best fitted
// in amplitude and phase so that only what is not the tone counts as noise.
double SignalToNoise(const std::vector<int16_t>& got, int from, int to) {
    double ss = 0, sc = 0;
    for (int i = from; i < to; ++i) {
        double t = 2 * M_PI * kTone * i / kMixRate;
        ss += got[i] * std::sin(t);
        sc += got[i] * std::cos(t);
    }
    double n = to - from;
    double a = 2 * ss / n, b = 2 * sc / n;
    double signal = 0, noise = 0;
    for (int i = from; i < to; ++i) {
        double t = 2 * M_PI * kTone * i / kMixRate;
        double fit = a * std::sin(t) + b * std::cos(t);
        signal += fit * fit;
        noise += (got[i] - fit) * (got[i] - fit);
    }
    return 10 * std::log10(signal / noise);
}

class SoundResampleTest : public ::testing::Test {
protected:
    void TearDown() override { DeleteAllSounds(0); }
    int Load(const std::string& name, int frames, int rate) {
        EXPECT_TRUE(WriteOggVorbis(name, Tone(frames, rate), rate, 1, 0.6f));
        return LoadSoundFile(name.c_str(), 3, -1);
    }
    WorkFolder folder_;
};

TEST_F(SoundResampleTest, OutputDependsOnlyOnTheFileAndLastsItsExactLength) {
    struct Case {
        int rate, frames, expected;
    } cases[] = {{48000, 48000, 44100}, {96000, 24000, 11025}, {8000, 8000, 44100}, {22050, 11025, 22050}};
    for (const Case& c : cases) {
        int h = Load("tone" + std::to_string(c.rate) + ".ogg", c.frames, c.rate);
        ASSERT_GT(h, 0);
        std::vector<int16_t> often = PlayOut(h, 1, 256, 1000000);
        std::vector<int16_t> seldom = PlayOut(h, 1, 7919, 1000000);
        EXPECT_EQ(static_cast<int>(often.size()), c.expected) << c.rate;
        EXPECT_TRUE(often == seldom) << c.rate << " Hz: the pump's cadence changed what was played";
    }
}

// A 48 kHz tone reaches the cleanness of the same tone at the mix rate (the encoder's own noise
// is the same in both), over its whole length.
TEST_F(SoundResampleTest, A48kHzToneIsAsCleanAsTheSameToneAtTheMixRate) {
    int at48 = Load("tone48.ogg", 48000, 48000);
    int at44 = Load("tone44.ogg", 44100, kMixRate);
    ASSERT_GT(at48, 0);
    ASSERT_GT(at44, 0);
    std::vector<int16_t> resampled = PlayOut(at48, 1, 1024, 1000000);
    std::vector<int16_t> plain = PlayOut(at44, 1, 1024, 1000000);
    ASSERT_EQ(resampled.size(), 44100u);
    double snr48 = SignalToNoise(resampled, 500, 43600);
    double snr44 = SignalToNoise(plain, 500, 43600);
    EXPECT_GT(snr48, snr44 - 3) << snr48 << " dB against " << snr44 << " dB";
}

// Looped, the end runs on into the start with no seam of the resampler's making: across the loop
// points a 48 kHz tone of whole cycles is as clean as the same tone at the mix rate (whose seam is
// the encoder's alone), and each pass is exactly the file's length.
TEST_F(SoundResampleTest, ALooped48kHzToneWrapsAtItsExactEnd) {
    int at48 = Load("loop48.ogg", 24000, 48000);  // half a second, 500 whole cycles
    int at44 = Load("loop44.ogg", 22050, kMixRate);
    ASSERT_GT(at48, 0);
    ASSERT_GT(at44, 0);
    std::vector<int16_t> resampled = PlayOut(at48, 3, 512, 3 * 22050 + 1000);
    std::vector<int16_t> plain = PlayOut(at44, 3, 512, 3 * 22050 + 1000);
    ASSERT_EQ(resampled.size(), 3u * 22050 + 1000);
    for (int seam : {22050, 44100}) {
        double snr48 = SignalToNoise(resampled, seam - 1500, seam + 1500);
        double snr44 = SignalToNoise(plain, seam - 1500, seam + 1500);
        EXPECT_GT(snr48, snr44 - 3) << snr48 << " dB against " << snr44 << " dB at frame " << seam;
    }
    // The third pass stands where the first did: no drift.
    int most = 0;
    for (int i = 2000; i < 2100; ++i) most = std::max(most, std::abs(resampled[i + 44100] - resampled[i]));
    EXPECT_LT(most, 600);
}

// A sound started again plays exactly what its first play did, however the plays before it went:
// cut short, whole, looped; at the mix rate and through the resampler, and for a sound too long
// to keep its decoded frames.
TEST_F(SoundResampleTest, EveryStartPlaysWhatAFreshDecoderPlays) {
    struct Case {
        const char* name;
        int rate, frames;
    } cases[] = {{"short44.ogg", kMixRate, 11025}, {"short48.ogg", 48000, 24000}, {"long8.ogg", 8000, 48000},
                   {"long44.ogg", kMixRate, 6 * kMixRate}};
    for (const Case& c : cases) {
        int fresh = Load(c.name, c.frames, c.rate);
        ASSERT_GT(fresh, 0);
        std::vector<int16_t> expected = PlayOut(fresh, 1, 1024, 1000000);
        ASSERT_FALSE(expected.empty());
        int h = LoadSoundFile(c.name, 3, -1);
        ASSERT_GT(h, 0);
        std::vector<int16_t> cut = PlayOut(h, 1, 1024, 3000);
        EXPECT_TRUE(std::equal(cut.begin(), cut.end(), expected.begin())) << c.name << ": cut short";
        EXPECT_TRUE(PlayOut(h, 1, 1024, 1000000) == expected) << c.name << ": after a cut-short play";
        EXPECT_TRUE(PlayOut(h, 1, 333, 1000000) == expected) << c.name << ": after a whole play";
        PlayOut(h, 3, 1024, 2 * static_cast<int>(expected.size()) + 100);
        EXPECT_TRUE(PlayOut(h, 1, 1024, 1000000) == expected) << c.name << ": after a looped play";
    }
}

}  // namespace
