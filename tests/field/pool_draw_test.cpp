/*
 * Checks what the pool drawing functions send to the platform, by filling the global tables by
 * hand and comparing the logged calls as text, in order. The picture tables hold made-up handles
 * that tell which table, row and frame was looked up. A test places records in screen coordinates,
 * runs one draw function inside Log and compares the result with lines built by Sprite and Blend.
 * Besides the pictures, this pins down their order, the blend and filter changes around them, and
 * which records are left out.
 */
#include "field/pool_draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"

namespace {

using Calls = std::vector<std::string>;

// Every picture handle names its table and its flat cell: base + row x cells + frame.
constexpr int kEnemy = 100000, kWave = 200000, kProjectile = 300000, kProp = 400000, kPart = 500000,
              kEffect = 600000, kBullet = 700000;

// Writes straight across the row ends, so a handle is base + row x cells + frame: row 1, frame 0
// of the enemy pictures is 100016. The bases lie far apart and above zero, which keeps handle 0
// free to mean no picture.
void FillTable(int32_t* table, int cells, int base) {
    for (int i = 0; i < cells; ++i) table[i] = base + i;
}

// The rotated draw DrawWorldSprite makes at a screen point (the camera already added).
std::string Sprite(int sx, int sy, double scale, int16_t angle, int handle) {
    // The text has to match the fake platform's log character for character. std::to_string prints
    // a double with six decimals, so smaller differences in scale or angle do not show.
    return "DrawImageRotated " + std::to_string(sx) + " " + std::to_string(sy) + " " + std::to_string(scale) + " " +
           std::to_string(AngleToRadians(angle)) + " " + std::to_string(handle) + " 1 0";
}

std::string Blend(int mode, int strength) {
    return "SetBlendMode " + std::to_string(mode) + " " + std::to_string(strength);
}

// The camera stands 1000 pixels into the stage and 60 down; nothing shakes.
class PoolDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        BuildTrigTables();
        // The pools are globals that outlive a test, so records left by an earlier one would add
        // draws to the next log.
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(PropTable, 0, sizeof PropTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(&ScreenShake, 0, sizeof ScreenShake);
        FillTable(&EnemyImageTable[0][0], kEnemyImageRows * kObjectImageFrames, kEnemy);
        FillTable(&WaveEnemyImageTable[0][0], kWaveEnemyImageRows * kObjectImageFrames, kWave);
        FillTable(&ProjectileImageTable[0][0], kProjectileImageRows * kObjectImageFrames, kProjectile);
        FillTable(&PropImageTable[0][0], kPropImageRows * kObjectImageFrames, kProp);
        FillTable(&PartImageTable[0][0], kPartImageRows * kObjectImageFrames, kPart);
        FillTable(&EffectImageTable[0][0], kEffectImageRows * kEffectImageFrames, kEffect);
        FillTable(&BulletImageTable[0][0], kBulletImageRows * kBulletImageFrames, kBullet);
        ScrollX = -1000;
        ScrollY = -60;
    }

    template <typename F>
    static Calls Log(F draw) {
        // Old calls are dropped and logging is on just during the draw, so what a test does before
        // or between draws stays out of the comparison.
        fake::calls.clear();
        fake::logging = true;
        draw();
        fake::logging = false;
        return fake::calls;
    }

    // A live object at screen point (sx, sy).
    static ObjectRecord& Place(ObjectRecord* table, int slot, int32_t kind, int32_t frame, int sx, int sy) {
        ObjectRecord& o = table[slot];
        o.state = 2;
        o.kind = kind;
        o.frame = frame;
        // Undoes the camera: screen x is x plus ScrollX, so screen 300 is stored as 1300 and drawn
        // at 1300 - 1000.
        o.x = sx + 1000;
        o.y = sy + 60;
        return o;
    }

    static PartRecord& AddPart(PartRecord& p, int32_t kind, int32_t frame, int sx, int sy) {
        p.state = 2;
        p.kind = kind;
        p.frame = frame;
        // A part has its own place in the stage, not an offset from its owner, so it is given a
        // screen point just as the object is.
        p.x = sx + 1000;
        p.y = sy + 60;
        return p;
    }
};

TEST_F(PoolDrawTest, OnlyRecordsSetUpByTheirHandlerAreDrawn) {
    for (int32_t state = 0; state <= 4; ++state) {
        // The x differs by slot, so the expected 102, 103 and 104 name the states that are drawn,
        // while 0 and 1 leave nothing.
        Place(EnemyTable, state, 1, 0, 100 + state, 200).state = state;
    }
    EXPECT_EQ(Log([] { DrawActorTable(EnemyTable, kEnemyTableCount, 1); }),
              (Calls{Sprite(102, 200, 1, 0, kEnemy + 16), Sprite(103, 200, 1, 0, kEnemy + 16),
                     Sprite(104, 200, 1, 0, kEnemy + 16)}));
}

TEST_F(PoolDrawTest, EachTableTypeDrawsItsOwnPicturesAndOnlyItsCountOfSlots) {
    struct Case {
        ObjectRecord* table;
        int16_t count;
        int16_t tableType;
        int base;
    };
    const Case cases[] = {
        {EnemyTable, kEnemyTableCount, 1, kEnemy},
        {WaveEnemyTable, kWaveEnemyTableCount, 2, kWave},
        {ProjectileObjectTable, kProjectileObjectTableCount, 3, kProjectile},
        {PropTable, kPropTableCount, 4, kProp},
    };
    for (const Case& c : cases) {
        // The first and the last slot are filled with different cells, 2 x 16 + 5 = 37 and 1, so
        // the log shows both ends of the table and the order between them.
        Place(c.table, 0, 2, 5, 300, 100).angle = 256;
        Place(c.table, c.count - 1, 0, 1, 10, 20);
        EXPECT_EQ(Log([&] { DrawActorTable(c.table, c.count, c.tableType); }),
                  (Calls{Sprite(300, 100, 1, 256, c.base + 2 * 16 + 5), Sprite(10, 20, 1, 0, c.base + 1)}))
            << "table type " << c.tableType;
        // The last slot lies beyond a shorter count.
        EXPECT_EQ(Log([&] { DrawActorTable(c.table, c.count - 1, c.tableType); }).size(), 1u)
            << "table type " << c.tableType;
    }
}

TEST_F(PoolDrawTest, PartsBehindThenBodyThenPartsInFrontAllGlowingWhileHit) {
    ObjectRecord& o = Place(EnemyTable, 3, 4, 2, 320, 200);
    // The bob shifts the body alone, 200 - 3 = 197, and a part uses its own offset, 190 + 5 = 195.
    // While hitFlash is non-zero a picture is drawn plainly and then again in blend mode 2 at that
    // strength, and the blend is reset before the next picture.
    o.bobOffsetY = -3;
    o.hitFlash = 90;
    o.angle = -256;
    o.partCountA = 2;
    AddPart(o.partsA[0], 7, 1, 300, 190).drawOffsetY = 5;
    AddPart(o.partsA[1], 8, 0, 0, 0).state = 1;  // not set up yet
    AddPart(o.partsA[2], 9, 0, 0, 0);            // beyond the count
    o.partCountB = 1;
    AddPart(o.partsB[0], 10, 3, 340, 210).angle = 128;
    const std::string behind = Sprite(300, 195, 1, 0, kPart + 7 * 16 + 1);
    const std::string body = Sprite(320, 197, 1, -256, kEnemy + 4 * 16 + 2);
    const std::string front = Sprite(340, 210, 1, 128, kPart + 10 * 16 + 3);
    EXPECT_EQ(Log([] { DrawActorTable(EnemyTable, kEnemyTableCount, 1); }),
              (Calls{behind, Blend(2, 90), behind, Blend(0, 0), body, Blend(2, 90), body, Blend(0, 0), front,
                     Blend(2, 90), front, Blend(0, 0)}));

    o.hitFlash = 0;
    EXPECT_EQ(Log([] { DrawActorTable(EnemyTable, kEnemyTableCount, 1); }), (Calls{behind, body, front}));
}

TEST_F(PoolDrawTest, PropNeitherBobsNorGlowsButItsPartsDo) {
    ObjectRecord& o = Place(PropTable, 0, 1, 0, 400, 300);
    o.bobOffsetY = 6;
    o.hitFlash = 40;
    o.partCountB = 1;
    AddPart(o.partsB[0], 2, 0, 410, 310);
    const std::string part = Sprite(410, 310, 1, 0, kPart + 32);
    EXPECT_EQ(Log([] { DrawActorTable(PropTable, kPropTableCount, 4); }),
              (Calls{Sprite(400, 300, 1, 0, kProp + 16), part, Blend(2, 40), part, Blend(0, 0)}));
}

TEST_F(PoolDrawTest, ObjectsKeptToTheViewAreSkippedBeyondTheirMargins) {
    struct Case {
        uint8_t onlyOnScreen;
        int sx, sy;
        bool drawn;
    };
    // Margins 50 across and 30 down around the 640 by 420 play field.
    const Case cases[] = {
        {1, 690, 100, true},  {1, 691, 100, false}, {1, -50, 100, true},  {1, -51, 100, false},
        {1, 100, 450, true},  {1, 100, 451, false}, {1, 100, -30, true},  {1, 100, -31, false},
        {0, 2000, -500, true},
    };
    // The limits themselves still count as inside: 640 + 50 = 690 is drawn and 691 is not. The
    // part sits at the visible point (0, 0) and yet vanishes with its owner, so the test is made
    // once for the whole object. Without the flag the margins are ignored.
    for (const Case& c : cases) {
        ObjectRecord& o = Place(WaveEnemyTable, 0, 0, 0, c.sx, c.sy);
        o.onlyOnScreen = c.onlyOnScreen;
        o.viewMarginX = 50;
        o.viewMarginY = 30;
        o.partCountA = 1;
        AddPart(o.partsA[0], 0, 0, 0, 0);
        size_t expected = c.drawn ? 2 : 0;
        EXPECT_EQ(Log([] { DrawActorTable(WaveEnemyTable, kWaveEnemyTableCount, 2); }).size(), expected)
            << "onlyOnScreen " << int(c.onlyOnScreen) << " at " << c.sx << "," << c.sy;
    }
}

TEST_F(PoolDrawTest, CellsCountAcrossTheWholeTableAndNothingBeyondIt) {
    struct Case {
        int32_t kind, frame;
        int handle;
    };
    // A frame past its row shows the next row's cell; an index outside the table names nothing.
    const Case cases[] = {
        {0, 0, kProjectile},
        {1, 16, kProjectile + 32},
        {kProjectileImageRows - 1, 15, kProjectile + kProjectileImageRows * 16 - 1},
        {kProjectileImageRows - 1, 16, 0},
        {kProjectileImageRows, 0, 0},
        {0, -1, 0},
        {0x7fffffff, 0, 0},
    };
    // The cell is kind x 16 + frame, so kind 1 with frame 16 gives 32, the start of row 2. An
    // index outside the table still makes a draw call, with handle 0. The largest kind is there
    // because its product with 16 does not fit in 32 bits.
    for (const Case& c : cases) {
        Place(ProjectileObjectTable, 0, c.kind, c.frame, 50, 60);
        EXPECT_EQ(Log([] { DrawActorTable(ProjectileObjectTable, kProjectileObjectTableCount, 3); }),
                  Calls{Sprite(50, 60, 1, 0, c.handle)})
            << "kind " << c.kind << " frame " << c.frame;
    }
}

TEST_F(PoolDrawTest, PartCountsPastTheirListsDrawOnlyTheList) {
    ObjectRecord& o = Place(EnemyTable, 0, 0, 0, 100, 100);
    o.partCountA = 40;
    for (PartRecord& p : o.partsA) AddPart(p, 1, 0, 100, 100);
    // Live parts of the front list must not be taken for more parts behind.
    for (PartRecord& p : o.partsB) AddPart(p, 2, 0, 100, 100);
    o.partCountB = -3;
    Calls calls = Log([] { DrawActorTable(EnemyTable, kEnemyTableCount, 1); });
    // The list's length caps the count of 40, and the extra call is the body. The body coming last
    // shows that the negative count drew no front parts.
    EXPECT_EQ(calls.size(), static_cast<size_t>(kPartListACount + 1));
    EXPECT_EQ(calls.back(), Sprite(100, 100, 1, 0, kEnemy));

    o.partCountA = 0;
    o.partCountB = 1000;
    EXPECT_EQ(Log([] { DrawActorTable(EnemyTable, kEnemyTableCount, 1); }).size(),
              static_cast<size_t>(kPartListBCount + 1));
}

TEST_F(PoolDrawTest, EffectsMapTheirBlendModesToThePlatformsAndOpaqueIgnoresAlpha) {
    struct Case {
        int16_t blendMode;
        Calls before, after;
    };
    // The two numberings are crossed: effect mode 1 becomes platform mode 2 and effect mode 2
    // becomes 1. Modes 0 and 3 set no blend at all, so the alpha of 77 has no effect there.
    const Case cases[] = {
        {0, {}, {}},
        {1, {Blend(2, 77)}, {Blend(0, 0)}},
        {2, {Blend(1, 77)}, {Blend(0, 0)}},
        {3, {}, {}},
    };
    for (const Case& c : cases) {
        EffectRecord& e = EffectTable[kEffectCount - 1];
        e.state = 1;
        e.kind = 3;
        e.frame = 11;
        e.x = 1200;
        e.y = 160;
        e.scale = 2.5;
        e.rotation = 300;
        e.blendMode = c.blendMode;
        e.alpha = 77;
        Calls expected = c.before;
        expected.push_back(Sprite(200, 100, 2.5, 300, kEffect + 3 * 12 + 11));
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(Log(DrawEffects), expected) << "blend mode " << c.blendMode;
    }
    EffectTable[kEffectCount - 1].state = 0;
    EXPECT_TRUE(Log(DrawEffects).empty());
}

TEST_F(PoolDrawTest, BulletsAreDrawnSmoothedScaledAndTurnedOnlyWhenAsked) {
    // Even an empty pool switches the filter on and off again, so these two calls frame the later
    // expectations too.
    EXPECT_EQ(Log(DrawEnemyBullets), (Calls{"SetFilterMode 1", "SetFilterMode 0"}));

    EnemyBulletRecord& b = EnemyBulletTable[kEnemyBulletCount - 1];
    b.state = 2;
    b.kind = 5;
    b.frame = 6;
    b.x = 1100;
    b.y = 260;
    b.angle = 200;
    b.scalePercent = 150;
    b.slowAge = 4;
    const std::string upright = Sprite(100, 200, 1.5, 0, kBullet + 5 * 12 + 6);
    EXPECT_EQ(Log(DrawEnemyBullets), (Calls{"SetFilterMode 1", upright, "SetFilterMode 0"}));

    // Until this is set the angle of 200 is ignored and the bullet is drawn at 0. An additive
    // bullet is drawn once, at full strength, not twice like a glowing object.
    b.rotateSprite = 1;
    b.additive = 1;
    EXPECT_EQ(Log(DrawEnemyBullets), (Calls{"SetFilterMode 1", Blend(2, 255),
                                            Sprite(100, 200, 1.5, 200, kBullet + 5 * 12 + 6), Blend(0, 0),
                                            "SetFilterMode 0"}));
}

TEST_F(PoolDrawTest, MuzzleFlashShowsAtTheSpawnPointForItsFourCellsOnly) {
    EnemyBulletRecord& b = EnemyBulletTable[0];
    b.state = 3;
    b.kind = 2;
    b.frame = 4;
    b.x = 1300;
    b.y = 300;
    b.x0 = 1010;
    b.y0 = 80;
    b.angle0 = 512;
    b.scalePercent = 100;
    const std::string body = Sprite(300, 240, 1, 0, kBullet + 2 * 12 + 4);
    // The ages lie on both sides of the limits 0 and 3. The age itself picks the flash's cell in
    // the bullet's own row, so age 3 shows cell 2 x 12 + 3, while the body keeps its frame 4
    // throughout.
    for (int16_t age : {-1, 0, 1, 3, 4, 5}) {
        b.slowAge = age;
        Calls expected{"SetFilterMode 1", body};
        // The flash is turned along the first heading whatever the bullet's own turning.
        if (age >= 0 && age < 4) expected.push_back(Sprite(10, 20, 1, 512, kBullet + 2 * 12 + age));
        expected.push_back("SetFilterMode 0");
        EXPECT_EQ(Log(DrawEnemyBullets), expected) << "slowAge " << age;
    }
}

TEST_F(PoolDrawTest, BulletsAreDrawnUpTo120PixelsBeyondThePlayField) {
    struct Case {
        int sx, sy;
        bool drawn;
    };
    const Case cases[] = {
        {760, 100, true}, {761, 100, false}, {-120, 100, true}, {-121, 100, false},
        {100, 540, true}, {100, 541, false}, {100, -120, true}, {100, -121, false},
    };
    for (const Case& c : cases) {
        EnemyBulletRecord& b = EnemyBulletTable[7];
        b.state = 2;
        b.x = c.sx + 1000;
        b.y = c.sy + 60;
        b.scalePercent = 100;
        // Age 4 keeps the muzzle flash out of the count, which is then two filter calls plus one
        // for a drawn bullet. The edges are 640 + 120 = 760 and 420 + 120 = 540, both still drawn.
        b.slowAge = 4;
        EXPECT_EQ(Log(DrawEnemyBullets).size(), c.drawn ? 3u : 2u) << c.sx << "," << c.sy;
    }
}

}  // namespace
