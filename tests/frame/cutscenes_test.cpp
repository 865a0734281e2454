/*
 * Plays the opening and ending slide shows, the title fly-in and the script number readers against
 * a fake platform, and compares scene numbers, state and logged draw calls with exact values. Both
 * fixtures reset the fake, give images recognisable handles and step the scene through a Frame
 * helper, which runs the update step first and then logs just the draw step. Slide shows need a
 * script written and opened before their first frame, and they share the global ScriptFile with
 * the number reader tests, so a test that starts several scripts closes each one before the next.
 */
#include "frame/cutscenes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/scene_sets.h"
#include "frame/sound.h"
#include "platform/fake/fake_platform.h"
#include "platform/textfile.h"
#include "tests/support/work_folder.h"

namespace {

// The two ranges don't overlap, so a handle in a logged draw tells where it came from: 104 is slot
// 4, 204 is caption 4.
constexpr int kSlotBase = 100;
constexpr int kCaptionBase = 200;

// The last line gets its CR LF too, so a script built here never ends in an unfinished line.
std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A slide-show script: a title line, then picture, effect, duration and a comment per record.
std::string SlideScript(const std::vector<std::vector<int>>& records, bool endRecord = true) {
    // The title is needed even though no test looks at it: the first record starts on the second
    // line.
    std::vector<std::string> lines = {"title"};
    for (const auto& r : records) {
        for (int v : r) lines.push_back(std::to_string(v));
        // A record given as three numbers gets a dummy comment line to keep the four-line rhythm.
        // Without it the next record's picture would be taken for this one's comment.
        if (r.size() == 3) lines.push_back("--");
    }
    // 9999 stands where a picture number would, and so closes the show. Leaving it out gives a
    // script that stops after its last record.
    if (endRecord) lines.push_back("9999");
    return Crlf(lines);
}

std::string Image(int x, int y, int handle) {
    return "DrawImage " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(handle) + " 1";
}

// Searches the calls of the latest Frame. They stay in the fake until the next Frame clears them,
// so this must be asked before stepping on.
bool Logged(const std::string& call) {
    for (const std::string& c : fake::calls)
        if (c == call) return true;
    return false;
}

class SlideShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        for (int i = 0; i < kSceneImageSlotCount; ++i) SceneImageSlots[i] = kSlotBase + i;
        for (int i = 0; i < kCaptionImageCount; ++i) CaptionImages[i] = kCaptionBase + i;
        // The shot and jump tests press these numbers in ButtonCount, so they reach the scene by
        // way of the binding.
        PadBinding[0] = 4;
        PadBinding[1] = 5;
    }
    void TearDown() override { CloseReadFile(ScriptFile); }

    // Setting SceneFrame to 0 makes the next Frame number 1, which the frame numbers in the tests
    // count from. The script has to be open before then. A script still open from an earlier round
    // must be closed first, as the handle is overwritten here.
    void Start(int32_t scene, const std::string& script) {
        folder_.Write("script.txt", script);
        ScriptFile = OpenReadFile("script.txt", 0);
        SceneId = scene;
        SceneFrame = 0;
    }
    // One frame of the scene; the calls the draw step made.
    std::vector<std::string> Frame() {
        fake::calls.clear();
        // Logging is off during the update, so calls made while reading the script or changing the
        // music don't mix with the draws being compared.
        fake::logging = false;
        if (SceneId == 2001) UpdateOpening(); else UpdateEnding();
        fake::logging = true;
        // The scene is looked up again because the update may just have left it. On the opening's
        // last frame SceneId is already 1, so DrawEnding is the one called, and it draws nothing
        // for a scene that isn't its own.
        if (SceneId == 2001) DrawOpening(); else DrawEnding();
        fake::logging = false;
        return fake::calls;
    }
    // Frames until the scene is left, at most limit.
    int RunToEnd(int32_t scene, int limit = 100000) {
        int frames = 0;
        while (SceneId == scene && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    WorkFolder folder_;
};

TEST_F(SlideShowTest, RecordsStartOnTheirFramesAndCaptionsFollow) {
    // The first record is read at frame 10 and lasts 100 frames, the second is read at 110 and
    // lasts 50, so the end record comes up at 10 + 100 + 50 = 160.
    Start(2001, SlideScript({{0, 0, 100}, {1, 0, 50}}));
    std::vector<int> captionFrames;
    int readFrame = 0;
    int musicFrame = 0;
    for (int f = 1; SceneId == 2001 && f < 1000; ++f) {
        std::vector<std::string> calls = Frame();
        if (MusicSlot == 0 && musicFrame == 0) musicFrame = f;
        // SceneFrame counts in step with the loop until the scene is left, and that same frame
        // puts it back to 0.
        ASSERT_EQ(SceneFrame, SceneId == 2001 ? f : 0);
        if (f < 10) {
            // recordIndex goes from -2 to -1 with the first record and to 0 with the second. It
            // doubles as the caption number, which is why the first record shows no caption and
            // the second shows caption 0.
            EXPECT_EQ(CutsceneState.recordIndex, -2) << f;
        }
        if (f == 10) {
            EXPECT_EQ(CutsceneState.recordIndex, -1);
        }
        if (CutsceneState.picture == 1 && readFrame == 0) readFrame = f;
        for (const std::string& c : calls)
            if (c.rfind("DrawImage 130 315 ", 0) == 0) captionFrames.push_back(f);
        if (SceneId != 2001) {
            EXPECT_EQ(f, 160) << "the end record is read when the second record is over";
        }
    }
    EXPECT_EQ(readFrame, 110);
    EXPECT_EQ(musicFrame, 110) << "the music starts with the second record";
    ASSERT_FALSE(captionFrames.empty());
    EXPECT_EQ(captionFrames.front(), 120);
    EXPECT_EQ(captionFrames.back(), 158) << "a caption shows up to its record's second-last frame";
    // Frames 120 to 158 inclusive are 39 frames, so the caption is drawn once a frame without a
    // gap.
    EXPECT_EQ(captionFrames.size(), 39u);
    EXPECT_EQ(SceneId, 1);
    EXPECT_EQ(SceneFrame, 0);
    EXPECT_EQ(CutsceneState.picture, 9999);
}

TEST_F(SlideShowTest, MainPictureAndCaptionDrawAtTheirPlaces) {
    Start(2001, SlideScript({{3, 0, 20}, {4, 0, 40}}));
    for (int f = 0; f < 39; ++f) Frame();
    // Frame 40: second record (caption 0), read at frame 30, 10 frames in.
    const std::vector<std::string> calls = Frame();
    // The whole list is compared, so this also fixes the order, with the picture below the
    // caption, and shows that effect 0 adds no blend calls.
    EXPECT_EQ(calls, (std::vector<std::string>{Image(0, 110, kSlotBase + 4), Image(130, 315, kCaptionBase + 0)}));
}

struct FadeCase {
    int effect;
    int fadeMidway;   // at the record's 40th frame
    int fadeAtEnd;    // on its last frame
    bool overlay;
};

TEST_F(SlideShowTest, EffectCodesDecideHowPicturesFade) {
    // Records of 100 frames, read at frame 10: fading in from frame 11 to 69, out from 71.
    const FadeCase cases[] = {
        {0, 0, 0, false},
        {-3, 0, 0, false},
        {2, 255, 0, true},
        {1, 255, 0, true},
        {5, 255, 255, true},    // holds
        {15, 255, 255, true},   // holds
        {12, 255, 255, true},   // 10 and above stay faded in
        {10, 255, 255, false},
        {20, 255, 255, false},
    };
    for (const FadeCase& c : cases) {
        // Each case needs a fresh fake and image table, since the fixture sets these up just once
        // per test. Start then replaces the script and the frame count.
        SetUp();
        Start(2001, SlideScript({{0, c.effect, 100}}));
        bool overlayDrawn = false;
        // The record is read at frame 10 and lasts 100 frames, so 109 is its last frame and the
        // end record isn't reached. Frame 49 is its 40th.
        for (int f = 1; f <= 109; ++f) {
            std::vector<std::string> calls = Frame();
            // x 36, y 110 is where the first overlay piece goes, so finding one draw there at some
            // point is enough to tell that the effect has an overlay.
            for (const std::string& call : calls)
                if (call.rfind("DrawImage 36 110 ", 0) == 0) overlayDrawn = true;
            if (f == 49) {
                EXPECT_EQ(CutsceneState.fade, c.fadeMidway) << "E = " << c.effect;
            }
        }
        EXPECT_EQ(CutsceneState.fade, c.fadeAtEnd) << "E = " << c.effect;
        EXPECT_EQ(overlayDrawn, c.overlay) << "E = " << c.effect;
        CloseReadFile(ScriptFile);
    }
}

TEST_F(SlideShowTest, OverlayLayersFollowTheirFades) {
    // E = 12: overlay 1 (slots 9, 25 and 17).
    Start(2001, SlideScript({{0, 12, 100}}));
    for (int f = 1; f < 20; ++f) Frame();
    // Frame 20: fade 80, overlayFade -128 + 80 = -48, drawn as 0; still sliding in.
    std::vector<std::string> calls = Frame();
    ASSERT_EQ(CutsceneState.fade, 80);
    // The fade has had ten frames, 11 to 20, at 8 each, giving 80. The overlay lags 128 behind, so
    // its first piece has strength 0 and the sliding one is still 765 left of its rest, at -483,
    // while the third piece already uses the full 80. Blending is switched back at the end so that
    // later draws aren't affected.
    const std::vector<std::string> rising = {
        Image(0, 110, kSlotBase + 0),    "SetBlendMode 1 0", Image(36, 110, kSlotBase + 9),
        Image(282 - 765, 110, kSlotBase + 25), "SetBlendMode 1 80", Image(229, 110, kSlotBase + 17),
        "SetBlendMode 0 0"};
    EXPECT_EQ(calls, rising);
    // The loop stops after frame 79, so the next call is frame 80.
    for (int f = 21; f < 80; ++f) Frame();
    calls = Frame();
    // Past the fade-in: the sliding piece rests at 282.
    EXPECT_TRUE(Logged(Image(282, 110, kSlotBase + 25)));
    EXPECT_TRUE(Logged("SetBlendMode 1 255"));
}

TEST_F(SlideShowTest, FadesRestartOnlyForCodesTwoToFour) {
    for (int effect : {3, 11}) {
        SetUp();
        Start(2001, SlideScript({{0, 11, 60}, {1, effect, 60}}));
        for (int f = 1; f <= 70; ++f) Frame();  // frame 70: the second record starts
        // The first record's code 11 keeps the fade at 255. Code 3 sets it back to 0 when its
        // record starts, whereas a second 11 carries 255 over, so the picture changes without
        // going dark.
        EXPECT_EQ(CutsceneState.fade, effect == 3 ? 0 : 255) << effect;
        CloseReadFile(ScriptFile);
    }
}

TEST_F(SlideShowTest, EndingLeavesForTheAllClearScreenWithoutOverlays) {
    // Effect 12 does bring an overlay in the opening, so the lack of blend calls here comes from
    // the ending itself and not from the code chosen.
    Start(3001, SlideScript({{5, 12, 30}}));
    bool overlayDrawn = false;
    while (SceneId == 3001) {
        for (const std::string& call : Frame())
            if (call.rfind("SetBlendMode", 0) == 0) overlayDrawn = true;
    }
    EXPECT_FALSE(overlayDrawn);
    EXPECT_EQ(SceneId, 1001);
    EXPECT_EQ(SceneFrame, 0);
}

TEST_F(SlideShowTest, DrawsNothingOnceTheSceneHasChanged) {
    Start(2001, SlideScript({{0, 12, 30}}));
    Frame();
    // The scene number alone is changed. The script is still open and the record still running, so
    // it must be the scene check in both draw functions that keeps them quiet.
    SceneId = 1;
    fake::calls.clear();
    fake::logging = true;
    DrawOpening();
    DrawEnding();
    EXPECT_TRUE(fake::calls.empty());
}

// A script that breaks off, or holds values no table has, ends or draws nothing; never more.
struct MalformedCase {
    const char* name;
    std::string script;
    int endFrame;  // 0: runs to the record's end
};

TEST_F(SlideShowTest, MalformedScriptsEndCleanly) {
    // The LF script would last until frame 30 if its lines were recognised. Ending at 10 shows
    // that LF alone doesn't separate lines, so it counts as a title with nothing after it.
    const MalformedCase cases[] = {
        {"missing", "", 10},
        {"only a title", Crlf({"title"}), 10},
        {"no end record", SlideScript({{0, 0, 20}}, false), 30},
        {"ends after the picture", Crlf({"t", "1"}), 10},
        {"ends after the effect", Crlf({"t", "1", "2"}), 10},
        {"ends before the comment", Crlf({"t", "1", "2", "30"}), 10},
        {"second record cut short", Crlf({"t", "1", "0", "20", "-", "2", "2"}), 30},
        {"LF line ends", "t\n0\n0\n20\n-\n9999\n", 10},
    };
    for (const MalformedCase& c : cases) {
        SetUp();
        if (std::string(c.name) == "missing") {
            ScriptFile = 0;
            SceneId = 2001;
            SceneFrame = 0;
        } else {
            Start(2001, c.script);
        }
        EXPECT_EQ(RunToEnd(2001, 1000), c.endFrame) << c.name;
        EXPECT_EQ(SceneId, 1) << c.name;
        CloseReadFile(ScriptFile);
    }
}

TEST_F(SlideShowTest, OutOfRangeValuesDrawNothing) {
    // Pictures outside the 56 slots, and records past the 13 captions.
    std::vector<std::vector<int>> records = {{56, 0, 20}, {-1, 0, 20}, {32767, 0, 20}, {-32768, 0, 20}};
    // Twelve valid records follow the four bad ones, making 16. Captions start with the second
    // record, so the 14th shows number 12, the last there is.
    for (int i = 0; i < 12; ++i) records.push_back({0, 0, 20});
    Start(2001, SlideScript(records));
    std::vector<int> captions;
    int frames = 0;
    while (SceneId == 2001) {
        std::vector<std::string> calls = Frame();
        ++frames;
        for (const std::string& call : calls) {
            // Frames 10 to 89 belong to the four bad records, 4 * 20 frames. None of them may draw
            // anything at the main picture's place.
            if (frames >= 10 && frames < 90) {
                EXPECT_NE(call.rfind("DrawImage 0 110 ", 0), 0u) << frames;
            }
            // The prefix is 18 characters long, so the rest begins with the caption's handle, and
            // stoi stops at the blank after it.
            if (call.rfind("DrawImage 130 315 ", 0) == 0) captions.push_back(std::stoi(call.substr(18)));
        }
    }
    EXPECT_EQ(frames, 10 + 16 * 20);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), kCaptionBase + 12) << "the 15th and 16th records have no caption";
}

TEST_F(SlideShowTest, LongScriptsNeitherStallNorWrap) {
    // Two records of 30000 frames bring the third past what 16 bits can count.
    Start(2001, SlideScript({{1, 0, 30000}, {2, 0, 30000}, {3, 0, 20}}));
    // The limit lies above the expected 60030 frames, so a wrapped counter would show up as a
    // wrong count or as 70000.
    int frames = RunToEnd(2001, 70000);
    EXPECT_EQ(frames, 10 + 30000 + 30000 + 20);
    EXPECT_EQ(SceneId, 1);
}

TEST_F(SlideShowTest, ShotOrJumpLeaves) {
    for (int button : {4, 5}) {
        SetUp();
        Start(2001, SlideScript({{0, 0, 100}}));
        for (int f = 0; f < 30; ++f) Frame();
        ButtonCount[button] = 1;
        Frame();
        EXPECT_EQ(SceneId, 1);
        ButtonCount[button] = 2;
        CloseReadFile(ScriptFile);
    }
}

// The generated scripts are whole: every record is read and the end record closes them.
TEST_F(SlideShowTest, GeneratedScriptsPlayToTheirEndRecord) {
    WorkFolder data(/*withData=*/true);
    const struct {
        int32_t scene;
        const char* path;
        int pictures;  // the set's picture entries
        int32_t exit;
    } shows[] = {{2001, "dat/img/op/op.txt", 5, 1}, {3001, "dat/img/ed/ed.txt", 6, 1001}};
    for (const auto& show : shows) {
        const std::string text = data.Read(show.path);
        ASSERT_FALSE(text.empty()) << show.path;
        std::vector<int> values;
        // The search for the first line end skips the title. After that each round reads one line,
        // and next is set before the loop step uses it.
        for (size_t at = text.find("\r\n") + 2, next; at < text.size(); at = next + 2) {
            next = text.find("\r\n", at);
            // The check also guards the loop: npos + 2 wraps round to 1, which would start the
            // scan over from the beginning of the text.
            ASSERT_NE(next, std::string::npos) << show.path << " ends in CR LF";
            values.push_back(std::atoi(text.substr(at, next - at).c_str()));
        }
        int total = 10;
        size_t records = 0;
        // Four values make a record, and the duration is the third. 9999 counts as the end only
        // where a picture is expected. Comment lines go through atoi as well, to keep the spacing,
        // but their value is never looked at.
        for (size_t i = 0; i < values.size() && values[i] != 9999; i += 4, ++records) {
            EXPECT_GE(values[i], 0) << show.path;
            EXPECT_LT(values[i], show.pictures) << show.path;
            total += values[i + 2];
        }
        // The opening needs one record more than there are captions because its first record shows
        // none.
        EXPECT_EQ(records, static_cast<size_t>(kCaptionImageCount) + (show.scene == 2001 ? 1 : 0))
            << show.path << " shows every caption";

        CloseReadFile(ScriptFile);
        ScriptFile = OpenReadFile(show.path, 0);
        SceneId = show.scene;
        SceneFrame = 0;
        EXPECT_EQ(RunToEnd(show.scene), total) << show.path;
        EXPECT_EQ(SceneId, show.exit);
        EXPECT_EQ(CutsceneState.picture, 9999) << show.path << " ends on its end record";
    }
}

// Values outside 32 bits stop at the nearest limit, so 2147483648 gives INT_MAX. A blank after the
// sign ends the number before any digit, which makes "- 5" zero.
TEST(ParseScriptNumber, ReadsLikeAtoiWithoutOverflowing) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"  42abc", 42},     {"-7", -7},       {"+5", 5},          {"", 0},
        {"abc", 0},          {"\t\v\f\r\n 12", 12}, {"12 34", 12},  {"- 5", 0},
        {"007", 7},          {"9999", 9999},   {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX}, {"-2147483649", INT_MIN}, {"99999999999999999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseScriptNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadScriptNumber, KeepsSixteenBitsAndReportsTheEnd) {
    WorkFolder folder;
    folder.Write("n.txt", Crlf({"40000", "-32769", "  42abc", "x"}));
    ScriptFile = OpenReadFile("n.txt", 0);
    int16_t v = 5;
    ASSERT_TRUE(ReadScriptNumber(v));
    // The number is read in full and then cut to its low 16 bits: 40000 becomes -25536, and -32769
    // wraps round to 32767.
    EXPECT_EQ(v, 40000 - 65536);
    ASSERT_TRUE(ReadScriptNumber(v));
    EXPECT_EQ(v, 32767);
    ASSERT_TRUE(ReadScriptNumber(v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(SkipScriptLine());
    EXPECT_FALSE(ReadScriptNumber(v));
    // A failed read leaves the variable as it was, so callers have to look at the result rather
    // than the value.
    EXPECT_EQ(v, 42);
    EXPECT_FALSE(SkipScriptLine());
    CloseReadFile(ScriptFile);
}

class FlyInTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        for (int i = 0; i < 5; ++i) SceneImageSlots[i] = kSlotBase + i;
        PadBinding[0] = 4;
        PadBinding[1] = 5;
        SceneId = 2002;
        SceneFrame = 0;
    }
    std::vector<std::string> Frame() {
        fake::calls.clear();
        // Logging is still off here, as the previous Frame left it, so the log holds draw calls
        // alone.
        UpdateTitleFlyIn();
        fake::logging = true;
        DrawTitleIntro();
        fake::logging = false;
        return fake::calls;
    }
};

TEST_F(FlyInTest, CraftRisesForOneHundredFortyFramesAndTheSceneEndsAtFrame237) {
    int frames = 0;
    while (SceneId == 2002 && frames < 1000) {
        Frame();
        ++frames;
        if (frames == 139) {
            EXPECT_EQ(FlyInState.riseY, 163);
        }
        // The craft climbs 3 a frame and reaches 160 on frame 140, while the ground falls by 1 and
        // the sky by half a step. All three stay there until the scene ends.
        if (frames == 140) {
            EXPECT_EQ(FlyInState.riseY, 160);
            EXPECT_EQ(FlyInState.frontY, 340);
            EXPECT_EQ(FlyInState.backY, -70);
        }
    }
    EXPECT_EQ(frames, 237);
    EXPECT_EQ(SceneId, 2);
    EXPECT_EQ(SceneFrame, 0);
    EXPECT_EQ(FlyInState.riseY, 160);
    EXPECT_EQ(FlyInState.frontY, 340);
}

TEST_F(FlyInTest, PicturesDrawWhereTheStateSaysWithTheCraftShaking) {
    std::vector<std::string> calls;
    // By frame 8 the craft is at 580 - 24 = 556. The shake of 2 is added to both coordinates when
    // drawing, so 233, 556 becomes 235, 558 and riseY itself stays free of it.
    for (int f = 1; f <= 8; ++f) calls = Frame();
    // Frame 8: shake (8 / 4) % 3 = 2; the craft has risen 24, the ground 8, the sky 4.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         Image(0, -4, kSlotBase + 4), Image(235, 558, kSlotBase + 1), Image(0, 472, kSlotBase + 0),
                         "DrawImageRotated 256 231 0.000000 0.000000 102 1 0",
                         "DrawImageRotated 256 231 0.000000 0.000000 103 1 0"}));
    for (int f = 9; f <= 230; ++f) calls = Frame();
    // Frame 230: the logo has grown from frame 205 with a speed rising every even frame; the
    // zooms are drawn in whole steps.
    EXPECT_EQ(FlyInState.logoSpeed, 14);
    // The zoom grows by the speed before the speed rises: frames 205 and 206 add 1 each, 207 and
    // 208 add 2, up to 13 on 229 and 230. That sums to 2 * 91 = 182 and leaves the speed at 14.
    // The rise is four times the zoom, upwards. Drawing uses 182 / 10 = 18 and y 231 - 728 = -497.
    EXPECT_EQ(FlyInState.logoZoom, 182);
    EXPECT_EQ(FlyInState.logoRise, -728);
    EXPECT_EQ(FlyInState.haloZoom, 50);
    EXPECT_EQ(calls[1], Image(233, 160, kSlotBase + 1)) << "no shake once the craft has stopped";
    EXPECT_EQ(calls[3], "DrawImageRotated 256 231 5.000000 0.000000 102 1 0");
    EXPECT_EQ(calls[4], "DrawImageRotated 256 -497 18.000000 0.000000 103 1 0");
}

TEST_F(FlyInTest, SoundsMarkTheClimbAndTheLogo) {
    std::vector<int> climb, logo;
    for (int f = 1; SceneId == 2002; ++f) {
        // Requests are cleared before each frame, so a set one belongs to the frame just run.
        ClearSoundRequests();
        Frame();
        if (SeRequest[29]) climb.push_back(f);
        if (SeRequest[15]) logo.push_back(f);
        // Zeroing the cooldowns leaves none over from an earlier request, so the frames found are
        // those on which the scene itself asks for a sound.
        for (int i = 0; i < kSoundEffectCount; ++i) SeCooldown[i] = 0;
    }
    // One sound every 16 frames while the craft climbs. The next would fall on 144, after it has
    // stopped at 140.
    EXPECT_EQ(climb, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128}));
    EXPECT_EQ(logo, std::vector<int>{205});
}

TEST_F(FlyInTest, ShotOrJumpSkipsIt) {
    ButtonCount[4] = 1;
    Frame();
    // A skip leads to the same scene as playing to frame 237 does, also with SceneFrame at 0.
    EXPECT_EQ(SceneId, 2);
    EXPECT_EQ(SceneFrame, 0);
}

}  // namespace
