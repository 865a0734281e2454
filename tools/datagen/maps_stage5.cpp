// Stage 5's main map. The stage plays in this order: open ground with the low tanks' wave codes, a
// corridor of drills under a low roof, the big tank that sends the drills away, the gate fortress
// before the gate it opens with the wall that falls behind it, more open ground, and the boss's
// arena at the map's end behind the left lock. Three backdrops drift over the whole stage.
#include "tools/datagen/stage_maps.h"

namespace {

// 300 columns, as every stage's 200 + 20 per stage: a minute or more of driving.
constexpr uint32_t kWidth = 300;

// Object codes.
constexpr int kBigTankLeft = 3;
constexpr int kBoss = 11;
constexpr int kFortress = 12;
constexpr int kUpwardDrill = 13;
constexpr int kDownwardDrill = 14;
constexpr int kFallingWall = 15;
constexpr int kTankWave = 89;
constexpr int kFarBackdrop = 225, kMidBackdrop = 226, kNearBackdrop = 227;

// Collision markers.
constexpr int kCameraHoldMarker = 80;
constexpr int kCameraHoldStopMarker = 81;
constexpr int kLeftLockMarker = 82;
// The boss's stop-marker pair: the first stops it moving left, the second moving right.
constexpr int kBossStopLeft = 52, kBossStopRight = 53;

// The corridor and the big tank stand on the long bridge (x 2680 to 3880) that the big tank's
// own rule knows.
constexpr uint32_t kDrillsFrom = 62, kDrillsTo = 90;
constexpr uint32_t kRoofBottomRow = 4;
constexpr uint32_t kFortressColumn = 190;
// The boss's body reaches 176 px either side of it: it stands clear of the map's end.
constexpr uint32_t kBossColumn = kWidth - 6;
// The left lock 600 px before the map's end: once the craft passes it, the view stands still
// over the arena, and the whole arena lies within the boss's reach of the lock (560 px).
constexpr uint32_t kLeftLockColumn = kWidth - 15;

// The opening every stage shares: outside floors at the level of the floor's top, the start three
// cells in, and one camera zone over the course whose floor is the map's bottom.
void Opening(StageBuilder& s) {
    s.Marker(0, kGroundRow, kOutsideFloorMarker);
    s.Marker(1, kGroundRow, kOutsideFloorMarker);
    s.Marker(3, kGroundRow, kStartMarker);
    s.Marker(8, kFloorRow, kZoneStartMarker);
    s.Marker(s.Width() - 9, kFloorRow, kZoneEndMarker);
    for (uint32_t c = 6; c < s.Width(); c += 11) s.Decoration(c, kFloorRow, 240 + c % 16);
}

// Walls to jump and pits to clear on the open ground.
void OpenGround(StageBuilder& s, uint32_t from, uint32_t to) {
    for (uint32_t c = from; c + 9 < to; c += 12) {
        s.Shape(c, kGroundRow, 1);
        for (uint32_t i = 0; i < 3; ++i) s.Clear(c + 6 + i, kFloorRow);
    }
}

// The low tanks come from cells on the ground; each brings one at a time from the view's edge.
void TankWaves(StageBuilder& s) {
    for (uint32_t c : {24u, 44u, 120u, 160u, 214u, 250u}) s.Object(c, kGroundRow, kTankWave);
}

// Drills thrust up through the floor and down from a low roof, the roof drills set between the
// floor ones; the big tank waits past the last of them.
void DrillCorridor(StageBuilder& s) {
    for (uint32_t c = kDrillsFrom; c <= kDrillsTo; ++c) {
        for (uint32_t r = 0; r <= kRoofBottomRow; ++r) s.Shape(c, r, 1);
    }
    for (uint32_t c = kDrillsFrom + 3; c <= kDrillsTo - 2; c += 6) {
        s.Object(c, kGroundRow, kUpwardDrill);
        s.Object(c + 3, kRoofBottomRow + 1, kDownwardDrill);
    }
    s.Object(kDrillsTo + 6, 8, kBigTankLeft);
}

// The fortress stands before the gate of region A, which its fall opens; the camera holds its view
// right of the gate until then (marker 80 holds while the craft is above the floor, marker 81 is
// the stop). The wall that falls once the gate is open hangs in the sky beyond it.
void GateFortress(StageBuilder& s) {
    const uint32_t first = kFortressColumn + 1;
    const uint32_t last = kFortressColumn + 5;
    s.Marker(2, kGroundRow, kCameraHoldMarker);
    s.Marker(last, 0, kCameraHoldStopMarker);
    s.Object(kFortressColumn, kGroundRow, kFortress);
    for (uint32_t c = first + 1; c < last; ++c) {
        for (uint32_t r = 0; r <= kGroundRow; ++r) {
            s.Solid(c, r, 1);
            s.Decoration(c, r, 254);
        }
    }
    s.Marker(first, 0, kRegionAFirstMarker);
    s.Marker(last, kGroundRow, kRegionALastMarker);
    s.Object(last + 8, 1, kFallingWall);
}

// The arena: the left lock, the boss at the far end, and the pair of stop markers that keep it
// between 360 and 200 px short of the map's end.
void BossArena(StageBuilder& s) {
    s.Marker(kLeftLockColumn, 0, kLeftLockMarker);
    s.Object(kBossColumn, kGroundRow, kBoss);
    s.Marker(kWidth - 9, kGroundRow, kBossStopLeft);
    s.Marker(kWidth - 5, kGroundRow, kBossStopRight);
}

// The far, mid and near backdrops, in the top row: each hangs below its cell by its own depth and
// drifts left across the whole map, coming back beyond its right end.
void Backdrops(StageBuilder& s) {
    for (uint32_t c : {12u, 80u, 150u, 220u}) {
        s.Object(c, 0, kFarBackdrop);
        s.Object(c + 8, 0, kMidBackdrop);
        s.Object(c + 16, 0, kNearBackdrop);
    }
}

}  // namespace

FmfFile MainMapStage5() {
    StageBuilder s(kWidth);
    Opening(s);
    OpenGround(s, 14, 58);
    OpenGround(s, 100, 182);
    DrillCorridor(s);
    GateFortress(s);
    OpenGround(s, 204, 276);
    TankWaves(s);
    BossArena(s);
    Backdrops(s);
    return s.Map();
}
