/*
 * Checks the stage's two firing walls and the small gun in their hatches. Walls are placed on the
 * map and updated with the whole object table. Their parts are mostly held, so the test can read
 * and clear the commands a wall gives to its barrels and hatches. A wall sleeps until it has been
 * in view, then repeats a schedule scaled by difficulty and rank; once killed it sinks and finally
 * raises the flags that other actors wait for. Random draws are compared as counts, by measuring
 * what one explosion uses. The hatch gun is tested apart, on an owner that stands still.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/difficulty.h"
#include "objects/parts.h"
#include "stages/stage1/stage1_actors.h"
#include "tests/stages/stage1/stage1_fixture.h"

namespace {

constexpr int16_t kCannonWall = 11;
constexpr int16_t kGateWall = 13;
constexpr int kRollingShell = 14;

// A wall on the cell at column 10 of the ground row's upper neighbour: x 420, standing 164 px above
// the cell's top edge, in the middle of the view.
class Stage1WallTest : public Stage1Fixture {
protected:
    int16_t PlaceWall(int16_t kind, int32_t column = 10) { return Place(kind, column, 9); }
    static ObjectRecord& W(int16_t slot) { return EnemyTable[slot]; }
};

TEST_F(Stage1WallTest, BothWallsStartWithTheirLifeGeometryAndParts) {
    for (int16_t kind : {kCannonWall, kGateWall}) {
        SCOPED_TRACE(kind);
        SetUp();
        int16_t s = PlaceWall(kind);
        Frame();
        const ObjectRecord& o = W(s);
        EXPECT_EQ(o.state, 2);
        EXPECT_EQ(o.life, 1400);
        EXPECT_EQ(o.maxLife, 1400);
        EXPECT_EQ(o.scoreValue, 1400);
        EXPECT_EQ(o.x, 420);
        EXPECT_EQ(o.y, 360 - 164);
        // One circle only, centred at y 48, above the body; a second radius of 0 leaves the other
        // circles unused.
        EXPECT_EQ(o.hitRadius[0], 40);
        EXPECT_EQ(o.hitDy[0], -148);
        EXPECT_EQ(o.hitRadius[1], 0);
        // The body is centred at y 240, so it covers x 356 to 484 and y 79 to 401, just past the
        // lower edge of row 9 at 400.
        EXPECT_EQ(o.bodyHalfW, 64);
        EXPECT_EQ(o.bodyHalfH, 161);
        EXPECT_EQ(o.bodyDy, 44);
        EXPECT_EQ(o.bodyTakesDamage, 1);
        EXPECT_EQ(o.onlyOnScreen, 1);
        EXPECT_EQ(o.contactKnockback, 4000);
        EXPECT_EQ(o.contactMode, 3);
        EXPECT_EQ(o.partCountA, kind == kCannonWall ? 3 : 4);
        EXPECT_EQ(o.partCountB, 4);
        const double cannonDy[] = {-44, 50, 144};
        const double gateDy[] = {-46, 16, 78, 142};
        for (int i = 0; i < o.partCountA; ++i) {
            EXPECT_EQ(o.partsA[i].kind, 7);
            EXPECT_EQ(o.partsA[i].relX, -80);
            // Both walls carry their barrels 80 px left of centre; only the number and the heights
            // differ, while the hatches below are the same for both.
            EXPECT_EQ(o.partsA[i].relY, kind == kCannonWall ? cannonDy[i] : gateDy[i]);
        }
        const double hatchX[] = {-56, -25, 23, 55};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(o.partsB[i].kind, 22);
            EXPECT_EQ(o.partsB[i].relX, hatchX[i]);
            EXPECT_EQ(o.partsB[i].relY, -99);
        }
    }
}

TEST_F(Stage1WallTest, AWallNeverOnScreenNeitherFiresNorCountsNorHoldsTheFlagDown) {
    HoldParts();
    int16_t s = PlaceWall(kCannonWall, 60);  // x 2420, far right of the view
    MidBossDown = 1;
    // 800 frames is more than the last moment in the wall's schedule at difficulty 1, count 660,
    // so a wall that was awake would have fired by now.
    Frame(800);
    EXPECT_EQ(W(s).phase, 0);
    EXPECT_EQ(W(s).frameCounter, 0);
    EXPECT_EQ(Bullets(), 0);
    EXPECT_EQ(MidBossDown, 1);
    // Brought into the view it wakes at count 0 and holds the flag down every frame.
    ScrollX = -2000;
    Frame();
    EXPECT_EQ(W(s).phase, 1);
    EXPECT_EQ(W(s).frameCounter, 0);
    EXPECT_EQ(MidBossDown, 0);
    // Raised again by hand to show that a living wall clears the flag on each frame, not just when
    // it wakes.
    MidBossDown = 1;
    Frame();
    EXPECT_EQ(MidBossDown, 0);
    EXPECT_EQ(W(s).frameCounter, 1);
}

// One shell as the test sees it: dy is its height relative to the wall's centre, and barrel is the
// index in partsA of the part that got command 1, or -1 if none did.
struct ShellShot {
    int32_t count;
    double speed;
    double dy;
    int barrel;
};
// One hatch command: hatch is the index in partsB of the part that got command 3.
struct HatchOpen {
    int32_t count;
    int hatch;
};
// The moments expected from one wall at one difficulty and rank, as counts since it woke, listed
// in the order in which they come.
struct ScheduleCase {
    int16_t kind;
    int16_t difficulty;
    int16_t rank;
    std::vector<ShellShot> shells;  // within one shell period
    std::vector<HatchOpen> hatches;  // within one hatch period
    int32_t hatchPeriod;
};

TEST_F(Stage1WallTest, ShellsAndHatchesComeAtTheirMomentsOfThePeriodScaledByDifficultyAndRank) {
    // The counts are base values x 120 / (60, 80 or 100 by difficulty, plus rank / 10), cut to
    // whole numbers. The cannon wall's first shell has base 20: 30 on difficulty 1, 40 on 0, and
    // 2400 / 103 = 23 on 2 with rank 30. The hatch period has base 600 and becomes 900, 1200 and
    // 699. The gate wall opens its two middle hatches in the opposite order.
    const ScheduleCase cases[] = {
        {kCannonWall, 1, 0, {{30, 6, -46, 0}, {195, 5, 48, 1}, {360, 4, 142, 2}},
         {{120, 0}, {300, 1}, {480, 2}, {660, 3}}, 900},
        {kCannonWall, 0, 0, {{40, 6, -46, 0}, {260, 5, 48, 1}, {480, 4, 142, 2}},
         {{160, 0}, {400, 1}, {640, 2}, {880, 3}}, 1200},
        {kCannonWall, 2, 30, {{23, 6, -46, 0}, {151, 5, 48, 1}, {279, 4, 142, 2}},
         {{93, 0}, {233, 1}, {372, 2}, {512, 3}}, 699},
        {kGateWall, 1, 0, {{45, 6, -46, 0}, {180, 5, 16, 1}, {315, 4, 78, 2}, {450, 4, 142, 3}},
         {{120, 0}, {300, 2}, {480, 1}, {660, 3}}, 900},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " difficulty " << c.difficulty);
        SetUp();
        HoldParts();
        Difficulty = c.difficulty;
        RankValue = c.rank;
        int16_t s = PlaceWall(c.kind);
        std::vector<ShellShot> shells;
        std::vector<HatchOpen> hatches;
        for (int f = 0; f < c.hatchPeriod; ++f) {
            int before = Bullets();
            Frame();
            ObjectRecord& o = W(s);
            if (Bullets() > before) {
                const EnemyBulletRecord& b = EnemyBulletTable[before];
                EXPECT_EQ(b.kind, kRollingShell);
                EXPECT_EQ(b.angle, 672);
                int barrel = -1;
                // The barrel that fired is known only by its command. Clearing it here keeps the
                // next shell from being credited to the wrong barrel.
                for (int i = 0; i < o.partCountA; ++i) {
                    if (o.partsA[i].command == 1) barrel = i;
                    o.partsA[i].command = 0;
                }
                shells.push_back({o.frameCounter, b.speed, b.y - o.y, barrel});
                // 8 px further left than the barrel's own place at -80.
                EXPECT_EQ(b.x, o.x - 88);
            }
            for (int i = 0; i < 4; ++i) {
                if (o.partsB[i].command == 3) hatches.push_back({o.frameCounter, i});
                o.partsB[i].command = 0;
            }
        }
        // The shells of a period; a shell period may fit more than once into the hatch period.
        ASSERT_GE(shells.size(), c.shells.size());
        for (size_t i = 0; i < c.shells.size(); ++i) {
            EXPECT_EQ(shells[i].count, c.shells[i].count) << i;
            EXPECT_DOUBLE_EQ(shells[i].speed, c.shells[i].speed);
            EXPECT_EQ(shells[i].dy, c.shells[i].dy);
            EXPECT_EQ(shells[i].barrel, c.shells[i].barrel);
        }
        // Here the number must match exactly, because the loop has run for one hatch period and no
        // longer.
        ASSERT_EQ(hatches.size(), c.hatches.size());
        for (size_t i = 0; i < hatches.size(); ++i) {
            EXPECT_EQ(hatches[i].count, c.hatches[i].count) << i;
            EXPECT_EQ(hatches[i].hatch, c.hatches[i].hatch) << i;
        }
        EXPECT_EQ(IntervalByDifficulty(600), c.hatchPeriod);
    }
}

// How one kind of wall goes down: stepDown is the distance of a single step, progress the final
// workB, and finalRaise how far the wall jumps up again when it changes to its last picture.
struct SinkCase {
    int16_t kind;
    int sinkingFrames;  // from the death frame to the frame before the wall is down
    double stepDown;
    int32_t progress;
    double finalRaise;
};

TEST_F(Stage1WallTest, ADeadWallSinksShakingAndIsDownAtCount999WithItsFlags) {
    const SinkCase cases[] = {{kCannonWall, 145, 6, 304, 115}, {kGateWall, 113, 3, 30, 45}};
    for (const SinkCase& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        HoldParts();
        int16_t s = PlaceWall(c.kind);
        Frame(10);
        ObjectRecord& o = W(s);
        // The fraction shows that workA keeps only the whole part, 420; the shaking is then held
        // within 2 px of that.
        o.x = 420.75;
        o.state = 3;
        double y0 = o.y;
        Frame();
        EXPECT_EQ(o.state, 4);
        EXPECT_EQ(o.workA, 420);
        EXPECT_EQ(o.frame, 1);  // first picture of the sinking, at count 0
        EXPECT_EQ(ScreenShake.active, 1);
        EXPECT_EQ(ScreenShake.duration, 64);
        EXPECT_EQ(o.y, y0 + c.stepDown);
        EXPECT_EQ(PopupLabelTable[0].state != 0, c.kind == kGateWall);
        if (c.kind == kGateWall) {
            EXPECT_EQ(PopupLabelTable[0].kind, 12);
        }
        int frameTwoAt = -1;
        for (int f = 1; f < c.sinkingFrames; ++f) {
            Frame();
            EXPECT_GE(o.x, 418);
            EXPECT_LE(o.x, 422);
            if (o.frame == 2 && frameTwoAt < 0) frameTwoAt = f;
            EXPECT_EQ(CannonWallSunkFlag + BossGateDestroyedFlag, 0) << f;
        }
        // The second picture of the sinking appears at count 16.
        EXPECT_EQ(frameTwoAt, 16);
        // The last sinking frame, count 144 or 112, moves the counter forward to 998, so that the
        // next update arrives at 999, the count that marks a fallen wall.
        EXPECT_EQ(o.frameCounter, 998);
        // 304 is 19 steps of 16 for the cannon wall, 30 is 15 steps of 2 for the gate wall.
        EXPECT_EQ(o.workB, c.progress);
        double sunk = o.y;
        // One step down on every eighth count, starting at 0: counts 0 to 144 hold 19 steps,
        // counts 0 to 112 hold 15.
        EXPECT_EQ(sunk, y0 + c.stepDown * (c.kind == kCannonWall ? 19 : 15));
        int effectsBefore = Effects();
        Frame();
        EXPECT_EQ(o.frameCounter, 999);
        EXPECT_EQ(o.frame, 3);
        // The last picture is drawn about where the wall first stood: the cannon wall sank 114 px
        // and rises 115, the gate wall sank 45 and rises 45.
        EXPECT_EQ(o.y, sunk - c.finalRaise);
        // Both kinds raise this flag, which they held at 0 while alive; the two flags after it
        // belong to one kind each.
        EXPECT_EQ(MidBossDown, 1);
        EXPECT_EQ(CannonWallSunkFlag, c.kind == kCannonWall ? 1 : 0);
        EXPECT_EQ(BossGateDestroyedFlag, c.kind == kGateWall ? 1 : 0);
        if (c.kind == kGateWall) {
            int blocks = 0;
            for (const EffectRecord& e : EffectTable) blocks += e.state != 0 && (e.kind == 13 || e.kind == 14 || e.kind == 15);
            EXPECT_EQ(blocks, 16);
        }
        EXPECT_GT(Effects(), effectsBefore);
        // Down for good: nothing moves, nothing draws from the sequence.
        uint32_t before = GameRandState();
        double x = o.x;
        Frame(50);
        EXPECT_EQ(GameRandState(), before);
        EXPECT_EQ(o.x, x);
        EXPECT_EQ(o.state, 4);
    }
}

TEST_F(Stage1WallTest, EachSinkingFrameDrawsItsExplosionsOffsetsThenOneShudder) {
    int small = DrawsOf([] { SpawnSmallExplosion(400, 200, 1); });
    int medium = DrawsOf([] { SpawnMediumExplosion(400, 200, 1); });
    std::memset(EffectTable, 0, sizeof EffectTable);
    HoldParts();
    int16_t s = PlaceWall(kCannonWall);
    Frame(3);
    W(s).state = 3;
    struct Step {
        // Count 48 is a multiple of 16 as well, yet brings no medium explosions: these go with the
        // picture changes at 0 and 16, while the small one returns every twelfth count.
        int32_t count;
        int draws;
    };
    // Count 0: offsets and a small explosion, three medium ones, the shudder; count 16 again with
    // the second picture; 12 and 24 the small one alone; 8 only the step down.
    const Step steps[] = {{0, 2 + small + 3 * medium + 1}, {1, 1}, {8, 1}, {12, 2 + small + 1},
                          {16, 3 * medium + 1},            {24, 2 + small + 1}, {48, 2 + small + 1}};
    // The dying state is set but no frame of it has run, so the next frame is count 0. Frames
    // between the listed counts are run without being measured.
    int32_t count = -1;
    for (const Step& st : steps) {
        while (count + 1 < st.count) {
            Frame();
            ++count;
        }
        uint32_t before = GameRandState();
        Frame();
        ++count;
        ASSERT_EQ(W(s).frameCounter, st.count);
        EXPECT_EQ(DrawsBetween(before, GameRandState()), st.draws) << "count " << st.count;
    }
}

// --- The hatch gun ---

class Stage1HatchGunTest : public Stage1Fixture {
protected:
    void SetUp() override {
        Stage1Fixture::SetUp();
        ObjectRecord& o = EnemyTable[2];
        o.state = 2;
        o.x = 300;
        o.y = 200;
        // At these offsets from an owner at (300, 200) the hatch stands at (244, 101).
        InitPart(o.partsB, 0, 22, -56, -99, 0, 0);
        o.partCountB = 1;
    }
    static PartRecord& Hatch() { return EnemyTable[2].partsB[0]; }
    static void Run(int n = 1) {
        for (int i = 0; i < n && Hatch().state != 0; ++i) UpdateStage1HatchGunPart(EnemyTable, 2, EnemyTable[2].partsB, 0);
    }
};

TEST_F(Stage1HatchGunTest, ACommandOpensTheHatchAndGivesThreeAimedShotsFourFramesApartThenItCloses) {
    Run();
    EXPECT_EQ(Hatch().state, 2);
    EXPECT_NEAR(Hatch().x, 244, 1e-9);
    EXPECT_NEAR(Hatch().y, 101, 1e-9);
    // Start on a counter just before a multiple of 4, so the opening steps fall on 4, 8 and 12.
    while (Hatch().counter % 4 != 3) Run();
    Hatch().command = 3;
    std::vector<int> openFrames;
    std::vector<int> shotFrames;
    // The picture steps on frames 1, 5 and 9. The shots do not follow that beat: the first comes
    // three frames after the hatch is fully open, the others every fourth frame. Closing falls on
    // 21, 25 and 29, so 30 frames see the whole course.
    for (int f = 1; f <= 30; ++f) {
        int before = Bullets();
        Run();
        if (Hatch().frame == 3 && openFrames.empty()) openFrames.push_back(f);
        if (Bullets() > before) shotFrames.push_back(f);
    }
    ASSERT_EQ(openFrames.size(), 1u);
    EXPECT_EQ(openFrames[0], 9);
    EXPECT_EQ(shotFrames, (std::vector<int>{12, 16, 20}));
    EXPECT_EQ(Hatch().command, 0);
    EXPECT_EQ(Hatch().aux1, 0);
    EXPECT_EQ(Hatch().frame, 0) << "closed again, one step every fourth frame";
    const EnemyBulletRecord& b = EnemyBulletTable[0];
    EXPECT_EQ(b.kind, 0);
    EXPECT_EQ(b.x, Hatch().x);
    // The shot leaves 8 px below the hatch's centre and is aimed from there at the craft, at (320,
    // 380).
    EXPECT_EQ(b.y, Hatch().y + 8);
    EXPECT_EQ(b.angle, AngleBetween(Hatch().x, Hatch().y + 8, 320, 380));
    EXPECT_DOUBLE_EQ(b.speed, SpeedByDifficulty(4));
}

TEST_F(Stage1HatchGunTest, OnEasyTheHatchesAimEightyPixelsBelowTheCraft) {
    Difficulty = 0;
    Run();
    Hatch().command = 1;
    Run(20);
    ASSERT_EQ(Bullets(), 1);
    EXPECT_EQ(EnemyBulletTable[0].angle, AngleBetween(Hatch().x, Hatch().y + 8, 320, 460));
    // Makes sure the 80 px really change the angle, so the check above can tell the two targets
    // apart.
    EXPECT_NE(EnemyBulletTable[0].angle, AngleBetween(Hatch().x, Hatch().y + 8, 320, 380));
}

TEST_F(Stage1HatchGunTest, AHatchGoesTheFrameAfterItsWallDiesEvenHalfOpen) {
    Run();
    Hatch().command = 3;
    // Six frames are enough for one or two opening steps but not for the third, so the hatch is
    // moving and has not fired.
    Run(6);
    ASSERT_GT(Hatch().frame, 0);
    EnemyTable[2].state = 3;
    Run();
    EXPECT_EQ(Hatch().state, 0);
    EXPECT_EQ(Bullets(), 0);
}

}  // namespace
