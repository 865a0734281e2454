/*
 * Checks replays from the file on disk to the running game. The file tests save and load the
 * global ReplayInput buffer, the control tests read the viewer's keys and pad, and the remaining
 * tests run sample replays and fast-forward through the real frame loop on the fake platform. Byte
 * 0 of the buffer holds the extra weapon units and the input frames start at byte 1. What a held
 * button does depends on MenuCursor[0], DemoPlay and SceneId, so the tests set these before
 * running a frame.
 */
#include "frame/replay.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "field/player.h"
#include "field/player_shots.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/replay_list.h"
#include "frame/title_menu.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/failing_writes.h"
#include "tests/support/work_folder.h"

namespace fs = std::filesystem;

namespace {

// A buffer whose every byte tells where it sits, so a shifted or cut copy shows.
void FillPattern(uint8_t salt) {
    // Steps of 7 modulo 128 give 128 different bytes before repeating: salt 3 starts 3, 10, 17.
    // Bit 7 stays clear, as in recorded input.
    for (int32_t i = 0; i < kReplayBufferSize; ++i) ReplayInput[i] = static_cast<uint8_t>((i * 7 + salt) & 0x7F);
}

// Must use the same formula as FillPattern; it builds the expected bytes separately, so a damaged
// buffer is not compared with itself.
std::string PatternBytes(uint8_t salt) {
    std::string bytes(kReplayBufferSize, '\0');
    for (int32_t i = 0; i < kReplayBufferSize; ++i) bytes[i] = static_cast<char>((i * 7 + salt) & 0x7F);
    return bytes;
}

bool BufferHolds(uint8_t salt) { return std::memcmp(ReplayInput, PatternBytes(salt).data(), kReplayBufferSize) == 0; }

class ReplayFileTest : public ::testing::Test {
protected:
    WorkFolder folder_;
};

TEST_F(ReplayFileTest, SavedRunIsTheWholeBufferUnderTheDifficultyAndScore) {
    Difficulty = 1;
    FillPattern(3);
    EXPECT_TRUE(SaveReplayFile(5000));
    // The score is padded with zeros to nine digits, so names sorted as text also follow the
    // score.
    EXPECT_EQ(folder_.Read("replay/normal/normal_000005000.rpy"), PatternBytes(3));
}

TEST_F(ReplayFileTest, SavingNeverOverwritesAnEarlierRunOfTheSameScore) {
    Difficulty = 3;
    FillPattern(1);
    ASSERT_TRUE(SaveReplayFile(123456789));
    FillPattern(2);
    ASSERT_TRUE(SaveReplayFile(123456789));
    FillPattern(5);
    // The first run keeps the plain name and numbering starts at _2, so the third save of the
    // score gets _3.
    ASSERT_TRUE(SaveReplayFile(123456789));
    EXPECT_EQ(folder_.Read("replay/super/super_123456789.rpy"), PatternBytes(1));
    EXPECT_EQ(folder_.Read("replay/super/super_123456789_2.rpy"), PatternBytes(2));
    EXPECT_EQ(folder_.Read("replay/super/super_123456789_3.rpy"), PatternBytes(5));
    // The renamed runs are listed with the first, next to it.
    ASSERT_EQ(ScanReplays(3), 3);
    // The plain name comes first because the dot sorts before the underscore.
    EXPECT_STREQ(ReplayList.head->name, "super_123456789.rpy");
    EXPECT_STREQ(ReplayList.head->next->name, "super_123456789_2.rpy");
    ClearReplayList();
}

TEST_F(ReplayFileTest, NameTakenByAFolderOrALinkIsPassedOver) {
    Difficulty = 0;
    fs::create_directory("replay/easy/easy_000000010.rpy");
    // The link dangles, so a test that follows links would take the name for free. The save has to
    // count it as taken and go on to _3.
    fs::create_symlink("nowhere", "replay/easy/easy_000000010_2.rpy");
    FillPattern(4);
    ASSERT_TRUE(SaveReplayFile(10));
    EXPECT_EQ(folder_.Read("replay/easy/easy_000000010_3.rpy"), PatternBytes(4));
    EXPECT_FALSE(fs::exists("nowhere"));
}

TEST_F(ReplayFileTest, MissingFolderWritesNothing) {
    Difficulty = 2;
    fs::remove_all("replay/hard");
    EXPECT_FALSE(SaveReplayFile(1));
    EXPECT_FALSE(fs::exists("replay/hard"));
    // One past the last difficulty, which has no folder to save in.
    Difficulty = 4;
    EXPECT_FALSE(SaveReplayFile(1));
}

TEST_F(ReplayFileTest, AFullDiskLeavesNoReplayBehind) {
    Difficulty = 1;
    FillPattern(6);
    {
        FailingWrites full;
        EXPECT_FALSE(SaveReplayFile(700));
    }
    // An empty folder means that neither a cut replay nor a temporary file survived the failed
    // save.
    EXPECT_TRUE(fs::is_empty("replay/normal"));
}

TEST_F(ReplayFileTest, LoadingGivesBackTheSavedBytes) {
    Difficulty = 1;
    FillPattern(9);
    ASSERT_TRUE(SaveReplayFile(77));
    // Wiped so that the comparison cannot pass on bytes left over from the save.
    std::memset(ReplayInput, 0, kReplayBufferSize);
    ASSERT_TRUE(LoadSavedReplay(1, "normal_000000077.rpy"));
    EXPECT_TRUE(BufferHolds(9));
}

TEST_F(ReplayFileTest, SampleOfEachDifficultyComesFromTheDataFolder) {
    // The difficulty number serves as the salt, so loading the wrong sample would show.
    for (int d = 0; d < kDifficultyCount; ++d) folder_.Write("dat/mihon" + std::to_string(d) + ".rpy", PatternBytes(d));
    for (int16_t d = 0; d < kDifficultyCount; ++d) {
        ASSERT_TRUE(LoadSampleReplay(d)) << d;
        EXPECT_TRUE(BufferHolds(static_cast<uint8_t>(d))) << d;
    }
    EXPECT_FALSE(LoadSampleReplay(4));
}

TEST_F(ReplayFileTest, AnythingButAWholeReplayIsRefusedAndTheBufferKept) {
    folder_.Write("replay/normal/short.rpy", std::string(10, 'x'));
    folder_.Write("replay/normal/long.rpy", std::string(kReplayBufferSize + 1, 'x'));
    folder_.Write("replay/normal/empty.rpy", "");
    fs::create_directory("replay/normal/folder.rpy");
    ASSERT_EQ(mkfifo("replay/normal/pipe.rpy", 0600), 0);
    // Known contents go in before the refused loads; a loader that read straight into the buffer
    // would spoil them with the ten bytes of short.rpy.
    FillPattern(6);
    testing::internal::CaptureStderr();
    for (const char* name : {"short.rpy", "long.rpy", "empty.rpy", "folder.rpy", "pipe.rpy", "missing.rpy"}) {
        EXPECT_FALSE(LoadSavedReplay(1, name)) << name;
        EXPECT_TRUE(BufferHolds(6)) << name;
    }
    // Each named once, with why.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tolvarin: replay/normal/short.rpy: not a replay: shorter than one\n"
              "tolvarin: replay/normal/long.rpy: not a replay: longer than one\n"
              "tolvarin: replay/normal/empty.rpy: not a replay: shorter than one\n"
              "tolvarin: replay/normal/folder.rpy: not a regular file\n"
              "tolvarin: replay/normal/pipe.rpy: not a regular file\n"
              "tolvarin: replay/normal/missing.rpy: not found\n");
    // A missing name or a difficulty below 0 must be refused before a path is built from it.
    EXPECT_FALSE(LoadReplayFile(nullptr));
    EXPECT_FALSE(LoadSavedReplay(1, nullptr));
    EXPECT_FALSE(LoadSavedReplay(-1, "short.rpy"));
}

// The viewer's controls come from the devices as they are now, not from the recording.
class ReplayControlsTest : public ::testing::Test {
protected:
    // Also called by hand for each row of the table test, so that keys and flags from one row do
    // not reach the next.
    void SetUp() override {
        fake::Reset();
        KeyBinding[4] = 44;  // SHOT
        KeyBinding[5] = 45;  // JUMP
        PadBinding[0] = 4;
        PadBinding[1] = 5;
        MenuCursor[0] = kPlayReplay;
        DemoPlay = 0;
        FastForward = 0;
        // Not zero, so that a reset to 0 can be told from a value left alone.
        FrameSkip = 5;
        ReturnToTitle = 0;
    }
};

// The first fields are the situation, the last four what must follow: the returned value and the
// three globals that ReplayControls may change.
struct ControlCase {
    const char* what;
    int16_t mode;
    uint8_t demo;
    bool shotKey, jumpKey;
    int pad;
    int16_t result, fastForward, frameSkip;
    uint8_t toTitle;
};

TEST_F(ReplayControlsTest, ShotFastForwardsAReplayAndAnyControlEndsTheDemo) {
    // During playback the result is 0 for nothing, 1 for SHOT and 2 for JUMP, and JUMP wins when
    // both are held. Outside playback the run mode itself comes back. In the demo SHOT still
    // returns 1, but it leads to the title and does not turn on fast-forward.
    const ControlCase cases[] = {
        {"replay, nothing held", kPlayReplay, 0, false, false, 0, 0, 0, 0, 0},
        {"replay, SHOT key", kPlayReplay, 0, true, false, 0, 1, 1, 5, 0},
        {"replay, SHOT button", kPlayReplay, 0, false, false, 1 << 4, 1, 1, 5, 0},
        {"replay, JUMP key", kPlayReplay, 0, false, true, 0, 2, 0, 0, 1},
        {"replay, JUMP button over SHOT", kPlayReplay, 0, true, false, 1 << 5, 2, 0, 0, 1},
        {"demo, SHOT", kPlayReplay, 1, true, false, 0, 1, 0, 0, 1},
        {"demo, JUMP", kPlayReplay, 1, false, true, 0, 2, 0, 0, 1},
        {"demo, nothing held", kPlayReplay, 1, false, false, 0, 0, 0, 0, 0},
        {"start run", kPlayStart, 0, true, true, 0, kPlayStart, 7, 5, 0},
        {"practice run", kPlayPractice, 0, true, false, 0, kPlayPractice, 7, 5, 0},
    };
    for (const ControlCase& c : cases) {
        SetUp();
        // 7 is a value the controls never set in these cases, so finding it afterwards means
        // FastForward was not written.
        FastForward = 7;
        MenuCursor[0] = c.mode;
        DemoPlay = c.demo;
        fake::keys[44] = c.shotKey;
        fake::keys[45] = c.jumpKey;
        fake::padBits = c.pad;
        EXPECT_EQ(ReplayControls(), c.result) << c.what;
        // Outside playback nothing is touched.
        EXPECT_EQ(FastForward, c.fastForward) << c.what;
        EXPECT_EQ(FrameSkip, c.frameSkip) << c.what;
        EXPECT_EQ(ReturnToTitle, c.toTitle) << c.what;
    }
}

TEST_F(ReplayControlsTest, BindingsFromDamagedFilesNeverReachOutsideTheDevices) {
    KeyBinding[4] = 0x100 + 44;  // only the low 8 bits name the key
    KeyBinding[5] = -1;          // 255: no key of the game
    PadBinding[0] = 40;
    PadBinding[1] = -3;
    // Every pad bit reads as held, so a bad binding wrapped into range would count as a press: 40
    // cut to five bits would be 8. The expected 0 shows that such bindings name no button.
    fake::padBits = -1;
    EXPECT_EQ(ReadReplayControls(), 0);
    // 0x100 + 44 is 300, whose low eight bits are 44, so this key acts as SHOT.
    fake::keys[44] = 1;
    EXPECT_EQ(ReadReplayControls(), 1);
}

}  // namespace

namespace {

TEST(SampleReplayTest, EachDifficultyHasAPlayableSampleThatDrivesFiresJumpsAndChangesUnits) {
    WorkFolder folder(/*withData=*/true);
    for (int16_t d = 0; d < kDifficultyCount; ++d) {
        ASSERT_TRUE(LoadSampleReplay(d)) << d;
        // Two extra units, as a menu run carries.
        EXPECT_EQ(__builtin_popcount(ReplayInput[0]), 2) << d;
        // Only the low four bits are used, one for each unit after the first.
        EXPECT_EQ(ReplayInput[0] & 0xF0, 0) << d;
        int held[7] = {};
        int presses[7] = {};
        for (int32_t f = 1; f < kReplayBufferSize; ++f) {
            // Seven actions take bits 0 to 6, so the top bit of an input byte must be clear.
            EXPECT_EQ(ReplayInput[f] & 0x80, 0);
            for (int a = 0; a < 7; ++a) {
                bool down = (ReplayInput[f] >> a) & 1;
                bool before = (ReplayInput[f - 1] >> a) & 1;
                if (down) ++held[a];
                // A press is a bit that was clear one frame earlier. Frame 1 is a special case
                // because the byte before it holds weapon units, not input, so an action held
                // there counts as a press.
                if (down && (f == 1 || !before)) ++presses[a];
            }
        }
        EXPECT_GT(held[kActionRight], held[kActionLeft]) << d;
        EXPECT_GT(held[kActionShot], 0) << d;
        EXPECT_GT(presses[kActionJump], 1) << d;
        EXPECT_GT(presses[kActionWeaponChange], 1) << d;
        EXPECT_GT(held[kActionUp], 0) << d;
    }
}

// The attract demo: the sample of the current difficulty, played as a REPLAY run.
TEST(SampleReplayTest, AttractDemoShowsPlayUntilTheViewerPressesShot) {
    WorkFolder folder(/*withData=*/true);
    fake::Reset();
    ASSERT_TRUE(StartUp());
    // One frame gets the start-up scene out of the way before the test sets its own.
    ASSERT_TRUE(RunFrame());
    Difficulty = 2;
    ASSERT_TRUE(LoadSampleReplay(Difficulty));
    // What the menu and StartGame leave for the demo.
    ResetForNewGame();
    DemoPlay = 1;
    PlayerStateRecord& p = PlayerState;
    for (int i = 1; i < kWeaponUnitCount; ++i) {
        // Bit i - 1 stands for unit i, so a byte of 0x05 would grant units 1 and 3. Unit 0 has no
        // bit.
        p.weaponOwned[i] = (ReplayInput[0] >> (i - 1)) & 1;
        if (p.weaponOwned[i]) p.weaponLife[i] = p.weaponMaxLife[i];
    }
    // Playback starts at 1 because byte 0 has just been used for the units.
    ReplayFrame = 1;
    StageNumber = 1;
    // Scene 99 prepares the stage and hands over to play, scene 100, within one frame.
    SceneId = 99;
    ASSERT_TRUE(RunFrame());
    ASSERT_EQ(SceneId, 100);
    double startX = 0;
    int fired = 0;
    int airborne = 0;
    std::set<int> units;
    for (int f = 0; f < 1200; ++f) {
        ASSERT_TRUE(RunFrame());
        ASSERT_EQ(SceneId, 100) << f;
        if (f == 160) startX = p.x;
        // Adds up the records in state 1 on each frame, so a shot that stays in that state for
        // several frames is counted several times. The limit below is a measure of activity, not a
        // number of shots.
        for (const PlayerShotRecord& s : PlayerShotTable) fired += s.state == 1;
        airborne += p.airFrames > 0;
        units.insert(p.currentWeapon);
    }
    EXPECT_GT(p.x - startX, 1000);
    EXPECT_GT(fired, 100);
    // It jumps what stands in its way, not all the time.
    EXPECT_GT(airborne, 100);
    // The unit the player starts with and the two granted by byte 0 must all have been in use.
    EXPECT_EQ(units.size(), 3u);
    EXPECT_GT(TotalLife(), 0);
    // Masked because only the low eight bits of a binding name the key.
    fake::keys[KeyBinding[kActionShot] & 0xFF] = 1;
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(SceneId, 1);
}

}  // namespace

namespace {

// Fast-forward in the real frame loop: the viewer holds SHOT during a REPLAY run.
class FastForwardTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        ASSERT_TRUE(StartUp());
        ASSERT_TRUE(RunFrame());  // the start-up scene
        KeyBinding[4] = 44;
        KeyBinding[5] = 45;
        MenuCursor[0] = kPlayReplay;
        DemoPlay = 0;
        // Goes straight to play without loading a stage through scene 99.
        SceneId = 100;
        StageFrame = 0;
    }
    // Which of the next frames were presented.
    std::string Presented(int frames) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            int before = fake::presentCount;
            // EXPECT is needed here, since ASSERT cannot be used in a function that returns a
            // value.
            EXPECT_TRUE(RunFrame());
            out += fake::presentCount > before ? 'P' : '.';
        }
        return out;
    }
    WorkFolder folder_;
};

TEST_F(FastForwardTest, HeldShotShowsOneFrameInEightAndReleaseShowsEveryFrame) {
    fake::keys[44] = 1;
    long long before = fake::nowMs;
    EXPECT_EQ(Presented(24), ".......P.......P.......P");
    // Skipped frames do not wait: only the three presented ones were paced.
    EXPECT_LE(fake::nowMs - before, 3 * 17 + 17);
    fake::keys[44] = 0;
    // Had the count of eight gone on after the release, these frames would have been skipped.
    EXPECT_EQ(Presented(4), "PPPP");
    EXPECT_EQ(FrameSkip, 0);
}

TEST_F(FastForwardTest, TallyRunsAtNormalSpeedWhateverIsHeld) {
    fake::keys[44] = 1;
    // Stops in the middle of a run of skipped frames, so the tally must drop the skipping already
    // under way and not only avoid starting it.
    Presented(3);
    SceneId = 1002;
    EXPECT_EQ(Presented(10), "PPPPPPPPPP");
}

TEST_F(FastForwardTest, JumpLeavesForTheTitle) {
    fake::keys[45] = 1;
    EXPECT_TRUE(RunFrame());
    // The change of scene happens within the frame that sees the key.
    EXPECT_EQ(SceneId, 1);
}

TEST_F(FastForwardTest, AttractDemoEndsOnShotInsteadOfFastForwarding) {
    DemoPlay = 1;
    fake::keys[44] = 1;
    EXPECT_TRUE(RunFrame());
    EXPECT_EQ(SceneId, 1);
    EXPECT_EQ(FastForward, 0);
}

TEST_F(FastForwardTest, StartRunIsNeverFastForwarded) {
    MenuCursor[0] = kPlayStart;
    fake::keys[44] = 1;
    // Nine frames are one more than a full cycle of eight, so any skipping would leave a dot.
    EXPECT_EQ(Presented(9), "PPPPPPPPP");
    EXPECT_EQ(SceneId, 100);
}

}  // namespace
