/*
 * Drives the title menu with key scripts, frame by frame, and checks the page, cursors, bindings,
 * requested sounds and drawn texts that result. Play feeds a script to Frame, which reads the
 * input, clears the sound requests, runs one scene step and collects the sounds asked for. Tests
 * set MenuState and MenuCursor directly to begin on a given page, and derived fixtures add replay
 * files, binding helpers and picture handles. The menu's state is global, so the table tests call
 * SetUp again before each case.
 */
#include "frame/title_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/options.h"
#include "frame/replay.h"
#include "frame/replay_list.h"
#include "frame/scene_sets.h"
#include "frame/sound.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/drawn_text.h"
#include "tests/support/scripted_input.h"
#include "tests/support/work_folder.h"

namespace {

namespace fs = std::filesystem;

class TitleMenuTest : public ::testing::Test {
protected:
    // Also called by the table tests between cases. It puts scene 2 on its main page with no key
    // held, but the work folder is not made anew.
    void SetUp() override {
        fake::Reset();
        // No Option files: the DEFAULT bindings, Z for SHOT and X for JUMP.
        InitSettings();
        sounds.clear();
        fake::logging = true;
        // Cases of one table run one after another: nothing may still count as held.
        std::memset(KeyCount, 0, sizeof KeyCount);
        std::memset(ButtonCount, 0, sizeof ButtonCount);
        LastConfigKey = 0;
        std::memset(MenuCursor, 0, sizeof MenuCursor);
        SceneId = 2;
        MenuState = 0;
        SceneFrame = 0;
        ScreenFlashLevel = 0;
        ScenePicture = 777;
        MarkFontGlyphs();
    }

    // One frame of scene 2 with the script's input, as the loop runs it.
    void Frame() {
        // Every frame may ask for any sound again; the wait between two of one kind is the
        // sound player's business, not the menu's.
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        // Cleared before the frame, so after Play the log and Texts show just the script's last
        // frame.
        fake::calls.clear();
        ASSERT_TRUE(BeginFrame());
        ClearSoundRequests();
        RunSceneStep();
        for (int e = 0; e < kSoundEffectCount; ++e)
            if (SeRequest[e]) sounds.push_back(e);
    }
    // In a script a space starts the next frame, "." is a frame with nothing pressed, *n repeats a
    // frame and + joins the keys of one frame. "DOWN . DOWN" is two presses, "DOWN*5" a single
    // long one. P1 and the like are pad buttons.
    void Play(const std::string& script) {
        PlayScript(script, [this] { Frame(); });
    }

    std::vector<std::string> Texts() const { return DrawnTexts(fake::calls); }

    // Puts the menu on a page without the step that would lead there: 0 main, 1 difficulty, 2
    // replay list, 3 practice stage, 4 configuration, 5 and 6 the two weapon picks, 7 picks done,
    // 8 pad and 9 key bindings.
    void Page(int16_t page, int16_t cursor) {
        MenuState = page;
        MenuCursor[page] = cursor;
    }

    // Sounds asked for since SetUp, frame by frame, and by number within a frame.
    std::vector<int> sounds;
    WorkFolder folder_;
};

// Navigation of the main, difficulty, configuration and weapon pages.
struct NavCase {
    const char* name;
    int16_t mode;       // play mode chosen on the main page
    int16_t reached1;   // StageReached of NORMAL
    int16_t reached2;   // StageReached of HARD
    int16_t page;
    int16_t cursor;
    const char* input;
    int16_t wantPage;
    int16_t wantCursor;  // of wantPage
    std::vector<int> wantSounds;
};

TEST_F(TitleMenuTest, PagesMoveTheirCursorsAndChangePage) {
    // A reached stage of 7 means the difficulty is cleared: NORMAL at 7 adds the HARD row, HARD at
    // 7 gives all four rows even with NORMAL at 1, and a replay offers all four anyway. In the
    // sounds, 25 is a cursor step, 26 a choice and 27 a step back.
    const std::vector<NavCase> cases = {
        {"main down twice", 0, 1, 1, 0, 0, "DOWN . DOWN", 0, 2, {25, 25}},
        {"main up wraps to QUIT", 0, 1, 1, 0, 0, "UP", 0, 4, {25}},
        {"main down wraps to START", 0, 1, 1, 0, 4, "DOWN", 0, 0, {25}},
        {"held key moves once", 0, 1, 1, 0, 0, "DOWN*5", 0, 1, {25}},
        {"START opens difficulty on NORMAL", 0, 1, 1, 0, 0, "Z", 1, 1, {26}},
        {"REPLAY opens difficulty", 1, 1, 1, 0, 1, "Z", 1, 1, {26}},
        {"CONFIG opens configuration", 3, 1, 1, 0, 3, "Z", 4, 0, {26}},
        {"two difficulties wrap", 0, 1, 1, 1, 1, "DOWN", 1, 0, {25}},
        {"two difficulties wrap up", 0, 1, 1, 1, 0, "UP", 1, 1, {25}},
        {"NORMAL cleared opens HARD", 0, 7, 1, 1, 1, "DOWN", 1, 2, {25}},
        {"three difficulties wrap", 0, 7, 1, 1, 1, "DOWN . DOWN", 1, 0, {25, 25}},
        {"HARD cleared opens SUPER HARD alone", 0, 1, 7, 1, 1, "DOWN . DOWN", 1, 3, {25, 25}},
        {"REPLAY offers all four", 1, 1, 1, 1, 1, "DOWN . DOWN", 1, 3, {25, 25}},
        {"PRACTICE keeps the locks", 2, 1, 1, 1, 1, "DOWN", 1, 0, {25}},
        {"row left over from a replay is reset", 0, 1, 1, 1, 3, ".", 1, 0, {}},
        {"SHOT on a row not offered is not taken", 0, 1, 1, 1, 3, "Z", 1, 0, {}},
        {"difficulty back", 0, 1, 1, 1, 1, "X", 0, 0, {27}},
        {"START picks the first weapon", 0, 1, 1, 1, 0, "Z", 5, 0, {26}},
        {"PRACTICE selects the stage", 2, 1, 1, 1, 0, "Z", 3, 0, {26}},
        {"configuration rows wrap", 3, 1, 1, 4, 2, "DOWN", 4, 0, {25}},
        {"configuration back", 3, 1, 1, 4, 1, "X", 0, 3, {27}},
        {"pad page, silently", 3, 1, 1, 4, 0, "Z", 8, 0, {}},
        {"key page, silently", 3, 1, 1, 4, 1, "Z", 9, 0, {}},
        {"main unit cannot be picked", 0, 1, 1, 5, 0, "Z", 5, 0, {}},
        {"first pick", 0, 1, 1, 5, 0, "RIGHT . Z", 6, 1, {25, 26}},
        {"units wrap left", 0, 1, 1, 5, 0, "LEFT", 5, 4, {25}},
        {"units wrap right", 0, 1, 1, 5, 4, "RIGHT", 5, 0, {25}},
        {"first pick cannot be picked twice", 0, 1, 1, 6, 1, "Z", 6, 1, {}},
        {"second pick", 0, 1, 1, 6, 1, "RIGHT . Z", 7, 0, {25, 26}},
        {"second pick back", 0, 1, 1, 6, 1, "X", 5, 0, {27}},
        {"first pick back", 0, 1, 1, 5, 2, "X", 0, 0, {27}},
        {"UP and DOWN do not move units", 0, 1, 1, 5, 2, "DOWN . UP", 5, 2, {}},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The main page's cursor doubles as the play mode. It is set before Page, so in cases that
        // start on page 0 their own cursor replaces it.
        MenuCursor[0] = c.mode;
        StageReached[1] = c.reached1;
        StageReached[2] = c.reached2;
        Page(c.page, c.cursor);
        Play(c.input);
        EXPECT_EQ(MenuState, c.wantPage);
        EXPECT_EQ(MenuCursor[c.wantPage], c.wantCursor);
        EXPECT_EQ(sounds, c.wantSounds);
        EXPECT_EQ(SceneId, 2);
    }
}

TEST_F(TitleMenuTest, QuitEndsTheProgram) {
    Page(0, 4);
    Play("Z");
    EXPECT_EQ(SceneId, 9999);
}

// The difficulty page opens on row 1, so one DOWN reaches row 2, which is offered because NORMAL
// is at 7.
TEST_F(TitleMenuTest, DifficultyIsTakenFromTheRowChosen) {
    StageReached[1] = 7;
    Page(0, 0);
    Play("Z . DOWN . Z");
    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(MenuState, 5);
}

// The practice stage stays within 1 and the highest stage reached (at most 6).
struct PracticeCase {
    const char* name;
    int16_t difficulty;
    int16_t reached;
    int16_t stage;
    const char* input;
    int16_t wantStage;
};

// The upper end is the stage reached, held between 1 and 6: 7 gives 6, so LEFT from 1 goes to 6,
// while 0 or -3 gives 1, and both keys stay on stage 1. A stage above the end is pulled down even
// without a key.
TEST_F(TitleMenuTest, PracticeStageStaysWithinTheStagesReached) {
    const std::vector<PracticeCase> cases = {
        {"only stage 1 reached", 1, 1, 1, "RIGHT . LEFT", 1},
        {"all cleared: left wraps to 6", 1, 7, 1, "LEFT", 6},
        {"all cleared: right steps", 1, 7, 1, "RIGHT . RIGHT", 3},
        {"right wraps to 1", 1, 7, 6, "RIGHT", 1},
        {"left wraps to the highest reached", 1, 4, 1, "LEFT", 4},
        {"lowered to the highest reached", 1, 3, 5, ".", 3},
        {"by the difficulty chosen", 2, 5, 1, "LEFT", 5},
        {"stored 0 still offers stage 1", 1, 0, 1, "LEFT . RIGHT", 1},
        {"stored negative still offers stage 1", 1, -3, 1, "RIGHT . LEFT", 1},
        {"stored negative with a higher stage left over", 1, -3, 4, ".", 1},
        {"LEFT and RIGHT in one frame cancel", 1, 7, 3, "LEFT+RIGHT", 3},
        {"LEFT and RIGHT in one frame cancel across the wrap", 1, 7, 1, "LEFT+RIGHT", 1},
    };
    for (const PracticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MenuCursor[0] = 2;
        Difficulty = c.difficulty;
        StageReached[c.difficulty] = c.reached;
        PracticeStage = c.stage;
        Page(3, 0);
        Play(c.input);
        EXPECT_EQ(PracticeStage, c.wantStage);
        // The stored value itself is kept.
        EXPECT_EQ(StageReached[c.difficulty], c.reached);
        EXPECT_TRUE(ContainsText(Texts(), "410,240 " + std::to_string(c.wantStage))) << Joined(Texts());
    }
}

TEST_F(TitleMenuTest, PracticeFromANegativeStoredStageStartsAtStageOne) {
    MenuCursor[0] = 2;
    StageReached[1] = -3;
    Page(0, 2);
    // The first three presses pass the main, difficulty and stage pages. LEFT wraps from unit 0 to
    // 4, which is picked; the second pick opens on unit 4, so two RIGHT go over 0 to 1. The 17
    // empty frames let the run start.
    Play("Z . Z . Z . LEFT . Z . RIGHT . RIGHT . Z .*17");
    EXPECT_EQ(SceneId, 99);
    EXPECT_EQ(StageNumber, 1);
}

TEST_F(TitleMenuTest, WeaponPicksStartTheRunSixteenFramesLater) {
    Page(5, 0);
    Play("RIGHT . RIGHT . RIGHT . Z . RIGHT . Z");
    EXPECT_EQ(MenuState, 7);
    EXPECT_EQ(PlayerState.weaponPick[1], 3);
    EXPECT_EQ(PlayerState.weaponPick[2], 4);
    const uint8_t owned[kWeaponUnitCount] = {1, 0, 0, 1, 1};
    EXPECT_EQ(std::memcmp(PlayerState.weaponOwned, owned, sizeof owned), 0);
    // The page after the picks waits for 16 frames and starts the run on the 17th.
    Play(".*16");
    EXPECT_EQ(SceneId, 2);
    Play(".");
    EXPECT_EQ(SceneId, 99);
    EXPECT_EQ(StageNumber, 1);
    // The units taken are the replay's first byte: units 3 and 4.
    EXPECT_EQ(ReplayInput[0], 0x0C);
}

TEST_F(TitleMenuTest, FirstPickOnTheSecondPicksUnitMovesItDown) {
    // Picks start as units 1 and 2; taking 2 first moves the second pick to 1.
    Page(5, 2);
    Play("Z");
    EXPECT_EQ(PlayerState.weaponPick[1], 2);
    EXPECT_EQ(PlayerState.weaponPick[2], 1);
    EXPECT_EQ(MenuCursor[6], 2);
}

TEST_F(TitleMenuTest, ReturningToTheMainPageRestartsTheDemoWait) {
    Play(".*500");
    // The frame that goes back restarts the wait and is itself counted, so SceneFrame is 1 and not
    // somewhere above 500.
    Play("Z . X");
    EXPECT_EQ(MenuState, 0);
    EXPECT_EQ(SceneFrame, 1);
}

class AttractDemoTest : public TitleMenuTest {
protected:
    // Writes a sample of full replay length whose first byte holds the units, bit n - 1 for unit
    // n: 0x0A has bits 1 and 3, so units 2 and 4.
    void WriteSample(int difficulty, uint8_t units) {
        std::string bytes(kReplayBufferSize, '\0');
        bytes[0] = static_cast<char>(units);
        folder_.Write("dat/mihon" + std::to_string(difficulty) + ".rpy", bytes);
    }
};

TEST_F(AttractDemoTest, StartsAfter1200IdleFramesWithTheSampleOfTheDifficulty) {
    WriteSample(1, 0x01);
    WriteSample(2, 0x0A);
    Difficulty = 2;
    Play(".*1200");
    EXPECT_EQ(SceneId, 2);
    EXPECT_EQ(DemoPlay, 0);
    Play(".");
    EXPECT_EQ(SceneId, 99);
    EXPECT_EQ(DemoPlay, 1);
    EXPECT_EQ(GetPlayMode(), 1);
    EXPECT_EQ(StageNumber, 1);
    const uint8_t owned[kWeaponUnitCount] = {1, 0, 1, 0, 1};
    EXPECT_EQ(std::memcmp(PlayerState.weaponOwned, owned, sizeof owned), 0);
}

TEST_F(AttractDemoTest, WithoutASampleTheMenuStays) {
    Play(".*1210");
    EXPECT_EQ(SceneId, 2);
    EXPECT_EQ(DemoPlay, 0);
    EXPECT_EQ(MenuState, 0);
}

TEST_F(AttractDemoTest, WaitsOnlyOnTheMainPage) {
    WriteSample(1, 0x03);
    Page(4, 0);
    Play(".*1300");
    EXPECT_EQ(SceneId, 2);
    Play("X");
    // The frame of X is already the first of the wait: 1 + 1199 = 1200 idle frames, and the next
    // one starts the demo.
    Play(".*1199");
    EXPECT_EQ(SceneId, 2);
    Play(".");
    EXPECT_EQ(SceneId, 99);
}

class MenuReplayListTest : public TitleMenuTest {
protected:
    // Replays of NORMAL, named so that they list in number order.
    void WriteReplays(int count) {
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "replay/normal/run%02d.rpy", i);
            std::string bytes(kReplayBufferSize, '\0');
            // The low four bits are the unit bits, and i % 16 keeps the byte within them. Replay 2
            // has bit 1 set, which is unit 2, so the owned units show what was loaded.
            bytes[0] = static_cast<char>(i % 16);
            folder_.Write(name, bytes);
        }
    }
    // From the main page to the replay list of NORMAL.
    void OpenList() {
        // Row 1 of the main page is REPLAY. The difficulty page opens on NORMAL, so a second Z is
        // enough.
        Page(0, 1);
        Play("Z . Z");
    }
};

TEST_F(MenuReplayListTest, NamesSlideInAndSHOTWaitsForThem) {
    WriteReplays(3);
    OpenList();
    ASSERT_EQ(MenuState, 2);
    EXPECT_EQ(ReplayCount, 3);
    // The page's first drawing has its names at 1260 to the right; they move 40 a frame.
    EXPECT_TRUE(ContainsText(Texts(), "1300,3 RUN00.RPY")) << Joined(Texts());
    EXPECT_TRUE(ContainsText(Texts(), "16,3 >"));
    // SHOT does not count until the names rest. They are drawn at x 1300 on the opening frame and
    // rest at 60, so (1300 - 60) / 40 = 31 more frames are needed: these two, the 28 below and one
    // more.
    Play(". Z");
    EXPECT_EQ(MenuState, 2);
    EXPECT_EQ(SceneId, 2);
    Play(".*28");
    EXPECT_GT(ReplayListSlide, 0);
    Play(".");
    EXPECT_EQ(ReplayListSlide, 0);
    EXPECT_TRUE(ContainsText(Texts(), "60,19 RUN01.RPY")) << Joined(Texts());
    Play("DOWN . DOWN . Z");
    EXPECT_EQ(SceneId, 99);
    EXPECT_EQ(ReplayInput[0], 2);
    const uint8_t owned[kWeaponUnitCount] = {1, 0, 1, 0, 0};
    EXPECT_EQ(std::memcmp(PlayerState.weaponOwned, owned, sizeof owned), 0);
    EXPECT_EQ(GetPlayMode(), 1);
}

TEST_F(MenuReplayListTest, FortyReplaysScrollToKeepTheCursorShown) {
    WriteReplays(40);
    OpenList();
    ASSERT_EQ(ReplayCount, 40);
    Play("UP");
    EXPECT_EQ(MenuCursor[2], 39);
    // 29 rows fit, so a cursor on 39 needs 39 - 28 = 11 as the top row. Rows are 16 apart, which
    // puts the last at 3 + 28 * 16 = 451.
    EXPECT_EQ(ReplayListTop, 11);
    std::vector<std::string> texts = Texts();
    EXPECT_TRUE(ContainsText(texts, "16,451 >")) << Joined(texts);
    const int names = static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find(" RUN") != std::string::npos;
    }));
    EXPECT_EQ(names, 29);
    Play("DOWN");
    EXPECT_EQ(MenuCursor[2], 0);
    EXPECT_EQ(ReplayListTop, 0);
    for (int i = 0; i < 29; ++i) Play(". DOWN");
    EXPECT_EQ(MenuCursor[2], 29);
    EXPECT_EQ(ReplayListTop, 1);
}

TEST_F(MenuReplayListTest, UpAndDownInOneFrameLeaveTheCursor) {
    WriteReplays(40);
    OpenList();
    Play("UP+DOWN");
    EXPECT_EQ(MenuCursor[2], 0);
    EXPECT_EQ(ReplayListTop, 0);
}

TEST_F(MenuReplayListTest, EmptyFolderShowsNothingAndSHOTGoesBack) {
    OpenList();
    ASSERT_EQ(MenuState, 2);
    EXPECT_TRUE(ContainsText(Texts(), "16,3 NOTHING"));
    // 31 frames is the time names take to slide in. With nothing to play, SHOT goes back to the
    // main page, yet with the sound of a choice, 26, and not 27.
    Play(".*31 Z");
    EXPECT_EQ(MenuState, 0);
    EXPECT_EQ(sounds.back(), 26);
}

TEST_F(MenuReplayListTest, ReplayThatIsNoLongerWholeIsNotPlayed) {
    WriteReplays(2);
    OpenList();
    // The file is cut after the list was read, so it is the choice itself that has to notice the
    // wrong length; the list then stays open.
    fs::resize_file("replay/normal/run00.rpy", 100);
    Play(".*31 Z");
    EXPECT_EQ(SceneId, 2);
    EXPECT_EQ(MenuState, 2);
}

TEST_F(MenuReplayListTest, JumpGoesBack) {
    WriteReplays(2);
    OpenList();
    // JUMP works while the names are still sliding, unlike SHOT.
    Play(". X");
    EXPECT_EQ(MenuState, 0);
}

class ConfigPagesTest : public TitleMenuTest {
protected:
    void SetPads(int32_t a, int32_t b, int32_t c, int32_t d) {
        PadBinding[0] = a;
        PadBinding[1] = b;
        PadBinding[2] = c;
        PadBinding[3] = d;
    }
    std::vector<int32_t> Pads() const { return {PadBinding[0], PadBinding[1], PadBinding[2], PadBinding[3]}; }
    std::vector<int32_t> Keys() const { return std::vector<int32_t>(KeyBinding, KeyBinding + kKeyBindingCount); }
};

// Pad button n is stored as n + 3. P2 is 5, which row 1 had, so row 1 gets row 0's old 4, and
// holding the button changes nothing more. P8 is 11, which no row had, so row 3 alone changes.
TEST_F(ConfigPagesTest, PadButtonTakesTheRowAndSwapsWithItsFormerRow) {
    Page(8, 0);
    Play("P2*3");
    EXPECT_EQ(Pads(), (std::vector<int32_t>{5, 4, 6, 8}));
    EXPECT_EQ(MenuCursor[8], 0);
    Page(8, 3);
    Play("P8");
    EXPECT_EQ(Pads(), (std::vector<int32_t>{5, 4, 6, 11}));
}

TEST_F(ConfigPagesTest, PadPageDefaultAndReturnTakeAnyButtonOrKey) {
    SetPads(9, 10, 11, 7);
    Page(8, 4);
    Play("A");
    EXPECT_EQ(Pads(), (std::vector<int32_t>{4, 5, 6, 8}));
    EXPECT_EQ(MenuState, 8);
    Page(8, 5);
    Play("P3");
    EXPECT_EQ(MenuState, 4);
}

TEST_F(ConfigPagesTest, PadPageRowsMoveWithTheBoundKeysToo) {
    Page(8, 0);
    // S is bound to DOWN: 0 to 1 to 2, then the arrow goes back to 1. The pad bindings must not
    // change on the way.
    Play("S . S . UP");
    EXPECT_EQ(MenuCursor[8], 1);
    EXPECT_EQ(Pads(), (std::vector<int32_t>{4, 5, 6, 8}));
}

// KeyBinding holds key codes in the order LEFT, UP, RIGHT, DOWN, then SHOT and the rest, while the
// page lists RIGHT before UP, so rows 1 and 2 stand for KeyBinding[2] and KeyBinding[1].
TEST_F(ConfigPagesTest, KeyTakesTheRowOnceAndSwapsWithItsFormerRow) {
    Page(9, 0);
    Play("Z*5");
    // LEFT takes Z; SHOT, which had Z, takes LEFT's A.
    EXPECT_EQ(Keys(), (std::vector<int32_t>{44, 17, 32, 31, 30, 45, 46, 47, 19}));
    // Row 1 is RIGHT, row 2 UP.
    Page(9, 1);
    Play(". Q");
    EXPECT_EQ(KeyBinding[2], 16);
    Page(9, 2);
    Play(". R");
    EXPECT_EQ(KeyBinding[1], 19);
    EXPECT_EQ(KeyBinding[8], 17);
}

// The first key of the scan order that is down is the one a row takes: RETURN comes before the
// letters, so it holds the row only while it is down, and the Z still held takes the row back.
TEST_F(ConfigPagesTest, ReturnTappedOverAHeldKeyLeavesTheRowWithIt) {
    const std::vector<int32_t> afterZ = {44, 17, 32, 31, 30, 45, 46, 47, 19};
    Page(9, 0);
    Play("Z*3");
    ASSERT_EQ(Keys(), afterZ);
    // No row has 28, so there is nothing to swap and 44 drops out of the bindings for this frame.
    // Z, still held, then gets the row back without disturbing SHOT.
    Play("Z+RET");
    EXPECT_EQ(KeyBinding[0], 28);
    Play("Z*2");
    EXPECT_EQ(Keys(), afterZ);
    EXPECT_EQ(MenuState, 9);
    EXPECT_EQ(MenuCursor[9], 0);
    // Let go of Z first and the row keeps RETURN.
    Play(". Z+RET RET .");
    EXPECT_EQ(KeyBinding[0], 28);
    EXPECT_EQ(KeyBinding[4], 30);
}

TEST_F(ConfigPagesTest, KeyThatOpenedThePageIsNotTaken) {
    Page(4, 1);
    Play("Z*4");
    EXPECT_EQ(MenuState, 9);
    EXPECT_EQ(Keys(), (std::vector<int32_t>{30, 17, 32, 31, 44, 45, 46, 47, 19}));
    // A frame without keys makes Z a fresh press, and now LEFT may take it.
    Play(". Z");
    EXPECT_EQ(KeyBinding[0], 44);
}

// The key page reads its cursor keys as the input reader gives them there: only the arrows
// move it, a bound direction key never does.
TEST_F(ConfigPagesTest, KeyPageCursorMovesWithTheArrowsOnly) {
    Page(4, 1);
    // A is held from the frame that opens the page, so it is no choice and leaves the rows free.
    Play("A+Z A");
    ASSERT_EQ(MenuState, 9);
    ASSERT_EQ(LastConfigKey, 30);
    // S, bound to DOWN, pressed now: the page's rows would move, but S does not count there.
    Play("A+S");
    EXPECT_EQ(MenuCursor[9], 0);
    EXPECT_EQ(KeyBinding[3], 31);
    // A stays down so that it remains the key already seen. The arrows go to 1, to 2 and back to
    // 1; afterwards UP goes to 0 and wraps to 10, the last of the 11 rows.
    Play("A A+DOWN A A+DOWN A A+UP");
    EXPECT_EQ(MenuCursor[9], 1);
    Play(". UP . UP");
    EXPECT_EQ(MenuCursor[9], 10);
}

TEST_F(ConfigPagesTest, KeyPageDefaultAndReturn) {
    for (int i = 0; i < kKeyBindingCount; ++i) KeyBinding[i] = 2 + i;
    Page(9, 9);
    Play("P1");
    EXPECT_EQ(Keys(), (std::vector<int32_t>{30, 17, 32, 31, 44, 45, 46, 47, 19}));
    Page(9, 10);
    LastConfigKey = 0;
    Play("A");
    EXPECT_EQ(MenuState, 4);
    EXPECT_EQ(LastConfigKey, 0);
}

TEST_F(ConfigPagesTest, ReturnWritesTheThirteenBindingFiles) {
    SetPads(7, 9, 10, 11);
    // SHOT keeps 44, the Z key, because the script has to choose RETURN with Z.
    const int32_t keys[kKeyBindingCount] = {16, 18, 20, 21, 44, 22, 23, 24, 25};
    std::memcpy(KeyBinding, keys, sizeof keys);
    Page(4, 2);
    Play("Z");
    EXPECT_EQ(MenuState, 0);
    // The key files follow the page's rows and not the array: confKey1 is RIGHT, KeyBinding[2],
    // here 20, and confKey2 is UP, KeyBinding[1], here 18. Four pad files and nine key files make
    // the 13 counted below.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"conf0", "7"},     {"conf1", "9"},     {"conf2", "10"},    {"conf3", "11"},
        {"confKey0", "16"}, {"confKey1", "20"}, {"confKey2", "18"}, {"confKey3", "21"},
        {"confKey4", "44"}, {"confKey5", "22"}, {"confKey6", "23"}, {"confKey7", "24"},
        {"confKey8", "25"},
    };
    for (const auto& [file, value] : files)
        EXPECT_EQ(folder_.Read("Option/" + file + ".dat"), value + "\r\n") << file;
    EXPECT_EQ(std::distance(fs::directory_iterator("Option"), fs::directory_iterator()), 13);
}

TEST_F(ConfigPagesTest, LeavingWithJumpKeepsTheBindingsButWritesNothing) {
    Page(9, 0);
    Play("Q");
    // On this page RETURN writes the files; JUMP leaves the new binding in memory alone.
    Page(4, 0);
    Play(". X");
    EXPECT_EQ(MenuState, 0);
    EXPECT_EQ(KeyBinding[0], 16);
    EXPECT_TRUE(fs::is_empty("Option"));
}

// What each page draws.
TEST_F(TitleMenuTest, MainPageDrawsTheTitleAndItsRows) {
    Page(0, 2);
    Play(".");
    EXPECT_EQ(fake::CountCalls("SetDrawBrightness"), 0);
    EXPECT_EQ(fake::CountCalls("DrawImage 0 0 777 0"), 1);
    const std::vector<std::string> texts = Texts();
    for (const char* t : {"280,240 START", "280,265 REPLAY", "280,290 PRACTICE", "280,315 CONFIG", "280,340 QUIT",
                          "260,290 >"})
        EXPECT_TRUE(ContainsText(texts, t)) << t << " in " << Joined(texts);
}

struct DrawCase {
    const char* name;
    int16_t page;
    int16_t cursor;
    int brightness;
    std::vector<std::string> texts;
    std::vector<std::string> absent;
};

TEST_F(TitleMenuTest, PagesDrawTheirTextsOverTheDimmedTitle) {
    // Pad rows show the stored number less 3, so the defaults 4, 5, 6 and 8 appear as 1, 2, 3 and
    // 5.
    const std::vector<DrawCase> cases = {
        {"difficulty, two offered", 1, 1, 120, {"280,240 EASY", "280,265 NORMAL", "260,265 >"},
         {"280,290 HARD", "280,315 SUPER HARD"}},
        {"stage select", 3, 0, 120, {"210,240 STAGE SELECT", "410,240 1"}, {}},
        {"configuration", 4, 2, 120,
         {"280,195 CONFIG", "280,240 PAD CONFIG", "280,265 KEY CONFIG", "280,290 RETURN", "260,290 >"}, {}},
        {"pad configuration", 8, 5, 120,
         {"280,195 CONFIG", "280,240 SHOT", "480,240 1", "280,265 JUMP", "480,265 2", "280,290 WEAPON CHANGE",
          "480,290 3", "280,315 SCREEN SHOT", "480,315 5", "280,340 DEFAULT", "280,365 RETURN", "260,365 >"},
         {}},
        {"key configuration", 9, 3, 120,
         {"180,160 KEY CONFIG", "180,200 LEFT", "380,200 A", "380,200         AND LEFT", "180,220 RIGHT",
          "380,220 D", "380,220         AND RIGHT", "180,240 UP", "380,240 W", "380,240         AND UP",
          "180,260 DOWN", "380,260 S", "380,260         AND DOWN", "180,280 SHOT", "380,280 Z", "180,300 JUMP",
          "380,300 X", "180,320 WEAPON CHANGE", "380,320 C", "180,340 SCREEN SHOT", "380,340 V",
          "180,360 BACK TO TITLE", "380,360 R", "180,380 DEFAULT", "180,400 RETURN", "160,260 >"},
         {}},
        {"empty replay list", 2, 0, 60, {"16,3 NOTHING"}, {}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Page(c.page, c.cursor);
        Play(".");
        const std::string b = std::to_string(c.brightness);
        // The brightness goes back to 255 right after the picture, or the texts would be dimmed as
        // well.
        const std::vector<std::string> backdrop = {"SetDrawBrightness " + b + " " + b + " " + b,
                                                   "DrawImage 0 0 777 0", "SetDrawBrightness 255 255 255"};
        ASSERT_GE(fake::calls.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(fake::calls.begin() + 1, fake::calls.begin() + 4), backdrop);
        const std::vector<std::string> texts = Texts();
        for (const std::string& t : c.texts) EXPECT_TRUE(ContainsText(texts, t)) << t << " in " << Joined(texts);
        for (const std::string& t : c.absent) EXPECT_FALSE(ContainsText(texts, t)) << t;
    }
}

TEST_F(TitleMenuTest, DifficultyPageShowsTheOpenedRows) {
    StageReached[2] = 7;
    Page(1, 0);
    Play(".");
    EXPECT_TRUE(ContainsText(Texts(), "280,290 HARD"));
    EXPECT_TRUE(ContainsText(Texts(), "280,315 SUPER HARD"));
}

TEST_F(TitleMenuTest, KeyNamesCoverTheNamedCodesOnly) {
    const std::vector<std::pair<int32_t, std::string>> named = {
        {1, "ESCAPE"}, {11, "0"}, {14, "BACK"}, {28, "RETURN"}, {57, "SPACE"}, {59, "F1"}, {68, "F10"},
        {88, "F12"}, {125, "YEN"}, {156, "NUMPADENTER"}, {200, "UP"}, {211, "DELETE"}};
    for (const auto& [code, name] : named) {
        fake::calls.clear();
        DrawKeyName(380, 200, code);
        EXPECT_EQ(Texts(), std::vector<std::string>{"380,200 " + name}) << code;
    }
    // Codes without a name draw nothing. 44 + 256 must not be cut down to a byte, which would show
    // it as Z.
    for (int32_t code : {0, -1, 13, 40, 41, 84, 212, 255, 286, 44 + 256}) {
        fake::calls.clear();
        DrawKeyName(380, 200, code);
        EXPECT_TRUE(fake::calls.empty()) << code;
    }
}

TEST_F(TitleMenuTest, TitleFlashFadesOnEveryDrawnFrame) {
    ScreenFlashLevel = 255;
    Play(".");
    // The flash is drawn last, over the whole screen, and the blend mode is put back after it. It
    // uses the level from before the step: 255 is shown and 251 is left. A level of 3 stops at 0,
    // and at 0 no rectangle is drawn.
    const std::vector<std::string> tail(fake::calls.end() - 3, fake::calls.end());
    const std::string grey = std::to_string((196 << 16) | (196 << 8) | 196);
    EXPECT_EQ(tail, (std::vector<std::string>{"SetBlendMode 2 255", "DrawRectangle 0 0 640 480 " + grey + " 1",
                                              "SetBlendMode 0 100"}));
    EXPECT_EQ(ScreenFlashLevel, 251);
    ScreenFlashLevel = 3;
    Play(".");
    EXPECT_EQ(ScreenFlashLevel, 0);
    Play(".");
    EXPECT_EQ(fake::CountCalls("DrawRectangle"), 0);
}

class WeaponSelectDrawTest : public TitleMenuTest {
protected:
    // The base SetUp runs first. The handles then tell picture and index: 605 is icon 5, 702 is
    // face 2.
    void SetUp() override {
        TitleMenuTest::SetUp();
        for (int i = 0; i < kWeaponPanelCount; ++i) WeaponPanelImages[i] = 500 + i;
        for (int i = 0; i < kWeaponIconCount; ++i) WeaponIconImages[i] = 600 + i;
        for (int i = 0; i < kWeaponFaceCount; ++i) WeaponFaceImages[i] = 700 + i;
    }
    // Drops the calls with a number that starts with 9000, so that what is left can be compared as
    // one exact sequence.
    std::vector<std::string> Pictures() const {
        std::vector<std::string> out;
        for (const std::string& c : fake::calls)
            if (c.rfind("DrawImage", 0) == 0 && c.find(" 9000") == std::string::npos) out.push_back(c);
        return out;
    }
};

// Units lie 123 apart from x 15, so unit 2 is at 15 + 246 = 261, and the cursor 605 sits 2 up and
// 2 left of it. The lower panel is 502 + unit and the face 700 + unit.
TEST_F(WeaponSelectDrawTest, FirstPickShowsTheCursorUnit) {
    Page(5, 2);
    Play(".");
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"DrawImage 0 0 500 1", "DrawImage 15 54 600 1",
                                                    "DrawImage 261 54 509 1", "DrawImage 259 52 605 1",
                                                    "DrawImage 166 355 504 1", "DrawImage 0 326 702 1"}));
}

// Unit 0 is owned from the start: the cursor is drawn round it at 13,52, but no highlight.
TEST_F(WeaponSelectDrawTest, NoHighlightOnAUnitAlreadyTaken) {
    Page(5, 0);
    Play(".");
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"DrawImage 0 0 500 1", "DrawImage 15 54 600 1",
                                                    "DrawImage 13 52 605 1", "DrawImage 166 355 502 1",
                                                    "DrawImage 0 326 700 1"}));
}

// Both picks show their icons in their own places, 601 at 15 + 123 = 138 and 603 at 15 + 369 =
// 384.
TEST_F(WeaponSelectDrawTest, PicksDoneShowsBothSigns) {
    PlayerState.weaponPick[1] = 1;
    PlayerState.weaponPick[2] = 3;
    MenuCursor[6] = 3;
    MenuState = 7;
    SceneFrame = 1;
    Play(".");
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"DrawImage 0 0 500 1", "DrawImage 15 54 600 1",
                                                    "DrawImage 138 54 601 1", "DrawImage 384 54 603 1",
                                                    "DrawImage 382 52 605 1", "DrawImage 166 355 505 1",
                                                    "DrawImage 0 326 703 1"}));
}

TEST_F(TitleMenuTest, NothingIsDrawnOnTheFrameARunStarts) {
    MenuState = 7;
    // 17 is past the 16 frames of waiting, so this step starts the run and the menu draws no
    // picture.
    SceneFrame = 17;
    Play(".");
    EXPECT_EQ(SceneId, 99);
    EXPECT_EQ(fake::CountCalls("DrawImage"), 0);
}

}  // namespace
