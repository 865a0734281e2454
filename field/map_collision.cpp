#include "field/map_collision.h"

#include <initializer_list>

#include "field/stage_map.h"
#include "frame/angle_math.h"

namespace {

constexpr int kCell = 40;

// Row of the shape table: depths below the cell's top of the upper surface (left, right) and of the
// lower surface (left, right).
struct ShapeEdges {
    double topLeft;
    double topRight;
    double bottomLeft;
    double bottomRight;
};

// Kinds 1 to 15: solid up to a floor surface. Entry 0 stands for "no row".
constexpr ShapeEdges kFloorShapes[16] = {
    {0, 0, 0, 0},     {0, 0, 40, 40},   {40, 0, 40, 40},  {0, 40, 40, 40},
    {40, 20, 40, 40}, {20, 0, 40, 40},  {0, 20, 40, 40},  {20, 40, 40, 40},
    {40, 30, 40, 40}, {30, 20, 40, 40}, {20, 10, 40, 40}, {10, 0, 40, 40},
    {0, 10, 40, 40},  {10, 20, 40, 40}, {20, 30, 40, 40}, {30, 40, 40, 40},
};
// Kinds 18 to 31: solid down to a ceiling surface, at index kind - 16.
constexpr ShapeEdges kCeilingShapes[16] = {
    {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 40},  {0, 0, 40, 0},
    {0, 0, 0, 20},  {0, 0, 20, 40}, {0, 0, 40, 20}, {0, 0, 20, 0},
    {0, 0, 0, 10},  {0, 0, 10, 20}, {0, 0, 20, 30}, {0, 0, 30, 40},
    {0, 0, 40, 30}, {0, 0, 30, 20}, {0, 0, 20, 10}, {0, 0, 10, 0},
};

// Every surface a shape has climbs or falls by one of these seven rises over a cell.
struct RiseRow {
    double rise;
    int16_t angle;
    double speedFactor;
};
constexpr RiseRow kRises[] = {
    {-40, 896, 0.7}, {-20, 960, 0.9}, {-10, 984, 0.96}, {0, 0, 1},
    {10, 40, 0.96},  {20, 64, 0.9},   {40, 128, 0.7},
};

const RiseRow& RiseOf(double rise) {
    for (const RiseRow& row : kRises)
        if (row.rise == rise) return row;
    return kRises[3];
}

// A cell index from a world coordinate, truncating toward zero. Coordinates no mover can reach
// (and NaN) come out far outside the map instead of being converted with undefined behaviour.
int32_t CellIndex(double v) {
    if (!(v > -1.0e9 && v < 1.0e9)) return v > 0 ? 32767 : -32768;
    int32_t index = static_cast<int32_t>(v) / kCell;
    if (index > 32767) return 32767;
    if (index < -32768) return -32768;
    return index;
}

bool InsideMap(int32_t column, int32_t row) {
    return column >= 0 && column < MapWidth && row >= 0 && row < MapHeight;
}

bool IsGroundKind(int32_t kind) {
    return kind >= 1 && kind <= 47 && kind % 16 != 0;
}

// A cell's shape. Kind 17 counts as ground but has no row; it reads as flat at the cell's top
// rather than leaving the caller with values never set.
ShapeEdges ShapeOf(int32_t kind) {
    ShapeEdges edges{0, 0, 0, 0};
    SlopeEdges(edges.topLeft, edges.topRight, edges.bottomLeft, edges.bottomRight, kind);
    return edges;
}

double SurfaceAt(double left, double right, int32_t column, int32_t row, double x) {
    return row * 40.0 + left + (x - column * 40.0) * (right - left) / 40.0;
}

double UpperSurfaceAt(const ShapeEdges& e, int32_t column, int32_t row, double x) {
    return SurfaceAt(e.topLeft, e.topRight, column, row, x);
}

double LowerSurfaceAt(const ShapeEdges& e, int32_t column, int32_t row, double x) {
    return SurfaceAt(e.bottomLeft, e.bottomRight, column, row, x);
}

}  // namespace

int32_t MapCellAt(double x, double y, int16_t& column, int16_t& row) {
    int32_t c = CellIndex(x);
    int32_t r = CellIndex(y);
    column = static_cast<int16_t>(c);
    row = static_cast<int16_t>(r);
    if (!InsideMap(c, r)) return 0;
    return MapCollision[r][c];
}

void SlopeEdges(double& topLeft, double& topRight, double& bottomLeft, double& bottomRight, int32_t kind) {
    if (kind >= 33 && kind <= 47) kind -= 32;
    const ShapeEdges* edges = nullptr;
    if (kind >= 1 && kind <= 15) edges = &kFloorShapes[kind];
    if (kind >= 18 && kind <= 31) edges = &kCeilingShapes[kind - 16];
    if (edges == nullptr) return;
    topLeft = edges->topLeft;
    topRight = edges->topRight;
    bottomLeft = edges->bottomLeft;
    bottomRight = edges->bottomRight;
}

bool ProbeMoveTilesA(double dx, double x, double y) {
    if (dx == 0) return false;
    int16_t column = 0;
    int16_t row = 0;
    int32_t kind = MapCellAt(x, y, column, row);
    if (!InsideMap(column, row)) return false;
    if (kind == 1) return true;
    // The slopes whose surface reaches the cell's top on the side the mover comes from stand as walls.
    if (dx > 0) return kind == 3 || kind == 6 || kind == 12;
    return kind == 2 || kind == 5 || kind == 11;
}

bool ProbeMoveTilesB(double dx, double x, double y) {
    if (dx == 0) return false;
    int16_t column = 0;
    int16_t row = 0;
    int32_t kind = MapCellAt(x, y, column, row);
    return InsideMap(column, row) && kind == 1;
}

int16_t MoveWithMapCollision(double& x, double& y, int16_t airFrames, double headHeight, double footHeight,
                             double oldX, double oldY, double& speed, double& unscaledSpeed,
                             int16_t& groundAngle) {
    int16_t result = 0;
    unscaledSpeed = speed;

    // Beyond either end of the map the ground is a flat floor from the map's floor markers.
    if (x <= 0) {
        if (y > MapFloorY[0] - footHeight) y = MapFloorY[0] - footHeight;
        return 30;
    }
    if (x >= MapWidth * 40.0) {
        if (y > MapFloorY[1] - footHeight) y = MapFloorY[1] - footHeight;
        return 30;
    }

    double dx = x - oldX;
    bool wall;
    if (airFrames > 0) {
        wall = ProbeMoveTilesA(dx, x, y - headHeight + 20) || ProbeMoveTilesA(dx, x, y) ||
               ProbeMoveTilesA(dx, x, y + footHeight);
    } else {
        wall = ProbeMoveTilesB(dx, x, y - headHeight) || ProbeMoveTilesB(dx, x, y) ||
               ProbeMoveTilesB(dx, x, y + footHeight - 20);
    }
    if (wall) {
        x = oldX;
        result = 2;
    }

    bool movingUp = y < oldY;
    int16_t column = 0;
    int16_t row = 0;
    int32_t firstRow;
    if (movingUp) {
        MapCellAt(x, y - headHeight + 20, column, row);
        firstRow = row - 1;
    } else {
        MapCellAt(x, y + footHeight - 20, column, row);
        firstRow = row;
    }

    for (int32_t r = firstRow; r <= firstRow + 1; ++r) {
        if (!InsideMap(column, r)) continue;
        int32_t kind = MapCollision[r][column];
        if (!IsGroundKind(kind)) continue;
        ShapeEdges e = ShapeOf(kind);
        double stand = UpperSurfaceAt(e, column, r, x) - footHeight;
        double standOld = UpperSurfaceAt(e, column, r, oldX) - footHeight;
        double reach = LowerSurfaceAt(e, column, r, x) + headHeight;
        double reachOld = LowerSurfaceAt(e, column, r, oldX) + headHeight;
        double upperRise = e.topRight - e.topLeft;

        if (airFrames == 0) {
            // On the ground the first ground cell decides: follow its surface when it is near,
            // otherwise hold the height rather than fall or climb a step in one frame.
            if (Fabs(stand - y) < 20) {
                y = stand;
                if (upperRise != 0) {
                    speed *= RiseOf(upperRise).speedFactor;
                    groundAngle = RiseOf(upperRise).angle;
                }
            } else {
                y = oldY;
            }
            return static_cast<int16_t>(result + 30);
        }
        if (!movingUp) {
            // Land only when the feet were not already well under the surface a frame ago,
            // so a mover dropping past a surface's low end is not yanked up onto it.
            if (stand <= y && standOld + 5 >= oldY) {
                y = stand;
                if (upperRise != 0) groundAngle = RiseOf(upperRise).angle;
                return static_cast<int16_t>(result + 30);
            }
            continue;
        }
        // Pass-through platforms are never ceilings.
        if (kind < 32 && reach >= y && reachOld - 5 <= oldY) {
            y = reach;
            return static_cast<int16_t>(result + 40);
        }
    }
    return result;
}

int32_t SlopeAngleAt(double x1, double y1, double x2, double y2) {
    int32_t offset = x2 > x1 ? 512 : 0;
    int16_t column = 0;
    int16_t row = 0;
    int32_t kind = MapCellAt(x1, y1, column, row);
    double middle = column * 40.0 + 20;
    if (kind == 1 && (x1 - middle) * (x2 - middle) <= 0) return 9999;
    if (!InsideMap(column, row) || kind >= 32 || kind < 0 || kind % 16 == 0) return -1;
    ShapeEdges e = ShapeOf(kind);
    if (y1 >= UpperSurfaceAt(e, column, row, x1) && y2 <= UpperSurfaceAt(e, column, row, x2))
        return WrapAngle(RiseOf(e.topRight - e.topLeft).angle + offset);
    if (y1 <= LowerSurfaceAt(e, column, row, x1) && y2 >= LowerSurfaceAt(e, column, row, x2))
        return WrapAngle(RiseOf(e.bottomRight - e.bottomLeft).angle + offset);
    return -1;
}

bool SnapToGround(double x, double& y, double footHeight) {
    int16_t column = 0;
    int16_t row = 0;
    int32_t kind = MapCellAt(x, y, column, row);
    if (!InsideMap(column, row) || kind <= 0 || kind >= 48 || kind % 16 == 0) return false;
    double stand = UpperSurfaceAt(ShapeOf(kind), column, row, x) - footHeight;
    if (stand > y) return false;
    y = stand;
    return true;
}

void DropToGround(double x, double& y, double footHeight) {
    int16_t column = 0;
    int16_t row = 0;
    MapCellAt(x, y, column, row);
    if (!InsideMap(column, row)) return;
    for (int32_t r = row; r < MapHeight; ++r) {
        int32_t kind = MapCollision[r][column];
        if (!IsGroundKind(kind)) continue;
        y = UpperSurfaceAt(ShapeOf(kind), column, r, x) - footHeight;
        return;
    }
}

int16_t ProbeMarkerPair(double x, double y, double footHeight, int16_t k) {
    int32_t first = 48 + 2 * k;
    int32_t second = 49 + 2 * k;
    double feet = y + footHeight - 2;
    for (double probeY : {feet, feet - 40, feet + 40}) {
        int16_t column = 0;
        int16_t row = 0;
        int32_t kind = MapCellAt(x, probeY, column, row);
        if (kind == first) return -1;
        if (kind == second) return 1;
    }
    return 0;
}
