// A scripted pilot that plays each stage to its end: every frame it reads the game's tables and
// says which actions to hold in the next one. It knows nothing of keys or pads; whoever drives
// the game (the whole-game test on the recording platform, the frame benchmark on SDL's) turns
// its actions into input. Tuned on EASY with the main unit, it also clears every stage on SUPER
// HARD with all five units changed now and then; the caller keeps the craft's life up.
#pragma once
#include <cstdint>
#include <memory>

#include "frame/input.h"

// Actions to hold in one frame, indexed by the kAction constants of frame/input.h.
struct PilotActions {
    bool held[kActionCount] = {};
};

class Pilot {
public:
    Pilot();
    ~Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    // The actions for the coming play frame, from the state the last one left; nothing before the
    // title card is over or once the stage is cleared. A new stage starts the pilot afresh.
    PilotActions Decide();

private:
    struct Ways;
    std::unique_ptr<Ways> ways_;
    int16_t stage_ = 0;
};
