// The sample replays "mihon<d>.rpy", one per difficulty, shown as the attract demo: scripted
// input of a craft that drives on to the right, firing, jumping, aiming up and changing units.
// Nothing here runs the game; the bytes are the script alone.
#include <cstdio>
#include <string>
#include <vector>

#include "frame/input.h"
#include "frame/replay.h"
#include "tools/datagen/generator.h"
#include "tools/toolkit/file_io.h"

namespace {

constexpr uint8_t kUp = 1 << kActionUp;
constexpr uint8_t kRight = 1 << kActionRight;
constexpr uint8_t kShot = 1 << kActionShot;
constexpr uint8_t kJump = 1 << kActionJump;
constexpr uint8_t kChange = 1 << kActionWeaponChange;

// The stage's title card runs no play; the script starts after it.
constexpr int kTitleCardFrames = 160;

// The craft drives on, firing, and hops from jump to jump: JUMP is let go for one frame in
// every 31, so each landing is soon followed by the next full jump. With the drive before the
// first jump chosen below, the hops carry it over the pits and walls of the placeholder
// stage 1 (the only stage the demo reaches until stages can be cleared) to the map's end.
constexpr int kJumpHold = 30;
// Every fourth hop aims up for its whole hold; on the second of every five hops' let-go frames
// the units change.
constexpr int kAimUpEvery = 4;
constexpr int kChangeEvery = 5;
// Frames driven before the first hop, by difficulty, so that the four samples differ.
constexpr int kLeadByDifficulty[kDifficultyCount] = {64, 67, 70, 73};

// The two extra units each sample carries: bit 0 is unit 1 ... bit 3 unit 4.
constexpr uint8_t kUnitsByDifficulty[kDifficultyCount] = {0x03, 0x06, 0x0C, 0x09};

std::vector<uint8_t> SampleReplay(int difficulty) {
    std::vector<uint8_t> bytes(kReplayBufferSize, 0);
    bytes[0] = kUnitsByDifficulty[difficulty];
    int32_t f = 1 + kTitleCardFrames;
    for (int i = 0; i < kLeadByDifficulty[difficulty]; ++i) bytes[f++] = kRight | kShot;
    for (int hop = 0; f < kReplayBufferSize; ++hop) {
        uint8_t aim = hop % kAimUpEvery == kAimUpEvery - 1 ? kUp : 0;
        for (int i = 0; i < kJumpHold && f < kReplayBufferSize; ++i) bytes[f++] = kRight | kShot | kJump | aim;
        if (f < kReplayBufferSize) bytes[f++] = kRight | kShot | (hop % kChangeEvery == 1 ? kChange : 0);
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
