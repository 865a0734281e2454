// Stage 6's main map: the common course.
#include "tools/datagen/stage_maps.h"

FmfFile MainMapStage6() {
    // 220 to 320 columns: a minute or more of driving at the craft's pace.
    StageBuilder s(200 + 20 * 6);
    LayStandardCourse(s, 6);
    return s.Map();
}
