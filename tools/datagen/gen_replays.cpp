// The sample replays "mihon<d>.rpy", one per difficulty, shown as the attract demo: scripted
// input of a craft that drives on to the right, firing, jumping, crouching, dashing and
// changing units. Nothing here runs the game; the bytes are the script alone.
#include <cstdio>
#include <string>
#include <vector>

#include "frame/input.h"
#include "frame/replay.h"
#include "tools/datagen/generator.h"
#include "tools/toolkit/file_io.h"

namespace {

constexpr uint8_t kLeft = 1 << kActionLeft;
constexpr uint8_t kUp = 1 << kActionUp;
constexpr uint8_t kRight = 1 << kActionRight;
constexpr uint8_t kDown = 1 << kActionDown;
constexpr uint8_t kShot = 1 << kActionShot;
constexpr uint8_t kJump = 1 << kActionJump;
constexpr uint8_t kChange = 1 << kActionWeaponChange;

// The stage's title card runs no play; the script starts after it.
constexpr int kTitleCardFrames = 160;

struct Segment {
    int frames;
    uint8_t bits;
};

// One round of the script. Every jump and every unit change is let go before the next, so
// each is a fresh press.
const Segment kRound[] = {
    {60, kRight | kShot},
    {18, kRight | kShot | kJump},
    {30, kRight | kShot},
    {1, kRight | kChange},
    {40, kRight | kShot},
    {8, kUp | kShot},
    {12, kDown},
    {2, kDown | kJump},  // a dash
    {20, kRight | kShot},
    {6, kLeft | kShot},
    {4, 0},
    {24, kRight | kShot | kJump},
    {12, kRight},
};

// The two extra units each sample carries: bit 0 is unit 1 ... bit 3 unit 4.
constexpr uint8_t kUnitsByDifficulty[kDifficultyCount] = {0x03, 0x06, 0x0C, 0x09};

std::vector<uint8_t> SampleReplay(int difficulty) {
    std::vector<uint8_t> bytes(kReplayBufferSize, 0);
    bytes[0] = kUnitsByDifficulty[difficulty];
    int32_t f = 1 + kTitleCardFrames;
    // Each difficulty drives a little longer before its first jump, so the four differ.
    int lead = difficulty * 15;
    while (f < kReplayBufferSize) {
        for (const Segment& s : kRound) {
            int frames = s.frames + (&s == kRound ? lead : 0);
            for (int i = 0; i < frames && f < kReplayBufferSize; ++i) bytes[f++] = s.bits;
        }
    }
    return bytes;
}

bool WriteSampleReplays(const std::string& datDir) {
    bool ok = true;
    for (int d = 0; d < kDifficultyCount; ++d) {
        char name[32];
        std::snprintf(name, sizeof name, "/mihon%d.rpy", d);
        ok = WriteFileBytes(datDir + name, SampleReplay(d)) && ok;
    }
    return ok;
}

}  // namespace

REGISTER_GENERATOR("replays", WriteSampleReplays);
