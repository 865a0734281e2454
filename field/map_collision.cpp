#include "field/map_collision.h"

int32_t MapCellAt(double x, double y, int16_t& column, int16_t& row) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    column = 0;
    row = 0;
    return 0;
}

void SlopeEdges(double& topLeft, double& topRight, double& bottomLeft, double& bottomRight, int32_t kind) {
    // Stand-in until this lands.
    (void)topLeft;
    (void)topRight;
    (void)bottomLeft;
    (void)bottomRight;
    (void)kind;
}

bool ProbeMoveTilesA(double dx, double x, double y) {
    // Stand-in until this lands.
    (void)dx;
    (void)x;
    (void)y;
    return false;
}

bool ProbeMoveTilesB(double dx, double x, double y) {
    // Stand-in until this lands.
    (void)dx;
    (void)x;
    (void)y;
    return false;
}

int16_t MoveWithMapCollision(double& x, double& y, int16_t airFrames, double headHeight, double footHeight,
                             double oldX, double oldY, double& speed, double& unscaledSpeed,
                             int16_t& groundAngle) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    (void)airFrames;
    (void)headHeight;
    (void)footHeight;
    (void)oldX;
    (void)oldY;
    (void)groundAngle;
    unscaledSpeed = speed;
    return 0;
}

int32_t SlopeAngleAt(double x1, double y1, double x2, double y2) {
    // Stand-in until this lands.
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
    return -1;
}

bool SnapToGround(double x, double& y, double footHeight) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    (void)footHeight;
    return false;
}

void DropToGround(double x, double& y, double footHeight) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    (void)footHeight;
}

int16_t ProbeMarkerPair(double x, double y, double footHeight, int16_t k) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    (void)footHeight;
    (void)k;
    return 0;
}
