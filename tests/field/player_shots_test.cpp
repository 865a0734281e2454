/*
 * Drives the player's shots from the fire control through flight, collision and burst to the draw
 * calls, on a faked platform and small text maps. The tests write the global player state, timers
 * and shot pool directly, run one step at a time and compare positions, angles and cells with
 * worked numbers. A slot's state runs from 0 (free) through 1 (just spawned) and 2 (flying) to 3
 * (bursting) and back to 0. Because the pool and the player state are globals, the base fixture
 * has to clear them before each test, and the derived fixtures add their own setup after it.
 */
#include "field/player_shots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/text_map.h"

namespace {

// Base fixture: an open one-cell map, an empty pool and a player at (100, 200). The expected
// muzzle positions below are worked from that point, so moving it changes numbers throughout.
class PlayerShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected flight paths are read from SineTable and CosineTable as well, so the tables
        // must be filled before any shot is spawned or checked.
        BuildTrigTables();
        std::memset(PlayerShotTable, 0, sizeof PlayerShotTable);
        PlayerState = PlayerStateRecord{};
        PlayerState.x = 100;
        PlayerState.y = 200;
        ScrollX = 0;
        ScrollY = 0;
        std::memset(SeRequest, 0, sizeof SeRequest);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        std::memset(EffectTable, 0, sizeof EffectTable);
        // The warp test raises this and nothing here puts StageNumber back, so clearing it keeps a
        // warp from shifting the shots of a later test.
        WarpActive = 0;
        LoadTextMap({"."});
    }

    // Fires the unit once, as the fire control does when its timers allow.
    void Fire(int16_t unit, int16_t power = 0, int16_t aim = 0) {
        // Unit, power and aim have to be in place before FireCurrentWeapon reads them. A hold
        // timer of 1 and a cooldown of 0 are the least that lets it fire, so a call that yields no
        // shot means no slot was found.
        PlayerState.currentWeapon = unit;
        PlayerState.weaponPower[unit] = power;
        PlayerState.aimAngle = aim;
        PlayerState.fireHoldTimer = 1;
        PlayerState.fireCooldown = 0;
        FireCurrentWeapon();
    }

    // Marks slots as flying (2) rather than just spawned (1), so that JustFired reports the new
    // shots alone.
    void Occupy(const std::set<int>& slots) {
        for (int s : slots) PlayerShotTable[s].state = 2;
    }

    // Holds only until the next UpdatePlayerShots, which moves a new shot from state 1 to 2.
    std::set<int> JustFired() const {
        std::set<int> out;
        for (int s = 0; s < kPlayerShotCount; ++s)
            if (PlayerShotTable[s].state == 1) out.insert(s);
        return out;
    }

    // A free-standing shot, as SpawnPlayerShot leaves it, in open space.
    PlayerShotRecord& Shot(int16_t slot, int16_t kind, int16_t angle, int16_t level, double x, double y) {
        // The returned reference is to the pool record itself, so it shows later updates and also
        // whatever overwrites the slot. The slot must lie within 0 to 27, since the spawn ignores
        // others while the indexing does not.
        SpawnPlayerShot(slot, kind, angle, level, x, y);
        return PlayerShotTable[slot];
    }
};

// Both ends are included: Range(0, 6) gives seven slots.
std::set<int> Range(int first, int last) {
    std::set<int> out;
    for (int i = first; i <= last; ++i) out.insert(i);
    return out;
}

TEST_F(PlayerShotsTest, EachUnitFiresOnlyIntoItsOwnSlots) {
    struct Case {
        const char* what;
        int16_t unit;
        std::set<int> occupied;
        std::set<int> fired;
        int32_t cooldown;
    };
    // Spread needs a whole group of seven free (0-6, 7-13, 14-20 or 21-27), so one occupied slot
    // rules out its group. A grenade needs its own slot and the one four up for its blast: with 0
    // and 5 taken, slot 0 is busy, slot 1 would need 5, and slot 2 with 6 is the first pair that
    // fits.
    const Case cases[] = {
        {"normal: first free of 0-5", 0, {0, 1}, {2}, 4},
        {"normal: 0-5 full", 0, Range(0, 5), {}, 4},
        {"spread: first group", 1, {}, Range(0, 6), 11},
        {"spread: a grenade in slot 2 leaves 7-13", 1, {2}, Range(7, 13), 11},
        {"spread: last group", 1, {3, 10, 17}, Range(21, 27), 11},
        {"spread: every group broken", 1, {2, 9, 16, 27}, {}, 11},
        {"grenade: slot and slot + 4 free", 2, {0, 5}, {2}, 12},
        {"grenade: every blast slot taken", 2, Range(4, 7), {}, 12},
        {"homing: first free of 0-19", 3, Range(0, 18), {19}, 3},
        {"homing: 0-19 full", 3, Range(0, 19), {}, 3},
        {"crawler: any slot", 4, Range(0, 26), {27}, 4},
        {"crawler: pool full", 4, Range(0, 27), {}, 4},
    };
    for (const Case& c : cases) {
        // Each case leaves shots, a cooldown and a sound request behind; without a fresh setup
        // they would count toward the next case.
        SetUp();
        Occupy(c.occupied);
        Fire(c.unit);
        EXPECT_EQ(JustFired(), c.fired) << c.what;
        // The cooldown runs whether or not a slot was found; the sound only when something fired.
        EXPECT_EQ(PlayerState.fireCooldown, c.cooldown) << c.what;
        EXPECT_EQ(SeRequest[c.unit + 1], c.fired.empty() ? 0 : 1) << c.what;
    }
}

// Checks the two gates one at a time. FireCurrentWeapon leaves a running cooldown at 1, so
// counting it down is not its job, and a refused shot does not start a new cooldown.
TEST_F(PlayerShotsTest, NothingFiresWhileTheHoldTimerIsOutOrTheCooldownRuns) {
    PlayerState.fireHoldTimer = 0;
    FireCurrentWeapon();
    EXPECT_TRUE(JustFired().empty());
    EXPECT_EQ(PlayerState.fireCooldown, 0);
    PlayerState.fireHoldTimer = 5;
    PlayerState.fireCooldown = 1;
    FireCurrentWeapon();
    EXPECT_TRUE(JustFired().empty());
    EXPECT_EQ(PlayerState.fireCooldown, 1);
}

// The power picks the level in steps of 25: 49 still gives 1, 75 gives 3 and 100 gives 4. Unit 4
// fires kind 5, because kind 4 is the grenade's blast.
TEST_F(PlayerShotsTest, ShotStartsAtTheMuzzleWithTheUnitsKindAndLevel) {
    // The expected height follows from these two: 200 - 2 + 3 + 1 = 202.
    PlayerState.crouch = 3;
    PlayerState.landBounce = 1;
    struct Case {
        int16_t unit;
        int16_t power;
        int32_t kind, level;
        double muzzleX;
        int16_t frame;
    };
    for (Case c : {Case{0, 0, 0, 0, 125, 4}, Case{2, 49, 2, 1, 125, 4}, Case{3, 75, 3, 3, 127, 4},
                   Case{4, 100, 5, 4, 129, 0}}) {
        // Emptying the pool makes every unit land in slot 0, where the checks look.
        std::memset(PlayerShotTable, 0, sizeof PlayerShotTable);
        Fire(c.unit, c.power);
        const PlayerShotRecord& s = PlayerShotTable[0];
        EXPECT_EQ(s.state, 1) << c.unit;
        EXPECT_EQ(s.kind, c.kind) << c.unit;
        EXPECT_EQ(s.level, c.level) << c.unit;
        // Straight ahead from the craft's centre, raised 2 and lowered by crouch and bounce.
        EXPECT_EQ(s.x, c.muzzleX) << c.unit;
        EXPECT_EQ(s.y, 202.0) << c.unit;
        EXPECT_EQ(s.x0, s.x);
        EXPECT_EQ(s.y0, s.y);
        EXPECT_EQ(s.frame, c.frame) << c.unit;
        EXPECT_EQ(s.slowAge, 0);
        EXPECT_EQ(s.scale, 1.0);
    }
}

TEST_F(PlayerShotsTest, SpreadFansSevenPelletsFromOnePoint) {
    Fire(1, 50, 16);
    // The pellets alternate around the aim in steps of 32, wrapped into 0 to 1023. With aim 16,
    // pellet 1 is 16 - 32 = -16, stored as 1008, and pellet 5 is 16 - 96 = -80, stored as 944.
    const int16_t expected[7] = {16, 1008, 48, 976, 80, 944, 112};
    for (int j = 0; j < 7; ++j) {
        const PlayerShotRecord& s = PlayerShotTable[j];
        EXPECT_EQ(s.angle, expected[j]) << j;
        EXPECT_EQ(s.angle0, expected[j]) << j;
        EXPECT_EQ(s.level, 2);
        EXPECT_EQ(s.x0, PlayerShotTable[0].x0);
        EXPECT_EQ(s.y0, PlayerShotTable[0].y0);
    }
}

// Dirties fields that other kinds and states use, then spawns over them. A field left over would
// matter: a stale exploded flag, for one, would suit a grenade that has already released its
// blast.
TEST_F(PlayerShotsTest, SpawnOverwritesWhateverTheSlotHeld) {
    PlayerShotRecord& s = PlayerShotTable[9];
    s.state = 3;
    s.exploded = 1;
    s.bigBurst = 1;
    s.homingMode = 2;
    s.targetX = 5;
    s.additive = 1;
    s.age = 77;
    SpawnPlayerShot(9, 3, 100, 2, 10, 20);
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.exploded, 0);
    EXPECT_EQ(s.bigBurst, 0);
    EXPECT_EQ(s.homingMode, 0);
    EXPECT_EQ(s.targetX, 0.0);
    EXPECT_EQ(s.additive, 0);
    EXPECT_EQ(s.age, 0);
    EXPECT_FALSE(IsPlayerShotFree(9));
    EXPECT_TRUE(IsPlayerShotFree(10));
    // Slots outside the pool name nothing.
    SpawnPlayerShot(28, 0, 0, 0, 0, 0);
    SpawnPlayerShot(-1, 0, 0, 0, 0, 0);
    EXPECT_FALSE(IsPlayerShotFree(28));
}

TEST_F(PlayerShotsTest, NormalShotFliesStraightAtItsLevelsSpeedUntilItLeavesTheScreen) {
    // Level 3: speed 17, radius 8, damage 14.
    PlayerShotRecord& s = Shot(0, 0, 0, 3, 125, 202);
    std::vector<int16_t> frames;
    int updates = 0;
    // The cap ends the loop if the shot is never freed; the exact count is checked afterwards.
    while (s.state != 0 && updates < 100) {
        UpdatePlayerShots();
        ++updates;
        // The update that frees the shot is left out of the position checks and of the frame list.
        if (s.state == 0) break;
        EXPECT_EQ(s.state, 2);
        EXPECT_EQ(s.x, 125.0 + 17 * updates) << updates;
        EXPECT_EQ(s.y, 202.0);
        frames.push_back(s.frame);
    }
    EXPECT_EQ(s.radius, 8);
    EXPECT_EQ(s.damage, 14);
    // 125 + 17 * 33 = 686 lies past the screen's 680-pixel margin: freed at the next update.
    EXPECT_EQ(updates, 34);
    // From age 1 on the cell is 4 + (age / 3) % 4: ages 1 and 2 give 4, age 3 gives 5, age 11
    // gives 7 and age 12 wraps back to 4.
    const std::vector<int16_t> firstFrames = {4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 4, 4};
    EXPECT_EQ(std::vector<int16_t>(frames.begin(), frames.begin() + 13), firstFrames);
}

// A shot past the margin is kept until slowAge reaches 4, the same count at which the draw stops
// showing the flash. slowAge rises on every second update, so the shot lasts seven updates and
// goes in the eighth.
TEST_F(PlayerShotsTest, ShotFiredBeyondTheEdgeShowsItsFlashBeforeItGoes) {
    PlayerShotRecord& s = Shot(0, 0, 0, 0, 700, 202);
    for (int update = 1; update <= 7; ++update) {
        UpdatePlayerShots();
        EXPECT_EQ(s.state, 2) << update;
        EXPECT_EQ(s.x, 700.0 + 11 * update);
        EXPECT_EQ(s.slowAge, update / 2);
    }
    UpdatePlayerShots();
    EXPECT_EQ(s.slowAge, 4);
    EXPECT_EQ(s.state, 0);
}

TEST_F(PlayerShotsTest, SpreadPelletsKeepTheirAngles) {
    Fire(1, 100, 0);
    UpdatePlayerShots();
    // Level 4: speed 15; pellet 1 flies at angle -32.
    EXPECT_EQ(PlayerShotTable[0].x, 125.0 + 15);
    // Angle -32 is looked up as 992, since the tables are indexed by the wrapped angle. The start
    // height is 198 because this player neither crouches nor bounces.
    EXPECT_EQ(PlayerShotTable[1].x, 125.0 + CosineTable[992] * 15);
    EXPECT_EQ(PlayerShotTable[1].y, 198.0 + SineTable[992] * 15);
    EXPECT_EQ(PlayerShotTable[1].radius, 5);
    EXPECT_EQ(PlayerShotTable[1].damage, 8);
}

TEST_F(PlayerShotsTest, GrenadeFallsAlongAnArcAndPointsAlongIt) {
    PlayerShotRecord& s = Shot(0, 2, 0, 0, 100, 100);
    // The single-precision value nearest 0.15, widened to double. A plain 0.15 would fail the
    // exact comparison with vy.
    const double g = 0.15000000596046448;
    UpdatePlayerShots();
    EXPECT_EQ(s.x, 107.0);
    EXPECT_EQ(s.y, 100.0);
    EXPECT_EQ(s.vy, g);
    EXPECT_EQ(s.angle, 3);  // atan(0.15 / 7) in 1024ths of a turn
    for (int n = 2; n <= 20; ++n) {
        UpdatePlayerShots();
        EXPECT_EQ(s.x, 100.0 + 7 * n);
        // The shot moves by the old vy before gravity is added, so the first update does not drop
        // it at all. After n updates it has fallen g * (0 + 1 + ... + (n - 1)); for n = 3 that is
        // 3g. The sum builds up rounding, hence the looser comparison.
        EXPECT_DOUBLE_EQ(s.y, 100.0 + g * (n - 1) * n / 2) << n;
    }
    EXPECT_EQ(s.angle, AngleBetween(0, 0, 7, 20 * g));
    EXPECT_EQ(s.radius, 5);
    // The grenade itself carries no damage; its blast does.
    EXPECT_EQ(s.damage, 0);
}

// Depends on the pass running up the slots: the blast is written to slot 1 + 4 = 5 while slot 1 is
// handled, and slot 5 is then reached in the same pass. Whatever flew there is overwritten.
TEST_F(PlayerShotsTest, GrenadeThatEndsReleasesItsBlastFourSlotsUpInTheSamePass) {
    PlayerShotRecord& g = Shot(1, 2, 0, 2, 300, 200);
    UpdatePlayerShots();
    // Another unit's shot flies in the blast's slot.
    PlayerShotRecord& other = Shot(5, 0, 0, 0, 50, 50);
    g.state = 3;  // as a hit in the collision step leaves it
    UpdatePlayerShots();
    EXPECT_EQ(g.exploded, 1);
    EXPECT_EQ(g.state, 3);
    EXPECT_EQ(g.frame, 8);
    const PlayerShotRecord& b = PlayerShotTable[5];
    EXPECT_EQ(&b, &other);
    EXPECT_EQ(b.kind, 4);
    EXPECT_EQ(b.level, 2);
    EXPECT_EQ(b.x, 307.0);
    EXPECT_EQ(b.y, 200.0);
    // Its first update ran in this pass: age 4 + 1, scale 0.2 + 0.16.
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(b.age, 5);
    EXPECT_EQ(b.radius, 18);
    EXPECT_EQ(b.damage, 8);
    EXPECT_EQ(b.additive, 1);
    // Only once.
    UpdatePlayerShots();
    // A second release would have respawned the blast and put its age back to 5.
    EXPECT_EQ(b.age, 6);
}

// The radius follows the scale at about fifty to one, kept as a whole number: level 0 goes from
// 0.2 to 0.3 in its first update and shows 15. It then holds its full size until age 20, where the
// slot is freed.
TEST_F(PlayerShotsTest, BlastGrowsToItsLevelsSizeAndFreesItselfInItsSixteenthUpdate) {
    struct Case {
        int16_t level;
        std::vector<int16_t> radius;
        int16_t damage;
    };
    const Case cases[] = {
        {0, {15, 20, 25, 30, 35, 40, 44, 49, 54, 54, 54, 54, 54, 54, 54, 54}, 6},
        {4, {21, 32, 43, 54, 65, 76, 87, 98, 109, 120, 120, 120, 120, 120, 120, 120}, 10},
    };
    for (const Case& c : cases) {
        PlayerShotRecord& b = Shot(5, 4, 0, c.level, 300, 200);
        // Sets by hand what a grenade's release gives its blast. Age starts at 4, so sixteen
        // updates end at 20, and a slowAge of 100 is past the limit for a muzzle flash.
        b.additive = 1;
        b.age = 4;
        b.frame = 0;
        b.scale = 0.2;
        b.slowAge = 100;
        std::vector<int16_t> radius;
        for (int update = 1; update <= 16; ++update) {
            // A hit leaves it in state 3; it carries on regardless.
            if (update == 3) b.state = 3;
            UpdatePlayerShots();
            radius.push_back(b.radius);
            EXPECT_EQ(b.state, update < 16 ? 2 : 0) << update;
            // Ages 5 to 7 show cell 0, age 8 cell 1, and age 20 leaves 4 in the freed record.
            EXPECT_EQ(b.frame, (b.age) / 4 - 1) << update;
        }
        EXPECT_EQ(radius, c.radius) << c.level;
        EXPECT_EQ(b.age, 20);
        EXPECT_EQ(b.damage, c.damage);
        EXPECT_EQ(b.slowAge, 100);
    }
}

// homingMode 1 means waiting for a target and 2 means one has been offered. An update uses the
// offer up and returns to 1, so the target must be offered again every frame for the turn to go
// on.
TEST_F(PlayerShotsTest, HomingShotFliesStraightUntilOfferedATargetThenTurnsTowardIt) {
    PlayerShotRecord& s = Shot(0, 3, 0, 1, 100, 100);
    UpdatePlayerShots();
    EXPECT_EQ(s.homingMode, 1);
    EXPECT_EQ(s.x, 105.0);
    UpdatePlayerShots();
    EXPECT_EQ(s.x, 110.0);
    EXPECT_EQ(s.angle, 0);
    // The collision step offers a point straight below; the shot turns by level + 7 a frame.
    for (int n = 1; n <= 3; ++n) {
        s.homingMode = 2;
        s.targetX = s.x;
        s.targetY = s.y + 200;
        // Saved before the update because the shot turns first and then moves along the new angle:
        // the first step already uses 8, not 0.
        double x = s.x;
        double y = s.y;
        UpdatePlayerShots();
        EXPECT_EQ(s.angle, 8 * n);
        EXPECT_EQ(s.x, x + CosineTable[8 * n] * 5);
        EXPECT_EQ(s.y, y + SineTable[8 * n] * 5);
        EXPECT_EQ(s.homingMode, 1);
    }
    // Without a new offer it keeps its heading.
    UpdatePlayerShots();
    EXPECT_EQ(s.angle, 24);
}

TEST_F(PlayerShotsTest, CrawlerInTheOpenFliesStraightAndVanishesAfterThirtyTwoFrames) {
    Fire(4, 25);
    PlayerShotRecord& s = PlayerShotTable[0];
    for (int age = 1; age <= 31; ++age) {
        UpdatePlayerShots();
        EXPECT_EQ(s.state, 2) << age;
        EXPECT_EQ(s.x, 129.0 + 6.5 * age) << age;
        EXPECT_EQ(s.frame, age / 4) << age;
    }
    UpdatePlayerShots();
    EXPECT_EQ(s.state, 0);
    // Age 32 would give cell 8, but the shot is freed before its cell is stepped, so the last one
    // shown remains.
    EXPECT_EQ(s.frame, 7);
    EXPECT_EQ(s.radius, 7);
    EXPECT_EQ(s.damage, 21);
}

// The hit is set at age 1, so the cell is first + age / 3: age 2 shows the first, ages 3 to 5 the
// second. At age 12 the index moves one past the four cells in the very update that frees the
// slot.
TEST_F(PlayerShotsTest, BurstShowsFourCellsAndFreesTheSlot) {
    struct Case {
        uint8_t bigBurst;
        int16_t first;
    };
    for (Case c : {Case{0, 8}, Case{1, 12}}) {
        PlayerShotRecord& s = Shot(0, 0, 0, 0, 300, 200);
        UpdatePlayerShots();  // age 1, in flight
        s.state = 3;
        s.bigBurst = c.bigBurst;
        std::vector<int16_t> cells;
        while (s.state == 3) {
            UpdatePlayerShots();
            cells.push_back(s.frame);
        }
        // Ages 2 to 12: the cell steps on every third age.
        const std::vector<int16_t> expected = {
            c.first, static_cast<int16_t>(c.first + 1), static_cast<int16_t>(c.first + 1),
            static_cast<int16_t>(c.first + 1), static_cast<int16_t>(c.first + 2), static_cast<int16_t>(c.first + 2),
            static_cast<int16_t>(c.first + 2), static_cast<int16_t>(c.first + 3), static_cast<int16_t>(c.first + 3),
            static_cast<int16_t>(c.first + 3), static_cast<int16_t>(c.first + 4)};
        EXPECT_EQ(cells, expected) << int(c.bigBurst);
        EXPECT_EQ(s.state, 0);
        EXPECT_EQ(s.x, 311.0);  // a bursting shot stands still
    }
}

// Ageing does not look at the state, so a slot's age says nothing about a shot until a spawn has
// reset it to 0.
TEST_F(PlayerShotsTest, FreeSlotsAgeToo) {
    PlayerShotTable[20].age = 41;
    UpdatePlayerShots();
    EXPECT_EQ(PlayerShotTable[20].age, 42);
    EXPECT_EQ(PlayerShotTable[20].state, 0);
}

// The warp shifts a shot by point B minus point A, here (400, -40), on top of its normal step of
// 11.
TEST_F(PlayerShotsTest, ShotsFollowTheStageFourWarpAfterTheirMove) {
    StageNumber = 4;
    WarpPointA = MapPoint{1000, 300};
    WarpPointB = MapPoint{1400, 260};
    PlayerShotRecord& s = Shot(0, 0, 0, 0, 100, 200);
    UpdatePlayerShots();
    EXPECT_EQ(s.x, 111.0);  // no warp pending
    WarpActive = 1;
    UpdatePlayerShots();
    EXPECT_EQ(s.x, 111.0 + 11 + 400);
    EXPECT_EQ(s.y, 200.0 - 40);
    // The firing point stays where the muzzle flash was.
    EXPECT_EQ(s.x0, 100.0);
}

// Fire control: SHOT held, the unit's rate, the 11 frames after release, no re-arming while turning.
class FireControlTest : public PlayerShotsTest {
protected:
    void SetUp() override {
        // The base setup zeroes PlayerState, so it must run before the life and facing below are
        // set. Zero life would count as dead and nothing would fire.
        PlayerShotsTest::SetUp();
        const int32_t bits[kActionCount] = {1, 3, 2, 0, 4, 5, 6, 7};
        for (int a = 0; a < kActionCount; ++a) ButtonOfAction[a] = bits[a];
        std::memset(ButtonCount, 0, sizeof ButtonCount);
        PlayerState.weaponLife[0] = 10;
        PlayerState.facing = 4;
    }
    // Frames (1-based) in which the normal unit fired, SHOT held over frames [from, to].
    std::vector<int> FiringFrames(int frames, int from, int to, int turnAt = 0) {
        std::vector<int> fired;
        for (int f = 1; f <= frames; ++f) {
            ButtonCount[4] = (f >= from && f <= to) ? ButtonCount[4] + 1 : 0;
            if (turnAt && f >= turnAt) PlayerState.facing = 2;
            // Clearing the pool each frame sends every new shot to slot 0; otherwise the second
            // would go to slot 1 and be missed.
            std::memset(PlayerShotTable, 0, sizeof PlayerShotTable);
            UpdateFireControl();
            if (PlayerShotTable[0].state == 1) fired.push_back(f);
        }
        return fired;
    }
};

// The unit fires every 4 frames. SHOT last arms the hold timer in frame 9, and 11 more frames
// reach to 20, so 13 and 17 still fire but 21 does not.
TEST_F(FireControlTest, HeldShotFiresAtTheUnitsRateAndGoesOnAfterRelease) {
    EXPECT_EQ(FiringFrames(30, 1, 9), (std::vector<int>{1, 5, 9, 13, 17}));
    EXPECT_EQ(PlayerState.fireHoldTimer, 0);
}

TEST_F(FireControlTest, CraftFacingLeftFiresAsFacingRightDoes) {
    PlayerState.facing = 0;
    EXPECT_EQ(FiringFrames(30, 1, 9), (std::vector<int>{1, 5, 9, 13, 17}));
}

TEST_F(FireControlTest, TurningCraftDoesNotReArm) {
    PlayerState.facing = 2;
    EXPECT_TRUE(FiringFrames(20, 1, 20).empty());
    // The earlier call leaves the button count at 20, so frame 1 sees 21 and still fires: a held
    // button is enough, a new press is not needed. Armed last in frame 5, the timer covers up to
    // frame 16, which lets 9 and 13 fire but not 17.
    PlayerState.facing = 4;
    // Turning from frame 6 on lets the timer armed in frame 5 run out although SHOT stays held.
    EXPECT_EQ(FiringFrames(40, 1, 40, 6), (std::vector<int>{1, 5, 9, 13}));
}

// The craft's life is checked before the timers are touched, so even a held SHOT neither re-arms
// the one nor counts down the other.
TEST_F(FireControlTest, DeadCraftFiresNothingAndItsTimersStand) {
    PlayerState.weaponLife[0] = 0;
    PlayerState.fireHoldTimer = 5;
    PlayerState.fireCooldown = 2;
    ButtonCount[4] = 3;
    UpdateFireControl();
    EXPECT_EQ(PlayerState.fireHoldTimer, 5);
    EXPECT_EQ(PlayerState.fireCooldown, 2);
    EXPECT_TRUE(JustFired().empty());
}

// The step moves existing shots before it runs the fire control. In the other order the new shot
// would already have age 1 and be 11 pixels from the muzzle at the end of its first frame.
TEST_F(FireControlTest, NewShotMovesFirstInTheNextFrame) {
    ButtonCount[4] = 1;
    RunPlayerShotStep();
    EXPECT_EQ(PlayerShotTable[0].state, 1);
    EXPECT_EQ(PlayerShotTable[0].age, 0);
    double x = PlayerShotTable[0].x;
    RunPlayerShotStep();
    EXPECT_EQ(PlayerShotTable[0].x, x + 11);
}

// Shots against the collision layer: row 10 is a floor (y 400 to 440).
class ShotsOnAMapTest : public PlayerShotsTest {
protected:
    // Columns 0-19; '4' rises 20 pixels over its cell (a gentle slope), '/' rises 40.
    void Map(const std::string& row9, const std::string& row10 = std::string(20, '#')) {
        std::vector<std::string> rows(9, std::string(20, '.'));
        rows.push_back(row9);
        rows.push_back(row10);
        rows.push_back(std::string(20, '#'));
        LoadTextMap(rows, {{'4', 4}});
    }
};

TEST_F(ShotsOnAMapTest, NormalShotBurstsWhereItMeetsAWallInTheSameUpdate) {
    // A block at column 10: its middle is x 420.
    Map("..........#.........");
    PlayerShotRecord& s = Shot(0, 0, 0, 0, 350, 380);
    std::vector<double> xs;
    while (s.state == 2 || s.state == 1) {
        // The position is recorded after the update that bursts the shot too, which is why 416
        // appears twice.
        UpdatePlayerShots();
        xs.push_back(s.x);
    }
    // It enters the block; the step from 416 would cross its middle at 420: the shot stays at 416
    // and shows its first burst cell at once.
    EXPECT_EQ(xs, (std::vector<double>{361, 372, 383, 394, 405, 416, 416}));
    EXPECT_EQ(s.state, 3);
    EXPECT_EQ(s.frame, 8);
}

TEST_F(ShotsOnAMapTest, GrenadeIntoAWallReleasesItsBlastWhereItStopped) {
    Map("..........#.........");
    PlayerShotRecord& g = Shot(2, 2, 0, 1, 380, 370);
    int updates = 0;
    while (g.exploded == 0 && updates < 50) {
        UpdatePlayerShots();
        ++updates;
    }
    ASSERT_EQ(g.exploded, 1);
    EXPECT_EQ(g.state, 3);
    // 380 + 7 * 5 = 415; the next step crosses the block's middle.
    EXPECT_EQ(updates, 6);
    const PlayerShotRecord& b = PlayerShotTable[6];
    EXPECT_EQ(b.kind, 4);
    EXPECT_EQ(b.x, 415.0);
    EXPECT_EQ(b.y, g.y);
    EXPECT_EQ(b.state, 2);
    // One explosion where it stopped, and only one although the grenade goes on bursting.
    UpdatePlayerShots();
    int explosions = 0;
    for (const EffectRecord& e : EffectTable) {
        if (e.state == 0) continue;
        ++explosions;
        EXPECT_EQ(e.kind, 4);
        EXPECT_EQ(e.x, 415.0);
        EXPECT_EQ(e.y, g.y);
    }
    EXPECT_EQ(explosions, 1);
}

TEST_F(ShotsOnAMapTest, ShotFallingOntoTheFloorBursts) {
    Map("....................");
    PlayerShotRecord& s = Shot(0, 0, 256, 0, 100, 360);  // straight down at 11
    UpdatePlayerShots();
    UpdatePlayerShots();
    UpdatePlayerShots();
    EXPECT_EQ(s.state, 2);
    EXPECT_EQ(s.y, 393.0);
    UpdatePlayerShots();  // 404 lies in the floor
    EXPECT_EQ(s.state, 3);
    // As at a wall, the step that would enter the floor is not taken, so the burst shows at the
    // last free position.
    EXPECT_EQ(s.y, 393.0);
}

TEST_F(ShotsOnAMapTest, CrawlerTakesAGentleSlopeAndBurstsOnASteepOne) {
    struct Case {
        const char* what;
        std::string row9;
        int updates;      // until the slope is met
        int16_t angle;
        int32_t state;
        double x, y;      // where it is after that update
    };
    // The slopes fill column 8, x 320 to 360. The gentle line is at 400 - 20 / 2 = 390 for x 340,
    // just the crawler's height. The steep one is at 392 for x 328, still below the crawler, and
    // at 386 for x 334, above it, so that step is refused.
    const Case cases[] = {
        // The step from 334 to 340 comes down onto the slope's line at 390: it turns up-right.
        {"gentle", "........4...........", 15, 960, 2, 340, 390},
        // The steep slope's line is crossed from 328 to 334; the burst rises 4 at once.
        {"steep", "......../...........", 14, 0, 3, 328, 386},
    };
    for (const Case& c : cases) {
        SetUp();
        Map(c.row9);
        PlayerShotRecord& s = Shot(0, 5, 0, 0, 250, 390);
        s.frame = 0;
        for (int n = 1; n < c.updates; ++n) {
            UpdatePlayerShots();
            ASSERT_EQ(s.state, 2) << c.what << " " << n;
            ASSERT_EQ(s.x, 250.0 + 6 * n) << c.what;
            ASSERT_EQ(s.y, 390.0) << c.what;
        }
        UpdatePlayerShots();
        EXPECT_EQ(s.angle, c.angle) << c.what;
        EXPECT_EQ(s.state, c.state) << c.what;
        EXPECT_EQ(s.x, c.x) << c.what;
        EXPECT_EQ(s.y, c.y) << c.what;
        // Along the gentle slope it climbs at its new angle.
        if (c.state == 2) {
            EXPECT_EQ(s.vy, SineTable[960] * 6) << c.what;
        }
    }
}

// At 404 the crawler is 4 pixels inside the floor. It is raised 8 to 396 and goes on instead of
// bursting; the second update shows that it is raised once, not every frame.
TEST_F(ShotsOnAMapTest, CrawlerSunkJustIntoTheFloorStepsUpOverTheSeam) {
    Map("....................");
    PlayerShotRecord& s = Shot(0, 5, 0, 0, 100, 404);
    UpdatePlayerShots();
    EXPECT_EQ(s.state, 2);
    EXPECT_EQ(s.x, 106.0);
    EXPECT_EQ(s.y, 396.0);
    UpdatePlayerShots();
    EXPECT_EQ(s.y, 396.0);
    EXPECT_EQ(s.x, 112.0);
}

// A crawler's burst climbs 4 pixels per update, starting in the one that meets the block: 380,
// 376, 372. A normal shot's burst stays put.
TEST_F(ShotsOnAMapTest, CrawlerIntoABlockBurstsAndItsBurstRises) {
    Map("..........#.........");
    PlayerShotRecord& s = Shot(0, 5, 0, 4, 390, 380);  // level 4: speed 8
    s.frame = 0;
    UpdatePlayerShots();
    UpdatePlayerShots();
    UpdatePlayerShots();
    EXPECT_EQ(s.x, 414.0);
    UpdatePlayerShots();  // 414 to 422 crosses the block's middle
    EXPECT_EQ(s.state, 3);
    EXPECT_EQ(s.x, 414.0);
    EXPECT_EQ(s.y, 376.0);
    UpdatePlayerShots();
    EXPECT_EQ(s.y, 372.0);
}

// Drawing: the shot's cell where it flies, the muzzle flash where it was fired.
class DrawPlayerShotsTest : public PlayerShotsTest {
protected:
    void SetUp() override {
        PlayerShotsTest::SetUp();
        fake::Reset();
        // Gives each cell a number that spells out its place: 1036 is kind 0, level 2 (2 * 16),
        // cell 4, and 1400 is kind 4, level 0, cell 0.
        for (int k = 0; k < kPlayerShotKinds; ++k)
            for (int l = 0; l < kPlayerShotLevels; ++l)
                for (int f = 0; f < kPlayerShotFrames; ++f) PlayerShotImageTable[k][l][f] = 1000 + k * 100 + l * 16 + f;
        // The scroll is added to world positions, so a shot at (300, 200) is drawn at (200, 190).
        ScrollX = -100;
        ScrollY = -10;
    }
    // Logs only while drawing, so calls made during setup or updates do not get into the compared
    // list.
    std::vector<std::string> Draw() {
        fake::calls.clear();
        fake::logging = true;
        DrawPlayerShots();
        fake::logging = false;
        return fake::calls;
    }
};

// The shot is drawn first and the flash after it, on top. The flash stays at the firing point
// while the shot has moved on by 15.
TEST_F(DrawPlayerShotsTest, FreshShotShowsOnlyItsFlashThenBoth) {
    Shot(3, 0, 0, 2, 300, 200);
    EXPECT_EQ(Draw(), (std::vector<std::string>{"DrawImageRotated 200 190 1.000000 0.000000 1032 1 0"}));
    UpdatePlayerShots();  // age 1, flown to 315; cell 4, flash cell 0
    EXPECT_EQ(Draw(), (std::vector<std::string>{"DrawImageRotated 215 190 1.000000 0.000000 1036 1 0",
                                                "DrawImageRotated 200 190 1.000000 0.000000 1032 1 0"}));
}

TEST_F(DrawPlayerShotsTest, FlashShowsUntilTheSlowAgeReachesFour) {
    PlayerShotRecord& s = Shot(0, 0, 0, 0, 300, 200);
    // The flash's cell is the slowAge itself: 3 gives image 1003.
    const std::string flash = "DrawImageRotated 200 190 1.000000 0.000000 1003 1 0";
    for (int update = 0; update < 7; ++update) UpdatePlayerShots();
    ASSERT_EQ(s.slowAge, 3);
    EXPECT_EQ(Draw().back(), flash);
    UpdatePlayerShots();
    ASSERT_EQ(s.slowAge, 4);
    EXPECT_EQ(Draw().size(), 1u);
}

// Only the blast is drawn between the two blend calls, with no flash, because its slowAge starts
// at 100. Without the closing call, later images would be drawn with the added blend too.
TEST_F(DrawPlayerShotsTest, BlastDrawsAddedAndRestoresTheBlend) {
    PlayerShotRecord& b = Shot(7, 4, 0, 0, 300, 200);
    b.additive = 1;
    b.age = 4;
    b.frame = 0;
    b.scale = 0.2;
    b.slowAge = 100;
    UpdatePlayerShots();
    EXPECT_EQ(Draw(), (std::vector<std::string>{"SetBlendMode 2 255",
                                                "DrawImageRotated 200 190 0.300000 0.000000 1400 1 0",
                                                "SetBlendMode 0 0"}));
}

TEST_F(DrawPlayerShotsTest, CellsTheSheetsDoNotHaveDrawNothing) {
    PlayerShotRecord& s = Shot(0, 0, 0, 9, 300, 200);  // a level beyond the sheets
    // Age, not state, decides whether the flying cell is drawn: both shots are still in state 1,
    // and an age above 0 makes them count as flown.
    s.age = 3;
    PlayerShotRecord& t = Shot(1, 0, 0, 0, 300, 200);
    t.age = 3;
    // A negative slowAge is below 4 and so passes the flash's age limit; the cell range has to be
    // checked at its lower end as well, or the image table would be read far before its start.
    t.slowAge = -32768;  // wrapped after a very long flight
    t.frame = 5;
    EXPECT_EQ(Draw(), (std::vector<std::string>{"DrawImageRotated 200 190 1.000000 0.000000 1005 1 0"}));
}

}  // namespace
