// Damaged data on the real backend: the program says which file it could not use and why, and a
// stage map it cannot read ends it the orderly way with a failure status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "tests/support/work_folder.h"
#include "tools/toolkit/file_io.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMap = "dat/img/map/stage1/map1.fmf";

TEST(DamagedDataTest, AStageMapThatCannotBeReadEndsTheProgramWithAReason) {
    struct Case {
        const char* name;
        void (*damage)();
        const char* said;
    } cases[] = {
        {"missing", [] { fs::remove(kMap); }, "not found"},
        {"cut short", [] { fs::resize_file(kMap, fs::file_size(kMap) / 2); }, "cut short"},
        {"bad header", [] { WriteFileText(kMap, std::string(64, 'x')); }, "not an FMF map"},
        {"FIFO", [] { fs::remove(kMap); mkfifo(kMap, 0644); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        WorkFolder folder(/*withData=*/false);
        fs::copy(GeneratedDataDir(), "dat", fs::copy_options::recursive);
        c.damage();
        ExitStatus = 0;
        ASSERT_TRUE(StartUp());
        ASSERT_TRUE(RunFrame());  // the start-up scene
        StageNumber = 1;
        SceneId = 99;
        testing::internal::CaptureStderr();
        bool goesOn = RunFrame();
        std::string said = testing::internal::GetCapturedStderr();
        ShutDown();
        EXPECT_FALSE(goesOn) << c.name;
        EXPECT_EQ(ExitStatus, 1) << c.name;
        EXPECT_EQ(said, std::string("tolvarin: ") + kMap + ": " + c.said + "\n") << c.name;
        // Shut down as any end is: the settings are written back.
        EXPECT_TRUE(folder.Exists("Option/savess.dat")) << c.name;
    }
}

}  // namespace
