// Sound handles on SDL's audio device, mixed by our own small mixer (sdl_mixer.cpp): WAV files
// are decoded whole at load, Ogg Vorbis files stay compressed and are decoded ahead by the
// message pump (sdl_ogg_stream.cpp).
#include "platform/sound.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_mixer.h"

namespace sdl_backend {

std::vector<std::unique_ptr<Sound>> loadedSounds;

Sound::~Sound() { CloseOggDecoder(decoder); }

namespace {

SDL_AudioDeviceID device = 0;
bool audioSubsystem = false;
// Handles count up and are never given twice, so a handle kept after its sound was deleted
// can never reach a sound loaded later.
int nextHandle = 1;

// About 23 ms at the mix rate: short enough that an effect started at a frame's end is heard
// within about a frame and a half.
constexpr Uint16 kDeviceFrames = 1024;
constexpr int kPlayLooped = 3;

void AudioCallback(void*, Uint8* stream, int bytes) {
    MixAudio(reinterpret_cast<int16_t*>(stream), bytes / (kMixChannels * 2));
}

// 16-bit samples at the mix rate need only their channels laid out, which keeps them exact.
bool CopyMixFormat(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length, std::vector<int16_t>& frames) {
    if (spec.format != AUDIO_S16SYS || spec.freq != kMixRate || (spec.channels != 1 && spec.channels != 2))
        return false;
    const auto* in = reinterpret_cast<const int16_t*>(data);
    size_t count = length / (2 * spec.channels);
    frames.resize(count * kMixChannels);
    for (size_t i = 0; i < count; ++i) {
        frames[2 * i] = in[i * spec.channels];
        frames[2 * i + 1] = in[i * spec.channels + spec.channels - 1];
    }
    return true;
}

// Anything else goes through SDL's converter. Its resampler keeps back the last few frames
// even when flushed, so silence is fed after the sound until the whole length has come out.
bool ConvertToMixFormat(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length, std::vector<int16_t>& frames) {
    int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0 || !IsPlayableRate(spec.freq)) return false;
    SDL_AudioStream* convert =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kMixChannels, kMixRate);
    if (!convert) return false;
    size_t total = FramesAtMixRate(length / static_cast<Uint32>(frameBytes), spec.freq);
    int wanted = static_cast<int>(total * kMixChannels * sizeof(int16_t));
    std::vector<Uint8> silence(static_cast<size_t>(frameBytes) * 1024, spec.silence);
    bool ok = SDL_AudioStreamPut(convert, data, static_cast<int>(length)) == 0;
    while (ok && SDL_AudioStreamAvailable(convert) < wanted)
        ok = SDL_AudioStreamPut(convert, silence.data(), static_cast<int>(silence.size())) == 0;
    frames.resize(total * kMixChannels);
    ok = ok && (wanted == 0 || SDL_AudioStreamGet(convert, frames.data(), wanted) == wanted);
    SDL_FreeAudioStream(convert);
    return ok;
}

// The whole of a WAV file as mixed frames; false when SDL cannot read it.
// A data chunk that claims more bytes than the file holds (a cut-short or damaged file) is held
// to what is there: SDL would otherwise allocate the claimed size first, gigabytes for a few
// damaged bytes, before finding the file short and keeping what it holds anyway.
std::vector<uint8_t> WithDataChunkInFile(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> fixed = file;
    auto get32 = [&](size_t at) {
        return static_cast<uint32_t>(fixed[at]) | static_cast<uint32_t>(fixed[at + 1]) << 8 |
               static_cast<uint32_t>(fixed[at + 2]) << 16 | static_cast<uint32_t>(fixed[at + 3]) << 24;
    };
    for (size_t at = 12; at + 8 <= fixed.size();) {
        uint64_t size = get32(at + 4);
        uint64_t left = fixed.size() - at - 8;
        if (std::memcmp(&fixed[at], "data", 4) == 0) {
            if (size > left)
                for (int i = 0; i < 4; ++i) fixed[at + 4 + i] = static_cast<uint8_t>(left >> (8 * i));
            break;
        }
        at += 8 + size + (size & 1);
    }
    return fixed;
}

bool DecodeWav(const std::vector<uint8_t>& original, std::vector<int16_t>& frames) {
    std::vector<uint8_t> file = WithDataChunkInFile(original);
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw) return false;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return false;
    bool ok = CopyMixFormat(spec, data, length, frames) || ConvertToMixFormat(spec, data, length, frames);
    SDL_FreeWAV(data);
    return ok;
}

bool IsOgg(const std::vector<uint8_t>& file) { return file.size() >= 4 && std::memcmp(file.data(), "OggS", 4) == 0; }

bool StartsWith(const std::vector<uint8_t>& file, size_t at, const char* text, size_t length) {
    return file.size() >= at + length && std::memcmp(file.data() + at, text, length) == 0;
}

// Why an Ogg file holds no Vorbis stream the decoder could open: the first packet of its first
// page names the codec.
const char* OggFailure(const std::vector<uint8_t>& file) {
    if (file.size() < 27) return "cut short";
    size_t packet = 27 + static_cast<size_t>(file[26]);
    if (StartsWith(file, packet, "OpusHead", 8)) return "Opus is not Vorbis";
    if (StartsWith(file, packet, "\x7f" "FLAC", 5)) return "FLAC is not Vorbis";
    if (StartsWith(file, packet, "Speex   ", 8)) return "Speex is not Vorbis";
    if (StartsWith(file, packet, "\x01vorbis", 7)) return "damaged Vorbis stream";
    return "not a Vorbis stream";
}

uint16_t Little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Little32(const uint8_t* p) { return Little16(p) | static_cast<uint32_t>(Little16(p + 2)) << 16; }

bool ChunkTagAt(const std::vector<uint8_t>& file, size_t at) {
    if (at + 8 > file.size()) return false;
    for (size_t i = at; i < at + 4; ++i) {
        uint8_t c = file[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
        if (!letter) return false;
    }
    return true;
}

// Why SDL refused a WAV file, in a player's words where the format chunk says it plainly.
const char* WavFailure(const std::vector<uint8_t>& file) {
    if (!StartsWith(file, 0, "RIFF", 4) || !StartsWith(file, 8, "WAVE", 4)) return "not a WAV or Ogg Vorbis sound";
    for (size_t at = 12; at + 8 <= file.size();) {
        uint32_t size = Little32(file.data() + at + 4);
        if (StartsWith(file, at, "fmt ", 4) && size >= 16 && at + 8 + 16 <= file.size()) {
            const uint8_t* fmt = file.data() + at + 8;
            uint16_t tag = Little16(fmt);
            if (tag == 0xFFFE && size >= 40 && at + 8 + 26 <= file.size()) tag = Little16(fmt + 24);
            uint16_t bits = Little16(fmt + 14);
            if (tag == 3 && bits == 64) return "unsupported: 64-bit float samples";
            if (tag == 0x31) return "unsupported: GSM 6.10 samples";
            if (tag == 0x55) return "unsupported: MP3 samples";
        }
        // Some writers leave out the pad byte after an odd-sized chunk, and SDL then misses the
        // chunks that follow: said plainly here.
        size_t next = at + 8 + static_cast<size_t>(size);
        if ((size & 1) && !ChunkTagAt(file, next + 1) && ChunkTagAt(file, next))
            return "damaged: an odd-sized chunk lacks its pad byte";
        at = next + (size & 1);
    }
    return SDL_GetError();
}

Sound* Find(int handle) {
    if (handle <= 0) return nullptr;
    for (const std::unique_ptr<Sound>& s : loadedSounds)
        if (s->handle == handle) return s.get();
    return nullptr;
}

}  // namespace

void LockMixer() {
    if (device) SDL_LockAudioDevice(device);
}

void UnlockMixer() {
    if (device) SDL_UnlockAudioDevice(device);
}

void InitAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioSubsystem = true;
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    want.samples = kDeviceFrames;
    want.callback = AudioCallback;
    // No changes allowed: SDL converts our fixed format to the hardware's.
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device) SDL_PauseAudioDevice(device, 0);
}

void PauseAudio(bool paused) {
    if (device) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

void UpdateAudio() {
    for (const std::unique_ptr<Sound>& s : loadedSounds)
        if (s->decoder) DecodeAhead(*s);
}

void ShutdownAudio() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    DeleteAllSounds(0);
    if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem = false;
}

}  // namespace sdl_backend

using namespace sdl_backend;

// The one mode the game asks for is the only one there is: every sound is kept in memory as
// its file has it, except that WAV is decoded at load, being small and cheap to keep whole.
int SetSoundLoadMode(int) { return 0; }

int LoadSoundFile(const char* path, int, int) {
    if (!path || nextHandle <= 0) return -1;
    std::string found = FindDataFile(path);
    std::vector<uint8_t> file;
    const char* why = nullptr;
    // SDL reads memory through int sizes; no sound of the game comes near that.
    if (!ReadRegularFile(found.c_str(), INT32_MAX, file, &why)) {
        ReportFileProblem(found, why);
        return -1;
    }
    // Nothing is played for a sound that cannot be decoded, as before, but it is never silent.
    auto sound = std::make_unique<Sound>();
    if (IsOgg(file)) {
        const char* failure = OggFailure(file);
        sound->decoder = OpenOggDecoder(std::move(file));
        if (!sound->decoder) {
            ReportFileProblem(found, failure);
            return -1;
        }
        sound->ring.samples.assign(kStreamRingFrames * kMixChannels, 0);
    } else if (!DecodeWav(file, sound->frames)) {
        ReportFileProblem(found, WavFailure(file));
        return -1;
    }
    sound->handle = nextHandle++;
    int handle = sound->handle;
    LockMixer();
    loadedSounds.push_back(std::move(sound));
    UnlockMixer();
    return handle;
}

int SetSoundVolume(int volume, int handle) {
    Sound* s = Find(handle);
    if (!s) return -1;
    LockMixer();
    s->volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
    UnlockMixer();
    return 0;
}

// Always from the beginning, whatever the last argument says: no caller resumes a sound.
int PlaySoundHandle(int handle, int playType, int) {
    Sound* s = Find(handle);
    if (!s) return -1;
    LockMixer();
    s->looped = playType == kPlayLooped;
    s->position = 0;
    if (s->decoder) {
        s->ring.written.store(0, std::memory_order_relaxed);
        s->ring.consumed.store(0, std::memory_order_relaxed);
        s->ring.finished.store(false, std::memory_order_relaxed);
        s->rewindDecoder = true;
    }
    s->playing.store(true, std::memory_order_release);
    UnlockMixer();
    return 0;
}

int IsSoundPlaying(int handle) {
    Sound* s = Find(handle);
    return s && s->playing.load(std::memory_order_acquire) ? 1 : 0;
}

int StopSound(int handle) {
    Sound* s = Find(handle);
    if (!s) return -1;
    LockMixer();
    s->playing.store(false, std::memory_order_release);
    UnlockMixer();
    return 0;
}

int DeleteSound(int handle, int) {
    std::unique_ptr<Sound> doomed;
    LockMixer();
    for (size_t i = 0; i < loadedSounds.size(); ++i) {
        if (loadedSounds[i]->handle == handle) {
            doomed = std::move(loadedSounds[i]);
            loadedSounds.erase(loadedSounds.begin() + static_cast<long>(i));
            break;
        }
    }
    UnlockMixer();
    // Freed outside the lock: the callback no longer sees it.
    return doomed ? 0 : -1;
}

int DeleteAllSounds(int) {
    std::vector<std::unique_ptr<Sound>> doomed;
    LockMixer();
    doomed.swap(loadedSounds);
    UnlockMixer();
    return 0;
}
