/*
 * Renders the field scene against a fake platform and checks the logged calls: which pictures are
 * drawn, in what order and at which pixels. The picture tables are filled with handles from
 * separate thousands, so a logged handle alone tells the table and entry it came from. The fixture
 * puts a known map, camera and craft into the game's global state, a test changes the few globals
 * it is about, and DrawFrame logs a single frame. The helpers then turn the text log into records
 * or filtered lists that keep the drawing order.
 */
#include "field/world_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "field/player.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/scene_sets.h"
#include "objects/effects.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/craft_run.h"

namespace {

// Handles that name their table: far chips 1000+, near 2000+, terrain 3000+, foreground 4000+,
// body 5000 + 10 row + facing, weapon 6000 + 10 unit + facing, wheel 7000, title card 9000.
constexpr int kFar = 1000, kNear = 2000, kTerrain = 3000, kFore = 4000, kBody = 5000, kGun = 6000,
              kWheel = 7000, kCard = 9000;

// One picture draw read back from the log. The angle stays text, so a test can compare it with the
// six decimals the call was logged with; for a plain DrawImage it stays empty.
struct Draw {
    std::string op;
    int x, y, handle;
    std::string angle;
};

// Calls with another name, DrawImageQuad among them, are dropped, and numbers after the handle are
// left unread.
std::vector<Draw> Draws() {
    std::vector<Draw> out;
    for (const std::string& c : fake::calls) {
        std::istringstream in(c);
        Draw d{};
        in >> d.op;
        if (d.op == "DrawImage") {
            in >> d.x >> d.y >> d.handle;
        } else if (d.op == "DrawImageRotated") {
            // Has to be read to reach the angle behind it, and is then thrown away.
            std::string scale;
            in >> d.x >> d.y >> scale >> d.angle >> d.handle;
        } else {
            continue;
        }
        out.push_back(d);
    }
    return out;
}

// The board's pictures are not loaded in these tests, so everything it draws names nothing.
bool NamesNothing(const std::string& call) {
    std::istringstream in(call);
    std::string op;
    in >> op;
    // The count runs up to and including the handle: x, y and the handle make 3, eight numbers and
    // the handle make 9. The loop overwrites value each time, so the last number read, the handle,
    // is compared with 0. Other calls get 0 fields and count as naming something.
    int fields = op == "DrawImage" ? 3 : op == "DrawImageQuad" ? 9 : 0;
    if (fields == 0) return false;
    int value = -1;
    for (int k = 0; k < fields; ++k) in >> value;
    return value == 0;
}

// Integer division strips the entry from a handle: 5034 / 1000 * 1000 is 5000, so body row 3,
// facing 4 counts as kBody. This holds while a table stays below 1000 entries.
std::vector<Draw> DrawsOf(int table) {
    std::vector<Draw> out;
    for (const Draw& d : Draws())
        if (d.handle / 1000 * 1000 == table) out.push_back(d);
    return out;
}

// Matches plain text, so a prefix that also begins a longer call name picks that one up too:
// DrawImage would return DrawImageRotated as well.
std::vector<std::string> CallsStarting(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& c : fake::calls)
        if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
}

// A 48 by 12 map and an 8 by 6 background, all empty, with every picture table named; the craft
// lives and stands in full view; the stage is past its curtain.
class WorldDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs first, so that the tables, sizes and camera written below are the ones the frame
        // sees.
        StartCraftRun();
        for (int i = 0; i < kBgChipCount; ++i) {
            BgFarChips[i] = kFar + i;
            BgNearChips[i] = kNear + i;
        }
        for (int i = 0; i < kMapChipCount; ++i) {
            TerrainChips[i] = kTerrain + i;
            ForegroundChips[i] = kFore + i;
        }
        for (int r = 0; r < kPlayerBodyRows; ++r)
            for (int f = 0; f < kPlayerCraftFrames; ++f) PlayerBodyImageTable[r][f] = kBody + 10 * r + f;
        for (int u = 0; u < kPlayerWeaponRows; ++u)
            for (int f = 0; f < kPlayerCraftFrames; ++f) PlayerWeaponImageTable[u][f] = kGun + 10 * u + f;
        PlayerWheelImage = kWheel;
        ScenePicture = kCard;
        FillMap(-1, -1);
        FillBackground(-1, -1);
        MapWidth = 48;
        MapHeight = 12;
        BgWidth[0] = 8;
        BgHeight[0] = 6;
        FarBackgroundScrolls = 1;
        // With 40-pixel tiles the map is 1920 by 480 pixels, and the play field shows 640 by 420
        // of it. ScrollY -60 is therefore the map's bottom (420 - 480), and the craft at 1300, 411
        // lands on screen at 300, 351.
        ScrollX = -1000;
        ScrollY = -60;
        PlayerState.x = 1300;
        PlayerState.y = 411;
        StageFrame = 300;
    }
    // Writes the whole array and not just MapWidth by MapHeight, so a draw that ran past the map's
    // size would meet filled cells and change the counts.
    static void FillMap(int32_t terrain, int32_t foreground) {
        for (int r = 0; r < kMapMaxHeight; ++r)
            for (int c = 0; c < kMapMaxWidth; ++c) {
                MapTerrain[r][c] = terrain;
                MapForeground[r][c] = foreground;
            }
    }
    static void FillBackground(int32_t far, int32_t near) {
        for (int s = 0; s < kBgSetCount; ++s)
            for (int r = 0; r < kBgMaxHeight; ++r)
                for (int c = 0; c < kBgMaxWidth; ++c) {
                    BgLayerA[s][r][c] = far;
                    BgLayerB[s][r][c] = near;
                }
    }
    // What the draw changes in the globals, such as ScreenFlashLevel, stays changed for the next
    // call; only the log starts afresh.
    void DrawFrame() {
        fake::calls.clear();
        fake::logging = true;
        DrawGameScene();
        fake::logging = false;
    }
};

TEST_F(WorldDrawTest, LayersGoBackToFrontWithTheBoardClipLast) {
    FillMap(0, 0);
    FillBackground(0, 0);
    DrawFrame();
    // The first and last draw of each layer, in drawing order.
    std::vector<int> order;
    // Runs of the same thousand collapse into one number, so a layer that came back after another
    // would appear twice and fail the comparison. Handle 0 belongs to no table and is skipped. The
    // expected list reads far, near, terrain, body, wheel, gun, foreground.
    for (const Draw& d : Draws())
        if (d.handle != 0 && (order.empty() || order.back() != d.handle / 1000)) order.push_back(d.handle / 1000);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 5, 7, 6, 4}));
    // The clip comes after every layer, and only the board follows it.
    auto clip = std::find(fake::calls.begin(), fake::calls.end(), "SetClipRect 0 0 640 480");
    // Has to stop the test here, because clip + 1 must not be formed from end().
    ASSERT_NE(clip, fake::calls.end());
    EXPECT_TRUE(std::all_of(clip + 1, fake::calls.end(), NamesNothing));
}

TEST_F(WorldDrawTest, TitleCardUntilPlayStartsThenTheCurtainOpensFromTheMiddle) {
    struct Case {
        int32_t frame;
        std::vector<std::string> after;  // what follows the board's clip and the board
    };
    // The curtain is two halves that lose 20 pixels a frame: 300 wide at frame 161, 300 - 14 * 20
    // = 20 at frame 175, and 0 at 176, where nothing is drawn. The right half starts at 640 minus
    // that width, so at 340 and then at 620.
    const Case cases[] = {
        {0, {"DrawImage 0 0 9000 0"}},
        {160, {"DrawImage 0 0 9000 0"}},
        {161, {"DeleteImage 9000", "DrawRectangle 0 0 300 420 0 1", "DrawRectangle 340 0 640 420 0 1"}},
        {175, {"DrawRectangle 0 0 20 420 0 1", "DrawRectangle 620 0 640 420 0 1"}},
        {176, {}},
    };
    for (const Case& c : cases) {
        // Put back for each case, because the case of frame 161 leaves it at 0.
        ScenePicture = kCard;
        StageFrame = c.frame;
        DrawFrame();
        std::vector<std::string> after;
        bool clipped = false;
        for (const std::string& call : fake::calls) {
            // Checked before the flag is set, so the clip call itself stays out of the list.
            if (clipped && !NamesNothing(call)) after.push_back(call);
            if (call == "SetClipRect 0 0 640 480") clipped = true;
        }
        EXPECT_EQ(after, c.after) << "frame " << c.frame;
        // The card is freed as the curtain starts to open, and only then.
        EXPECT_EQ(ScenePicture, c.frame == 161 ? 0 : kCard) << "frame " << c.frame;
    }
}

TEST_F(WorldDrawTest, FastForwardDrawsOneFrameInEightAndTheFlashFadesOnlyThen) {
    FillMap(0, -1);
    FastForward = 1;
    ScreenFlashLevel = 100;
    std::vector<int> drawn;
    for (int frame = 1; frame <= 16; ++frame) {
        DrawFrame();
        // A skipped frame logs no call at all, which is how it is told from a drawn one.
        if (!fake::calls.empty()) drawn.push_back(frame);
    }
    EXPECT_EQ(drawn, (std::vector<int>{8, 16}));
    // The two drawn frames take 4 each, 100 - 8 = 92; the 14 skipped ones take nothing.
    EXPECT_EQ(ScreenFlashLevel, 92);
    EXPECT_EQ(FrameSkip, 0);
}

TEST_F(WorldDrawTest, WhiteFlashAddsWhiteOverThePlayFieldAndFadesByFour) {
    ScreenFlashLevel = 6;
    DrawFrame();
    // The flash level is passed as the blend strength, and the second call sets mode 0 at 100
    // again so that later drawing is not blended. The colour 16777215 is 0xFFFFFF.
    EXPECT_EQ(CallsStarting("SetBlendMode"), (std::vector<std::string>{"SetBlendMode 2 6", "SetBlendMode 0 100"}));
    EXPECT_EQ(CallsStarting("DrawRectangle"), std::vector<std::string>{"DrawRectangle 0 0 640 480 16777215 1"});
    EXPECT_EQ(ScreenFlashLevel, 2);
    DrawFrame();
    // 2 - 4 would be negative, so the level stops at 0, and a frame that starts at 0 sets no blend
    // mode.
    EXPECT_EQ(ScreenFlashLevel, 0);
    DrawFrame();
    EXPECT_TRUE(CallsStarting("SetBlendMode").empty());
}

TEST_F(WorldDrawTest, StillFarBackgroundIgnoresTheCameraAndTheShake) {
    FillBackground(0, -1);
    FarBackgroundScrolls = 0;
    ScreenShake.amplitude = 3;
    ScreenShake.offsetX = 3;
    ScreenShake.offsetY = -2;
    DrawFrame();
    std::vector<Draw> far = DrawsOf(kFar);
    // 8 columns by 6 rows of 80-pixel chips fill 640 by 480, starting at 0, 0 although the camera
    // stands at -1000, -60.
    ASSERT_EQ(far.size(), 48u);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(far[i].x, 80 * (i % 8));
        EXPECT_EQ(far[i].y, 80 * (i / 8));
    }
}

TEST_F(WorldDrawTest, BackgroundsScrollByTheirFractionOfTheCameraAndRepeat) {
    // An 80-cell-wide background one row high: only cell 5 holds a chip, so column 85 shows it.
    BgWidth[0] = 80;
    BgHeight[0] = 1;
    BgLayerA[0][0][5] = 7;
    BgLayerB[0][0][5] = 9;
    // The far layer moves at an eighth of the camera: 54400 / 8 = 6800, 6800 / 80 = 85, and 85 -
    // 80 wraps to cell 5.
    ScrollX = -54400;  // far layer: the view's left edge at 6800, column 85
    ScrollY = 0;
    DrawFrame();
    std::vector<Draw> far = DrawsOf(kFar);
    ASSERT_EQ(far.size(), 6u);  // rows 0 to 5, each repeating row 0
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(far[r].handle, kFar + 7);
        EXPECT_EQ(far[r].x, 0);
        EXPECT_EQ(far[r].y, 80 * r);
    }
    // The near layer moves at a quarter: its left edge is at 13600, column 170, which repeats 10;
    // cell 5 comes back as column 165, left of the view, and 245, right of it: nothing shows.
    EXPECT_TRUE(DrawsOf(kNear).empty());
    // 1600 camera pixels move the near layer by 400, five columns of 80, from 170 back to 165, and
    // 165 - 2 * 80 = 5.
    ScrollX = -54400 + 4 * 400;  // near left edge 13200: column 165 at x 0
    DrawFrame();
    std::vector<Draw> near = DrawsOf(kNear);
    ASSERT_EQ(near.size(), 6u);
    EXPECT_EQ(near[0].x, 0);
    EXPECT_EQ(near[0].handle, kNear + 9);
}

TEST_F(WorldDrawTest, ShakeMovesTheBackgroundsAndTheTiles) {
    FillBackground(0, 0);
    FillMap(0, 0);
    ScrollX = -1000;
    ScrollY = -60;
    ScreenShake.offsetX = 2;
    ScreenShake.offsetY = -3;
    DrawFrame();
    // -1000 / 8 = -125, and 125 / 80 skips one whole column, so the first draw is column 1 at -43.
    // For y, -60 / 8 - 3 = -10.5 is cut to -10.
    EXPECT_EQ(DrawsOf(kFar)[0].x, -125 + 2 + 80 * 1);  // column 1 of the far grid
    EXPECT_EQ(DrawsOf(kFar)[0].y, static_cast<int>(-7.5 - 3));
    // The first tile column follows the camera without the shake: 1000 / 40 = 25, drawn at x 2.
    // Column 24 would reach 2 pixels into view and is still not the first one drawn.
    EXPECT_EQ(DrawsOf(kTerrain)[0].x, -998 + 40 * 25);
    EXPECT_EQ(DrawsOf(kTerrain)[0].y, -63 + 40 * 1);
    EXPECT_EQ(DrawsOf(kFore)[0].x, -998 + 40 * 25);
}

TEST_F(WorldDrawTest, TerrainStopsAtTheMapsEdgesAndLeavesTheRestToTheBackgrounds) {
    FillMap(0, -1);
    MapWidth = 10;
    MapHeight = 11;
    ScrollX = 0;
    ScrollY = 0;
    DrawFrame();
    std::vector<Draw> tiles = DrawsOf(kTerrain);
    // 10 columns by 11 rows. The view has room for 16 columns and the cells past column 9 hold
    // chip 0 too, so the count shows that MapWidth ends the row.
    ASSERT_EQ(tiles.size(), 110u);
    EXPECT_EQ(tiles.back().x, 360);
    EXPECT_EQ(tiles.back().y, 400);
}

TEST_F(WorldDrawTest, ShakeUncoversAnEdgeThatIsPaintedBlackUnderTheSprites) {
    struct Case {
        int offsetX, offsetY;
        double scrollX, scrollY;
        std::string band;
        bool beforeTiles;
    };
    // -1000 and -40 are multiples of 40, so a tile edge lies on the screen edge and a shift of 2
    // or 3 pixels opens a gap there. -1280 is 640 - 1920 and -60 is 420 - 480, the ends of the
    // map, beyond which there is no tile to fill the gap.
    const Case cases[] = {
        {3, 0, -1000, -60, "DrawRectangle 0 0 3 420 0 1", true},       // shaken right: a band on the left
        {0, 2, -1000, -40, "DrawRectangle 0 0 640 2 0 1", true},       // down: along the top
        {-3, 0, -1280, -60, "DrawRectangle 637 0 640 420 0 1", false}, // left at the map's end: on the right
        {0, -2, -1000, -60, "DrawRectangle 0 418 640 420 0 1", false}, // up at the map's bottom: along it
    };
    FillMap(0, -1);
    for (const Case& c : cases) {
        ScrollX = c.scrollX;
        ScrollY = c.scrollY;
        ScreenShake.amplitude = 3;
        ScreenShake.offsetX = c.offsetX;
        ScreenShake.offsetY = c.offsetY;
        DrawFrame();
        std::vector<std::string> rects = CallsStarting("DrawRectangle");
        ASSERT_EQ(rects.size(), 1u) << c.band;
        EXPECT_EQ(rects[0], c.band);
        size_t band = 0, firstTile = 0;
        for (size_t i = 0; i < fake::calls.size(); ++i) {
            if (fake::calls[i] == c.band) band = i;
            // The spaces make the match hit the handle as a whole number and not digits inside
            // another one.
            if (firstTile == 0 && fake::calls[i].find(" 3000 ") != std::string::npos) firstTile = i;
        }
        EXPECT_EQ(band < firstTile, c.beforeTiles) << c.band;
    }
    // At rest no band is painted, whatever offsets are left.
    ScreenShake.amplitude = 0;
    ScreenShake.offsetX = 3;
    DrawFrame();
    EXPECT_TRUE(CallsStarting("DrawRectangle").empty());
}

TEST_F(WorldDrawTest, DrawingNeverReadsOutsideItsTables) {
    // Chips beyond their sheets, a view left of and above the map, a background of no size.
    FillMap(300, kMapChipCount);
    // ScrollX 200 puts the view's first column at -200 / 40 = -5. Rows are 320 cells long, so
    // column -5 of row 1 would lie at column 315 of row 0. Chip 1 exists, so such a read would
    // draw a second tile and break the count below.
    MapTerrain[0][315] = 1;  // what a first column of -5 in row 1 would read
    MapTerrain[1][2] = 4;
    FillBackground(kBgChipCount, 0);
    MapWidth = 10;
    ScrollX = 200;
    ScrollY = 100;
    // Wrapping columns by a width of 0 would divide by zero. Chip 0 of the near layer is a valid
    // one, so its absence below comes from the size and not from the chip.
    BgWidth[0] = 0;
    DrawFrame();
    std::vector<Draw> tiles = DrawsOf(kTerrain);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].handle, kTerrain + 4);
    EXPECT_EQ(tiles[0].x, 200 + 80);
    EXPECT_EQ(tiles[0].y, 100 + 40);
    EXPECT_TRUE(DrawsOf(kFar).empty());
    EXPECT_TRUE(DrawsOf(kNear).empty());
    EXPECT_TRUE(DrawsOf(kFore).empty());
}

TEST_F(WorldDrawTest, WorldSpritesTruncateTowardZeroAfterAddingCameraAndShake) {
    struct Case {
        double x, scroll;
        int offset, screen;
    };
    // 100.5 - 50.25 + 3 = 53.25 gives 53. The last row tells truncating from rounding down: 0.5 -
    // 1 = -0.5 becomes 0, where floor would give -1.
    const Case cases[] = {{10.7, 0, 0, 10}, {-10.7, 0, 0, -10}, {100.5, -50.25, 3, 53}, {0.5, -1, 0, 0}};
    for (const Case& c : cases) {
        ScrollX = c.scroll;
        ScrollY = c.scroll;
        ScreenShake.offsetX = c.offset;
        ScreenShake.offsetY = c.offset;
        fake::calls.clear();
        fake::logging = true;
        DrawWorldSprite(c.x, c.x, 1.5, 0.25, 77, 1, 0);
        fake::logging = false;
        ASSERT_EQ(fake::calls.size(), 1u);
        EXPECT_EQ(fake::calls[0], "DrawImageRotated " + std::to_string(c.screen) + " " + std::to_string(c.screen) +
                                      " 1.500000 0.250000 77 1 0");
    }
}

TEST_F(WorldDrawTest, CraftFacingRightShowsBodyPoseChassisWheelsThenGun) {
    PlayerStateRecord& p = PlayerState;
    p.x = 300;
    p.y = 200;
    ScrollX = -100;
    ScrollY = -60;
    p.facing = 4;
    p.crouch = 6;
    p.suspension = 3;
    p.wheelDrop = 2;
    p.aimAngle = 896;
    p.currentWeapon = 0;
    DrawFrame();
    std::vector<Draw> craft;
    for (const Draw& d : Draws())
        if (d.handle >= kBody && d.handle < kCard) craft.push_back(d);
    // The craft stands on screen at 300 - 100 = 200, 200 - 60 = 140. The upper body sits 6 / 2 = 3
    // below that, and the wheels are 16 left and 12 right of it.
    ASSERT_EQ(craft.size(), 6u);
    EXPECT_EQ(craft[0].handle, kBody + 4);  // upper body, half the crouch down
    EXPECT_EQ(craft[0].x, 200);
    EXPECT_EQ(craft[0].y, 143);
    EXPECT_EQ(craft[1].handle, kBody + 30 + 4);  // crouch pose row (6 + 1) / 3 + 1
    EXPECT_EQ(craft[1].y, 146);
    EXPECT_EQ(craft[2].handle, kBody + 60 + 4);  // chassis, sprung 2 pixels by the suspension
    EXPECT_EQ(craft[2].y, 162);
    EXPECT_EQ(craft[3].handle, kWheel);
    EXPECT_EQ(craft[3].x, 184);
    EXPECT_EQ(craft[4].x, 212);
    EXPECT_EQ(craft[3].y, 168);  // 4 below the chassis point, hanging 2 lower
    EXPECT_EQ(craft[4].y, 168);
    EXPECT_EQ(craft[5].handle, kGun + 4);
    EXPECT_EQ(craft[5].y, 144);
    // 896 angle steps of 0.006135 radians each.
    EXPECT_EQ(craft[5].angle, "5.496960");
}

TEST_F(WorldDrawTest, CraftPiecesByFacing) {
    struct Case {
        int32_t facing;
        std::vector<int> handles;
        std::string gunAngle;
    };
    // Without a crouch the pose row is (0 + 1) / 3 + 1 = 1, hence body + 10. Aim 512 is half a
    // turn, 512 * 0.006135 = 3.14112, and reaches the gun at facing 0. Facings 0 and 1 draw the
    // gun first, behind the body, 2 and 3 last, in front.
    const Case cases[] = {
        {0, {kGun + 0, kBody + 0, kBody + 10, kBody + 60, kWheel, kWheel}, "3.141120"},  // gun behind
        {1, {kGun + 1, kBody + 1, kBody + 11, kBody + 61}, "0.000000"},  // half turned: no wheels, gun level
        {2, {kBody + 2, kBody + 12, kBody + 62, kGun + 2}, "0.000000"},
        {3, {kBody + 3, kBody + 13, kBody + 63, kGun + 3}, "0.000000"},
    };
    for (const Case& c : cases) {
        PlayerState.facing = c.facing;
        PlayerState.aimAngle = 512;
        DrawFrame();
        std::vector<int> handles;
        std::string gunAngle;
        for (const Draw& d : Draws()) {
            if (d.handle < kBody || d.handle >= kCard) continue;
            handles.push_back(d.handle);
            if (d.handle / 1000 * 1000 == kGun) gunAngle = d.angle;
        }
        EXPECT_EQ(handles, c.handles) << "facing " << c.facing;
        EXPECT_EQ(gunAngle, c.gunAngle) << "facing " << c.facing;
    }
}

TEST_F(WorldDrawTest, CraftBlinksWhileInvincibleAndIsGoneOnceExploded) {
    const struct {
        int32_t timer;
        bool drawn;
    } cases[] = {{0, true}, {7, false}, {8, true}, {49, false}};
    // In groups of eight ticks, 7 / 8 = 0 and 49 / 8 = 6 are hidden and 8 / 8 = 1 is shown. Timer
    // 0 is shown because the craft is not invincible then.
    for (const auto& c : cases) {
        PlayerState.invincibleTimer = c.timer;
        DrawFrame();
        EXPECT_EQ(!DrawsOf(kBody).empty(), c.drawn) << c.timer;
    }
    // The last case hid the craft by blinking, so the timer is cleared to let the life of 0 alone
    // explain its absence.
    PlayerState.invincibleTimer = 0;
    SetUnitsLife(0);
    DrawFrame();
    EXPECT_TRUE(DrawsOf(kBody).empty());
}

}  // namespace
