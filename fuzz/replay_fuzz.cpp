// Any bytes as a replay file, and any names in a replay folder: the loader takes a whole replay
// or keeps the buffer, the playback of what it took stays inside the buffer, and the list takes
// only names it can hold.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/replay.h"
#include "frame/replay_list.h"
#include "frame/title_menu.h"
#include "fuzz/fuzz_files.h"
#include "platform/fake/fake_platform.h"

namespace fs = std::filesystem;

namespace {

// Up to eight file names cut from the input at newlines, each made a name a folder can hold.
std::vector<std::string> NamesOf(const uint8_t* data, size_t size) {
    std::vector<std::string> names(1);
    for (size_t i = 0; i < size && i < 512; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n') {
            if (names.size() == 8) break;
            names.emplace_back();
            continue;
        }
        names.back() += c == '/' || c == '\0' ? '_' : c;
    }
    std::vector<std::string> usable;
    for (std::string& n : names) {
        if (n.empty() || n == "." || n == ".." || n.size() > 200) continue;
        usable.push_back(n);
    }
    return usable;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterFuzzFolder({"replay/normal"});
    fake::Reset();
    fake::logging = false;
    // As it stands: refused unless it is exactly a whole replay.
    WriteFuzzFile("replay/normal/as_is.rpy", data, size);
    LoadSavedReplay(1, "as_is.rpy");
    // Cut or padded to the whole size, so that mutated contents reach the playback.
    std::vector<uint8_t> whole(data, data + std::min<size_t>(size, kReplayBufferSize));
    whole.resize(kReplayBufferSize, 0);
    WriteFuzzFile("replay/normal/whole.rpy", whole.data(), whole.size());
    if (LoadSavedReplay(1, "whole.rpy")) {
        // Played back from the start, past its end and from a frame counter gone wrong.
        MenuCursor[0] = kPlayReplay;
        SceneId = 100;
        for (int32_t frame : {-1, 0, 1, 2, 3, 100, kReplayBufferSize - 1, kReplayBufferSize, kReplayBufferSize + 1}) {
            ReplayFrame = frame;
            ReadKeyboard();
            ReadPadAndActions();
            ReplayControls();
        }
        for (ReplayFrame = 0; ReplayFrame < static_cast<int32_t>(std::min<size_t>(size, 4096)); ++ReplayFrame) {
            ReadKeyboard();
            ReadPadAndActions();
        }
    }
    fs::remove("replay/normal/as_is.rpy");
    fs::remove("replay/normal/whole.rpy");

    std::vector<std::string> names = NamesOf(data, size);
    for (const std::string& n : names) WriteFuzzFile(("replay/normal/" + n).c_str(), data, 0);
    ScanReplays(1);
    for (int32_t row = -1; row <= ReplayCount; ++row) FindReplayNode(row);
    ClearReplayList();
    for (const std::string& n : names) fs::remove("replay/normal/" + n);
    return 0;
}
