// Small steps the stage-5 actors and their parts share.
#pragma once
#include <cstdint>

#include "frame/angle_math.h"
#include "objects/object_record.h"
#include "objects/parts.h"

namespace stage5 {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateDying = 4;
constexpr uint8_t kWithDebris = 1;

// value moved toward target by step, never past it.
inline double MoveToward(double value, double target, double step) {
    return Approach(value, value < target ? step : -step, target);
}

// Counts the call; true when the part was new and has just been set up the way most stage-5 parts
// are: live, its work values, command and aux values cleared, and no hit circles. The part then
// takes its first live step in the same call.
inline bool StartStagePart(PartRecord* list, int16_t index, bool clearFrame) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state != kStateNew) return false;
    p.state = kStateLive;
    p.work1 = 0;
    p.work2 = 0;
    if (clearFrame) p.frame = 0;
    ClearPartHitCircles(list, index);
    p.command = 0;
    p.aux1 = 0;
    p.aux2 = 0;
    return true;
}

// The values every stage-5 body sets when it first sees its record.
inline void ClearStage5Motion(ObjectRecord& o) {
    o.frameCounter = 0;
    o.frame = 0;
    o.vx = 0;
    o.vy = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
}

}  // namespace stage5
