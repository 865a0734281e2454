/*
 * Draws the board along the bottom of the screen on the fake platform and compares the logged
 * calls with exact positions, pictures and order. SetUp gives each picture table its own range of
 * handles, so a handle in the log tells which entry was drawn. A test sets the game's globals,
 * calls Draw, which logs a single DrawHudBoard, and reads the log back through the helpers.
 * Drawing also changes state: it counts unit timers down, raises negative gauge entries and moves
 * the time-up strength, so repeated draws act as successive frames.
 */
#include "field/hud_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/options.h"
#include "frame/scene_sets.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/drawn_text.h"

namespace {

// Handles that name their table and entry: board 100, ornaments 110+, name plates 200+, panel
// cells 300+, pips 400+, frames 500+, life bars 600+, gauge frame 700, gauge 701.
constexpr int kBoard = 100, kOrnament = 110, kIcon = 200, kPanel = 300, kPip = 400, kFrame = 500, kBar = 600,
              kGaugeFrame = 700, kGauge = 701;

// One logged DrawImage. Equality covers all four fields, so comparing two lists checks place,
// picture, transparency flag and order at once.
struct Picture {
    int x, y, handle, transparent;
    bool operator==(const Picture& o) const {
        return x == o.x && y == o.y && handle == o.handle && transparent == o.transparent;
    }
};

// Lets gtest print a picture in a failed comparison; it has to stand in Picture's own namespace to
// be found.
std::ostream& operator<<(std::ostream& out, const Picture& p) {
    return out << "(" << p.x << "," << p.y << " #" << p.handle << " t" << p.transparent << ")";
}

// Every DrawImage of a picture from [first, first + count), in drawing order.
std::vector<Picture> PicturesOf(int first, int count) {
    std::vector<Picture> out;
    for (const std::string& c : fake::calls) {
        std::istringstream in(c);
        std::string op;
        Picture p{};
        in >> op >> p.x >> p.y >> p.handle >> p.transparent;
        // The whole name is compared, since DrawImageQuad begins with the same letters but has its
        // handle further along. Other calls may leave numbers unread, which does no harm as they
        // are dropped here.
        if (op == "DrawImage" && p.handle >= first && p.handle < first + count) out.push_back(p);
    }
    return out;
}

// The quadrilaterals stretched with a handle, as "x1 y1 x2 y2 x3 y3 x4 y4 transparent".
std::vector<std::string> QuadsOf(int handle) {
    std::vector<std::string> out;
    for (const std::string& c : fake::calls) {
        std::istringstream in(c);
        std::string op;
        // The log gives eight corner coordinates, then the handle in v[8] and the transparency
        // flag in v[9]. The handle is left out of the result because the caller already chose it.
        int v[10] = {};
        in >> op;
        for (int& x : v) in >> x;
        if (op != "DrawImageQuad" || v[8] != handle) continue;
        std::string text;
        for (int k = 0; k < 8; ++k) text += std::to_string(v[k]) + " ";
        out.push_back(text + std::to_string(v[9]));
    }
    return out;
}

// Where in the log the first picture of a handle is drawn, or the first call starting with a name.
long FirstDrawOf(int handle) {
    // Returns an index into the log, so two results can be compared to see which was drawn first,
    // or -1 if the handle was never drawn. A plain picture has its handle third, a quadrilateral
    // ninth.
    for (size_t i = 0; i < fake::calls.size(); ++i) {
        std::istringstream in(fake::calls[i]);
        std::string op;
        int v[10] = {};
        in >> op;
        for (int& x : v) in >> x;
        if ((op == "DrawImage" && v[2] == handle) || (op == "DrawImageQuad" && v[8] == handle))
            return static_cast<long>(i);
    }
    return -1;
}
long FirstCall(const std::string& name) {
    // rfind with position 0 matches only at the start of the line. It is a prefix test, so a name
    // that begins another call's name would find that one too.
    for (size_t i = 0; i < fake::calls.size(); ++i)
        if (fake::calls[i].rfind(name, 0) == 0) return static_cast<long>(i);
    return -1;
}

// Holds a known board state for each test. The tests that loop over cases call SetUp again to wipe
// the timers and carried units the last case left.
class HudBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        MarkFontGlyphs();
        BoardImage = kBoard;
        for (int i = 0; i < kBoardOrnamentCount; ++i) BoardOrnamentImages[i] = kOrnament + i;
        for (int i = 0; i < kWeaponIconCount; ++i) WeaponIconImages[i] = kIcon + i;
        for (int i = 0; i < kWeaponPanelCount; ++i) WeaponPanelImages[i] = kPanel + i;
        for (int i = 0; i < kPowerPipCount; ++i) PowerPipImages[i] = kPip + i;
        for (int i = 0; i < kWeaponFrameCount; ++i) WeaponFrameImages[i] = kFrame + i;
        for (int i = 0; i < kLifeBarCount; ++i) LifeBarImages[i] = kBar + i;
        BossGaugeFrameImage = kGaugeFrame;
        BossGaugeImage = kGauge;

        // Unit 0 alone, full life, power 0, in use; a stage in play with time to spare.
        std::memset(&PlayerState, 0, sizeof PlayerState);
        // The cleared state also has currentWeapon at 0, so unit 0 is the one in use and gets the
        // highlight until a test changes it.
        PlayerState.weaponOwned[0] = 1;
        PlayerState.weaponLife[0] = 100;
        std::memset(HiScore, 0, sizeof HiScore);
        Difficulty = 1;
        SceneFrame = 0;
        FpsCount = 59;
        // 100 seconds at 60 frames each. Anything above 0 keeps the time-up wash out of the log of
        // the other tests.
        TimeLeft = 60 * 100;
        BossState = 0;
        StageCleared = 0;
        TimeUpAlpha = 0;
        TimeUpAlphaStep = 4;
    }

    // Adds a unit beside those already carried, without putting it in use or touching its timers.
    // Unit 0 stays in the first panel unless a test removes it.
    void Carry(int unit, int16_t life, int16_t power = 0) {
        PlayerState.weaponOwned[unit] = 1;
        PlayerState.weaponLife[unit] = life;
        PlayerState.weaponPower[unit] = power;
    }

    void Draw() {
        // Cleared first, so the log holds this one frame only and the helpers can't pick up draws
        // from an earlier call.
        fake::calls.clear();
        fake::logging = true;
        DrawHudBoard();
        fake::logging = false;
    }
};

TEST_F(HudBoardTest, TopLineShowsScoreHighScoreAndFrameRateRightOfTheirLabels) {
    struct Case {
        int32_t score, hiScore;
        int16_t fps;
        std::vector<std::string> texts;
    };
    // Characters are 14 pixels apart, which fixes where each number starts. The score field ends
    // at x 201: 1234 starts at 201 - 4 × 14 = 145 and 70000 at 131. The high score ends at 478, so
    // its limit of 99999999 starts at 366, just where the nine characters of HI-SCORE+ from 240
    // end.
    const Case cases[] = {
        // The frame rate shows one above the count; each number ends in the last cell of its field.
        {1234, 50000, 59, {"540,5 FPS+", "596,5 60", "240,5 HI-SCORE+", "408,5 50000", "5,5 SCORE+", "145,5 1234"}},
        // A score past the stored high score stands in both fields.
        {70000, 50000, 9, {"540,5 FPS+", "596,5 10", "240,5 HI-SCORE+", "408,5 70000", "5,5 SCORE+", "131,5 70000"}},
        {0, 0, 0, {"540,5 FPS+", "610,5 1", "240,5 HI-SCORE+", "464,5 0", "5,5 SCORE+", "187,5 0"}},
        // A stored high score no run can reach stays beside its label instead of running into it.
        {0, 2000000000, 0, {"540,5 FPS+", "610,5 1", "240,5 HI-SCORE+", "366,5 99999999", "5,5 SCORE+", "187,5 0"}},
    };
    for (const Case& c : cases) {
        PlayerState.score = c.score;
        HiScore[Difficulty] = c.hiScore;
        HiScore[0] = HiScore[2] = 99999999;  // other difficulties' scores never show
        FpsCount = c.fps;
        Draw();
        std::vector<std::string> texts = DrawnTexts(fake::calls);
        // Only the leading six texts belong to the top line; the seconds come later. Taking the
        // smaller size keeps a list that is too short from being padded, so it still fails the
        // comparison.
        texts.resize(std::min(texts.size(), c.texts.size()));
        EXPECT_EQ(texts, c.texts) << "score " << c.score;
    }
}

// Sixty frames make a second and the rest is dropped: 119 shows 1, 59 shows 0 and 2730 shows 45.
// Each further digit moves the start 23 pixels left, from 85 to 62 to 39, so the last digit stays
// in place.
TEST_F(HudBoardTest, SecondsLeftAreWholeSecondsTruncated) {
    const struct {
        int32_t timeLeft;
        std::string text;
    } cases[] = {{119, "85,438 1"}, {59, "85,438 0"}, {60 * 300, "39,438 300"}, {60 * 45 + 30, "62,438 45"}};
    for (const auto& c : cases) {
        TimeLeft = c.timeLeft;
        Draw();
        std::vector<std::string> texts = DrawnTexts(fake::calls);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end()) << c.timeLeft;
    }
}

TEST_F(HudBoardTest, BoardIsOpaqueUnderItsAnimatedOrnaments) {
    const struct {
        int32_t sceneFrame;
        int cell;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {13, 3}, {16, 0}, {29, 3}};
    // The ornament picture changes every 4 frames through a cycle of four: frame 13 gives 13 / 4 =
    // 3, frame 16 gives 4, which wraps to 0, and frame 29 gives 7, which wraps to 3. The right
    // ornament uses the same step in the second four pictures.
    for (const auto& c : cases) {
        SceneFrame = c.sceneFrame;
        Draw();
        EXPECT_EQ(PicturesOf(kBoard, 1), (std::vector<Picture>{{0, 420, kBoard, 0}}));
        EXPECT_EQ(PicturesOf(kOrnament, kBoardOrnamentCount),
                  (std::vector<Picture>{{-2, 419, kOrnament + c.cell, 1}, {609, 419, kOrnament + 4 + c.cell, 1}}))
            << "frame " << c.sceneFrame;
    }
}

// A panel's place comes from the order among carried units, 164 pixels apart, while its pictures
// come from the unit's own number. Units 0, 2 and 4 fill panels one to three without gaps, and
// with six cells to a unit their normal cells are 1, 13 and 25.
TEST_F(HudBoardTest, CarriedUnitsStandSideBySideInUnitOrder) {
    Carry(2, 50);
    Carry(4, 60);
    Draw();
    EXPECT_EQ(PicturesOf(kIcon, kWeaponIconCount),
              (std::vector<Picture>{{183, 460, kIcon + 0, 1}, {347, 460, kIcon + 2, 1}, {511, 460, kIcon + 4, 1}}));
    EXPECT_EQ(PicturesOf(kFrame, kWeaponFrameCount),
              (std::vector<Picture>{{181, 443, kFrame + 0, 1}, {345, 443, kFrame + 2, 1}, {509, 443, kFrame + 4, 1}}));
    // Each unit's normal cell, and the highlight only on the unit in use.
    EXPECT_EQ(PicturesOf(kPanel, kWeaponPanelCount),
              (std::vector<Picture>{{118, 420, kPanel + 1, 1},
                                    {118, 420, kPanel + 30, 1},
                                    {282, 420, kPanel + 13, 1},
                                    {446, 420, kPanel + 25, 1}}));
}

// A unit with no life left shows as destroyed whatever its timers say, hurt comes before levelling
// up, and only then the normal cell. For unit 1 the cells start at 6, which makes normal 7,
// levelling up 8, hurt 9 and destroyed 11.
TEST_F(HudBoardTest, UnitPictureFollowsItsState) {
    struct Case {
        const char* what;
        int16_t life, hurt, levelUp;
        bool inUse;
        std::vector<Picture> pictures;  // the unit's cell, then the highlight
    };
    // Unit 1 in the second panel, at scene frame 13: the shake is (+2, +1), the highlight cell 30.
    const Case cases[] = {
        {"normal", 90, 0, 0, false, {{282, 420, kPanel + 7, 1}}},
        {"levelling up", 90, 0, 30, false, {{282, 420, kPanel + 8, 1}}},
        {"hurt", 90, 30, 30, false, {{282, 420, kPanel + 9, 1}}},
        {"hurt in use shakes with its highlight", 90, 30, 0, true,
         {{284, 421, kPanel + 9, 1}, {284, 421, kPanel + 30, 1}}},
        {"destroyed", 0, 30, 30, false, {{282, 420, kPanel + 11, 1}}},
        {"destroyed in use keeps a still highlight", -3, 30, 0, true,
         {{282, 420, kPanel + 11, 1}, {282, 420, kPanel + 30, 1}}},
        // The timer is counted down before it is shown: 1 runs out on this very frame.
        {"last frame of the hurt timer", 90, 1, 0, false, {{282, 420, kPanel + 7, 1}}},
    };
    for (const Case& c : cases) {
        // A fresh state for each case, since Draw has counted the timers down and the unit in use
        // may have changed.
        SetUp();
        SceneFrame = 13;
        Carry(1, c.life);
        PlayerState.weaponHurtTimer[1] = c.hurt;
        PlayerState.weaponLevelUpTimer[1] = c.levelUp;
        PlayerState.currentWeapon = c.inUse ? 1 : 0;
        Draw();
        // Unit 0 stays carried in the first panel near x 118. Keeping x from 200 up leaves only
        // the second panel, at 282 or a shake away from it.
        std::vector<Picture> second;
        for (const Picture& p : PicturesOf(kPanel, kWeaponPanelCount))
            if (p.x >= 200) second.push_back(p);
        EXPECT_EQ(second, c.pictures) << c.what;
    }
}

// The expected values fit frame / 3 % 5 - 2 for the sideways shift, frame % 5 - 2 for the vertical
// one and frame / 4 % 3 for the highlight. At frame 8 that gives 0, 1 and cell 32.
TEST_F(HudBoardTest, HighlightAndShakeCycleWithTheSceneFrame) {
    // Long enough to stay above 0 through all five draws, each of which takes one off; the unit
    // would stop shaking otherwise.
    PlayerState.weaponHurtTimer[0] = 40;
    const struct {
        int32_t sceneFrame;
        int dx, dy, highlight;
    } cases[] = {{0, -2, -2, 30}, {4, -1, 2, 31}, {8, 0, 1, 32}, {12, 2, 0, 30}, {14, 2, 2, 30}};
    for (const auto& c : cases) {
        SceneFrame = c.sceneFrame;
        Draw();
        EXPECT_EQ(PicturesOf(kPanel, kWeaponPanelCount),
                  (std::vector<Picture>{{118 + c.dx, 420 + c.dy, kPanel + 3, 1},
                                        {118 + c.dx, 420 + c.dy, kPanel + c.highlight, 1}}))
            << "frame " << c.sceneFrame;
    }
}

// One pip is always lit and each full 25 of power adds another: 24 shows one, 25 two and 100 five.
// During the flash the cell within the row fits the counted-down timer divided by 12: 46 gives 3,
// 24 gives 2 and 11 gives 0. A destroyed unit shows cell 4 even while its level-up timer runs.
TEST_F(HudBoardTest, PowerPipsShowOneMoreThanTheLevel) {
    struct Case {
        const char* what;
        int16_t life, power, levelUp;
        int count, cell;
    };
    // Unit 2 alone, so its pips are row 2 (cells 10-14) and start at x 182.
    const Case cases[] = {
        {"power 0", 50, 0, 0, 1, 10},
        {"power 24", 50, 24, 0, 1, 10},
        {"power 25", 50, 25, 0, 2, 10},
        {"power 100", 50, 100, 0, 5, 10},
        // The flash starts at 47, shown as 46 after the count-down.
        {"level-up flash start", 50, 75, 47, 4, 13},
        {"level-up flash middle", 50, 75, 25, 4, 12},
        {"level-up flash end", 50, 75, 12, 4, 10},
        {"destroyed pips are grey", 0, 50, 40, 3, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        // With unit 0 gone, unit 2 moves up into the first panel, which is why its pips start at x
        // 182.
        PlayerState.weaponOwned[0] = 0;
        Carry(2, c.life, c.power);
        PlayerState.currentWeapon = 2;
        PlayerState.weaponLevelUpTimer[2] = c.levelUp;
        Draw();
        std::vector<Picture> expected;
        for (int j = 0; j < c.count; ++j) expected.push_back({182 + 19 * j, 424, kPip + c.cell, 1});
        EXPECT_EQ(PicturesOf(kPip, kPowerPipCount), expected) << c.what;
    }
}

// The bar is 80 pixels wide at life 100 and doesn't depend on the unit's own full life. Life 2
// gives 1.6, cut to 1 pixel, and life 1 gives 0.8, raised to 1 so that a living unit still shows.
// At 0 or below no bar is drawn at all.
TEST_F(HudBoardTest, LifeBarMeasuresLifeAgainstOneHundred) {
    const struct {
        int16_t life;
        std::vector<std::string> quads;
    } cases[] = {
        {50, {"353 447 393 447 393 455 353 455 1"}},  // a full 50-life unit fills half
        {100, {"353 447 433 447 433 455 353 455 1"}},
        {1, {"353 447 354 447 354 455 353 455 1"}},
        {2, {"353 447 354 447 354 455 353 455 1"}},
        {0, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        Carry(3, c.life);  // second panel
        Draw();
        EXPECT_EQ(QuadsOf(kBar + 3), c.quads) << "life " << c.life;
    }
}

// The board's drawing is what runs these timers, so a frame that draws it twice would shorten the
// hurt and level-up displays. They stop at 0 and don't go negative, as the repeated zeros check.
TEST_F(HudBoardTest, UnitTimersCountDownOncePerDrawnFrame) {
    Carry(1, 90);
    PlayerState.weaponHurtTimer[0] = 2;
    PlayerState.weaponLevelUpTimer[0] = 1;
    PlayerState.weaponLevelUpTimer[1] = 3;
    // Units not carried count down too.
    PlayerState.weaponHurtTimer[4] = 1;
    const int16_t hurt0[] = {1, 0, 0};
    const int16_t levelUp0[] = {0, 0, 0};
    const int16_t levelUp1[] = {2, 1, 0};
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_EQ(PlayerState.weaponHurtTimer[0], hurt0[frame]);
        EXPECT_EQ(PlayerState.weaponLevelUpTimer[0], levelUp0[frame]);
        EXPECT_EQ(PlayerState.weaponLevelUpTimer[1], levelUp1[frame]);
        EXPECT_EQ(PlayerState.weaponHurtTimer[4], 0);
    }
}

TEST_F(HudBoardTest, BossGaugeShowsTheSumOfItsThreeEntries) {
    struct Case {
        const char* what;
        int32_t max[3], value[3];
        int width;
        int32_t after[3];
    };
    // The width is 156 × sum of values / sum of maxima, rounded down, but at least 1 while
    // anything is left. The three entries give 156 × 8500 / 12400 = 106. In the negative case 156
    // × 9300 / 12400 = 117, where counting the -40 would give 116. With all maxima at 0 the width
    // is 0, without a division by zero.
    const Case cases[] = {
        {"full", {9300, 0, 0}, {9300, 0, 0}, 156, {9300, 0, 0}},
        {"one point left still shows", {9300, 0, 0}, {1, 0, 0}, 1, {1, 0, 0}},
        {"empty", {9300, 0, 0}, {0, 0, 0}, 0, {0, 0, 0}},
        // A killing shot leaves an entry negative; it counts as nothing and is kept at 0.
        {"negative entry raised to 0", {3100, 7800, 1500}, {-40, 7800, 1500}, 117, {0, 7800, 1500}},
        {"three entries", {3100, 7800, 1500}, {3100, 3900, 1500}, 106, {3100, 3900, 1500}},
        {"no maximum", {0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        BossState = 1;
        std::memcpy(BossGaugeMax, c.max, sizeof BossGaugeMax);
        std::memcpy(BossGaugeValue, c.value, sizeof BossGaugeValue);
        Draw();
        EXPECT_EQ(PicturesOf(kGaugeFrame, 1), (std::vector<Picture>{{421, 375, kGaugeFrame, 1}})) << c.what;
        const int w = 470 + c.width;
        // An empty gauge is still drawn, as a quadrilateral whose left and right edges both lie at
        // x 470.
        const std::string quad = "470 391 " + std::to_string(w) + " 391 " + std::to_string(w) + " 402 470 402 1";
        EXPECT_EQ(QuadsOf(kGauge), (std::vector<std::string>{quad})) << c.what;
        EXPECT_EQ(std::vector<int32_t>(BossGaugeValue, BossGaugeValue + 3), std::vector<int32_t>(c.after, c.after + 3))
            << c.what;
    }
}

// Outside the fight neither frame nor gauge is drawn, and the entries are left alone: the -5
// stays, as raising to 0 is part of drawing the gauge.
TEST_F(HudBoardTest, BossGaugeOnlyDuringTheFight) {
    for (int16_t state : {0, -1}) {
        BossState = state;
        BossGaugeMax[0] = 9300;
        BossGaugeValue[0] = -5;
        Draw();
        EXPECT_TRUE(PicturesOf(kGaugeFrame, 1).empty()) << state;
        EXPECT_TRUE(QuadsOf(kGauge).empty()) << state;
        EXPECT_EQ(BossGaugeValue[0], -5) << state;
    }
}

TEST_F(HudBoardTest, TimeUpWashPulsesOverTheBoardWithAPeriodOf64Frames) {
    TimeLeft = 0;
    std::vector<int> alphas;
    // Two frames more than the period of 64, so the list also shows the second pulse starting like
    // the first, with 4 and 8.
    for (int frame = 0; frame < 66; ++frame) {
        Draw();
        std::vector<std::string> blends;
        for (const std::string& c : fake::calls)
            if (c.rfind("SetBlendMode", 0) == 0 || c.rfind("DrawRectangle", 0) == 0) blends.push_back(c);
        // Read after Draw, so a match shows that the strength is stepped first and then used: the
        // first frame is drawn with 4, not 0. The last call sets the blend mode back to 0, so
        // later drawing isn't tinted by the wash.
        const std::string strength = std::to_string(TimeUpAlpha);
        ASSERT_EQ(blends, (std::vector<std::string>{"SetBlendMode 1 " + strength, "DrawRectangle 0 420 640 480 16711680 1",
                                                    "SetBlendMode 0 0"}));
        // The wash is the board's last draw.
        EXPECT_EQ(fake::calls.back(), "SetBlendMode 0 0");
        alphas.push_back(TimeUpAlpha);
    }
    // The strength climbs by 4 for 32 frames up to 128, then falls for 32 frames to 0. It turns
    // without holding either end, or frame 32 would still show 128.
    EXPECT_EQ(alphas[0], 4);
    EXPECT_EQ(alphas[31], 128);
    EXPECT_EQ(alphas[32], 124);
    EXPECT_EQ(alphas[63], 0);
    EXPECT_EQ(alphas[64], 4);
    EXPECT_EQ(alphas[65], 8);
    EXPECT_EQ(*std::max_element(alphas.begin(), alphas.end()), 128);
}

TEST_F(HudBoardTest, TimeUpWashStopsAtOnceWhenTheStageIsClearedOrTimeRemains) {
    const struct {
        const char* what;
        int32_t timeLeft;
        uint8_t cleared;
    } cases[] = {{"cleared", 0, 1}, {"time left", 1, 0}};
    for (const auto& c : cases) {
        // Starts in the middle of a falling pulse. Both strength and step must return to 0 and 4,
        // so that the next wash begins from nothing and rises.
        TimeUpAlpha = 64;
        TimeUpAlphaStep = -4;
        TimeLeft = c.timeLeft;
        StageCleared = c.cleared;
        Draw();
        EXPECT_EQ(fake::CountCalls("DrawRectangle"), 0) << c.what;
        EXPECT_EQ(fake::CountCalls("SetBlendMode"), 0) << c.what;
        EXPECT_EQ(TimeUpAlpha, 0) << c.what;
        EXPECT_EQ(TimeUpAlphaStep, 4) << c.what;
    }
}

// Time up and a boss fight are both on, so that every layer appears in one frame. The order runs
// from the top line's text, whose first letter is the F of FPS, to the wash over everything.
TEST_F(HudBoardTest, LayersOfTheBoardGoBackToFront) {
    TimeLeft = 0;
    BossState = 1;
    BossGaugeMax[0] = 100;
    BossGaugeValue[0] = 50;
    Draw();
    const long order[] = {FirstDrawOf(kGlyphHandleBase + 'F'), FirstDrawOf(kBoard),    FirstDrawOf(kOrnament),
                          FirstDrawOf(kIcon),                  FirstDrawOf(kPanel + 1), FirstDrawOf(kPanel + 30),
                          FirstDrawOf(kPip),                   FirstDrawOf(kFrame),     FirstDrawOf(kBar),
                          FirstDrawOf(kGaugeFrame),            FirstDrawOf(kGauge),     FirstCall("DrawRectangle")};
    for (size_t k = 1; k < sizeof order / sizeof order[0]; ++k) {
        // A layer that was never drawn has position -1, which would pass as earlier than the next
        // one, so its presence is checked first. The last entry needs no check of its own, as it
        // must exceed a position of 0 or more.
        EXPECT_GE(order[k - 1], 0) << k - 1;
        EXPECT_LT(order[k - 1], order[k]) << k;
    }
}

}  // namespace
