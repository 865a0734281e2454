/*
 * Checks how settings, high scores and stages reached pass between the game's global variables and
 * the one-number text files under Option. A typical test fills the files and calls InitSettings to
 * read them, or fills the variables and calls the save functions, then compares the other side.
 * One table pairs the file names with the variables they fill, so that loops can go through both
 * together. The variables are global and outlive a test, so the tests set up the values they
 * depend on, and the run mode in MenuCursor[0] and DemoPlay must be right before scores and stages
 * are stored.
 */
#include "frame/options.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/screenshot.h"
#include "frame/sound.h"
#include "frame/title_menu.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/failing_writes.h"
#include "tests/support/work_folder.h"

namespace {

// Every Option file in the order the game reads them, with the value each one names.
struct OptionFileOf {
    const char* name;
    // Exactly one of the two pointers is set in a row. Code that uses a row tests for null to
    // learn whether the variable is 32 or 16 bits wide.
    int32_t* value32;
    int16_t* value16;
};
// The order of rows is relied on: the round trip pairs them by position with an array of 22 values
// and finds the stage files at index 17 to 20. The file number is not always the array index,
// since confKey1 belongs to KeyBinding[2] and confKey2 to KeyBinding[1].
std::vector<OptionFileOf> AllOptionFiles() {
    return {
        {"Option/conf0.dat", &PadBinding[0], nullptr},   {"Option/conf1.dat", &PadBinding[1], nullptr},
        {"Option/conf2.dat", &PadBinding[2], nullptr},   {"Option/conf3.dat", &PadBinding[3], nullptr},
        {"Option/confKey0.dat", &KeyBinding[0], nullptr}, {"Option/confKey1.dat", &KeyBinding[2], nullptr},
        {"Option/confKey2.dat", &KeyBinding[1], nullptr}, {"Option/confKey3.dat", &KeyBinding[3], nullptr},
        {"Option/confKey4.dat", &KeyBinding[4], nullptr}, {"Option/confKey5.dat", &KeyBinding[5], nullptr},
        {"Option/confKey6.dat", &KeyBinding[6], nullptr}, {"Option/confKey7.dat", &KeyBinding[7], nullptr},
        {"Option/confKey8.dat", &KeyBinding[8], nullptr}, {"Option/score_easy.dat", &HiScore[0], nullptr},
        {"Option/score_normal.dat", &HiScore[1], nullptr}, {"Option/score_hard.dat", &HiScore[2], nullptr},
        {"Option/score_super.dat", &HiScore[3], nullptr}, {"Option/start0.dat", nullptr, &StageReached[0]},
        {"Option/start1.dat", nullptr, &StageReached[1]}, {"Option/start2.dat", nullptr, &StageReached[2]},
        {"Option/start3.dat", nullptr, &StageReached[3]}, {"Option/savess.dat", &ScreenshotCounter, nullptr},
    };
}

// Widens a 16-bit value, so both kinds of row can be compared with an int32_t.
int32_t ValueOf(const OptionFileOf& f) { return f.value32 ? *f.value32 : *f.value16; }

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
    // Built with the fixture, before SetUp runs, and new for each test, so files written by one
    // test are not there for the next.
    WorkFolder folder_;
};

TEST_F(OptionsTest, StartValuesWithoutAnyOptionFile) {
    // Values that differ from the expected ones go in first; otherwise globals that merely started
    // at zero could pass for ones InitSettings had set.
    PracticeStage = 5;
    MenuCursor[6] = 3;
    MenuCursor[7] = 2;
    Difficulty = 3;
    PlayerState.score = 1234;
    StageSetLoaded = 1;
    InitSettings();

    EXPECT_EQ(PracticeStage, 1);
    EXPECT_EQ(Difficulty, 1);
    EXPECT_EQ(MenuCursor[6], 0);
    EXPECT_EQ(MenuCursor[7], 2);  // only the first seven cursors start over
    EXPECT_EQ(StageSetLoaded, 0);
    EXPECT_EQ(MusicSet, -1);
    EXPECT_EQ(MusicSlot, -1);
    EXPECT_EQ(PlayerState.score, 0);
    // The last four entries are the pad bindings seen through the action table: the 4 at index 4
    // is the default that PadBinding[0] keeps when conf0.dat is unusable.
    const int32_t actions[kActionCount] = {1, 3, 2, 0, 4, 5, 6, 8};
    for (int a = 0; a < kActionCount; ++a) EXPECT_EQ(ButtonOfAction[a], actions[a]) << "action " << a;
    // A, W, D, S steer; Z X C V R for the rest.
    const int32_t keys[kKeyBindingCount] = {30, 17, 32, 31, 44, 45, 46, 47, 19};
    for (int k = 0; k < kKeyBindingCount; ++k) EXPECT_EQ(KeyBinding[k], keys[k]) << "key " << k;
    for (int d = 0; d < kDifficultyCount; ++d) {
        EXPECT_EQ(HiScore[d], 0);
        EXPECT_EQ(StageReached[d], 1);
        // The bonuses grow in step with the difficulty: for d = 2 the factor is 3, giving 150000,
        // 300000, 600000 and 7500.
        const int32_t bonus[kBonusKinds] = {(d + 1) * 50000, (d + 1) * 100000, (d + 1) * 200000, (d + 1) * 2500};
        for (int b = 0; b < kBonusKinds; ++b) EXPECT_EQ(BonusTable[d][b], bonus[b]);
    }
    EXPECT_EQ(ScreenshotCounter, 0);
    const uint8_t owned[kWeaponUnitCount] = {1, 1, 1, 0, 0};
    for (int u = 0; u < kWeaponUnitCount; ++u) EXPECT_EQ(PlayerState.weaponOwned[u], owned[u]);
    for (int p = 0; p < kWeaponPickCount; ++p) EXPECT_EQ(PlayerState.weaponPick[p], p);
    EXPECT_EQ(PlayerState.currentWeapon, 0);
}

TEST_F(OptionsTest, EveryFileRoundTripsWithItsExactNameAndFormat) {
    InitSettings();
    std::vector<OptionFileOf> files = AllOptionFiles();
    // A distinct value for each, negatives and the extremes among them.
    const int32_t values[] = {7, 9, 11, 15, 203, 205, 200, 208, 57, 28, 42, 183, -5,
                              99999999, 2147483647, -2147483647 - 1, 0, 7, 3, -2, 32767, 2024};
    // The loops below index values by the position in files, so a row added to the table without a
    // value here would read past the array.
    ASSERT_EQ(files.size(), 22u);
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].value32) *files[i].value32 = values[i];
        else *files[i].value16 = static_cast<int16_t>(values[i]);
    }
    // SaveHiScore writes in a START run only, so without this mode the score files would never
    // appear.
    MenuCursor[0] = kPlayStart;
    SaveKeyConfig();
    for (int16_t d = 0; d < kDifficultyCount; ++d) SaveHiScore(d);
    // Written directly because SaveStageReached takes only a rise within 1 to 7, and would turn
    // down the -2 and 32767 used here.
    for (int16_t d = 0; d < kDifficultyCount; ++d) WriteOptionFile(files[17 + d].name, *files[17 + d].value16);
    SaveScreenshotCounter();

    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(folder_.Read(files[i].name), std::to_string(values[i]) + "\r\n") << files[i].name;

    // KeyBinding's second entry is UP, kept in confKey2.
    EXPECT_EQ(folder_.Read("Option/confKey1.dat"), "205\r\n");
    EXPECT_EQ(folder_.Read("Option/confKey2.dat"), "200\r\n");

    // None of the stored values is 1, so a file that InitSettings failed to read would show up
    // below.
    for (const OptionFileOf& f : files) {
        if (f.value32) *f.value32 = 1;
        else *f.value16 = 1;
    }
    InitSettings();
    for (size_t i = 0; i < files.size(); ++i) {
        // A stage reached above 7 is cut to 7 as it is read.
        int32_t expected = files[i].value16 && values[i] > 7 ? 7 : values[i];
        // Only the upper end is limited: the 32767 in start3.dat comes back as 7, while the -2 in
        // start2.dat comes back as it is.
        EXPECT_EQ(ValueOf(files[i]), expected) << files[i].name;
    }
}

// A refused file shows as 0, 1 and 4 in the three columns, the values the variables have without
// one.
struct MalformedCase {
    const char* contents;  // nullptr: no file at all
    int32_t score;         // read into a high score that was 0
    int16_t stage;         // read as a stage reached
    int32_t padBinding;    // read as a pad binding
};

TEST_F(OptionsTest, MalformedContentsKeepTheValueThatWasThere) {
    // White space and one sign may lead, digits are read up to the first other character, and a
    // number that does not fit refuses the whole file. So "0x10" gives 0, because reading ends at
    // the x. For stages the 16-bit range is tested before the cut to 7: 32767 fits and becomes 7,
    // while 32768 does not fit and leaves 1.
    const MalformedCase cases[] = {
        {nullptr, 0, 1, 4},
        {"", 0, 1, 4},
        {"abc", 0, 1, 4},
        {"-", 0, 1, 4},
        {"+", 0, 1, 4},
        {"- 5", 0, 1, 4},
        {"42\r\n", 42, 7, 42},
        {"42\n", 42, 7, 42},
        {"  \t\r\n 42abc", 42, 7, 42},
        {"+7", 7, 7, 7},
        {"007", 7, 7, 7},
        {"5 9", 5, 5, 5},
        {"0x10", 0, 0, 0},
        {"-5\r\n", -5, -5, -5},
        {"0", 0, 0, 0},
        {"9", 9, 7, 9},
        {"32767", 32767, 7, 32767},
        {"32768", 32768, 1, 32768},
        {"-32768", -32768, -32768, -32768},
        {"-32769", -32769, 1, -32769},
        {"70000", 70000, 1, 70000},
        {"2147483647", 2147483647, 1, 2147483647},
        {"2147483648", 0, 1, 4},
        {"-2147483648", -2147483647 - 1, 1, -2147483647 - 1},
        {"-2147483649", 0, 1, 4},
        {"99999999999999999999999999", 0, 1, 4},
    };
    for (const MalformedCase& c : cases) {
        const std::string shown = c.contents ? std::string("\"") + c.contents + "\"" : "missing";
        // Starts from an empty folder, so the files of the case before cannot answer for this one.
        std::filesystem::remove_all("Option");
        std::filesystem::create_directory("Option");
        if (c.contents) {
            folder_.Write("Option/score_normal.dat", c.contents);
            folder_.Write("Option/start2.dat", c.contents);
            folder_.Write("Option/conf0.dat", c.contents);
        }
        // Cleared so that the 0 expected for a refused file does not depend on the score the
        // previous case loaded.
        HiScore[1] = 0;
        InitSettings();
        EXPECT_EQ(HiScore[1], c.score) << shown;
        EXPECT_EQ(StageReached[2], c.stage) << shown;
        EXPECT_EQ(PadBinding[0], c.padBinding) << shown;
        // A key file that cannot be read keeps its default too: JUMP stays on X.
        EXPECT_EQ(KeyBinding[5], 45) << shown;
    }
}

TEST_F(OptionsTest, OneUnreadableFileDoesNotStopTheOthers) {
    std::vector<OptionFileOf> files = AllOptionFiles();
    // File i holds i + 2, which differs from the default in the three files spoiled below: conf0
    // would give 2 and not 4, confKey3 9 and not 31, score_hard 17 and not 0.
    for (size_t i = 0; i < files.size(); ++i) folder_.Write(files[i].name, std::to_string(i + 2) + "\r\n");
    std::filesystem::remove("Option/conf0.dat");
    std::filesystem::remove("Option/confKey3.dat");
    ASSERT_EQ(mkfifo("Option/confKey3.dat", 0600), 0);  // would hang the reader if it were opened
    std::filesystem::remove("Option/score_hard.dat");
    std::filesystem::create_directory("Option/score_hard.dat");
    InitSettings();
    for (size_t i = 0; i < files.size(); ++i) {
        int32_t expected = static_cast<int32_t>(i + 2);
        // The stage files hold 19 to 22, so all four are read as 7.
        if (files[i].value16 && expected > 7) expected = 7;
        const std::string name = files[i].name;
        if (name == "Option/conf0.dat") expected = 4;
        if (name == "Option/confKey3.dat") expected = 31;
        if (name == "Option/score_hard.dat") expected = 0;
        EXPECT_EQ(ValueOf(files[i]), expected) << name;
    }
    // Nor are they written through.
    SaveKeyConfig();
    // stat looks at the pipe without opening it, so it cannot block. The type check also catches a
    // save that puts a regular file in the pipe's place.
    struct stat st;
    ASSERT_EQ(stat("Option/confKey3.dat", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(folder_.Read("Option/conf0.dat"), "4\r\n");
}

// Every writer of Option files, on a full disk: the values already stored are kept whole.
TEST_F(OptionsTest, AFullDiskKeepsEveryStoredValue) {
    for (const OptionFileOf& f : AllOptionFiles()) folder_.Write(f.name, "41\r\n");
    InitSettings();
    MenuCursor[0] = kPlayStart;
    DemoPlay = 0;
    for (const OptionFileOf& f : AllOptionFiles()) {
        if (f.value32) *f.value32 = 7;
        // Reading 41 left the stages at 7, where SaveStageReached has nothing higher to store.
        // From 5, the step to 6 below is a real attempt to write.
        if (f.value16) *f.value16 = 5;
    }
    {
        // Writes fail only while this object lives; the block ends before the files are compared.
        FailingWrites full;
        SaveKeyConfig();
        for (int16_t d = 0; d < kDifficultyCount; ++d) {
            SaveHiScore(d);
            SaveStageReached(d, 6);
        }
        SaveScreenshotCounter();
    }
    for (const OptionFileOf& f : AllOptionFiles()) EXPECT_EQ(folder_.Read(f.name), "41\r\n") << f.name;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("Option")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), AllOptionFiles().size()) << "a temporary file was left";
}

TEST_F(OptionsTest, WritesFailSilentlyWithoutTheOptionFolder) {
    // Replaces the fixture's folder for this test with one that has no Option folder.
    WorkFolder bare(/*withData=*/false, /*withFolders=*/false);
    InitSettings();
    MenuCursor[0] = kPlayStart;
    SaveKeyConfig();
    SaveHiScore(0);
    SaveStageReached(0, 3);
    SaveScreenshotCounter();
    // The stage rises in memory even though it could not be stored.
    EXPECT_EQ(StageReached[0], 3);
    EXPECT_FALSE(bare.Exists("Option"));
}

TEST_F(OptionsTest, ScoresAndStagesAreWrittenInStartRunsOnly) {
    InitSettings();
    HiScore[2] = 5000;
    for (int16_t mode : {kPlayReplay, kPlayPractice}) {
        MenuCursor[0] = mode;
        SaveHiScore(2);
        SaveStageReached(2, 4);
    }
    MenuCursor[0] = kPlayStart;
    DemoPlay = 1;  // the attract demo plays back
    SaveHiScore(2);
    SaveStageReached(2, 4);
    EXPECT_FALSE(folder_.Exists("Option/score_hard.dat"));
    EXPECT_FALSE(folder_.Exists("Option/start2.dat"));
    // Outside a START run the stage in memory stays put too, not just the file.
    EXPECT_EQ(StageReached[2], 1);

    // The same call now writes, which shows that the mode and the demo flag were what held it
    // back.
    DemoPlay = 0;
    SaveHiScore(2);
    EXPECT_EQ(folder_.Read("Option/score_hard.dat"), "5000\r\n");
}

TEST_F(OptionsTest, StageReachedOnlyRisesAndOnlyToStagesOneToSeven) {
    InitSettings();
    MenuCursor[0] = kPlayStart;
    struct Step {
        int16_t stage;
        int16_t after;
        const char* file;
    };
    // The steps build on each other: 3 is stored first, then 2, 8, 0 and -1 must leave it alone,
    // and 7 is the highest stage accepted.
    const Step steps[] = {
        {3, 3, "3\r\n"}, {2, 3, "3\r\n"}, {8, 3, "3\r\n"}, {0, 3, "3\r\n"}, {-1, 3, "3\r\n"}, {7, 7, "7\r\n"},
    };
    for (const Step& s : steps) {
        SaveStageReached(1, s.stage);
        EXPECT_EQ(StageReached[1], s.after) << "stage " << s.stage;
        EXPECT_EQ(folder_.Read("Option/start1.dat"), s.file) << "stage " << s.stage;
    }
    // Difficulties run from 0 to 3. These calls have no result to compare; they must simply return
    // without indexing outside the tables.
    SaveStageReached(-1, 5);
    SaveStageReached(4, 5);
    SaveHiScore(4);
}

}  // namespace
