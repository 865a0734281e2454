#include "field/items.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/options.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/craft_run.h"
#include "tests/support/text_map.h"

namespace {

// A 20 by 12 stage whose floor's top is at y 400, seen from its origin; the craft carries units 0,
// 2 and 4 at full life and stands on the floor at x 300. Picture handles name their table:
// crates 100 + cell, items 200 + 10 kind + cell, labels 300 + kind.
class ItemsTest : public ::testing::Test {
protected:
    static constexpr double kFloorY = 400;
    static constexpr double kCraftX = 300;
    static constexpr double kCraftY = 371;  // feet (29 below the centre) on the floor

    void SetUp() override {
        StartCraftRun(0b10100);
        ClearMapMarkers();
        std::vector<std::string> rows(10, "");
        rows.push_back("####################");
        rows.push_back("####################");
        LoadTextMap(rows);
        ScrollX = 0;
        ScrollY = 0;
        Difficulty = 0;
        for (int d = 0; d < kDifficultyCount; ++d) {
            BonusTable[d][0] = (d + 1) * 50000;
            BonusTable[d][1] = (d + 1) * 100000;
            BonusTable[d][2] = (d + 1) * 200000;
            BonusTable[d][3] = (d + 1) * 2500;
        }
        for (int i = 0; i < kCrateImageCount; ++i) CrateImageTable[i] = 100 + i;
        for (int k = 0; k < kItemImageRows; ++k)
            for (int f = 0; f < kItemImageFrames; ++f) ItemImageTable[k][f] = 200 + 10 * k + f;
        for (int k = 0; k < kPopupImageCount; ++k) PopupImageTable[k] = 300 + k;
        PlayerState.x = kCraftX;
        PlayerState.y = kCraftY;
        PlayerState.score = 0;
        GameSrand(1);
    }

    // One pass of the pools, as the play frame runs it, with this frame's sound requests fresh.
    static void Frame() {
        std::memset(SeRequest, 0, sizeof SeRequest);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        UpdateItems();
    }

    static int LiveLabels() {
        int n = 0;
        for (const PopupLabelRecord& l : PopupLabelTable) n += l.state != 0;
        return n;
    }

    static uint32_t StateAfterDraws(uint32_t from, int draws) {
        GameSrand(from);
        for (int i = 0; i < draws; ++i) GameRand();
        return GameRandState();
    }
};

struct SpriteDraw {
    int x, y, handle;
};

std::vector<SpriteDraw> SpriteDraws() {
    std::vector<SpriteDraw> out;
    for (const std::string& c : fake::calls) {
        std::istringstream in(c);
        std::string op, scale, angle;
        SpriteDraw d{};
        int transparent = 0;
        in >> op >> d.x >> d.y >> scale >> angle >> d.handle >> transparent;
        if (op != "DrawImageRotated") continue;
        EXPECT_EQ(std::stod(scale), 1.0);
        EXPECT_EQ(std::stod(angle), 0.0);
        EXPECT_EQ(transparent, 1);
        out.push_back(d);
    }
    return out;
}

// ---- Placing from the map ----

TEST_F(ItemsTest, CrateCodesPlaceACrateOnTopOfTheirCellAndTakeTheCodeOutOfTheMap) {
    MapObjects[9][5] = 195;
    SpawnCrateOrHazardAtCell(2, 5, 9);
    const ItemCarrierRecord& crate = ItemCarrierTable[0];
    EXPECT_EQ(crate.state, 1);
    EXPECT_EQ(crate.kind, 2);
    EXPECT_EQ(crate.x, 220);
    EXPECT_EQ(crate.y, 360);
    EXPECT_EQ(MapObjects[9][5], 0);
    EXPECT_EQ(ItemTable[0].state, 0);
}

TEST_F(ItemsTest, HazardCodesPlaceTwoHalvesOnTheCellAboveAndNoCrate) {
    MapObjects[10][5] = 198;
    SpawnCrateOrHazardAtCell(5, 5, 10);
    EXPECT_EQ(ItemCarrierTable[0].state, 0);
    EXPECT_EQ(MapObjects[10][5], 0);
    const double xs[] = {210, 230};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ItemTable[i].state, 1);
        EXPECT_EQ(ItemTable[i].kind, 5);
        EXPECT_EQ(ItemTable[i].x, xs[i]);
        EXPECT_EQ(ItemTable[i].y, 360);
    }
    Frame();
    EXPECT_EQ(ItemTable[0].y, kFloorY - 2);  // set down on the floor, half its height above it
}

TEST_F(ItemsTest, KindsWithoutAnItemPlaceNothingAndAreTakenOutOfTheMap) {
    for (int16_t kind : {-1, 7, 30}) {
        MapObjects[9][5] = static_cast<int32_t>(kind + 193);
        SpawnCrateOrHazardAtCell(kind, 5, 9);
        EXPECT_EQ(MapObjects[9][5], 0) << kind;
    }
    EXPECT_EQ(FindFreeCrate(), 0);
    EXPECT_EQ(FindFreeItem(), 0);
}

TEST_F(ItemsTest, FullPoolsSpawnNothingAndAFullCratePoolLeavesTheCode) {
    for (ItemCarrierRecord& c : ItemCarrierTable) c.state = 2;
    EXPECT_EQ(FindFreeCrate(), -1);
    MapObjects[9][5] = 194;
    SpawnCrateOrHazardAtCell(1, 5, 9);
    EXPECT_EQ(MapObjects[9][5], 194);

    for (int i = 0; i < kItemCount - 1; ++i) ItemTable[i].state = 2;
    SpawnItem(3, 10, 20);
    EXPECT_EQ(ItemTable[kItemCount - 1].state, 1);
    EXPECT_EQ(FindFreeItem(), -1);
    ItemTable[0].state = 0;
    EXPECT_EQ(FindFreeItem(), 0);
}

// ---- Crates ----

TEST_F(ItemsTest, ACrateStandsOnTheFloorAndTurnsItsCellsOnlyWhileInView) {
    SpawnCrateOrHazardAtCell(0, 5, 9);
    Frame();
    const ItemCarrierRecord& crate = ItemCarrierTable[0];
    EXPECT_EQ(crate.state, 2);
    EXPECT_EQ(crate.y, kFloorY - 20);
    EXPECT_EQ(crate.life, 31);
    EXPECT_EQ(crate.hitRadius, 19);
    EXPECT_EQ(crate.viewMarginX, 80);
    // Its first step already counts as frame 0 of the animation.
    EXPECT_EQ(crate.frame, 1);
    std::vector<int> frames;
    for (int f = 1; f <= 32; ++f) {
        Frame();
        if (f % 8 == 0) frames.push_back(crate.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 0, 1}));

    ScrollX = -2000;  // the crate is now far left of the view
    for (int f = 0; f < 16; ++f) Frame();
    EXPECT_EQ(crate.frame, 1);
    EXPECT_EQ(crate.state, 2);
}

TEST_F(ItemsTest, ABrokenCrateExplodesAndItsItemStepsInTheSamePassOnlyInALaterSlot) {
    struct Case {
        int crateSlot;
        int itemState;  // of the item, in item slot 0, after the pass
    };
    for (Case c : {Case{0, 2}, Case{5, 1}}) {
        SetUp();
        ItemCarrierRecord& crate = ItemCarrierTable[c.crateSlot];
        crate = ItemCarrierRecord{};
        crate.state = 3;
        crate.kind = 4;
        crate.x = 220;
        crate.y = 380;
        uint32_t before = GameRandState();
        Frame();
        EXPECT_EQ(crate.state, 0);
        EXPECT_EQ(GameRandState(), StateAfterDraws(before, 48)) << "ring, core and debris";
        EXPECT_EQ(SeRequest[14], 1);
        EXPECT_EQ(CountEffects(2), 13);
        const ItemRecord& item = ItemTable[0];
        EXPECT_EQ(item.kind, 4);
        EXPECT_EQ(item.x, 220);
        EXPECT_EQ(item.state, c.itemState) << "crate slot " << c.crateSlot;
    }
}

// ---- Pick-ups ----

TEST_F(ItemsTest, APickUpPopsUpAndLandsOnlyAfterComingBackToItsStartHeight) {
    struct Case {
        int16_t kind;
        int16_t radius;
        double halfHeight;  // it comes to rest this far above the floor
    };
    const Case cases[] = {{0, 11, 10}, {1, 11, 10}, {2, 15, 15}, {3, 15, 15}, {4, 15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        SetUp();
        // Released with its centre inside the floor: it must not snap back up on the way out.
        PlayerState.x = 600;
        SpawnItem(c.kind, 100, 410);
        Frame();
        const ItemRecord& item = ItemTable[0];
        EXPECT_EQ(item.state, 2);
        EXPECT_EQ(item.y, 410 - 4.8);
        EXPECT_EQ(item.vy, -4.8 + 0.15000000596046448);
        EXPECT_EQ(item.landed, 0);
        EXPECT_EQ(item.halfWidth, c.radius);
        double highest = item.y;
        int frames = 1;
        while (item.landed == 0 && frames < 200) {
            Frame();
            ++frames;
            if (item.y < highest) highest = item.y;
        }
        ASSERT_EQ(item.landed, 1);
        EXPECT_EQ(item.y, kFloorY - c.halfHeight);
        EXPECT_LT(highest, 410 - 70);  // it rose well clear of the floor first
        EXPECT_GT(frames, 60);
        Frame();
        EXPECT_EQ(item.y, kFloorY - c.halfHeight);
        EXPECT_EQ(item.vy, 0);
    }
}

TEST_F(ItemsTest, AnOffScreenPickUpIsFrozenAndCannotBeCollected) {
    SpawnItem(1, kCraftX, kCraftY);
    ScrollX = -1500;
    int32_t time = TimeLeft;
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(ItemTable[0].state, 2);
    EXPECT_EQ(ItemTable[0].y, kCraftY);
    EXPECT_EQ(TimeLeft, time);
}

TEST_F(ItemsTest, EachPickUpTakesEffectOnTouchWithItsLabelAndSound) {
    struct Case {
        int16_t kind;
        int16_t difficulty;
        int16_t lifeOfUnit0;  // of 100; below it the craft is not at full life
        int16_t lifeAfter;
        int32_t timeBefore;
        int32_t timeAfter;
        int32_t scoreGained;
        int32_t label;  // -1 none
        int sound;
    };
    const Case cases[] = {
        {0, 0, 100, 100, 1000, 1000, 50000, 0, 24},   // full life: the bonus and its label
        {0, 2, 100, 100, 1000, 1000, 150000, 6, 24},  // on HARD, three times the bonus
        {3, 1, 100, 100, 1000, 1000, 200000, 4, 24},
        {0, 0, 80, 86, 1000, 1000, 0, -1, 24},        // a small repair, no label
        {3, 3, 80, 92, 1000, 1000, 0, -1, 24},        // a big one
        {1, 0, 100, 100, 1000, 1900, 0, 13, 23},
        {4, 0, 100, 100, 1000, 2800, 0, 14, 23},
        {1, 0, 100, 100, 59500, 59940, 0, 13, 23},    // the time never passes 999 seconds
        {1, 0, 100, 100, 59040, 59940, 0, 13, 23},    // landing exactly on the cap
        {4, 0, 100, 100, 59000, 59940, 0, 14, 23},
        {4, 0, 100, 100, 59999, 59940, 0, 14, 23},
    };
    for (const Case& c : cases) {
        SetUp();
        Difficulty = c.difficulty;
        PlayerState.weaponLife[0] = c.lifeOfUnit0;
        TimeLeft = c.timeBefore;
        SpawnItem(c.kind, kCraftX + 20, kCraftY);
        Frame();
        std::string row = "kind " + std::to_string(c.kind) + " difficulty " + std::to_string(c.difficulty);
        EXPECT_EQ(ItemTable[0].state, 0) << row << ": collected and gone in its first step";
        EXPECT_EQ(TimeLeft, c.timeAfter) << row;
        EXPECT_EQ(PlayerState.score, c.scoreGained) << row;
        EXPECT_EQ(PlayerState.weaponLife[0], c.lifeAfter) << row;
        EXPECT_EQ(SeRequest[c.sound], 1) << row;
        if (c.label < 0) {
            EXPECT_EQ(LiveLabels(), 0) << row;
        } else {
            EXPECT_EQ(LiveLabels(), 1) << row;
            EXPECT_EQ(PopupLabelTable[0].kind, c.label) << row;
            EXPECT_EQ(PopupLabelTable[0].state, 2) << row;  // a label made here steps in the same pass
        }
    }
}

TEST_F(ItemsTest, APickUpIsTouchedByEitherCircleOfTheCraftButNotJustOutside) {
    struct Case {
        double dx, dy;  // of the item from the craft's centre
        bool collected;
    };
    // The upper circle (radius 15) sits 8 above the centre, the lower (10) 16 below; a time item
    // has radius 11 and moves up 4.8 in its first step.
    const Case cases[] = {
        {0, -8 + 4.8, true},
        {25.9, -8 + 4.8, true},
        {26.1, -8 + 4.8, false},
        {20.9, 16 + 4.8, true},
        {0, 16 + 21 + 4.8 + 0.1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerState.y = 200;  // in the air, clear of the floor
        SpawnItem(1, kCraftX + c.dx, 200 + c.dy);
        Frame();
        EXPECT_EQ(ItemTable[0].state == 0, c.collected) << c.dx << ", " << c.dy;
    }
}

TEST_F(ItemsTest, PowerGoesToTheUnitInUseOrTheNextLivingCarriedUnitElseItScores) {
    struct Case {
        int16_t current;
        int16_t power[kWeaponUnitCount];
        int16_t life[kWeaponUnitCount];  // of the carried units 0, 2 and 4
        int16_t powerAfter[kWeaponUnitCount];
        int gainer;  // -1: the bonus
    };
    const Case cases[] = {
        {0, {50, 0, 0, 0, 0}, {100, 0, 50, 0, 60}, {76, 0, 0, 0, 0}, 0},
        {0, {80, 0, 0, 0, 0}, {100, 0, 50, 0, 60}, {100, 0, 0, 0, 0}, 0},
        // The unit in use gains even when it is full of everything else; 1 and 3 are not carried.
        {0, {100, 0, 90, 0, 0}, {100, 0, 50, 0, 60}, {100, 0, 100, 0, 0}, 2},
        {0, {100, 0, 100, 0, 30}, {100, 0, 50, 0, 60}, {100, 0, 100, 0, 56}, 4},
        {4, {40, 0, 0, 0, 100}, {100, 0, 50, 0, 60}, {66, 0, 0, 0, 100}, 0},  // the turn wraps past 4
        {0, {100, 0, 20, 0, 100}, {100, 0, 0, 0, 60}, {100, 0, 20, 0, 100}, -1},  // a lost unit gets none
        {2, {100, 0, 100, 0, 100}, {100, 0, 50, 0, 60}, {100, 0, 100, 0, 100}, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        Difficulty = 1;
        PlayerStateRecord& p = PlayerState;
        p.currentWeapon = c.current;
        for (int u = 0; u < kWeaponUnitCount; ++u) {
            p.weaponPower[u] = c.power[u];
            p.weaponLife[u] = c.life[u];
            p.weaponLevelUpTimer[u] = 0;
        }
        SpawnItem(2, kCraftX, kCraftY);
        Frame();
        std::string row = "current " + std::to_string(c.current) + " gainer " + std::to_string(c.gainer);
        EXPECT_EQ(SeRequest[6], 1) << row;
        for (int u = 0; u < kWeaponUnitCount; ++u) {
            EXPECT_EQ(p.weaponPower[u], c.powerAfter[u]) << row << " unit " << u;
            EXPECT_EQ(p.weaponLevelUpTimer[u], u == c.gainer ? 47 : 0) << row << " unit " << u;
        }
        if (c.gainer < 0) {
            EXPECT_EQ(p.score, 400000) << row;
            EXPECT_EQ(PopupLabelTable[0].kind, 3 * 1 + 2) << row;
        } else {
            EXPECT_EQ(p.score, 0) << row;
            EXPECT_EQ(LiveLabels(), 0) << row;
        }
    }
}

// ---- Repairs ----

TEST_F(ItemsTest, ARepairFillsUnitsInTurnOrderPassingTheExcessOnAndNeverRevives) {
    struct Case {
        int16_t current;
        int16_t life[kWeaponUnitCount];  // units 0, 2 and 4 are carried (maxima 100, 50, 60)
        int16_t amount;
        int16_t lifeAfter[kWeaponUnitCount];
    };
    const Case cases[] = {
        {0, {90, 0, 40, 0, 60}, 6, {96, 0, 40, 0, 60}},
        {0, {97, 0, 40, 0, 60}, 6, {100, 0, 43, 0, 60}},   // three over unit 0's maximum go to unit 2
        {2, {90, 0, 48, 0, 55}, 12, {95, 0, 50, 0, 60}},   // 2, then 4, then round to 0
        {0, {98, 0, 0, 0, 30}, 12, {100, 0, 0, 0, 40}},    // the lost unit 2 is passed over
        {0, {100, 0, 0, 0, 60}, 12, {100, 0, 0, 0, 60}},   // a lost unit keeps the craft short of full
        {4, {10, 7, 50, 3, 60}, 6, {16, 7, 50, 3, 60}},    // units not carried are never touched
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerStateRecord& p = PlayerState;
        p.currentWeapon = c.current;
        for (int u = 0; u < kWeaponUnitCount; ++u) p.weaponLife[u] = c.life[u];
        EXPECT_EQ(ApplyHeal(0, c.amount), -1);
        for (int u = 0; u < kWeaponUnitCount; ++u)
            EXPECT_EQ(p.weaponLife[u], c.lifeAfter[u]) << "current " << c.current << " unit " << u;
        EXPECT_EQ(p.score, 0);
    }
}

// ---- Floor hazards ----

TEST_F(ItemsTest, AHazardHurtsACraftWhoseWheelIsOverItAndWhoseFeetAreWithinItsHeight) {
    struct Case {
        double wheelDx;  // of the craft's lower circle from the hazard's centre (half width 16)
        double feet;     // of the craft, against the hazard at y 398 (half height 2)
        bool hurt;
    };
    const Case cases[] = {
        {0, 400, true},   {15.9, 398, true}, {-15.9, 396, true}, {16, 398, false},
        {-16, 398, false}, {0, 395.9, false}, {0, 400.1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        SpawnItem(5, 210, 360);
        PlayerState.x = 210 + c.wheelDx;
        PlayerState.y = c.feet - PlayerState.footHeight;
        Frame();
        std::string row = std::to_string(c.wheelDx) + ", " + std::to_string(c.feet);
        EXPECT_EQ(PlayerState.weaponLife[0], c.hurt ? 75 : 100) << row;
        EXPECT_EQ(ItemTable[0].state, c.hurt ? 0 : 2) << row;
        EXPECT_EQ(CountEffects(9), c.hurt ? 1 : 0) << row;
        EXPECT_EQ(SeRequest[10], c.hurt ? 1 : 0) << row;
    }
}

TEST_F(ItemsTest, AHazardUnderAnInvulnerableCraftWaitsForTheFirstFrameItCanHurt) {
    SpawnItem(6, kCraftX, 360);
    PlayerState.invincibleTimer = 30;
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(ItemTable[0].state, 2);
    PlayerState.invincibleTimer = 0;
    PlayerState.hurt = 1;
    Frame();
    EXPECT_EQ(ItemTable[0].state, 2);
    PlayerState.hurt = 0;
    Frame();
    EXPECT_EQ(ItemTable[0].state, 0);
    EXPECT_EQ(PlayerState.weaponLife[0], 75);
    EXPECT_EQ(PlayerState.hurt, 1);
}

TEST_F(ItemsTest, AHazardFlickersEveryFourFramesWhileInViewAndIsInertOutOfIt) {
    SpawnItem(5, 100, 360);
    std::vector<int> frames;
    for (int f = 0; f < 9; ++f) {
        Frame();
        frames.push_back(ItemTable[0].frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3}));

    ScrollX = -2000;
    PlayerState.x = 100;
    PlayerState.y = kFloorY - PlayerState.footHeight;
    for (int f = 0; f < 8; ++f) Frame();
    EXPECT_EQ(ItemTable[0].frame, 3);
    EXPECT_EQ(PlayerState.weaponLife[0], 100);
}

// ---- Labels ----

TEST_F(ItemsTest, LabelsLiveBlinkAndEndByTheirKind) {
    struct Case {
        int16_t kind;
        int firstHidden;  // the update (from 1) in which the label first hides
        int lastUpdate;   // the last update after which it still exists
    };
    const Case cases[] = {{0, 50, 61}, {13, 50, 61}, {12, 81, 97}, {15, 81, 97}, {24, 81, 97}};
    for (const Case& c : cases) {
        SetUp();
        PlayerState.x = 320;
        PlayerState.y = 300;
        ShowPopup(c.kind, 320, 200);
        int firstHidden = 0;
        int last = 0;
        for (int n = 1; n <= 120 && PopupLabelTable[0].state != 0; ++n) {
            Frame();
            if (PopupLabelTable[0].state == 0) break;
            last = n;
            if (firstHidden == 0 && PopupLabelTable[0].blink == 1) firstHidden = n;
        }
        EXPECT_EQ(firstHidden, c.firstHidden) << "kind " << c.kind;
        EXPECT_EQ(last, c.lastUpdate) << "kind " << c.kind;
    }
}

TEST_F(ItemsTest, BonusLabelsRiseHalfAPixelAFrameAndUnitLabelsRideOverTheCraft) {
    ShowPopup(3, 320, 200);
    ShowPopup(22, 0, 0);
    PlayerState.x = 250;
    PlayerState.y = 330;
    for (int f = 0; f < 10; ++f) Frame();
    EXPECT_EQ(PopupLabelTable[0].y, 195);
    EXPECT_EQ(PopupLabelTable[0].x, 320);
    EXPECT_EQ(PopupLabelTable[1].x, 250);
    EXPECT_EQ(PopupLabelTable[1].y, 250);
}

TEST_F(ItemsTest, TheDangerLabelSlidesInFromTheRightThenHoldsItsScreenPlace) {
    ScrollX = -1000;
    ShowPopup(12, 0, 50);
    Frame();
    const PopupLabelRecord& label = PopupLabelTable[0];
    EXPECT_EQ(label.y, 170);
    EXPECT_EQ(label.x, 1000 + 640 - 145 + 300 - 12);
    for (int f = 0; f < 10; ++f) Frame();
    EXPECT_EQ(label.x, 1000 + 640 - 145 + 300 - 12 * 11);
    for (int f = 0; f < 20; ++f) Frame();
    EXPECT_EQ(label.x, 1495);  // arrived: 145 pixels left of the view's right edge
    ScrollX = -1100;
    Frame();
    EXPECT_EQ(label.x, 1595);
}

TEST_F(ItemsTest, ANinthLabelAndTheNoLabelKindShowNothing) {
    ShowPopup(-1, 10, 10);
    EXPECT_EQ(LiveLabels(), 0);
    for (int i = 0; i < 9; ++i) ShowPopup(static_cast<int16_t>(i), 10.0 * i, 10);
    EXPECT_EQ(LiveLabels(), 8);
    EXPECT_EQ(PopupLabelTable[7].kind, 7);
}

// ---- Drawing ----

TEST_F(ItemsTest, CratesAndItemsDrawSlotBySlotOnceSetUpAndInView) {
    ScrollX = -100;
    ScrollY = -20;
    SpawnCrateOrHazardAtCell(0, 5, 9);  // crate 0
    SpawnCrateOrHazardAtCell(3, 8, 9);  // crate 1
    PlayerState.x = 600;
    SpawnItem(5, 400, 360);             // item 0, a hazard half
    SpawnItem(4, 300, 300);             // item 1, a pick-up in the air
    SpawnItem(1, 300, 700);             // item 2, far below the view
    Frame();
    SpawnItem(2, 300, 100);             // item 3, still waiting for its first step
    ItemCarrierTable[1].x = 3000;       // far out of view
    fake::logging = true;
    fake::calls.clear();
    DrawItems();
    std::vector<SpriteDraw> draws = SpriteDraws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].handle, 101);  // crate 0 at its cell 1
    EXPECT_EQ(draws[0].x, 220 - 100);
    EXPECT_EQ(draws[0].y, 380 - 20);
    EXPECT_EQ(draws[1].handle, 251);  // item 0, hazard kind 5 at cell 1
    EXPECT_EQ(draws[1].y, 398 - 20);
    EXPECT_EQ(draws[2].handle, 240);  // item 1
    EXPECT_EQ(draws[2].y, static_cast<int>(300 - 4.8 - 20));
}

TEST_F(ItemsTest, LabelsDrawWhileShownAndNotBlinkedOut) {
    ShowPopup(13, 100, 100);
    ShowPopup(20, 0, 0);
    ShowPopup(25, 100, 100);  // no such picture
    ShowPopup(14, -40, 100);  // just left of the view, beyond its margin of 35
    Frame();
    ShowPopup(1, 100, 100);   // not stepped yet
    PopupLabelTable[1].blink = 1;
    fake::logging = true;
    fake::calls.clear();
    DrawPopupLabels();
    std::vector<SpriteDraw> draws = SpriteDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].handle, 313);
    EXPECT_EQ(draws[0].y, 99);
    EXPECT_EQ(draws[1].handle, 0);
}

}  // namespace
