// Stage 5's main map: the common course.
#include "tools/datagen/stage_maps.h"

FmfFile MainMapStage5() {
    // 220 to 320 columns: a minute or more of driving at the craft's pace.
    StageBuilder s(200 + 20 * 5);
    LayStandardCourse(s, 5);
    return s.Map();
}
