// Placeholder sounds: the 49 effects as short tones, each its own pitch, shape and length, and
// the music as short tunes, the looping ones ending where they begin. Waves are made from
// phase counters and a fixed noise sequence only, so the samples are the same everywhere.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/generator.h"
#include "tools/toolkit/audio_writer.h"
#include "tools/toolkit/placeholder_art.h"

namespace {

constexpr int kRate = 22050;

const char* const kEffectFiles[49] = {
    "enemy_shot1", "jikishot1",   "jikishot2",   "jikishot3",   "jikishot4",   "jikishot5",   "item_p",
    "char_death",  "hit",         "change",      "damage",      "boss_death",  "enemy_death0", "enemy_death1",
    "enemy_death2", "hougeki",    "enemy_shot2", "enemy_shot3", "enemy_shot4", "enemy_shot5", "rakka",
    "mech",        "quake",       "item_t",      "item_l",      "cursor",      "ok",          "cancel",
    "enemy_shot6", "cater",       "robo_down",   "jump1",       "jump2",       "mech2",       "quake2",
    "charge",      "enemy_shot7", "drill1",      "drill2",      "saw",         "drill3",      "drill4",
    "enemy_shot8", "castle2",     "jet",         "fall00",      "train",       "ufo",         "ufoout",
};

enum class Wave { Square, Triangle, Noise };

// A fixed noise sequence (a 32-bit linear congruential generator), for rumbles and blasts.
struct Noise {
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// One period of the wave at phase 0..1.
double WaveAt(Wave wave, double phase, Noise& noise) {
    switch (wave) {
        case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Noise: return noise.Next();
    }
    return 0.0;
}

struct Tone {
    Wave wave;
    double startHz;
    double endHz;     // the pitch slides linearly from start to end
    double seconds;
    double volume;    // peak, 0-1
};

// Attack of a few milliseconds, then a straight fall to silence: no clicks at either end.
std::vector<int16_t> RenderTone(const Tone& t, uint32_t seed) {
    const int count = static_cast<int>(t.seconds * kRate);
    const int attack = kRate / 200;
    std::vector<int16_t> out(static_cast<size_t>(count));
    Noise noise{seed};
    double phase = 0.0;
    double held = 0.0;
    for (int i = 0; i < count; ++i) {
        double along = static_cast<double>(i) / count;
        double hz = t.startHz + (t.endHz - t.startHz) * along;
        double envelope = i < attack ? static_cast<double>(i) / attack : 1.0 - along;
        // Noise is held for a stretch that follows the pitch, which gives it a colour.
        double before = phase;
        phase += hz / kRate;
        if (phase >= 1.0) phase -= 1.0;
        double v;
        if (t.wave == Wave::Noise) {
            if (phase < before || i == 0) held = noise.Next();
            v = held;
        } else {
            v = WaveAt(t.wave, phase, noise);
        }
        out[static_cast<size_t>(i)] = static_cast<int16_t>(v * envelope * t.volume * 32767.0);
    }
    return out;
}

// Each effect's tone: the kind of sound its name suggests, told apart by pitch and length.
Tone EffectTone(int index) {
    const std::string name = kEffectFiles[index];
    auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    const double step = 1.0 + 0.021 * index;
    if (has("death") || has("quake") || has("rakka") || has("fall") || has("hougeki") || has("castle") ||
        has("robo_down"))
        return {Wave::Noise, 900.0 * step, 120.0, 0.45, 0.7};
    if (has("drill") || has("saw") || has("cater") || has("train") || has("mech") || has("jet"))
        return {Wave::Noise, 2400.0 * step, 1800.0 * step, 0.3, 0.5};
    if (has("shot")) return {Wave::Square, 1100.0 * step, 500.0 * step, 0.09, 0.35};
    if (has("item") || has("charge") || has("ufo")) return {Wave::Triangle, 500.0 * step, 1400.0 * step, 0.25, 0.6};
    if (has("jump")) return {Wave::Triangle, 300.0 * step, 700.0 * step, 0.15, 0.6};
    if (has("hit") || has("damage")) return {Wave::Noise, 3000.0 * step, 800.0, 0.12, 0.6};
    if (has("cancel")) return {Wave::Square, 500.0, 300.0, 0.12, 0.3};
    if (has("ok")) return {Wave::Square, 800.0, 1200.0, 0.12, 0.3};
    return {Wave::Square, 700.0 * step, 700.0 * step, 0.07, 0.3};  // cursor, change
}

bool WriteEffects(const std::string& datDir) {
    bool ok = true;
    for (int i = 0; i < 49; ++i) {
        std::string path = datDir + "/se/" + kEffectFiles[i] + ".wav";
        ok = WriteWav(path, RenderTone(EffectTone(i), 12345u + static_cast<uint32_t>(i)), kRate, 1) && ok;
    }
    return ok;
}

// Equal-tempered semitones above A 220 Hz, so no power function is needed.
constexpr double kSemitone[25] = {
    1.0,          1.0594630944, 1.1224620483, 1.1892071150, 1.2599210499, 1.3348398542, 1.4142135624,
    1.4983070769, 1.5874010520, 1.6817928305, 1.7817974363, 1.8877486254, 2.0,          2.1189261887,
    2.2449240966, 2.3784142300, 2.5198420998, 2.6696797083, 2.8284271247, 2.9966141538, 3.1748021039,
    3.3635856610, 3.5635948725, 3.7754972507, 4.0,
};
// A pentatonic scale: the tunes never clash, whatever notes the seed picks.
constexpr int kScale[8] = {0, 2, 4, 7, 9, 12, 14, 16};

struct Tune {
    const char* file;
    bool loops;
    int beatsPerMinute;
};

const Tune kTunes[15] = {
    {"opening", false, 100}, {"stage1", true, 140},   {"stage2", true, 132}, {"stage3", true, 150},
    {"stage4", true, 126},   {"stage5", true, 144},   {"stage6", true, 156}, {"boss", true, 168},
    {"boss2", true, 176},    {"clear", false, 120},   {"demo", true, 90},    {"gameover", false, 80},
    {"endgame", false, 96},  {"demo2", true, 84},     {"ending", false, 92},
};

// Sixteen notes of a lead over a bass on the first note of each bar; a tune played once ends on
// a long low note instead of its last four.
std::vector<float> RenderTune(const Tune& tune) {
    const int noteSamples = kRate * 60 / tune.beatsPerMinute / 2;
    const int notes = 16;
    std::vector<float> out(static_cast<size_t>(noteSamples) * notes, 0.0f);
    uint32_t h = NameHash(tune.file);
    Noise pick{h};
    int previous = 0;
    for (int n = 0; n < notes; ++n) {
        int degree = static_cast<int>((pick.Next() + 1.0) * 4.0) % 8;
        if (n == 0 || (!tune.loops && n >= notes - 4)) degree = 0;
        // Small steps between neighbours keep the line singable.
        if (degree - previous > 3) degree = previous + 3;
        if (previous - degree > 3) degree = previous - 3;
        previous = degree;
        bool held = !tune.loops && n >= notes - 4;
        int length = held ? noteSamples * (notes - n) : noteSamples;
        double leadHz = 220.0 * kSemitone[kScale[degree] + 8];
        double bassHz = 55.0 * kSemitone[kScale[(n / 4) % 2 == 0 ? 0 : 3]];
        double leadPhase = 0.0, bassPhase = 0.0;
        Noise unused{0};
        for (int i = 0; i < length; ++i) {
            size_t at = static_cast<size_t>(n) * noteSamples + i;
            if (at >= out.size()) break;
            double along = static_cast<double>(i) / length;
            double envelope = (i < 100 ? i / 100.0 : 1.0) * (1.0 - along);
            leadPhase += leadHz / kRate;
            if (leadPhase >= 1.0) leadPhase -= 1.0;
            bassPhase += bassHz / kRate;
            if (bassPhase >= 1.0) bassPhase -= 1.0;
            double v = 0.35 * envelope * WaveAt(Wave::Triangle, leadPhase, unused) +
                       0.2 * (1.0 - along) * WaveAt(Wave::Triangle, bassPhase, unused);
            out[at] += static_cast<float>(v);
        }
        if (held) break;
    }
    return out;
}

bool WriteMusic(const std::string& datDir) {
    bool ok = true;
    for (const Tune& tune : kTunes) {
        std::string path = datDir + "/music/" + tune.file + ".ogg";
        ok = WriteOggVorbis(path, RenderTune(tune), kRate, 1, 0.1f) && ok;
    }
    return ok;
}

bool WriteAudio(const std::string& datDir) {
    bool ok = WriteEffects(datDir);
    return WriteMusic(datDir) && ok;
}

}  // namespace

REGISTER_GENERATOR("audio", WriteAudio);
