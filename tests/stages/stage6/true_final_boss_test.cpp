/*
 * Drives the boss's last form frame by frame and checks its phases, shots, random draws and fall.
 * The fixture puts it in its slot of EnemyTable, and the first Frame() of a test lets it set
 * itself up. After that a test plays the phases through with RunPhase, or writes phase, counters
 * and speed into the record to reach one moment; such writes come after the first frame because
 * that frame fills in state, life and angles itself. Boss, bullets, shells, sound requests and
 * random state are globals, read back after the frames.
 */
#include "stages/stage6/stage6.h"

#include <gtest/gtest.h>

#include <vector>

#include "objects/difficulty.h"
#include "objects/projectiles.h"
#include "tests/stages/stage6/stage6_fixture.h"

namespace {

constexpr int16_t kTrueBossKind = 22;

// The last form put in slot 83 as the core's death leaves it, above the craft.
class TrueFinalBossTest : public Stage6Fixture {
protected:
    // The base fixture goes first so that the values set here stand. The 1500 in gauge 2 is what
    // the boss takes as its life on its first frame.
    void SetUp() override {
        Stage6Fixture::SetUp();
        Difficulty = 2;
        BossState = 1;
        BossEngaged = 1;
        BossGaugeMax[2] = BossGaugeValue[2] = 1500;
        PlayerState.x = 320;
        InitObjectAt(EnemyTable, kTrueFinalBossSlot, kTrueBossKind, 320, 300);
    }
    // Refers to the table slot itself, so a test that keeps the reference sees the values of later
    // frames and can write to the boss through it.
    static ObjectRecord& Boss() { return EnemyTable[kTrueFinalBossSlot]; }
    // Runs until the phase changes; answers the frames it took.
    static int RunPhase(int limit = 2000) {
        int16_t phase = Boss().phase;
        int n = 0;
        // The frame on which the phase changes is counted too. A phase that never ends returns the
        // limit, which then fails the caller's check on the length.
        while (Boss().phase == phase && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // Angles come out in slot order, and a slot marked live in `before` is passed over, so take
    // that snapshot right before the frame under test.
    static std::vector<int16_t> NewBulletAngles(int32_t kind, const std::vector<bool>& before) {
        std::vector<int16_t> angles;
        for (int i = 0; i < kEnemyBulletCount; ++i) {
            const EnemyBulletRecord& b = EnemyBulletTable[i];
            if (b.state != 0 && b.kind == kind && !before[i]) angles.push_back(b.angle);
        }
        return angles;
    }
    static std::vector<bool> LiveBullets() {
        std::vector<bool> live(kEnemyBulletCount);
        for (int i = 0; i < kEnemyBulletCount; ++i) live[i] = EnemyBulletTable[i].state != 0;
        return live;
    }
};

TEST_F(TrueFinalBossTest, SetsUpFromTheGaugeShareAndRisesBeforeItsRound) {
    Frame();
    const ObjectRecord& o = Boss();
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(o.life, 1500);
    EXPECT_EQ(o.scoreValue, 1500);
    EXPECT_EQ(o.onlyOnScreen, 1);
    EXPECT_EQ(o.viewMarginX, 4000);
    EXPECT_EQ(o.groundAngle, 256);
    EXPECT_EQ(o.contactDamage, 256);
    EXPECT_EQ(o.partsA[kTrueBossLaser].kind, 40);
    EXPECT_EQ(o.partsA[kTrueBossSpray].kind, 41);
    EXPECT_LT(o.y, 300);  // straight up out of the wreck
    // RunPhase counts from where it is called, so the set-up frame above is added by hand.
    int rise = 1 + RunPhase();
    EXPECT_GE(rise, 40);
    EXPECT_LE(rise, 41);
    EXPECT_EQ(o.phase, 1);
    EXPECT_DOUBLE_EQ(o.speed, 8);
    EXPECT_EQ(BossGaugeValue[2], 1500);
}

TEST_F(TrueFinalBossTest, ThePhasesRunTheirLengthsAndTheLaserEndsTheRound) {
    Frame();
    RunPhase();
    ASSERT_EQ(Boss().phase, 1);
    // A phase runs until its frame count passes its length; phase 1 starts counting at 1.
    std::vector<int> lengths;
    for (int phase = 1; phase <= 6; ++phase) lengths.push_back(RunPhase());
    EXPECT_EQ(lengths, (std::vector<int>{161, 202, 202, 82, 202, 122}));
    ASSERT_EQ(Boss().phase, 7);
    // Phase 7: it brakes from full speed, then fires its 200-frame twin laser once.
    PartRecord& laser = Boss().partsA[kTrueBossLaser];
    int braking = 0;
    while (Boss().speed > 0 && braking < 400) {
        Frame();
        ++braking;
        // The laser may start only on the frame that brings the craft to rest, never while it
        // still moves.
        EXPECT_TRUE(laser.command == 0 || Boss().speed == 0);
    }
    EXPECT_GE(braking, 160);
    EXPECT_LE(braking, 161);
    EXPECT_EQ(laser.command, 199);
    // The frame that stopped the craft has already taken the command to 199, so it counts as the
    // first of the 200.
    int firing = 1;
    while (laser.command > 0 && firing < 400) {
        Frame();
        ++firing;
    }
    EXPECT_EQ(firing, 200);
    // The laser's end zeroed the heading count: the craft re-aims at once and the round begins again.
    EXPECT_EQ(Boss().phase, 7);
    EXPECT_EQ(Boss().workB, 0);
    Frame();
    EXPECT_EQ(Boss().phase, 1);
    EXPECT_GE(Boss().workB, 40);
    EXPECT_NE(SeRequest[47], 0);
}

TEST_F(TrueFinalBossTest, TheLaserTracksWhileChargingAndHoldsWhileFiring) {
    Frame();
    ObjectRecord& o = Boss();
    PartRecord& laser = o.partsA[kTrueBossLaser];
    o.phase = 7;
    o.workA = 0;
    // Nearly at rest, so the next frame's braking stops the craft and starts the laser without
    // playing the whole slowdown.
    o.speed = 0.01;
    Frame();
    ASSERT_EQ(laser.command, 199);
    EXPECT_EQ(Bullets(16), 1);
    PlayerState.x = 100;
    // 199 less 99 frames leaves the command at 100, the last frame of charging; the beam starts on
    // the next one.
    Frame(99);
    EXPECT_EQ(laser.command, 100);
    int16_t aim = static_cast<int16_t>(AngleBetween(laser.x, laser.y, PlayerState.x, PlayerState.y));
    EXPECT_EQ(laser.angle, aim);
    // Emptied so that the counts below see only what the beam itself fires.
    std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
    Frame();
    EXPECT_NE(SeRequest[42], 0);
    EXPECT_EQ(Bullets(18), 1);
    EXPECT_EQ(laser.beamActive, 1);
    PlayerState.x = 600;
    // With the frame that started the beam this makes 11 frames, so 5 or 6 of them fire: 10 or 12
    // bullets. The player has moved, yet the angle must stay where charging left it.
    Frame(10);
    EXPECT_EQ(laser.angle, aim);
    // Two strands every other frame.
    EXPECT_GE(Bullets(24), 10);
    EXPECT_LE(Bullets(24), 12);
}

TEST_F(TrueFinalBossTest, RingsTurnOppositeWaysInPhasesTwoAndFive) {
    struct Case {
        int16_t phase;
        int16_t turnA;
        int16_t turnB;
    };
    for (const Case& c : {Case{2, 64, -32}, Case{5, -64, 32}}) {
        SCOPED_TRACE(c.phase);
        // Starts each case from a fresh boss, since both run inside one test.
        SetUp();
        Frame();
        ObjectRecord& o = Boss();
        o.phase = c.phase;
        o.workA = 10;
        // groundAngle and contactDamage serve here as the headings of the two rings, each turned
        // by its own step once its ring is fired.
        o.groundAngle = 1000;
        o.contactDamage = 10;
        const int16_t a = IntervalByDifficulty(16);
        const int16_t b = IntervalByDifficulty(8);
        // One short of the first interval, so that the next frame fires the first ring.
        o.frameCounter = a - 1;
        std::vector<bool> before = LiveBullets();
        Frame();
        // Four bullets a quarter turn apart, 256 of 1024 units, starting from the heading before
        // it turns: 1000, then 1256 - 1024 = 232, 488 and 744.
        EXPECT_EQ(NewBulletAngles(0, before), (std::vector<int16_t>{1000, 232, 488, 744}));
        EXPECT_EQ(o.groundAngle, WrapAngle(1000 + c.turnA));
        for (const EnemyBulletRecord& e : EnemyBulletTable)
            if (e.state != 0 && e.kind == 0) {
                EXPECT_DOUBLE_EQ(e.speed, SpeedByDifficulty(4.8));
            }
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        // The second ring follows the first by its own shorter interval, so it is due at a + b.
        o.frameCounter = a + b - 1;
        before = LiveBullets();
        Frame();
        EXPECT_EQ(NewBulletAngles(0, before), (std::vector<int16_t>{10, 266, 522, 778}));
        EXPECT_EQ(o.contactDamage, WrapAngle(10 + c.turnB));
        for (const EnemyBulletRecord& e : EnemyBulletTable)
            if (e.state != 0 && e.kind == 0) {
                EXPECT_DOUBLE_EQ(e.speed, SpeedByDifficulty(2.4));
            }
    }
}

TEST_F(TrueFinalBossTest, OneReAimDrawsTheTargetYThenXThenTheNewCount) {
    Frame();
    RunPhase();
    ObjectRecord& o = Boss();
    ASSERT_EQ(o.phase, 1);
    Frame(5);
    o.workB = 0;
    o.y = 200;
    const uint32_t before = GameRandState();
    // Draws the three numbers ahead of the boss, then puts the state back so that its frame draws
    // the same ones. Their order matters: height, sideways offset, count.
    GameSrand(before);
    const int r1 = GameRand();
    const int r2 = GameRand();
    const int count = GameRand() % 40 + 40;
    GameSrand(before);
    Frame();
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 3);
    // The target lies 80 left to 79 right of the player and 280 to 319 above; a remainder of 0 in
    // r2 % 160 gives -80, and 159 gives +79.
    const double tx = PlayerState.x + (r2 % 160 - 80);
    const double ty = PlayerState.y - (r1 % 40 + 280);
    EXPECT_EQ(o.moveAngle, AngleBetween(o.x, o.y, tx, ty));
    EXPECT_EQ(o.workB, count);
    EXPECT_NE(SeRequest[47], 0);
    // A frame without a re-aim draws nothing.
    const uint32_t quiet = GameRandState();
    Frame();
    EXPECT_EQ(GameRandState(), quiet);
}

TEST_F(TrueFinalBossTest, ShellSprayOpensThenLobsShellsUpward) {
    Frame();
    ObjectRecord& o = Boss();
    o.phase = 3;
    o.workA = 0;
    PartRecord& spray = o.partsA[kTrueBossSpray];
    int shells = 0, opened = 0;
    for (int f = 1; f <= 60; ++f) {
        int before = 0;
        for (const ObjectRecord& p : ProjectileObjectTable) before += p.state != 0;
        Frame();
        int after = 0;
        for (const ObjectRecord& p : ProjectileObjectTable) after += p.state != 0;
        if (spray.frame == 3 && opened == 0) opened = f;
        // Adds the net change of each frame, so the sum is the number of live objects at the end
        // less that at the start.
        shells += after - before;
    }
    // opened stays 0 if the spray never reaches frame 3, and this check then fails.
    EXPECT_GT(opened, 12);
    EXPECT_LE(opened, 18);
    EXPECT_GT(shells, 0);
    for (const ObjectRecord& p : ProjectileObjectTable) {
        if (p.state == 0) continue;
        EXPECT_EQ(p.kind, 1);
    }
    // Phase 5 closes it again.
    o.phase = 5;
    Frame(30);
    EXPECT_EQ(spray.frame, 0);
}

TEST_F(TrueFinalBossTest, ShotDownItFallsToTheGroundAndClearsTheGame) {
    Frame(50);
    ObjectRecord& o = Boss();
    o.y = 300;
    // Life and state are written by hand to start the death without firing a shot; the gauge must
    // then show the same -3.
    o.life = -3;
    o.state = 3;
    Frame();
    EXPECT_EQ(o.state, 4);
    EXPECT_EQ(o.frame, 1);
    EXPECT_EQ(BossState, -1);
    EXPECT_NE(SeRequest[48], 0);
    EXPECT_EQ(SeRequest[11], 0);
    EXPECT_EQ(StageCleared, 0);
    EXPECT_EQ(BossGaugeValue[2], -3);
    Frame();
    EXPECT_EQ(o.partsA[kTrueBossLaser].state, 0);
    EXPECT_EQ(o.partsA[kTrueBossSpray].state, 0);
    // Two frames have run since the death was set up, so the count starts there.
    int frames = 2;
    while (StageCleared == 0 && frames < 500) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(StageCleared, 1);
    // A lower bound, as the last step of the fall can carry the wreck past the ground: 300 + 0.075
    // * (1 + 2 + ... + 83) = 561.45, against 555.2 a frame earlier.
    EXPECT_GE(o.y, 560);
    // From y 300, with vy growing by 0.075 a frame from 0 on the death frame, the ground at 560 is
    // reached on the 84th frame of the fall; the wreck's explosion and the clear come on the next.
    EXPECT_EQ(frames, 85);
    Frame(5);
    EXPECT_EQ(o.state, 4);
}

}  // namespace
