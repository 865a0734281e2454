#include <cmath>
#include <initializer_list>

#include "objects/spawning.h"
#include "tests/stages/stage4/stage4_fixture.h"

namespace {

constexpr int16_t kBoss = 10, kRearCar = 11;
constexpr int16_t kRearSlot = 83;

class BossTest : public Stage4Test {
protected:
    // The front vehicle at x 6020 on the floor, its view on it, the craft far off to its left.
    int16_t PlaceBoss() {
        int16_t slot = PlaceEnemy(kBoss, 150, 20);
        ViewAt(6020, 900);
        PlayerAt(5000, 1091);
        return slot;
    }
};

TEST_F(BossTest, SetUpPutsTheRearCarInSlot83WithItsOwner) {
    int16_t slot = PlaceBoss();
    EnemyFrames();
    const ObjectRecord& front = EnemyTable[slot];
    const ObjectRecord& rear = EnemyTable[kRearSlot];
    EXPECT_EQ(front.state, 2);
    EXPECT_DOUBLE_EQ(front.y, kFloorY - 110);
    EXPECT_EQ(front.life, 4500);
    EXPECT_EQ(BossGaugeMax[0], 4500);
    EXPECT_EQ(BossGaugeValue[0], 4500);
    EXPECT_EQ(front.partCountA, 3);
    EXPECT_EQ(front.partCountB, 6);
    EXPECT_EQ(rear.state, 2);
    EXPECT_EQ(rear.kind, kRearCar);
    EXPECT_EQ(rear.ownerSlot, slot);
    EXPECT_EQ(rear.contactMode, 4);
    EXPECT_EQ(rear.hitRadius[0], 0);
    EXPECT_DOUBLE_EQ(rear.x, front.x);
    EXPECT_DOUBLE_EQ(rear.y, kFloorY - 106);
    EXPECT_EQ(rear.partsA[0].kind, 20);
    // Waiting, neither car moves.
    EnemyFrames(30);
    EXPECT_DOUBLE_EQ(front.x, 6020);
    EXPECT_EQ(front.workA, 0);
    EXPECT_EQ(BossEngaged, 0);
}

// The fight starts only with the craft strictly past x 5400 and y 1040.
TEST_F(BossTest, TriggerNeedsTheCraftStrictlyPastTheArenasCorner) {
    struct Case {
        double x, y;
        bool engages;
    };
    const Case cases[] = {{5400, 1041, false}, {5401, 1040, false}, {5400.5, 1040.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "craft at " << c.x << ", " << c.y);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        BossEngaged = 0;
        BossState = 0;
        CameraLeadX = CameraLeadY = 0;
        int16_t slot = PlaceBoss();
        PlayerAt(c.x, c.y);
        EnemyFrames();
        EXPECT_EQ(BossEngaged, c.engages ? 1 : 0);
        EXPECT_EQ(BossState, c.engages ? 1 : 0);
        EXPECT_EQ(CameraLeadX, c.engages ? 160 : 0);
        EXPECT_EQ(CameraLeadY, c.engages ? -80 : 0);
        EXPECT_EQ(EnemyTable[slot].workA, c.engages ? 1 : 0);
    }
}

TEST_F(BossTest, AFrontVehicleInTheRearCarsSlotAndARearCarWithoutOwnerFreeThemselves) {
    for (int i = 0; i < kRearSlot; ++i) {
        EnemyTable[i].state = 2;
        EnemyTable[i].kind = 9;
    }
    InitObjectAtCell(EnemyTable, kRearSlot, kBoss, 150, 20);
    EnemyFrames();
    EXPECT_EQ(EnemyTable[kRearSlot].state, 0);
    EXPECT_EQ(EnemyTable[kRearSlot].partCountA, 0);

    std::memset(EnemyTable, 0, sizeof EnemyTable);
    DispatchMapObjectCode(12, 150, 20, 0);
    ASSERT_EQ(EnemyTable[0].kind, kRearCar);
    EXPECT_EQ(EnemyTable[0].ownerSlot, -1);
    EnemyFrames();
    EXPECT_EQ(EnemyTable[0].state, 0);
}

// Standing, the saw spins at 6 and throws a spark every 4th count; charging it winds up to 32,
// hurts for 25 instead of 12, whines every 4th count and sparks every frame, always up and back.
TEST_F(BossTest, SawHurtsHarderAndSparksFasterWhileCharging) {
    int16_t slot = PlaceBoss();
    EnemyFrames();
    ObjectRecord& front = EnemyTable[slot];
    const PartRecord& saw = front.partsA[2];
    EXPECT_EQ(saw.hitMode, 1);
    EXPECT_EQ(saw.hitRadius[0], 61);
    EXPECT_EQ(saw.contactDamage, 12);
    EnemyFrames(10);
    EXPECT_EQ(saw.aux1, 6);
    int sparks = LiveEffects(27);
    EnemyFrames(40);
    EXPECT_EQ(LiveEffects(27) - sparks, 10);

    front.workA = 400;  // charging, the craft far off and waiting
    ObjectRecord* table = EnemyTable;
    PartRecord* list = front.partsA;
    int sounds = 0;
    for (int i = 0; i < 40; ++i) {
        std::memset(SeRequest, 0, sizeof SeRequest);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        UpdateStage4SawPart(table, slot, list, 2);
        sounds += SeRequest[39] != 0;
    }
    EXPECT_EQ(saw.aux1, 32);
    EXPECT_EQ(saw.contactDamage, 25);
    EXPECT_EQ(sounds, 10);
    int before = LiveEffects(27);
    uint32_t state = GameRandState();
    UpdateStage4SawPart(table, slot, list, 2);
    EXPECT_EQ(LiveEffects(27), before + 1);
    EXPECT_EQ(DrawsBetween(state, GameRandState()), 2);
    for (const EffectRecord& e : EffectTable) {
        if (e.state == 0 || e.kind != 27) continue;
        EXPECT_GE(e.direction, 832);
        EXPECT_LE(e.direction, 959);
    }
}

// Over one 2000-frame cycle counted from the first frame in view: guns and drones in the opening
// 400, the charge from 600 (its count ends each update at 499 down to 2), drones and shells from
// 1101 to 1899; nothing else.
TEST_F(BossTest, AttacksKeepToTheirWindowsOfTheCycle) {
    int16_t slot = PlaceBoss();
    PlayerAt(5401, 1091);
    EnemyFrames();
    ObjectRecord& front = EnemyTable[slot];
    int guns = 0, drones = 0, shells = 0, charging = 0;
    int firstGun = -1;
    for (int f = 0; f < 2000; ++f) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        int16_t before = front.partsA[0].command;
        EnemyFrames();
        // The craft stays just past the arena's corner, ahead of the vehicle.
        PlayerAt(front.x - 500 > 5401 ? front.x - 500 : 5401, 1091);
        int32_t c = front.frameCounter % 2000;
        if (front.partsA[0].command > before) {
            ++guns;
            if (firstGun < 0) firstGun = front.frameCounter;
            EXPECT_LT(c, 400) << "gun at " << c;
        }
        int launched = 0;
        for (const ObjectRecord& d : WaveEnemyTable) launched += d.state != 0;
        if (launched > 0) {
            ++drones;
            EXPECT_TRUE(c < 400 || (c > 1100 && c < 1900)) << "drone at " << c;
        }
        if (LiveBullets(5) > 0) {
            ++shells;
            EXPECT_TRUE(c > 1100 && c < 1900) << "shell at " << c;
        }
        bool charge = front.workA > 1;
        charging += charge;
        EXPECT_EQ(charge, c >= 600 && c < 1098) << "charge at " << c;
    }
    EXPECT_EQ(charging, 498);
    EXPECT_GT(guns, 0);
    EXPECT_GT(drones, 0);
    EXPECT_GT(shells, 0);
    EXPECT_EQ(firstGun % IntervalByDifficulty(80), IntervalByDifficulty(30));
}

// The rear cannon's order sets the shell's speed: 3.4, 4.2, 5.0, 5.8 and 6.6 for 1 to 5.
TEST_F(BossTest, ShellSpeedGrowsWithTheCannonsOrder) {
    int16_t slot = PlaceBoss();
    EnemyFrames();
    ObjectRecord& rear = EnemyTable[kRearSlot];
    ASSERT_EQ(rear.ownerSlot, slot);
    for (int16_t order = 1; order <= 5; ++order) {
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        rear.partsA[0].command = order;
        UpdateStage4CannonPart(EnemyTable, kRearSlot, rear.partsA, 0);
        EXPECT_EQ(rear.partsA[0].command, 0);
        ASSERT_EQ(LiveBullets(5), 1) << "order " << order;
        for (const EnemyBulletRecord& b : EnemyBulletTable) {
            if (b.state != 0) EXPECT_NEAR(b.speed, 3.4 + 0.8 * (order - 1), 1e-12) << "order " << order;
        }
    }
    // With no order it swings back toward its one lob angle, 4 a frame.
    rear.partsA[0].angle = 600;
    UpdateStage4CannonPart(EnemyTable, kRearSlot, rear.partsA, 0);
    EXPECT_EQ(rear.partsA[0].angle, 596);
}

// A burst gun ordered 3 fires on the next three counts that are multiples of 8.
TEST_F(BossTest, BurstGunFiresItsOrderEightCountsApart) {
    int16_t slot = PlaceBoss();
    EnemyFrames();
    ObjectRecord& front = EnemyTable[slot];
    PartRecord& gun = front.partsA[0];
    gun.command = 3;
    std::vector<int32_t> counts;
    for (int i = 0; i < 40; ++i) {
        int before = LiveBullets(0);
        UpdateStage4BurstGunPart(EnemyTable, slot, front.partsA, 0);
        if (LiveBullets(0) > before) counts.push_back(gun.counter);
    }
    ASSERT_EQ(counts.size(), 3u);
    for (int32_t c : counts) EXPECT_EQ(c % 8, 0);
    EXPECT_EQ(counts[1] - counts[0], 8);
    EXPECT_EQ(gun.command, 0);
}

// Killing the front vehicle ends the rear car in the same update; both blast on the 60th frame of
// their death, which clears the stage, and stay as wrecks through the clearing sweep.
TEST_F(BossTest, BothCarsDieTogetherAndTheirBlastClearsTheStage) {
    int16_t slot = PlaceBoss();
    PlayerAt(5500, 1091);
    EnemyFrames(20);
    ObjectRecord& front = EnemyTable[slot];
    ObjectRecord& rear = EnemyTable[kRearSlot];
    front.life = -1;
    front.state = 3;
    int medium = DrawsOf([] { SpawnMediumExplosion(0, 0, 1); });
    int smoke = DrawsOf([] { SpawnEffectAtOffset(0, 0, 23, 0, 0, 0, 0); });
    EnemyFrames();
    EXPECT_EQ(front.state, 4);
    EXPECT_EQ(rear.state, 4);
    EXPECT_EQ(front.frameCounter, 0);
    EXPECT_EQ(rear.frameCounter, 0);
    // A frame between the blasts and the smoke draws nothing; one at a multiple of 24 draws for both.
    for (int f = 1; f < 60; ++f) {
        uint32_t before = GameRandState();
        EnemyFrames();
        int draws = DrawsBetween(before, GameRandState());
        int each = (f % 12 == 0 ? 2 + medium : 0) + (f % 8 == 0 ? smoke : 0);
        EXPECT_EQ(draws, 2 * each) << "death frame " << f;
        EXPECT_EQ(StageCleared, 0);
    }
    EnemyFrames();
    EXPECT_EQ(StageCleared, 1);
    EXPECT_EQ(BossState, -1);
    EXPECT_EQ(SeRequest[11], 1);
    EXPECT_EQ(front.frame, 1);
    EXPECT_EQ(rear.frame, 1);
    EXPECT_EQ(BossGaugeValue[0], -1);
    EnemyFrames(5);
    EXPECT_EQ(front.state, 4);
    EXPECT_EQ(rear.state, 4);
}

// The drone climbs out heading 641 to 704 (one draw), holds its fire until its animation loops,
// then bombs straight down; killed, it leaves nothing.
TEST_F(BossTest, DroneClimbsOutThenCruisesAndBombsDown) {
    ViewAt(3000, 600);
    PlayerAt(2000, 700);
    SpawnWaveEnemyAt(3000, 600, 10, 0);
    uint32_t before = GameRandState();
    UpdateObjectTable(WaveEnemyTable, 1, kWaveEnemyTableCount);
    EXPECT_EQ(DrawsBetween(before, GameRandState()), 1);
    const ObjectRecord& d = WaveEnemyTable[0];
    EXPECT_GE(d.moveAngle, 641);
    EXPECT_LE(d.moveAngle, 704);
    int firstShot = -1;
    for (int f = 1; f < 200 && d.state == 2; ++f) {
        ViewAt(d.x, d.y);
        UpdateObjectTable(WaveEnemyTable, 1, kWaveEnemyTableCount);
        if (firstShot < 0 && LiveBullets(0) > 0) firstShot = d.frameCounter;
    }
    EXPECT_EQ(d.phase, 1);
    EXPECT_EQ(d.moveAngle, 472);
    EXPECT_GE(firstShot, 12);
    for (const EnemyBulletRecord& b : EnemyBulletTable) {
        if (b.state != 0) EXPECT_EQ(b.angle, 256);
    }
    WaveEnemyTable[0].state = 3;
    UpdateObjectTable(WaveEnemyTable, 1, kWaveEnemyTableCount);
    EXPECT_EQ(d.state, 0);
    EXPECT_EQ(ItemTable[0].state, 0);
}

// The warp carries the boss's cars along in the chase; other actors keep their world positions.
TEST_F(BossTest, WarpShiftsTheBossPiecesAndNothingElse) {
    int16_t slot = PlaceBoss();
    int16_t tank = PlaceEnemy(12, 140, 20);
    PlayerAt(5500, 1091);
    EnemyFrames();
    WarpPointA = {5400, 1000};
    WarpPointB = {6200, 960};
    WarpActive = 1;
    double fx = EnemyTable[slot].x, tx = EnemyTable[tank].x;
    EnemyFrames();
    WarpActive = 0;
    // Shifted by 800, less a frame of its drive.
    EXPECT_NEAR(EnemyTable[slot].x, fx + 800, 4);
    // The rear car takes the front's place and drives one step on from it.
    EXPECT_NEAR(EnemyTable[kRearSlot].x, EnemyTable[slot].x, 4);
    EXPECT_DOUBLE_EQ(EnemyTable[tank].x, tx);
}

}  // namespace
