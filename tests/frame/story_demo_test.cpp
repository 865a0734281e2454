/*
 * Plays short scene scripts through the story demo one frame at a time and checks both its globals
 * and the exact calls its drawing leaves in the fake platform's log. Script builds the text, Start
 * writes and opens it and sets the scene to its first frame, and Frame runs the update before the
 * draw and returns what was drawn. The demo keeps its state in globals such as SceneId and
 * SceneFrame, so each script has to be started afresh.
 */
#include "frame/story_demo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/run_flow.h"
#include "frame/scene_sets.h"
#include "frame/sound.h"
#include "platform/draw.h"
#include "platform/fake/fake_platform.h"
#include "platform/textfile.h"
#include "tests/support/work_folder.h"

namespace {

// The bases are spread out so that a handle in the log leads back to its array and index: 303 is
// face 3, 126 is slot picture 26.
constexpr int kSlotBase = 100;
constexpr int kJetBase = 200;
constexpr int kFaceBase = 300;
constexpr int kBackground = 400;
constexpr int kSpeechFrame = 401;
constexpr int kMarkBase = 410;
constexpr int kFrame = 420;

struct Page {
    std::string code;
    std::string speaker;
    std::string lines[3];
};

// Lays out the portrait digits and a "--", then six lines a page, then the end page 9999, with CR
// LF line ends. Without endPage the text simply stops after the last page.
std::string Script(const std::string& portraits, const std::vector<Page>& pages, bool endPage = true) {
    std::string text = portraits + "\r\n--\r\n";
    for (const Page& p : pages) {
        text += p.code + "\r\n" + p.speaker + "\r\n";
        for (const std::string& line : p.lines) text += line + "\r\n";
        text += "--\r\n";
    }
    if (endPage) text += "9999\r\n";
    return text;
}

std::string Image(int x, int y, int handle, int transparent = 1) {
    return "DrawImage " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(handle) + " " +
           std::to_string(transparent);
}

std::string Text(int x, int y, const std::string& text, unsigned color) {
    return "DrawTextString " + std::to_string(x) + " " + std::to_string(y) + " " + text + " " + std::to_string(color) +
           " 0";
}

int Count(const std::vector<std::string>& calls, const std::string& prefix) {
    int n = 0;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

class StoryDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        for (int i = 0; i < kSceneImageSlotCount; ++i) SceneImageSlots[i] = kSlotBase + i;
        for (int i = 0; i < kCaptionImageCount; ++i) CaptionImages[i] = kJetBase + i;
        for (int i = 0; i < kWeaponFaceCount; ++i) WeaponFaceImages[i] = kFaceBase + i;
        for (int i = 0; i < kSpeechMarkCount; ++i) SpeechMarkImages[i] = kMarkBase + i;
        DemoBackground = kBackground;
        SpeechFrameImage = kSpeechFrame;
        ScenePicture = kFrame;
        // Bindings 0 and 1 lead to buttons 4 and 5, so the tests press SHOT through ButtonCount[4]
        // and JUMP through ButtonCount[5].
        PadBinding[0] = 4;
        PadBinding[1] = 5;
    }
    void TearDown() override { CloseReadFile(ScriptFile); }

    // Closes the script of an earlier Start before the file is written again, so one test can play
    // many. With SceneFrame at 0 the next Frame reads the first page.
    void Start(int16_t stage, const std::string& script) {
        CloseReadFile(ScriptFile);
        folder_.Write("demo.txt", script);
        ScriptFile = OpenReadFile("demo.txt", 0);
        StageNumber = stage;
        SceneId = 5001;
        SceneFrame = 0;
    }
    // Logging is on only around the draw, so the returned list begins with the background and the
    // tests can count calls from there.
    std::vector<std::string> Frame() {
        fake::calls.clear();
        UpdateStoryDemo();
        // Only the draw step's pictures depend on it; the pages keep their time without it.
        if (quiet_) return fake::calls;
        fake::logging = true;
        DrawDemoScene();
        fake::logging = false;
        return fake::calls;
    }
    // Counts the frame that leaves the scene as well, so a script that ends at once gives 1. The
    // limit stops a script that would not end.
    int RunToEnd(int limit = 100000) {
        int frames = 0;
        while (SceneId == 5001 && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    WorkFolder folder_;
    bool quiet_ = false;
};

// The first frame reads a page and leaves SceneFrame at 10. Page one fills frames 1 to 600; on
// frame 601, when SceneFrame would come to 610, page two is read in its place.
TEST_F(StoryDemoTest, FirstPageAtOnceTheNextSixHundredFramesLater) {
    Start(3, Script("012", {{"000", "100", {"one", "two", "three"}}, {"000", "10", {"four", "", ""}}}));
    std::vector<std::string> calls = Frame();
    EXPECT_EQ(SceneFrame, 10);
    EXPECT_STREQ(DemoTextLines[0], "one");
    EXPECT_STREQ(DemoTextLines[2], "three");
    // Each line is drawn nine times, eight for the outline and once for the letters: 3 * 9 = 27.
    EXPECT_EQ(Count(calls, "DrawTextString"), 27);
    for (int f = 2; f <= 600; ++f) Frame();
    EXPECT_STREQ(DemoTextLines[0], "one");
    Frame();
    EXPECT_STREQ(DemoTextLines[0], "four");
    EXPECT_STREQ(DemoTextLines[1], "");
    EXPECT_EQ(DemoSpeaker, 10);
    EXPECT_EQ(RunToEnd(), 600) << "the end page is read when the next page would be";
    EXPECT_EQ(SceneId, 99);
    EXPECT_EQ(SceneFrame, 0);
}

TEST_F(StoryDemoTest, SpeechIsDarkTextInALightOutline) {
    Start(3, Script("012", {{"000", "7", {"ab", "cd", "ef"}}}));
    std::vector<std::string> calls = Frame();
    const unsigned light = MakeColor(213, 191, 172);
    const unsigned dark = MakeColor(106, 57, 5);
    std::vector<std::string> text;
    for (const std::string& c : calls)
        if (c.rfind("DrawTextString", 0) == 0 || c.rfind("SetText", 0) == 0) text.push_back(c);
    std::vector<std::string> expected = {"SetTextThickness 3", "SetTextSize 16"};
    const char* lines[] = {"ab", "cd", "ef"};
    // The outline goes to the eight neighbouring pixels first and the dark text last, so that it
    // lies on top. Lines are 31 apart, at y 36, 67 and 98.
    for (int k = 0; k < 3; ++k) {
        const int y = 36 + 31 * k;
        for (int dx : {-1, 0, 1})
            for (int dy : {-1, 0, 1})
                if (dx != 0 || dy != 0) expected.push_back(Text(148 + dx, y + dy, lines[k], light));
        expected.push_back(Text(148, y, lines[k], dark));
    }
    EXPECT_EQ(text, expected);
}

// A page code has one digit a slot, one higher than the expression: 109 gives slot 0 expression 0,
// slot 1 expression -1, which draws none, and slot 2 expression 8. The expression picture is 8 *
// character + expression, so character 1 at expression 0 uses slot picture 8.
TEST_F(StoryDemoTest, PageCode109SendsAnAbsentCharacterAway) {
    // Slot 0 character 1, slot 1 character 2, slot 2 character 0 (who leaves at expression 8).
    Start(3, Script("120", {{"109", "1", {"", "", ""}}}));
    std::vector<std::string> calls = Frame();
    const std::vector<std::string> portraits(calls.begin(), calls.begin() + 10);
    EXPECT_EQ(portraits, (std::vector<std::string>{
                             Image(0, 0, kBackground, 0),
                             // slot 1: no expression
                             "SetBlendMode 0 0", Image(168, 53, kFaceBase + 2),
                             // slot 2: fading out, its expression not drawn
                             "SetBlendMode 1 230", Image(366, 53, kFaceBase + 0),
                             // slot 0: expression 0 of character 1
                             "SetBlendMode 0 0", Image(-20, 53, kFaceBase + 1), Image(-20 + 65, 162 + 53, kSlotBase + 8),
                             "SetBlendMode 0 0", Image(0, 0, kFrame)}));
    // The fade loses 25 a frame from 255: 230 after the first, 255 - 250 = 5 after the tenth, and
    // then it is held at 0.
    for (int f = 2; f <= 10; ++f) Frame();
    EXPECT_EQ(DemoFade[2], 5);
    Frame();
    EXPECT_EQ(DemoFade[2], 0);
    Frame();
    EXPECT_EQ(DemoFade[2], 0);
    EXPECT_EQ(DemoFade[0], 255);
}

// The pointer is drawn straight after the speech frame, so the test judges the call that follows
// it. Without a pointer, as for speakers 7 and 0, the text settings come next.
TEST_F(StoryDemoTest, SpeakerPointerSitsOverTheSpeaker) {
    const struct {
        const char* speaker;
        std::string stage;    // before stage 3
        std::string closing;  // after the last stage
    } cases[] = {
        {"1000", Image(111, 105, kMarkBase + 0), Image(111, 105, kMarkBase + 0)},
        {"100", Image(170, 105, kMarkBase + 0), Image(230, 105, kMarkBase + 0)},
        {"10", Image(300, 105, kMarkBase + 1), Image(330, 105, kMarkBase + 1)},
        {"1", Image(430, 105, kMarkBase + 2), Image(445, 105, kMarkBase + 2)},
        {"7", "", ""},
        {"0", "", ""},
    };
    for (const auto& c : cases) {
        for (int16_t stage : {3, 7}) {
            Start(stage, Script(stage == 7 ? "1230" : "123", {{"000", c.speaker, {"", "", ""}}}));
            std::vector<std::string> calls = Frame();
            auto frame = std::find(calls.begin(), calls.end(), Image(75, 8, kSpeechFrame));
            ASSERT_NE(frame, calls.end());
            const std::string expected = stage == 7 ? c.closing : c.stage;
            const std::string after = frame + 1 != calls.end() ? *(frame + 1) : "";
            if (expected.empty()) {
                EXPECT_EQ(after.rfind("SetText", 0), 0u) << c.speaker << " draws no pointer";
            } else {
                EXPECT_EQ(after, expected) << c.speaker << " stage " << stage;
            }
        }
    }
}

// In stage 7 the code has five digits. Of 12311 the first three, less one, are the expressions of
// slots 0 to 2, the fourth is entry 4 as it stands, and the last, less one, belongs to the pilot
// in slot 3: entry 4 is 1, the pilot's expression 0.
TEST_F(StoryDemoTest, ClosingDemoMirrorsSlotTwoAndShowsTheCraft) {
    // Slots 0-2: characters 5, 2, 3; entry 4 shows nothing; slot 3 is always character 0.
    Start(7, Script("5239", {{"12311", "7", {"", "", ""}}}));
    std::vector<std::string> calls = Frame();
    EXPECT_EQ(DemoPortrait[4], 9);
    EXPECT_EQ(DemoPortrait[3], 0);
    EXPECT_EQ(DemoExpression[4], 1);
    // Skips the background. The flame picture follows SceneFrame, which is 10 after the first
    // frame: (10 / 3) % 4 = 3.
    const std::vector<std::string> portraits(calls.begin() + 1, calls.begin() + 14);
    EXPECT_EQ(portraits, (std::vector<std::string>{
                             "SetBlendMode 0 0", "DrawImageMirrored 190 53 303 1",
                             "DrawImageMirrored " + std::to_string(190 + 61 + 4) + " " + std::to_string(21 + 53) + " " +
                                 std::to_string(kSlotBase + 8 * 3 + 2) + " 1",
                             "SetBlendMode 0 0", Image(50, 53, kFaceBase + 2), Image(50 + 87, 36 + 53, kSlotBase + 8 * 2 + 1),
                             "SetBlendMode 0 0", Image(-80, 53, kFaceBase + 5), Image(-80 + 68, 61 + 53, kSlotBase + 8 * 5 + 0),
                             // the craft: its jet flame below, its pilot's own expression row
                             "SetBlendMode 0 0", Image(392, 598, kJetBase + (10 / 3) % 4), Image(392, 53, kFaceBase + 0),
                             Image(392 + 79, 35 + 53, kSlotBase + 0)}));

    // Entry 4 at 0 picks the alternative row for the pilot's expression.
    Start(7, Script("5230", {{"00001", "7", {"", "", ""}}}));
    calls = Frame();
    EXPECT_NE(std::find(calls.begin(), calls.end(), Image(392 + 79, 35 + 53, kSlotBase + 48)), calls.end());
}

// The last digit 9 gives the pilot expression 8, at which character 0 leaves. Slot 3 climbs
// instead of fading. 13 pages last 7800 frames, more than the 7500 played.
TEST_F(StoryDemoTest, CraftTakesOffAndLeavesForGood) {
    // Every page keeps the craft's expression at its pilot's absent code.
    std::vector<Page> pages(13, Page{"00009", "7", {"", "", ""}});
    Start(7, Script("5230", pages));
    std::vector<int> craftFrames;
    std::vector<int> soundFrames;
    for (int f = 1; f <= 7500 && SceneId == 5001; ++f) {
        ClearSoundRequests();
        std::vector<std::string> calls = Frame();
        for (const std::string& c : calls)
            if (c.rfind("DrawImage 392 ", 0) == 0 && c.find(" " + std::to_string(kFaceBase) + " ") != std::string::npos)
                craftFrames.push_back(f);
        if (SeRequest[44]) soundFrames.push_back(f);
        // With the cooldowns cleared a repeated request would show up, so one entry in soundFrames
        // means that the demo itself asked once.
        for (int i = 0; i < kSoundEffectCount; ++i) SeCooldown[i] = 0;
        if (f == 30) {
            EXPECT_NE(std::find(calls.begin(), calls.end(), Image(392, 53 - 42, kFaceBase)), calls.end());
            EXPECT_NE(std::find(calls.begin(), calls.end(), Image(392, 598 - 42, kJetBase + (39 / 3) % 4)), calls.end());
        }
    }
    ASSERT_EQ(SceneId, 5001) << "the script should outlast the frames";
    ASSERT_FALSE(craftFrames.empty());
    EXPECT_EQ(craftFrames.front(), 1);
    EXPECT_EQ(craftFrames.back(), 141);
    EXPECT_EQ(craftFrames.size(), 141u);
    EXPECT_EQ(DemoFade[3], 1600) << "the climb stops once the craft is out of sight";
    EXPECT_EQ(soundFrames, std::vector<int>{1});
}

// A page counts only with its closing "--": three lines of speech without it end the scene on
// frame 1, as do bare LF line ends. A whole page with no end page after it still plays its 600
// frames, and the scene ends on the 601st.
TEST_F(StoryDemoTest, MalformedScriptsEndCleanly) {
    const struct {
        const char* name;
        std::string script;
        int frames;
    } cases[] = {
        {"empty", "", 1},
        {"portraits only", "012\r\n--\r\n", 1},
        {"page cut after its code", "012\r\n--\r\n000\r\n", 1},
        {"page cut inside its text", "012\r\n--\r\n000\r\n1\r\nline\r\n", 1},
        {"page cut before its last line", "012\r\n--\r\n000\r\n1\r\na\r\nb\r\nc\r\n", 1},
        {"no end page", Script("012", {{"000", "1", {"", "", ""}}}, false), 601},
        {"LF line ends", "012\n--\n000\n1\na\nb\nc\n--\n9999\n", 1},
    };
    for (const auto& c : cases) {
        Start(3, c.script);
        EXPECT_EQ(RunToEnd(), c.frames) << c.name;
        EXPECT_EQ(SceneId, 99) << c.name;
    }
    CloseReadFile(ScriptFile);
    ScriptFile = 0;
    StageNumber = 7;
    SceneId = 5001;
    SceneFrame = 0;
    EXPECT_EQ(RunToEnd(), 1) << "missing script";
    EXPECT_EQ(SceneId, 3000);
}

// The digits are cut from one signed number. The top slot gets all that is left over, so 30011
// gives it 300, expression 299, and a minus carries into the digits, so -12 gives 0, -1 and -2.
// Such values draw nothing while the other slots still appear.
TEST_F(StoryDemoTest, OutOfRangeCharactersAndExpressionsDrawNothing) {
    const struct {
        int16_t stage;
        const char* portraits;
        const char* code;
        int faces;        // portraits drawn
        int expressions;  // expression pictures drawn
    } cases[] = {
        {3, "987", "111", 0, 0},
        {3, "-12", "111", 1, 1},      // characters 0, -1, -2: only slot 0
        {3, "1012", "111", 2, 2},     // slot 0: character 10
        {3, "012", "30011", 3, 2},    // slot 0: expression 299
        {3, "012", "-111", 3, 0},     // every expression digit negative
        {7, "9990", "00001", 1, 1},   // only the craft is a character
        {7, "0120", "32767", 4, 3},   // slot 2 expression 6 of character 2 is its absent code
    };
    for (const auto& c : cases) {
        Start(c.stage, Script(c.portraits, {{c.code, "1", {"", "", ""}}}));
        std::vector<std::string> calls = Frame();
        int faces = 0, expressions = 0;
        for (const std::string& call : calls) {
            const bool image = call.rfind("DrawImage", 0) == 0;
            // The handle follows the third space; stoi skips that space and stops at the next.
            // Other calls get 0, which lies in neither range.
            const int handle = image ? std::stoi(call.substr(call.find(' ', call.find(' ', call.find(' ') + 1) + 1))) : 0;
            if (handle >= kFaceBase && handle < kFaceBase + kWeaponFaceCount) ++faces;
            if (handle >= kSlotBase && handle < kSlotBase + kSceneImageSlotCount) ++expressions;
        }
        EXPECT_EQ(faces, c.faces) << c.portraits << " " << c.code;
        EXPECT_EQ(expressions, c.expressions) << c.portraits << " " << c.code;
    }
}

// SHOT moves SceneFrame to 600 instead of reading at once: nine more frames reach 609 and the
// tenth reads the next page, so the old lines stay in DemoTextLines until then.
TEST_F(StoryDemoTest, ShotTurnsThePageAndJumpLeaves) {
    Start(3, Script("012", {{"000", "1", {"one", "", ""}}, {"000", "1", {"two", "", ""}}}));
    for (int f = 0; f < 5; ++f) Frame();
    // A count of 1 is a fresh press and 2 a held button. No input is read here, so the test sets
    // the counts itself.
    ButtonCount[4] = 1;
    std::vector<std::string> calls = Frame();
    ButtonCount[4] = 2;
    EXPECT_EQ(SceneFrame, 600);
    EXPECT_EQ(Count(calls, "DrawTextString"), 0) << "no speech between pages";
    for (int f = 0; f < 9; ++f) Frame();
    EXPECT_STREQ(DemoTextLines[0], "one");
    Frame();
    EXPECT_STREQ(DemoTextLines[0], "two");

    for (int16_t stage : {6, 7}) {
        Start(stage, Script("0120", {{"000", "1", {"", "", ""}}}));
        Frame();
        ButtonCount[5] = 1;
        Frame();
        ButtonCount[5] = 0;
        EXPECT_EQ(SceneId, stage == 7 ? 3000 : 99);
        EXPECT_EQ(SceneFrame, 0);
    }
}

// The generated scripts are whole: each plays every page and ends on its end page.
TEST_F(StoryDemoTest, GeneratedScriptsPlayToTheirEndPage) {
    WorkFolder data(/*withData=*/true);
    quiet_ = true;
    for (int16_t stage : {3, 6, 7}) {
        for (int combo = 0; combo < 6; ++combo) {
            const std::string path = "dat/img/demo/demo" + std::to_string(stage) + "_" + std::to_string(combo) + ".txt";
            const std::string text = data.Read(path);
            ASSERT_FALSE(text.empty()) << path;
            std::vector<std::string> lines;
            for (size_t at = 0, next; at < text.size(); at = next + 2) {
                next = text.find("\r\n", at);
                ASSERT_NE(next, std::string::npos) << path << " ends in CR LF";
                lines.push_back(text.substr(at, next - at));
                EXPECT_LE(lines.back().size(), 63u) << path;
            }
            size_t pages = 0;
            while (2 + 6 * pages < lines.size() && lines[2 + 6 * pages] != "9999") ++pages;
            ASSERT_LT(2 + 6 * pages, lines.size()) << path << " has its end page in place";

            CloseReadFile(ScriptFile);
            ScriptFile = OpenReadFile(path.c_str(), 0);
            ASSERT_NE(ScriptFile, 0);
            StageNumber = stage;
            SceneId = 5001;
            SceneFrame = 0;
            // The end page is read on the frame after the last page's 600: two pages take 1201.
            EXPECT_EQ(RunToEnd(), static_cast<int>(pages) * 600 + 1) << path;
            EXPECT_EQ(SceneId, stage == 7 ? 3000 : 99);
        }
    }
}

}  // namespace
