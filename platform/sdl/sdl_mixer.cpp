#include "platform/sdl/sdl_mixer.h"

#include <algorithm>
#include <cstring>

namespace sdl_backend {

namespace {

// The sum is built in 32 bits, a block at a time, so any number of loud sounds clip once, at
// the end, instead of wrapping.
constexpr int kBlockFrames = 512;
int32_t mixBlock[kBlockFrames * kMixChannels];

void AddScaled(int32_t* to, const int16_t* from, int frames, int volume) {
    for (int i = 0; i < frames * kMixChannels; ++i) to[i] += from[i] * volume / 255;
}

void MixWav(Sound& s, int32_t* to, int frames) {
    const size_t length = s.frames.size() / kMixChannels;
    while (frames > 0) {
        if (s.position >= length) {
            if (!s.looped || length == 0) {
                s.playing.store(false, std::memory_order_release);
                return;
            }
            s.position = 0;
        }
        int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(frames), length - s.position));
        AddScaled(to, &s.frames[s.position * kMixChannels], n, s.volume);
        s.position += static_cast<size_t>(n);
        to += n * kMixChannels;
        frames -= n;
    }
    // A sound played once is over as soon as its last frame is out.
    if (s.position >= length && !s.looped) s.playing.store(false, std::memory_order_release);
}

void MixStream(Sound& s, int32_t* to, int frames) {
    StreamRing& ring = s.ring;
    uint32_t consumed = ring.consumed.load(std::memory_order_relaxed);
    while (frames > 0) {
        uint32_t ready = ring.written.load(std::memory_order_acquire) - consumed;
        if (ready == 0) break;
        uint32_t at = consumed % kStreamRingFrames;
        int n = static_cast<int>(std::min({ready, static_cast<uint32_t>(frames), kStreamRingFrames - at}));
        AddScaled(to, &ring.samples[at * kMixChannels], n, s.volume);
        consumed += static_cast<uint32_t>(n);
        ring.consumed.store(consumed, std::memory_order_release);
        to += n * kMixChannels;
        frames -= n;
    }
    // Finished is published after the last frame, so once it shows, an empty ring is the end.
    if (ring.finished.load(std::memory_order_acquire) && ring.written.load(std::memory_order_acquire) == consumed)
        s.playing.store(false, std::memory_order_release);
}

}  // namespace

void MixAudio(int16_t* out, int frames) {
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        std::memset(mixBlock, 0, sizeof mixBlock);
        for (const std::unique_ptr<Sound>& s : loadedSounds) {
            if (!s->playing.load(std::memory_order_acquire)) continue;
            if (s->decoder)
                MixStream(*s, mixBlock, n);
            else
                MixWav(*s, mixBlock, n);
        }
        for (int i = 0; i < n * kMixChannels; ++i)
            out[i] = static_cast<int16_t>(std::clamp<int32_t>(mixBlock[i], INT16_MIN, INT16_MAX));
        out += n * kMixChannels;
        frames -= n;
    }
}

}  // namespace sdl_backend
