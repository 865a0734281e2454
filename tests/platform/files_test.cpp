// Finding data whose spelling differs in case from the game's, and writing files whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/failing_writes.h"
#include "tests/support/work_folder.h"

namespace {

TEST(FindDataFileTest, ResolvesOneComponentAtATime) {
    WorkFolder folder(false, false);
    folder.Write("Dat/Img/Bullet/B3.PNG", "x");
    folder.Write("dat2/exact.bmp", "x");
    folder.Write("same/a.bmp", "lower");
    folder.Write("same/A.bmp", "upper");
    folder.Write("same/B.BMP", "x");
    folder.Write("same/b.Bmp", "x");
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"Dat/Img/Bullet/B3.PNG", "Dat/Img/Bullet/B3.PNG"},
        {"dat/img/bullet/b3.png", "Dat/Img/Bullet/B3.PNG"},
        {"DAT/IMG/BULLET/b3.png", "Dat/Img/Bullet/B3.PNG"},
        {"dat2/exact.bmp", "dat2/exact.bmp"},
        {"dat//img/./bullet/b3.png", "Dat/Img/./Bullet/B3.PNG"},
        // An exact spelling wins over its case twins; among twins the choice is fixed.
        {"same/A.bmp", "same/A.bmp"},
        {"same/b.bmp", "same/B.BMP"},
        // Nothing matches: the path comes back as asked, and opening it fails as usual.
        {"dat/img/bullet/b4.png", "dat/img/bullet/b4.png"},
        {"nowhere/x.bmp", "nowhere/x.bmp"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FindDataFile(c.asked), c.found) << c.asked;
    EXPECT_EQ(FindDataFile(nullptr), "");
    std::string absolute = folder.path() + "/dat/IMG/bullet/b3.png";
    EXPECT_EQ(FindDataFile(absolute.c_str()), folder.path() + "/Dat/Img/Bullet/B3.PNG");
}

}  // namespace

namespace {

// Names in the folder apart from the dot entries, so that a left temporary file shows.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFileWholeTest, AFailedWriteKeepsTheOldContentOrLeavesNoFile) {
    WorkFolder folder(false, false);
    folder.Write("d/kept.dat", "41\r\n");
    {
        FailingWrites full;
        EXPECT_FALSE(WriteFileWhole("d/kept.dat", "42\r\n", 4, /*replace=*/true));
        EXPECT_FALSE(WriteFileWhole("d/new.dat", "42\r\n", 4, /*replace=*/true));
        EXPECT_FALSE(WriteFileWhole("d/once.rpy", "run", 3, /*replace=*/false));
    }
    EXPECT_EQ(folder.Read("d/kept.dat"), "41\r\n");
    EXPECT_EQ(Entries("d"), std::vector<std::string>{"kept.dat"});

    EXPECT_TRUE(WriteFileWhole("d/kept.dat", "42\r\n", 4, /*replace=*/true));
    EXPECT_EQ(folder.Read("d/kept.dat"), "42\r\n");
    EXPECT_TRUE(WriteFileWhole("d/once.rpy", "run", 3, /*replace=*/false));
    EXPECT_EQ(folder.Read("d/once.rpy"), "run");
    EXPECT_EQ(Entries("d"), (std::vector<std::string>{"kept.dat", "once.rpy"}));
}

TEST(WriteFileWholeTest, WhatANameAlreadyHoldsDecidesTheWrite) {
    WorkFolder folder(false, false);
    folder.Write("d/taken.rpy", "first");
    folder.Write("d/real.dat", "old");
    std::filesystem::create_symlink("real.dat", "d/link.dat");
    std::filesystem::create_directory("d/folder.dat");
    ASSERT_EQ(mkfifo("d/fifo.dat", 0600), 0);
    // Never over an earlier file.
    errno = 0;
    EXPECT_FALSE(WriteFileWhole("d/taken.rpy", "second", 6, /*replace=*/false));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(folder.Read("d/taken.rpy"), "first");
    // A link to a file: the file takes the content and the link stays a link.
    EXPECT_TRUE(WriteFileWhole("d/link.dat", "new", 3, /*replace=*/true));
    EXPECT_EQ(folder.Read("d/real.dat"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink("d/link.dat"));
    // A folder or a FIFO is left as it is, and the call does not wait on the FIFO.
    EXPECT_FALSE(WriteFileWhole("d/folder.dat", "x", 1, /*replace=*/true));
    EXPECT_FALSE(WriteFileWhole("d/fifo.dat", "x", 1, /*replace=*/true));
    EXPECT_TRUE(std::filesystem::is_directory("d/folder.dat"));
    EXPECT_TRUE(std::filesystem::is_fifo("d/fifo.dat"));
    // No folder to write in.
    EXPECT_FALSE(WriteFileWhole("nowhere/x.dat", "x", 1, /*replace=*/true));
    EXPECT_EQ(Entries("d"), (std::vector<std::string>{"fifo.dat", "folder.dat", "link.dat", "real.dat", "taken.rpy"}));
}

}  // namespace
