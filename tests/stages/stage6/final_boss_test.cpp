#include "stages/stage6/stage6.h"

#include <gtest/gtest.h>

#include <vector>

#include "objects/difficulty.h"
#include "objects/kind_switches.h"
#include "objects/part_switches.h"
#include "tests/stages/stage6/stage6_fixture.h"

namespace {

constexpr int16_t kAnchorKind = 11;
constexpr int32_t kCannonHold = 280;

// The final boss placed at column 12 (x 500), standing on the ground at y 400, in view.
class FinalBossTest : public Stage6Fixture {
protected:
    int16_t PlaceBoss(int32_t column = 12) {
        int16_t slot = Place(kAnchorKind, column);
        Frame();
        return slot;
    }
    static ObjectRecord& UpperBody() { return EnemyTable[kFinalBossUpperBodySlot]; }
    static ObjectRecord& Core() { return EnemyTable[kFinalBossCoreSlot]; }
    // The upper body gone and the core risen and fighting.
    void RaiseCore() {
        UpperBody().state = 0;
        for (int i = 0; i < 200 && Core().phase != kCoreFighting; ++i) Frame();
        ASSERT_EQ(Core().phase, kCoreFighting);
    }
};

TEST_F(FinalBossTest, PiecesAndGaugeByDifficulty) {
    struct Case {
        int16_t difficulty;
        int32_t coreLife;
        int32_t trueBossShare;
    };
    for (const Case& c : {Case{0, 9300, 0}, Case{1, 9300, 0}, Case{2, 7800, 1500}, Case{3, 7800, 1500}}) {
        SCOPED_TRACE(c.difficulty);
        SetUp();
        Difficulty = c.difficulty;
        int16_t anchor = PlaceBoss();
        const ObjectRecord& a = EnemyTable[anchor];
        EXPECT_EQ(a.state, 2);
        EXPECT_DOUBLE_EQ(a.y, 400);
        EXPECT_EQ(a.contactMode, 0);
        struct Piece {
            int slot;
            int32_t kind;
            int32_t life;
            int16_t contact;
            double dx, dy;
        };
        const Piece pieces[] = {{79, 17, 3100, 3, -82, -152},
                                {80, 18, 1, 4, 60, 106},
                                {81, 19, 1, 4, -60, 106},
                                {82, 20, c.coreLife, 4, 0, 0}};
        for (const Piece& p : pieces) {
            const ObjectRecord& o = EnemyTable[p.slot];
            EXPECT_EQ(o.kind, p.kind);
            EXPECT_EQ(o.ownerSlot, anchor);
            EXPECT_EQ(o.life, p.life);
            EXPECT_EQ(o.contactMode, p.contact);
            EXPECT_DOUBLE_EQ(o.x, a.x + p.dx);
            EXPECT_DOUBLE_EQ(o.y, a.y + p.dy);
        }
        EXPECT_EQ(BossGaugeMax[0], 3100);
        EXPECT_EQ(BossGaugeMax[1], c.coreLife);
        EXPECT_EQ(BossGaugeMax[2], c.trueBossShare);
        EXPECT_EQ(BossGaugeValue[2], c.trueBossShare);
        EXPECT_EQ(BossGaugeValue[1], c.coreLife);
    }
}

TEST_F(FinalBossTest, AnAnchorInsideItsOwnPiecesGivesUp) {
    for (int i = 0; i < kFinalBossUpperBodySlot; ++i) {
        EnemyTable[i].kind = 9;  // no handler: they only hold their slots
        EnemyTable[i].state = 4;
    }
    int16_t anchor = PlaceBoss();
    EXPECT_EQ(anchor, kFinalBossUpperBodySlot);
    EXPECT_EQ(EnemyTable[anchor].state, 0);
    for (int s = 80; s <= 82; ++s) EXPECT_EQ(EnemyTable[s].state, 0);
}

TEST_F(FinalBossTest, TheFightStartsAtTheLockBeforeTheBossIsInView) {
    int16_t anchor = PlaceBoss(50);  // x 2020: beyond the view's margin
    EXPECT_EQ(BossEngaged, 1);
    EXPECT_EQ(BossState, 0);
    Frame(30);
    EXPECT_EQ(EnemyTable[anchor].frameCounter, 1);  // never seen, so its count stands
    EXPECT_EQ(UpperBody().partsA[kUpperBodySweepGun].command, 0);
    ScrollX = -1400;
    Frame();
    EXPECT_EQ(BossState, 1);

    // Short of the lock nothing starts.
    SetUp();
    LeftLockX = 400;
    PlaceBoss();
    Frame(10);
    EXPECT_EQ(BossEngaged, 0);
    EXPECT_EQ(BossState, 0);
}

TEST_F(FinalBossTest, UpperBodySweepsAndFiresRingsOnItsSchedule) {
    PlaceBoss();
    std::vector<int32_t> sweeps, rings, fast;
    int16_t lastSweep = 0, lastRing = 0;
    for (int i = 0; i < 1800; ++i) {
        Frame();
        const ObjectRecord& o = UpperBody();
        int16_t sweep = o.partsA[kUpperBodySweepGun].command;
        int16_t ring = o.partsB[kUpperBodyPiston].command;
        if (sweep == 288 && lastSweep != 288) sweeps.push_back(o.frameCounter);
        if (ring != 0 && lastRing == 0) (ring == 2 ? fast : rings).push_back(o.frameCounter);
        lastSweep = sweep;
        lastRing = ring;
    }
    EXPECT_EQ(sweeps, (std::vector<int32_t>{490, 970, 1450}));
    EXPECT_EQ(rings, (std::vector<int32_t>{670, 1000, 1330}));
    EXPECT_EQ(fast, (std::vector<int32_t>{1660}));
    // The sweep runs down 224 steps at one a frame and swings back three times as fast.
    EXPECT_EQ(UpperBody().partsA[kUpperBodySweepGun].angle, 512);
    EXPECT_EQ(BossGaugeValue[0], 3100);
    // The machine stands while the upper body fights, and the core is armoured.
    EXPECT_DOUBLE_EQ(EnemyTable[0].x, 500);
    EXPECT_EQ(Core().contactMode, 4);
}

TEST_F(FinalBossTest, UpperBodySinksForSixtyFramesAndThenTheCoreRises) {
    int16_t anchor = PlaceBoss();
    Frame(20);
    ObjectRecord& body = UpperBody();
    body.life = -1;
    body.state = 3;
    double y = body.y;
    Frame();
    EXPECT_EQ(body.state, 4);
    EXPECT_DOUBLE_EQ(body.y, y + 2);
    Frame(59);
    EXPECT_EQ(body.state, 4);
    EXPECT_DOUBLE_EQ(body.y, y + 120);
    EXPECT_EQ(BossGaugeValue[0], -1);
    Frame();
    EXPECT_EQ(body.state, 0);
    // The core, placed after the body in the table, sees the slot free in the same pass.
    EXPECT_EQ(Core().phase, kCoreRising);
    EXPECT_NE(SeRequest[43], 0);
    EXPECT_EQ(EnemyTable[anchor].frameCounter, 0);
    int frames = 1;
    while (Core().phase == kCoreRising && frames < 500) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 101);
    EXPECT_EQ(Core().contactMode, 3);
    EXPECT_EQ(EnemyTable[anchor].phase, 1);
    // The fittings wake: the cover is blown off, the hatch opens, the riser and the guns come up.
    Frame(80);
    const ObjectRecord& core = Core();
    EXPECT_EQ(core.partsA[kCoreBlastCover].state, 0);
    EXPECT_EQ(core.partsB[kCoreHatch].frame, 7);
    EXPECT_DOUBLE_EQ(core.partsB[kCoreRiser].relY, -138);
    EXPECT_DOUBLE_EQ(core.partsA[kCoreDropGun].relY, -62);
    EXPECT_DOUBLE_EQ(core.partsA[kCoreLauncher].relY, -6);
    // And the machine walks, its feet striding.
    EXPECT_NE(EnemyTable[anchor].x, 500);
    EXPECT_NE(EnemyTable[kFinalBossFootBSlot].linkOffsetX, -60);
}

TEST_F(FinalBossTest, TheMainCannonsFireOrderHoldsTheOtherWeapons) {
    int16_t anchor = PlaceBoss();
    RaiseCore();
    ObjectRecord& core = Core();
    // Core counts run from 0 at the rise: the cannon is ordered at 800 and 1700 of every 1800.
    core.frameCounter = EnemyTable[anchor].frameCounter = 798;
    Frame();
    EXPECT_EQ(core.frameCounter, 799);
    EXPECT_EQ(core.workB, 0);
    Frame();
    EXPECT_EQ(core.workB, kCannonHold - 1);
    // The anchor, earlier in the table, counts its hold down from the next frame.
    EXPECT_EQ(EnemyTable[anchor].workB, kCannonHold);
    // While it holds, neither the drop gun nor the launcher gets an order.
    for (int i = 0; i < 270; ++i) {
        Frame();
        EXPECT_EQ(core.partsA[kCoreDropGun].command, 0);
        EXPECT_NE(core.partsA[kCoreLauncher].command, 1);
    }
}

// The cannon alone on a carrier that orders it once; it is already turned out (angle 512).
TEST_F(FinalBossTest, MainCannonChargesThenBurstsByDifficultyAndClearsTheOrder) {
    for (int16_t d = 0; d <= 3; ++d) {
        SCOPED_TRACE(d);
        SetUp();
        Difficulty = d;
        ObjectRecord& carrier = Carrier(5, 300, 300);
        InitPart(carrier.partsB, 0, 28, -11, -11, 512, 0);
        carrier.partCountB = 1;
        carrier.workB = 1;
        Frame();
        PartRecord& cannon = carrier.partsB[0];
        EXPECT_EQ(cannon.command, 199);
        EXPECT_EQ(Bullets(16), 1);
        EXPECT_EQ(cannon.beamActive, 1);
        Frame(99);
        EXPECT_EQ(cannon.command, 100);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        Frame();
        const int burst[] = {16, 24, 32, 32};
        EXPECT_EQ(Bullets(23), burst[d]);
        EXPECT_EQ(Bullets(9), 1);
        EXPECT_NE(SeRequest[42], 0);
        Frame(98);
        EXPECT_EQ(cannon.command, 1);
        EXPECT_EQ(carrier.workB, 1);
        Frame();
        EXPECT_EQ(cannon.command, 0);
        EXPECT_EQ(cannon.beamActive, 0);
        EXPECT_EQ(carrier.workB, 0);
        // Then it swings back, sliding up as it turns.
        Frame();
        EXPECT_EQ(cannon.angle, 510);
        EXPECT_DOUBLE_EQ(cannon.relY, (510 - 256) / 4 - 11);
    }
}

// The piston alone on a carrier, given one salvo order.
TEST_F(FinalBossTest, PistonSalvosByDifficultyAndOrder) {
    struct Case {
        int16_t difficulty;
        int16_t order;
        int perRing;
        int16_t interval;
        int endFrame;
    };
    const Case cases[] = {
        {1, 1, 8, 16, 305},
        {1, 2, 8, 8, 225},
        {2, 1, 24, 48, 305},
        {2, 2, 24, 24, 225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty * 10 + c.order);
        SetUp();
        Difficulty = c.difficulty;
        ObjectRecord& carrier = Carrier(5, 300, 400);
        InitPart(carrier.partsB, 0, 34, 0, -65, 0, 0);
        carrier.partCountB = 1;
        Frame();  // set up: the order must come after
        PartRecord& piston = carrier.partsB[0];
        piston.command = c.order;
        std::vector<int> fired;
        int end = 0;
        for (int f = 1; f <= 400 && end == 0; ++f) {
            int before = Bullets(23);
            Frame();
            int now = Bullets(23);
            if (now > before) {
                EXPECT_EQ(now - before, c.perRing) << "frame " << f;
                fired.push_back(f);
            }
            if (piston.command == 0) end = f;
            std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        }
        EXPECT_EQ(end, c.endFrame);
        EXPECT_DOUBLE_EQ(piston.relY, -65);
        // It fires only once up at -130 (frame 65) and until frame 161, on its counter's beat (the
        // counter stood at 2 after the set-up frame).
        const int16_t period = IntervalByDifficulty(c.interval);
        ASSERT_FALSE(fired.empty());
        EXPECT_GE(fired.front(), 65);
        for (int f : fired) EXPECT_EQ((f + 2) % period, 0) << "frame " << f;
        for (size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i] - fired[i - 1], period);
        EXPECT_LE(fired.back(), 161);
        EXPECT_GE(piston.aux2, 0);
        EXPECT_LT(piston.aux2, 1024);
    }
}

TEST_F(FinalBossTest, DropGunLosesOrdersWhileRisingAndThrowsABombOnceUp) {
    ObjectRecord& carrier = Carrier(5, 300, 400);
    InitPart(carrier.partsA, 0, 35, -124, -23, 0, 0);
    carrier.partCountA = 1;
    carrier.phase = kCoreFighting;
    Frame();
    PartRecord& gun = carrier.partsA[0];
    EXPECT_DOUBLE_EQ(gun.relY, -24);
    gun.command = 1;
    Frame();
    EXPECT_EQ(gun.command, 0);
    Frame(40);
    EXPECT_DOUBLE_EQ(gun.relY, -62);
    EXPECT_EQ(Bullets(4), 0);
    gun.command = 1;
    Frame();
    ASSERT_EQ(Bullets(4), 1);
    for (const EnemyBulletRecord& b : EnemyBulletTable) {
        if (b.state == 0 || b.kind != 4) continue;
        EXPECT_EQ(b.angle, 704);
    }
    EXPECT_EQ(gun.command, 0);
}

TEST_F(FinalBossTest, LauncherOrdersWaitForTheFiringPositionAndAFullTableSilencesIt) {
    ObjectRecord& carrier = Carrier(5, 300, 300);
    InitPart(carrier.partsA, 0, 39, -155, 79, 0, 0);
    carrier.partCountA = 1;
    carrier.phase = kCoreRisen;
    Frame();
    PartRecord& launcher = carrier.partsA[0];
    EXPECT_EQ(launcher.angle, 768);
    launcher.command = 1;
    int launched = 0;
    for (int f = 2; f <= 60 && launched == 0; ++f) {
        Frame();
        if (Waves(10) > 0) launched = f;
    }
    // 79 down to -6 two at a time takes 43 frames; the order fires on the next.
    EXPECT_EQ(launched, 44);
    EXPECT_EQ(launcher.command, 0);
    EXPECT_DOUBLE_EQ(launcher.relY, 77);

    // Erupted missiles never leave: with every slot of their table held, a launch does nothing.
    for (int16_t s = 0; s < kWaveEnemyTableCount; ++s) {
        InitObjectAt(WaveEnemyTable, s, 10, 300, -5000);
        WaveEnemyTable[s].state = 2;
        WaveEnemyTable[s].workA = kMissileErupting;
        WaveEnemyTable[s].seenOnScreen = 1;
    }
    Frame(60);
    launcher.command = 1;
    Frame();
    EXPECT_EQ(launcher.command, 0);
    EXPECT_DOUBLE_EQ(launcher.relY, 77);
    EXPECT_EQ(Waves(10), kWaveEnemyTableCount);
    for (const ObjectRecord& m : WaveEnemyTable) EXPECT_EQ(m.workA, kMissileErupting);
}

TEST_F(FinalBossTest, MissileFliesBurrowsCreepsUnderTheCraftAndErupts) {
    PlayerState.x = 200;
    SpawnWaveEnemyAt(400, 400, 10, 768);
    Frame();
    ObjectRecord& m = WaveEnemyTable[0];
    EXPECT_EQ(m.life, 2500);
    EXPECT_EQ(m.contactMode, 3);
    EXPECT_EQ(m.harmfulOnContact, 1);
    EXPECT_EQ(m.contactDamage, 25);
    EXPECT_NE(SeRequest[17], 0);
    int impact = 0;
    for (int f = 2; f < 300 && m.workA == kMissileFlying; ++f) {
        Frame();
        impact = f;
    }
    ASSERT_EQ(m.workA, kMissileBurrowing);
    EXPECT_GT(impact, 40);
    EXPECT_GE(m.y, 560);
    EXPECT_NE(SeRequest[40], 0);
    EXPECT_EQ(m.frameCounter, 0);
    while (m.workA == kMissileBurrowing) Frame();
    EXPECT_EQ(m.contactMode, 0);
    EXPECT_DOUBLE_EQ(m.y, 640);
    EXPECT_NEAR(m.x, 400, 1e-9);
    while (m.frameCounter < 120) Frame();
    EXPECT_DOUBLE_EQ(m.x, 200);
    // After its 150th frame under ground: a debris direction every frame, a speed every fourth,
    // and two dirt clouds every ninth.
    while (m.frameCounter < 150) Frame();
    struct Draws {
        int32_t count;
        int draws;
    };
    for (const Draws& d : {Draws{151, 1}, Draws{152, 2}, Draws{153, 3}, Draws{156, 2}}) {
        while (m.frameCounter < d.count - 1) Frame();
        uint32_t before = GameRandState();
        Frame();
        EXPECT_EQ(DrawsBetween(before, GameRandState()), d.draws) << "frame " << d.count;
    }
    while (m.frameCounter < 200) Frame();
    EXPECT_EQ(m.workA, kMissileUnderGround);
    EXPECT_EQ(m.contactMode, 0);
    Frame();
    EXPECT_EQ(m.workA, kMissileErupting);
    EXPECT_EQ(m.contactMode, 3);
    EXPECT_EQ(m.angle, 768);
    double y = m.y;
    Frame();
    EXPECT_DOUBLE_EQ(m.y, y - 4);
    // Shot down, it bursts and frees its slot.
    m.state = 3;
    Frame();
    EXPECT_EQ(m.state, 0);
}

TEST_F(FinalBossTest, TheCoresDeathClearsTheGameOrReleasesTheTrueFinalBoss) {
    for (int16_t d = 0; d <= 3; ++d) {
        SCOPED_TRACE(d);
        SetUp();
        Difficulty = d;
        int16_t anchor = PlaceBoss();
        RaiseCore();
        ObjectRecord& core = Core();
        core.life = -5;
        core.state = 3;
        Frame();
        EXPECT_EQ(core.state, 4);
        EXPECT_EQ(EnemyTable[anchor].state, 3);
        int frames = 1;
        while (core.frameCounter < 999 && frames < 400) {
            Frame();
            ++frames;
        }
        EXPECT_DOUBLE_EQ(core.linkOffsetY, 8);
        EXPECT_EQ(core.frame, 1);
        EXPECT_EQ(EnemyTable[anchor].state, 4);
        EXPECT_NE(SeRequest[11], 0);
        if (d <= 1) {
            EXPECT_EQ(StageCleared, 1);
            EXPECT_EQ(BossState, -1);
            EXPECT_EQ(EnemyTable[kTrueFinalBossSlot].state, 0);
        } else {
            EXPECT_EQ(StageCleared, 0);
            EXPECT_EQ(BossState, 1);
            const ObjectRecord& last = EnemyTable[kTrueFinalBossSlot];
            EXPECT_EQ(last.kind, 22);
            EXPECT_EQ(last.state, 2);  // it set itself up in the same pass
            EXPECT_EQ(last.life, 1500);
            EXPECT_NEAR(last.x, core.x, 1e-9);
        }
        Frame();
        EXPECT_EQ(EnemyTable[kFinalBossFootASlot].state, 0);
        EXPECT_EQ(EnemyTable[kFinalBossFootBSlot].state, 0);
        // The wreck stays.
        Frame(10);
        EXPECT_EQ(core.state, 4);
        EXPECT_EQ(core.partCountA, 4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(core.partsA[i].state, 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(core.partsB[i].state, 0);
    }
}

}  // namespace

namespace {

// Every stage-6 cell of the kind and part switches runs the stage's own actor.
TEST(Stage6SwitchesTest, NoStageSixCellRunsNothing) {
    for (int k = 0; k < kStageEnemyKindCount; ++k)
        EXPECT_NE(EnemyStageKindTable[5][k], NoHandler) << "kind " << k + kFirstStageEnemyKind;
    for (int k = 0; k < kStagePartKindCount; ++k)
        EXPECT_NE(StagePartKindTable[5][k], NoPartHandler) << "part kind " << k + kFirstStagePartKind;
    EXPECT_EQ(StagePartKindTable[5][24 - kFirstStagePartKind], StagePartKindTable[5][26 - kFirstStagePartKind]);
}

}  // namespace
