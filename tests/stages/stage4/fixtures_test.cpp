/*
 * Runs stage 4's ceiling and ground emplacements, and its background props, through real table
 * updates and checks where they stand, which picture they show and on which frame they act. A test
 * sets the shared globals first (StageFrame, StageProgressCounter, the scroll, BackgroundSet),
 * places an object, steps the tables and reads the same record back. The order matters, because
 * firing groups are given out at set-up and the timetables follow StageFrame. Tests that loop over
 * cases clear the tables they reuse, so that nothing left by one case is counted in the next.
 */
#include <initializer_list>
#include <vector>

#include "tests/stages/stage4/stage4_fixture.h"

namespace {

constexpr int16_t kCeilingHatch = 13, kTurret = 14, kLauncherHatch = 15, kGroundGun = 16;

using FixtureTest = Stage4Test;

// The hatch at cell (10, 5) hangs at (442, 229); it opens for a craft within 200 px across and
// 40 px or more below, and never closes again.
TEST_F(FixtureTest, CeilingHatchOpensOnceForACraftBelowIt) {
    struct Case {
        double x, y;
        bool opens;
    };
    // Both limits are inclusive: 442 + 200 = 642 and 442 - 200 = 242 open it at y 229 + 40 = 269,
    // while one pixel more across (643) or one less below (268) leaves it shut.
    const Case cases[] = {{642, 269, true}, {242, 269, true}, {643, 269, false}, {442, 268, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "craft at " << c.x << ", " << c.y);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        int16_t slot = PlaceEnemy(kCeilingHatch, 10, 5);
        PlayerAt(c.x, c.y);
        EnemyFrames();
        const ObjectRecord& o = EnemyTable[slot];
        EXPECT_DOUBLE_EQ(o.x, 442);
        EXPECT_DOUBLE_EQ(o.y, 229);
        EXPECT_EQ(o.workA, c.opens ? 1 : 0);
        // The craft leaves the trigger area, so a hatch that opens fully after this must have
        // latched on the single frame the craft was in range.
        PlayerAt(2000, 0);
        EnemyFrames(20);
        EXPECT_EQ(o.frame, c.opens ? 7 : 0);
        EXPECT_EQ(o.workA, c.opens ? 2 : 0);
        // Open, it stops shots without harm; shut, nothing meets it.
        EXPECT_EQ(o.contactMode, c.opens ? 6 : 0);
    }
}

// Turrets and launcher hatches take turns by the order they are set up in, and the counter they
// share with the downward guns moves on by one for each.
TEST_F(FixtureTest, FiringGroupsAlternateInSetUpOrder) {
    // The group is the counter's parity at set-up: 1, 2 and 3 give groups 1, 0 and 1, and the
    // third step leaves the counter at 4.
    StageProgressCounter = 1;
    int16_t a = PlaceEnemy(kTurret, 5, 5);
    int16_t b = PlaceEnemy(kLauncherHatch, 8, 5);
    int16_t c = PlaceEnemy(kTurret, 11, 5);
    EnemyFrames();
    EXPECT_EQ(EnemyTable[a].phase, 1);
    EXPECT_EQ(EnemyTable[b].phase, 0);
    EXPECT_EQ(EnemyTable[c].phase, 1);
    EXPECT_EQ(StageProgressCounter, 4);
}

// Group 0 triggers when StageFrame % F(140) is F(0) = 3, group 1 at F(70); the turret is open 10
// frames later, drops its missile 10 frames after that, and steps back 22, 26 and 30 frames after
// opening.
TEST_F(FixtureTest, TurretOpensDropsAndClosesOnItsTimetable) {
    for (int16_t group : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "group " << group);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        StageProgressCounter = group;
        int16_t period = IntervalByDifficultyFast(140);
        int16_t offset = IntervalByDifficultyFast(static_cast<int16_t>(70 * group));
        EXPECT_EQ(IntervalByDifficultyFast(0), 3);
        // One frame short of the trigger, after three whole periods that do not alter the
        // remainder. The set-up update below uses up that frame, so t = 0 in the loop is the
        // trigger frame itself.
        StageFrame = period * 3 + offset - 1;
        int16_t slot = PlaceEnemy(kTurret, 5, 5);
        EnemyFrames();
        const ObjectRecord& o = EnemyTable[slot];
        EXPECT_EQ(o.workA, 0);
        std::vector<int> frames;
        std::vector<int> pictures;
        for (int t = 0; t <= 40; ++t) {
            EnemyFrames();
            pictures.push_back(o.frame);
            // Only the first frame with a missile is kept, since the missile stays live in later
            // frames and would otherwise be recorded again.
            if (LiveProjectiles(2) > 0 && frames.empty()) frames.push_back(t);
        }
        // Indices count from the trigger, and the turret is open at 10. The drop is therefore at
        // 10 + 10 = 20, and the closing steps at 10 + 22 = 32, 10 + 26 = 36 and 10 + 30 = 40.
        EXPECT_EQ(pictures[9], 2);
        EXPECT_EQ(pictures[10], 3);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], 20);
        EXPECT_EQ(pictures[31], 3);
        EXPECT_EQ(pictures[32], 2);
        EXPECT_EQ(pictures[36], 1);
        EXPECT_EQ(pictures[40], 0);
        EXPECT_EQ(o.workB, 0);
    }
}

// The hatch drops its skimming missile 2 frames after opening and is shut 14 frames after.
TEST_F(FixtureTest, LauncherHatchDropsTwoFramesAfterOpeningAndShutsAfterFourteen) {
    // Starts on the trigger frame, not one before it as in the turret's test: no separate set-up
    // update is run here, so t = 0 both sets the hatch up and triggers it.
    StageFrame = IntervalByDifficultyFast(80) + IntervalByDifficultyFast(0);
    int16_t slot = PlaceEnemy(kLauncherHatch, 5, 5);
    const ObjectRecord& o = EnemyTable[slot];
    std::vector<int> pictures;
    int drop = -1;
    for (int t = 0; t <= 30; ++t) {
        EnemyFrames();
        pictures.push_back(o.frame);
        if (drop < 0 && LiveProjectiles(3) > 0) drop = t;
    }
    EXPECT_EQ(o.contactMode, 6);
    EXPECT_EQ(pictures[10], 3);
    EXPECT_EQ(drop, 12);
    // The drop point still holds 18 frames after the drop because stepping the enemies does not
    // move the projectiles.
    for (const ObjectRecord& m : ProjectileObjectTable) {
        if (m.state == 0) continue;
        EXPECT_DOUBLE_EQ(m.x, o.x);
        EXPECT_DOUBLE_EQ(m.y, o.y + 16);
        EXPECT_EQ(m.angle, 256);
    }
    // With the hatch open at 10, the neighbouring indices pin the steps: picture 2 comes at 10 + 6
    // = 16 and picture 0 at 10 + 14 = 24.
    EXPECT_EQ(pictures[15], 3);
    EXPECT_EQ(pictures[16], 2);
    EXPECT_EQ(pictures[20], 1);
    EXPECT_EQ(pictures[23], 1);
    EXPECT_EQ(pictures[24], 0);
    EXPECT_EQ(pictures[30], 0);
}

// Three grenades in every I(240) frames, at I(40), I(70) and I(100), each with the barrel's recoil;
// a gun facing right shows picture 1 and its wreck picture 3.
TEST_F(FixtureTest, GroundGunRollsThreeGrenadesACycleAndWrecksByItsFacing) {
    for (int32_t facing : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "facing " << facing);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        if (facing == 1) {
            SpawnStage4Kind16Right(10, 20);
        } else {
            SpawnStage4Kind16Left(10, 20);
        }
        ViewAt(420, 1000);
        ObjectRecord& o = EnemyTable[0];
        std::vector<int32_t> fired;
        int16_t cycle = IntervalByDifficulty(240);
        // Ten frames beyond the cycle carry the count past its wrap, so a grenade fired at the
        // very start of the next cycle would show up as a fourth entry.
        for (int t = 0; t < cycle + 10; ++t) {
            int before = LiveProjectiles(4);
            EnemyFrames();
            if (LiveProjectiles(4) > before) {
                fired.push_back(o.frameCounter % cycle);
                EXPECT_GT(o.partsA[0].recoil, 0);
            }
        }
        EXPECT_DOUBLE_EQ(o.y, kFloorY - 39 - 20);
        const std::vector<int32_t> expected = {IntervalByDifficulty(40), IntervalByDifficulty(70),
                                               IntervalByDifficulty(100)};
        EXPECT_EQ(fired, expected);
        for (const ObjectRecord& g : ProjectileObjectTable) {
            if (g.state == 0) continue;
            // The grenade leaves 58 px ahead of the gun on the side it faces. Angles run 1024 to
            // the circle, with 0 to the right, 256 down and 512 to the left.
            EXPECT_DOUBLE_EQ(g.x, o.x + (facing == 1 ? 58 : -58));
            EXPECT_EQ(g.angle, facing == 1 ? 0 : 512);
        }
        EXPECT_EQ(o.frame, facing);
        // State 3 is what a kill leaves behind; the next update turns it into the wreck, state 4.
        o.state = 3;
        EnemyFrames();
        EXPECT_EQ(o.state, 4);
        EXPECT_EQ(o.frame, facing + 2);
    }
}

// Map codes 13 to 20 in stage 4: the stage's own kinds at their cells, facing as named.
TEST_F(FixtureTest, StageFourMapCodesPlaceTheirKinds) {
    struct Case {
        int16_t code, kind;
        int32_t facing;
    };
    // Codes run one above their kinds up to 17. Codes 17 and 18 share kind 16 and differ only in
    // facing, so from 18 on a code is two above its kind.
    const Case cases[] = {{13, 12, 0}, {14, 13, 0}, {15, 14, 0}, {16, 15, 0},
                          {17, 16, 0}, {18, 16, 1}, {19, 18, 0}, {20, 19, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        DispatchMapObjectCode(c.code, 7, 4, 0);
        // No update has run, so the object is still in state 1 at its raw cell position: the
        // column's centre, 7 * 40 + 20 = 300, and the row's top edge, 4 * 40 = 160.
        EXPECT_EQ(EnemyTable[0].state, 1);
        EXPECT_EQ(EnemyTable[0].kind, c.kind);
        EXPECT_EQ(EnemyTable[0].facing, c.facing);
        EXPECT_DOUBLE_EQ(EnemyTable[0].x, 7 * 40 + 20);
        EXPECT_DOUBLE_EQ(EnemyTable[0].y, 4 * 40);
    }
    // With every slot taken, a spawn must be dropped without overwriting a live object; slot 5 is
    // compared byte for byte as a sample.
    for (ObjectRecord& o : EnemyTable) o.state = 2;
    const ObjectRecord before = EnemyTable[5];
    SpawnStage4Kind12(3, 3);
    EXPECT_EQ(std::memcmp(&before, &EnemyTable[5], sizeof before), 0);
}

using PropTest = Stage4Test;

TEST_F(PropTest, GearMachineBringsItsGearsAndAllTurnOnlyInTheSecondBackground) {
    ScrollX = -100;
    ScrollY = -40;
    int16_t machine = static_cast<int16_t>(FindFreeObjectSlot(PropTable, kPropTableCount));
    InitObjectAt(PropTable, machine, 0, 400, 300);
    UpdateObjectTable(PropTable, 3, kPropTableCount);
    const int16_t kinds[3] = {1, 2, 3};
    const double dx[3] = {97, 175, 140}, dy[3] = {-74, -50, 85};
    for (int i = 0; i < 3; ++i) {
        // The gears are expected in the slots straight after the machine, which relies on those
        // being free when it sets up.
        const ObjectRecord& g = PropTable[machine + 1 + i];
        EXPECT_EQ(g.state, 2);
        EXPECT_EQ(g.kind, kinds[i]);
        EXPECT_DOUBLE_EQ(g.workC, 400 + dx[i]);
        EXPECT_DOUBLE_EQ(g.workD, 300 + dy[i]);
        EXPECT_EQ(g.frame, 1);
        EXPECT_EQ(g.angle, 0);
    }
    BackgroundSet = 1;
    // The camera has travelled 80 px across and 40 px down since set-up, so each prop should lie
    // 60 and 30 px from its base point in workC and workD.
    ScrollX = -180;
    ScrollY = -80;
    UpdateObjectTable(PropTable, 3, kPropTableCount);
    // Neighbouring props turn opposite ways, and a backward turn wraps at 1024: 5 back from 0 is
    // 1019.
    const int16_t turns[4] = {2, 1024 - 5, 4, 1024 - 3};
    for (int i = 0; i < 4; ++i) {
        const ObjectRecord& p = PropTable[machine + i];
        EXPECT_EQ(p.frame, 0);
        EXPECT_EQ(p.angle, turns[i]) << "prop " << i;
        // Three quarters of the camera's travel since set-up.
        EXPECT_DOUBLE_EQ(p.x, p.workC + 60);
        EXPECT_DOUBLE_EQ(p.y, p.workD + 30);
    }
    // A table with one slot left takes one gear.
    std::memset(PropTable, 0, sizeof PropTable);
    for (ObjectRecord& p : PropTable) p.state = 2;
    PropTable[0].state = 0;
    PropTable[1].state = 0;
    InitObjectAt(PropTable, 0, 0, 400, 300);
    // The count of 2 confines the pass to the machine and the one free slot, which goes to the
    // first gear, kind 1.
    UpdateObjectTable(PropTable, 3, 2);
    EXPECT_EQ(PropTable[1].kind, 1);
    EXPECT_EQ(PropTable[1].state, 2);
}

TEST_F(PropTest, DriftingPropWrapsPastTheMapsEndOnlyWithTheSecondBackground) {
    InitObjectAt(PropTable, 0, 4, 100, 200);
    UpdateObjectTable(PropTable, 3, 1);
    ObjectRecord& p = PropTable[0];
    EXPECT_EQ(p.frame, 1);
    EXPECT_DOUBLE_EQ(p.workC, 100);
    // Puts the prop at the wrap limit, one cell beyond the map's width. In the first background it
    // must neither wrap nor drift from there.
    p.workC = (MapWidth + 1) * 40;
    UpdateObjectTable(PropTable, 3, 1);
    EXPECT_DOUBLE_EQ(p.workC, (MapWidth + 1) * 40);
    BackgroundSet = 1;
    UpdateObjectTable(PropTable, 3, 1);
    EXPECT_EQ(p.frame, 0);
    // The wrapping frame leaves it at exactly -40, one cell before the map's start; the 0.8 px
    // drift shows from the next update.
    EXPECT_DOUBLE_EQ(p.workC, -40);
    UpdateObjectTable(PropTable, 3, 1);
    EXPECT_DOUBLE_EQ(p.workC, -40 + 0.8);
    EXPECT_EQ(p.angle, 0);
}

}  // namespace
