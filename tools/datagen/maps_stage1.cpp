// Stage 1's main map: the common course, the wall that breaks open with the mid-boss behind it,
// the common enemies, the cannon wall half-way with the airship beyond it, and the gate wall with
// the boss behind it at the end.
#include "tools/datagen/stage_maps.h"

namespace {

constexpr uint32_t kStage1Width = 320;

// Object codes of the stage's own actors, and the markers they read.
constexpr int kBossCode = 11;
constexpr int kCannonWallCode = 12;
constexpr int kMidBossCode = 13;
constexpr int kGateWallCode = 14;
constexpr int kAirshipCode = 225;
constexpr int kCameraHoldMarker = 80;
constexpr int kHoldStopMarker = 81;
constexpr int kLeftLockMarker = 82;
// Stop-marker pairs: the first end stops a walker going left, the second one going right.
constexpr int kMidBossStopLeft = 50;
constexpr int kMidBossStopRight = 51;
constexpr int kBossStopLeft = 52;
constexpr int kBossStopRight = 53;

// The wall of region A (columns 95 to 98), the cannon wall and the gate wall, by column.
constexpr uint32_t kFirstWallColumn = 94;
constexpr uint32_t kLastWallColumn = 99;
constexpr uint32_t kMidBossColumn = 99;
constexpr uint32_t kCannonWallColumn = 146;
constexpr uint32_t kAirshipColumn = 150;
constexpr uint32_t kLeftLockColumn = 275;
constexpr uint32_t kGateWallColumn = 291;
constexpr uint32_t kBossColumn = 297;

// Open, level ground: the course's shapes above the floor taken away and its pits filled, so that
// an actor stands and fights there on the flat and a craft pushed back lands on the floor.
void Flatten(StageBuilder& s, uint32_t from, uint32_t to) {
    for (uint32_t c = from; c <= to; ++c) {
        for (uint32_t r = 0; r < static_cast<uint32_t>(kFloorRow); ++r) s.Clear(c, r);
        s.Shape(c, kFloorRow, 1);
    }
}

// Stage 1's wall that breaks open as the craft comes near (at x 3480): four columns of blocks
// from the top of the map down to the floor, in open ground after the stepped platforms. It is
// drawn in the foreground alone, since opening it takes away its shapes and its foreground but
// leaves the terrain chips. The region's corner markers stand in the empty cells beside it. The
// mid-boss waits in the last of them, just behind the blocks: as the wall opens it stands within
// its view margin of the craft at x 3480, between its stop markers.
void Stage1Wall(StageBuilder& s) {
    Flatten(s, kLastWallColumn + 1, kMidBossColumn + 16);
    for (uint32_t c = kFirstWallColumn + 1; c < kLastWallColumn; ++c) {
        for (uint32_t r = 0; r <= kGroundRow; ++r) {
            s.Solid(c, r, 1);
            s.Decoration(c, r, 254);
        }
    }
    s.Marker(kFirstWallColumn, 0, kRegionAFirstMarker);
    s.Marker(kLastWallColumn, kGroundRow, kRegionALastMarker);
    s.Object(kMidBossColumn, kGroundRow, kMidBossCode);
    s.Marker(kFirstWallColumn - 4, kGroundRow, kMidBossStopLeft);
    s.Marker(kMidBossColumn + 12, kGroundRow, kMidBossStopRight);
}

// Half-way the cannon wall closes the way: the camera's hold (marker 80 at the start, over the
// whole height of the course) stops the view at the wall until it has sunk, and then at the gate
// wall. The background airship waits a little beyond the cannon wall.
void Stage1CannonWall(StageBuilder& s) {
    s.Marker(2, kGroundRow, kCameraHoldMarker);
    Flatten(s, kCannonWallColumn - 8, kCannonWallColumn + 8);
    s.Object(kCannonWallColumn, kGroundRow, kCannonWallCode);
    s.Marker(kCannonWallColumn, 0, kHoldStopMarker);
    s.Object(kAirshipColumn, 0, kAirshipCode);
}

// The arena: the camera's second stop at the gate wall, the left lock a view's width before it,
// the boss behind the gate between its stop markers.
void Stage1Arena(StageBuilder& s) {
    Flatten(s, kLeftLockColumn - 8, kBossColumn + 11);
    s.Marker(kGateWallColumn, 0, kHoldStopMarker);
    s.Marker(kLeftLockColumn, 0, kLeftLockMarker);
    s.Object(kGateWallColumn, kGroundRow, kGateWallCode);
    s.Object(kBossColumn, kGroundRow, kBossCode);
    s.Marker(kLeftLockColumn + 2, kGroundRow, kBossStopLeft);
    s.Marker(kGateWallColumn + 2, kGroundRow, kBossStopRight);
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
    // The widest map the loader takes: a couple of minutes of driving at the craft's pace.
    StageBuilder s(kStage1Width);
    LayStandardCourse(s, 1);
    Stage1Wall(s);
    Stage1CannonWall(s);
    Stage1Enemies(s);
    Stage1Arena(s);
    return s.Map();
}
