// Any bytes as the opening, ending or story-demo script: the text-file reader and the three
// script players behind it must stay inside their buffers and come to an end.
#include <cstddef>
#include <cstdint>

#include "frame/cutscenes.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/run_flow.h"
#include "frame/scene_sets.h"
#include "frame/story_demo.h"
#include "fuzz/fuzz_files.h"
#include "platform/fake/fake_platform.h"
#include "platform/textfile.h"

namespace {

// Frames a script may run before the fuzzer moves on; a script that waits is no fault.
constexpr int kFrames = 240;

void Play(int32_t scene, void (*update)(), void (*draw)()) {
    SceneId = scene;
    SceneFrame = 0;
    for (int f = 0; f < kFrames && SceneId == scene; ++f) {
        update();
        draw();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterFuzzFolder({"dat/img/op", "dat/img/ed", "dat/img/demo"});
    fake::Reset();
    fake::logging = false;
    WriteFuzzFile("dat/img/op/op.txt", data, size);
    WriteFuzzFile("dat/img/ed/ed.txt", data, size);
    WriteFuzzFile("dat/img/demo/demo1_0.txt", data, size);

    LoadOpeningAssets();
    Play(2001, UpdateOpening, DrawOpening);
    FreeOpeningAssets();

    LoadEndingAssets();
    Play(3001, UpdateEnding, DrawEnding);
    FreeEndingAssets();

    StageNumber = 1;
    WeaponCombo = 0;
    LoadDemoAssets();
    Play(5001, UpdateStoryDemo, DrawDemoScene);
    FreeDemoAssets();

    // The reader alone, in pieces of every size the game could ask for.
    int handle = OpenReadFile("dat/img/op/op.txt", 0);
    char buffer[64];
    for (int piece = 2; handle != 0 && piece <= 64; piece += 13) {
        while (ReadTextLine(buffer, piece, handle) >= 0) {
        }
        CloseReadFile(handle);
        handle = OpenReadFile("dat/img/op/op.txt", 0);
    }
    if (handle != 0) CloseReadFile(handle);
    return 0;
}
