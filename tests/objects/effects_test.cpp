/*
 * Checks the effect pool, the explosion builders and the screen shake by calling them on the real
 * global tables and reading back the slots they fill. Expected random values come from replay: a
 * test notes the generator state, runs the code, seeds the generator with that state again and
 * draws the same numbers in the same order. The order and number of draws are therefore part of
 * what is checked, as is the order in which effects take slots. The shake draws from the
 * platform's random source instead, which a fake answers from a prepared list. EffectTable,
 * SeRequest, ScreenShake and the generator are shared by the tests, so the fixture resets them
 * before each one.
 */
#include "objects/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/text_map.h"

namespace {

// The long decimals are the single-precision values nearest 0.01875, 0.075 and 0.15, widened to
// double. The tests compare velocities with EXPECT_EQ, so rounding these to the short forms would
// make the comparisons fail.
constexpr double kLightGravity = 0.01875000074505806;
constexpr double kFadingGravity = 0.07500000298023224;
constexpr double kHeavyGravity = 0.15000000596046448;

// GoogleTest builds a new fixture object for each test, but the state under test is global and
// outlives it. The helpers can be static for the same reason: they read the globals and keep
// nothing in the fixture.
class EffectTest : public ::testing::Test {
protected:
    // Also called directly by tests that loop over a table of cases, because the framework runs it
    // just once per test and each row needs an empty pool and no pending sounds.
    void SetUp() override {
        // Spawning reads CosineTable and SineTable for the start velocity, and the expected values
        // read the same entries, so the tables have to be filled before a test body runs.
        BuildTrigTables();
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        ClearSoundRequests();
        ScreenShake = ScreenShakeRecord{};
        // Two separate sources are reset here: the fake platform's numbers, used by the shake, and
        // the game's own sequence, used by the spawners. The fixed seed makes the replayed draws
        // the same on each run.
        fake::ResetRandom();
        GameSrand(1);
    }
    // A state of 0 marks a free slot. Spawning sets 1 and the first update turns it into 2, and
    // both count as live here.
    static int Live() {
        int n = 0;
        for (const EffectRecord& e : EffectTable) n += e.state != 0;
        return n;
    }
    // Gives the state the generator reaches from a given state after that many draws, which lets a
    // test check how many numbers some code used. It reseeds the shared generator and leaves it
    // advanced, so a test that goes on to replay values must seed again first.
    static uint32_t StateAfterDraws(uint32_t from, int draws) {
        GameSrand(from);
        for (int i = 0; i < draws; ++i) GameRand();
        return GameRandState();
    }
    // Lists the requested sound indices in ascending order. Comparing the result with a
    // one-element vector proves both that the sound was requested and that no other was.
    static std::vector<int> Requested() {
        std::vector<int> sounds;
        for (int i = 0; i < kSoundEffectCount; ++i)
            if (SeRequest[i] == 1) sounds.push_back(i);
        return sounds;
    }
    // Updates until the effect in slot is freed; the number of updates it lived, or -1 past limit.
    static int UpdatesUntilFreed(int16_t slot, int limit) {
        // Counting starts at this call, so updates made earlier are not included. The slot must be
        // live on entry; one that is already free and stays so would give 1.
        for (int n = 1; n <= limit; ++n) {
            UpdateEffects();
            if (EffectTable[slot].state == 0) return n;
        }
        return -1;
    }
};

// ---- Spawning single effects ----

TEST_F(EffectTest, SpawnTakesTheFirstFreeSlotAndStartsItsVelocityAlongTheDirection) {
    // Slot 0 is taken and slot 1 is free but still holds values from an earlier effect, so the
    // checks on age, frame, blend mode and alpha show that a spawn overwrites leftovers.
    EffectTable[0].state = 2;
    EffectTable[1].age = 40;
    EffectTable[1].frame = 5;
    EffectTable[1].blendMode = 2;
    EffectTable[1].alpha = 7;
    int16_t slot = SpawnEffect(8, 10, 20, 33, 256, 2.0);
    ASSERT_EQ(slot, 1);
    const EffectRecord& e = EffectTable[1];
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.kind, 8);
    EXPECT_EQ(e.age, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.blendMode, 0);
    EXPECT_EQ(e.rotation, 33);
    EXPECT_EQ(e.direction, 256);
    EXPECT_EQ(e.alpha, 255);
    EXPECT_EQ(e.scale, 1);
    EXPECT_EQ(e.speed, 2.0);
    EXPECT_EQ(e.vx, CosineTable[256] * 2.0);
    EXPECT_EQ(e.vy, SineTable[256] * 2.0);
    // The start acceleration opposes the motion at a twelfth of the velocity: with speed 2
    // straight down, vy is about 2 and ay about -0.167.
    EXPECT_EQ(e.ax, -e.vx / 12);
    EXPECT_EQ(e.ay, -e.vy / 12);
    // With no state left at 0 there is no free slot, and the spawn reports that with -1.
    for (EffectRecord& r : EffectTable) r.state = 2;
    EXPECT_EQ(SpawnEffect(8, 0, 0, 0, 0, 0), -1);
}

TEST_F(EffectTest, SpawnOfAKindWithoutHandlerTakesNoSlot) {
    for (int16_t kind : {-1, 30, 31, 99}) EXPECT_EQ(SpawnEffect(kind, 0, 0, 0, 0, 1), -1) << kind;
    EXPECT_EQ(Live(), 0);
    // A direction past a turn reads the table where it folds to.
    ASSERT_EQ(SpawnEffect(29, 0, 0, 0, 1024 + 256, 2.0), 0);
    EXPECT_EQ(EffectTable[0].vy, SineTable[256] * 2.0);
}

// The offset is 22 across and -14 down. With a last argument of 4 the x part is mirrored, 100 - 22
// = 78, and with 0 it is added, 100 + 22 = 122. The y part is added in the first case, 200 - 14 =
// 186.
TEST_F(EffectTest, OffsetSpawnDrawsOneRandomRotationAndMirrorsAlongTheBody) {
    uint32_t before = GameRandState();
    SpawnEffectAtOffset(100, 200, 12, 22, -14, 0, 4);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 1));
    const EffectRecord& e = EffectTable[0];
    EXPECT_NEAR(e.x, 78, 1e-9);
    EXPECT_NEAR(e.y, 186, 1e-9);
    EXPECT_EQ(e.speed, 0);
    GameSrand(before);
    EXPECT_EQ(e.rotation, GameRand() % 1024);
    SpawnEffectAtOffset(100, 200, 12, 22, -14, 0, 0);
    EXPECT_NEAR(EffectTable[1].x, 122, 1e-9);
}

TEST_F(EffectTest, CodedSpawnStartsPartWayThroughTheAnimationAndDrawsEvenWhenThePoolIsFull) {
    uint32_t before = GameRandState();
    // The code packs two numbers: the tens give the kind and the last digit the starting frame, so
    // 123 is kind 12 from frame 3. The 135 used below would be kind 13 from frame 5.
    SpawnEffectCoded(50, 60, 123, 256, 1.5);
    const EffectRecord& e = EffectTable[0];
    EXPECT_EQ(e.kind, 12);
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.direction, 256);
    EXPECT_EQ(e.speed, 1.5);
    GameSrand(before);
    EXPECT_EQ(e.rotation, GameRand() % 1024);

    // The rotation is drawn whether or not a slot is found, so a full pool does not change the
    // random numbers that later code receives.
    for (EffectRecord& r : EffectTable) r.state = 2;
    EffectTable[7].frame = 0;
    before = GameRandState();
    SpawnEffectCoded(50, 60, 135, 0, 0);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 1));
    for (const EffectRecord& r : EffectTable) ASSERT_NE(r.frame, 5);  // no slot, so no frame was set
}

TEST_F(EffectTest, Kind21TurnsHalfATurnOnAnOddDrawAndKind27FliesAlongItsRotationWithoutDrawing) {
    uint32_t before = GameRandState();
    for (int i = 0; i < 6; ++i) SpawnEffectKind21(10, 20);
    GameSrand(before);
    for (int i = 0; i < 6; ++i) {
        int r = GameRand();
        EXPECT_EQ(EffectTable[i].kind, 21);
        // A full turn is 1024, so an odd draw gives 512, half a turn, and an even one gives 0.
        EXPECT_EQ(EffectTable[i].rotation, 512 * (r % 2));
        EXPECT_EQ(EffectTable[i].speed, 0);
    }
    before = GameRandState();
    SpawnEffectKind27(10, 20, 300, 2.5);
    EXPECT_EQ(GameRandState(), before);
    const EffectRecord& shard = EffectTable[6];
    EXPECT_EQ(shard.kind, 27);
    EXPECT_EQ(shard.rotation, 300);
    EXPECT_EQ(shard.direction, 300);
    EXPECT_EQ(shard.vx, CosineTable[300] * 2.5);
}

// ---- Explosion composers ----

struct Ring {
    int count;
    int kind;
    int farthest;
    int spread;
    double speed;
};
// Kinds are consecutive from firstKind, so {9, 5, 3, 3.5} means nine pieces of kind 5, 6 or 7 at
// speed 3.5.
struct Debris {
    int count;
    int firstKind;
    int kinds;
    double speed;
};
// One row of expectations for a composer. The core is the single still effect at the centre, and
// coreFirst says whether it takes its slot before the ring or after it. Shrapnel counts enemy
// bullets, which use one draw each but no effect slot.
struct ComposerCase {
    const char* name;
    void (*spawn)(double x, double y, uint8_t withDebris);
    uint8_t withDebris;
    bool coreFirst;
    Ring ring;
    int core;
    Debris debris;  // count 0: none
    int shrapnel;
    int sound;
    bool shakes;
};

// These adapters drop the third argument so that composers without a debris switch fit the same
// function pointer. The withDebris value in their rows has no influence on the call.
void Craft(double x, double y, uint8_t) { SpawnCraftExplosion(x, y); }
void Tiny(double x, double y, uint8_t) { SpawnTinyExplosion(x, y); }
void Sparks(double x, double y, uint8_t) { SpawnSparkBurst(x, y); }
void SmallSparks(double x, double y, uint8_t) { SpawnSmallSparkBurst(x, y); }

// A row fixes both the slots and the draws of a call. For craft that is 12 + 1 + 6 = 19 effects
// and 3 * (12 + 6) = 54 draws, since the core draws nothing.
const ComposerCase kComposers[] = {
    {"craft", Craft, 0, false, {12, 2, 40, 8, 0.8}, 1, {6, 6, 2, 3.0}, 0, 7, true},
    {"large", SpawnLargeExplosion, 1, false, {12, 1, 40, 12, 3.2}, 0, {9, 5, 3, 3.5}, 0, 12, false},
    {"large without debris", SpawnLargeExplosion, 0, false, {12, 1, 40, 12, 3.2}, 0, {0, 0, 1, 0}, 0, 12, false},
    {"large, debris only on exactly 1", SpawnLargeExplosion, 2, false, {12, 1, 40, 12, 3.2}, 0, {0, 0, 1, 0}, 0,
     12, false},
    {"shrapnel", SpawnLargeExplosionWithShrapnel, 1, false, {12, 1, 40, 12, 3.2}, 0, {9, 5, 3, 3.5}, 5, 12, false},
    {"shrapnel without debris", SpawnLargeExplosionWithShrapnel, 0, false, {12, 1, 40, 12, 3.2}, 0, {0, 0, 1, 0},
     5, 12, false},
    {"medium", SpawnMediumExplosion, 1, false, {12, 2, 20, 6, 2.6}, 1, {6, 6, 2, 2.5}, 0, 13, false},
    {"medium without debris", SpawnMediumExplosion, 0, false, {12, 2, 20, 6, 2.6}, 1, {0, 0, 1, 0}, 0, 13, false},
    {"small", SpawnSmallExplosion, 1, false, {12, 2, 15, 8, 2.0}, 2, {4, 6, 2, 2.5}, 0, 14, false},
    {"small without debris", SpawnSmallExplosion, 0, false, {12, 2, 15, 8, 2.0}, 2, {0, 0, 1, 0}, 0, 14, false},
    {"tiny", Tiny, 1, true, {12, 2, 10, 3, 1.4}, 2, {0, 0, 1, 0}, 0, 14, false},
    {"spark burst", Sparks, 1, false, {8, 11, 40, 12, 1.6}, 10, {0, 0, 1, 0}, 0, 12, false},
    {"small spark burst", SmallSparks, 1, false, {8, 11, 20, 6, 0.8}, 11, {0, 0, 1, 0}, 0, 13, false},
};

// Replays the composer's draws from the seed it started with and checks every effect it made, in slot order.
void ExpectComposed(const ComposerCase& c, uint32_t seed, double x, double y) {
    // Adds the row's name to failures reported below, which otherwise would not tell which
    // composer they belong to.
    SCOPED_TRACE(c.name);
    GameSrand(seed);
    int slot = 0;
    // Checks the core at the next slot and moves on. It makes no draws, so calling it before or
    // after the ring leaves the replay in step.
    auto expectCore = [&] {
        const EffectRecord& e = EffectTable[slot++];
        EXPECT_EQ(e.kind, c.core);
        EXPECT_EQ(e.x, x);
        EXPECT_EQ(e.y, y);
        EXPECT_EQ(e.rotation, 0);
        EXPECT_EQ(e.speed, 0);
    };
    if (c.coreFirst) expectCore();
    for (int i = 0; i < c.ring.count; ++i) {
        // The three draws sit in separate statements because their order matters: distance, then
        // direction, then rotation. Swapping two of them would pair the wrong numbers with the
        // fields.
        int r1 = GameRand();
        int r2 = GameRand();
        int r3 = GameRand();
        int dir = r2 % 1024;
        int distance = c.ring.farthest - r1 % c.ring.spread;
        const EffectRecord& e = EffectTable[slot++];
        EXPECT_EQ(e.kind, c.ring.kind);
        EXPECT_EQ(e.x, x + CosineTable[dir] * distance);
        EXPECT_EQ(e.y, y + SineTable[dir] * distance);
        EXPECT_EQ(e.rotation, r3 % 1024);
        EXPECT_EQ(e.direction, dir);
        EXPECT_EQ(e.speed, c.ring.speed);
    }
    if (!c.coreFirst) expectCore();
    for (int i = 0; i < c.debris.count; ++i) {
        // Debris also takes three draws, but they mean something else here: direction, then
        // rotation, then kind.
        int r1 = GameRand();
        int r2 = GameRand();
        int r3 = GameRand();
        const EffectRecord& e = EffectTable[slot++];
        EXPECT_EQ(e.kind, c.debris.firstKind + r3 % c.debris.kinds);
        EXPECT_EQ(e.x, x);
        EXPECT_EQ(e.y, y);
        EXPECT_EQ(e.rotation, r2 % 1024);
        // The range is 640 to 896, an eighth of a turn to either side of 768. As y grows downward,
        // 768 points straight up, so debris is thrown upward.
        EXPECT_EQ(e.direction, 640 + r1 % 257);
        EXPECT_EQ(e.speed, c.debris.speed);
    }
    for (int i = 0; i < c.shrapnel; ++i) GameRand();
    int live = 0;
    for (const EffectRecord& e : EffectTable) live += e.state != 0;
    // Slot now equals the number of effects checked, so this catches extra ones further along. It
    // relies on the pool having been empty before the composer ran.
    EXPECT_EQ(live, slot);
}

TEST_F(EffectTest, EachComposerSpawnsItsRingCoreAndDebrisFromItsDrawsAndRequestsItsSound) {
    for (const ComposerCase& c : kComposers) {
        SetUp();
        uint32_t seed = GameRandState();
        c.spawn(300, 200, c.withDebris);
        uint32_t after = GameRandState();
        // Three draws for each ring particle and each piece of debris, one for each bullet. The
        // row "shrapnel" gives 3 * (12 + 9) + 5 = 68.
        int draws = 3 * (c.ring.count + c.debris.count) + c.shrapnel;
        EXPECT_EQ(after, StateAfterDraws(seed, draws)) << c.name;
        EXPECT_EQ(Requested(), std::vector<int>{c.sound}) << c.name;
        EXPECT_EQ(ScreenShake.active, c.shakes ? 1 : 0) << c.name;
        if (c.shakes) {
            EXPECT_EQ(ScreenShake.duration, 24);
        }
        ExpectComposed(c, seed, 300, 200);
    }
}

TEST_F(EffectTest, ComposersWithThePoolNearlyFullSpawnWhatFitsAndStillDrawEveryValue) {
    for (const ComposerCase& c : kComposers) {
        SetUp();
        // State 2 is enough to make a slot count as taken, and no update runs here that could free
        // it. The smallest composer makes nine effects, so the two remaining slots are too few for
        // each row.
        for (int i = 0; i < kEffectCount - 2; ++i) EffectTable[i].state = 2;
        uint32_t seed = GameRandState();
        c.spawn(300, 200, c.withDebris);
        // The count is the same as with an empty pool: draws are made for effects that find no
        // slot too.
        int draws = 3 * (c.ring.count + c.debris.count) + c.shrapnel;
        EXPECT_EQ(GameRandState(), StateAfterDraws(seed, draws)) << c.name;
        EXPECT_EQ(Live(), kEffectCount) << c.name;
        // The two free slots went to the first two effects made: ring particles, or the tiny core.
        EXPECT_EQ(EffectTable[kEffectCount - 2].kind, c.coreFirst ? c.core : c.ring.kind) << c.name;
        EXPECT_EQ(EffectTable[kEffectCount - 1].kind, c.ring.kind) << c.name;
        EXPECT_EQ(Requested(), std::vector<int>{c.sound}) << c.name;
    }
}

// The heights come from EnemyTable slot 9 after debris and slot 12 without, not from the explosion.
TEST_F(EffectTest, ShrapnelFansFiveBulletsAtHeightsTakenFromEnemySlotNineOrTwelve) {
    std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
    // The two heights differ from each other and from the explosion's own y of 300, so a bullet's
    // y shows which source was used.
    EnemyTable[9].y = 111;
    EnemyTable[12].y = 222;
    // The effects draw first, 3 * (12 + 9) = 63 numbers with debris and 3 * 12 = 36 without, and
    // the bullets after them. A withDebris of 2 behaves like 0, because debris needs exactly 1.
    const struct {
        uint8_t withDebris;
        double height;
        int drawsBefore;
    } cases[] = {{1, 111, 63}, {0, 222, 36}, {2, 222, 36}};
    // Each angle is the base plus or minus 0 to 32. The first bullet falls between 592 and 624 and
    // the last between 880 and 912, so the fan opens around straight up at 768.
    const struct {
        int base, sign;
        double dx, dy;
    } fan[5] = {{624, -1, -80, 0}, {688, -1, -60, -60}, {752, 1, 0, -80}, {816, 1, 60, 60}, {880, 1, 80, 0}};
    for (const auto& c : cases) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        uint32_t seed = GameRandState();
        SpawnLargeExplosionWithShrapnel(500, 300, c.withDebris);
        ASSERT_NE(EnemyBulletTable[0].state, 0) << "withDebris " << static_cast<int>(c.withDebris);
        GameSrand(StateAfterDraws(seed, c.drawsBefore));
        for (int i = 0; i < 5; ++i) {
            int r = GameRand();
            const EnemyBulletRecord& b = EnemyBulletTable[i];
            EXPECT_EQ(b.kind, 20);
            EXPECT_EQ(b.angle, fan[i].base + fan[i].sign * (r % 33)) << i;
            EXPECT_EQ(b.speed, 5.2);
            EXPECT_EQ(b.x, 500 + fan[i].dx) << i;
            EXPECT_EQ(b.y, c.height + fan[i].dy) << i;
        }
        // The table was cleared for this row, so an empty sixth slot shows that the fan stops at
        // five.
        EXPECT_EQ(EnemyBulletTable[5].state, 0);
    }
}

// ---- The effect step ----

TEST_F(EffectTest, EachKindLivesItsFramesAndIsSetUpWithItsBlendOnTheFirstUpdate) {
    // Lifetimes are counted in updates, including the one that sets the effect up. Kind 28 is left
    // out because its height ends it, not its age; it has a test of its own.
    const struct {
        int16_t kind;
        int lifetime;
        int16_t blend;
    } cases[] = {
        {0, 48, 0},  {1, 48, 0},  {2, 48, 0},  {3, 48, 0},   {4, 32, 0},   {5, 85, 2},   {6, 85, 2},
        {7, 85, 2},  {8, 18, 0},  {9, 32, 0},  {10, 36, 0},  {11, 36, 0},  {12, 32, 0},  {13, 143, 2},
        {14, 143, 2}, {15, 143, 2}, {16, 18, 0}, {17, 18, 0},  {18, 30, 0},  {19, 30, 0},  {20, 30, 0},
        {21, 18, 0}, {22, 18, 0}, {23, 48, 0}, {24, 32, 0},  {25, 48, 0},  {26, 24, 0},  {27, 24, 1},
        {29, 18, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        int16_t slot = SpawnEffect(c.kind, 100, 100, 0, 0, 0.5);
        ASSERT_EQ(slot, 0);
        UpdateEffects();
        EXPECT_EQ(EffectTable[0].state, 2) << "kind " << c.kind;
        EXPECT_EQ(EffectTable[0].blendMode, c.blend) << "kind " << c.kind;
        // One update has already run, hence the + 1. If the limit is passed the helper's -1
        // becomes 0, which matches no lifetime in the table.
        EXPECT_EQ(UpdatesUntilFreed(0, 1000) + 1, c.lifetime) << "kind " << c.kind;
    }
}

TEST_F(EffectTest, DriftingParticleIsPushedBackToAThirdOfItsStartSpeedAndFallsSlowly) {
    // Speed 12 starts with an acceleration of -1, which shrinks to seven eighths at each update.
    // The losses 1 + 0.875 + ... add up to 8, so the speed settles towards 12 - 8 = 4.
    SpawnEffect(0, 100, 100, 0, 0, 12);
    const EffectRecord& e = EffectTable[0];
    UpdateEffects();
    EXPECT_EQ(e.x, 112);  // moved by the old velocity
    EXPECT_EQ(e.vx, 11);
    EXPECT_EQ(e.ax, -0.875);
    EXPECT_EQ(e.y, 100);
    EXPECT_EQ(e.vy, kLightGravity);
    UpdateEffects();
    EXPECT_EQ(e.x, 123);
    EXPECT_EQ(e.vx, 10.125);
    // Together with the two above this makes 47 updates, one short of kind 0's lifetime of 48, so
    // the slot is still live. The remaining gap to 4 is about 0.015, inside the tolerance.
    for (int i = 0; i < 45; ++i) UpdateEffects();
    ASSERT_EQ(e.state, 2);
    EXPECT_NEAR(e.vx, 4, 0.02);
}

TEST_F(EffectTest, FallingRisingAndFadingMotions) {
    SpawnEffect(3, 100, 100, 0, 0, 0);   // falling
    SpawnEffect(12, 100, 100, 0, 0, 0);  // rising by 0.8
    SpawnEffect(23, 100, 100, 0, 0, 0);  // rising by 1.6
    SpawnEffect(5, 100, 100, 0, 0, 0);   // fading
    UpdateEffects();
    // Gravity is added to the velocity after the move, so y changes one update later. The rising
    // kinds move in the first update already.
    EXPECT_EQ(EffectTable[0].y, 100);
    EXPECT_EQ(EffectTable[0].vy, kLightGravity);
    EXPECT_EQ(EffectTable[1].y, 100 - 0.8);
    EXPECT_EQ(EffectTable[2].y, 100 - 1.6);
    // Alpha drops by 3 here; at that rate 255 lasts 85 updates, the lifetime listed for kind 5.
    EXPECT_EQ(EffectTable[3].alpha, 252);
    EXPECT_EQ(EffectTable[3].vy, kFadingGravity);
    UpdateEffects();
    EXPECT_EQ(EffectTable[0].y, 100 + kLightGravity);
    // Written as two subtractions to repeat the rounding of two steps; 100 - 1.6 need not give the
    // same double.
    EXPECT_EQ(EffectTable[1].y, 100 - 0.8 - 0.8);
    EXPECT_EQ(EffectTable[3].y, 100 + kFadingGravity);
    // Cells advance every 4th age; the fading one loops back to 0 after its sixth.
    for (int age = 3; age <= 20; ++age) UpdateEffects();
    // Age 20 divided by 4 gives cell 5 for both. At age 24 the falling effect goes on to cell 6
    // while the fading one returns to 0.
    EXPECT_EQ(EffectTable[0].frame, 5);
    EXPECT_EQ(EffectTable[3].frame, 5);
    for (int age = 21; age <= 24; ++age) UpdateEffects();
    EXPECT_EQ(EffectTable[0].frame, 6);
    EXPECT_EQ(EffectTable[3].frame, 0);
    EXPECT_EQ(EffectTable[3].state, 2);
}

TEST_F(EffectTest, RubbleKeepsItsCellTumblesBouncesOffTheGroundAndFadesOverItsLastPeriod) {
    // A floor whose top is at y 80.
    LoadTextMap({"....", "....", "####"});
    // The fall starts at 5, so one update brings y to 75. Another 5.15 would reach 80.15, past the
    // floor's top at 80, and the bounce leaves vy at about -2.575.
    SpawnEffectCoded(60, 70, 133, 256, 5);  // kind 13 from its fourth cell, falling
    EffectRecord& e = EffectTable[0];
    int16_t rotation = e.rotation;
    UpdateEffects();
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.rotation, WrapAngle(rotation - 2));
    EXPECT_EQ(e.y, 70 + SineTable[256] * 5);
    // The next step would enter the floor: half the fall, turned upward.
    EXPECT_EQ(e.vy, -(SineTable[256] * 5 + kHeavyGravity) / 2);
    // Out beyond the map's right edge, where nothing bounces it, to watch it fade.
    e.x = 1000;
    e.vx = 0;
    e.vy = 0;
    while (e.age < 111) UpdateEffects();
    EXPECT_EQ(e.alpha, 255);
    EXPECT_EQ(e.frame, 3);
    UpdateEffects();
    EXPECT_EQ(e.alpha, 247);
    // 111 updates at full alpha, one that starts the fade and these 31 make 143, the lifetime
    // listed for kind 13.
    EXPECT_EQ(UpdatesUntilFreed(0, 100), 31);
    EXPECT_EQ(e.alpha, 0);
}

TEST_F(EffectTest, ShardPointsAlongItsFlight) {
    SpawnEffectKind27(100, 100, 768, 3);
    const EffectRecord& e = EffectTable[0];
    for (int i = 0; i < 20; ++i) {
        UpdateEffects();
        EXPECT_EQ(e.rotation, AngleBetween(0, 0, e.vx, e.vy)) << i;
    }
    // The shard starts upward at about -3 and 20 steps of gravity add roughly 3.0000001, so vy
    // ends just above zero. That is why the rotation is expected on the downward side, between 0
    // and 512.
    EXPECT_EQ(e.vy, SineTable[768] * 3 + 20 * kHeavyGravity);
    EXPECT_GT(e.rotation, 0);
    EXPECT_LT(e.rotation, 512);  // falling by now
}

TEST_F(EffectTest, FallingPieceDrawsItsCellThenItsTurnAndIsFreedOnceItsYReaches584) {
    // The two pieces start on either side of the limit. The one at 584 is freed by its first
    // update, while the one at 583.9 has no speed yet and stays where it is.
    SpawnEffect(28, 50, 583.9, 0, 0, 0);
    SpawnEffect(28, 50, 584, 0, 0, 0);
    uint32_t before = GameRandState();
    UpdateEffects();
    // Replays the pair drawn for slot 0, which is updated first: the cell out of 4, then the turn
    // out of 1024.
    GameSrand(before);
    int cell = GameRand() % 4;
    int turn = GameRand() % 1024;
    EXPECT_EQ(EffectTable[0].frame, cell);
    EXPECT_EQ(EffectTable[0].rotation, turn);
    EXPECT_EQ(EffectTable[0].state, 2);
    EXPECT_EQ(EffectTable[0].vy, kHeavyGravity);
    EXPECT_EQ(EffectTable[1].state, 0);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 4));  // the freed one drew its two as well
    // This update moves the piece to about 584.05 but leaves it live, since the height is tested
    // before the move. The next update finds it past the limit and frees it.
    UpdateEffects();
    EXPECT_EQ(EffectTable[0].state, 2);
    UpdateEffects();
    EXPECT_EQ(EffectTable[0].state, 0);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 4));  // set-up draws only
}

TEST_F(EffectTest, EffectsFollowTheStageFourWarpAndTheirAgeWraps) {
    StageNumber = 4;
    WarpActive = 1;
    // The shift is point B minus point A, here +1000 and -20, so (200, 200) becomes (1200, 180)
    // before the usual rise of 0.8.
    WarpPointA = {100, 50};
    WarpPointB = {1100, 30};
    SpawnEffect(12, 200, 200, 0, 0, 0);
    UpdateEffects();
    EXPECT_EQ(EffectTable[0].x, 1200);
    EXPECT_EQ(EffectTable[0].y, 180 - 0.8);
    WarpActive = 0;
    SpawnEffect(5, 0, 0, 0, 0, 0);
    UpdateEffects();
    EXPECT_EQ(EffectTable[0].x, 1200);
    // The age goes from 65534 straight to 0, so 65535 is not reached.
    EffectTable[1].age = 65534;
    UpdateEffects();
    EXPECT_EQ(EffectTable[1].age, 0);
}

// ---- The screen shake ----

TEST_F(EffectTest, ShakeFromRestClimbsToEightShowsOnItsFramesAndThenDies) {
    StartScreenShake(24);
    std::vector<int> amplitudes;
    int shown = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        RunEffectStep();
        amplitudes.push_back(ScreenShake.amplitude);
        // Counting frames by a non-zero offset works because the fake's 0 gives minus the full
        // amplitude. A middle value would give 0 and hide a shown frame.
        if (ScreenShake.offsetX != 0) {
            ++shown;
            // The fake platform answers 0: the spread's low end.
            EXPECT_EQ(ScreenShake.offsetX, -ScreenShake.amplitude);
            EXPECT_EQ(ScreenShake.offsetY, -ScreenShake.amplitude);
        }
    }
    // A duration of 24 shows 24 frames. On frame 25 the shake ends with the strength still at 8,
    // and from frame 26 it drops by 1 a frame.
    EXPECT_EQ(shown, 24);
    std::vector<int> expected = {2, 4, 6};
    for (int frame = 4; frame <= 25; ++frame) expected.push_back(8);
    for (int a = 7; a >= 0; --a) expected.push_back(a);
    while (expected.size() < 40) expected.push_back(0);
    EXPECT_EQ(amplitudes, expected);
    EXPECT_EQ(ScreenShake.active, 0);
    EXPECT_EQ(ScreenShake.offsetY, 0);
}

TEST_F(EffectTest, ShakeStartedAfterAnotherClimbsFromTheLeftoverStrength) {
    StartScreenShake(4);
    // The strength goes 2, 4, 6, 8, 8 here and then 7, 6, 5 over the three updates that follow.
    for (int frame = 1; frame <= 5; ++frame) UpdateScreenShake();  // ends on the fifth
    ASSERT_EQ(ScreenShake.active, 0);
    for (int frame = 1; frame <= 3; ++frame) UpdateScreenShake();
    ASSERT_EQ(ScreenShake.amplitude, 5);
    StartScreenShake(10);
    EXPECT_EQ(ScreenShake.counter, 0);
    EXPECT_EQ(ScreenShake.amplitude, 5);
    std::vector<int> amplitudes;
    for (int frame = 1; frame <= 4; ++frame) {
        UpdateScreenShake();
        amplitudes.push_back(ScreenShake.amplitude);
    }
    // Strength grows by 2 while it is below 8, so from an odd 5 it passes 8 and holds at 9.
    EXPECT_EQ(amplitudes, (std::vector<int>{7, 9, 9, 9}));
    // Restarted while running: the count begins again and the strength stays.
    StartScreenShake(2);
    EXPECT_EQ(ScreenShake.counter, 0);
    EXPECT_EQ(ScreenShake.duration, 2);
    EXPECT_EQ(ScreenShake.amplitude, 9);
}

TEST_F(EffectTest, ShakeOffsetsComeFromThePlatformXFirstAndTruncateTowardZero) {
    // Each update takes two numbers, x before y, so the six values serve three updates. 0 to 10000
    // maps onto minus to plus the strength: at strength 4, 1 gives -4 + 8 * 1 / 10000 = -3.9992.
    fake::randomInts = {10000, 0, 1, 9999, 5000, 7500};
    StartScreenShake(3);
    uint32_t before = GameRandState();
    UpdateScreenShake();  // strength 2
    EXPECT_EQ(ScreenShake.offsetX, 2);
    EXPECT_EQ(ScreenShake.offsetY, -2);
    UpdateScreenShake();  // strength 4: -3.9992 and 3.9992
    EXPECT_EQ(ScreenShake.offsetX, -3);
    EXPECT_EQ(ScreenShake.offsetY, 3);
    UpdateScreenShake();  // strength 6: 0 and 3
    EXPECT_EQ(ScreenShake.offsetX, 0);
    EXPECT_EQ(ScreenShake.offsetY, 3);
    EXPECT_EQ(fake::lastRandomMax, 10000);
    // The shake must not use the game's own sequence, or showing it would change later random
    // results in play.
    EXPECT_EQ(GameRandState(), before);
}

TEST_F(EffectTest, SparkBurstIsARingOfEightSparksAroundItsCore) {
    uint32_t before = GameRandState();
    SpawnSparkBurst(300, 200);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 24));
    EXPECT_EQ(Live(), 9);
    for (int i = 0; i < 8; ++i) {
        const EffectRecord& e = EffectTable[i];
        EXPECT_EQ(e.kind, 11);
        EXPECT_EQ(e.speed, 1.6);
        double distance = std::hypot(e.x - 300, e.y - 200);
        // The exact range is 29 to 40; the bounds are a little wider to allow for rounding in the
        // tables and in hypot.
        EXPECT_GT(distance, 28.9);  // 40 less up to 11
        EXPECT_LT(distance, 40.1);
    }
    EXPECT_EQ(EffectTable[8].kind, 10);
    EXPECT_EQ(EffectTable[8].x, 300);
    EXPECT_EQ(EffectTable[8].y, 200);
    EXPECT_EQ(EffectTable[8].speed, 0);
    EXPECT_EQ(SeRequest[12], 1);

    // With just the last slot free, the first ring spark takes it and the core gets none, yet the
    // burst still makes its 24 draws.
    for (int i = 0; i < kEffectCount - 1; ++i) EffectTable[i].state = 2;
    EffectTable[kEffectCount - 1].state = 0;
    before = GameRandState();
    SpawnSparkBurst(300, 200);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 24));
    EXPECT_EQ(EffectTable[kEffectCount - 1].kind, 11);
}

}  // namespace
