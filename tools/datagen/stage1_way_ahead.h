// What a pilot of stage 1 sees ahead of the craft: the sample replays' pilot, the stage's
// end-to-end test and the scripted pilot of tools/pilot/ steer by the same look-ahead.
#pragma once
#include <cstdint>

#include "field/player_state.h"
#include "field/stage_map.h"
#include "objects/object_record.h"

// Stage 1's big tank, boss, cannon wall, mid-boss and gate wall stand in the way until beaten.
inline bool Stage1BlockerAhead(double holdBack) {
    constexpr int16_t kBlockerKinds[] = {2, 10, 11, 12, 13};
    for (const ObjectRecord& o : EnemyTable) {
        if (o.state != 2 || o.contactMode == 0) continue;
        bool blocker = false;
        for (int16_t kind : kBlockerKinds) blocker = blocker || o.kind == kind;
        double d = o.x - PlayerState.x;
        if (blocker && d > 0 && d < holdBack) return true;
    }
    return false;
}

// A pit just ahead (a running jump from its edge clears it), or a block or a wall within the
// next hundred pixels (a jump needs the run-up to rise above it), on the 12-row course.
inline bool Stage1ObstacleAhead() {
    auto column = [](double dx) { return static_cast<int32_t>((PlayerState.x + dx) / 40); };
    for (double dx = 20; dx <= 30; dx += 10) {
        int32_t c = column(dx);
        if (c >= 0 && c < MapWidth && MapCollision[11][c] < 0) return true;
    }
    for (double dx = 40; dx <= 100; dx += 20) {
        int32_t c = column(dx);
        if (c < 0 || c >= MapWidth) continue;
        if (MapCollision[10][c] == 1 || MapCollision[9][c] == 1) return true;
    }
    return false;
}
