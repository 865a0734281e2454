/*
 * Checks the map collision routines against small maps typed as text, with cells 40 pixels square.
 * The routines take no map argument and read the stage map that LoadTextMap filled last, so a map
 * has to be loaded before the calls that depend on it. Most checks are rows of a table, with
 * inputs beside the expected outcome and a name or input printed on failure. Positions, speeds and
 * angles come back through reference arguments, which is why they are copied into fresh variables
 * for each row. Expected coordinates follow from the surface height at the craft's x less its foot
 * extent, and are compared exactly.
 */
#include "field/map_collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "field/stage_map.h"
#include "tests/support/text_map.h"

namespace {

// The craft's extents: 9 above its position, 29 below.
constexpr double kHead = 9;
constexpr double kFoot = 29;
// The float nearest 2.4, written out as a double. Expected speeds are given as products of this
// constant because EXPECT_EQ on doubles allows no rounding difference.
constexpr double kDriveSpeed = 2.4000000953674316;

// Truncation makes the strip just left of or above the map read as column or row 0: -39.99 / 40
// gives 0, and only -40 gives -1. The column and row are reported for outside points too, so a
// caller must judge by the returned kind.
TEST(MapCellAtTest, TruncatesTowardZeroAndAnswersZeroOutside) {
    LoadTextMap({"#/\\", "==."});
    struct Case {
        double x, y;
        int32_t kind;
        int16_t column, row;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0},          {-10, 5, 1, 0, 0},       {-39.99, 40, 33, 0, 1},
        {40, 0, 2, 1, 0},         {119.99, 0, 3, 2, 0},    {119.99, 79.99, -1, 2, 1},
        {-40, 0, 0, -1, 0},       {120, 0, 0, 3, 0},       {5, -50, 0, 0, -1},
        {5, 80, 0, 0, 2},
    };
    for (const Case& c : cases) {
        // 99 is no expected answer, so an output left unwritten shows up as a failure.
        int16_t column = 99, row = 99;
        EXPECT_EQ(MapCellAt(c.x, c.y, column, row), c.kind) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
}

TEST(MapCellAtTest, FarAndNonFiniteCoordinatesAreOutside) {
    LoadTextMap({"###", "###"});
    int16_t column = 0, row = 0;
    // Column 65,537 would wrap to column 1 in 16 bits.
    EXPECT_EQ(MapCellAt(2621480.0, 0, column, row), 0);
    // Converting a NaN, or a double too large for the integer type, is undefined in C++. The
    // answer 0 can therefore be relied on only if the range is settled before the cast.
    EXPECT_EQ(MapCellAt(1e300, 0, column, row), 0);
    EXPECT_EQ(MapCellAt(-1e300, 0, column, row), 0);
    EXPECT_EQ(MapCellAt(0, std::nan(""), column, row), 0);
}

// Edges are offsets down from the cell's top: kind 9 has its upper edge at 30 on the left and 20
// on the right. A platform's kind is its solid kind plus 32, so 41 answers as 9 does. Kinds 19 and
// 31 slope along the bottom edge instead.
TEST(SlopeEdgesTest, PlatformsTakeTheirSolidKindsShapeAndOtherKindsAreLeftAlone) {
    struct Case {
        int32_t kind;
        double topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {1, 0, 0, 40, 40},  {33, 0, 0, 40, 40},  {9, 30, 20, 40, 40}, {41, 30, 20, 40, 40},
        {19, 0, 0, 40, 0},  {31, 0, 0, 10, 0},   {47, 30, 40, 40, 40},
        {0, -7, -7, -7, -7}, {16, -7, -7, -7, -7}, {17, -7, -7, -7, -7}, {32, -7, -7, -7, -7},
        {48, -7, -7, -7, -7}, {-1, -7, -7, -7, -7},
    };
    for (const Case& c : cases) {
        // -7 is never a real offset, so finding it afterwards proves that the kind left the
        // outputs unwritten.
        double tl = -7, tr = -7, bl = -7, br = -7;
        SlopeEdges(tl, tr, bl, br, c.kind);
        EXPECT_EQ(tl, c.topLeft) << c.kind;
        EXPECT_EQ(tr, c.topRight) << c.kind;
        EXPECT_EQ(bl, c.bottomLeft) << c.kind;
        EXPECT_EQ(br, c.bottomRight) << c.kind;
    }
}

// One call of the collision move and what it left.
struct MoveCase {
    const char* name;
    std::vector<std::string> map;
    // 0 means the craft is on the ground; above 0 it is in the air, which changes both the wall
    // probe and how ground is found.
    int16_t airFrames;
    // The old position comes first here, but MoveWithMapCollision takes the wanted position first
    // and the old one after the extents.
    double oldX, oldY, x, y;
    double expectX, expectY;
    // The tens tell what was met vertically: 30 ground, 40 a ceiling, 0 neither. A last digit of 2
    // means the sideways step was refused, so 32 is a craft on the ground stopped by a wall.
    int16_t expectResult;
    double expectSpeed;   // after slope scaling; starts at kDriveSpeed
    int16_t expectAngle;  // starts at 123, which flat ground leaves alone
};

void RunMoveCases(const std::vector<MoveCase>& cases) {
    for (const MoveCase& c : cases) {
        LoadTextMap(c.map, {{'4', 4}, {'7', 7}, {'8', 8}, {'f', 15}, {'C', 18}});
        // These floors count only beyond the map's left and right ends. A craft standing on them
        // has its centre 29 higher, at 411 and 271.
        MapFloorY[0] = 440;
        MapFloorY[1] = 300;
        double x = c.x, y = c.y, speed = kDriveSpeed, unscaled = 0;
        int16_t angle = 123;
        int16_t result = MoveWithMapCollision(x, y, c.airFrames, kHead, kFoot, c.oldX, c.oldY, speed, unscaled, angle);
        EXPECT_EQ(result, c.expectResult) << c.name;
        EXPECT_EQ(x, c.expectX) << c.name;
        EXPECT_EQ(y, c.expectY) << c.name;
        EXPECT_EQ(speed, c.expectSpeed) << c.name;
        // The unscaled output keeps the speed from before the slope factor, so it is the same for
        // slopes and flat ground.
        EXPECT_EQ(unscaled, kDriveSpeed) << c.name;
        EXPECT_EQ(angle, c.expectAngle) << c.name;
    }
}

// Floor top at y 120 (the craft stands at 91), a one-block wall at column 5 and a pit at columns 3 to 5
// of the second map.
const std::vector<std::string> kWallMap = {
    "..........",
    "..........",
    ".....#....",
    "##########",
};
const std::vector<std::string> kPitMap = {
    "..........",
    "..........",
    "..........",
    "###...####",
};

// A refused step puts x back to its old value and still lets y change. Landing is judged by the
// old feet: from y 96 they are at 125, exactly five under the floor's top at 120, and the craft
// lands; from 97 they are at 126 and it falls on.
TEST(MoveWithMapCollisionTest, FlatGroundWallsAndPits) {
    RunMoveCases({
        {"drive on flat ground", kWallMap, 0, 100, 91, 102.5, 91, 102.5, 91, 30, kDriveSpeed, 123},
        {"ground wall stops the centre entering the block", kWallMap, 0, 199, 91, 201.5, 91, 199, 91, 32,
         kDriveSpeed, 123},
        {"airborne wall probe at the feet", kWallMap, 5, 199, 60, 201.5, 62, 199, 62, 2, kDriveSpeed, 123},
        // A probe lies in the block at column 5 (the feet in the air, the head on the ground); without a
        // sideways step it refuses nothing.
        {"airborne vertical move with the feet in a wall is not refused", kWallMap, 5, 210, 58, 210, 62, 210, 62, 0,
         kDriveSpeed, 123},
        {"grounded vertical move with the head in a wall is not refused", kWallMap, 0, 210, 91, 210, 91, 210, 91, 30,
         kDriveSpeed, 123},
        // The feet probe reaches into the floor, so the landing frame also refuses the sideways step.
        {"landing on flat ground", kWallMap, 5, 100, 88, 100.5, 92, 100, 91, 32, kDriveSpeed, 123},
        {"landing from exactly five below the line", kWallMap, 5, 100, 96, 100, 99, 100, 91, 30, kDriveSpeed, 123},
        {"more than five below falls through", kWallMap, 5, 100, 97, 100, 100, 100, 100, 0, kDriveSpeed, 123},
        {"driving into a pit finds no ground", kPitMap, 0, 118, 91, 121, 91, 121, 91, 0, kDriveSpeed, 123},
        {"falling in a pit", kPitMap, 7, 140, 130, 140, 140, 140, 140, 0, kDriveSpeed, 123},
    });
}

// Position 0 already counts as left of the map, and 400 as right of this ten-column one. Feet
// below the outside floor are lifted to it, while feet above it keep their height and yet report
// ground.
TEST(MoveWithMapCollisionTest, BeyondTheMapEndsStandOnTheOutsideFloors) {
    RunMoveCases({
        {"left of the map, below its floor", kWallMap, 5, 3, 500, -5, 500, -5, 411, 30, kDriveSpeed, 123},
        {"left of the map, above its floor: grounded, not moved", kWallMap, 5, 3, 100, 0, 100, 0, 100, 30,
         kDriveSpeed, 123},
        {"right of the map", kWallMap, 0, 398, 350, 400, 350, 400, 271, 30, kDriveSpeed, 123},
    });
}

// A hill: up-slope (kind 2) at column 4, blocks at 5 and 6, down-slope (kind 3) at column 7; then a
// block with a gentle fall (kind 7) after it, 20 pixels down at once.
const std::vector<std::string> kHillMap = {
    "..............",
    "..............",
    "..../##\\..#7..",
    "##############",
};

// A full turn is 1024, so a 45 degree fall to the right is 128 and a rise is 1024 - 128 = 896. At
// x 172.5 the up-slope is 12.5 above its foot at 120, so the centre goes to 107.5 - 29 = 78.5. At
// x 441 the surface is at 100.5, which is 20.5 under the feet, so the old height stays.
TEST(MoveWithMapCollisionTest, SlopesBothWays) {
    RunMoveCases({
        {"up-slope on the ground", kHillMap, 0, 170, 81, 172.5, 81, 172.5, 78.5, 30, kDriveSpeed * 0.7, 896},
        {"down-slope on the ground", kHillMap, 0, 290, 61, 292.5, 61, 292.5, 63.5, 30, kDriveSpeed * 0.7, 128},
        {"up the whole slope without a wall stop", kHillMap, 0, 198, 53, 200.5, 53, 200.5, 51, 30, kDriveSpeed,
         123},
        {"driving left up the down-slope", kHillMap, 0, 290, 61, 287.5, 61, 287.5, 58.5, 30, kDriveSpeed * 0.7,
         128},
        {"a step of 20 or more keeps the old height, grounded", kHillMap, 0, 438, 51, 441, 51, 441, 51, 30,
         kDriveSpeed, 123},
        {"landing on a slope sets the angle, not the speed", kHillMap, 5, 180, 70, 182.5, 75, 182.5, 68.5, 30,
         kDriveSpeed, 896},
    });
}

// One slope cell at column 4 on the floor row: rising 20 (kind 4) or 10 (kind 8) to the right, or
// falling 20 (kind 7) or 10 (kind 15).
std::vector<std::string> GentleSlope(const char* cell) {
    // The cell covers x 160 to 200 and y 80 to 120, with its low end level with the floor's top.
    return {"..........", "..........", std::string("....") + cell + ".....", "##########"};
}

// The factor depends on steepness and not on direction: 0.9 for 20 pixels over a cell, 0.96 for
// 10, against 0.7 for the full 40. At x 172.5 the kind 4 surface has risen 12.5 / 2 = 6.25 to
// 113.75, which puts the centre at 84.75.
TEST(MoveWithMapCollisionTest, TheGentleRisesTakeTheirOwnSpeedFactors) {
    RunMoveCases({
        {"up 20 over the cell", GentleSlope("4"), 0, 170, 86, 172.5, 86, 172.5, 84.75, 30, kDriveSpeed * 0.9, 960},
        {"up 10 over the cell", GentleSlope("8"), 0, 170, 88.5, 172.5, 88.5, 172.5, 87.875, 30, kDriveSpeed * 0.96,
         984},
        {"down 20 over the cell", GentleSlope("7"), 0, 170, 76, 172.5, 76, 172.5, 77.25, 30, kDriveSpeed * 0.9, 64},
        {"down 10 over the cell", GentleSlope("f"), 0, 170, 83.5, 172.5, 83.5, 172.5, 84.125, 30,
         kDriveSpeed * 0.96, 40},
    });
}

// A block and a ceiling slope (kind 18) over open floor, and a pass-through platform.
const std::vector<std::string> kCeilingMap = {
    "......",
    ".#C=..",
    "......",
    "######",
};

// The head is 9 above the centre, so under the block's bottom at 80 the craft stops at 89. From y
// 83 the head began at 74, six pixels inside, and the ceiling no longer holds it. A platform stops
// feet coming down at 40 - 29 = 11 but ignores a rising head.
TEST(MoveWithMapCollisionTest, CeilingsAndPassThroughPlatforms) {
    RunMoveCases({
        {"head strikes a block", kCeilingMap, 5, 60, 92, 60, 88, 60, 89, 40, kDriveSpeed, 123},
        {"head strikes a ceiling slope", kCeilingMap, 5, 100, 72, 100, 68, 100, 69, 40, kDriveSpeed, 123},
        {"head already more than five into a ceiling goes on up", kCeilingMap, 5, 60, 83, 60, 79, 60, 79, 0,
         kDriveSpeed, 123},
        {"jumping up through a platform", kCeilingMap, 5, 140, 92, 140, 88, 140, 88, 0, kDriveSpeed, 123},
        {"landing on a platform from above", kCeilingMap, 5, 140, 9, 140, 12, 140, 11, 30, kDriveSpeed, 123},
        {"driving on a platform", kCeilingMap, 0, 140, 11, 142.5, 11, 142.5, 11, 30, kDriveSpeed, 123},
    });
}

// In the air a slope is a wall only from its high, steep side: kind 2 rises to the right, so it
// blocks a craft coming left. Gentle slopes, platforms and ceiling slopes block neither way.
TEST(MoveWithMapCollisionTest, AirborneWallsAreBlocksAndTheSteepEndsOfSlopes) {
    struct Case {
        int32_t kind;
        bool refusedGoingRight, refusedGoingLeft;
    };
    const Case cases[] = {
        {1, true, true},   {2, false, true},  {5, false, true},  {11, false, true}, {3, true, false},
        {6, true, false},  {12, true, false}, {4, false, false}, {7, false, false}, {33, false, false},
        {35, false, false}, {18, false, false},
    };
    for (const Case& c : cases) {
        for (int16_t air : {int16_t{0}, int16_t{4}}) {
            LoadTextMap({"...", ".K.", "..."}, {{'K', c.kind}});
            double speed = 1, unscaled = 0;
            int16_t angle = 0;
            // At y 50 the head is at 41 and the feet at 79, both inside the middle cell's 40 to
            // 80, so the ground and air probes test the same cell.
            double x = 41, y = 50;
            int16_t right = MoveWithMapCollision(x, y, air, kHead, kFoot, 38, 50, speed, unscaled, angle);
            double lx = 79, ly = 50;
            int16_t left = MoveWithMapCollision(lx, ly, air, kHead, kFoot, 82, 50, speed, unscaled, angle);
            // On the ground only blocks stand as walls.
            bool wantRight = air > 0 ? c.refusedGoingRight : c.kind == 1;
            bool wantLeft = air > 0 ? c.refusedGoingLeft : c.kind == 1;
            // Only the last digit matters here, since the same move may also report ground or a
            // ceiling in the tens.
            EXPECT_EQ(right % 10 == 2, wantRight) << "kind " << c.kind << " air " << air;
            EXPECT_EQ(x, wantRight ? 38 : 41) << "kind " << c.kind << " air " << air;
            EXPECT_EQ(left % 10 == 2, wantLeft) << "kind " << c.kind << " air " << air;
            EXPECT_EQ(lx, wantLeft ? 82 : 79) << "kind " << c.kind << " air " << air;
        }
    }
}

// 9999 is the answer for striking a block's middle, and it comes once per crossing: the step from
// 184 to 192 is still inside the block but answers -1. The last step ends at 200 in the next
// block, whose middle at 220 is not yet reached.
TEST(SlopeAngleAtTest, ShotAlongARowOfBlocksHitsOnCrossingTheFirstMiddle) {
    LoadTextMap({"........", "....####", "........"});
    std::vector<int32_t> answers;
    // The new position is passed first and the old one second; swapping them would reverse the
    // direction of travel.
    for (double x = 144; x < 200; x += 8) answers.push_back(SlopeAngleAt(x + 8, 60, x, 60));
    // Steps end at 152, 160, 168, 176, 184: the block's middle is x 180.
    EXPECT_EQ(answers, (std::vector<int32_t>{-1, -1, -1, -1, 9999, -1, -1}));
}

// Travel to the left turns the surface angle by half a turn: 896 + 512 is 1408, which wraps to
// 384. A hit needs the step to go through the surface. On the up-slope the start (48, 70) lies
// above its surface at 72, and the end (50, 72) lies below its surface at 70.
TEST(SlopeAngleAtTest, SurfaceAngleInTheSenseOfTravel) {
    struct Case {
        const char* name;
        int32_t kind;
        double x1, y1, x2, y2;
        int32_t expect;
    };
    const Case cases[] = {
        {"block from above going right", 1, 50, 42, 48, 38, 0},
        {"block from above going left", 1, 50, 42, 52, 38, 512},
        {"block from below", 1, 50, 78, 48, 82, 0},
        {"block from below going left", 1, 50, 78, 52, 82, 512},
        {"inside a block without crossing its middle", 1, 50, 60, 48, 60, -1},
        {"block step onto its middle line", 1, 60, 60, 56, 60, 9999},
        {"up-slope from above going right", 2, 50, 72, 48, 70, 896},
        {"up-slope from above going left", 2, 50, 72, 52, 66, 384},
        {"down-slope from above going right", 3, 50, 52, 48, 47, 128},
        {"ceiling slope from below", 18, 50, 49, 48, 52, 128},
        {"above the surface", 2, 50, 60, 48, 58, -1},
        {"pass-through platform", 33, 50, 42, 48, 38, -1},
        {"stop marker", 48, 50, 42, 48, 38, -1},
        {"empty", -1, 50, 42, 48, 38, -1},
    };
    for (const Case& c : cases) {
        LoadTextMap({"...", ".K.", "..."}, {{'K', c.kind}});
        EXPECT_EQ(SlopeAngleAt(c.x1, c.y1, c.x2, c.y2), c.expect) << c.name;
    }
    LoadTextMap({"#"});
    // The point must be at least 40 above the map to be outside, because a y of -20 would truncate
    // to row 0 and find the block.
    EXPECT_EQ(SlopeAngleAt(20, -45, 20, -50), -1) << "outside the map";
}

// The return value tells whether the point was at or under the surface, so it is true on the exact
// line even though y stays as it was. With foot 5 the point tested is 55, and the block's top at
// 40 puts y at 35.
TEST(SnapToGroundTest, LiftsOnlyAPointSunkIntoItsOwnCell) {
    struct Case {
        const char* name;
        int32_t kind;
        double x, y, foot;
        bool snapped;
        double expectY;
    };
    const Case cases[] = {
        {"into a block", 1, 50, 50, 5, true, 35},
        {"into a down-slope", 3, 50, 55, 0, true, 50},
        {"exactly on the surface", 3, 50, 50, 0, true, 50},
        {"above the slope's surface", 3, 50, 45, 0, false, 45},
        {"into a platform", 33, 50, 50, 0, true, 40},
        {"into a ceiling slope: its top", 18, 50, 50, 0, true, 40},
        {"into a stop marker", 48, 50, 50, 0, false, 50},
        {"empty", -1, 50, 50, 0, false, 50},
        {"no shape", 0, 50, 50, 0, false, 50},
        {"outside the map", 1, 50, 130, 0, false, 130},
    };
    for (const Case& c : cases) {
        LoadTextMap({"...", ".K.", "..."}, {{'K', c.kind}});
        double y = c.y;
        EXPECT_EQ(SnapToGround(c.x, y, c.foot), c.snapped) << c.name;
        EXPECT_EQ(y, c.expectY) << c.name;
    }
}

// The search starts in the cell of y itself, not of the feet. From y 115 that is row 2, where the
// slope's surface at x 130 is 110, giving 81; starting at the feet, 144, would begin in the floor
// row below. Where no ground is found, or the start is outside the map, y is left alone.
TEST(DropToGroundTest, FirstGroundAtOrBelowInTheColumn) {
    const std::vector<std::string> map = {
        ".....",
        ".M...",
        ".../.",
        "##.##",
    };
    struct Case {
        const char* name;
        double x, y;
        double expectY;
    };
    const Case cases[] = {
        {"falls past a stop marker to the floor", 50, 10, 91},
        {"rises out of the slope it is in", 130, 115, 81},
        {"no ground below", 90, 10, 10},
        {"above the map", 10, -50, -50},
        {"beside the map", 210, 10, 10},
    };
    for (const Case& c : cases) {
        LoadTextMap(map, {{'M', 48}});
        double y = c.y;
        DropToGround(c.x, y, kFoot);
        EXPECT_EQ(y, c.expectY) << c.name;
    }
}

// Pair k uses the marker kinds 48 + 2k and 49 + 2k, answering -1 for the first, 1 for the second
// and 0 for neither. The feet are at 60 + 29 = 89, in row 2, so the rows tried are 2, then 1, then
// 3, and the first match decides.
TEST(ProbeMarkerPairTest, FeetThenAboveThenBelow) {
    struct Case {
        const char* name;
        std::vector<std::string> column;  // rows 0 to 4; the feet probe falls in row 2
        int16_t k;
        int16_t expect;
    };
    const Case cases[] = {
        {"first end at the feet", {".", ".", "a", ".", "."}, 0, -1},
        {"second end at the feet", {".", ".", "b", ".", "."}, 0, 1},
        {"second end above", {".", "b", ".", ".", "."}, 0, 1},
        {"first end below", {".", ".", ".", "a", "."}, 0, -1},
        {"above wins over below", {".", "a", ".", "b", "."}, 0, -1},
        {"feet win over above", {".", "a", "b", ".", "."}, 0, 1},
        {"two rows up is not probed", {"a", ".", ".", ".", "."}, 0, 0},
        {"another pair's marker", {".", ".", "a", ".", "."}, 1, 0},
        {"pair 1", {".", ".", "d", ".", "."}, 1, 1},
        {"none", {".", ".", "#", ".", "."}, 0, 0},
    };
    for (const Case& c : cases) {
        LoadTextMap(c.column, {{'a', 48}, {'b', 49}, {'c', 50}, {'d', 51}});
        EXPECT_EQ(ProbeMarkerPair(20, 60, kFoot, c.k), c.expect) << c.name;
    }
}

}  // namespace
