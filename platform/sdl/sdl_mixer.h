// The mixer behind the sound handles: what the device callback, the message pump and the
// handle operations share. Everything is mixed as 16-bit stereo at one rate; SDL converts
// that to whatever the hardware plays.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace sdl_backend {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// Sample rates a sound file may have: everything recorded lies well inside. Far outside, SDL's
// resampler reads out of bounds or overflows its buffer sizes, so a damaged header's rate makes
// the file unreadable like any other damage.
constexpr long kMinSoundRate = 1000;
constexpr long kMaxSoundRate = 384000;
inline bool IsPlayableRate(long rate) { return rate >= kMinSoundRate && rate <= kMaxSoundRate; }

// Frames at the mix rate that a sound of the given frames at its own rate lasts.
inline uint64_t FramesAtMixRate(uint64_t frames, long rate) {
    return (frames * kMixRate + static_cast<uint64_t>(rate) / 2) / static_cast<uint64_t>(rate);
}

// Decoded frames of a streamed sound, written ahead by the message pump and read by the
// device callback: one writer, one reader, so the two meet only at the two counters.
constexpr uint32_t kStreamRingFrames = 32768;  // about 0.74 s; a power of two
struct StreamRing {
    std::vector<int16_t> samples;         // kStreamRingFrames frames once allocated
    std::atomic<uint32_t> written{0};     // frames ever written; both counters wrap freely
    std::atomic<uint32_t> consumed{0};    // frames ever read
    std::atomic<bool> finished{false};    // the last frame of a sound played once is written
};

struct OggDecoder;  // sdl_ogg_stream.cpp

struct Sound {
    int handle = 0;
    // A WAV file, decoded whole at load into mixed frames.
    std::vector<int16_t> frames;
    // An Ogg Vorbis file, kept compressed and decoded while it plays.
    OggDecoder* decoder = nullptr;
    StreamRing ring;
    // Set by a start; the pump takes the decoder back to the beginning before decoding on.
    bool rewindDecoder = false;

    int volume = 255;
    bool looped = false;
    std::atomic<bool> playing{false};
    size_t position = 0;  // next frame of a WAV

    ~Sound();
};

// Every loaded sound. Only the main thread changes the table, and only under the audio lock,
// so the main thread may read it without the lock.
extern std::vector<std::unique_ptr<Sound>> loadedSounds;

// Held around every change the device callback could see; does nothing while no device is open.
void LockMixer();
void UnlockMixer();

// Fills frames of interleaved stereo with every playing sound, saturating the sum; the
// device callback's whole work. Allocates nothing and never waits for decoding: a stream
// whose decoded frames have run out stays silent until the pump catches up.
void MixAudio(int16_t* out, int frames);

// Opens an Ogg Vorbis file held in memory; nullptr when it is not one or cannot be read.
OggDecoder* OpenOggDecoder(std::vector<uint8_t>&& file);
void CloseOggDecoder(OggDecoder* decoder);
// Decodes a bounded amount ahead of playback into the sound's ring (main thread only).
void DecodeAhead(Sound& sound);

}  // namespace sdl_backend
