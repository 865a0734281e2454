// Stage 2's main map: the common course.
#include "tools/datagen/stage_maps.h"

FmfFile MainMapStage2() {
    // 220 to 320 columns: a minute or more of driving at the craft's pace.
    StageBuilder s(200 + 20 * 2);
    LayStandardCourse(s, 2);
    return s.Map();
}
