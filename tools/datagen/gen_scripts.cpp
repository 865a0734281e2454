// Placeholder scripts of the opening, the ending and the story demos. Every line ends in CR LF,
// the only line end the game reads. The dialogue is Shift-JIS; a line may hold 63 bytes, but at
// 16 pixels only about 50 fit in the speech frame, so these stay shorter.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datagen/generator.h"
#include "tools/toolkit/file_io.h"

namespace {

// The dialogue's lines, in Shift-JIS. Each comment gives the line as it reads.
// ここまでは じゅんちょうね。
const char kSmooth[] = "\x82\xb1\x82\xb1\x82\xdc\x82\xc5\x82\xcd \x82\xb6\x82\xe3\x82\xf1\x82\xbf\x82\xe5\x82\xa4\x82\xcb\x81" "B";
// でも この先は 守りが かたいわ。
const char kGuarded[] = "\x82\xc5\x82\xe0 \x82\xb1\x82\xcc\x90\xe6\x82\xcd \x8e\xe7\x82\xe8\x82\xaa \x82\xa9\x82\xbd\x82\xa2\x82\xed\x81" "B";
// 油断しないで いきましょう。
const char kCareful[] = "\x96\xfb\x92" "f\x82\xb5\x82\xc8\x82\xa2\x82\xc5 \x82\xa2\x82\xab\x82\xdc\x82\xb5\x82\xe5\x82\xa4\x81" "B";
// まかせて。わたしたちなら いける。
const char kLeaveItToUs[] = "\x82\xdc\x82\xa9\x82\xb9\x82\xc4\x81" "B\x82\xed\x82\xbd\x82\xb5\x82\xbd\x82\xbf\x82\xc8\x82\xe7 \x82\xa2\x82\xaf\x82\xe9\x81" "B";
// じゅんびは いい？
const char kReady[] = "\x82\xb6\x82\xe3\x82\xf1\x82\xd1\x82\xcd \x82\xa2\x82\xa2\x81H";
// いつでも どうぞ。
const char kAnyTime[] = "\x82\xa2\x82\xc2\x82\xc5\x82\xe0 \x82\xc7\x82\xa4\x82\xbc\x81" "B";
// ユニット
const char kUnit[] = "\x83\x86\x83j\x83" "b\x83g";
// と
const char kAnd[] = "\x82\xc6 ";
// で 行くわよ。
const char kGoWith[] = "\x82\xc5 \x8ds\x82\xad\x82\xed\x82\xe6\x81" "B";
// わたしは 先に 行って ようすを 見てくる。
const char kScout[] = "\x82\xed\x82\xbd\x82\xb5\x82\xcd \x90\xe6\x82\xc9 \x8ds\x82\xc1\x82\xc4 \x82\xe6\x82\xa4\x82\xb7\x82\xf0 \x8c\xa9\x82\xc4\x82\xad\x82\xe9\x81" "B";
// （いちばん はやい ユニットが 先に 出た）
const char kNarration[] = "\x81i\x82\xa2\x82\xbf\x82\xce\x82\xf1 \x82\xcd\x82\xe2\x82\xa2 \x83\x86\x83j\x83" "b\x83g\x82\xaa \x90\xe6\x82\xc9 \x8fo\x82\xbd\x81j";
// いよいよ 最後の ステージね。
const char kLastStage[] = "\x82\xa2\x82\xe6\x82\xa2\x82\xe6 \x8d\xc5\x8c\xe3\x82\xcc \x83X\x83" "e\x81[\x83W\x82\xcb\x81" "B";
// 敵の 本拠地は もうすぐよ。
const char kBase[] = "\x93G\x82\xcc \x96{\x8b\x92\x92n\x82\xcd \x82\xe0\x82\xa4\x82\xb7\x82\xae\x82\xe6\x81" "B";
// みんなで いっしょに かえりましょう。
const char kTogether[] = "\x82\xdd\x82\xf1\x82\xc8\x82\xc5 \x82\xa2\x82\xc1\x82\xb5\x82\xe5\x82\xc9 \x82\xa9\x82\xa6\x82\xe8\x82\xdc\x82\xb5\x82\xe5\x82\xa4\x81" "B";
// やったわね。
const char kWeDidIt[] = "\x82\xe2\x82\xc1\x82\xbd\x82\xed\x82\xcb\x81" "B";
// みんな ぶじで よかった。
const char kSafe[] = "\x82\xdd\x82\xf1\x82\xc8 \x82\xd4\x82\xb6\x82\xc5 \x82\xe6\x82\xa9\x82\xc1\x82\xbd\x81" "B";
// さあ、かえりましょう。
const char kHome[] = "\x82\xb3\x82\xa0\x81" "A\x82\xa9\x82\xa6\x82\xe8\x82\xdc\x82\xb5\x82\xe5\x82\xa4\x81" "B";
// エンジン しどう！
const char kEngine[] = "\x83G\x83\x93\x83W\x83\x93 \x82\xb5\x82\xc7\x82\xa4\x81I";
// （機体が ゆっくりと 空へ うかびあがった）
const char kTakeOff[] = "\x81i\x8b@\x91\xcc\x82\xaa \x82\xe4\x82\xc1\x82\xad\x82\xe8\x82\xc6 \x8b\xf3\x82\xd6 \x82\xa4\x82\xa9\x82\xd1\x82\xa0\x82\xaa\x82\xc1\x82\xbd\x81j";
// ……いってらっしゃい。
const char kSeeYou[] = "\x81" "c\x81" "c\x82\xa2\x82\xc1\x82\xc4\x82\xe7\x82\xc1\x82\xb5\x82\xe1\x82\xa2\x81" "B";
// この先は ながい たたかいに なるけれど、
const char kLongFight[] = "\x82\xb1\x82\xcc\x90\xe6\x82\xcd \x82\xc8\x82\xaa\x82\xa2 \x82\xbd\x82\xbd\x82\xa9\x82\xa2\x82\xc9 \x82\xc8\x82\xe9\x82\xaf\x82\xea\x82\xc7\x81" "A";
// きっと だいじょうぶ！
const char kAllRight[] = "\x82\xab\x82\xc1\x82\xc6 \x82\xbe\x82\xa2\x82\xb6\x82\xe5\x82\xa4\x82\xd4\x81I";

struct Script {
    std::string text;
    void Line(const std::string& line) {
        text += line;
        text += "\r\n";
    }
    void Number(int value, int digits) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
        Line(buffer);
    }
};

// One slide: its picture, its effect code, its frames, and the comment on its last line.
struct Slide {
    int picture;
    int effect;
    int duration;
    const char* note;
};

std::string SlideShow(const char* title, const std::vector<Slide>& slides) {
    Script s;
    s.Line(title);
    for (const Slide& slide : slides) {
        s.Number(slide.picture, 1);
        s.Number(slide.effect, 1);
        s.Number(slide.duration, 1);
        s.Line(slide.note);
    }
    s.Line("9999");
    return s.text;
}

// The opening's 14 records use all 13 captions and the five overlays.
const std::vector<Slide> kOpening = {
    {0, 0, 150, "no fade, no caption"},
    {1, 11, 240, "fades in and stays, overlay 0"},
    {2, 2, 240, "fades restart, in and out, overlay 1"},
    {3, 3, 240, "fades restart, in and out, overlay 2"},
    {4, 4, 240, "fades restart, in and out, overlay 3"},
    {0, 5, 240, "fades in and holds, overlay 4"},
    {1, 1, 200, "in and out, overlay 0"},
    {2, 12, 200, "in and stays, overlay 1"},
    {3, 13, 200, "in and stays, overlay 2"},
    {4, 14, 200, "in and stays, overlay 3"},
    {0, 15, 200, "in and holds, overlay 4"},
    {1, -1, 150, "no fade, no overlay"},
    {2, 10, 150, "in and stays, no overlay"},
    {3, 0, 240, "last caption"},
};

// The ending's 13 records use all six pictures and all 12 captions.
const std::vector<Slide> kEnding = {
    {0, 0, 180, "no caption"},
    {1, 1, 240, "in and out"},
    {2, 2, 240, "fades restart"},
    {3, 5, 240, "holds"},
    {4, 12, 240, "stays"},
    {5, 15, 240, "holds"},
    {0, 3, 240, "fades restart"},
    {1, 4, 240, "fades restart"},
    {2, 0, 240, "no fade"},
    {3, 1, 240, "in and out"},
    {4, 10, 240, "stays"},
    {5, 0, 240, "no fade"},
    {0, 0, 300, "last caption"},
};

// The units each story-demo script is chosen for, by its number.
const int kComboUnits[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};

// The expression digit that sends a character away: one past its absent code (character 1
// never leaves).
int LeaveDigit(int character) {
    static const int kAbsentCode[6] = {8, -99, 6, 6, 8, 6};
    return kAbsentCode[character] + 1;
}

struct Page {
    int code;
    int speaker;
    std::string lines[3];
};

std::string Dialogue(int portraits, int portraitDigits, int codeDigits, const std::vector<Page>& pages) {
    Script s;
    s.Number(portraits, portraitDigits);
    s.Line("--");
    for (const Page& page : pages) {
        s.Number(page.code, codeDigits);
        s.Number(page.speaker, 1);
        for (const std::string& line : page.lines) s.Line(line);
        s.Line("--");
    }
    s.Line("9999");
    return s.text;
}

std::string UnitsLine(int a, int b) {
    return std::string(kUnit) + char('0' + a) + kAnd + kUnit + char('0' + b) + kGoWith;
}

// Before stages 3 and 6: the lead pilot (character 0) in slot 0 and the two chosen units'
// pilots in slots 1 and 2. Slot 2 leaves at the end; before the last stage, the lead as well.
std::string StageDialogue(int stage, int a, int b) {
    const int away = LeaveDigit(b);
    const bool last = stage == 6;
    std::vector<Page> pages = {
        {100, 100, {last ? kLastStage : kSmooth, last ? kBase : kGuarded, ""}},
        {20, 10, {kLeaveItToUs, UnitsLine(a, b), ""}},
        {213, 1, {kReady, kLongFight, kAllRight}},
        {331, 1000, {kAnyTime, kCareful, ""}},
        {121, 1, {kScout, "", ""}},
        {110 + away, 7, {kNarration, "", ""}},
    };
    if (last) pages.push_back({LeaveDigit(0) * 100 + 10 + away, 100, {kTogether, "", ""}});
    return Dialogue(a * 10 + b, 3, 3, pages);
}

// After the last stage: the commander (character 5) and the two pilots, the lead pilot's craft
// in slot 3, which takes off on the fifth page.
std::string ClosingDialogue(int a, int b) {
    const std::vector<Page> pages = {
        {10001, 1000, {kWeDidIt, kSafe, ""}},
        {2102, 100, {kTogether, "", ""}},
        {1213, 10, {kHome, kLongFight, kAllRight}},
        {21101, 1, {kEngine, "", ""}},
        {11100 + LeaveDigit(0), 7, {kTakeOff, "", ""}},
        {22200, 1000, {kSeeYou, "", ""}},
    };
    return Dialogue(5000 + a * 100 + b * 10, 4, 5, pages);
}

bool WriteScripts(const std::string& datDir) {
    bool ok = WriteFileText(datDir + "/img/op/op.txt", SlideShow("opening", kOpening));
    ok = WriteFileText(datDir + "/img/ed/ed.txt", SlideShow("ending", kEnding)) && ok;
    for (int combo = 0; combo < 6; ++combo) {
        const int a = kComboUnits[combo][0];
        const int b = kComboUnits[combo][1];
        for (int stage : {3, 6, 7}) {
            const std::string text = stage == 7 ? ClosingDialogue(a, b) : StageDialogue(stage, a, b);
            const std::string path =
                datDir + "/img/demo/demo" + std::to_string(stage) + "_" + std::to_string(combo) + ".txt";
            ok = WriteFileText(path, text) && ok;
        }
    }
    return ok;
}

}  // namespace

REGISTER_GENERATOR("scripts", WriteScripts);
