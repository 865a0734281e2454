// Stage 3's main map: the common course.
#include "tools/datagen/stage_maps.h"

FmfFile MainMapStage3() {
    // 220 to 320 columns: a minute or more of driving at the craft's pace.
    StageBuilder s(200 + 20 * 3);
    LayStandardCourse(s, 3);
    return s.Map();
}
