// Stage 2's main map: the common course behind a wall that keeps the map's origin far out of view,
// the steam machine, the airship, and the walker's flat arena at the end.
#include "tools/datagen/stage_maps.h"

namespace {

constexpr int kWalkerCode = 11;
constexpr int kAirshipCode = 12;
constexpr int kSteamMachineCode = 229;
// Stop-marker pair 2: the walker never walks left past the first nor right past the second.
constexpr int kWalkerStopLeft = 52;
constexpr int kWalkerStopRight = 53;

// The walker's pieces stand at the map's origin until it is first in view, drawn and solid there.
// The craft starts well to the right of a wall from the map's top to its floor, so neither it nor
// the view ever comes within a screen of the origin.
constexpr uint32_t kWallColumn = 26;
constexpr uint32_t kStartColumn = 32;

void OriginWall(StageBuilder& s) {
    s.Clear(3, kGroundRow);  // the common course's start marker
    for (uint32_t c = kWallColumn; c < kStartColumn + 4; ++c) {
        for (uint32_t r = 0; r < kFloorRow; ++r) s.Clear(c, r);
        s.Shape(c, kFloorRow, 1);
    }
    for (uint32_t c = kWallColumn; c < kWallColumn + 2; ++c) {
        for (uint32_t r = 0; r < kFloorRow; ++r) s.Shape(c, r, 1);
    }
    s.Marker(kStartColumn, kGroundRow, kStartMarker);
}

// Flat floor from the arena's first column to the map's end, clear above; the camera zone's end
// marker stays where the common course put it.
void WalkerArena(StageBuilder& s, uint32_t first) {
    const uint32_t zoneEnd = s.Width() - 9;
    for (uint32_t c = first; c < s.Width(); ++c) {
        for (uint32_t r = 0; r < kFloorRow; ++r) s.Clear(c, r);
        if (c != zoneEnd) s.Shape(c, kFloorRow, 1);
    }
    s.Marker(first + 6, kGroundRow, kWalkerStopLeft);
    s.Marker(s.Width() - 6, kGroundRow, kWalkerStopRight);
    // The walker drops to the floor from its cell.
    s.Object(s.Width() - 14, kGroundRow - 1, kWalkerCode);
}

// The airship hunts right over the craft and its bombs knock it about: over this stretch a pit
// would end the run more often than it tests the player, and a wall two blocks high stops a craft
// that cannot take a run at it. Stage 2's floor runs unbroken and its walls stand one block high.
void EaseCourse(StageBuilder& s) {
    const uint16_t block = FmfChipCell(1, kFmfMainChipsAcross);
    for (uint32_t c = 0; c < s.Width(); ++c) {
        if (c != 8 && c != s.Width() - 9) s.Shape(c, kFloorRow, 1);  // but the camera zone's ends
        if (s.Map().Get(kCollision, c, kGroundRow) == block && s.Map().Get(kCollision, c, kGroundRow - 1) == block) {
            s.Clear(c, kGroundRow - 1);
        }
    }
}

}  // namespace

FmfFile MainMapStage2() {
    // 220 to 320 columns: a minute or more of driving at the craft's pace.
    StageBuilder s(200 + 20 * 2);
    LayStandardCourse(s, 2);
    EaseCourse(s);
    OriginWall(s);
    // The steam machine stands in the sky over the first stretch; it puffs while in view.
    s.Object(48, 5, kSteamMachineCode);
    // The airship is placed 164 px up and left of its cell's top middle: here at y 196, near the
    // height of 228 over the craft that it hunts toward.
    s.Object(110, 9, kAirshipCode);
    WalkerArena(s, s.Width() - 36);
    return s.Map();
}
