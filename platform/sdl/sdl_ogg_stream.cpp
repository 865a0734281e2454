// Ogg Vorbis sounds: the file stays compressed in memory and vorbisfile reads it through a
// memory reader; decoded frames are laid out as stereo and, at any rate but the mix rate, go
// through libsoxr into the sound's ring. The resampler sees one unbroken signal however the
// pump happens to feed it, so what comes out depends only on the file: a sound lasts exactly
// its length, a looped one wraps at exactly its end.
#include <SDL.h>
#include <soxr.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/sdl_mixer.h"

namespace sdl_backend {

struct OggDecoder {
    std::vector<uint8_t> file;
    size_t readAt = 0;
    OggVorbis_File vorbis{};
    // Null at the mix rate, where the frames need no resampling.
    soxr_t resampler = nullptr;
    int channels = 0;
    long rate = 0;
    // Stereo frames at the mix rate not yet in the ring, from readyAt on.
    std::vector<int16_t> ready;
    size_t readyAt = 0;
    // Scratch for one packet: as stereo at the file's rate, and resampled.
    std::vector<int16_t> stereo;
    std::vector<float> resampled;
    // The data is used up, or cannot be read further; then the resampler has been emptied.
    bool dataEnded = false;
    // Frames decoded since the start, and since the last pass began: a looped sound that
    // yields none would otherwise rewind for ever.
    uint64_t framesDecoded = 0;
    long framesThisPass = 0;
    // Frames at the mix rate given to the ring since the start.
    uint64_t framesOut = 0;
    // A short sound played once gives the same frames every time, so the frames of its first
    // whole play are kept and every later start plays them again: restarting vorbisfile's
    // decoder would rebuild it, hundreds of allocations in the frame a sound starts.
    // Room for them is taken when the file is opened; a play that would outgrow it keeps nothing.
    std::vector<int16_t> kept;
    bool keeping = false;      // this play, from its start, is going into kept
    bool keptWhole = false;    // kept holds a whole play from its first frame to its last
    bool replaying = false;    // this play comes from kept, from replayAt on
    size_t replayAt = 0;
    // The decoder stands where a play from the start stands after its first packet, and nothing
    // has gone to the ring: the next start needs no rewind. vorbisfile builds its decoder on the
    // first read and rebuilds it on every seek, so that first read is made when the file opens.
    bool primed = false;
};

namespace {

// Frames decoded per pump at most: several frames' worth, so the ring fills within a few
// presented frames of a start and stays full, while one pump never costs much.
constexpr uint32_t kDecodeBudgetFrames = 8192;
constexpr int kFrameBytes = kMixChannels * 2;
constexpr int kMaxChannels = 8;
constexpr int kPacketBytes = 4096;
// Sounds up to about five seconds at the mix rate keep their decoded frames.
constexpr uint64_t kKeptFramesMax = 5 * static_cast<uint64_t>(kMixRate);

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

// Vorbis orders a file's channels front left first; the front right is second in a file of two
// or four channels and third in one of three or five to eight (after the centre). The mix keeps
// the front pair.
int FrontRightChannel(int channels) {
    if (channels == 1) return 0;
    return channels == 2 || channels == 4 ? 1 : 2;
}

void ToStereo(const OggDecoder& d, const int16_t* in, size_t frames, std::vector<int16_t>& out) {
    const int right = FrontRightChannel(d.channels);
    out.resize(frames * kMixChannels);
    for (size_t i = 0; i < frames; ++i) {
        out[2 * i] = in[i * d.channels];
        out[2 * i + 1] = in[i * d.channels + right];
    }
}

int16_t ToSample(float v) {
    float scaled = std::nearbyint(v * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// Runs stereo frames through the resampler (none for the end of the data) and keeps what it
// gives; false when it fails.
bool Resample(OggDecoder& d, const int16_t* in, size_t frames) {
    bool flushing = in == nullptr;
    for (;;) {
        size_t used = 0, made = 0;
        size_t room = d.resampled.size() / kMixChannels;
        if (soxr_process(d.resampler, in, frames, flushing ? nullptr : &used, d.resampled.data(), room, &made) != 0)
            return false;
        for (size_t i = 0; i < made * kMixChannels; ++i) d.ready.push_back(ToSample(d.resampled[i]));
        if (flushing) {
            if (made == 0) return true;
            continue;
        }
        in += used * kMixChannels;
        frames -= used;
        if (frames == 0) return true;
        if (used == 0 && made == 0) return false;
    }
}

void TakeFrames(OggDecoder& d, const int16_t* stereo, size_t frames) {
    if (d.resampler) {
        if (!Resample(d, stereo, frames)) d.dataEnded = true;
    } else {
        d.ready.insert(d.ready.end(), stereo, stereo + frames * kMixChannels);
    }
}

void EndData(OggDecoder& d) {
    if (d.dataEnded) return;
    d.dataEnded = true;
    if (d.resampler) Resample(d, nullptr, 0);
}

void Rewind(OggDecoder& d, bool looped) {
    d.replaying = !looped && d.keptWhole;
    d.replayAt = 0;
    d.framesOut = 0;
    if (d.replaying) return;
    // What a play cut short had kept is not a whole play; a looped one goes on past the end.
    d.keeping = !looped && d.kept.capacity() > 0;
    if (!d.keptWhole) d.kept.clear();
    if (d.primed) {
        d.primed = false;
        return;
    }
    if (d.resampler) soxr_clear(d.resampler);
    d.ready.clear();
    d.readyAt = 0;
    // A file that cannot go back to its start has nothing more to play.
    d.dataEnded = ov_pcm_seek(&d.vorbis, 0) != 0;
    d.framesDecoded = 0;
    d.framesThisPass = 0;
}

// A start of a sound whose whole play is kept: the same frames, at the same pace as decoding
// would give them to the ring.
void Replay(OggDecoder& d, StreamRing& ring) {
    uint32_t budget = kDecodeBudgetFrames;
    const size_t total = d.kept.size() / kMixChannels;
    while (budget > 0 && d.replayAt < total) {
        uint32_t written = ring.written.load(std::memory_order_relaxed);
        uint32_t room = kStreamRingFrames - (written - ring.consumed.load(std::memory_order_acquire));
        uint32_t at = written % kStreamRingFrames;
        uint32_t n = static_cast<uint32_t>(std::min<size_t>({room, budget, kStreamRingFrames - at, total - d.replayAt}));
        if (n == 0) return;
        std::memcpy(&ring.samples[at * kMixChannels], &d.kept[d.replayAt * kMixChannels], n * kFrameBytes);
        d.replayAt += n;
        ring.written.store(written + n, std::memory_order_release);
        budget -= n;
    }
    if (d.replayAt >= total) ring.finished.store(true, std::memory_order_release);
}

// Keeps what goes into the ring during a play that is being kept; false once it outgrows the room.
void Keep(OggDecoder& d, const int16_t* frames, uint32_t n) {
    if (!d.keeping) return;
    size_t samples = static_cast<size_t>(n) * kMixChannels;
    if (d.kept.size() + samples > d.kept.capacity()) {
        d.keeping = false;
        d.kept.clear();
        return;
    }
    d.kept.insert(d.kept.end(), frames, frames + samples);
}

// Decodes one packet's worth on into the ready frames; false once the data has ended.
bool DecodePacket(OggDecoder& d, bool looped) {
    int16_t buffer[kPacketBytes / 2];
    int section = 0;
    long n = ov_read(&d.vorbis, reinterpret_cast<char*>(buffer), sizeof buffer,
                     SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
    if (n > 0) {
        const vorbis_info* info = ov_info(&d.vorbis, section);
        // A chained file whose later part changes its format cannot go on through the same
        // resampler; the sound ends where the format changes.
        if (!info || info->channels != d.channels || info->rate != d.rate) return false;
        size_t frames = static_cast<size_t>(n) / (2 * static_cast<size_t>(d.channels));
        ToStereo(d, buffer, frames, d.stereo);
        TakeFrames(d, d.stereo.data(), frames);
        d.framesDecoded += frames;
        d.framesThisPass += static_cast<long>(frames);
        return !d.dataEnded;
    }
    // A hole in the data: vorbisfile carries on after it.
    if (n == OV_HOLE) return true;
    // Looped, the start follows the end in the same unbroken signal.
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
    if (!info || info->channels <= 0 || info->channels > kMaxChannels || !IsPlayableRate(info->rate)) {
        CloseOggDecoder(d);
        return nullptr;
    }
    d->channels = info->channels;
    d->rate = info->rate;
    if (d->rate != kMixRate) {
        const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        soxr_error_t error = nullptr;
        d->resampler = soxr_create(static_cast<double>(d->rate), kMixRate, kMixChannels, &error, &io, &quality, &runtime);
        if (error || !d->resampler) {
            CloseOggDecoder(d);
            return nullptr;
        }
    }
    // One packet at the lowest rate makes the most frames at the mix rate.
    size_t packetFrames = kPacketBytes / 2;
    size_t outFrames = packetFrames * kMixRate / static_cast<size_t>(d->rate) + 1024;
    d->resampled.resize(outFrames * kMixChannels);
    d->ready.reserve(outFrames * kMixChannels * 2);
    ogg_int64_t length = ov_pcm_total(&d->vorbis, -1);
    if (length > 0) {
        uint64_t keptFrames = FramesAtMixRate(static_cast<uint64_t>(length), d->rate) + 1024;
        if (keptFrames <= kKeptFramesMax) {
            d->kept.reserve(keptFrames * kMixChannels);
        }
    }
    d->primed = DecodePacket(*d, false) && !d->dataEnded;
    return d;
}

void CloseOggDecoder(OggDecoder* d) {
    if (!d) return;
    ov_clear(&d->vorbis);
    if (d->resampler) soxr_delete(d->resampler);
    delete d;
}

void DecodeAhead(Sound& sound) {
    OggDecoder* d = sound.decoder;
    if (!d || !sound.playing.load(std::memory_order_acquire)) return;
    if (sound.rewindDecoder) {
        Rewind(*d, sound.looped);
        sound.rewindDecoder = false;
    }
    StreamRing& ring = sound.ring;
    if (ring.finished.load(std::memory_order_relaxed)) return;
    if (d->replaying) {
        Replay(*d, ring);
        return;
    }
    uint32_t budget = kDecodeBudgetFrames;
    while (budget > 0) {
        uint32_t written = ring.written.load(std::memory_order_relaxed);
        uint32_t room = kStreamRingFrames - (written - ring.consumed.load(std::memory_order_acquire));
        uint32_t wanted = std::min(room, budget);
        size_t available = (d->ready.size() - d->readyAt) / kMixChannels;
        if (d->dataEnded) {
            // Played once, the sound lasts exactly its decoded length at the mix rate: the
            // resampler's last frames are cut there, or silence makes up a shortfall.
            uint64_t total = FramesAtMixRate(d->framesDecoded, d->rate);
            if (d->framesOut >= total) {
                if (d->keeping) d->keptWhole = true;
                d->keeping = false;
                ring.finished.store(true, std::memory_order_release);
                break;
            }
            wanted = static_cast<uint32_t>(std::min<uint64_t>(wanted, total - d->framesOut));
            if (available == 0 && wanted > 0) {
                d->ready.assign(static_cast<size_t>(wanted) * kMixChannels, 0);
                d->readyAt = 0;
                available = wanted;
            }
        }
        if (wanted == 0) break;
        if (available > 0) {
            uint32_t at = written % kStreamRingFrames;
            uint32_t n = static_cast<uint32_t>(std::min<size_t>({wanted, kStreamRingFrames - at, available}));
            std::memcpy(&ring.samples[at * kMixChannels], &d->ready[d->readyAt], n * kFrameBytes);
            Keep(*d, &d->ready[d->readyAt], n);
            d->readyAt += static_cast<size_t>(n) * kMixChannels;
            if (d->readyAt == d->ready.size()) {
                d->ready.clear();
                d->readyAt = 0;
            }
            ring.written.store(written + n, std::memory_order_release);
            d->framesOut += n;
            budget -= std::min(budget, n);
        } else if (!DecodePacket(*d, sound.looped)) {
            EndData(*d);
        }
    }
}

}  // namespace sdl_backend
