#include "objects/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "frame/angle_math.h"
#include "frame/random.h"
#include "frame/sound.h"

namespace {

class EffectSpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildTrigTables();
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        ClearSoundRequests();
        ScreenShake = ScreenShakeRecord{};
        GameSrand(1);
    }
    static int Live() {
        int n = 0;
        for (const EffectRecord& e : EffectTable) n += e.state != 0;
        return n;
    }
    static uint32_t StateAfterDraws(uint32_t from, int draws) {
        GameSrand(from);
        for (int i = 0; i < draws; ++i) GameRand();
        return GameRandState();
    }
};

TEST_F(EffectSpawnTest, SpawnTakesTheFirstFreeSlotAndStartsItsVelocityAlongTheDirection) {
    EffectTable[0].state = 2;
    int16_t slot = SpawnEffect(8, 10, 20, 33, 256, 2.0);
    ASSERT_EQ(slot, 1);
    const EffectRecord& e = EffectTable[1];
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.kind, 8);
    EXPECT_EQ(e.rotation, 33);
    EXPECT_EQ(e.alpha, 255);
    EXPECT_EQ(e.scale, 1);
    EXPECT_EQ(e.vx, CosineTable[256] * 2.0);
    EXPECT_EQ(e.vy, SineTable[256] * 2.0);
    EXPECT_EQ(e.ay, -e.vy / 12);
    for (EffectRecord& r : EffectTable) r.state = 2;
    EXPECT_EQ(SpawnEffect(8, 0, 0, 0, 0, 0), -1);
}

TEST_F(EffectSpawnTest, OffsetSpawnDrawsOneRandomRotationAndMirrorsAlongTheBody) {
    uint32_t before = GameRandState();
    SpawnEffectAtOffset(100, 200, 12, 22, -14, 0, 4);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 1));
    const EffectRecord& e = EffectTable[0];
    EXPECT_NEAR(e.x, 78, 1e-9);
    EXPECT_NEAR(e.y, 186, 1e-9);
    GameSrand(before);
    EXPECT_EQ(e.rotation, GameRand() % 1024);
    SpawnEffectAtOffset(100, 200, 12, 22, -14, 0, 0);
    EXPECT_NEAR(EffectTable[1].x, 122, 1e-9);
}

TEST_F(EffectSpawnTest, CraftExplosionSpawnsNineteenEffectsShakesAndSounds) {
    uint32_t before = GameRandState();
    SpawnCraftExplosion(300, 200);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 54));
    EXPECT_EQ(Live(), 19);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(EffectTable[i].kind, 2);
    EXPECT_EQ(EffectTable[12].kind, 1);
    EXPECT_EQ(EffectTable[12].x, 300);
    for (int i = 13; i < 19; ++i) {
        EXPECT_TRUE(EffectTable[i].kind == 6 || EffectTable[i].kind == 7);
        EXPECT_GE(EffectTable[i].direction, 640);  // thrown upward
        EXPECT_LE(EffectTable[i].direction, 896);
    }
    EXPECT_EQ(ScreenShake.active, 1);
    EXPECT_EQ(ScreenShake.duration, 24);
    EXPECT_EQ(SeRequest[7], 1);
}

TEST_F(EffectSpawnTest, CraftExplosionDrawsAllItsRandomValuesWhenThePoolIsFull) {
    for (int i = 0; i < kEffectCount - 2; ++i) EffectTable[i].state = 2;
    uint32_t before = GameRandState();
    SpawnCraftExplosion(300, 200);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 54));
    EXPECT_EQ(Live(), kEffectCount);
}

TEST_F(EffectSpawnTest, CodedSpawnTakesKindAndStartFrameFromTheCodeWithOneDraw) {
    uint32_t before = GameRandState();
    SpawnEffectCoded(50, 60, 123, 608, 5.4);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 1));
    const EffectRecord& e = EffectTable[0];
    EXPECT_EQ(e.kind, 12);
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.direction, 608);
    EXPECT_EQ(e.speed, 5.4);
    EXPECT_EQ(e.vx, CosineTable[608] * 5.4);
    GameSrand(before);
    EXPECT_EQ(e.rotation, GameRand() % 1024);

    // A full pool: the value is still drawn, and no record is given the frame.
    for (EffectRecord& r : EffectTable) r.state = 2;
    EffectTable[0].frame = 0;
    before = GameRandState();
    SpawnEffectCoded(50, 60, 157, 0, 1.0);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 1));
    for (const EffectRecord& r : EffectTable) EXPECT_NE(r.frame, 7);
}

TEST_F(EffectSpawnTest, SparkBurstIsARingOfEightSparksAroundItsCore) {
    uint32_t before = GameRandState();
    SpawnSparkBurst(300, 200);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 24));
    EXPECT_EQ(Live(), 9);
    for (int i = 0; i < 8; ++i) {
        const EffectRecord& e = EffectTable[i];
        EXPECT_EQ(e.kind, 11);
        EXPECT_EQ(e.speed, 1.6);
        double distance = std::hypot(e.x - 300, e.y - 200);
        EXPECT_GT(distance, 28.9);  // 40 less up to 11
        EXPECT_LT(distance, 40.1);
    }
    EXPECT_EQ(EffectTable[8].kind, 10);
    EXPECT_EQ(EffectTable[8].x, 300);
    EXPECT_EQ(EffectTable[8].y, 200);
    EXPECT_EQ(EffectTable[8].speed, 0);
    EXPECT_EQ(SeRequest[12], 1);

    for (int i = 0; i < kEffectCount - 1; ++i) EffectTable[i].state = 2;
    EffectTable[kEffectCount - 1].state = 0;
    before = GameRandState();
    SpawnSparkBurst(300, 200);
    EXPECT_EQ(GameRandState(), StateAfterDraws(before, 24));
    EXPECT_EQ(EffectTable[kEffectCount - 1].kind, 11);
}

TEST_F(EffectSpawnTest, ShakeStartedDuringAnotherRestartsItsCountAndKeepsItsStrength) {
    ScreenShake.amplitude = 6;
    ScreenShake.counter = 10;
    StartScreenShake(24);
    EXPECT_EQ(ScreenShake.active, 1);
    EXPECT_EQ(ScreenShake.counter, 0);
    EXPECT_EQ(ScreenShake.duration, 24);
    EXPECT_EQ(ScreenShake.amplitude, 6);
}

}  // namespace
