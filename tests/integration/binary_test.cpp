// The real program, started as a player would start it, in a folder of its own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "tests/support/work_folder.h"

namespace fs = std::filesystem;

namespace {

pid_t StartGame() {
    const char* binary = std::getenv("TOLVARIN_BINARY");
    pid_t pid = fork();
    if (pid == 0) {
        unsetenv("DISPLAY");
        execl(binary, binary, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The exit status, or -1 when it did not end within the time.
int WaitForExit(pid_t pid, int seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

std::set<std::string> FilesUnder(const std::string& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(fs::relative(e.path(), root).string());
    return out;
}

TEST(BinaryTest, RunsUntilAskedToCloseAndWritesOnlyItsCounter) {
    WorkFolder folder(/*withData=*/false);
    fs::create_directory("dat");
    pid_t pid = StartGame();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);  // SDL turns it into a close request
    EXPECT_EQ(WaitForExit(pid, 20), 0);
    for (const std::string& f : FilesUnder(folder.path())) EXPECT_EQ(f, "Option/savess.dat");
}

TEST(BinaryTest, SecondCopyInTheSameFolderIsRefused) {
    WorkFolder folder(/*withData=*/false);
    pid_t first = StartGame();
    ASSERT_GT(first, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    pid_t second = StartGame();
    EXPECT_EQ(WaitForExit(second, 20), 255);  // -1 from the entry point
    kill(first, SIGTERM);
    EXPECT_EQ(WaitForExit(first, 20), 0);
}

}  // namespace
