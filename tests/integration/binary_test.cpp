// The real program, started as a player would start it, in a folder of its own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "tests/support/work_folder.h"

namespace fs = std::filesystem;

namespace {

// With errorFd, the game's standard error goes there.
pid_t StartGame(const char* display = nullptr, int errorFd = -1) {
    const char* binary = std::getenv("TOLVARIN_BINARY");
    pid_t pid = fork();
    if (pid == 0) {
        if (display) setenv("DISPLAY", display, 1);
        if (errorFd >= 0) dup2(errorFd, 2);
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

// The game holds its folder lock once the platform has started; waiting for it beats a fixed sleep
// on a slow machine.
bool WaitUntilRunning(pid_t pid, int seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const std::string needle = " " + std::to_string(pid) + " ";
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream locks("/proc/locks");
        std::string line;
        while (std::getline(locks, line))
            if (line.find("FLOCK") != std::string::npos && line.find(needle) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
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
    ASSERT_TRUE(WaitUntilRunning(pid, 30));
    // Some frames in: the settings have been read, so the counter is written at the end.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);  // SDL turns it into a close request
    EXPECT_EQ(WaitForExit(pid, 20), 0);
    EXPECT_EQ(FilesUnder(folder.path()), std::set<std::string>{"Option/savess.dat"});
    EXPECT_EQ(folder.Read("Option/savess.dat"), "0\r\n");
}

TEST(BinaryTest, SecondCopyInTheSameFolderIsRefused) {
    WorkFolder folder(/*withData=*/false);
    pid_t first = StartGame();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitUntilRunning(first, 30));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t second = StartGame(nullptr, fds[1]);
    close(fds[1]);
    EXPECT_EQ(WaitForExit(second, 20), 255);  // -1 from the entry point
    std::string said;
    char c;
    while (read(fds[0], &c, 1) == 1) said += c;
    close(fds[0]);
    EXPECT_EQ(said, "tolvarin: this folder is in use by another copy of the game\n");
    kill(first, SIGTERM);
    EXPECT_EQ(WaitForExit(first, 20), 0);
}

// With the headless driver nobody can answer the question, whatever display the machine has:
// the game goes on windowed instead of waiting.
TEST(BinaryTest, HeadlessStartDoesNotWaitForTheQuestion) {
    WorkFolder folder(/*withData=*/false);
    // A real display on which the box could be shown; the server picks a free display number
    // and tells it through a pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t server = fork();
    if (server == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(server, 0);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;

    pid_t pid = StartGame(display.c_str());
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(WaitUntilRunning(pid, 30));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid, 20), 0);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

}  // namespace
