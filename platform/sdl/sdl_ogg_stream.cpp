// Ogg Vorbis sounds: the file stays compressed in memory and is decoded with libogg and
// libvorbis; decoded frames are laid out as stereo and, at any rate but the mix rate, go through
// libsoxr into the sound's ring. The resampler sees one unbroken signal however the pump happens
// to feed it, so what comes out depends only on the file: a sound lasts exactly its length, a
// looped one wraps at exactly its end.
//
// The pump allocates nothing while a sound plays, loops included, nor at its first start after
// it opens, nor at any start of a short sound played once: the decoder goes back to the start of
// the file by restarting in place, every buffer is sized or grown when the file opens, and a short
// sound is decoded whole then, so that playing it once is a copy. What is left is a later start
// of a sound that goes through the resampler: soxr can be taken back to silence only by
// rebuilding its stages (soxr_clear).
#include <ogg/ogg.h>
#include <soxr.h>
#include <vorbis/codec.h>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/sdl_mixer.h"

namespace sdl_backend {

struct OggDecoder {
    std::vector<uint8_t> file;
    size_t readAt = 0;  // next byte for the page reader
    ogg_sync_state sync{};
    // The logical stream being decoded: the first Vorbis stream of the file, or of the chained
    // part (link) the decoder has reached.
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool streamOpen = false, infoOpen = false, decoderOpen = false;
    int serial = 0;
    int link = 0;
    // Header packets still to pass over after going back to the start of the file.
    int headersToSkip = 0;
    // Null at the mix rate, where the frames need no resampling.
    soxr_t resampler = nullptr;
    int channels = 0;
    long rate = 0;
    // Stereo frames at the mix rate not yet in the ring, from readyAt on.
    std::vector<int16_t> ready;
    size_t readyAt = 0;
    // Room for what the resampler gives for one piece of input.
    std::vector<float> resampled;
    // Decoded frames waiting to make up a whole piece for the resampler. Fed in pieces of one
    // size, its buffers settle at their working size while priming; pieces of every size a
    // packet can leave would make them grow again now and then, deep into a play.
    std::vector<int16_t> staged;
    // The data is used up, or cannot be read further; then the resampler has been emptied.
    bool dataEnded = false;
    // Frames decoded since the start, and since the last pass began: a looped sound that
    // yields none would otherwise rewind for ever.
    uint64_t framesDecoded = 0;
    long framesThisPass = 0;
    // Frames at the mix rate given to the ring since the start.
    uint64_t framesOut = 0;
    // A sound of up to about five seconds is decoded whole when it opens; every start that is
    // not looped plays those frames, from replayAt on, instead of decoding.
    std::vector<int16_t> kept;
    bool keptWhole = false;
    bool replaying = false;
    size_t replayAt = 0;
    // The decoder and resampler stand where a play from the start stands after the first
    // frames, which wait in ready, and nothing has gone to the ring: the next start needs no
    // rewind (the resampler cannot be emptied without rebuilding it).
    bool primed = false;
};

namespace {

// Frames decoded per pump at most: several frames' worth, so the ring fills within a few
// presented frames of a start and stays full, while one pump never costs much.
constexpr uint32_t kDecodeBudgetFrames = 8192;
constexpr int kFrameBytes = kMixChannels * 2;
constexpr int kMaxChannels = 8;
// Decoded frames go on in pieces of at most this many: the stack buffer and the room for the
// resampler's output are sized for one piece.
constexpr int kPieceFrames = 1024;
// Bytes handed to the page reader at a time; its buffer is made big enough for the largest
// page there can be plus one such read, so it never grows.
constexpr long kReadBytes = 4096;
constexpr long kLargestPage = 27 + 255 + 255 * 255;
// Sounds up to about five seconds at the mix rate are decoded whole when they open.
constexpr uint64_t kKeptFramesMax = 5 * static_cast<uint64_t>(kMixRate);
// Frames decoded when a file opens, before its first start: the first start then plays on from
// there, and libvorbis's block storage and the resampler's buffers have reached their working size.
constexpr size_t kPrimeFrames = kStreamRingFrames;

// Vorbis orders a file's channels front left first; the front right is second in a file of two
// or four channels and third in one of three or five to eight (after the centre). The mix keeps
// the front pair.
int FrontRightChannel(int channels) {
    if (channels == 1) return 0;
    return channels == 2 || channels == 4 ? 1 : 2;
}

// As vorbisfile makes 16-bit samples: rounded to nearest, out of range clamped, and on x86-64
// the same conversion instruction, so that a value beyond any int comes out the same too.
int16_t FromDecoded(float v) {
#if defined(__x86_64__) || defined(_M_X64)
    int i = _mm_cvtsd_si32(_mm_set_sd(static_cast<double>(v * 32768.f)));
#else
    long i = std::lrint(static_cast<double>(v * 32768.f));
#endif
    return static_cast<int16_t>(i > 32767 ? 32767 : i < -32768 ? -32768 : i);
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
    if (!d.resampler) {
        d.ready.insert(d.ready.end(), stereo, stereo + frames * kMixChannels);
        return;
    }
    const size_t piece = static_cast<size_t>(kPieceFrames) * kMixChannels;
    size_t samples = frames * kMixChannels;
    while (samples > 0) {
        size_t n = std::min(samples, piece - d.staged.size());
        d.staged.insert(d.staged.end(), stereo, stereo + n);
        stereo += n;
        samples -= n;
        if (d.staged.size() < piece) break;
        bool ok = Resample(d, d.staged.data(), kPieceFrames);
        d.staged.clear();
        if (!ok) {
            d.dataEnded = true;
            return;
        }
    }
}

void EndData(OggDecoder& d) {
    if (d.dataEnded) return;
    d.dataEnded = true;
    if (!d.resampler) return;
    if (!d.staged.empty()) Resample(d, d.staged.data(), d.staged.size() / kMixChannels);
    d.staged.clear();
    Resample(d, nullptr, 0);
}

// The next page of the file; false at its end.
bool ReadPage(OggDecoder& d, ogg_page& page) {
    for (;;) {
        int got = ogg_sync_pageout(&d.sync, &page);
        if (got == 1) return true;
        if (got < 0) continue;  // bytes that are not a page were passed over
        if (d.readAt >= d.file.size()) return false;
        long n = static_cast<long>(std::min<size_t>(kReadBytes, d.file.size() - d.readAt));
        char* to = ogg_sync_buffer(&d.sync, n);
        if (!to) return false;
        std::memcpy(to, d.file.data() + d.readAt, static_cast<size_t>(n));
        d.readAt += static_cast<size_t>(n);
        ogg_sync_wrote(&d.sync, n);
    }
}

void CloseLink(OggDecoder& d) {
    if (d.decoderOpen) {
        vorbis_block_clear(&d.block);
        vorbis_dsp_clear(&d.dsp);
    }
    if (d.infoOpen) {
        vorbis_comment_clear(&d.comment);
        vorbis_info_clear(&d.info);
    }
    if (d.streamOpen) ogg_stream_clear(&d.stream);
    d.decoderOpen = d.infoOpen = d.streamOpen = false;
}

// The next packet of the stream being decoded: 1, or 0 at the end of the data, -1 for a gap.
// A new stream beginning after the headers is the next link of a chained file: the decoder
// goes on with it when it has the same format, else the data ends there.
int NextPacket(OggDecoder& d, ogg_packet& packet);

// Reads the headers of the first Vorbis stream beginning at page (pages beginning streams come
// first, one per stream) and makes the decoder ready for it.
bool OpenLink(OggDecoder& d, ogg_page& page) {
    for (;;) {
        if (!ogg_page_bos(&page)) return false;
        if (ogg_stream_init(&d.stream, ogg_page_serialno(&page)) != 0) return false;
        d.streamOpen = true;
        vorbis_info_init(&d.info);
        vorbis_comment_init(&d.comment);
        d.infoOpen = true;
        ogg_packet first;
        if (ogg_stream_pagein(&d.stream, &page) == 0 && ogg_stream_packetout(&d.stream, &first) == 1 &&
            vorbis_synthesis_headerin(&d.info, &d.comment, &first) == 0)
            break;
        CloseLink(d);
        if (!ReadPage(d, page)) return false;
    }
    d.serial = ogg_page_serialno(&page);
    d.headersToSkip = 0;
    for (int i = 0; i < 2; ++i) {
        ogg_packet header;
        if (NextPacket(d, header) != 1 || vorbis_synthesis_headerin(&d.info, &d.comment, &header) != 0) return false;
    }
    if (vorbis_synthesis_init(&d.dsp, &d.info) != 0) return false;
    if (vorbis_block_init(&d.dsp, &d.block) != 0) {
        vorbis_dsp_clear(&d.dsp);
        return false;
    }
    d.decoderOpen = true;
    return true;
}

// From the start of the file, as when it was opened.
bool OpenFirstLink(OggDecoder& d) {
    CloseLink(d);
    d.readAt = 0;
    ogg_sync_reset(&d.sync);
    d.link = 0;
    ogg_page page;
    return ReadPage(d, page) && OpenLink(d, page);
}

int NextPacket(OggDecoder& d, ogg_packet& packet) {
    for (;;) {
        int got = ogg_stream_packetout(&d.stream, &packet);
        if (got == 1 && d.headersToSkip > 0) {
            --d.headersToSkip;
            continue;
        }
        if (got != 0) return got;
        ogg_page page;
        if (!ReadPage(d, page)) return 0;
        if (ogg_page_serialno(&page) == d.serial) {
            ogg_stream_pagein(&d.stream, &page);
            continue;
        }
        // Pages of other streams carried alongside are passed over, as are the pages beginning
        // them, which all come before the headers end.
        if (!ogg_page_bos(&page) || d.headersToSkip > 0 || !d.decoderOpen) continue;
        CloseLink(d);
        ++d.link;
        if (!OpenLink(d, page) || d.info.channels != d.channels || d.info.rate != d.rate) {
            CloseLink(d);
            return 0;
        }
    }
}

// Back to the start of the file: in place within the first link, with nothing freed or made.
bool RestartDecoder(OggDecoder& d) {
    if (d.link != 0 || !d.decoderOpen) return OpenFirstLink(d);
    d.readAt = 0;
    ogg_sync_reset(&d.sync);
    ogg_stream_reset(&d.stream);
    vorbis_synthesis_restart(&d.dsp);
    d.headersToSkip = 3;
    return true;
}

// Decodes one packet on into the ready frames; false once the data has ended.
bool DecodePacket(OggDecoder& d, bool looped) {
    if (!d.decoderOpen) return false;
    ogg_packet packet;
    int got = NextPacket(d, packet);
    // A gap in the data: the decoder carries on after it.
    if (got < 0) return true;
    if (got == 0) {
        // Looped, the start follows the end in the same unbroken signal.
        if (looped && d.framesThisPass > 0 && RestartDecoder(d)) {
            d.framesThisPass = 0;
            return true;
        }
        return false;
    }
    // A packet that is not audio, or is damaged, is passed over.
    if (vorbis_synthesis(&d.block, &packet) != 0 || vorbis_synthesis_blockin(&d.dsp, &d.block) != 0) return true;
    const int right = FrontRightChannel(d.channels);
    float** pcm = nullptr;
    int frames;
    while ((frames = vorbis_synthesis_pcmout(&d.dsp, &pcm)) > 0) {
        const int n = std::min(frames, kPieceFrames);
        int16_t stereo[kPieceFrames * kMixChannels];
        for (int i = 0; i < n; ++i) {
            stereo[2 * i] = FromDecoded(pcm[0][i]);
            stereo[2 * i + 1] = FromDecoded(pcm[right][i]);
        }
        vorbis_synthesis_read(&d.dsp, n);
        TakeFrames(d, stereo, static_cast<size_t>(n));
        d.framesDecoded += static_cast<uint64_t>(n);
        d.framesThisPass += n;
        if (d.dataEnded) return false;
    }
    return true;
}

// Back to the start for a play that is not replayed from kept frames.
void RestartStream(OggDecoder& d) {
    // Emptying the resampler rebuilds it (soxr has no other way back to silence).
    if (d.resampler) soxr_clear(d.resampler);
    d.staged.clear();
    d.ready.clear();
    d.readyAt = 0;
    // A file that cannot go back to its start has nothing more to play.
    d.dataEnded = !RestartDecoder(d);
    d.framesDecoded = 0;
    d.framesThisPass = 0;
}

void Rewind(OggDecoder& d, bool looped) {
    d.replaying = !looped && d.keptWhole;
    d.replayAt = 0;
    d.framesOut = 0;
    if (d.replaying) return;
    if (d.primed) {
        d.primed = false;
        return;
    }
    RestartStream(d);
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

// Frames of the first link up to its last granule position, read over the whole file without
// decoding; 0 when unknown or when the file is chained. The stream's buffers reach the size its
// largest pages need on the way.
uint64_t ScanLength(OggDecoder& d) {
    uint64_t length = 0;
    ogg_packet packet;
    const int link = d.link;
    while (NextPacket(d, packet) == 1 && d.link == link) {
        if (packet.granulepos > 0) length = static_cast<uint64_t>(packet.granulepos);
    }
    return d.link == link ? length : 0;
}

// A play from the start to its end, as the pump would give it to the ring.
void DecodeWhole(OggDecoder& d, uint64_t length) {
    d.kept.reserve((FramesAtMixRate(length, d.rate) + kDecodeBudgetFrames) * kMixChannels);
    while (DecodePacket(d, false)) {
        d.kept.insert(d.kept.end(), d.ready.begin(), d.ready.end());
        d.ready.clear();
        if (d.kept.size() > kKeptFramesMax * 2 * kMixChannels) break;
    }
    EndData(d);
    d.kept.insert(d.kept.end(), d.ready.begin(), d.ready.end());
    d.ready.clear();
    // Played once, the sound lasts exactly its decoded length at the mix rate: the resampler's
    // last frames are cut there, or silence makes up a shortfall.
    const uint64_t total = FramesAtMixRate(d.framesDecoded, d.rate);
    if (total <= kKeptFramesMax) {
        d.kept.resize(static_cast<size_t>(total) * kMixChannels, 0);
        d.kept.shrink_to_fit();
        d.keptWhole = true;
    } else {
        std::vector<int16_t>().swap(d.kept);
    }
}

}  // namespace

OggDecoder* OpenOggDecoder(std::vector<uint8_t>&& file) {
    auto* d = new OggDecoder;
    d->file = std::move(file);
    ogg_sync_init(&d->sync);
    ogg_sync_buffer(&d->sync, kLargestPage + kReadBytes);
    if (!OpenFirstLink(*d) || d->info.channels <= 0 || d->info.channels > kMaxChannels ||
        !IsPlayableRate(d->info.rate)) {
        CloseOggDecoder(d);
        return nullptr;
    }
    d->channels = d->info.channels;
    d->rate = d->info.rate;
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
    // One piece at the lowest rate makes the most frames at the mix rate.
    const size_t pieceOut = static_cast<size_t>(kPieceFrames) * kMixRate / static_cast<size_t>(d->rate) + 1024;
    d->resampled.resize(pieceOut * kMixChannels);
    d->staged.reserve(static_cast<size_t>(kPieceFrames) * kMixChannels);
    // Ready holds what priming decodes, then at most one packet's frames (the pump decodes only
    // once it is empty), or the silence that makes up a shortfall at the end.
    const size_t packetFrames = static_cast<size_t>(std::max(vorbis_info_blocksize(&d->info, 1), 0)) / 2;
    const size_t packetOut = FramesAtMixRate(packetFrames, d->rate) + 2 * pieceOut;
    d->ready.reserve((kPrimeFrames + std::max<size_t>(packetOut, kDecodeBudgetFrames)) * kMixChannels);

    const uint64_t length = ScanLength(*d);
    RestartStream(*d);
    // (A damaged page can claim any length: only one within a few seconds at the file's rate counts.)
    if (length > 0 && length <= 6 * static_cast<uint64_t>(d->rate) && FramesAtMixRate(length, d->rate) <= kKeptFramesMax) {
        DecodeWhole(*d, length);
        RestartStream(*d);
    }
    while (!d->dataEnded && d->ready.size() < kPrimeFrames * kMixChannels && DecodePacket(*d, false)) {
    }
    d->primed = !d->dataEnded;
    return d;
}

void CloseOggDecoder(OggDecoder* d) {
    if (!d) return;
    CloseLink(*d);
    ogg_sync_clear(&d->sync);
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
