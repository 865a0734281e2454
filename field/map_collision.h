#pragma once
#include <cstdint>

// Collision kind of the cell holding a world point; 0 outside the map. The cell is written to column and row.
int32_t MapCellAt(double x, double y, int16_t& column, int16_t& row);

// Depths below the cell's top of a shape kind's upper and lower surfaces at its left and right edges;
// a kind without a shape leaves them untouched.
void SlopeEdges(double& topLeft, double& topRight, double& bottomLeft, double& bottomRight, int32_t kind);

// Wall tests of a horizontal step: A while airborne (blocks and the steep slope ends), B on the ground (blocks only).
bool ProbeMoveTilesA(double dx, double x, double y);
bool ProbeMoveTilesB(double dx, double x, double y);

// Moves a mover from (oldX, oldY) toward (x, y) against the collision layer. The result holds 2 when the
// horizontal move was refused, plus 30 standing on ground or plus 40 after striking a ceiling.
int16_t MoveWithMapCollision(double& x, double& y, int16_t airFrames, double headHeight, double footHeight,
                             double oldX, double oldY, double& speed, double& unscaledSpeed,
                             int16_t& groundAngle);

// Whether the step from (x2, y2) to (x1, y1) enters the shape of the cell at (x1, y1):
// 9999 a wall, -1 no hit, else the angle of the surface crossed in the sense of travel.
int32_t SlopeAngleAt(double x1, double y1, double x2, double y2);

// Lifts a point sunk into ground back onto its surface; true when it did.
bool SnapToGround(double x, double& y, double footHeight);

// Puts a point on the first ground at or below it in its column.
void DropToGround(double x, double& y, double footHeight);

// Stop-marker pair k near a walker's feet: -1 its first end, 1 its second, 0 none.
int16_t ProbeMarkerPair(double x, double y, double footHeight, int16_t k);
