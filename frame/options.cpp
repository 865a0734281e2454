#include "frame/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "field/player_state.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/run_flow.h"
#include "frame/screenshot.h"
#include "frame/sound.h"
#include "frame/title_menu.h"
#include "platform/files.h"

int32_t HiScore[kDifficultyCount] = {};
int16_t StageReached[kDifficultyCount] = {};
int32_t BonusTable[kDifficultyCount][kBonusKinds] = {};

namespace {

constexpr const char* kPadBindingFiles[kPadBindingCount] = {
    "Option/conf0.dat", "Option/conf1.dat", "Option/conf2.dat", "Option/conf3.dat"};
// The key files follow the rows of the key-configuration page, which shows RIGHT before UP.
constexpr const char* kKeyBindingFiles[kKeyBindingCount] = {
    "Option/confKey0.dat", "Option/confKey1.dat", "Option/confKey2.dat",
    "Option/confKey3.dat", "Option/confKey4.dat", "Option/confKey5.dat",
    "Option/confKey6.dat", "Option/confKey7.dat", "Option/confKey8.dat"};
constexpr int kKeyBindingOfFile[kKeyBindingCount] = {0, 2, 1, 3, 4, 5, 6, 7, 8};
constexpr const char* kHiScoreFiles[kDifficultyCount] = {
    "Option/score_easy.dat", "Option/score_normal.dat", "Option/score_hard.dat", "Option/score_super.dat"};
constexpr const char* kStageReachedFiles[kDifficultyCount] = {
    "Option/start0.dat", "Option/start1.dat", "Option/start2.dat", "Option/start3.dat"};

// The configuration pages' DEFAULT bindings stand until a file says otherwise, so that a
// new player can play from the keyboard at once: pad buttons 1, 2, 3 and 5; keys A D W S
// to steer (in the key files' order) and Z X C V R.
constexpr int32_t kDefaultPadBinding[kPadBindingCount] = {4, 5, 6, 8};
constexpr int32_t kDefaultKeyOfFile[kKeyBindingCount] = {30, 32, 17, 31, 44, 45, 46, 47, 19};

constexpr int16_t kFirstStage = 1;

bool InRange(int16_t difficulty) { return difficulty >= 0 && difficulty < kDifficultyCount; }

// A folder, a FIFO or a device at an Option path is never read or written: opening a FIFO
// would stand the game still until some other program wrote to it.
int OpenRegular(const char* path, int flags) {
    int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Bytes of a file in order, -1 at its end or on an error.
class ByteReader {
public:
    explicit ByteReader(int fd) : fd_(fd) {}
    int Next() {
        if (pos_ == len_) {
            ssize_t n;
            do {
                n = read(fd_, buffer_, sizeof buffer_);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return -1;
            pos_ = 0;
            len_ = static_cast<int>(n);
        }
        return buffer_[pos_++];
    }

private:
    int fd_;
    unsigned char buffer_[64];
    int pos_ = 0;
    int len_ = 0;
};

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// One formatted integer: white space, an optional sign, decimal digits, up to the first
// other byte. False when there is none or it lies outside [lo, hi].
bool ReadNumber(const char* path, long long lo, long long hi, long long& out) {
    int fd = OpenRegular(path, O_RDONLY);
    if (fd < 0) return false;
    ByteReader in(fd);
    int c = in.Next();
    while (IsSpace(c)) c = in.Next();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = in.Next();
    }
    // Long runs of digits are read to their end, but the magnitude stops growing once it is
    // out of every range.
    constexpr long long kBeyondAnyRange = 1LL << 40;
    long long magnitude = 0;
    bool anyDigit = false;
    while (IsDigit(c)) {
        anyDigit = true;
        if (magnitude < kBeyondAnyRange) magnitude = magnitude * 10 + (c - '0');
        c = in.Next();
    }
    close(fd);
    if (!anyDigit) return false;
    long long value = negative ? -magnitude : magnitude;
    if (value < lo || value > hi) return false;
    out = value;
    return true;
}

}  // namespace

void ReadOptionFile(const char* path, int32_t& value) {
    long long read = 0;
    if (ReadNumber(path, INT32_MIN, INT32_MAX, read)) value = static_cast<int32_t>(read);
}

void ReadOptionFile(const char* path, int16_t& value) {
    long long read = 0;
    if (ReadNumber(path, INT16_MIN, INT16_MAX, read)) value = static_cast<int16_t>(read);
}

void WriteOptionFile(const char* path, int32_t value) {
    // The files end their line with CR LF, as the game has always written them. Written whole
    // or not at all: a full disk keeps the player's old value rather than an empty file.
    char text[16];
    int length = std::snprintf(text, sizeof text, "%d\r\n", static_cast<int>(value));
    WriteFileWhole(path, text, static_cast<size_t>(length), /*replace=*/true);
}

void InitSettings() {
    TitleSetLoaded = 0;
    OpeningSetLoaded = 0;
    EndingSetLoaded = 0;
    DemoSetLoaded = 0;
    BoardSetLoaded = 0;
    StageSetLoaded = 0;
    ResultSetLoaded = 0;
    GameOverSetLoaded = 0;

    PracticeStage = 1;
    FpsCount = 0;
    SceneFrame = 0;

    // The directions always sit on the pad's direction bits.
    ButtonOfAction[kActionLeft] = 1;
    ButtonOfAction[kActionUp] = 3;
    ButtonOfAction[kActionRight] = 2;
    ButtonOfAction[kActionDown] = 0;

    MusicSet = -1;
    MusicSlot = -1;

    Difficulty = 1;

    // A new player carries the main unit and the first two others.
    PlayerState = PlayerStateRecord{};
    for (int unit = 0; unit < kWeaponPickCount; ++unit) {
        PlayerState.weaponOwned[unit] = 1;
        PlayerState.weaponPick[unit] = static_cast<int16_t>(unit);
    }
    PlayerState.currentWeapon = 0;

    LoadKeyConfig();
    LoadHighScores();
    LoadStageReached();
    LoadScreenshotCounter();

    for (int page = 0; page <= 6; ++page) MenuCursor[page] = 0;
    DemoPlay = 0;
    WeaponCombo = 0;
    FastForward = 0;
    FrameSkip = 0;
    ReturnToTitle = 0;

    for (int d = 0; d < kDifficultyCount; ++d) {
        BonusTable[d][0] = (d + 1) * 50000;
        BonusTable[d][1] = (d + 1) * 100000;
        BonusTable[d][2] = (d + 1) * 200000;
        BonusTable[d][3] = (d + 1) * 2500;
    }
}

void LoadKeyConfig() {
    for (int i = 0; i < kPadBindingCount; ++i) {
        PadBinding[i] = kDefaultPadBinding[i];
        ReadOptionFile(kPadBindingFiles[i], PadBinding[i]);
    }
    for (int f = 0; f < kKeyBindingCount; ++f) {
        int32_t& binding = KeyBinding[kKeyBindingOfFile[f]];
        binding = kDefaultKeyOfFile[f];
        ReadOptionFile(kKeyBindingFiles[f], binding);
    }
}

void LoadHighScores() {
    for (int d = 0; d < kDifficultyCount; ++d) ReadOptionFile(kHiScoreFiles[d], HiScore[d]);
}

void LoadStageReached() {
    for (int d = 0; d < kDifficultyCount; ++d) {
        StageReached[d] = kFirstStage;
        ReadOptionFile(kStageReachedFiles[d], StageReached[d]);
        if (StageReached[d] > kStageReachedMax) StageReached[d] = kStageReachedMax;
    }
}

void SaveKeyConfig() {
    for (int i = 0; i < kPadBindingCount; ++i) WriteOptionFile(kPadBindingFiles[i], PadBinding[i]);
    for (int f = 0; f < kKeyBindingCount; ++f) WriteOptionFile(kKeyBindingFiles[f], KeyBinding[kKeyBindingOfFile[f]]);
}

void SaveHiScore(int16_t difficulty) {
    if (GetPlayMode() != kPlayStart || !InRange(difficulty)) return;
    WriteOptionFile(kHiScoreFiles[difficulty], HiScore[difficulty]);
}

void SaveStageReached(int16_t difficulty, int16_t stage) {
    if (GetPlayMode() != kPlayStart || stage < kFirstStage || stage > kStageReachedMax) return;
    if (!InRange(difficulty)) return;
    if (StageReached[difficulty] < stage) {
        StageReached[difficulty] = stage;
        WriteOptionFile(kStageReachedFiles[difficulty], StageReached[difficulty]);
    }
}
