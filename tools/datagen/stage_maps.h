// Placeholder stage maps: the builder every stage's layout uses, and one main-map writer a stage.
//
// Every stage is a strip of open country on a floor in the bottom row, with the same opening
// (outside floors, start marker, a camera zone over the course) and a run of obstacles in an
// order and spacing of its own; each stage's file then lays its own actors along it.
//
// Chip conventions for the sheets drawn elsewhere: a terrain chip n below 48 shows the shape of
// collision kind n; foreground chips 240 to 255 are decorations drawn in front of the actors.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/toolkit/fmf_writer.h"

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
    explicit StageBuilder(uint32_t width, uint32_t rows = kMainRows) : map_(width, rows, 4) {
        for (uint32_t c = 0; c < width; ++c) Shape(c, rows - 1, 1);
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
    // A terrain chip alone, drawn behind the actors with nothing to collide with.
    void Terrain(uint32_t column, uint32_t row, int chip) {
        map_.Set(kTerrain, column, row, FmfChipCell(chip, kFmfMainChipsAcross));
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

// The opening, the camera zone, the stage's run of obstacles and the floor decorations on a
// 12-row map; the obstacles end a dozen cells before the map's end.
void LayStandardCourse(StageBuilder& s, int stage);

// Each stage's main map, in the file of its stage.
FmfFile MainMapStage1();
FmfFile MainMapStage2();
FmfFile MainMapStage3();
FmfFile MainMapStage4();
FmfFile MainMapStage5();
FmfFile MainMapStage6();
