// What a player gets, measured whole: busy play frames of every stage that is on the branch, each
// played through its boss fight by the scripted pilot of tools/pilot, the pools filled, headless
// playback, the title screen's processor use and the start-up, each frame timed with its present,
// every allocation of the process counted at malloc.
//
//   tolvarin_frame_bench                 every case, 5 fresh processes each
//   tolvarin_frame_bench --runs 9 stage1 pools
//   tolvarin_frame_bench --once stage1   one run in this process (what the fresh runs do)
//
// Runs on whatever video driver the environment names: SDL's dummy driver by default, a real
// window under X when DISPLAY is set and SDL_VIDEODRIVER=x11 is given.
#include <execinfo.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "field/player.h"
#include "field/player_state.h"
#include "field/stage_map.h"
#include "field/world_draw.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/scene_sets.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "platform/window.h"
#include "tools/pilot/pilot.h"

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
// Counted only while a measured frame runs, so that loading and set-up are not charged to play.
bool counting = false;
long allocationCount = 0;
// TOLVARIN_BENCH_WHERE=1 prints where each counted allocation comes from, on standard error.
bool showWhere = false;
void ShowWhere() {
    static bool inside = false;
    if (inside) return;
    inside = true;
    void* frames[24];
    int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, 2);
    write(2, "--\n", 3);
    inside = false;
}
inline void Count() {
    if (!counting) return;
    ++allocationCount;
    if (showWhere) ShowWhere();
}
}  // namespace

// Every allocation of the process, SDL's, pixman's and the C++ library's included, passes here.
extern "C" {
void* malloc(size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t m) {
    Count();
    return __libc_calloc(n, m);
}
void* realloc(void* p, size_t n) {
    Count();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t a, size_t n) {
    Count();
    return __libc_memalign(a, n);
}
void* aligned_alloc(size_t a, size_t n) {
    Count();
    return __libc_memalign(a, n);
}
int posix_memalign(void** out, size_t a, size_t n) {
    Count();
    *out = __libc_memalign(a, n);
    return *out ? 0 : 12;
}
}

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrameMs = 17.0;
// Stage runs are played on SUPER HARD, the most bullets and stage 6's true final boss; the pilot
// clears every stage on it within these frames (stage 6, the longest, takes some 16,500).
constexpr int16_t kStageRunDifficulty = 3;
constexpr int kStageRunFrames = 30000;
// A weapon change every so many frames of a stage run.
constexpr int kWeaponChangeFrames = 400;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The generator runs as its own program: it records its sample replays on the recording platform,
// which cannot be linked beside the SDL one.
bool RunDataGenerator(const std::string& dat) {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execl(TOLVARIN_DATAGEN_PATH, TOLVARIN_DATAGEN_PATH, dat.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder of its own with the generated data, entered for the whole run.
class BenchFolder {
public:
    BenchFolder() {
        std::string tmpl = (fs::temp_directory_path() / "tolvarin-bench-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
        fs::current_path(path_);
        ok_ = RunDataGenerator((fs::path(path_) / "dat").string());
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(path_, ec);
    }
    bool ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

// Per-frame times and allocations of one measured stretch.
struct Samples {
    std::vector<double> ms;
    std::vector<long> allocs;
    void Reserve(size_t n) {
        ms.reserve(n);
        allocs.reserve(n);
    }
};

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(q * (v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void Report(const char* name, const Samples& s) {
    long total = 0, most = 0;
    for (long a : s.allocs) {
        total += a;
        most = std::max(most, a);
    }
    std::printf("%s frames %zu median_ms %.4f p99_ms %.4f max_ms %.4f allocs_per_frame %.3f max_allocs %ld\n", name,
                s.ms.size(), Quantile(s.ms, 0.5), Quantile(s.ms, 0.99), Quantile(s.ms, 1.0),
                s.ms.empty() ? 0.0 : static_cast<double>(total) / s.ms.size(), most);
}

// The part of EndFrame a player waits for, without its pacing.
void Present() {
    PumpWindowMessages();
    PresentScreen();
    SelectDrawTarget(-2);
    ClearScreen();
}

// The start-up as the game makes it once the question is answered (a window), so that a run under
// a display does not wait for an answer.
bool StartLibrary() {
    SceneId = 0;
    SetWindowTitle("Tolvarin");
    ChangeWindowMode(1);
    SetWindowResizable(1, 1);
    EnableLogFile(0);
    if (InitLibrary() == -1) return false;
    SetScreenMode(640, 480, 32, 60);
    SetColorKey(255, 0, 255);
    return true;
}

bool Boot() {
    if (!StartLibrary()) return false;
    RunFrame();  // the start-up scene: tables, resident pictures, settings
    return true;
}

// A START run of the stage with all five units, through its set-up scene and the title card.
bool StartStage(int16_t stage) {
    ResetForNewGame();
    for (int i = 0; i < kWeaponUnitCount; ++i) {
        PlayerState.weaponOwned[i] = 1;
        PlayerState.weaponLife[i] = PlayerState.weaponMaxLife[i];
    }
    PlayerState.totalMaxLife = TotalMaxLife();
    LoadBoardAssets();
    StageNumber = stage;
    InitStage(stage);
    if (LoadStageMap(stage) != 1) return false;
    LoadMusicSet(stage);
    SceneId = 100;
    for (int i = 0; i < 176; ++i) {
        ClearDrawTarget();
        RunPlayFrame();
    }
    return true;
}

// The fixed direction bits and the default pad buttons of SHOT, JUMP, WEAPON CHANGE, SCREEN SHOT,
// as the options leave them.
constexpr int32_t kBitOfAction[kActionCount] = {1, 3, 2, 0, 4, 5, 6, 7};

void HoldAction(int action, bool held) {
    int32_t& count = ButtonCount[kBitOfAction[action]];
    count = held ? std::min(count + 1, kHoldCountMax) : 0;
}

// The pilot's actions as the pad's hold counts, as ReadPadAndActions would leave them. It swaps
// weapons now and then, so that every unit's shots are drawn.
void PilotControls(Pilot& pilot, int64_t frame) {
    for (int a = 0; a < kActionCount; ++a) ButtonOfAction[a] = kBitOfAction[a];
    PilotActions actions = pilot.Decide();
    actions.held[kActionWeaponChange] = frame % kWeaponChangeFrames == 0;
    for (int a = 0; a < kActionCount; ++a) HoldAction(a, actions.held[a]);
}

// The craft cannot die and time cannot run out: the run goes on through the boss fight.
void KeepAlive() {
    for (int i = 0; i < kWeaponUnitCount; ++i) PlayerState.weaponLife[i] = PlayerState.weaponMaxLife[i];
    if (TimeLeft < 600) TimeLeft = 600;
}

// One busy stage: the pilot fights its way through the stage and the boss fight, and the run
// goes on over the explosions until the scene would move on; every frame drawn and presented.
int RunStage(int16_t stage, int frames) {
    Difficulty = kStageRunDifficulty;
    if (!StartStage(stage)) {
        std::printf("stage%d skipped: its map did not load\n", stage);
        return 0;
    }
    Pilot pilot;
    Samples all, boss;
    all.Reserve(frames);
    boss.Reserve(frames);
    int bossFrom = -1;
    int f = 0;
    for (; f < frames && SceneId == 100; ++f) {
        KeepAlive();
        PilotControls(pilot, f);
        long before = allocationCount;
        counting = true;
        Clock::time_point t0 = Clock::now();
        ClearDrawTarget();
        ClearSoundRequests();
        RunPlayFrame();
        PlayRequestedSounds();
        Present();
        Clock::time_point t1 = Clock::now();
        counting = false;
        all.ms.push_back(Ms(t1 - t0));
        all.allocs.push_back(allocationCount - before);
        if (BossState == 1) {
            if (bossFrom < 0) bossFrom = f;
            boss.ms.push_back(all.ms.back());
            boss.allocs.push_back(all.allocs.back());
        }
    }
    char name[32];
    std::snprintf(name, sizeof name, "stage%d", stage);
    Report(name, all);
    std::snprintf(name, sizeof name, "stage%d_boss", stage);
    Report(name, boss);
    // How far the run got: the frame the boss fight began, and whether the stage was cleared.
    std::printf("stage%d_run boss_from %d cleared %d x %.0f\n", stage, bossFrom, StageCleared, PlayerState.x);
    return 0;
}

// The pools kept full the way play fills them: explosions of every size across the view, their
// debris, smoke and sparks, and bullets of every kind in flight, each frame topped up again.
void TopUpPools(int frame) {
    static const int16_t bulletKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 17, 21, 22, 23, 25};
    int free = 0;
    for (const EffectRecord& e : EffectTable) free += e.state == 0;
    for (int i = 0; free > 40; ++i) {
        const double x = -ScrollX + 40 + (frame * 97 + i * 131) % 560;
        const double y = -ScrollY + 40 + (frame * 61 + i * 71) % 340;
        switch ((frame + i) % 4) {
            case 0: SpawnLargeExplosion(x, y, 1); break;
            case 1: SpawnMediumExplosion(x, y, 1); break;
            case 2: SpawnSmallExplosion(x, y, 1); break;
            default: SpawnSparkBurst(x, y); break;
        }
        free = 0;
        for (const EffectRecord& e : EffectTable) free += e.state == 0;
    }
    for (int i = 0; i < kEnemyBulletCount; ++i) {
        if (EnemyBulletTable[i].state != 0) continue;
        const double x = -ScrollX + 20 + (frame * 37 + i * 53) % 600;
        const double y = -ScrollY + 20 + (frame * 23 + i * 29) % 380;
        SpawnEnemyBullet(bulletKinds[(frame + i) % 16], static_cast<int16_t>((i * 91 + frame * 5) % 1024), 2.0, x, y);
    }
}

int RunPools(int frames) {
    if (!StartStage(1)) return 1;
    Samples s;
    s.Reserve(frames);
    int effects = 0, bullets = 0;
    for (int f = 0; f < frames; ++f) {
        TopUpPools(f);
        for (const EffectRecord& e : EffectTable) effects += e.state != 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) bullets += b.state != 0;
        long before = allocationCount;
        counting = true;
        Clock::time_point t0 = Clock::now();
        ClearDrawTarget();
        ClearSoundRequests();
        RunEnemyBulletStep();
        RunEffectStep();
        DrawGameScene();
        Present();
        Clock::time_point t1 = Clock::now();
        counting = false;
        s.ms.push_back(Ms(t1 - t0));
        s.allocs.push_back(allocationCount - before);
    }
    Report("pools", s);
    std::printf("pools_alive effects %.1f bullets %.1f\n", static_cast<double>(effects) / frames,
                static_cast<double>(bullets) / frames);
    return 0;
}

// Playback that nobody watches: the play update alone, as the replay trace and fast-forward run it,
// over every stage the pilot plays through, boss fights included.
int RunHeadless() {
    Difficulty = kStageRunDifficulty;
    Samples s;
    s.Reserve(60000);
    double measured = 0;
    for (int16_t stage = 1; stage <= 6; ++stage) {
        if (!StartStage(stage)) return 1;
        Pilot pilot;
        for (int f = 0; f < kStageRunFrames && SceneId == 100; ++f) {
            KeepAlive();
            PilotControls(pilot, f);
            long before = allocationCount;
            counting = true;
            Clock::time_point t0 = Clock::now();
            FrameSkip = 1;
            ClearDrawTarget();
            ClearSoundRequests();
            RunPlayFrame();
            Clock::time_point t1 = Clock::now();
            counting = false;
            s.ms.push_back(Ms(t1 - t0));
            s.allocs.push_back(allocationCount - before);
            measured += s.ms.back();
        }
    }
    Report("headless", s);
    // Over the frames' own time: the pilot's choosing, between frames, is not the game's work.
    std::printf("headless_rate frames_per_s %.0f\n", s.ms.size() / (measured / 1000.0));
    return 0;
}

// The title screen as a player leaves it standing, paced as the game paces it.
int RunTitle(int frames) {
    SceneId = 1;  // past the opening
    for (int f = 0; f < 120; ++f) RunFrame();
    double cpu0 = CpuSeconds();
    Clock::time_point t0 = Clock::now();
    for (int f = 0; f < frames; ++f) RunFrame();
    double wall = Ms(Clock::now() - t0) / 1000.0;
    std::printf("title cpu_percent %.2f scene %d\n", 100.0 * (CpuSeconds() - cpu0) / wall, SceneId);
    return 0;
}

int RunOnce(const std::string& which) {
    // Set up before the clock starts for the start-up case: the data a player already has.
    BenchFolder folder;
    if (!folder.ok()) return 1;
    if (which == "startup") {
        Clock::time_point t0 = Clock::now();
        if (!StartLibrary()) return 1;
        RunFrame();  // loads everything, then presents the first frame
        std::printf("startup first_frame_ms %.2f\n", Ms(Clock::now() - t0));
        ShutDown();
        return 0;
    }
    if (!Boot()) return 1;
    BuildTrigTables();
    int result = 0;
    if (which.rfind("stage", 0) == 0) {
        result = RunStage(static_cast<int16_t>(std::atoi(which.c_str() + 5)), kStageRunFrames);
    } else if (which == "pools") {
        result = RunPools(600);
    } else if (which == "headless") {
        result = RunHeadless();
    } else if (which == "title") {
        result = RunTitle(300);
    } else {
        std::fprintf(stderr, "unknown case %s\n", which.c_str());
        result = 2;
    }
    FreeSceneSets();
    ShutDown();
    return result;
}

// Runs one case in a fresh process and collects its "name key value ..." lines.
std::vector<std::string> RunFresh(const std::string& which) {
    std::vector<std::string> lines;
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return lines;
    std::string command = std::string("'") + self + "' --once " + which + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return lines;
    char line[512];
    while (std::fgets(line, sizeof line, p)) lines.emplace_back(line);
    pclose(p);
    return lines;
}

// min / median / max of every figure over the fresh runs, with the times also as a share of the
// 17 ms frame.
void Summarise(const std::vector<std::vector<std::string>>& runs) {
    std::map<std::string, std::vector<double>> figures;
    std::vector<std::string> order;
    for (const auto& run : runs) {
        for (const std::string& line : run) {
            char name[64];
            int used = 0;
            if (std::sscanf(line.c_str(), "%63s%n", name, &used) != 1) continue;
            const char* rest = line.c_str() + used;
            char key[64];
            double value;
            int n = 0;
            while (std::sscanf(rest, " %63s %lf%n", key, &value, &n) == 2) {
                std::string id = std::string(name) + " " + key;
                if (!figures.count(id)) order.push_back(id);
                figures[id].push_back(value);
                rest += n;
            }
            if (std::strstr(line.c_str(), "skipped")) std::printf("%s", line.c_str());
        }
    }
    for (const std::string& id : order) {
        std::vector<double> v = figures[id];
        std::sort(v.begin(), v.end());
        double lo = v.front(), mid = v[v.size() / 2], hi = v.back();
        std::printf("%-34s %12.4f %12.4f %12.4f", id.c_str(), lo, mid, hi);
        if (id.size() > 3 && id.compare(id.size() - 3, 3, "_ms") == 0)
            std::printf("   = %.3f / %.3f / %.3f of a frame", lo / kFrameMs, mid / kFrameMs, hi / kFrameMs);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless told otherwise: SDL's dummy video and audio.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    showWhere = std::getenv("TOLVARIN_BENCH_WHERE") != nullptr;
    int runs = 5;
    std::vector<std::string> cases;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--once" && i + 1 < argc) return RunOnce(argv[i + 1]);
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            cases.push_back(a);
        }
    }
    if (cases.empty()) cases = {"startup", "title", "headless", "pools", "stage1", "stage2", "stage3",
                                "stage4", "stage5", "stage6"};
    std::printf("%-34s %12s %12s %12s   (%d fresh processes each, video %s)\n", "figure", "min", "median", "max",
                runs, std::getenv("SDL_VIDEODRIVER"));
    for (const std::string& c : cases) {
        std::vector<std::vector<std::string>> results;
        for (int r = 0; r < runs; ++r) results.push_back(RunFresh(c));
        Summarise(results);
        std::fflush(stdout);
    }
    return 0;
}
