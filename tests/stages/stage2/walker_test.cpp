#include "stages/shared/walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "field/items.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "stages/stage2/stage2.h"
#include "tests/support/text_map.h"

namespace {

constexpr int16_t kWalkerKind = 10;
constexpr int kTurretA = 79, kLegA = 80, kCore = 81, kLegB = 82, kTurretB = 83;
// Measured from the stance the walker has after 30 frames in view.
constexpr int kDeathFrames = 246;
constexpr int kDeathDraws = 1778;

// Draws from the game's generator between two of its states.
int DrawsBetween(uint32_t before, uint32_t after) {
    int n = 0;
    for (uint32_t s = before; s != after && n < 1000000; ++n) s = s * 214013u + 2531011u;
    return n;
}

// A flat floor whose top is at y 400 under a view at the map's top-left corner (x 0 to 640); the
// stop markers of pair 2 stand at columns 2 and 40, one row above the floor, where the walker's
// feet probe. The walker is placed at column 12 (x 500), on the ground at y 287.
class WalkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(ItemTable, 0, sizeof ItemTable);
        ScreenShake = ScreenShakeRecord{};
        std::vector<std::string> rows(9, std::string(60, '.'));
        std::string markers(60, '.');
        markers[2] = '<';
        markers[40] = '>';
        rows.push_back(markers);
        rows.push_back(std::string(60, '#'));
        LoadTextMap(rows, {{'<', 52}, {'>', 53}});
        ScrollX = 0;
        ScrollY = 0;
        StageNumber = 2;
        StageFrame = 200;
        Difficulty = 1;
        RankValue = 0;
        BossEngaged = 0;
        BossState = 0;
        StageCleared = 0;
        BossGaugeMax[0] = BossGaugeValue[0] = 0;
        PlayerState = PlayerStateRecord{};
        PlayerState.x = 60;
        PlayerState.y = 380;
        GameSrand(1);
        std::memset(SeRequest, 0, sizeof SeRequest);
    }

    static int16_t Place(int32_t column = 12, int32_t row = 6) {
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(EnemyTable, kEnemyTableCount));
        InitObjectAtCell(EnemyTable, slot, kWalkerKind, column, row);
        return slot;
    }
    // One object step of the enemy table with the shake counting, as in play; the frame's sound
    // requests are cleared first so that each frame shows its own.
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            std::memset(SeRequest, 0, sizeof SeRequest);
            std::memset(SeCooldown, 0, sizeof SeCooldown);
            UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
            UpdateScreenShake();
            ++StageFrame;
        }
    }
    // The anchor's count reads n in its handler on the next frame.
    static void CountNext(int16_t slot, int32_t n) { EnemyTable[slot].frameCounter = n - 1; }
    static int Projectiles() {
        int n = 0;
        for (const ObjectRecord& o : ProjectileObjectTable) n += o.state != 0;
        return n;
    }
};

TEST_F(WalkerTest, TheFivePiecesStandInTheirFixedSlotsWithTheirKindsAndContact) {
    int16_t anchor = Place();
    Frame();
    const ObjectRecord& a = EnemyTable[anchor];
    EXPECT_EQ(a.state, 2);
    EXPECT_DOUBLE_EQ(a.y, 287);
    EXPECT_EQ(a.viewMarginX, 400);
    EXPECT_EQ(a.viewMarginY, 600);
    EXPECT_EQ(a.contactMode, 0);
    struct Piece {
        int slot;
        int32_t kind;
        int32_t life;
        int16_t contact;
        double dx, dy;
    };
    const Piece pieces[] = {
        {kTurretA, 12, 1, 0, -35, -84}, {kLegA, 13, 1, 4, -48, -26}, {kCore, 14, 4200, 3, 0, -135},
        {kLegB, 15, 1, 4, -48, -26},    {kTurretB, 16, 1, 0, -35, -84},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.slot);
        const ObjectRecord& o = EnemyTable[p.slot];
        EXPECT_EQ(o.state, 2);
        EXPECT_EQ(o.kind, p.kind);
        EXPECT_EQ(o.ownerSlot, anchor);
        EXPECT_EQ(o.life, p.life);
        EXPECT_EQ(o.scoreValue, p.life);
        EXPECT_EQ(o.contactMode, p.contact);
        EXPECT_DOUBLE_EQ(o.linkOffsetX, p.dx);
        EXPECT_DOUBLE_EQ(o.linkOffsetY, p.dy);
    }
    // Only the core's circles hurt: its body stops shots unharmed, the shins are solid.
    EXPECT_EQ(EnemyTable[kCore].bodyTakesDamage, 0);
    EXPECT_EQ(EnemyTable[kCore].hitRadius[0], 70);
    EXPECT_EQ(EnemyTable[kLegA].partsB[0].hitMode, 2);
    EXPECT_EQ(EnemyTable[kLegB].partsB[0].hitMode, 2);
    EXPECT_EQ(BossGaugeMax[0], 4200);
    EXPECT_EQ(BossGaugeValue[0], 4200);
    // In view from the first frame: the boss block is held.
    EXPECT_EQ(BossEngaged, 1);
    EXPECT_EQ(BossState, 1);
}

TEST_F(WalkerTest, AnAnchorInsideItsOwnPieceBlockFreesItselfAndMakesNoPieces) {
    for (int i = 0; i < 80; ++i) EnemyTable[i].state = 2, EnemyTable[i].kind = 3;
    int16_t anchor = Place();
    ASSERT_EQ(anchor, 80);
    UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
    EXPECT_EQ(EnemyTable[anchor].state, 0);
    EXPECT_EQ(EnemyTable[kCore].state, 0);
    EXPECT_EQ(EnemyTable[kTurretB].state, 0);
}

TEST_F(WalkerTest, APieceWithoutAnOwnerFreesItself) {
    for (int16_t kind : {12, 13, 14, 15, 16}) {
        SCOPED_TRACE(kind);
        InitObjectAt(EnemyTable, 5, kind, 100, 100);
        Frame();
        EXPECT_EQ(EnemyTable[5].state, 0);
    }
}

TEST_F(WalkerTest, PiecesWaitAtTheOriginUntilTheWalkerIsFirstInView) {
    ScrollX = -3000;  // the view at x 3000 to 3640: the walker lies 2500 px to its left
    int16_t anchor = Place();
    Frame(5);
    EXPECT_DOUBLE_EQ(EnemyTable[anchor].x, 500);
    EXPECT_DOUBLE_EQ(EnemyTable[kCore].x, 0);
    EXPECT_DOUBLE_EQ(EnemyTable[kCore].y, 0);
    EXPECT_EQ(BossEngaged, 0);
    ScrollX = 0;
    Frame();
    EXPECT_DOUBLE_EQ(EnemyTable[kCore].x, EnemyTable[anchor].x);
    EXPECT_EQ(BossEngaged, 1);
}

TEST_F(WalkerTest, TheKeepAwayDistanceIs400For101FramesAnd360For99) {
    int16_t anchor = Place();
    Frame();
    int at400 = 0, at360 = 0;
    for (int n = 1000; n < 1200; ++n) {
        CountNext(anchor, n);
        Frame();
        (EnemyTable[anchor].workA == 0 ? at400 : at360)++;
        if (n == 1100) {
            EXPECT_EQ(EnemyTable[anchor].workA, 0);
        }
        if (n == 1101) {
            EXPECT_EQ(EnemyTable[anchor].workA, 1);
        }
    }
    EXPECT_EQ(at400, 101);
    EXPECT_EQ(at360, 99);

    // The craft 380 px away is near at 400 and far at 360: the walker backs off, then comes on,
    // each time as a foot comes down.
    struct Case {
        int32_t count;
        double speed;
    };
    for (Case c : {Case{1050, -1.8}, Case{1150, 1.8}}) {
        SCOPED_TRACE(c.count);
        PlayerState.x = EnemyTable[anchor].x - 380;
        EnemyTable[anchor].speed = 0;
        EnemyTable[anchor].workB = 0;
        EnemyTable[anchor].pauseTimer = 0;
        EnemyTable[kLegA].angle = 4;
        StartScreenShake(4);
        CountNext(anchor, c.count);
        Frame();
        EXPECT_DOUBLE_EQ(EnemyTable[anchor].speed, c.speed);
    }
}

TEST_F(WalkerTest, BetweenFootfallsTheSpeedHoldsAndTheBarrageStopsItAtTheNext) {
    int16_t anchor = Place();
    Frame();
    ObjectRecord& a = EnemyTable[anchor];
    PlayerState.x = a.x - 380;
    // No foot down, no shake: the speed stays whatever the distance says.
    a.speed = 1.8;
    a.workB = 0;
    EnemyTable[kLegA].angle = 50;
    EnemyTable[kLegB].angle = 142;
    CountNext(anchor, 1050);
    Frame();
    EXPECT_DOUBLE_EQ(a.speed, 1.8);
    // In turret B's barrage a footfall stops it.
    a.workB = 4;
    EnemyTable[kLegA].angle = 2;
    StartScreenShake(4);
    CountNext(anchor, 1050);
    Frame();
    EXPECT_DOUBLE_EQ(a.speed, 0);
}

TEST_F(WalkerTest, EachStepSoundsAndEachFootfallShakesTheGround) {
    PlayerState.x = -2000;  // far: the walker keeps coming
    int16_t anchor = Place(14);
    Frame();
    // Walking frames (the anchor moved) counted at each step sound.
    std::vector<int> steps;
    int walking = 0;
    int landings = 0;
    for (int f = 0; f < 300; ++f) {
        Frame();
        if (EnemyTable[anchor].vx != 0) ++walking;
        if (SeRequest[21]) steps.push_back(walking);
        if (SeRequest[22]) {
            // The shake starts at 16 frames and counts once on the same frame; the walker stands
            // through its first frames.
            EXPECT_EQ(ScreenShake.duration, 16);
            EXPECT_EQ(ScreenShake.counter, 1);
            ++landings;
        }
    }
    // Leg B turns at its end a frame after leg A starts, so the two pass upright a frame apart;
    // each leg passes upright once a swing: 96 frames of travel and one frame at the turn.
    ASSERT_GE(steps.size(), 4u);
    for (size_t i = 2; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 2], 97);
    EXPECT_GE(landings, 2);
    EXPECT_LT(walking, 300);
}

TEST_F(WalkerTest, AtAStopMarkerTheWalkerStands16FramesAndNeverCrossesIt) {
    PlayerState.x = -4000;  // far to the left: it walks left into the marker at column 2
    int16_t anchor = Place(5);
    Frame();
    double leftmost = 1e9;
    int arrived = -1;
    for (int f = 0; f < 600; ++f) {
        Frame();
        leftmost = std::min(leftmost, EnemyTable[anchor].x);
        if (arrived < 0 && EnemyTable[anchor].x < 120) arrived = f;
        if (arrived >= 0 && f == arrived + 1) {
            EXPECT_EQ(EnemyTable[anchor].pauseTimer, 15);
        }
    }
    ASSERT_GE(arrived, 0);
    // The marker's cell spans x 80 to 120.
    EXPECT_GE(leftmost, 80);
    EXPECT_LT(EnemyTable[anchor].x, 120);
}

TEST_F(WalkerTest, TurretAChargesOnlyInItsWindowAndNeverInTheQuietStart) {
    int16_t anchor = Place();
    Frame();
    std::vector<int> charges;
    for (int n = 0; n < 1600; ++n) {
        EnemyTable[kTurretA].partsB[0].command = 0;
        CountNext(anchor, n);
        Frame();
        // A command of 40 has charged one frame when the cannon has run.
        if (EnemyTable[kTurretA].partsB[0].command == 39) charges.push_back(n);
    }
    // NORMAL at rank 0: every 545 frames at 145, 327 and 509; 145 lies in the quiet start and
    // 1235 beyond the window.
    EXPECT_EQ(charges, (std::vector<int>{327, 509, 690, 872, 1054}));
}

TEST_F(WalkerTest, TurretBAimsThreeChargesThenFiresItsBarrageInFourWindows) {
    int16_t anchor = Place();
    Frame();
    std::vector<int> charges, barrage;
    for (int n = 0; n < 1600; ++n) {
        EnemyTable[kTurretB].partsB[0].command = 0;
        int before = Projectiles();
        CountNext(anchor, n);
        Frame();
        if (EnemyTable[kTurretB].partsB[0].command == 39) charges.push_back(n);
        if (Projectiles() > before && n > 1000) barrage.push_back(n);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        // the turret runs after the anchor's own step
        if (n > 1000) {
            EXPECT_EQ(EnemyTable[anchor].workB, 4) << n;
        }
    }
    EXPECT_EQ(charges, (std::vector<int>{570, 660, 765}));
    std::vector<int> expected;
    for (int lo : {1200, 1300, 1400, 1500}) {
        for (int m = lo + 1; m < lo + 80; ++m) {
            if (m % 12 == 3) expected.push_back(m);
        }
    }
    EXPECT_EQ(barrage, expected);
}

TEST_F(WalkerTest, TheMarkersShowNothingFor90FramesThenBlinkAndVanishAfter240) {
    int16_t anchor = Place();
    (void)anchor;
    std::vector<int32_t> frames;
    int freedAt = -1;
    for (int f = 1; f <= 260 && freedAt < 0; ++f) {
        Frame();
        const PartRecord& m = EnemyTable[kTurretB].partsB[1];
        if (m.state == 0) freedAt = f;
        frames.push_back(m.frame);
    }
    // Set up on the walker's first frame, a marker counts from its second: 90 frames of the empty
    // picture, then 0, 1, 2 every 10 frames, and gone on the frame its count passes 240.
    EXPECT_EQ(frames[89], 3);
    EXPECT_EQ(frames[90], 0);
    EXPECT_EQ(frames[100], 1);
    EXPECT_EQ(frames[110], 2);
    EXPECT_EQ(frames[120], 0);
    EXPECT_EQ(freedAt, 242);
    EXPECT_DOUBLE_EQ(EnemyTable[kTurretB].partsB[1].x, EnemyTable[anchor].x - 180);
}

TEST_F(WalkerTest, TheCoresDeathFoldsTheWalkerDownAndClearsTheStage) {
    int16_t anchor = Place();
    Frame(30);
    uint32_t before = GameRandState();
    EnemyTable[kCore].life = -5;
    EnemyTable[kCore].state = 3;
    int frames = 0;
    bool turretsGone = false;
    // Every 12th count of the dying anchor from 0 on: r1 % 200 then r2 % 235, a medium explosion
    // centred at (core x + r2 - 117, core y + r1 - 100), the anchor's draws coming first in its frame.
    int pairs = 0, pairsAtTheirPoint = 0;
    while (StageCleared == 0 && frames < 3000) {
        uint32_t s1 = GameRandState() * 214013u + 2531011u;
        uint32_t s2 = s1 * 214013u + 2531011u;
        int r1 = static_cast<int>((s1 >> 16) & 0x7FFF) % 200;
        int r2 = static_cast<int>((s2 >> 16) & 0x7FFF) % 235;
        double centreX = EnemyTable[kCore].x + r2 - 117;
        double centreY = EnemyTable[kCore].y + r1 - 100;
        std::memset(EffectTable, 0, sizeof EffectTable);
        Frame();
        ++frames;
        const ObjectRecord& a = EnemyTable[anchor];
        if (a.state == 4 && a.frameCounter < 999 && a.frameCounter % 12 == 0) {
            ++pairs;
            for (const EffectRecord& e : EffectTable) {
                if (e.state != 0 && e.kind == 1 && e.x == centreX && e.y == centreY) {
                    ++pairsAtTheirPoint;
                    break;
                }
            }
        }
        if (frames == 1) {
            EXPECT_EQ(EnemyTable[anchor].state, 3);
            EXPECT_EQ(BossGaugeValue[0], -5);
        }
        if (frames == 2) {
            turretsGone = EnemyTable[kTurretA].state == 0 && EnemyTable[kTurretB].state == 0;
            EXPECT_EQ(EnemyTable[kLegA].state, 4);
            EXPECT_EQ(EnemyTable[kLegB].state, 4);
        }
        if (StageCleared == 0) {
            EXPECT_NE(SeRequest[11], 1);
        }
    }
    EXPECT_TRUE(turretsGone);
    EXPECT_GT(pairs, 15);
    EXPECT_EQ(pairsAtTheirPoint, pairs);
    EXPECT_EQ(StageCleared, 1);
    EXPECT_EQ(BossState, -1);
    EXPECT_EQ(SeRequest[11], 1);
    EXPECT_EQ(ScreenShake.duration, 60);
    EXPECT_EQ(EnemyTable[anchor].frameCounter, 999);
    EXPECT_EQ(EnemyTable[anchor].state, 4);
    EXPECT_EQ(EnemyTable[kCore].state, 4);
    EXPECT_EQ(EnemyTable[kCore].frame, 2);
    EXPECT_EQ(EnemyTable[kCore].angle, 768);
    EXPECT_EQ(EnemyTable[kLegA].state, 0);
    EXPECT_EQ(EnemyTable[kLegB].state, 0);
    // Measured: the angles arrive on these frames from the walker's stance after 30 frames.
    EXPECT_EQ(frames, kDeathFrames);
    EXPECT_EQ(DrawsBetween(before, GameRandState()), kDeathDraws);
    // Nothing more happens afterwards.
    uint32_t after = GameRandState();
    Frame(50);
    EXPECT_EQ(GameRandState(), after);
    EXPECT_EQ(EnemyTable[kCore].state, 4);
}

// The death's counts run from the anchor's own state 3: a kill that lands while the walk's count
// happens to read 999 neither blows up the core's wreck nor takes leg B away on the kill frame.
TEST_F(WalkerTest, AKillOnTheWalksCount999StillRunsTheWholeDeath) {
    int16_t anchor = Place();
    Frame(30);
    EnemyTable[kCore].life = -5;
    EnemyTable[kCore].state = 3;
    CountNext(anchor, 999);
    Frame();
    EXPECT_EQ(EnemyTable[anchor].state, 3);
    EXPECT_EQ(EnemyTable[kCore].frame, 1);
    EXPECT_EQ(EnemyTable[kLegB].state, 4);
    int frames = 1;
    bool legsUntilTheEnd = true, intactUntilTheEnd = true;
    while (StageCleared == 0 && frames < 3000) {
        Frame();
        ++frames;
        if (StageCleared == 0) {
            legsUntilTheEnd = legsUntilTheEnd && EnemyTable[kLegA].state == 4 && EnemyTable[kLegB].state == 4;
            intactUntilTheEnd = intactUntilTheEnd && EnemyTable[kCore].frame == 1;
        }
    }
    EXPECT_TRUE(legsUntilTheEnd);
    EXPECT_TRUE(intactUntilTheEnd);
    EXPECT_EQ(StageCleared, 1);
    EXPECT_EQ(EnemyTable[kCore].frame, 2);
    EXPECT_EQ(EnemyTable[kLegA].state, 0);
    EXPECT_EQ(EnemyTable[kLegB].state, 0);
}

}  // namespace
