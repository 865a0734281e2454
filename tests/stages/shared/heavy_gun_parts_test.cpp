/*
 * Runs the gun, long barrel and flag handlers one frame at a time on a single part of a hand-made
 * owner record. Add initialises the part and remembers its handler, and Run calls that handler
 * directly and then eases the recoil, so values read after Run already include that easing. The
 * owner gives position, bob and state, while the tests write aux2 and command into the part as a
 * carriage would. Shells are found by scanning EnemyBulletTable.
 */
#include "stages/shared/heavy_gun_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "objects/parts.h"
#include "platform/fake/fake_platform.h"

namespace {

// Not slot 0, so a handler that ignored the slot it is given would read an empty record.
constexpr int16_t kOwnerSlot = 3;
constexpr double kNear = 1e-9;

// A live carriage in EnemyTable with one part in partsA[0], run as the object step runs parts.
class HeavyGunPartsTest : public ::testing::Test {
protected:
    // The trigonometry tables must be built before a handler or an expected value rotates an
    // offset. One test also calls this directly to start each case afresh.
    void SetUp() override {
        fake::Reset();
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        ObjectRecord& o = Owner();
        o.state = 2;
        o.x = 400;
        o.y = 300;
        o.bobOffsetY = 2;
    }
    static ObjectRecord& Owner() { return EnemyTable[kOwnerSlot]; }
    static PartRecord& Part() { return Owner().partsA[0]; }
    PartRecord& Add(PartKindHandler handler, int16_t angle) {
        handler_ = handler;
        InitPart(Owner().partsA, 0, 25, -63, -67, angle, 0);
        Owner().partCountA = 1;
        return Part();
    }
    // Stops as soon as the part is freed, so asking for more frames than it lives is harmless. A
    // recoil of 24 set by the handler reads 23.5 afterwards.
    void Run(int frames = 1) {
        for (int i = 0; i < frames && Part().state != 0; ++i) {
            handler_(EnemyTable, kOwnerSlot, Owner().partsA, 0);
            // The object step springs a recoil back between frames.
            if (Part().recoil > 0) Part().recoil = Part().recoil > 0.5 ? Part().recoil - 0.5 : 0;
        }
    }
    // The pointers lead into the global table, so they show later changes to a bullet and are no
    // copies.
    static std::vector<const EnemyBulletRecord*> Bullets() {
        std::vector<const EnemyBulletRecord*> live;
        for (const EnemyBulletRecord& b : EnemyBulletTable)
            if (b.state != 0) live.push_back(&b);
        return live;
    }
    // Null until Add sets it. Run does not call it before then, because the cleared part has state
    // 0.
    PartKindHandler handler_ = nullptr;
};

TEST_F(HeavyGunPartsTest, TheHeavyGunTurnsToTheRestAngleItsCarriageGivesIt) {
    PartRecord& p = Add(UpdateStage15HeavyGunPart, 640);
    Run();
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.aux2, 640);  // the rest it holds until the carriage writes one
    EXPECT_EQ(p.angle, 640);
    EXPECT_EQ(p.drawOffsetY, 2);
    // The owner's angle is 0 here, so the offset is added unrotated: 337 across and 233 down.
    EXPECT_NEAR(p.x, 400 - 63, kNear);
    EXPECT_NEAR(p.y, 300 - 67, kNear);
    // Any stage's carriage may feed its own rest; the gun turns 4 steps a frame and stops there.
    for (int16_t rest : {720, 600}) {
        p.aux2 = rest;
        int16_t from = p.angle;
        Run();
        EXPECT_EQ(p.angle, from + (rest > from ? 4 : -4));
        // Enough for both ways: 640 to 720 takes 20 frames at 4 a frame, and 720 to 600 takes 30.
        // The extra frames show that the gun does not swing past its rest.
        Run(40);
        EXPECT_EQ(p.angle, rest);
    }
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(HeavyGunPartsTest, ACommandedHeavyGunFiresAShellEveryFourthFrameAndKicksBack) {
    PartRecord& p = Add(UpdateStage15HeavyGunPart, 640);
    Run();
    // A rest away from the present 640, so that turning during the burst would show.
    p.aux2 = 700;
    p.command = 2;
    std::vector<int32_t> shotCounters;
    // The limit of 12 frames ends the loop even if the command is never used up.
    for (int i = 0; i < 12 && p.command > 0; ++i) {
        size_t before = Bullets().size();
        int16_t angle = p.angle;
        Run();
        EXPECT_EQ(p.angle, 640) << "it holds still while firing";
        if (Bullets().size() > before) {
            shotCounters.push_back(p.counter);
            // Shells fill the table from the front and none is freed in this short run, so the
            // count before the shot is the new shell's index.
            const EnemyBulletRecord& b = EnemyBulletTable[before];
            EXPECT_EQ(b.kind, 3);
            EXPECT_EQ(b.angle, angle);
            EXPECT_DOUBLE_EQ(b.speed, 4);  // the same on every difficulty
            EXPECT_EQ(p.recoil, 24 - 0.5);
        }
    }
    ASSERT_EQ(shotCounters.size(), 2u);
    EXPECT_EQ(shotCounters[0] % 4, 0);
    EXPECT_EQ(shotCounters[1], shotCounters[0] + 4);
    // Each shell uses up one of the command, so a command of 2 gives two shells and ends at 0.
    EXPECT_EQ(p.command, 0);
    Run();
    EXPECT_EQ(p.angle, 644) << "back to turning once the command is spent";
}

TEST_F(HeavyGunPartsTest, PartsGoWithTheirDyingOrFreedCarriage) {
    struct Case {
        PartKindHandler handler;
        int32_t ownerState;
        int32_t partState;  // after one frame with the owner in that state
    };
    // Owner state 4 frees the gun and the barrel at once, but the flag first copies it. State 0
    // frees all three, and the gun copies state 3.
    const Case cases[] = {
        {UpdateStage15HeavyGunPart, 4, 0},       {UpdateStage15HeavyGunPart, 3, 3},
        {UpdateStage15HeavyGunPart, 0, 0},       {UpdateStage15LongRecoilBarrelPart, 4, 0},
        {UpdateStage15LongRecoilBarrelPart, 0, 0}, {UpdateStage15FlagPart, 4, 4},
        {UpdateStage15FlagPart, 0, 0},
    };
    for (const Case& c : cases) {
        // The cases share one test body, so the tables are cleared by hand; otherwise a case would
        // start with the last one's owner state.
        SetUp();
        Add(c.handler, 0);
        Run();
        ASSERT_EQ(Part().state, 2);
        Owner().state = c.ownerState;
        Run();
        EXPECT_EQ(Part().state, c.partState) << "owner state " << c.ownerState;
    }
    // A flag that has taken its owner's dying state goes on its next frame.
    SetUp();
    Add(UpdateStage15FlagPart, 0);
    Run();
    Owner().state = 3;
    Run();
    EXPECT_EQ(Part().state, 3);
    Run();
    EXPECT_EQ(Part().state, 0);
}

TEST_F(HeavyGunPartsTest, TheLongBarrelKeepsTheOwnersAngleAndIsPulledBackAlongTheTurn640) {
    // Differs from the part's own 0, so the angle check shows that the barrel takes the owner's.
    Owner().angle = 16;
    PartRecord& p = Add(UpdateStage15LongRecoilBarrelPart, 0);
    Run();
    EXPECT_EQ(p.angle, 16);
    double restX = p.x;
    double restY = p.y;
    EXPECT_NEAR(restX, RotatedX(400, -63, -67, 16), kNear);
    // Pulled back from the frame after the command, by the full 24 less the object step's return.
    p.command = 4;
    Run(2);
    // The pull is a 23.5 px offset turned by 656, the owner's 16 plus 640, and taken off the rest
    // position.
    EXPECT_NEAR(p.x, restX - RotatedX(0, 23.5, 0, 656), kNear);
    EXPECT_NEAR(p.y, restY - RotatedY(0, 23.5, 0, 656), kNear);
}

TEST_F(HeavyGunPartsTest, TheFlagWavesThroughSevenPicturesOneEveryThirdFrame) {
    PartRecord& p = Add(UpdateStage15FlagPart, 0);
    std::vector<int32_t> frames;
    for (int i = 0; i < 24; ++i) {
        Run();
        frames.push_back(p.frame);
        // Counts 18 to 20 show picture 6 and count 21 starts again at 0, so the 24 frames cover
        // more than one full round of 21.
        EXPECT_EQ(p.frame, (p.counter / 3) % 7);
    }
    EXPECT_EQ(p.drawOffsetY, 2);
    EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 6);
}

}  // namespace
