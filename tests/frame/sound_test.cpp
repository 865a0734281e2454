/*
 * Exercises sound effects and music against the fake platform, judging them by its call log and
 * its list of loaded sounds. Effects go from LoadSoundEffects into SeHandle, are marked by
 * RequestSound and start in PlayRequestedSounds, where SeCooldown holds back repeats. Music goes
 * from LoadMusicSet into MusicHandle and MusicPlayType, and PlayMusicSlot notes the chosen slot in
 * MusicSlot. These tables are globals, so what one call leaves behind decides what the next one
 * does.
 */
#include "frame/sound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/sound.h"
#include "tests/support/work_folder.h"

namespace {

// SetUp writes a dummy file under each of these names, because a music file that is absent leaves
// its slot at -1.
const char* const kMusicFiles[] = {"opening", "stage1", "stage2", "stage3", "stage4", "stage5", "stage6", "boss",
                                   "boss2",   "clear",  "demo",   "demo2",  "gameover", "endgame", "ending"};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        for (const char* name : kMusicFiles) folder_.Write(std::string("dat/music/") + name + ".ogg", "ogg");
    }
    // Every effect file present, then the effects loaded as at start-up.
    void LoadEffects() {
        // The first load runs without effect files, just to log the paths asked for; 14 is the
        // length of "LoadSoundFile " with its space. Files are then created at those paths and the
        // second load gets real handles. Logging is left on, so a test that compares the whole log
        // clears it first.
        fake::logging = true;
        LoadSoundEffects();
        std::vector<std::string> paths;
        for (const std::string& call : fake::calls)
            if (call.rfind("LoadSoundFile ", 0) == 0) paths.push_back(call.substr(14));
        for (const std::string& p : paths) folder_.Write(p, "wav");
        fake::Reset();
        LoadSoundEffects();
        fake::logging = true;
    }
    // One frame of requests: requests are cleared first and started at its end.
    void Frame(const std::vector<int16_t>& requests) {
        ClearSoundRequests();
        for (int16_t e : requests) RequestSound(e);
        PlayRequestedSounds();
    }
    // The space after the number keeps handle 1 from also counting the starts of handle 12.
    int Starts(int handle) { return fake::CountCalls("PlaySoundHandle " + std::to_string(handle) + " "); }

    WorkFolder folder_;
};

TEST_F(SoundTest, EffectsLoadUnderDatSeInIndexOrderWithTheirVolumes) {
    LoadEffects();
    std::set<std::string> paths;
    for (int i = 0; i < kSoundEffectCount; ++i) {
        ASSERT_GT(SeHandle[i], 0) << i;
        std::string path = fake::SoundPath(SeHandle[i]);
        EXPECT_EQ(path.rfind("dat/se/", 0), 0u) << path;
        paths.insert(path);
        if (i > 0) {
            // Rising handles show that the files were loaded in index order.
            EXPECT_GT(SeHandle[i], SeHandle[i - 1]);
        }
    }
    EXPECT_EQ(paths.size(), static_cast<size_t>(kSoundEffectCount));
    EXPECT_EQ(fake::SoundPath(SeHandle[0]), "dat/se/enemy_shot1.wav");
    EXPECT_EQ(fake::SoundPath(SeHandle[8]), "dat/se/hit.wav");
    EXPECT_EQ(fake::SoundPath(SeHandle[20]), "dat/se/rakka.wav");
    EXPECT_EQ(fake::SoundPath(SeHandle[48]), "dat/se/ufoout.wav");
    // Only the first nine entries are written out. The rest are zero, which the check below reads
    // as the full volume of 255.
    const int volumes[kSoundEffectCount] = {50, 128, 128, 80, 255, 255, 255, 255, 96};
    for (int i = 0; i < kSoundEffectCount; ++i)
        EXPECT_EQ(fake::SoundVolume(SeHandle[i]), volumes[i] ? volumes[i] : 255) << i;
}

TEST_F(SoundTest, MissingEffectFilesLeaveMinusOneAndPlayNothing) {
    fake::logging = true;
    LoadSoundEffects();
    for (int i = 0; i < kSoundEffectCount; ++i) EXPECT_EQ(SeHandle[i], -1) << i;
    EXPECT_EQ(fake::SoundCount(), 0);
    Frame({0, 8, 48});
    // The cooldown runs even though there was no file to play. Five frames remain after this one,
    // which fits effect 8 sounding at most every sixth frame.
    EXPECT_EQ(SeCooldown[8], 5);
    EXPECT_EQ(fake::SoundCount(), 0);
}

// Frame by frame: 'R' requests the effect once, 'M' three times, '.' not at all; 'S' marks a
// frame in which the effect starts.
struct CooldownCase {
    int16_t effect;
    // Both strings hold one character per frame and must be equally long, since the sounded frames
    // are compared as a whole string.
    const char* requests;
    const char* sounds;
};

TEST_F(SoundTest, RequestsSoundInTheirFrameAndCooldownsDropTheRest) {
    // Effect 0 can sound every 4 frames, effects 5 and 20 every 8, effect 8 every 6. In the second
    // case the starts fall on frames 0 and 4, the request in frame 7 comes one frame too soon and
    // is lost, and the one in frame 9 sounds. A dropped request is neither played later nor does
    // it lengthen the wait.
    const CooldownCase cases[] = {
        {0, "RRRRRRRRRRRR", "S...S...S..."},
        {0, "R...R..R.R..", "S...S....S.."},
        {0, "M...........", "S..........."},
        {5, "RRRRRRRRRRRR", "S.......S..."},
        {20, "RRRRRRRRRRRR", "S.......S..."},
        {8, "RRRRRRRRRRRR", "S.....S....."},
        {8, "RR....R.....", "S.....S....."},
        {8, "R....R......", "S..........."},
        {47, "..R.........R", "..S.........S"},
    };
    LoadEffects();
    for (const CooldownCase& c : cases) {
        // Cooldowns carry across frames: let every one run out first.
        for (int i = 0; i < 10; ++i) Frame({});
        std::string sounded;
        for (const char* r = c.requests; *r; ++r) {
            fake::calls.clear();
            if (*r == 'R') Frame({c.effect});
            if (*r == 'M') Frame({c.effect, c.effect, c.effect});
            if (*r == '.') Frame({});
            sounded += Starts(SeHandle[c.effect]) == 1 ? 'S' : '.';
            EXPECT_LE(Starts(SeHandle[c.effect]), 1);
            // The total equals this effect's own starts, so no other effect was started along with
            // it.
            EXPECT_EQ(fake::CountCalls("PlaySoundHandle"), Starts(SeHandle[c.effect]));
        }
        EXPECT_EQ(sounded, c.sounds)
            << "effect " << c.effect << " requested " << c.requests;
    }
}

TEST_F(SoundTest, EffectsAreStartedOnceEachInIndexOrderAtTheFramesEnd) {
    LoadEffects();
    fake::calls.clear();
    ClearSoundRequests();
    RequestSound(30);
    RequestSound(2);
    RequestSound(30);
    // Requesting only marks the effect; the platform is not called until PlayRequestedSounds.
    EXPECT_TRUE(fake::calls.empty());
    PlayRequestedSounds();
    const std::vector<std::string> expected = {"PlaySoundHandle " + std::to_string(SeHandle[2]) + " 1",
                                               "PlaySoundHandle " + std::to_string(SeHandle[30]) + " 1"};
    EXPECT_EQ(fake::calls, expected);
}

TEST_F(SoundTest, AnEffectStillPlayingIsStoppedAndStartedAgain) {
    LoadEffects();
    int h = SeHandle[6];
    Frame({6});
    // Four empty frames let the cooldown of effect 6 run out, so the next request is not dropped.
    // The fake sound goes on playing until EndSound, which is what forces the stop before the
    // restart.
    for (int i = 0; i < 4; ++i) Frame({});
    ASSERT_TRUE(IsSoundPlaying(h));
    fake::calls.clear();
    Frame({6});
    EXPECT_EQ(fake::calls, (std::vector<std::string>{"StopSound " + std::to_string(h),
                                                       "PlaySoundHandle " + std::to_string(h) + " 1"}));
    // Once it has ended it only starts.
    fake::EndSound(h);
    for (int i = 0; i < 4; ++i) Frame({});
    fake::calls.clear();
    Frame({6});
    EXPECT_EQ(fake::calls, std::vector<std::string>{"PlaySoundHandle " + std::to_string(h) + " 1"});
}

TEST_F(SoundTest, EffectNumbersOutsideTheTableAreIgnored) {
    LoadEffects();
    fake::calls.clear();
    // 49 is the first number past the last effect, 48, and -32768 is the lowest int16_t. The loop
    // below makes sure none of them left a mark in the request or cooldown tables.
    Frame({-1, 49, 300, -32768});
    EXPECT_TRUE(fake::calls.empty());
    for (int i = 0; i < kSoundEffectCount; ++i) {
        EXPECT_EQ(SeRequest[i], 0);
        EXPECT_EQ(SeCooldown[i], 0);
    }
}

TEST_F(SoundTest, EachMusicSetFillsItsSlots) {
    struct Case {
        int16_t set;
        const char* files[4];
        // Three entries are enough: a play type is read only where a file is named, and no case
        // names a fourth file.
        int playTypes[3];
    };
    const Case cases[] = {
        {0, {"opening"}, {1}},
        {1, {"stage1", "boss", "clear"}, {3, 3, 1}},
        {3, {"stage3", "boss", "clear"}, {3, 3, 1}},
        {5, {"stage5", "boss", "clear"}, {3, 3, 1}},
        {6, {"stage6", "boss2", "clear"}, {3, 3, 1}},
        {7, {"demo"}, {3}},
        {8, {"gameover", "endgame"}, {1, 1}},
        {9, {"demo2"}, {3}},
        {10, {"ending"}, {1}},
    };
    // The sets are loaded one after another without a release in between, so each load also has to
    // free the set before it.
    for (const Case& c : cases) {
        LoadMusicSet(c.set);
        EXPECT_EQ(MusicSet, c.set);
        EXPECT_EQ(MusicSlot, -1);
        for (int slot = 0; slot < kMusicSlotCount; ++slot) {
            if (c.files[slot]) {
                EXPECT_EQ(fake::SoundPath(MusicHandle[slot]), std::string("dat/music/") + c.files[slot] + ".ogg")
                    << "set " << c.set << " slot " << slot;
                EXPECT_EQ(MusicPlayType[slot], c.playTypes[slot]) << "set " << c.set << " slot " << slot;
            } else {
                // Never a deleted handle's number.
                EXPECT_EQ(MusicHandle[slot], -1) << "set " << c.set << " slot " << slot;
            }
        }
        // Only the new set's sounds are left.
        int filled = 0;
        for (const char* f : c.files) filled += f ? 1 : 0;
        EXPECT_EQ(fake::SoundCount(), filled) << "set " << c.set;
    }
}

TEST_F(SoundTest, LoadingASetStopsTheMusicAndTheSameSetKeepsItPlaying) {
    LoadMusicSet(2);
    PlayMusicSlot(0);
    int tune = MusicHandle[0];
    fake::logging = true;
    LoadMusicSet(2);
    // An empty log means the same set was neither stopped nor loaded again, so asking for it twice
    // does not interrupt the tune.
    EXPECT_TRUE(fake::calls.empty());
    EXPECT_TRUE(IsSoundPlaying(tune));
    EXPECT_EQ(MusicSlot, 0);

    LoadMusicSet(3);
    // The tune is stopped before its handle is deleted. The new set then stays silent until a slot
    // is played, hence MusicSlot at -1.
    EXPECT_EQ(fake::calls[0], "StopSound " + std::to_string(tune));
    EXPECT_EQ(fake::calls[1], "DeleteSound " + std::to_string(tune));
    EXPECT_EQ(fake::SoundPath(tune), "");
    EXPECT_EQ(MusicSlot, -1);
    for (int slot = 0; slot < kMusicSlotCount; ++slot) EXPECT_FALSE(IsSoundPlaying(MusicHandle[slot]));
}

TEST_F(SoundTest, SetNumbersOutsideTheTableLoadNothing) {
    LoadMusicSet(1);
    for (int16_t set : {11, -5}) {
        LoadMusicSet(set);
        // The number is stored even though no such set exists, and the sounds of set 1 are freed
        // all the same.
        EXPECT_EQ(MusicSet, set);
        EXPECT_EQ(MusicSlot, -1);
        for (int slot = 0; slot < kMusicSlotCount; ++slot) EXPECT_EQ(MusicHandle[slot], -1);
        EXPECT_EQ(fake::SoundCount(), 0);
    }
}

TEST_F(SoundTest, AMissingMusicFileSilencesItsSlotOnly) {
    std::remove("dat/music/boss.ogg");
    LoadMusicSet(4);
    EXPECT_GT(MusicHandle[0], 0);
    EXPECT_EQ(MusicHandle[1], -1);
    EXPECT_GT(MusicHandle[2], 0);
    PlayMusicSlot(1);
    // The silent slot still becomes the current one, and moving on from it to slot 0 works as
    // usual.
    EXPECT_EQ(MusicSlot, 1);
    PlayMusicSlot(0);
    EXPECT_TRUE(IsSoundPlaying(MusicHandle[0]));
}

TEST_F(SoundTest, ASlotStartsOnceAndIsLeftAloneEvenAfterItEnds) {
    LoadMusicSet(1);
    fake::logging = true;
    int jingle = MusicHandle[2];
    // PlayMusicSlot can be called every frame, because a slot that is already current is left
    // alone. That also keeps a jingle that has ended from starting over.
    for (int frame = 0; frame < 5; ++frame) PlayMusicSlot(2);
    EXPECT_EQ(Starts(jingle), 1);
    EXPECT_EQ(fake::CountCalls("PlaySoundHandle " + std::to_string(jingle) + " 1"), 1);
    fake::EndSound(jingle);
    for (int frame = 0; frame < 5; ++frame) PlayMusicSlot(2);
    EXPECT_EQ(Starts(jingle), 1);
    EXPECT_FALSE(IsSoundPlaying(jingle));
}

TEST_F(SoundTest, SwitchingSlotsStopsTheTuneThatPlays) {
    LoadMusicSet(1);
    PlayMusicSlot(0);
    PlayMusicSlot(1);
    EXPECT_FALSE(IsSoundPlaying(MusicHandle[0]));
    EXPECT_TRUE(IsSoundPlaying(MusicHandle[1]));
    EXPECT_EQ(MusicSlot, 1);
    fake::logging = true;
    // The value a boss's state takes after its death, and anything past the four slots.
    for (int16_t slot : {-1, 4, 100}) PlayMusicSlot(slot);
    // A slot number out of range is ignored completely: the boss tune plays on and slot 1 stays
    // current.
    EXPECT_TRUE(fake::calls.empty());
    EXPECT_EQ(MusicSlot, 1);
}

TEST_F(SoundTest, StopMusicThenTheSameSlotStartsItAgain) {
    LoadMusicSet(1);
    PlayMusicSlot(0);
    fake::logging = true;
    StopMusic();
    EXPECT_FALSE(IsSoundPlaying(MusicHandle[0]));
    // Resetting MusicSlot to -1 is what lets slot 0 start again below; were it still 0, the call
    // would be ignored. The second StopMusic finds nothing to stop, so the count stays at one.
    EXPECT_EQ(MusicSlot, -1);
    StopMusic();
    EXPECT_EQ(fake::CountCalls("StopSound"), 1);
    PlayMusicSlot(0);
    EXPECT_TRUE(IsSoundPlaying(MusicHandle[0]));
    EXPECT_EQ(Starts(MusicHandle[0]), 1);
}

TEST_F(SoundTest, ReleaseSoundsStopsAndDeletesEverythingOnce) {
    LoadEffects();
    LoadMusicSet(6);
    PlayMusicSlot(0);
    Frame({1, 9});
    fake::calls.clear();
    ReleaseSounds();
    EXPECT_EQ(fake::SoundCount(), 0);
    EXPECT_EQ(fake::calls.back(), "DeleteAllSounds");
    for (int i = 0; i < kSoundEffectCount; ++i) EXPECT_EQ(SeHandle[i], -1);
    for (int slot = 0; slot < kMusicSlotCount; ++slot) EXPECT_EQ(MusicHandle[slot], -1);
    // Playing sounds were stopped before being deleted.
    EXPECT_EQ(fake::CountCalls("StopSound"), 3);
    // The three stops above are effects 1 and 9 and the tune in slot 0. Deletion goes through the
    // whole of both tables, so it also covers the slot that set 6 leaves empty.
    EXPECT_EQ(fake::CountCalls("DeleteSound"), kSoundEffectCount + kMusicSlotCount);
}

}  // namespace
