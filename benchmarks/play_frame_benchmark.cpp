// One whole play frame, the update of play and the drawing of the scene into the back buffer,
// on a generated stage with the craft driving through it. Presenting and the 17 ms pacing are
// left out: what counts is how much of the frame's time play itself takes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "field/player.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/sound.h"
#include "platform/window.h"
#include "tools/datagen/generator.h"

namespace fs = std::filesystem;

// Every C++ allocation is counted, so the benchmark can show that play allocates nothing.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacement new takes from malloc, so its delete gives back to free; GCC cannot tell the
// replaced operators from the standard ones here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// A folder of its own with the generated data, entered for the whole run.
class BenchFolder {
public:
    BenchFolder() {
        std::string tmpl = (fs::temp_directory_path() / "tolvarin-bench-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
        fs::current_path(path_);
        ok_ = GenerateDataTree((fs::path(path_) / "dat").string());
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

// A START run of stage 1 with all five units, past the title card, as scene 99 leaves it.
bool StartStage(int16_t stage) {
    ResetForNewGame();
    for (int i = 0; i < kWeaponUnitCount; ++i) {
        PlayerState.weaponOwned[i] = 1;
        PlayerState.weaponLife[i] = PlayerState.weaponMaxLife[i];
    }
    PlayerState.totalMaxLife = TotalMaxLife();
    StageNumber = stage;
    InitStage(stage);
    if (LoadStageMap(stage) != 1) return false;
    SceneId = 100;
    // Through the title card and the opening curtain, so every frame draws the whole play field.
    for (int i = 0; i < 180; ++i) RunPlayFrame();
    return true;
}

// Driving right and jumping every second: a frame of every kind of movement, scrolling all the way.
void ScriptControls(int64_t frame) {
    const int32_t bits[kActionCount] = {1, 3, 2, 0, 4, 5, 6, 7};
    for (int a = 0; a < kActionCount; ++a) ButtonOfAction[a] = bits[a];
    ButtonCount[bits[kActionRight]] = static_cast<int32_t>(frame % 9999) + 1;
    ButtonCount[bits[kActionJump]] = frame % 60 < 25 ? static_cast<int32_t>(frame % 60) + 1 : 0;
    ButtonCount[bits[kActionShot]] = static_cast<int32_t>(frame % 9999) + 1;
}

void BM_PlayFrame(benchmark::State& state) {
    BenchFolder folder;
    if (!folder.ok() || !StartUp()) {
        state.SkipWithError("no generated data or no platform");
        return;
    }
    BuildTrigTables();
    LoadCommonAssets();
    if (!StartStage(1)) {
        state.SkipWithError("stage 1 did not load");
        ShutDown();
        return;
    }
    int64_t frame = 0;
    int64_t restarts = 0;
    long allocationsBefore = allocations.load();
    for (auto _ : state) {
        ScriptControls(frame++);
        ClearDrawTarget();
        ClearSoundRequests();
        RunPlayFrame();
        // Back to the start once the craft is gone or at the stage's end; not part of the frame.
        if (TotalLife() <= 0 || PlayerState.x > (MapWidth - 12) * 40 || SceneId != 100) {
            state.PauseTiming();
            long during = allocations.load();
            StartStage(1);
            ++restarts;
            allocationsBefore += allocations.load() - during;
            state.ResumeTiming();
        }
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(frame));
    state.counters["restarts"] = benchmark::Counter(static_cast<double>(restarts));
    FreeSceneSets();
    ShutDown();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless: SDL's dummy video and audio and its software renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
