// Stage 4's main map: an approach in the open, the tank's tunnel, the fork into the upper corridor
// (the pillar) and the lower tunnel (the big tank), both of which drop into the boss's arena past
// x 5400 and y 1040, whose floor the warp turns into an endless chase. Every height and x the stage's actors test
// (the tank's band 480 to 760 from x 1560, the route at x 4000 above y 200 or below y 400, the big
// tank's band 400 to 880 from x 3760, the second background from x 2000 below y 480, the boss's
// corner) falls inside the part of the map built for it.
#include "tools/datagen/stage_maps.h"

namespace {

constexpr uint32_t kColumns = 180;
constexpr uint32_t kRows = 28;

// The approach and both tunnels drive on the top of row 19 (y 760).
constexpr uint32_t kTunnelFloor = 19;
constexpr uint32_t kFeetRow = kTunnelFloor - 1;
constexpr uint32_t kTankRoofBottom = 13;       // the tank's tunnel: rows 14 to 18
constexpr uint32_t kTankTunnelStart = 39;      // x 1560
constexpr uint32_t kStairsStart = 88;
constexpr uint32_t kForkStart = 96;
// The upper corridor drives on row 5 (y 200); rows 5 to 8 are its floor and the lower tunnel's roof.
constexpr uint32_t kUpperFloor = 5;
constexpr uint32_t kLowerRoofBottom = 8;       // the lower tunnel: rows 9 to 18
constexpr uint32_t kUpperLedgeEnd = 150;       // the upper corridor drops into the arena beyond x 6040
constexpr uint32_t kLowerTunnelEnd = 140;      // the lower tunnel drops into it beyond x 5640
// The arena: rows 20 to 26 under the lower tunnel, open above beyond its end; floor y 1080.
constexpr uint32_t kArenaStart = 127;
constexpr uint32_t kArenaFloor = 27;

constexpr int kSolid = 1;
constexpr int kOneWay = 33;
constexpr int kStopFirst = 50;   // stops a leftward tank
constexpr int kStopSecond = 51;  // stops a tank backing off to the right
constexpr int kWarpA = 88;
constexpr int kWarpB = 89;

// Map codes of the stage.
constexpr int kBoss = 11;
constexpr int kTank = 13;
constexpr int kCeilingHatch = 14;
constexpr int kPopupTurret = 15;
constexpr int kLauncherHatch = 16;
constexpr int kGroundGunLeft = 17;
constexpr int kGroundGunRight = 18;
constexpr int kPillar = 19;
constexpr int kBigTank = 20;
constexpr int kGearMachine = 225;
constexpr int kDriftingProp = 229;

void Fill(StageBuilder& s, uint32_t c0, uint32_t c1, uint32_t r0, uint32_t r1) {
    for (uint32_t c = c0; c <= c1; ++c) {
        for (uint32_t r = r0; r <= r1; ++r) s.Shape(c, r, kSolid);
    }
}

void Hollow(StageBuilder& s, uint32_t c0, uint32_t c1, uint32_t r0, uint32_t r1) {
    for (uint32_t c = c0; c <= c1; ++c) {
        for (uint32_t r = r0; r <= r1; ++r) s.Clear(c, r);
    }
}

void LayRock(StageBuilder& s) {
    // Rock under everything, then the open ways cut out of it.
    Fill(s, 0, kColumns - 1, kTunnelFloor, kRows - 1);
    Fill(s, kTankTunnelStart, kStairsStart - 1, 0, kTankRoofBottom);
    Fill(s, kForkStart, kUpperLedgeEnd, kUpperFloor, kLowerRoofBottom);
    Hollow(s, kArenaStart, kColumns - 2, kTunnelFloor + 1, kArenaFloor - 1);
    Hollow(s, kLowerTunnelEnd + 1, kColumns - 2, kTunnelFloor, kTunnelFloor);
    Fill(s, kColumns - 1, kColumns - 1, 0, kRows - 1);
    // One-way steps up from the fork's floor to the upper corridor, two rows apart, alternating sides.
    for (uint32_t i = 0; i < 6; ++i) {
        uint32_t row = kTunnelFloor - 2 - 2 * i;
        uint32_t c = kStairsStart + 1 + (i % 2) * 3;
        s.Run(c, row, {kOneWay, kOneWay, kOneWay});
    }
}

void LayMarkers(StageBuilder& s) {
    s.Marker(0, kFeetRow, 32);
    s.Marker(1, kFeetRow, 32);
    s.Marker(3, kFeetRow, kStartMarker);
    // Each tank keeps between its pair of stops.
    s.Marker(60, kFeetRow, kStopFirst);
    s.Marker(kStairsStart - 1, kFeetRow, kStopSecond);
    s.Marker(100, kFeetRow, kStopFirst);
    s.Marker(kLowerTunnelEnd - 2, kFeetRow, kStopSecond);
    // The chase loops: a craft driven back to x 5480 on the arena's floor goes on from x 6280, the
    // boss with it. Both ways into the arena come down right of point A, so nothing warps before
    // the fight.
    s.Marker(137, 25, kWarpA);
    s.Marker(157, 25, kWarpB);
}

void LayActors(StageBuilder& s) {
    // The approach: mortars on the floor, one behind the craft's start facing it.
    s.Object(10, kFeetRow, kGroundGunRight);
    s.Object(24, kFeetRow, kGroundGunLeft);
    s.Object(34, kFeetRow, kGroundGunLeft);
    // The second background's machinery, placed for its quarter-speed drift into view in the tunnel.
    s.Object(25, kFeetRow, kGearMachine);
    s.Object(20, 17, kDriftingProp);
    // The tank's tunnel: hatches and turrets in the roof, then the tank.
    s.Object(45, kTankRoofBottom, kCeilingHatch);
    s.Object(50, kTankRoofBottom, kPopupTurret);
    s.Object(53, kTankRoofBottom + 1, kLauncherHatch);
    s.Object(56, kTankRoofBottom, kPopupTurret);
    s.Object(62, kTankRoofBottom, kPopupTurret);
    s.Object(65, kTankRoofBottom + 1, kLauncherHatch);
    s.Object(68, kTankRoofBottom, kCeilingHatch);
    s.Object(72, kTankRoofBottom + 1, kLauncherHatch);
    s.Object(80, 16, kTank);
    // The upper corridor: a mortar, then the pillar.
    s.Object(104, kUpperFloor - 1, kGroundGunLeft);
    s.Object(112, 1, kPillar);
    // The lower tunnel: a hatch and a turret, then the big tank.
    s.Object(106, kLowerRoofBottom, kCeilingHatch);
    s.Object(109, kLowerRoofBottom, kPopupTurret);
    s.Object(114, 12, kBigTank);
    // The boss waits at the arena's far end.
    s.Object(170, 24, kBoss);
}

}  // namespace

FmfFile MainMapStage4() {
    StageBuilder s(kColumns, kRows);
    LayRock(s);
    LayMarkers(s);
    LayActors(s);
    for (uint32_t c = 6; c < kColumns; c += 11) s.Decoration(c, kTunnelFloor, 240 + c % 16);
    return s.Map();
}
