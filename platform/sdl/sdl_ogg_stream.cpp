// Ogg Vorbis sounds: the file stays compressed in memory and vorbisfile reads it through a
// memory reader; decoded frames pass through an SDL audio stream, which converts them to the
// mix rate and channels, into the sound's ring.
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/sdl_mixer.h"

namespace sdl_backend {

struct OggDecoder {
    std::vector<uint8_t> file;
    size_t readAt = 0;
    OggVorbis_File vorbis{};
    SDL_AudioStream* convert = nullptr;
    int channels = 0;
    long rate = 0;
    // The data is used up, or cannot be read further.
    bool dataEnded = false;
    // Frames decoded since the start, and since the last pass began: a looped sound that
    // yields none would otherwise rewind for ever.
    uint64_t framesDecoded = 0;
    long framesThisPass = 0;
    // Frames at the mix rate given to the ring since the start.
    uint64_t framesOut = 0;
};

namespace {

// Frames decoded per pump at most: several frames' worth, so the ring fills within a few
// presented frames of a start and stays full, while one pump never costs much.
constexpr uint32_t kDecodeBudgetFrames = 8192;
constexpr int kFrameBytes = kMixChannels * 2;
// SDL's converter can take up to eight channels.
constexpr int kMaxChannels = 8;
constexpr int kSilenceFrames = 1024;
const int16_t kSilence[kSilenceFrames * kMaxChannels] = {};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* d = static_cast<OggDecoder*>(source);
    if (size == 0) return 0;
    size_t left = d->file.size() - d->readAt;
    size_t n = std::min(count, left / size);
    std::memcpy(out, d->file.data() + d->readAt, n * size);
    d->readAt += n * size;
    return n;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* d = static_cast<OggDecoder*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(d->readAt)
                                                                   : static_cast<ogg_int64_t>(d->file.size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(d->file.size())) return -1;
    d->readAt = static_cast<size_t>(to);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<OggDecoder*>(source)->readAt); }

void Rewind(OggDecoder& d) {
    SDL_AudioStreamClear(d.convert);
    // A file that cannot go back to its start has nothing more to play.
    d.dataEnded = ov_pcm_seek(&d.vorbis, 0) != 0;
    d.framesDecoded = 0;
    d.framesThisPass = 0;
    d.framesOut = 0;
}

// Reads one packet's worth into the converter; false once the data has ended.
bool FeedConverter(OggDecoder& d, bool looped) {
    char buffer[4096];
    int section = 0;
    long n = ov_read(&d.vorbis, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
    if (n > 0) {
        const vorbis_info* info = ov_info(&d.vorbis, section);
        // A chained file whose later part changes its format cannot go on through the same
        // converter; the sound ends where the format changes.
        if (!info || info->channels != d.channels || info->rate != d.rate) return false;
        SDL_AudioStreamPut(d.convert, buffer, static_cast<int>(n));
        d.framesDecoded += static_cast<uint64_t>(n / (2 * d.channels));
        d.framesThisPass += n / (2 * d.channels);
        return true;
    }
    // A hole in the data: vorbisfile carries on after it.
    if (n == OV_HOLE) return true;
    if (n == 0 && looped && d.framesThisPass > 0 && ov_pcm_seek(&d.vorbis, 0) == 0) {
        d.framesThisPass = 0;
        return true;
    }
    return false;
}

}  // namespace

OggDecoder* OpenOggDecoder(std::vector<uint8_t>&& file) {
    auto* d = new OggDecoder;
    d->file = std::move(file);
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(d, &d->vorbis, nullptr, 0, callbacks) != 0) {
        delete d;
        return nullptr;
    }
    const vorbis_info* info = ov_info(&d->vorbis, -1);
    if (info && info->channels > 0 && info->channels <= kMaxChannels && IsPlayableRate(info->rate)) {
        d->channels = info->channels;
        d->rate = info->rate;
        d->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(d->channels), static_cast<int>(d->rate),
                                        AUDIO_S16SYS, kMixChannels, kMixRate);
    }
    if (!d->convert) {
        CloseOggDecoder(d);
        return nullptr;
    }
    return d;
}

void CloseOggDecoder(OggDecoder* d) {
    if (!d) return;
    ov_clear(&d->vorbis);
    if (d->convert) SDL_FreeAudioStream(d->convert);
    delete d;
}

void DecodeAhead(Sound& sound) {
    OggDecoder* d = sound.decoder;
    if (!d || !sound.playing.load(std::memory_order_acquire)) return;
    if (sound.rewindDecoder) {
        Rewind(*d);
        sound.rewindDecoder = false;
    }
    StreamRing& ring = sound.ring;
    if (ring.finished.load(std::memory_order_relaxed)) return;
    uint32_t budget = kDecodeBudgetFrames;
    while (budget > 0) {
        uint32_t written = ring.written.load(std::memory_order_relaxed);
        uint32_t room = kStreamRingFrames - (written - ring.consumed.load(std::memory_order_acquire));
        uint32_t wanted = std::min(room, budget);
        if (d->dataEnded) {
            // Played once, the sound lasts exactly its decoded length at the mix rate.
            uint64_t total = FramesAtMixRate(d->framesDecoded, d->rate);
            if (d->framesOut >= total) {
                ring.finished.store(true, std::memory_order_release);
                break;
            }
            wanted = static_cast<uint32_t>(std::min<uint64_t>(wanted, total - d->framesOut));
        }
        if (wanted == 0) break;
        int ready = SDL_AudioStreamAvailable(d->convert) / kFrameBytes;
        if (ready > 0) {
            uint32_t at = written % kStreamRingFrames;
            uint32_t n = std::min({wanted, kStreamRingFrames - at, static_cast<uint32_t>(ready)});
            int got = SDL_AudioStreamGet(d->convert, &ring.samples[at * kMixChannels],
                                         static_cast<int>(n) * kFrameBytes);
            if (got <= 0) break;
            uint32_t frames = static_cast<uint32_t>(got) / kFrameBytes;
            ring.written.store(written + frames, std::memory_order_release);
            d->framesOut += frames;
            budget -= std::min(budget, frames);
        } else if (!d->dataEnded) {
            if (!FeedConverter(*d, sound.looped)) d->dataEnded = true;
        } else {
            // The resampler keeps back its last frames, flushed or not, until more input
            // pushes them out.
            if (SDL_AudioStreamPut(d->convert, kSilence, kSilenceFrames * d->channels * 2) != 0) {
                ring.finished.store(true, std::memory_order_release);
                break;
            }
        }
    }
}

}  // namespace sdl_backend
