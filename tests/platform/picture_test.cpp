// Loading pictures, cutting sheets and the life of handles, checked by drawing them.
#include <sys/stat.h>

#include <set>

#include "tests/platform/screen_fixture.h"
#include "tools/toolkit/file_io.h"

namespace {

using PictureTest = ScreenTest;

// Both file formats decode to the same pixels and keep magenta as the key.
class FormatTest : public ScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    // The suite's parameter picks the file format: true writes a PNG, false a BMP.
    int Load(const RgbImage& image) { return GetParam() ? LoadPng(image) : LoadBmp(image); }
};

// Drawing at (3, 4) with two different rows shows up swapped axes, a lost offset or an upside-down
// picture. The single pixel has three different channel values, so exchanging red and blue cannot
// pass.
TEST_P(FormatTest, DecodesEveryPixelInPlace) {
    int h = Load(Picture({"rgbw", "ycmk"}));
    ASSERT_GT(h, 0);
    DrawImage(3, 4, h, 0);
    EXPECT_EQ(Row(3, 4, 4), "rgbw");
    EXPECT_EQ(Row(3, 5, 4), "ycmk");
    RgbImage grey(1, 1, 17, 130, 201);
    DrawImage(0, 0, Load(grey), 0);
    EXPECT_EQ(Pixel(0, 0), (Rgb{17, 130, 201}));
}

// With 1 as the last argument the magenta pixels are skipped and the green behind them stays, so
// "mrm" reads back as "grg". With 0 they are drawn like any other colour.
TEST_P(FormatTest, MagentaIsTheKeyOnlyWhenAsked) {
    int h = Load(Picture({"mrm"}));
    Fill(Palette('g'));
    DrawImage(0, 0, h, 1);
    DrawImage(0, 1, h, 0);
    EXPECT_EQ(Row(0, 0, 3), "grg");
    EXPECT_EQ(Row(0, 1, 3), "mrm");
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Png" : "Bmp"; });

// The files fail at different points: not there, no known format, or a good beginning with pixel
// data missing. The folder and the pipe exist but hold no file data. Opening a pipe that has no
// writer normally blocks, so a loader that simply opened it would hang this test instead of
// failing it.
TEST_F(PictureTest, UnreadableFilesGiveMinusOne) {
    EXPECT_EQ(LoadImageFile("missing.bmp", 0), -1);
    WriteFileText("text.bmp", "not a picture at all, just some words");
    EXPECT_EQ(LoadImageFile("text.bmp", 0), -1);
    std::vector<uint8_t> png = EncodePng(RgbImage(8, 8, 1, 2, 3));
    png.resize(png.size() / 2);
    WriteFileBytes("cut.png", png);
    EXPECT_EQ(LoadImageFile("cut.png", 0), -1);
    std::vector<uint8_t> bmp = EncodeBmp(RgbImage(8, 8, 1, 2, 3));
    bmp.resize(60);
    WriteFileBytes("cut.bmp", bmp);
    EXPECT_EQ(LoadImageFile("cut.bmp", 0), -1);
    mkdir("folder.png", 0755);
    EXPECT_EQ(LoadImageFile("folder.png", 0), -1);
    mkfifo("pipe.bmp", 0644);
    EXPECT_EQ(LoadImageFile("pipe.bmp", 0), -1);
    EXPECT_EQ(LoadImageFile(nullptr, 0), -1);
}

TEST_F(PictureTest, FormatIsTakenFromTheContentsNotTheName) {
    WritePng("really_png.bmp", Picture({"rg"}));
    int h = LoadImageFile("really_png.bmp", 0);
    DrawImage(0, 0, h, 0);
    EXPECT_EQ(Row(0, 0, 2), "rg");
}

// Six 2 x 2 cells, 3 across and 2 down, each one colour.
RgbImage Sheet() {
    return ScreenTest::Picture({"rrggbb", "rrggbb", "wwyycc", "wwyycc"});
}

// Gives one letter for each cell. The background (1, 2, 3) is no palette colour, so a cell that
// draws nothing reads as '?'. Pixel (1, 1) is the last one of a 2 x 2 cell and (2, 1) lies just
// beyond it; if that one was painted too, a '!' follows the letter and the comparison fails.
std::string DrawCells(const int* cells, int n) {
    std::string seen;
    for (int k = 0; k < n; ++k) {
        ScreenTest::Fill(Rgb{1, 2, 3});
        DrawImage(0, 0, cells[k], 0);
        seen += ScreenTest::Letter(ScreenTest::Pixel(1, 1));
        // Exactly one cell's size.
        if (cells[k] > 0 && ScreenTest::Letter(ScreenTest::Pixel(2, 1)) != '?') seen += '!';
    }
    return seen;
}

// The numbers after the name are the count of cells, cells across, cells down, then the width and
// height of one cell. 777 and 888 stand one place past the count, to show a write that goes too
// far.
TEST_F(PictureTest, TilesAreCutRowByRow) {
    WriteBmp("sheet.bmp", Sheet());
    int cells[7] = {0, 0, 0, 0, 0, 0, 777};
    EXPECT_EQ(LoadImageTiles("sheet.bmp", 6, 3, 2, 2, 2, cells, 0), 0);
    EXPECT_EQ(DrawCells(cells, 6), "rgbwyc");
    EXPECT_EQ(cells[6], 777);  // nothing written past the count
    // Fewer cells than the grid: only the first ones.
    int first[4] = {0, 0, 0, 888};
    LoadImageTiles("sheet.bmp", 3, 3, 2, 2, 2, first, 0);
    EXPECT_EQ(DrawCells(first, 3), "rgb");
    EXPECT_EQ(first[3], 888);
}

TEST_F(PictureTest, ShortSheetGivesHandlesForTheCellsItHolds) {
    // A picture of one row of cells, asked for two rows, and for more cells than the grid.
    WriteBmp("short.bmp", Picture({"rrggbb", "rrggbb", "wwyycc"}));
    // The picture is 6 x 3, so the second row of cells would need a fourth line of pixels: cells 3
    // to 5 are only half there and count as missing. Cells 6 and 7 lie past the 3 x 2 grid. The
    // call still succeeds, so a caller has to look at each handle for -1.
    int cells[8];
    EXPECT_EQ(LoadImageTiles("short.bmp", 8, 3, 2, 2, 2, cells, 0), 0);
    EXPECT_EQ(DrawCells(cells, 3), "rgb");
    for (int k = 3; k < 8; ++k) EXPECT_EQ(cells[k], -1) << k;
}

// The arrays start at 5 so that each -1 must have been written by the failing call. A caller that
// ignores the result is then not left with old numbers that might name some other picture.
TEST_F(PictureTest, FailedSheetNamesNoPicture) {
    int cells[4] = {5, 5, 5, 5};
    EXPECT_EQ(LoadImageTiles("missing.bmp", 4, 2, 2, 2, 2, cells, 0), -1);
    for (int c : cells) EXPECT_EQ(c, -1);
    WriteBmp("sheet.bmp", Sheet());
    int big[2] = {5, 5};
    EXPECT_EQ(LoadImageTiles("sheet.bmp", 2, 1, 2, 10, 10, big, 0), -1);  // cells larger than the picture
    EXPECT_EQ(big[0], -1);
    EXPECT_EQ(big[1], -1);
}

// `cyan` starts at (4, 0) in `lower`, which starts at (0, 2) in the sheet, so it shows the sheet's
// pixels from (4, 2). The pixels have to live on while any handle cut from them does, even after
// both the sheet and the sub-image in between are deleted.
TEST_F(PictureTest, SubImagesShareTheSheetAndOutliveIt) {
    int sheet = LoadBmp(Sheet());
    int green = CreateSubImage(2, 0, 2, 2, sheet);
    int lower = CreateSubImage(0, 2, 6, 2, sheet);
    int cyan = CreateSubImage(4, 0, 2, 2, lower);  // offsets add up through a sub-image
    EXPECT_EQ(DeleteImage(sheet, 0), 0);
    EXPECT_EQ(DrawCells(&green, 1), "g");
    EXPECT_EQ(DrawCells(&cyan, 1), "c");
    DeleteImage(lower, 0);
    EXPECT_EQ(DrawCells(&cyan, 1), "c");
    // The sheet itself is gone.
    EXPECT_EQ(DrawImage(0, 0, sheet, 0), -1);
    EXPECT_EQ(CreateSubImage(0, 0, 1, 1, sheet), -1);
}

// The limits are those of the source handle, not of the sheet beneath it: a height of 2 from y = 1
// fits the sheet's 4 rows but not the 2 rows of `lower`. With x = 2147483647, x + w does not fit
// in an int, so a check made by adding them could wrap round and accept the box.
TEST_F(PictureTest, SubImageMustLieInsideItsSource) {
    int sheet = LoadBmp(Sheet());  // 6 x 4
    int lower = CreateSubImage(0, 2, 6, 2, sheet);
    struct Case {
        int x, y, w, h, source;
        bool ok;
    } cases[] = {
        {0, 0, 6, 4, sheet, true},  {5, 3, 1, 1, sheet, true},   {5, 3, 2, 1, sheet, false},
        {-1, 0, 2, 2, sheet, false}, {0, 0, 0, 2, sheet, false}, {0, 0, 2, -1, sheet, false},
        {0, 0, 6, 2, lower, true},  {0, 1, 6, 2, lower, false},  {0, 0, 1, 1, 0, false},
        {0, 0, 1, 1, -1, false},    {0, 0, 1, 1, 99999, false},
        {2147483647, 0, 2, 2, sheet, false},
    };
    for (const Case& c : cases) {
        int h = CreateSubImage(c.x, c.y, c.w, c.h, c.source);
        EXPECT_EQ(h > 0, c.ok) << c.x << " " << c.y << " " << c.w << " " << c.h;
        if (!c.ok) {
            EXPECT_EQ(h, -1);
        }
    }
}

// Each handle is deleted as soon as it is recorded, while `seen` is kept across the rounds. A
// loader that gave freed numbers out again would therefore fail at the insert. `whole` goes first,
// and deleting `sub` must still succeed after it.
TEST_F(PictureTest, HandlesAreNeverZeroMinusOneOrGivenTwice) {
    WriteBmp("a.bmp", Sheet());
    std::set<int> seen;
    for (int round = 0; round < 3; ++round) {
        int whole = LoadImageFile("a.bmp", 0);
        int cells[6];
        LoadImageTiles("a.bmp", 6, 3, 2, 2, 2, cells, 0);
        int sub = CreateSubImage(0, 0, 1, 1, whole);
        for (int h : {whole, sub, cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]}) {
            EXPECT_GT(h, 0);
            EXPECT_TRUE(seen.insert(h).second) << h;
            EXPECT_EQ(DeleteImage(h, 0), 0);
        }
    }
    // Deleting again, or deleting what never was, does nothing.
    for (int h : {*seen.begin(), 0, -1, 424242}) EXPECT_EQ(DeleteImage(h, 0), -1);
}

// The library is started again within the test, which also gives TearDown a running one to end.
// Since numbering does not restart, a handle kept from before the shutdown cannot come to name a
// newer picture.
TEST_F(PictureTest, ShutDownFreesEveryPictureAndNumbersGoOn) {
    int before = LoadBmp(Sheet());
    EndLibrary();
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_EQ(DrawImage(0, 0, before, 0), -1);
    int after = LoadBmp(Sheet());
    EXPECT_GT(after, before);
}

// The folders and the file name both differ in case from what was written, and loading whole
// pictures and cutting tiles must each find the file.
TEST_F(PictureTest, DataMadeWithOtherCaseLoads) {
    WriteBmp("Dat/IMG/Board.BMP", Picture({"y"}));
    int h = LoadImageFile("dat/img/board.bmp", 0);
    DrawImage(0, 0, h, 0);
    EXPECT_EQ(Letter(Pixel(0, 0)), 'y');
    int cells[1];
    EXPECT_EQ(LoadImageTiles("DAT/img/BOARD.bmp", 1, 1, 1, 1, 1, cells, 0), 0);
}

}  // namespace
