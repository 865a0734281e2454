// Stage 4's main map: the common course.
#include "tools/datagen/stage_maps.h"

FmfFile MainMapStage4() {
    // 220 to 320 columns: a minute or more of driving at the craft's pace.
    StageBuilder s(200 + 20 * 4);
    LayStandardCourse(s, 4);
    return s.Map();
}
