// Stage 6's main map: the last stage. Two walkers stand in turn between their stop markers, the
// airship waits beyond them for their fall, and the final boss stands in an arena past the left
// lock, on the ground the burrowing missile digs through (its top at y 560).
//
// The map is three rows deeper than the other stages so that its floor lies where the final fight
// wants it, and its first columns lie behind a wall the craft starts beyond: the walkers' pieces
// wait at the map's origin until their walker is in view, and there neither the craft nor the view
// ever comes.
#include "tools/datagen/stage_maps.h"

namespace {

constexpr uint32_t kRows = 15;
constexpr uint32_t kFloor = 14;   // its top at y 560
constexpr uint32_t kGround = 13;  // where the craft and the walkers stand
constexpr uint32_t kWidth = 190;

constexpr int kWalkerCode = 11;
constexpr int kFinalBossCode = 12;
constexpr int kAirshipCode = 22;
constexpr int kFarBackdrop = 225, kMidBackdrop = 226, kNearBackdrop = 227;
// Stop-marker pairs: 1 the walkers', 2 the final boss's; the first of a pair stops leftward walkers.
constexpr int kWalkerStopLeft = 50, kWalkerStopRight = 51;
constexpr int kBossStopLeft = 52, kBossStopRight = 53;
constexpr int kLeftLockMarker = 82;

// The strip behind the start: a wall from the top of the map down to the floor.
void BackWall(StageBuilder& s) {
    for (uint32_t c = 24; c <= 25; ++c)
        for (uint32_t r = 0; r < kFloor; ++r) s.Shape(c, r, 1);
}

// A short course between the walkers: a hill, a low wall, a pit and a platform to jump.
void Course(StageBuilder& s) {
    s.Run(38, kGround, {2, 1, 1, 3});
    s.Shape(76, kGround, 1);
    for (uint32_t c = 104; c < 107; ++c) s.Clear(c, kFloor);
    s.Run(126, 10, {33, 33, 33, 33});
}

// A walker dropped onto the ground from high in its column, between its stop markers.
void Walker(StageBuilder& s, uint32_t column, uint32_t left, uint32_t right) {
    s.Object(column, 5, kWalkerCode);
    s.Marker(left, kGround, kWalkerStopLeft);
    s.Marker(right, kGround, kWalkerStopRight);
}

// The arena: the lock at its left edge well before the boss is in view, the boss's stop markers
// either side of it, and flat ground to the map's end.
void Arena(StageBuilder& s) {
    s.Marker(140, kGround, kLeftLockMarker);
    s.Marker(152, kGround, kBossStopLeft);
    s.Marker(176, kGround, kBossStopRight);
    s.Object(168, 3, kFinalBossCode);
}

}  // namespace

FmfFile MainMapStage6() {
    StageBuilder s(kWidth, kRows);
    // Floors beyond both ends at the ground's level, then the start just past the back wall.
    s.Marker(0, kGround, kOutsideFloorMarker);
    s.Marker(1, kGround, kOutsideFloorMarker);
    BackWall(s);
    s.Marker(29, kGround, kStartMarker);
    Course(s);
    Walker(s, 60, 50, 70);
    Walker(s, 92, 84, 100);
    // It hangs above the road ahead until the walkers have fallen.
    s.Object(118, 7, kAirshipCode);
    Arena(s);
    // The drifting backdrops of stage 5, hung in the top row.
    s.Object(32, 0, kFarBackdrop);
    s.Object(40, 0, kMidBackdrop);
    s.Object(48, 0, kNearBackdrop);
    for (uint32_t c = 30; c < s.Width(); c += 11) s.Decoration(c, kFloor, 240 + c % 16);
    return s.Map();
}
