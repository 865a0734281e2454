// Stage 5's main map: the common course, with the drifting backdrops over it.
#include "tools/datagen/stage_maps.h"

namespace {

// The far, mid and near backdrops (prop codes 225 to 227), in the top row: each hangs below its
// cell by its own depth and drifts left across the whole map, coming back beyond its right end.
void Stage5Backdrops(StageBuilder& s) {
    constexpr int kFarBackdrop = 225, kMidBackdrop = 226, kNearBackdrop = 227;
    s.Object(12, 0, kFarBackdrop);
    s.Object(20, 0, kMidBackdrop);
    s.Object(28, 0, kNearBackdrop);
}

}  // namespace

FmfFile MainMapStage5() {
    // 220 to 320 columns: a minute or more of driving at the craft's pace.
    StageBuilder s(200 + 20 * 5);
    LayStandardCourse(s, 5);
    Stage5Backdrops(s);
    return s.Map();
}
