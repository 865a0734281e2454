// The screen shake: every world draw adds its offsets while it runs. The offsets come from the
// platform's generator, never the game's, so shaking leaves the replayed sequence alone.
#include "objects/difficulty.h"
#include "objects/effects.h"

ScreenShakeRecord ScreenShake;

namespace {
// The strength climbs by 2 a frame to this, and falls by 1 a frame once the shake is over.
constexpr int32_t kFullAmplitude = 8;
}  // namespace

// A shake started during another restarts its count and keeps the strength already reached.
void StartScreenShake(int16_t frames) {
    ScreenShake.active = 1;
    ScreenShake.counter = 0;
    ScreenShake.duration = frames;
}

// A shake of N frames shows offsets on N frames: on the next the count passes N and they drop to 0.
void UpdateScreenShake() {
    ScreenShakeRecord& s = ScreenShake;
    if (s.active == 1) {
        if (s.amplitude < kFullAmplitude) s.amplitude = s.amplitude + 2;
        double spreadX = RandomSpread(s.amplitude);
        s.offsetX = static_cast<int32_t>(spreadX);
        double spreadY = RandomSpread(s.amplitude);
        s.offsetY = static_cast<int32_t>(spreadY);
        s.counter = s.counter + 1;
        if (s.counter > s.duration) {
            s.active = 0;
            s.offsetX = 0;
            s.offsetY = 0;
        }
    } else if (s.amplitude > 0) {
        s.amplitude = s.amplitude - 1;
    }
}
