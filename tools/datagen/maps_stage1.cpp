// Stage 1's main map: the common course, the wall that breaks open and the common enemies.
#include "tools/datagen/stage_maps.h"

namespace {

// Stage 1's wall that breaks open as the craft comes near (at x 3480): four columns of blocks
// from the top of the map down to the floor, in open ground after the stepped platforms. It is
// drawn in the foreground alone, since opening it takes away its shapes and its foreground but
// leaves the terrain chips. The region's corner markers stand in the empty cells beside it.
void Stage1Wall(StageBuilder& s) {
    constexpr uint32_t kFirstColumn = 94;
    constexpr uint32_t kLastColumn = 99;
    for (uint32_t c = kFirstColumn + 1; c < kLastColumn; ++c) {
        for (uint32_t r = 0; r <= kGroundRow; ++r) {
            s.Solid(c, r, 1);
            s.Decoration(c, r, 254);
        }
    }
    s.Marker(kFirstColumn, 0, kRegionAFirstMarker);
    s.Marker(kLastColumn, kGroundRow, kRegionALastMarker);
}

// Stage 1's common enemies, on the open ground past the last pit, so that a craft hurt or pushed
// among them has no jump left to miss: a gun emplacement, a pillbox and a cannon battery facing the
// oncoming craft, a downward gun under a block in the sky, a bomber and a big tank.
void Stage1Enemies(StageBuilder& s) {
    constexpr int kGunLeft = 1, kBatteryLeft = 2, kTankLeft = 3, kDownwardGun = 7, kGunship = 8, kPillboxLeft = 9;
    s.Object(200, kGroundRow, kGunLeft);
    s.Object(203, 2, kGunship);
    s.Object(204, kGroundRow, kPillboxLeft);
    s.Object(208, kGroundRow, kBatteryLeft);
    s.Shape(211, 3, 1);
    s.Object(211, 4, kDownwardGun);
    s.Object(214, 8, kTankLeft);
}

}  // namespace

FmfFile MainMapStage1() {
    // 220 to 320 columns: a minute or more of driving at the craft's pace.
    StageBuilder s(200 + 20 * 1);
    LayStandardCourse(s, 1);
    Stage1Wall(s);
    Stage1Enemies(s);
    return s.Map();
}
