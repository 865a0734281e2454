/*
 * Writes small files into a WorkFolder, opens them by the same relative names, and checks byte for
 * byte what ReadTextLine hands back. The table of cases goes through ReadAll, which collects
 * pieces until a negative length marks the end. The other tests drive handles directly: reads past
 * the end, closed and zero handles, names that cannot be opened, names in another case, two files
 * read in turn, and very small buffers. OpenReadFile gives 0 on failure, and a handle is good only
 * until CloseReadFile.
 */
#include "platform/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/work_folder.h"

namespace {

// Every line ReadTextLine gives for a file's bytes, until it reports the end.
std::vector<std::string> ReadAll(const std::string& bytes) {
    WorkFolder folder;
    folder.Write("script.txt", bytes);
    int handle = OpenReadFile("script.txt", 0);
    // Not an ASSERT, because GoogleTest's fatal assertions need a function returning void. With
    // handle 0 the first read gives -1, so the loop ends at once and the list comes back empty.
    EXPECT_NE(handle, 0);
    std::vector<std::string> lines;
    char buffer[64];
    // The bound turns a reader that never reports its end into a failed comparison instead of a
    // hang. The longest cases need only four pieces.
    for (int guard = 0; guard < 100; ++guard) {
        int n = ReadTextLine(buffer, 64, handle);
        if (n < 0) break;
        EXPECT_EQ(static_cast<size_t>(n), std::string(buffer).size()) << "length counts the bytes before the zero";
        lines.emplace_back(buffer, static_cast<size_t>(n));
    }
    EXPECT_EQ(CloseReadFile(handle), 0);
    return lines;
}

// One row of the table: the file's raw bytes and the pieces expected from a 64-byte buffer. The
// name becomes part of the test's name, so it must be unique and made of letters and digits.
struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in LineCase's namespace.
// Failures then show the case's name.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ReadTextLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadTextLineTest, CutsTheFileIntoItsLines) { EXPECT_EQ(ReadAll(GetParam().bytes), GetParam().lines); }

// A 64-byte buffer holds 63 bytes and the closing zero, so these lengths lie just under, at and
// just over the limit: k64 comes back as 63 bytes and then one.
const std::string k62(62, 'a');
const std::string k63(63, 'b');
const std::string k64(64, 'c');
// Shift-JIS "あ" (a lead byte and its trail) and a half-width katakana, which is one byte.
const std::string kA = "\x82\xa0";
// As the 63rd byte this one completes the piece, where a lead byte in the same place is held back
// for the next.
const std::string kKana = "\xb1";

// Only CR LF ends a line, and one right after a full piece is taken with it: 63 bytes and CR LF
// give one line, with no empty one behind. A piece never parts a double-byte character: after 62
// bytes a lead byte would be the 63rd, so the piece stops at 62 and the pair opens the next, while
// after 61 the pair just fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextLineTest,
    ::testing::Values(
        LineCase{"CrLf", "one\r\ntwo\r\n\r\nfour\r\n", {"one", "two", "", "four"}},
        LineCase{"LoneLfStays", "a\nb\r\nc", {"a\nb", "c"}},
        LineCase{"LoneCrStays", "a\rb\r\n\r", {"a\rb", "\r"}},
        LineCase{"NoFinalCrLf", "last", {"last"}},
        LineCase{"EmptyFile", "", {}},
        LineCase{"Exactly62", k62 + "\r\nx\r\n", {k62, "x"}},
        LineCase{"Exactly63IsOneLine", k63 + "\r\nx\r\n", {k63, "x"}},
        LineCase{"Exactly63AtTheEnd", k63, {k63}},
        LineCase{"SixtyFourSplits", k64 + "\r\n", {k64.substr(0, 63), "c"}},
        LineCase{"LongLineInThreePieces", std::string(130, 'd') + "\r\ne",
                 {std::string(63, 'd'), std::string(63, 'd'), "dddd", "e"}},
        LineCase{"LeadByteAtTheSplitWaits", k62 + kA + "z\r\n", {k62, kA + "z"}},
        LineCase{"DoubleByteEndingThePiece", std::string(61, 'a') + kA + "z\r\n", {std::string(61, 'a') + kA, "z"}},
        LineCase{"SingleByteKanaAtTheSplit", k62 + kKana + "z\r\n", {k62 + kKana, "z"}},
        LineCase{"TrailByteThatLooksLikeLf", kA.substr(0, 1) + "\n" + "q\r\n", {"\x82\nq"}},
        LineCase{"CrLfAfterALeadByteStillEnds", "x\x82\r\ny\r\n", {"x\x82", "y"}},
        LineCase{"LeadByteAtTheEndOfTheFile", "x\x82", {"x\x82"}},
        // The last lead bytes of the range, and the first byte past it, which stands alone.
        LineCase{"LeadByteF0AtTheSplitWaits", k62 + "\xf0\x40z\r\n", {k62, "\xf0\x40z"}},
        LineCase{"LeadByteFCAtTheSplitWaits", k62 + "\xfc\x40z\r\n", {k62, "\xfc\x40z"}},
        LineCase{"ByteFDIsNoLeadByte", k62 + "\xfdz\r\n", {k62 + "\xfd", "z"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(ReadTextLineEnd, LeavesTheBufferUntouched) {
    WorkFolder folder;
    folder.Write("one.txt", "1\r\n");
    int handle = OpenReadFile("one.txt", 0);
    ASSERT_NE(handle, 0);
    char buffer[64] = "kept";
    EXPECT_EQ(ReadTextLine(buffer, 64, handle), 1);
    // The successful read left "1" in the buffer, so the marker is put back before the reads at
    // the end, which must not touch it.
    std::strcpy(buffer, "kept");
    EXPECT_EQ(ReadTextLine(buffer, 64, handle), -1);
    EXPECT_EQ(ReadTextLine(buffer, 64, handle), -1);
    EXPECT_STREQ(buffer, "kept");
    CloseReadFile(handle);
}

TEST(ReadTextLineEnd, HandleZeroAndClosedHandlesReadNothing) {
    WorkFolder folder;
    char buffer[64] = "kept";
    EXPECT_EQ(ReadTextLine(buffer, 64, 0), -1);
    EXPECT_EQ(CloseReadFile(0), -1);
    folder.Write("one.txt", "1\r\n");
    int handle = OpenReadFile("one.txt", 0);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(CloseReadFile(handle), 0);
    // The handle is not zero and was good a moment ago, so -1 here shows that closing is what ends
    // it.
    EXPECT_EQ(ReadTextLine(buffer, 64, handle), -1);
    EXPECT_EQ(CloseReadFile(handle), -1);
    EXPECT_STREQ(buffer, "kept");
}

// Nothing but a regular file is read, a FIFO under the name never waited on, and each file
// refused is named once on standard error.
TEST(OpenReadFile, MissingFileFolderOrFifoGivesZeroAndSaysWhy) {
    WorkFolder folder;
    // Writing this file also makes the folder for the FIFO, since mkfifo creates no parent
    // folders.
    folder.Write("dat/img/ed/keep", "");
    ASSERT_EQ(mkfifo("dat/img/ed/ed.txt", 0644), 0);
    testing::internal::CaptureStderr();
    // The second round is refused just as the first but must add nothing to standard error. A null
    // name gives 0 without a message in either round.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(OpenReadFile("dat/img/op/op.txt", 0), 0);
        EXPECT_EQ(OpenReadFile("Option", 0), 0);
        EXPECT_EQ(OpenReadFile("dat/img/ed/ed.txt", 0), 0);
        EXPECT_EQ(OpenReadFile(nullptr, 0), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tolvarin: dat/img/op/op.txt: not found\n"
              "tolvarin: Option: not a regular file\n"
              "tolvarin: dat/img/ed/ed.txt: not a regular file\n");
}

TEST(OpenReadFile, NamesAreFoundWhateverTheirCase) {
    WorkFolder folder;
    folder.Write("dat/IMG/Op/OP.TXT", "found\r\n");
    int handle = OpenReadFile("dat/img/op/op.txt", 0);
    ASSERT_NE(handle, 0);
    char buffer[64];
    EXPECT_EQ(ReadTextLine(buffer, 64, handle), 5);
    CloseReadFile(handle);
}

TEST(OpenReadFile, FilesReadIndependently) {
    WorkFolder folder;
    folder.Write("a.txt", "a1\r\na2\r\n");
    folder.Write("b.txt", "b1\r\n");
    int a = OpenReadFile("a.txt", 0);
    int b = OpenReadFile("b.txt", 0);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_NE(a, b);
    char buffer[64];
    ASSERT_EQ(ReadTextLine(buffer, 64, a), 2);
    EXPECT_STREQ(buffer, "a1");
    ASSERT_EQ(ReadTextLine(buffer, 64, b), 2);
    EXPECT_STREQ(buffer, "b1");
    // Reading from b in between must not move a's position, so this gives a's second line.
    ASSERT_EQ(ReadTextLine(buffer, 64, a), 2);
    EXPECT_STREQ(buffer, "a2");
    CloseReadFile(a);
    CloseReadFile(b);
}

TEST(ReadTextLine, SmallerBufferCutsSmallerPieces) {
    WorkFolder folder;
    folder.Write("s.txt", "abcdef\r\n");
    int handle = OpenReadFile("s.txt", 0);
    char buffer[4];
    // Four bytes hold three and the zero, so "abcdef" comes as "abc" and "def". The CR LF goes
    // with the second piece, and the next read is the end, not an empty line.
    ASSERT_EQ(ReadTextLine(buffer, 4, handle), 3);
    EXPECT_STREQ(buffer, "abc");
    ASSERT_EQ(ReadTextLine(buffer, 4, handle), 3);
    EXPECT_STREQ(buffer, "def");
    EXPECT_EQ(ReadTextLine(buffer, 4, handle), -1);
    EXPECT_EQ(ReadTextLine(buffer, 1, handle), -1);
    CloseReadFile(handle);
    // Room for one byte: a double-byte character comes a byte at a time rather than never.
    folder.Write("k.txt", "\x82\xa0\r\n");
    handle = OpenReadFile("k.txt", 0);
    ASSERT_EQ(ReadTextLine(buffer, 2, handle), 1);
    EXPECT_EQ(buffer[0], '\x82');
    ASSERT_EQ(ReadTextLine(buffer, 2, handle), 1);
    EXPECT_EQ(buffer[0], '\xa0');
    EXPECT_EQ(ReadTextLine(buffer, 2, handle), -1);
    CloseReadFile(handle);
}

}  // namespace
