/*
 * Drives a run of the game through its start, the tally after a cleared stage and the end-of-run
 * scenes, and checks scores, rank, next scene, drawn calls and written files. The tests set the
 * game's global variables directly, step whole frames, then read those globals, the fake
 * platform's call log and the work folder. Order matters: SetUp puts the globals back, Run starts
 * a run through StartGame, and Cleared or Over then overwrites the scene and its inputs before the
 * first Frame. Table tests call SetUp again for each row, while the work folder lives through the
 * whole test.
 */
#include "frame/run_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "field/player.h"
#include "field/player_state.h"
#include "frame/assets.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/options.h"
#include "frame/replay.h"
#include "frame/scene_sets.h"
#include "frame/title_menu.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/drawn_text.h"
#include "tests/support/scripted_input.h"
#include "tests/support/work_folder.h"

namespace {

namespace fs = std::filesystem;

// Base for the run tests. folder_ is a member, so its pictures exist before SetUp runs, and they
// stay when a test calls SetUp again between table rows.
class RunFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        fake::logging = true;
        // No Option files: no high scores, every stage reached 1.
        std::memset(HiScore, 0, sizeof HiScore);
        InitSettings();
        ResetForNewGame();
        MarkFontGlyphs();
        std::memset(KeyCount, 0, sizeof KeyCount);
        std::memset(ButtonCount, 0, sizeof ButtonCount);
        // The resident board pictures, which these tests do not load, by numbers of their own.
        for (int i = 0; i < kWeaponFrameCount; ++i) WeaponFrameImages[i] = 70800 + i;
        for (int i = 0; i < kLifeBarCount; ++i) LifeBarImages[i] = 70850 + i;
    }

    // Builds the log line of one DrawImage call, in the order x, y, handle, transparent, so that a
    // test can compare whole lines with fake::calls.
    static std::string Draw(int x, int y, int32_t handle, int transparent) {
        return "DrawImage " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(handle) + " " +
               std::to_string(transparent);
    }

    // A run of the mode carrying units 0, 1 and 2 (maximum lives 100, 90 and 50).
    void Run(int16_t mode, bool demo = false) {
        // Byte 0x03 has bits 0 and 1 set, which stand for units 1 and 2. It agrees with the owned
        // list, so a playback run, which takes its units from this byte, carries the same three
        // units as a START run.
        MenuCursor[0] = mode;
        DemoPlay = demo ? 1 : 0;
        const uint8_t owned[kWeaponUnitCount] = {1, 1, 1, 0, 0};
        std::memcpy(PlayerState.weaponOwned, owned, sizeof owned);
        ReplayInput[0] = 0x03;
        PracticeStage = 1;
        StartGame();
    }

    // The stage just cleared, on the first frame of its tally.
    void Cleared(int16_t stage, int32_t timeLeft) {
        // timeLeft is in frames, 60 to the second: 90 * 60 is the 90 seconds the tally shows.
        // SceneFrame must be 0, as the first frame is the one that pays the bonus and raises the
        // rank.
        StageNumber = stage;
        TimeLeft = timeLeft;
        SceneId = 1002;
        SceneFrame = 0;
    }

    // Clears the log first, so that after Frames or Play the log holds the last frame alone. A
    // failed assertion here leaves this function, not the test that called it.
    void Frame() {
        fake::calls.clear();
        ASSERT_TRUE(BeginFrame());
        RunSceneStep();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Play(const std::string& script) {
        PlayScript(script, [this] { Frame(); });
    }

    std::vector<std::string> Texts() const { return DrawnTexts(fake::calls); }

    // The generated pictures, so that every scene set loads for real.
    WorkFolder folder_{/*withData=*/true};
};

// How StartGame sets up each kind of run.
struct StartCase {
    // The fields down to stage are put into the globals before StartGame, and the want fields are
    // what must stand there afterwards.
    const char* name;
    int16_t mode;
    bool demo;
    std::vector<uint8_t> owned;  // before, for START and PRACTICE
    uint8_t firstByte;           // ReplayInput[0] before
    int16_t stage;               // PracticeStage
    int16_t wantStage;
    std::vector<uint8_t> wantOwned;
    uint8_t wantFirstByte;
    int16_t wantCombo;
};

// Bit n-1 of the replay's first byte stands for unit n, and unit 0 is carried whatever the byte
// says. A START run writes the byte from its units: 2 and 4 give 0x02 + 0x08 = 0x0A. Playback and
// the demo read it the other way: 0x05 gives units 1 and 3. PRACTICE leaves the byte alone, so
// 0x77 survives.
TEST_F(RunFlowTest, StartGameFixesTheUnitsTheStageAndTheReplaysFirstByte) {
    const std::vector<StartCase> cases = {
        {"START with units 2 and 4", 0, false, {1, 0, 1, 0, 1}, 0x77, 1, 1, {1, 0, 1, 0, 1}, 0x0A, 4},
        {"START with units 1 and 2", 0, false, {1, 1, 1, 0, 0}, 0x77, 1, 1, {1, 1, 1, 0, 0}, 0x03, 0},
        {"START with units 3 and 4", 0, false, {1, 0, 0, 1, 1}, 0x77, 5, 1, {1, 0, 0, 1, 1}, 0x0C, 5},
        {"REPLAY takes the replay's units", 1, false, {1, 1, 1, 0, 0}, 0x05, 1, 1, {1, 1, 0, 1, 0}, 0x05, 1},
        {"attract demo likewise", 0, true, {1, 1, 1, 0, 0}, 0x06, 1, 1, {1, 0, 1, 1, 0}, 0x06, 3},
        {"foreign replay with three units", 1, false, {1, 1, 1, 0, 0}, 0x07, 1, 1, {1, 1, 1, 1, 0}, 0x07, 0},
        {"foreign replay with none", 1, false, {1, 1, 1, 0, 0}, 0x00, 1, 1, {1, 0, 0, 0, 0}, 0x00, 0},
        {"PRACTICE starts at its stage", 2, false, {1, 0, 0, 1, 1}, 0x77, 4, 4, {1, 0, 0, 1, 1}, 0x77, 5},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MenuCursor[0] = c.mode;
        DemoPlay = c.demo ? 1 : 0;
        std::memcpy(PlayerState.weaponOwned, c.owned.data(), kWeaponUnitCount);
        ReplayInput[0] = c.firstByte;
        PracticeStage = c.stage;
        // A value no new run would have, which shows that StartGame sets the counter itself. It
        // starts at 1 because byte 0 of the buffer holds the units.
        ReplayFrame = 999;
        StartGame();
        EXPECT_EQ(SceneId, 99);
        EXPECT_EQ(ReplayFrame, 1);
        EXPECT_EQ(StageNumber, c.wantStage);
        EXPECT_EQ(std::vector<uint8_t>(PlayerState.weaponOwned, PlayerState.weaponOwned + kWeaponUnitCount),
                  c.wantOwned);
        EXPECT_EQ(ReplayInput[0], c.wantFirstByte);
        EXPECT_EQ(WeaponCombo, c.wantCombo);
        // The total counts the carried units' maximum lives and no others. Each carried unit must
        // also start at its own maximum.
        int expectedMax = 0;
        for (int unit = 0; unit < kWeaponUnitCount; ++unit) {
            if (c.wantOwned[unit] != 1) continue;
            expectedMax += PlayerState.weaponMaxLife[unit];
            EXPECT_EQ(PlayerState.weaponLife[unit], PlayerState.weaponMaxLife[unit]) << "unit " << unit;
        }
        EXPECT_EQ(PlayerState.totalMaxLife, expectedMax);
    }
}

// Follows one tally from its first frame to the change of scene. The bonus is 90 seconds * 5000 at
// 100% life = 450000 points, on top of the 1000 the run had.
TEST_F(RunFlowTest, TallyOfNinetySecondsAndFullLifeOnNormal) {
    Run(0);
    for (int unit = 0; unit < 3; ++unit) PlayerState.weaponPower[unit] = 50;
    PlayerState.score = 1000;
    Cleared(2, 90 * 60);
    Frame();
    EXPECT_EQ(PlayerState.score, 1000 + 90 * 5000);
    // (90 - 30) / 24 = 2, 6 for life above 84, 1 for power of 150: 9, and three fifths of it.
    EXPECT_EQ(RankValue, 5);
    const std::vector<std::string> texts = Texts();
    for (const char* t : {"155,116 90", "279,116 REST OF TIME+  90 SEC", "320,257 TOTAL OF LIFE+100$",
                          "42,397 BONUS+  5000 #  90 # 100$ =  450000 PTS"})
        EXPECT_TRUE(ContainsText(texts, t)) << t << " in " << Joined(texts);
    ASSERT_GT(ScenePicture, 0);
    EXPECT_EQ(fake::CountCalls(Draw(0, 0, ScenePicture, 0)), 1);
    // One row per unit carried: backing, picture, frame and life bar (life against 100).
    const int32_t* panel = WeaponPanelImages;
    // A bar's width is life * 80 / 100 pixels from x 154: life 100 ends at 234, 90 at 226 and 50
    // at 194. Rows are 60 pixels apart, and the unit pictures are six panel entries apart (1, 7,
    // 13).
    const std::vector<std::string> rows = {
        Draw(71, 177, panel[33], 1), Draw(71, 177, panel[1], 1), Draw(146, 200, 70800, 1),
        "DrawImageQuad 154 204 234 204 234 212 154 212 70850 1",
        Draw(71, 237, panel[33], 1), Draw(71, 237, panel[7], 1), Draw(146, 260, 70801, 1),
        "DrawImageQuad 154 264 226 264 226 272 154 272 70851 1",
        Draw(71, 297, panel[33], 1), Draw(71, 297, panel[13], 1), Draw(146, 320, 70802, 1),
        "DrawImageQuad 154 324 194 324 194 332 154 332 70852 1",
    };
    // Keeps the picture calls in the order they were made, without the background and without
    // calls that carry a number starting with 9000. The comparison therefore fails on a wrong
    // drawing order or an extra picture as well as on a missing one.
    std::vector<std::string> pictures;
    for (const std::string& call : fake::calls)
        if ((call.rfind("DrawImage ", 0) == 0 || call.rfind("DrawImageQuad", 0) == 0) &&
            call.find(" 9000") == std::string::npos && call != Draw(0, 0, ScenePicture, 0))
            pictures.push_back(call);
    EXPECT_EQ(pictures, rows);

    // The tally shows for 240 frames; the rank rises once.
    Frames(239);
    // Frame 240 still belongs to the tally. Rank and score must be what the first frame made them,
    // which shows that neither is added again on later frames.
    EXPECT_EQ(SceneId, 1002);
    EXPECT_EQ(SceneFrame, 240);
    EXPECT_EQ(RankValue, 5);
    EXPECT_EQ(PlayerState.score, 1000 + 90 * 5000);
    // The 241st frame moves on. Stage 2 is followed by the story scene in a START run, hence 5000
    // and not 99.
    Frame();
    EXPECT_EQ(SceneId, 5000);
    EXPECT_EQ(SceneFrame, 0);
    // The last frame draws nothing.
    EXPECT_EQ(fake::CountCalls("DrawImage"), 0);
}

// Life 0 draws no bar, which leaves two for the three units. Life 1 would be 1 * 80 / 100 = 0
// pixels wide, yet its bar runs from 154 to 155, so a living unit shows at least one pixel.
TEST_F(RunFlowTest, DestroyedUnitShowsNoBarAndAShortBarStillShows) {
    Run(0);
    PlayerState.weaponLife[1] = 0;
    PlayerState.weaponLife[2] = 1;
    Cleared(3, 600);
    Frame();
    EXPECT_EQ(fake::CountCalls("DrawImageQuad"), 2);
    EXPECT_EQ(fake::CountCalls("DrawImageQuad 154 324 155 324 155 332 154 332 70852 1"), 1);
}

// The rank raise by difficulty and by how the stage was cleared. Units 0 to 2 carried, of
// 240 life in all.
struct RankCase {
    // lives and powers are indexed by unit, 0 to 2. seconds is turned into frames when the row is
    // run.
    const char* name;
    int16_t difficulty;
    int16_t stage;
    int32_t seconds;
    std::vector<int16_t> lives;
    std::vector<int16_t> powers;
    int16_t rankBefore;
    int16_t wantRank;
};

// The NORMAL rows can be traced by hand: without power the shares are 2 for time and 6 for life,
// and 8 * 3 / 5 is 4 after rounding down. The life rows lie on either side of limits: 147 of 240
// is 61% and still raises the rank, 144 of 240 is exactly 60% and does not. The capped row starts
// at 25, and HARD's 11 would make 36, but 2 * 10 + 10 = 30 is the ceiling.
TEST_F(RunFlowTest, RankRisesByDifficultyAndClear) {
    const std::vector<int16_t> full = {100, 90, 50};
    const std::vector<int16_t> none = {0, 0, 0};
    const std::vector<RankCase> cases = {
        {"NORMAL", 1, 2, 90, full, {50, 50, 50}, 0, 5},
        {"NORMAL without power", 1, 2, 90, full, none, 0, 4},
        {"EASY never", 0, 2, 90, full, {100, 100, 100}, 3, 3},
        {"HARD", 2, 2, 90, full, {50, 50, 50}, 0, 11},
        {"SUPER HARD", 3, 2, 90, full, {50, 50, 50}, 0, 16},
        {"stage 1 never", 1, 1, 90, full, {100, 100, 100}, 0, 0},
        {"stage 6", 1, 6, 90, full, {50, 50, 50}, 0, 5},
        {"capped at difficulty x 10 + 10", 2, 2, 90, full, {50, 50, 50}, 25, 30},
        {"30 seconds give no time share", 1, 2, 30, full, none, 0, 3},
        {"life 80%", 2, 2, 30, {100, 90, 2}, none, 0, 5},
        {"life 70%", 3, 2, 30, {100, 68, 0}, none, 0, 5},
        {"life 61%", 3, 2, 30, {100, 47, 0}, none, 0, 2},
        {"life 60%", 3, 2, 30, {100, 44, 0}, none, 0, 0},
        {"no time share at half life", 3, 2, 200, {100, 20, 0}, none, 0, 0},
        {"power 300", 1, 2, 30, full, {100, 100, 100}, 0, 6},
        {"power 250", 2, 2, 30, full, {100, 100, 50}, 0, 10},
        {"power 200", 3, 2, 30, full, {100, 100, 0}, 0, 14},
        {"power 149", 3, 2, 30, full, {100, 49, 0}, 0, 10},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Comes before the row's values are written, since StartGame fills every carried unit's
        // life to its maximum and would wipe the lives set below.
        Run(0);
        Difficulty = c.difficulty;
        RankValue = c.rankBefore;
        for (int unit = 0; unit < 3; ++unit) {
            PlayerState.weaponLife[unit] = c.lives[unit];
            PlayerState.weaponPower[unit] = c.powers[unit];
        }
        Cleared(c.stage, c.seconds * 60);
        // Five frames rather than one, so that a rank raised on each frame of the tally would show
        // up as too high.
        Frames(5);
        EXPECT_EQ(RankValue, c.wantRank);
    }
}

// A playback must reach the same rank as the run it replays. One unit with power 150 counts like
// three with 50, as the total is what matters, so the result is the 16 of the SUPER HARD row
// above.
TEST_F(RunFlowTest, PlaybackRaisesTheRankAsTheRecordingDid) {
    Run(1);
    PlayerState.weaponPower[0] = 150;
    Difficulty = 3;
    Cleared(4, 90 * 60);
    Frames(2);
    EXPECT_EQ(RankValue, 16);
}

// Where each kind of run goes after the tally. Unit 1 has lost 40 of its 90.
struct NextCase {
    // healed tells whether the run goes on to another stage, and so whether unit 1 gets part of
    // its lost life back.
    const char* name;
    int16_t mode;
    bool demo;
    int16_t stage;
    int32_t wantScene;
    int16_t wantStage;
    bool healed;
};

// A unit gets back half of what it lost: unit 1 has 50 of 90, is short by 40, and gains 20 to
// reach 70. Runs that end here heal nothing, and a full unit stays at its maximum. PRACTICE also
// keeps its stage number, where the other modes count one up even after stage 6.
TEST_F(RunFlowTest, AfterTheTallyTheRunGoesOnAsItsModeSays) {
    const std::vector<NextCase> cases = {
        {"START stage 1: stage 2", 0, false, 1, 99, 2, true},
        {"START stage 2: story before stage 3", 0, false, 2, 5000, 3, true},
        {"START stage 3: stage 4", 0, false, 3, 99, 4, true},
        {"START stage 5: story before stage 6", 0, false, 5, 5000, 6, true},
        {"START stage 6: closing demo", 0, false, 6, 5000, 7, false},
        {"REPLAY stage 2: no story", 1, false, 2, 99, 3, true},
        {"REPLAY stage 5: no story", 1, false, 5, 99, 6, true},
        {"REPLAY stage 6: the end", 1, false, 6, 999, 7, false},
        {"demo stage 1: stage 2", 0, true, 1, 99, 2, true},
        {"demo stage 2: the end", 0, true, 2, 999, 3, false},
        {"PRACTICE: one stage only", 2, false, 4, 999, 4, false},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Run(c.mode, c.demo);
        PlayerState.weaponLife[1] = 50;
        Cleared(c.stage, 60 * 60);
        // The tally's 240 frames and the one that changes the scene.
        Frames(241);
        EXPECT_EQ(SceneId, c.wantScene);
        EXPECT_EQ(SceneFrame, 0);
        EXPECT_EQ(StageNumber, c.wantStage);
        EXPECT_EQ(PlayerState.weaponLife[1], c.healed ? 70 : 50);
        EXPECT_EQ(PlayerState.weaponLife[0], 100);
    }
}

// The stored number is the stage after the one cleared: 3 gives 4, and 6 gives 7. It is written on
// the first frame of the tally, so one Frame is enough.
TEST_F(RunFlowTest, StageReachedIsStoredAfterStartRunsOnly) {
    StageReached[1] = 3;
    Run(0);
    Cleared(3, 600);
    Frame();
    EXPECT_EQ(StageReached[1], 4);
    EXPECT_EQ(folder_.Read("Option/start1.dat"), "4\r\n");
    // With the file gone, a second write would bring it back. Clearing stage 2 would store 3,
    // which is below the 4 already reached, so nothing may be written.
    fs::remove("Option/start1.dat");
    // Not lower than before.
    Cleared(2, 600);
    Frame();
    EXPECT_EQ(StageReached[1], 4);
    EXPECT_FALSE(folder_.Exists("Option/start1.dat"));
    // The last stage cleared stores 7.
    Cleared(6, 600);
    Frame();
    EXPECT_EQ(folder_.Read("Option/start1.dat"), "7\r\n");
}

// The game-over scenes.
class GameOverTest : public RunFlowTest {
protected:
    // Starts a run and then puts it straight into an end scene, on frame 0. Score and replay bytes
    // are written after Run so that they are the ones the scene finds.
    void Over(int32_t scene, int16_t mode, int32_t score) {
        Run(mode);
        PlayerState.score = score;
        SaveReplayCursor = 1;  // as every stage's set-up leaves it
        // A pattern that changes from byte to byte makes a cut or shifted copy visible when the
        // file is compared. Byte 0 is put back to 0x03 afterwards, because it holds the run's
        // units and not a frame's input.
        for (int i = 0; i < kReplayBufferSize; ++i) ReplayInput[i] = static_cast<uint8_t>(i * 7);
        ReplayInput[0] = 0x03;
        SceneId = scene;
        SceneFrame = 0;
    }
    // The directory iterator throws if the folder is missing, so a test that removes it must not
    // call this.
    std::vector<std::string> ReplayFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator("replay/normal")) names.push_back(e.path().filename().string());
        return names;
    }
};

// The high score is stored on the scene's first frame, before any question is answered. Entry 1
// goes with the score_normal file.
TEST_F(GameOverTest, HighScoreIsRaisedAndStoredInAStartRun) {
    HiScore[1] = 1000;
    Over(1000, 0, 1234);
    Frame();
    EXPECT_EQ(HiScore[1], 1234);
    EXPECT_EQ(folder_.Read("Option/score_normal.dat"), "1234\r\n");
}

// The field shows the stored 5000, not the run's 1234. Its four digits start at x 422 because the
// number is set flush right at 478, 14 pixels a digit.
TEST_F(GameOverTest, LowerScoreLeavesTheHighScore) {
    HiScore[1] = 5000;
    Over(1000, 0, 1234);
    Frame();
    EXPECT_EQ(HiScore[1], 5000);
    EXPECT_TRUE(fs::is_empty("Option"));
    EXPECT_TRUE(ContainsText(Texts(), "422,5 5000")) << Joined(Texts());
}

// The question is missing on frame 120 and there on 121. The mark's y of 443 is that of NO; YES is
// at 423.
TEST_F(GameOverTest, PromptShowsFrom121WithNOChosen) {
    Over(1000, 0, 1234);
    Frames(120);
    EXPECT_FALSE(ContainsText(Texts(), "360,423 SAVE REPLAY?"));
    Frame();
    const std::vector<std::string> texts = Texts();
    for (const char* t : {"360,423 SAVE REPLAY?", "576,423 YES", "576,443 NO", "548,443 >", "240,5 HI-SCORE+",
                          "422,5 1234", "5,5 SCORE+", "145,5 1234"})
        EXPECT_TRUE(ContainsText(texts, t)) << t << " in " << Joined(texts);
    // The score line and the question are dimmed; the pictures before them are not.
    ASSERT_GT(SceneImageSlots[3], 0);
    const std::vector<std::string> pictures = {Draw(0, 110, ScenePicture, 0), Draw(0, 110, SceneImageSlots[2], 0),
                                               Draw(91, 326, SceneImageSlots[3], 0), "SetDrawBrightness 128 128 128"};
    // The frame's first call is skipped. The next four must be the three pictures and then the
    // dimming, and the last call of the frame must restore full brightness, or what is drawn next
    // would stay dark.
    EXPECT_EQ(std::vector<std::string>(fake::calls.begin() + 1, fake::calls.begin() + 5), pictures);
    EXPECT_EQ(fake::calls.back(), "SetDrawBrightness 255 255 255");
}

// The first DOWN falls before the question shows. The two after it must stop at NO instead of
// wrapping round to YES, where the shot would write a file.
TEST_F(GameOverTest, DownTwiceLeavesNOAndShotWritesNothing) {
    Over(1000, 0, 1234);
    Play("DOWN .*119 DOWN . DOWN . Z");
    EXPECT_EQ(SceneId, 2000);
    EXPECT_EQ(SceneFrame, 0);
    EXPECT_TRUE(ReplayFiles().empty());
}

// The file name carries the score padded to nine digits, 1234 becoming 000001234. The file is the
// whole buffer whatever the run's length, byte 0 with the units included.
TEST_F(GameOverTest, YesWritesTheWholeReplay) {
    Over(1000, 0, 1234);
    Play(".*121 UP");
    EXPECT_TRUE(ContainsText(Texts(), "548,423 >"));
    Play(". Z");
    EXPECT_EQ(SceneId, 2000);
    ASSERT_EQ(ReplayFiles(), std::vector<std::string>{"normal_000001234.rpy"});
    const std::string bytes = folder_.Read("replay/normal/normal_000001234.rpy");
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kReplayBufferSize));
    EXPECT_EQ(std::memcmp(bytes.data(), ReplayInput, kReplayBufferSize), 0);
}

// The write cannot succeed without the folder, but the scene must still end, or the player would
// be stuck at the question.
TEST_F(GameOverTest, MissingReplayFolderStillLeavesForTheOpening) {
    fs::remove_all("replay");
    Over(1001, 0, 1234);
    Play(".*121 UP . Z");
    EXPECT_EQ(SceneId, 2000);
}

// The wait is counted from the scene's first frame, so the 120 frames before the question are part
// of the 6000. Frame 6001 leaves.
TEST_F(GameOverTest, LeftAloneItReturnsToTheOpeningAfter6000Frames) {
    Over(1000, 0, 1234);
    Frames(6000);
    EXPECT_EQ(SceneId, 1000);
    Frame();
    EXPECT_EQ(SceneId, 2000);
    EXPECT_EQ(SceneFrame, 0);
}

// These runs leave on frame 121, the one on which a START run would first show the question. The
// score of 1234 beats the stored 1000 and still must not replace it, in memory or on disk.
TEST_F(GameOverTest, ReplayAndPracticeRunsEndWithoutTheQuestion) {
    for (int16_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        SetUp();
        HiScore[1] = 1000;
        Over(999, mode, 1234);
        Frames(120);
        EXPECT_EQ(SceneId, 999);
        EXPECT_TRUE(ContainsText(Texts(), "259,210 GAME END"));
        Frame();
        EXPECT_EQ(SceneId, 2000);
        EXPECT_FALSE(ContainsText(Texts(), "360,423 SAVE REPLAY?"));
        EXPECT_EQ(HiScore[1], 1000);
        EXPECT_TRUE(fs::is_empty("Option"));
    }
}

// The middle count takes any picture drawn at 0, 110, so it also rules out the unit picture that
// the game-over scene lays over its background at the same place.
TEST_F(GameOverTest, AllClearShowsItsPictureOnly) {
    Over(1001, 0, 0);
    Frame();
    ASSERT_GT(ScenePicture, 0);
    EXPECT_EQ(fake::CountCalls(Draw(0, 110, ScenePicture, 0)), 1);
    EXPECT_EQ(fake::CountCalls("DrawImage 0 110 "), 1);
    EXPECT_EQ(fake::CountCalls("DrawImage 91 326 "), 0);
}

// The label takes the first nine of the field's 17 cells, which leaves eight for the digits:
// a stored value no run can reach shows as the highest score there is, clear of the label.
TEST_F(GameOverTest, StoredHighScoreTheFontCannotShowStaysInItsField) {
    struct Case {
        int32_t stored;
        int32_t score;
        std::string shown;
    };
    // 99999999 is the largest number with eight digits and 100000000 the first with nine, so these
    // two rows sit on either side of the limit. A negative stored value is below any score here,
    // so the run's score replaces it and is shown.
    const std::vector<Case> cases = {
        {99999999, 1234, "366,5 99999999"},
        {100000000, 1234, "366,5 99999999"},
        {123456789, 1234, "366,5 99999999"},
        {2000000000, 1234, "366,5 99999999"},
        {1000000000, 1234, "366,5 99999999"},
        {INT_MAX, 0, "366,5 99999999"},
        {INT_MIN, 1234, "422,5 1234"},
        {-1, 0, "464,5 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SetUp();
        HiScore[1] = c.stored;
        Over(1000, 0, c.score);
        Frame();
        EXPECT_TRUE(ContainsText(Texts(), c.shown)) << Joined(Texts());
        EXPECT_TRUE(ContainsText(Texts(), "240,5 HI-SCORE+")) << Joined(Texts());
        // Nothing but the label's own glyphs in its nine cells.
        EXPECT_EQ(fake::CountCalls("DrawImage 352 5 "), 1);
        // The limit applies to the display. The variable keeps the full stored value when that is
        // the higher one.
        EXPECT_EQ(HiScore[1], c.stored > c.score ? c.stored : c.score);
    }
}

// A whole stage's end in each mode: only a START run keeps anything in Option/.
TEST_F(RunFlowTest, OnlyStartRunsWriteOptionFiles) {
    for (int16_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        SetUp();
        // SetUp does not touch the work folder, so files left by the START pass would otherwise
        // make the later passes fail.
        for (const auto& e : fs::directory_iterator("Option")) fs::remove(e.path());
        Run(mode);
        PlayerState.score = 5000;
        Cleared(1, 600);
        Frames(241);
        // All modes are put into the same game-over scene, so a difference in what is written
        // comes from the mode alone.
        SceneId = 1000;
        SceneFrame = 0;
        Frames(121);
        // A START run waits at the question, where the shot takes NO. The other modes have already
        // left on frame 121.
        if (mode == 0) Play("Z");
        EXPECT_EQ(SceneId, 2000);
        EXPECT_EQ(fs::is_empty("Option"), mode != 0);
    }
}

}  // namespace
