// Placeholder stage maps: for each of the six stages a main map and its background (two in stage 4).
//
// Every stage is a strip of open country twelve cells high on a floor in the bottom row, with the
// same opening (outside floors, start marker) and a run of obstacles in an order and spacing of its
// own: hills of each slope steepness, walls one and two cells high, pits a jump clears,
// pass-through platforms and an overhang with ceiling slopes. Stage 1 also has its wall that
// breaks open as the craft nears it.
//
// Chip conventions for the sheets drawn elsewhere: a terrain chip n below 48 shows the shape of
// collision kind n; foreground chips 240 to 255 are decorations drawn in front of the actors.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datagen/generator.h"
#include "tools/toolkit/fmf_writer.h"

namespace {

constexpr int kStageCount = 6;
constexpr uint32_t kMainRows = 12;
constexpr int kFloorRow = 11;
constexpr int kGroundRow = 10;  // the row just above the floor, where the craft drives

enum MainLayer { kTerrain = 0, kForeground = 1, kCollision = 2, kObjects = 3 };

// Collision chips the loader consumes.
constexpr int kStartMarker = 16;
constexpr int kOutsideFloorMarker = 32;
constexpr int kZoneStartMarker = 64;
constexpr int kZoneEndMarker = 65;
constexpr int kRegionAFirstMarker = 84;
constexpr int kRegionALastMarker = 85;

class StageBuilder {
public:
    explicit StageBuilder(uint32_t width) : map_(width, kMainRows, 4) {
        for (uint32_t c = 0; c < width; ++c) Shape(c, kFloorRow, 1);
    }

    uint32_t Width() const { return map_.width; }

    // A cell with a shape: its collision kind, and the terrain chip that shows it.
    void Shape(uint32_t column, uint32_t row, int kind) {
        map_.Set(kCollision, column, row, FmfChipCell(kind, kFmfMainChipsAcross));
        map_.Set(kTerrain, column, row, FmfChipCell(kind, kFmfMainChipsAcross));
    }
    // A collision shape with nothing drawn for it in the terrain.
    void Solid(uint32_t column, uint32_t row, int kind) {
        map_.Set(kCollision, column, row, FmfChipCell(kind, kFmfMainChipsAcross));
    }
    void Clear(uint32_t column, uint32_t row) {
        map_.Set(kCollision, column, row, kFmfEmpty16);
        map_.Set(kTerrain, column, row, kFmfEmpty16);
    }
    void Marker(uint32_t column, uint32_t row, int chip) {
        map_.Set(kCollision, column, row, FmfChipCell(chip, kFmfMainChipsAcross));
    }
    void Decoration(uint32_t column, uint32_t row, int chip) {
        map_.Set(kForeground, column, row, FmfChipCell(chip, kFmfMainChipsAcross));
    }
    // An object code of the object layer, stored as the chips are.
    void Object(uint32_t column, uint32_t row, int code) {
        map_.Set(kObjects, column, row, FmfChipCell(code, kFmfMainChipsAcross));
    }

    // Shapes laid left to right along one row; returns the column after them.
    uint32_t Run(uint32_t column, uint32_t row, const std::vector<int>& kinds) {
        for (int kind : kinds) Shape(column++, row, kind);
        return column;
    }

    const FmfFile& Map() const { return map_; }

private:
    FmfFile map_;
};

// Each obstacle is laid from a column and answers the column after it.
using Obstacle = uint32_t (*)(StageBuilder& stage, uint32_t column);

uint32_t SteepHill(StageBuilder& s, uint32_t c) { return s.Run(c, kGroundRow, {2, 1, 1, 3}); }
uint32_t HalfHill(StageBuilder& s, uint32_t c) { return s.Run(c, kGroundRow, {4, 5, 1, 6, 7}); }
uint32_t LongHill(StageBuilder& s, uint32_t c) {
    return s.Run(c, kGroundRow, {8, 9, 10, 11, 1, 1, 12, 13, 14, 15});
}
// Up steeply, across a plateau, down gently: a climb and a descent of different slopes.
uint32_t Plateau(StageBuilder& s, uint32_t c) {
    return s.Run(c, kGroundRow, {2, 1, 1, 1, 1, 1, 6, 7});
}
uint32_t LowWall(StageBuilder& s, uint32_t c) { return s.Run(c, kGroundRow, {1}); }
uint32_t HighWall(StageBuilder& s, uint32_t c) {
    s.Shape(c, kGroundRow - 1, 1);
    return s.Run(c, kGroundRow, {1});
}
// Three cells (120 pixels) is well inside a running jump.
uint32_t Pit(StageBuilder& s, uint32_t c) {
    for (uint32_t i = 0; i < 3; ++i) s.Clear(c + i, kFloorRow);
    return c + 3;
}
// Top at y 320, 120 pixels over the floor: a jump rises through it and lands on it.
uint32_t Platform(StageBuilder& s, uint32_t c) { return s.Run(c, 8, {33, 33, 33, 33}); }
// Two platforms climbing like steps, the second with slope ends.
uint32_t PlatformSteps(StageBuilder& s, uint32_t c) {
    s.Run(c, 8, {33, 33, 33});
    return s.Run(c + 4, 5, {34, 33, 33, 35});
}
// A hanging block with ceiling slopes at both ends, low enough for a jump to strike it.
uint32_t Overhang(StageBuilder& s, uint32_t c) { return s.Run(c, 7, {18, 1, 1, 19}); }

constexpr Obstacle kObstacles[] = {SteepHill, LowWall, Pit, Platform, HalfHill, HighWall,
                                   Overhang,  LongHill, Pit, PlatformSteps, Plateau};
constexpr int kObstacleCount = sizeof(kObstacles) / sizeof(kObstacles[0]);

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

FmfFile MainMap(int stage) {
    // 220 to 320 columns: a minute or more of driving at the craft's pace.
    StageBuilder s(200 + 20 * stage);
    // Outside floors at the level of the floor's top, then the start three cells in.
    s.Marker(0, kGroundRow, kOutsideFloorMarker);
    s.Marker(1, kGroundRow, kOutsideFloorMarker);
    s.Marker(3, kGroundRow, kStartMarker);
    // A camera zone over the whole course whose floor is the map's bottom: the usual view, but
    // through the zone markers (which stand as floor).
    s.Marker(8, kFloorRow, kZoneStartMarker);
    s.Marker(s.Width() - 9, kFloorRow, kZoneEndMarker);

    // Each stage starts the obstacle list at its own place and spaces it its own way.
    uint32_t gap = 5 + stage % 3;
    uint32_t column = 14;
    for (int i = 0; column + 12 < s.Width() - 12; ++i) {
        column = kObstacles[(stage * 2 + i) % kObstacleCount](s, column) + gap;
    }
    for (uint32_t c = 6; c < s.Width(); c += 11) s.Decoration(c, kFloorRow, 240 + c % 16);
    if (stage == 1) {
        Stage1Wall(s);
        Stage1Enemies(s);
    }
    return s.Map();
}

// A background of 80-pixel cells, repeated across the view: a far sky of chip rows 0 to 3 and a
// near band of chip rows 6 and 7 along the bottom. The second background of stage 4 starts
// further into the sheet so the two look different.
FmfFile BackgroundMap(int stage, int set) {
    constexpr uint32_t kWidth = 16;
    constexpr uint32_t kHeight = 6;
    FmfFile map(kWidth, kHeight, 2, 16, 80);
    int shift = stage + 5 * set;
    for (uint32_t r = 0; r < kHeight; ++r) {
        for (uint32_t c = 0; c < kWidth; ++c) {
            int far = static_cast<int>((r % 4) * kFmfBgChipsAcross + (c + shift) % kFmfBgChipsAcross);
            map.Set(0, c, r, FmfChipCell(far, kFmfBgChipsAcross));
            if (r >= 4) {
                int nearChip = static_cast<int>((r + 2) * kFmfBgChipsAcross + (c * 5 + shift) % kFmfBgChipsAcross);
                map.Set(1, c, r, FmfChipCell(nearChip, kFmfBgChipsAcross));
            }
        }
    }
    return map;
}

std::string MapPath(const std::string& datDir, int stage, const char* suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "/img/map/stage%d/map%d%s.fmf", stage, stage, suffix);
    return datDir + name;
}

bool GenerateMaps(const std::string& datDir) {
    bool ok = true;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        ok = WriteFmf(MapPath(datDir, stage, ""), MainMap(stage)) && ok;
        ok = WriteFmf(MapPath(datDir, stage, "b"), BackgroundMap(stage, 0)) && ok;
        if (stage == 4) ok = WriteFmf(MapPath(datDir, stage, "b2"), BackgroundMap(stage, 1)) && ok;
    }
    return ok;
}

}  // namespace

REGISTER_GENERATOR("maps", GenerateMaps);
