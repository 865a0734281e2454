// Placeholder stage maps: the common course of every stage, the backgrounds, and the files.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datagen/generator.h"
#include "tools/datagen/stage_maps.h"
#include "tools/toolkit/fmf_writer.h"

namespace {

constexpr int kStageCount = 6;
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

}  // namespace

void LayStandardCourse(StageBuilder& s, int stage) {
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
}

namespace {

using MainMapWriter = FmfFile (*)();
constexpr MainMapWriter kMainMaps[kStageCount] = {MainMapStage1, MainMapStage2, MainMapStage3,
                                                  MainMapStage4, MainMapStage5, MainMapStage6};

FmfFile MainMap(int stage) { return kMainMaps[stage - 1](); }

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
