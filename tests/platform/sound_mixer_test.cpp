// The mixer driven directly, without a device: load sounds through the handle operations, then
// fill buffers as the device callback would and look at what comes out.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sound.h"
#include "tests/support/work_folder.h"
#include "tools/toolkit/audio_writer.h"
#include "tools/toolkit/file_io.h"

// Counts every allocation made through new in this test program, so that a test can show a
// stretch of code allocates nothing.
std::atomic<long> allocations{0};

// The replaced pair below does match; g++ cannot see that once it inlines the calls.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Default array new forwards here, and so does std::allocator, so vectors and strings are counted
// as well; memory a library takes straight from malloc is not. A request for 0 bytes asks malloc
// for 1, because malloc(0) may return null and that would be taken for exhaustion.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must release with free, since the memory came from malloc. The sized form is replaced
// too because the compiler may call it where it knows the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using sdl_backend::kMixRate;
using sdl_backend::MixAudio;
using sdl_backend::UpdateAudio;

// Play types for PlaySoundHandle: a sound started with kOnce stops after its last frame, one
// started with kLoop wraps to its first.
constexpr int kOnce = 1;
constexpr int kLoop = 3;

class SoundMixerTest : public ::testing::Test {
protected:
    // Loaded sounds live outside the fixture, so a test that an ASSERT ends early would otherwise
    // leave its sound to be mixed into the next test.
    void TearDown() override { DeleteAllSounds(0); }
    // Writes a mono WAV at the mix rate and loads it.
    int LoadWav(const std::vector<int16_t>& samples, int rate = kMixRate, int channels = 1) {
        // The counter gives each load its own file name, so a test can hold several sounds at once
        // without one overwriting another's file.
        std::string path = "snd" + std::to_string(files_++) + ".wav";
        EXPECT_TRUE(WriteWav(path, samples, rate, channels));
        return LoadSoundFile(path.c_str(), 3, -1);
    }
    // Vorbis is lossy, so tests using this check lengths, energy or silence and do not compare
    // samples with the source.
    int LoadOgg(const std::vector<float>& samples, int rate, int channels) {
        std::string path = "snd" + std::to_string(files_++) + ".ogg";
        EXPECT_TRUE(WriteOggVorbis(path, samples, rate, channels, 0.3f));
        return LoadSoundFile(path.c_str(), 3, -1);
    }
    // Interleaved stereo frames of the mix.
    std::vector<int16_t> Mix(int frames) {
        // The buffer starts at a non-zero value so that a mixer which left frames untouched,
        // instead of writing silence, would fail the Silent checks.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
        MixAudio(out.data(), frames);
        return out;
    }
    // Frames mixed while the handle plays, decoding ahead as the pump does, up to limit.
    int FramesUntilItEnds(int handle, int limit) {
        int16_t frame[2];
        int n = 0;
        while (IsSoundPlaying(handle) && n < limit) {
            // The pump runs before the first frame and then every 256. Without it a stream would
            // put out silence while still playing, and those frames would inflate the count.
            if (n % 256 == 0) UpdateAudio();
            MixAudio(frame, 1);
            ++n;
        }
        // A result equal to limit normally means the sound was still going, which is how the loop
        // tests read it.
        return n;
    }

    WorkFolder folder_;
    int files_ = 0;
};

// Interleaved samples of a 440 Hz tone, the same value on each channel. The rate sets only the
// phase step, so encoding the result at twice that rate raises the pitch to 880 Hz.
std::vector<float> Sine(int frames, int rate, int channels) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) out.push_back(0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / rate));
    return out;
}

bool Silent(const std::vector<int16_t>& mix) {
    for (int16_t s : mix)
        if (s != 0) return false;
    return true;
}

TEST_F(SoundMixerTest, VolumeScalesEverySampleOnBothChannels) {
    const std::vector<int16_t> samples = {1000, -2000, 30000, -30000, 32767, -32768};
    struct Case {
        int volume;
        std::vector<int16_t> expected;
    };
    // Volume is a fraction of 255 and the product is cut toward zero: 1000 * 128 / 255 = 501.96
    // gives 501, and -2000 gives -1003, not -1004.
    const Case cases[] = {
        {255, {1000, -2000, 30000, -30000, 32767, -32768}},
        {128, {501, -1003, 15058, -15058, 16447, -16448}},
        {0, {0, 0, 0, 0, 0, 0}},
        {400, {1000, -2000, 30000, -30000, 32767, -32768}},  // above the range: full
    };
    for (const Case& c : cases) {
        int h = LoadWav(samples);
        ASSERT_GT(h, 0);
        SetSoundVolume(c.volume, h);
        PlaySoundHandle(h, kOnce, 1);
        std::vector<int16_t> out = Mix(static_cast<int>(samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(out[2 * i], c.expected[i]) << "volume " << c.volume << " frame " << i;
            EXPECT_EQ(out[2 * i + 1], c.expected[i]) << "volume " << c.volume << " frame " << i;
        }
        // Without this the next case's mix could include the sound of this one.
        DeleteSound(h, 0);
    }
}

TEST_F(SoundMixerTest, VolumeChangeTakesEffectWhilePlaying) {
    int h = LoadWav(std::vector<int16_t>(100, 10200));
    PlaySoundHandle(h, kOnce, 1);
    EXPECT_EQ(Mix(10)[0], 10200);
    SetSoundVolume(51, h);
    // 10200 * 51 / 255 = 2040: the new volume applies from the next mixed buffer, with no restart.
    EXPECT_EQ(Mix(10)[0], 2040);
}

TEST_F(SoundMixerTest, SoundPlayedOnceEndsWithItsLastFrame) {
    std::vector<int16_t> samples;
    for (int i = 0; i < 100; ++i) samples.push_back(static_cast<int16_t>(100 + i));
    int h = LoadWav(samples);
    PlaySoundHandle(h, kOnce, 1);
    // Stops one frame short of the end, so the sound must still count as playing. The next call
    // gets the last frame, 199, followed by 50 frames of silence.
    std::vector<int16_t> first = Mix(99);
    EXPECT_TRUE(IsSoundPlaying(h));
    std::vector<int16_t> rest = Mix(51);
    EXPECT_FALSE(IsSoundPlaying(h));
    EXPECT_EQ(first[0], 100);
    EXPECT_EQ(first[2 * 98], 198);
    EXPECT_EQ(rest[0], 199);
    // Starts at 2 because entries 0 and 1 are the left and right of the last real frame.
    for (size_t i = 2; i < rest.size(); ++i) EXPECT_EQ(rest[i], 0) << i;
}

TEST_F(SoundMixerTest, LoopedSoundStartsAgainFromItsFirstFrame) {
    std::vector<int16_t> samples;
    // The values are distinct and never zero, so a gap, a lost frame or a repeated one at the wrap
    // shows up in the comparison.
    for (int i = 0; i < 100; ++i) samples.push_back(static_cast<int16_t>(i * 10 + 1));
    int h = LoadWav(samples);
    PlaySoundHandle(h, kLoop, 1);
    std::vector<int16_t> out = Mix(250);
    for (int i = 0; i < 250; ++i) ASSERT_EQ(out[2 * i], samples[i % 100]) << i;
    EXPECT_TRUE(IsSoundPlaying(h));
    // Reaching the limit exactly shows that the loop did not end within a further hundred passes.
    EXPECT_EQ(FramesUntilItEnds(h, 10000), 10000);
}

TEST_F(SoundMixerTest, PlayingAgainRestartsFromTheBeginning) {
    std::vector<int16_t> samples;
    for (int i = 0; i < 100; ++i) samples.push_back(static_cast<int16_t>(i + 1));
    int h = LoadWav(samples);
    PlaySoundHandle(h, kOnce, 1);
    Mix(30);
    // Starting a sound that is already playing rewinds it: without the rewind the next frame would
    // be 31, not 1.
    PlaySoundHandle(h, kOnce, 1);
    EXPECT_EQ(Mix(1)[0], 1);
    // Runs well past the 99 frames that are left, so the following start is made from the ended
    // state.
    Mix(200);
    ASSERT_FALSE(IsSoundPlaying(h));
    PlaySoundHandle(h, kOnce, 1);
    EXPECT_TRUE(IsSoundPlaying(h));
    EXPECT_EQ(Mix(1)[0], 1);
}

TEST_F(SoundMixerTest, SoundsAreSummedAndTheSumClipsCleanly) {
    struct Case {
        int16_t a, b, c;
        int16_t expected;
    };
    // The last case tells the two orders apart: clipping after each addition would give 32767 -
    // 30000 = 2767, while clipping the whole sum gives 30000.
    const Case cases[] = {
        {20000, 20000, 0, 32767},
        {-20000, -20000, 0, -32768},
        {20000, -5000, 0, 15000},
        {32767, 32767, 32767, 32767},   // many loud sounds do not wrap round
        {-32768, -32768, -32768, -32768},
        {30000, 30000, -30000, 30000},  // clipping happens once, on the whole sum
    };
    for (const Case& c : cases) {
        int handles[] = {LoadWav(std::vector<int16_t>(8, c.a)), LoadWav(std::vector<int16_t>(8, c.b)),
                         LoadWav(std::vector<int16_t>(8, c.c))};
        for (int h : handles) PlaySoundHandle(h, kOnce, 1);
        std::vector<int16_t> out = Mix(8);
        EXPECT_EQ(out[0], c.expected) << c.a << " + " << c.b << " + " << c.c;
        // Index 15 is the right channel of the eighth and last frame, so both channels and both
        // ends of the buffer are looked at.
        EXPECT_EQ(out[15], c.expected);
        for (int h : handles) DeleteSound(h, 0);
    }
}

TEST_F(SoundMixerTest, NothingPlayingMixesSilence) {
    int h = LoadWav(std::vector<int16_t>(100, 5000));
    // A sound that is loaded but not started adds nothing to the mix.
    EXPECT_TRUE(Silent(Mix(64)));
    PlaySoundHandle(h, kLoop, 1);
    Mix(10);
    StopSound(h);
    EXPECT_FALSE(IsSoundPlaying(h));
    EXPECT_TRUE(Silent(Mix(64)));
}

TEST_F(SoundMixerTest, StereoKeepsItsChannelsAndOtherRatesAreResampled) {
    int stereo = LoadWav({1000, -1000, 1000, -1000}, kMixRate, 2);
    PlaySoundHandle(stereo, kOnce, 1);
    std::vector<int16_t> out = Mix(2);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], -1000);
    // Four interleaved samples make two stereo frames, both already mixed, so none are left to
    // play.
    EXPECT_EQ(FramesUntilItEnds(stereo, 100), 0);

    int half = LoadWav(std::vector<int16_t>(2205, 3000), kMixRate / 2, 1);
    PlaySoundHandle(half, kOnce, 1);
    // Half the mix rate doubles the length: 2205 frames become 4410.
    EXPECT_EQ(FramesUntilItEnds(half, 100000), 4410);
}

TEST_F(SoundMixerTest, OggDecodesToItsLengthAtTheMixRate) {
    struct Case {
        int rate, channels, frames, expected;
    };
    // The expected length is frames * mix rate / rate, with a part frame rounded up: 12000 * 44100
    // / 48000 = 11025, and 1000 * 44100 / 8000 = 5512.5 gives 5513.
    const Case cases[] = {
        {44100, 1, 11025, 11025},
        {44100, 2, 50000, 50000},  // longer than the ring
        {22050, 1, 11025, 22050},
        {48000, 2, 12000, 11025},
        {8000, 1, 1000, 5513},
    };
    for (const Case& c : cases) {
        int h = LoadOgg(Sine(c.frames, c.rate, c.channels), c.rate, c.channels);
        ASSERT_GT(h, 0);
        PlaySoundHandle(h, kOnce, 1);
        EXPECT_EQ(FramesUntilItEnds(h, 1000000), c.expected) << c.rate << " Hz";
        // And again, from its beginning, after it has ended.
        PlaySoundHandle(h, kOnce, 1);
        EXPECT_EQ(FramesUntilItEnds(h, 1000000), c.expected) << c.rate << " Hz, again";
        DeleteSound(h, 0);
    }
}

TEST_F(SoundMixerTest, OggSoundsLikeItsSource) {
    int h = LoadOgg(Sine(4410, kMixRate, 1), kMixRate, 1);
    PlaySoundHandle(h, kOnce, 1);
    // This single pump has to decode the whole 4410 frames, because they are mixed in one call;
    // any shortfall would be silence and pull the RMS down.
    UpdateAudio();
    std::vector<int16_t> out = Mix(4410);
    double energy = 0;
    // Steps by two to take the left channel only, which makes 4410 values to average over.
    for (size_t i = 0; i < out.size(); i += 2) energy += static_cast<double>(out[i]) * out[i];
    double rms = std::sqrt(energy / 4410);
    // A sine of amplitude 0.5 has an RMS of 0.354 of full scale.
    EXPECT_NEAR(rms, 0.354 * 32767, 0.05 * 32767);
}

TEST_F(SoundMixerTest, LoopedOggGoesOnPastItsEnd) {
    int h = LoadOgg(Sine(5000, kMixRate, 1), kMixRate, 1);
    PlaySoundHandle(h, kLoop, 1);
    // 20000 frames are four passes of the 5000-frame sound, so it wraps several times before the
    // limit.
    EXPECT_EQ(FramesUntilItEnds(h, 20000), 20000);
    UpdateAudio();
    EXPECT_FALSE(Silent(Mix(1000)));
    StopSound(h);
    EXPECT_FALSE(IsSoundPlaying(h));
}

// Every page of an Ogg file given another stream serial number, its checksum made again, so
// that two encoded files put end to end make a chained file of two parts.
void SetSerial(std::vector<uint8_t>& file, uint32_t serial) {
    // An Ogg page is a 27-byte header, a table of segment sizes whose count is in byte 26, and the
    // segments themselves. Sizes of 255, 255 and 10 give 27 + 3 + 520 = 550 bytes to the next
    // page.
    for (size_t at = 0; at + 27 <= file.size();) {
        size_t segments = file[at + 26], length = 27 + segments;
        for (size_t i = 0; i < segments; ++i) length += file[at + 27 + i];
        for (int i = 0; i < 4; ++i) file[at + 14 + i] = static_cast<uint8_t>(serial >> (8 * i));
        // The checksum covers the whole page with its own field taken as zero, so the field is
        // cleared after the serial is written and before the sum is made.
        for (int i = 0; i < 4; ++i) file[at + 22 + i] = 0;
        uint32_t crc = 0;
        for (size_t i = at; i < at + length && i < file.size(); ++i) {
            // Ogg's CRC takes the high bit first, starts from zero and is not inverted at the end,
            // so the common zlib CRC-32 would not match. The result is stored low byte first.
            crc ^= static_cast<uint32_t>(file[i]) << 24;
            for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        }
        for (int i = 0; i < 4; ++i) file[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += length;
    }
}

template <typename T>
std::vector<T> Joined(std::vector<T> a, const std::vector<T>& b) {
    // The first argument is taken by value, so appending changes a copy and callers can reuse
    // their originals.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The left channel of what a start plays, decoding ahead as the pump does, up to limit frames.
std::vector<int16_t> PlayedLeft(int handle, int playType, int limit) {
    PlaySoundHandle(handle, playType, 1);
    std::vector<int16_t> left;
    int16_t frame[2];
    while (IsSoundPlaying(handle) && static_cast<int>(left.size()) < limit) {
        // The first pump comes before the first frame, when the list is still empty; a late one
        // would put silence in the result and break the exact comparisons.
        if (left.size() % 1000 == 0) UpdateAudio();
        MixAudio(frame, 1);
        left.push_back(frame[0]);
    }
    // A looped play is still running when it reaches the limit, so it is stopped before the handle
    // is used again.
    StopSound(handle);
    return left;
}

// At the mix rate nothing stands between the decoder and the mix, so a looped sound is its
// once-play over and over, exactly: a start back at the file's beginning that lost or repeated a
// packet shows at the seam. A chained file plays its parts in turn, then wraps to the first;
// one whose second part changes the format ends, or wraps, where that part begins.
TEST_F(SoundMixerTest, LoopedAndChainedOggPlayEachPartExactlyInTurn) {
    const std::vector<uint8_t> first = EncodeOggVorbis(Sine(30000, kMixRate, 1), kMixRate, 1, 0.3f);
    // Half the rate in Sine but the full rate in the encoder gives a different tone in the same
    // format, so playing the wrong part would show. The third stream is really encoded at half the
    // rate, which is the change of format under test.
    std::vector<uint8_t> second = EncodeOggVorbis(Sine(50000, kMixRate / 2, 1), kMixRate, 1, 0.3f);
    std::vector<uint8_t> otherRate = EncodeOggVorbis(Sine(20000, kMixRate / 2, 1), kMixRate / 2, 1, 0.3f);
    // Streams chained in one file need different serial numbers to be told apart; the first keeps
    // the one its encoder gave it.
    SetSerial(second, 0x5eed0002u);
    SetSerial(otherRate, 0x5eed0003u);
    ASSERT_TRUE(WriteFileBytes("first.ogg", first));
    ASSERT_TRUE(WriteFileBytes("second.ogg", second));
    ASSERT_TRUE(WriteFileBytes("chained.ogg", Joined(first, second)));
    ASSERT_TRUE(WriteFileBytes("format.ogg", Joined(first, otherRate)));
    auto once = [](const char* name) {
        int h = LoadSoundFile(name, 3, -1);
        std::vector<int16_t> played = PlayedLeft(h, kOnce, 1000000);
        DeleteSound(h, 0);
        return played;
    };
    const std::vector<int16_t> a = once("first.ogg"), b = once("second.ogg");
    ASSERT_EQ(a.size(), 30000u);
    ASSERT_EQ(b.size(), 50000u);
    struct Case {
        const char* name;
        std::vector<int16_t> pass;
    };
    // The chained file must play 30000 + 50000 = 80000 frames a pass. The one with the format
    // change must play just its first 30000.
    const Case cases[] = {{"first.ogg", a}, {"chained.ogg", Joined(a, b)}, {"format.ogg", a}};
    for (const Case& c : cases) {
        int h = LoadSoundFile(c.name, 3, -1);
        ASSERT_GT(h, 0) << c.name;
        const int length = static_cast<int>(c.pass.size());
        // The second round reuses the handle after a loop cut off in mid-pass, so leftover decoder
        // state would show in its first frames.
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(PlayedLeft(h, kOnce, 1000000) == c.pass) << c.name << " once, round " << round;
            // Two and a half passes cross the wrap twice and stop halfway through the third; for
            // first.ogg that is 75000 frames.
            std::vector<int16_t> looped = PlayedLeft(h, kLoop, 2 * length + length / 2);
            ASSERT_EQ(static_cast<int>(looped.size()), 2 * length + length / 2) << c.name;
            for (int i = 0; i < static_cast<int>(looped.size()); ++i)
                ASSERT_EQ(looped[i], c.pass[i % length]) << c.name << " looped, round " << round << ", frame " << i;
        }
    }
}

TEST_F(SoundMixerTest, StreamWaitsForDecodingInsteadOfEnding) {
    int h = LoadOgg(Sine(4410, kMixRate, 1), kMixRate, 1);
    PlaySoundHandle(h, kOnce, 1);
    // Nothing decoded yet: silence, but the sound still plays and loses nothing.
    EXPECT_TRUE(Silent(Mix(512)));
    EXPECT_TRUE(IsSoundPlaying(h));
    // The 512 silent frames are not taken from the sound: its full 4410 still follow once the pump
    // runs.
    EXPECT_EQ(FramesUntilItEnds(h, 100000), 4410);
}

TEST_F(SoundMixerTest, OnePumpDecodesSeveralFramesAhead) {
    int h = LoadOgg(Sine(44100, kMixRate, 1), kMixRate, 1);
    PlaySoundHandle(h, kLoop, 1);
    UpdateAudio();
    // Over a tenth of a second, six presented frames, plays on without another pump.
    std::vector<int16_t> out = Mix(4608);
    // Looks at the last 512 frames only, since those are the ones that would be silent if a single
    // pump decoded too little.
    EXPECT_FALSE(Silent(std::vector<int16_t>(out.end() - 1024, out.end())));
}

TEST_F(SoundMixerTest, StartingStoppingAndMixingAllocateNothing) {
    int wav = LoadWav(std::vector<int16_t>(2000, 1000));
    int ogg = LoadOgg(Sine(20000, kMixRate, 1), kMixRate, 1);
    PlaySoundHandle(ogg, kLoop, 1);
    UpdateAudio();
    // Loading, the first decode and this buffer all come before the count is read, as they may
    // allocate. The counter is program-wide, so nothing else that allocates may go between the two
    // readings.
    std::vector<int16_t> out(2 * 4096);
    long before = allocations.load();
    for (int i = 0; i < 20; ++i) {
        if (IsSoundPlaying(wav)) StopSound(wav);
        PlaySoundHandle(wav, kOnce, 1);
        SetSoundVolume(100 + i, wav);
        MixAudio(out.data(), 4096);
    }
    // Restarting the stream in the middle of its loop, with another play type, must not allocate
    // either.
    PlaySoundHandle(ogg, kOnce, 1);
    MixAudio(out.data(), 4096);
    EXPECT_EQ(allocations.load(), before);
}

TEST_F(SoundMixerTest, EmptySoundsEndAtOnceEvenLooped) {
    int wav = LoadWav({});
    int ogg = LoadOgg({}, kMixRate, 1);
    for (int h : {wav, ogg}) {
        ASSERT_GT(h, 0);
        PlaySoundHandle(h, kLoop, 1);
        // A loop with no frames could wrap for ever without moving on. One frame is allowed
        // because the mixer may find the end only when it first mixes the sound.
        EXPECT_LE(FramesUntilItEnds(h, 1000), 1);
        EXPECT_FALSE(IsSoundPlaying(h));
    }
}

TEST_F(SoundMixerTest, MissingOrBrokenFilesGiveMinusOne) {
    std::vector<uint8_t> ogg = EncodeOggVorbis(Sine(2000, kMixRate, 1), kMixRate, 1, 0.3f);
    std::vector<uint8_t> wav = EncodeWav(std::vector<int16_t>(100, 1), kMixRate, 1);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // These fail at different depths: no bytes, no known header, a header cut short, and the right
    // Ogg tag in a file shorter than one page header. The last two are whole WAVs with 2000
    // samples, so only their rate can be the reason.
    const Case cases[] = {
        {"empty.wav", {}},
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}},
        {"header.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 20)},
        {"header.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 60)},
        {"notvorbis.ogg", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}},
        // A damaged header's sample rate, far below or above anything recorded.
        {"slow.wav", EncodeWav(std::vector<int16_t>(2000, 100), 1, 1)},
        {"fast.wav", EncodeWav(std::vector<int16_t>(2000, 100), 5000000, 1)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(c.name, c.bytes));
        EXPECT_EQ(LoadSoundFile(c.name, 3, -1), -1) << c.name;
    }
    EXPECT_EQ(LoadSoundFile("missing.wav", 3, -1), -1);
    // Writing a file inside it makes folder.wav a directory, a path that exists but cannot be read
    // as a sound.
    ASSERT_TRUE(WriteFileBytes("folder.wav/inside", {1}));
    EXPECT_EQ(LoadSoundFile("folder.wav", 3, -1), -1);
    EXPECT_EQ(LoadSoundFile(nullptr, 3, -1), -1);
    // A refused load must leave no entry behind, or failed files would pile up in the table.
    EXPECT_TRUE(sdl_backend::loadedSounds.empty());
}

TEST_F(SoundMixerTest, HandlesAreNeverReusedAndStaleOnesAreIgnored) {
    int first = LoadWav(std::vector<int16_t>(100, 7000));
    int second = LoadWav(std::vector<int16_t>(100, 9000));
    ASSERT_GT(first, 0);
    // Handles rise with each load, so a number from a deleted sound cannot come to mean a newer
    // one.
    ASSERT_GT(second, first);
    EXPECT_EQ(DeleteSound(first, 0), 0);
    int third = LoadWav(std::vector<int16_t>(100, 11000));
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);

    PlaySoundHandle(second, kLoop, 1);
    // The deleted handle, 0, -1 and a number never given reach nothing.
    for (int stale : {first, 0, -1, 999999}) {
        EXPECT_EQ(PlaySoundHandle(stale, kOnce, 1), -1);
        EXPECT_EQ(IsSoundPlaying(stale), 0);
        StopSound(stale);
        // If a stale handle reached the playing sound, this volume of 0 would turn the 9000
        // expected below into silence.
        SetSoundVolume(0, stale);
        DeleteSound(stale, 0);
    }
    EXPECT_TRUE(IsSoundPlaying(second));
    EXPECT_EQ(Mix(1)[0], 9000);

    DeleteAllSounds(0);
    EXPECT_FALSE(IsSoundPlaying(second));
    EXPECT_TRUE(Silent(Mix(16)));
    // Deleting everything does not start the numbering again: the next handle is still above the
    // last one given.
    EXPECT_GT(LoadWav(std::vector<int16_t>(10, 1)), third);
}

TEST_F(SoundMixerTest, DeletingAPlayingSoundSilencesIt) {
    int h = LoadOgg(Sine(20000, kMixRate, 1), kMixRate, 1);
    PlaySoundHandle(h, kLoop, 1);
    UpdateAudio();
    EXPECT_FALSE(Silent(Mix(100)));
    DeleteSound(h, 0);
    // Pumping after the delete checks that the decoder no longer feeds the removed stream.
    UpdateAudio();
    EXPECT_TRUE(Silent(Mix(100)));
}

}  // namespace
