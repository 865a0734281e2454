/*
 * Checks how parts are set up, placed on an owner or on another part, recoiled, rolled as wheels
 * and given hit circles, along with the angle helpers they use. The fixture zeroes the enemy table
 * and puts one owner in it; a test attaches parts through InitPart, then calls a placing or
 * updating function directly or lets UpdateObjectTable reach the handler through PartKindTable.
 * Angles run 1024 to the turn with 0 to the right and 256 down, since y grows downward.
 */
#include "objects/parts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/angle_math.h"
#include "objects/object_record.h"

namespace {

// Positions go through sines and cosines, so even a quarter turn may miss a round number by a
// rounding error.
constexpr double kNear = 1e-9;

// One owner in slot 3 of the enemy table at (100, 200), facing left at angle 0, with room for parts.
class PartTest : public ::testing::Test {
protected:
    // The handler table is saved before a test can change it. The owner is set up after the
    // zeroing, which would wipe it, and goes to state 2 because placed parts copy their owner's
    // state.
    void SetUp() override {
        std::memcpy(savedParts_, PartKindTable, sizeof savedParts_);
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        InitObjectAt(EnemyTable, 3, 0, 100, 200);
        owner().state = 2;
    }
    // PartKindTable is global, so without this a handler installed by one test would still be
    // there for the next.
    void TearDown() override { std::memcpy(PartKindTable, savedParts_, sizeof savedParts_); }
    PartKindHandler savedParts_[kPartKindCount];
    static ObjectRecord& owner() { return EnemyTable[3]; }
    static PartRecord& partB(int i) { return EnemyTable[3].partsB[i]; }
    // A part of list B at the offset.
    static PartRecord& Attach(int16_t index, double relX, double relY, int16_t angle = 0, int16_t kind = 0) {
        // InitPart sets the offset but not x and y, so the part has no meaningful position until a
        // placing call has run.
        InitPart(owner().partsB, index, kind, relX, relY, angle, 0);
        return partB(index);
    }
};

TEST_F(PartTest, InitPartSetsItsFieldsAndLeavesPositionCirclesAndWorkValues) {
    PartRecord& p = partB(4);
    // With every byte nonzero, a field that InitPart zeroes can be told from one it leaves, and
    // the copy below keeps the values to expect in the latter.
    std::memset(&p, 0x5A, sizeof p);
    const PartRecord before = p;
    InitPart(owner().partsB, 4, 17, 12.5, -3, 640, 9);
    EXPECT_EQ(p.state, 1);
    EXPECT_EQ(p.counter, 1);
    EXPECT_EQ(p.kind, 17);
    EXPECT_EQ(p.relX, 12.5);
    EXPECT_EQ(p.relY, -3);
    EXPECT_EQ(p.angle, 640);
    EXPECT_EQ(p.frame, 9);
    EXPECT_EQ(p.contactDamage, 20);
    for (int16_t v : {p.angleOffset, p.hitMode, p.aux1, p.aux2, p.command, p.drawOffsetY}) EXPECT_EQ(v, 0);
    EXPECT_EQ(p.recoil, 0);
    EXPECT_EQ(p.beamActive, 0);
    EXPECT_EQ(std::memcmp(&p.x, &before.x, sizeof p.x), 0);
    EXPECT_EQ(p.work1, before.work1);
    EXPECT_EQ(p.facing, before.facing);
    EXPECT_EQ(std::memcmp(p.hitRadius, before.hitRadius, sizeof p.hitRadius), 0);
    EXPECT_EQ(std::memcmp(p.hitDx, before.hitDx, sizeof p.hitDx), 0);
}

TEST_F(PartTest, MirroringTurnsTheStartAngleLeftToRightOnlyForFlagOne) {
    // The mirrored angle is 512 minus the angle, wrapped into 0 to 1023: 640 gives -128, which
    // wraps to 896. Straight down (256) and straight up (768) map to themselves.
    const struct {
        int16_t angle, flag, after;
    } cases[] = {
        {512, 1, 0}, {0, 1, 512}, {256, 1, 256}, {448, 1, 64}, {640, 1, 896}, {1023, 1, 513}, {768, 1, 768},
        {640, 0, 640}, {640, 2, 640}, {640, -1, 640},
    };
    for (const auto& c : cases) {
        Attach(0, 0, 0, c.angle);
        MirrorPartAngle(owner().partsB, 0, c.flag);
        EXPECT_EQ(partB(0).angle, c.after) << c.angle << " flag " << c.flag;
    }
}

TEST_F(PartTest, APartSitsAtItsOffsetMirroredByFacingTurnedByTheOwnerAndPulledBackByRecoil) {
    // The offset (10, -5) is mirrored first and turned second. Facing right with the owner at 256,
    // it becomes (-10, -5), then (5, -10), which puts the part at (105, 190); turning first would
    // give (95, 210). Recoil is then subtracted along the part's angle plus angleOffset: 256 + 256
    // points left, so 4 pixels of recoil push x from 110 to 114.
    const struct {
        const char* name;
        int32_t facing;
        int16_t ownerAngle;
        int16_t partAngle, angleOffset;
        double recoil;
        double x, y;
    } cases[] = {
        {"facing left", 0, 0, 0, 0, 0, 110, 195},
        {"facing right", 1, 0, 0, 0, 0, 90, 195},
        {"owner turned down", 0, 256, 0, 0, 0, 105, 210},
        {"owner turned down, facing right", 1, 256, 0, 0, 0, 105, 190},
        {"recoil against the part's angle", 0, 0, 0, 0, 4, 106, 195},
        {"recoil of a part pointing down", 0, 0, 256, 0, 4, 110, 191},
        {"recoil along angle plus offset", 0, 0, 256, 256, 4, 114, 195},
    };
    for (const auto& c : cases) {
        owner().facing = c.facing;
        owner().angle = c.ownerAngle;
        PartRecord& p = Attach(0, 10, -5, c.partAngle);
        p.angleOffset = c.angleOffset;
        p.recoil = c.recoil;
        EXPECT_TRUE(PlacePartOnParent(EnemyTable, 3, owner().partsB, 0));
        EXPECT_NEAR(p.x, c.x, kNear) << c.name;
        EXPECT_NEAR(p.y, c.y, kNear) << c.name;
        EXPECT_EQ(p.facing, c.facing) << c.name;
        EXPECT_EQ(p.angle, c.partAngle) << c.name;  // its own angle is its own
    }
}

TEST_F(PartTest, PlacementCopiesTheOwnersStateDropsABeamAndFreesThePartWithItsOwner) {
    // A beam survives only an owner in state 2. An owner in state 0 makes the call return false
    // and frees the part.
    const struct {
        int32_t ownerState;
        bool placed;
        int32_t state;
        uint8_t beam;
    } cases[] = {{2, true, 2, 1}, {1, true, 1, 0}, {3, true, 3, 0}, {4, true, 4, 0}, {0, false, 0, 0}};
    for (const auto& c : cases) {
        for (int which = 0; which < 3; ++which) {
            owner().state = c.ownerState;
            PartRecord& p = Attach(1, 0, 0);
            p.beamActive = 1;
            // The third way hangs the part from part 0 instead of the owner, so the comma
            // expression first gives part 0 the state under test.
            bool placed = which == 0   ? PlacePartOnParent(EnemyTable, 3, owner().partsB, 1)
                          : which == 1 ? PlaceTurnedPartOnParent(EnemyTable, 3, owner().partsB, 1)
                                       : (partB(0).state = c.ownerState,
                                          PlacePartOnPart(owner().partsB, 0, owner().partsB, 1));
            EXPECT_EQ(placed, c.placed) << c.ownerState << " way " << which;
            EXPECT_EQ(p.state, c.state) << c.ownerState << " way " << which;
            EXPECT_EQ(p.beamActive, c.beam) << c.ownerState << " way " << which;
        }
    }
}

TEST_F(PartTest, ATurnedPartTakesTheOwnersAngleAndRecoilsAlongItPlusItsOwnTurn) {
    owner().angle = 256;
    PartRecord& p = Attach(0, 10, 0, 0);
    p.aux1 = 512;  // its own turn: it recoils toward the owner's right-hand side
    // Were this added in, the recoil would run along 256 + 512 + 256 = 1024, which is 0, and x
    // would come out as 96.
    p.angleOffset = 256;  // not used by a turned part
    p.recoil = 4;
    EXPECT_TRUE(PlaceTurnedPartOnParent(EnemyTable, 3, owner().partsB, 0));
    EXPECT_EQ(p.angle, 256);
    // On the owner at (100, 210), pulled back against 768 (up): 4 pixels down.
    EXPECT_NEAR(p.x, 100, kNear);
    EXPECT_NEAR(p.y, 214, kNear);
}

TEST_F(PartTest, APartOnAPartHangsFromItsPositionAndAngleWithoutRecoil) {
    PartRecord& q = Attach(0, 0, 0);
    q.state = 2;
    q.x = 50;
    q.y = 60;
    q.angle = 256;
    q.facing = 1;
    PartRecord& p = Attach(1, 8, 2);
    // Counted against the part's own angle 0, this would bring x to 43 instead of 48.
    p.recoil = 5;
    EXPECT_TRUE(PlacePartOnPart(owner().partsB, 0, owner().partsB, 1));
    // Facing right mirrors the offset to (-8, 2), then q's quarter turn: (-2, -8).
    EXPECT_NEAR(p.x, 48, kNear);
    EXPECT_NEAR(p.y, 52, kNear);
    EXPECT_EQ(p.facing, 1);
    EXPECT_EQ(p.state, 2);
}

// A recoiling barrel with a turn of 640, on the owner, run by the object step.
void Barrel(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    // A handler's signature has no room for the distance and the turn, so a wrapper like this one
    // fixes them for its kind.
    UpdateRecoilPart(12, 640, table, slot, list, index);
}

TEST_F(PartTest, ARecoilingBarrelIsSetUpAndPlacedInOneCall) {
    PartKindTable[7] = Barrel;
    owner().angle = 128;
    owner().bobOffsetY = -3;
    owner().partCountB = 1;
    PartRecord& p = Attach(0, 20, 0, 0, 7);
    // These leftovers must be gone after the call, because the update that finds the part in state
    // 1 resets it before placing it.
    p.work1 = 9;
    p.hitRadius[2] = 9;
    p.command = 5;
    p.x = -1;
    UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.counter, 2);
    // The barrel's own turn is kept in aux1, while angle holds the owner's 128.
    EXPECT_EQ(p.aux1, 640);
    EXPECT_EQ(p.work1, 0);
    EXPECT_EQ(p.hitRadius[2], 0);
    EXPECT_EQ(p.command, 0);
    EXPECT_EQ(p.angle, 128);
    EXPECT_NEAR(p.x, RotatedX(100, 20, 0, 128), kNear);
    EXPECT_EQ(p.drawOffsetY, -3);
}

TEST_F(PartTest, ABarrelCommandedThreeStepsStaysBackNineToTwelveFrames) {
    PartKindTable[7] = Barrel;
    owner().partCountB = 1;
    // Where the counter stands when the command is given decides the first step.
    const struct {
        int32_t counter;
        int frames;
    } cases[] = {{3, 9}, {4, 12}, {5, 11}, {6, 10}};
    // The expected counts fit a command that drops by one on every fourth frame. From counter 3
    // the first drop comes in the first update, 1 + 4 + 4 = 9 frames; from 4 it takes four
    // updates, 4 + 4 + 4 = 12.
    for (const auto& c : cases) {
        PartRecord& p = Attach(0, 0, 0, 0, 7);
        // This update runs the set-up, which clears the command, so the command can only be given
        // afterwards.
        UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
        p.recoil = 0;
        p.counter = c.counter;
        p.command = 3;
        int held = 0;
        // The longest hold is 12 frames, and going from 11.5 to 0 by halves takes 23 more, so 40
        // frames cover the whole return.
        for (int frame = 0; frame < 40; ++frame) {
            UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
            // Multiples of a half are exact in binary, so comparing with == is sound here.
            if (p.recoil == 11.5) ++held;
        }
        EXPECT_EQ(held, c.frames) << "counter " << c.counter;
        EXPECT_EQ(p.command, 0);
        EXPECT_EQ(p.recoil, 0);  // sprung forward at half a pixel a frame
    }
}

TEST_F(PartTest, ABarrelGoesWithItsOwnersDeath) {
    // With an owner in state 3 the part copies the 3 in one call and is freed in the next. With
    // state 4 it is freed at once, although placing alone would copy the 4.
    const struct {
        int32_t ownerState;
        int32_t afterFirst, afterSecond;
    } cases[] = {{3, 3, 0}, {4, 0, 0}, {2, 2, 2}};
    for (const auto& c : cases) {
        PartRecord& p = Attach(0, 0, 0);
        // State 2 puts the part past its set-up, which state 1 from InitPart would start.
        p.state = 2;
        owner().state = c.ownerState;
        UpdateRecoilPart(12, 0, EnemyTable, 3, owner().partsB, 0);
        EXPECT_EQ(p.state, c.afterFirst) << c.ownerState;
        UpdateRecoilPart(12, 0, EnemyTable, 3, owner().partsB, 0);
        EXPECT_EQ(p.state, c.afterSecond) << c.ownerState;
    }
}

TEST_F(PartTest, AWheelIsSetUpPlacedAndTurnedInOneCallAndStopsTurningWithADyingOwner) {
    owner().lastVx = 3;
    PartRecord& p = Attach(0, -10, 15, 100);
    p.aux1 = 4;
    p.command = 2;
    // Radius 20 and the owner's lastVx of 3 make 10 steps, so the angle goes from 100 to 110.
    // Unlike a barrel, the wheel keeps an angle of its own.
    RollWheelPart(20, EnemyTable, 3, owner().partsB, 0, 0);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.counter, 2);
    EXPECT_EQ(p.aux1, 0);
    EXPECT_EQ(p.command, 0);
    EXPECT_NEAR(p.x, 90, kNear);
    EXPECT_NEAR(p.y, 215, kNear);
    EXPECT_EQ(p.angle, 110);
    // The reverse flag takes the same 10 steps the other way, back to 100.
    RollWheelPart(20, EnemyTable, 3, owner().partsB, 0, -32768);
    EXPECT_EQ(p.angle, 100);

    owner().state = 3;
    owner().x = 130;
    RollWheelPart(20, EnemyTable, 3, owner().partsB, 0, 0);
    EXPECT_EQ(p.state, 3);
    EXPECT_NEAR(p.x, 120, kNear);  // follows the wreck
    EXPECT_EQ(p.angle, 100);       // without turning

    owner().state = 0;
    RollWheelPart(20, EnemyTable, 3, owner().partsB, 0, 0);
    EXPECT_EQ(p.state, 0);
}

TEST(SpinWheelTest, TurnsByTheDistanceOverTheRadiusAndAtLeastOneStep) {
    struct Case {
        int16_t radius;
        int16_t start;
        double travel;
        int16_t flags;
        int16_t end;
    };
    // The steps are 3 a pixel times 20 over the radius, plus one, cut to a whole number: 2.4
    // pixels at radius 15 give 9.6 + 1 = 10.6, so 10. Zero travel gets no extra step, and radius 0
    // must be caught because it is the divisor.
    const Case cases[] = {
        {20, 100, 0.0, 0, 100},               // standing still
        {20, 100, 0.01, 0, 101},              // the least roll turns by one
        {20, 100, 3.0, 0, 110},               // 9 steps a 3 pixels at radius 20, plus one
        {15, 0, 2.4000000953674316, 0, 10},   // the craft driving: 9.6 steps, the 20/15 taken in doubles
        {15, 0, -2.4000000953674316, 0, 1014},  // backward, wrapping below 0
        {15, 1020, 2.4000000953674316, 0, 6},   // forward, wrapping past 1023
        {26, 500, 6.0, 0, 514},               // a larger wheel turns slower: 13.8 steps
        {20, 100, 3.0, -32768, 90},           // the reverse flag of an upside-down wheel
        {20, 100, -3.0, -32768, 110},
        {0, 100, 3.0, 0, 100},                // a wheel of no size does not turn
    };
    for (const Case& c : cases) {
        // SpinWheel changes the angle it is given in place, so it works on a copy of the constant
        // case.
        int16_t angle = c.start;
        SpinWheel(c.radius, angle, c.travel, c.flags);
        EXPECT_EQ(angle, c.end) << "radius " << c.radius << " travel " << c.travel << " flags " << c.flags;
    }
}

TEST(ClampAngleToArcTest, KeepsAnAimWithinTheArcAndOtherwiseTakesTheNearerEnd) {
    // The arc runs upward from from to to, both counted from base, and may pass 0: 896 to 128 is
    // 256 steps long. With base 512, 128 to 384 becomes 640 to 896. Distances to the ends go the
    // short way round, so 10 is 138 from 896 and 394 from 640 and takes 896.
    const struct {
        int16_t a, from, to, base, result;
    } cases[] = {
        {1000, 896, 128, 0, 1000},  // an arc that wraps past 0
        {50, 896, 128, 0, 50},
        {300, 896, 128, 0, 128},
        {700, 896, 128, 0, 896},
        {200, 128, 384, 0, 200},    // inside, ends included
        {128, 128, 384, 0, 128},
        {384, 128, 384, 0, 384},
        {0, 128, 384, 0, 128},
        {500, 128, 384, 0, 384},
        {768, 128, 384, 0, 384},    // a tie goes to the far end
        {600, 128, 384, 512, 640},  // the arc turns with the base
        {10, 128, 384, 512, 896},   // nearer the far end across 0
        {700, 128, 384, 512, 700},
        {600, 576, 576, 0, 576},    // a one-point arc
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampAngleToArc(c.a, c.from, c.to, c.base), c.result)
            << c.a << " in " << c.from << ".." << c.to << " + " << c.base;
    }
}

TEST_F(PartTest, HitSettersWriteTheirCircleAndClearingLeavesABodyThatTakesDamage) {
    ObjectRecord& o = owner();
    // SetUp has zeroed the table, so without these values the checks would pass even if nothing
    // were cleared.
    std::memset(o.hitRadius, 7, sizeof o.hitRadius);
    o.bodyHalfW = 30;
    o.bodyDy = -4;
    o.bodyTakesDamage = 0;
    ClearHitAreas(EnemyTable, 3);
    for (int i = 0; i < kObjectHitCircleCount; ++i) EXPECT_EQ(o.hitRadius[i], 0);
    EXPECT_EQ(o.bodyHalfW, 0);
    EXPECT_EQ(o.bodyDy, 0);
    // The one field here that clearing sets to 1 rather than 0.
    EXPECT_EQ(o.bodyTakesDamage, 1);
    SetHitCircle(EnemyTable, 3, 5, 24, -8, 12);
    EXPECT_EQ(o.hitRadius[5], 24);
    EXPECT_EQ(o.hitDx[5], -8);
    EXPECT_EQ(o.hitDy[5], 12);
    SetHitCircle(EnemyTable, 3, 6, 99, 99, 99);  // no seventh circle: nothing changes
    EXPECT_EQ(o.bodyHalfW, 0);

    PartRecord& p = Attach(2, 0, 0);
    std::memset(p.hitDy, 7, sizeof p.hitDy);
    ClearPartHitCircles(owner().partsB, 2);
    for (int i = 0; i < kPartHitCircleCount; ++i) EXPECT_EQ(p.hitDy[i], 0);
    SetPartHitCircle(owner().partsB, 2, 3, 10, 4, -6);
    EXPECT_EQ(p.hitRadius[3], 10);
    EXPECT_EQ(p.hitDx[3], 4);
    EXPECT_EQ(p.hitDy[3], -6);
    // Like index 6 on the object above, this index has no circle and must be ignored; command
    // still holds the 0 from InitPart.
    SetPartHitCircle(owner().partsB, 2, 4, 99, 99, 99);
    EXPECT_EQ(p.command, 0);
}

}  // namespace
