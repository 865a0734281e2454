#include "stages/shared/enemy_kind14_spawner.h"
#include "stages/stage3/falling_structures.h"
#include "stages/stage3/props.h"

#include "tests/stages/stage3/stage3_fixture.h"

namespace {

constexpr int16_t kStructureA = 13;
constexpr int16_t kStructureB = 14;
constexpr int16_t kMapCode15 = 15;

using Stage3StructureTest = Stage3Test;

// Map code 15 brings kind 14 in stages 3, 4 and 5 only; a full table takes nothing.
TEST_F(Stage3StructureTest, MapCode15PlacesKind14InStagesThreeToFiveOnly) {
    for (int16_t stage = 1; stage <= 6; ++stage) {
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        StageNumber = stage;
        DispatchMapObjectCode(kMapCode15, 7, 4, 0);
        bool placed = stage >= 3 && stage <= 5;
        EXPECT_EQ(EnemyTable[0].state, placed ? 1 : 0) << "stage " << stage;
        if (!placed) continue;
        EXPECT_EQ(EnemyTable[0].kind, kStructureB);
        EXPECT_EQ(EnemyTable[0].x, 7 * 40 + 20);
        EXPECT_EQ(EnemyTable[0].y, 4 * 40);
    }
    for (ObjectRecord& o : EnemyTable) o.state = 2;
    EnemyTable[83].state = 0;
    SpawnEnemyKind14AtCell(2, 3);
    EXPECT_EQ(EnemyTable[83].state, 1);
    EXPECT_EQ(EnemyTable[83].kind, kStructureB);
    const ObjectRecord before = EnemyTable[10];
    SpawnEnemyKind14AtCell(5, 5);
    EXPECT_EQ(std::memcmp(&before, &EnemyTable[10], sizeof before), 0);
}

TEST_F(Stage3StructureTest, SetUpPlacesEachAndNeitherCanBeShotOrTouched) {
    int16_t a = PlaceEnemy(kStructureA, 5, 1);
    int16_t b = PlaceEnemy(kStructureB, 9, 2);
    EnemyTable[a].vy = 9;  // a stale fall speed from a slot's last occupant
    EnemyFrames();
    const ObjectRecord& oa = EnemyTable[a];
    EXPECT_EQ(oa.state, 2);
    EXPECT_DOUBLE_EQ(oa.x, 5 * 40 + 20 - 1);
    EXPECT_DOUBLE_EQ(oa.y, 40 + 100);
    EXPECT_DOUBLE_EQ(oa.vy, 0);
    EXPECT_DOUBLE_EQ(EnemyTable[b].y, 80 + 24);
    for (int16_t s : {a, b}) {
        const ObjectRecord& o = EnemyTable[s];
        EXPECT_EQ(o.contactMode, 0);
        EXPECT_EQ(o.life, 0);
        EXPECT_EQ(o.onlyOnScreen, 1);
        EXPECT_EQ(o.viewMarginX, 660);
        EXPECT_EQ(o.viewMarginY, 288);
        EXPECT_EQ(o.hitRadius[0], 0);
        EXPECT_EQ(o.bodyHalfW, 0);
        EXPECT_EQ(o.frame, 0);
    }
}

// A falls from y 140 from rest under 0.075 px per frame squared: its first fall frame does not
// move it, and it lands on the first frame past y 476, opening region A and shaking the screen.
TEST_F(Stage3StructureTest, StructureAFallsOnceRegionBIsClearedAndOpensRegionAPastItsHeight) {
    int16_t a = PlaceEnemy(kStructureA, 5, 1);
    EnemyFrames(5);
    EXPECT_DOUBLE_EQ(EnemyTable[a].y, 140);
    MidBossDown = 1;
    uint32_t before = GameRandState();
    EnemyFrames();
    EXPECT_EQ(EnemyTable[a].frame, 1);
    EXPECT_DOUBLE_EQ(EnemyTable[a].y, 140);
    EXPECT_GT(LiveEffects(), 0);
    EXPECT_GT(DrawsBetween(before, GameRandState()), 0);
    int frames = 1;
    while (EnemyTable[a].state == 2 && frames < 1000) {
        EXPECT_EQ(WallOpened, 0);
        EnemyFrames();
        ++frames;
    }
    EXPECT_EQ(EnemyTable[a].state, 0);
    EXPECT_EQ(WallOpened, 1);
    EXPECT_EQ(ScreenShake.active, 1);
    // y after n fall frames: 0.075 * n(n-1)/2 (in single-precision 0.075) over 336 px.
    double y = 140, vy = 0;
    int expected = 0;
    while (!(y > 476)) {
        y += vy;
        vy += 0.07500000298023224;
        ++expected;
    }
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(frames, 96);
}

TEST_F(Stage3StructureTest, StructureBFallsOnceRegionAIsOpenAndReleasesTheLeftLockPast880) {
    LeftLockX = 400;
    LeftLockEngaged = 1;
    ScrollY = -400;  // the view at y 400 to 820, widened to 1108
    int16_t b = PlaceEnemy(kStructureB, 9, 10);
    EnemyFrames(3);
    EXPECT_DOUBLE_EQ(EnemyTable[b].y, 424);
    WallOpened = 1;
    int frames = 0;
    while (EnemyTable[b].state == 2 && frames < 1000) {
        EXPECT_EQ(LeftLockEngaged, 1);
        EnemyFrames();
        ++frames;
    }
    EXPECT_EQ(EnemyTable[b].state, 0);
    EXPECT_EQ(LeftLockEngaged, 0);
    EXPECT_EQ(LeftLockX, -1);
    EXPECT_EQ(ScreenShake.active, 1);
    EXPECT_EQ(frames, 79);  // 456 px at 0.15 px per frame squared
}

// Out of view by their margins neither runs, so a flag raised meanwhile acts once it is seen.
TEST_F(Stage3StructureTest, AStructureOutOfViewWaitsAndFallsOnceSeen) {
    int16_t a = PlaceEnemy(kStructureA, 5, 1);
    EnemyFrames();
    ScrollX = -2000;  // the structure lies 1800 px left of the view
    MidBossDown = 1;
    EnemyFrames(50);
    EXPECT_EQ(EnemyTable[a].workA, 0);
    EXPECT_DOUBLE_EQ(EnemyTable[a].y, 140);
    ScrollX = 0;
    EnemyFrames();
    EXPECT_EQ(EnemyTable[a].workA, 1);
}

TEST_F(Stage3StructureTest, TheEventChainRunsFromRegionBToTheLockRelease) {
    // The map's region A is a row of floor cells, region B the terrain above it.
    LoadTextMap({std::string(60, '.'), std::string(60, '.'), std::string(60, '#')});
    MapHeight = 30;
    RegionA = {2, 2, 4, 2};
    RegionB = {0, 1, 3, 1};
    MapTerrain[1][2] = 7;
    LeftLockX = 100;
    LeftLockEngaged = 1;
    int16_t a = PlaceEnemy(kStructureA, 3, 0);
    int16_t b = PlaceEnemy(kStructureB, 3, 12);
    ScrollY = -200;  // keeps both in view, B's landing at 880 included
    EnemyFrames(2);
    ClearRegionB();
    EXPECT_EQ(MapTerrain[1][2], -1);
    int frames = 0;
    while (WallOpened == 0 && frames < 1000) {
        EXPECT_EQ(MapCollision[2][3], 1);
        EXPECT_EQ(EnemyTable[b].workA, 0);
        EnemyFrames();
        ++frames;
    }
    EXPECT_EQ(EnemyTable[a].state, 0);
    EXPECT_EQ(MapCollision[2][3], -1);
    EXPECT_EQ(MapCollision[2][5], 1);
    // B starts in the same pass as A lands, after it in slot order.
    EXPECT_EQ(EnemyTable[b].workA, 1);
    EXPECT_DOUBLE_EQ(EnemyTable[b].y, 504);
    frames = 0;
    while (LeftLockX != -1 && frames < 1000) {
        EXPECT_EQ(LeftLockEngaged, 1);
        EnemyFrames();
        ++frames;
    }
    EXPECT_EQ(EnemyTable[b].state, 0);
    EXPECT_EQ(LeftLockEngaged, 0);
    EXPECT_EQ(LeftLockX, -1);
}

// The still prop drops 64 px; the side props stand 220 px out and 120 px down, and go with region B.
TEST_F(Stage3StructureTest, PropsSetUpAndTheSidePropsGoOnceRegionBIsCleared) {
    for (int16_t kind = 0; kind < 3; ++kind) {
        PropTable[kind] = ObjectRecord{};
        InitObjectAtCell(PropTable, kind, kind, 10, 3);
    }
    UpdateObjectTable(PropTable, 3, kPropTableCount);
    const double x = 420, y = 120;
    EXPECT_DOUBLE_EQ(PropTable[0].x, x);
    EXPECT_DOUBLE_EQ(PropTable[0].y, y + 64);
    EXPECT_DOUBLE_EQ(PropTable[1].x, x - 220);
    EXPECT_DOUBLE_EQ(PropTable[2].x, x + 220);
    EXPECT_DOUBLE_EQ(PropTable[2].y, y + 120);
    EXPECT_EQ(PropTable[0].viewMarginY, 100);
    EXPECT_EQ(PropTable[1].viewMarginY, 130);
    EXPECT_EQ(PropTable[1].viewMarginX, 420);
    UpdateObjectTable(PropTable, 3, kPropTableCount);
    EXPECT_EQ(PropTable[1].state, 2);
    MidBossDown = 1;
    UpdateObjectTable(PropTable, 3, kPropTableCount);
    EXPECT_EQ(PropTable[0].state, 2);
    EXPECT_EQ(PropTable[1].state, 0);
    EXPECT_EQ(PropTable[2].state, 0);
}

}  // namespace
