// Stage 3's main map: a railway on an upper deck, a locked stretch at its right end where train B
// fights and the way down opens, a shaft, and the long lower deck back left to the boss's arena.
//
// The stage's fixed heights decide the decks: structure A lands at y 476 (through the upper deck's
// floor, 440 to 480), structure B at y 880 (halfway down the shaft), the boss's wreck at y 1540 on
// the lower deck (floor top at 1600), and the aimed beam cannon falls back on (1280, 1560), low on
// the arena's right.
#include "tools/datagen/stage_maps.h"

namespace {

constexpr uint32_t kColumns = 160;
constexpr uint32_t kRows = 41;  // floor of the lower deck in the last row
constexpr uint32_t kUpperFloorRow = 11;
constexpr uint32_t kUpperGroundRow = 10;
constexpr uint32_t kLowerGroundRow = kRows - 2;
// The trains ride high above the upper deck, on a rail drawn in the terrain alone.
constexpr uint32_t kTrackRow = 4;
constexpr uint32_t kRailRow = 6;
constexpr int kRailChip = 33;

// Object codes.
constexpr int kBossCode = 11, kTrainACode = 12, kTrainBCode = 13, kStructureACode = 14, kStructureBCode = 15;
constexpr int kLightTankCode = 96;
constexpr int kPropStill = 225, kPropLeft = 226, kPropRight = 227;
// Collision-layer markers.
constexpr int kTrainStopMarker = 50;  // pair 1, stops a leftward mover
constexpr int kBossLeftStop = 52, kBossRightStop = 53;  // pair 2
constexpr int kLeftLockMarker = 82;
constexpr int kRegionBFirstMarker = 86, kRegionBLastMarker = 87;

// The locked stretch: the lock at column 140 (x 5600) keeps the view from 5560 on; train B waits
// in it and rolls in from 650 px right of the craft to the stop marker.
constexpr uint32_t kLockColumn = 140;
constexpr uint32_t kTrainBColumn = 146;
constexpr uint32_t kTrainStopColumn = 150;
// The trapdoor in the upper deck's floor that structure A smashes (region A), with the shaft
// below it where structure B hangs.
constexpr uint32_t kTrapdoorFirst = 148, kTrapdoorLast = 153;
constexpr uint32_t kStructureColumn = 150;
constexpr uint32_t kStructureBRow = 14;

void UpperDeck(StageBuilder& s) {
    for (uint32_t c = 0; c < kColumns; ++c) {
        s.Shape(c, kUpperFloorRow, 1);
        s.Terrain(c, kRailRow, kRailChip);
    }
    s.Marker(0, kUpperGroundRow, kOutsideFloorMarker);
    s.Marker(1, kUpperGroundRow, kOutsideFloorMarker);
    s.Marker(3, kUpperGroundRow, kStartMarker);
    // The upper deck's view: its camera zone's floor is the deck's floor, so that the view stands
    // with the trains high in it; below the deck no zone applies and the view follows the craft down.
    s.Marker(0, kUpperFloorRow, kZoneStartMarker);
    s.Marker(kColumns - 1, kUpperFloorRow, kZoneEndMarker);
    for (uint32_t c = 6; c < kColumns; c += 11) s.Decoration(c, kUpperFloorRow, 240 + c % 16);
}

void TrainA(StageBuilder& s) {
    s.Object(6, 5, kPropStill);
    // It waits 370 px beyond the view's right edge and rushes in once the craft nears x 500.
    s.Object(20, kTrackRow, kTrainACode);
}

void LockedStretch(StageBuilder& s) {
    s.Marker(kLockColumn, kUpperGroundRow, kLeftLockMarker);
    s.Object(kTrainBColumn, kTrackRow, kTrainBCode);
    s.Marker(kTrainStopColumn, kTrackRow, kTrainStopMarker);
    // The rail under train B drops away with it.
    s.Marker(kLockColumn, kRailRow, kRegionBFirstMarker);
    s.Marker(kColumns - 1, kRailRow, kRegionBLastMarker);
    // The track's supports, 220 px out from their cells, go with the rail.
    s.Object(151, 3, kPropLeft);
    s.Object(152, 3, kPropRight);
    // Structure A hangs over the trapdoor; its corners stand in the open cells above and below the floor.
    s.Object(kStructureColumn, 0, kStructureACode);
    s.Marker(kTrapdoorFirst, kUpperGroundRow, kRegionAFirstMarker);
    s.Marker(kTrapdoorLast, kUpperFloorRow + 1, kRegionALastMarker);
    for (uint32_t c = kTrapdoorFirst; c <= kTrapdoorLast; ++c) s.Decoration(c, kUpperFloorRow, 250);
    s.Object(kStructureColumn, kStructureBRow, kStructureBCode);
}

void LowerDeck(StageBuilder& s) {
    // Light tanks come at the craft as it drives back left.
    for (uint32_t c = 96; c <= 104; ++c) s.Object(c, kLowerGroundRow, kLightTankCode);
    // The boss hangs at (1020, 1520) and slides between its stop markers.
    constexpr uint32_t kBossRow = 38;
    s.Object(25, kBossRow, kBossCode);
    s.Marker(14, kBossRow, kBossLeftStop);
    s.Marker(40, kBossRow, kBossRightStop);
    for (uint32_t c = 3; c < kColumns; c += 13) s.Decoration(c, kRows - 1, 240 + c % 16);
}

}  // namespace

FmfFile MainMapStage3() {
    StageBuilder s(kColumns, kRows);
    UpperDeck(s);
    TrainA(s);
    LockedStretch(s);
    LowerDeck(s);
    return s.Map();
}
