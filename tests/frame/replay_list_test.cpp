/*
 * Checks the linked list of replay files and the folder scan that fills it. The first tests append
 * nodes to a list of their own, while the scan tests create files under replay, call ScanReplays
 * with a difficulty number and walk the global ReplayList. A scan filters by name, type and size,
 * sorts, cuts the result to the limit and numbers the rows. Because that list is global, the scan
 * fixture clears it after each test.
 */
#include "frame/replay_list.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/replay.h"
#include "tests/support/work_folder.h"

namespace fs = std::filesystem;

namespace {

// Copies the names out of the nodes, so the result stays usable after a later scan replaces the
// list.
std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (ReplayNode* n = ReplayList.head; n; n = n->next) names.push_back(n->name);
    return names;
}

// A replay-sized file without writing its bytes: the listing looks at the size only.
void MakeReplay(const fs::path& path, uintmax_t size = kReplayBufferSize) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_NE(f, nullptr) << path;
    std::fclose(f);
    fs::resize_file(path, size);
}

TEST(ReplayListTest, AppendLinksNodesInOrderAndClearEmpties) {
    ReplayFileList list;
    EXPECT_EQ(list.head, nullptr);
    ReplayNode* a = AppendReplay(list, "a.rpy", 0);
    ReplayNode* b = AppendReplay(list, "b.rpy", 1);
    ReplayNode* c = AppendReplay(list, "c.rpy", 2);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(list.head, a);
    EXPECT_EQ(list.tail, c);
    EXPECT_EQ(a->prev, nullptr);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(c->prev, b);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_STREQ(b->name, "b.rpy");
    EXPECT_EQ(c->index, 2);
    // Both ends must be reset; a tail left behind would make the next append link to an old node.
    list.ReplayListDestroy();
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

TEST(ReplayListTest, NameLongerThanTheNodeIsCutAndTerminated) {
    ReplayFileList list;
    // At 150 characters the name exceeds the node's array, whose last place is kept for the
    // terminator.
    std::string longName(150, 'x');
    ReplayNode* node = AppendReplay(list, longName.c_str(), 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(std::string(node->name), std::string(kReplayNameSize - 1, 'x'));
}

class ScanReplaysTest : public ::testing::Test {
protected:
    void TearDown() override { ClearReplayList(); }
    WorkFolder folder_;
    fs::path normal_ = fs::path("replay") / "normal";
};

TEST_F(ScanReplaysTest, TakesOnlyReplaySizedRegularFilesWithFittingNames) {
    MakeReplay(normal_ / ".rpy");                              // 4 characters: the shortest name
    MakeReplay(normal_ / (std::string(24, 'a') + ".rpy"));     // 28
    MakeReplay(normal_ / (std::string(25, 'b') + ".rpy"));     // 29: too long
    MakeReplay(normal_ / "UPPER.RPY");                         // the suffix in any case
    MakeReplay(normal_ / "notes.txt");
    MakeReplay(normal_ / "short.rpy", kReplayBufferSize - 1);
    MakeReplay(normal_ / "long.rpy", kReplayBufferSize + 1);
    MakeReplay(normal_ / "empty.rpy", 0);
    fs::create_directory(normal_ / "folder.rpy");
    ASSERT_EQ(mkfifo((normal_ / "pipe.rpy").c_str(), 0600), 0);
    // A link's target is looked up beside the link, so this one leads nowhere and has no size to
    // match.
    fs::create_symlink("missing.rpy", normal_ / "dangling.rpy");
    fs::create_symlink(".rpy", normal_ / "link.rpy");          // a link to a replay is one

    int32_t count = ScanReplays(1);
    // Ignoring case puts UPPER.RPY last; in plain byte order its capital U would come before the
    // lower-case names.
    const std::vector<std::string> expected = {".rpy", std::string(24, 'a') + ".rpy", "link.rpy", "UPPER.RPY"};
    EXPECT_EQ(ListedNames(), expected);
    EXPECT_EQ(count, 4);
    int32_t row = 0;
    for (ReplayNode* n = ReplayList.head; n; n = n->next) EXPECT_EQ(n->index, row++);
}

TEST_F(ScanReplaysTest, SortsWithoutRegardToCaseAndCutsAtAThousand) {
    // 1200 files are made from the highest number down, with the capital on odd numbers, so
    // neither creation order nor a case-sensitive sort gives the expected list.
    for (int i = 1199; i >= 0; --i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%09d.rpy", (i % 2) ? "Normal" : "normal", i);
        MakeReplay(normal_ / name);
    }
    EXPECT_EQ(ScanReplays(1), kReplayListMax);
    std::vector<std::string> names = ListedNames();
    ASSERT_EQ(names.size(), 1000u);
    EXPECT_EQ(names.front(), "normal_000000000.rpy");
    EXPECT_EQ(names[1], "Normal_000000001.rpy");
    // The cut comes after the sort: numbers 1000 to 1199 are dropped, whatever order the folder
    // returned them in.
    EXPECT_EQ(names.back(), "Normal_000000999.rpy");
    EXPECT_EQ(FindReplayNode(999)->name, names.back());
    // Rows count from 0, so 999 is the last of a thousand and the next one has no node.
    EXPECT_EQ(FindReplayNode(1000), nullptr);
}

TEST_F(ScanReplaysTest, EachDifficultyListsItsOwnFolder) {
    MakeReplay(fs::path("replay") / "easy" / "easy_000000100.rpy");
    MakeReplay(fs::path("replay") / "super" / "super_000000200.rpy");
    EXPECT_EQ(ScanReplays(0), 1);
    EXPECT_STREQ(ReplayList.head->name, "easy_000000100.rpy");
    // A new scan replaces the list.
    EXPECT_EQ(ScanReplays(3), 1);
    EXPECT_STREQ(ReplayList.head->name, "super_000000200.rpy");
    // One node at both ends shows that nothing of the easy list remains.
    EXPECT_EQ(ReplayList.head, ReplayList.tail);
}

TEST_F(ScanReplaysTest, MissingFolderOrDifficultyListsNothing) {
    MakeReplay(normal_ / "normal_000000001.rpy");
    // Fills the list first, so that finding it empty afterwards proves the failed scan cleared it.
    ScanReplays(1);
    fs::remove_all(fs::path("replay") / "hard");
    EXPECT_EQ(ScanReplays(2), 0);
    EXPECT_EQ(ReplayList.head, nullptr);
    EXPECT_EQ(ScanReplays(4), 0);
    EXPECT_EQ(ScanReplays(-1), 0);
    EXPECT_EQ(ReplayList.head, nullptr);
}

}  // namespace
