// The pictures loaded once at start-up: bullets, effects, shots, the craft, the common enemies
// and parts, items, pop-up labels, the board and the font.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datagen/gen_pictures.h"
#include "tools/datagen/generator.h"

namespace {

// Gathers pictures group by group into one list and writes it, then cuts two shared sheets and
// draws the board and the font directly. The Add functions only append to the vector that
// WriteResidentPictures owns, and the list goes to WritePictureFiles once all of them have run. A
// Grid holds the cell count, the cells across and down and the size of one cell; Sheet joins it to
// a path, a look and a label. The results of all the writes are combined, so the final value is
// true only if each one succeeded.
struct Grid {
    int cells, across, down, cellWidth, cellHeight;
};

// Unpacks the grid in the field order of Picture. The five numbers are plain ints, so a swapped
// pair would still compile; in each grid used here the cell count equals across times down.
Picture Sheet(const std::string& path, Look look, const std::string& label, Grid g) {
    return {path, look, label, g.cells, g.across, g.down, g.cellWidth, g.cellHeight};
}

// A single picture is a grid of one cell, so it can go into the same list as the sheets.
Picture Whole(const std::string& path, Look look, const std::string& label, int width, int height) {
    return {path, look, label, 1, 1, 1, width, height};
}

// The table index is the number in the file name: row 15 gives b15.png six cells of 125 by 164,
// three across and two down.
void AddBullets(std::vector<Picture>& out) {
    const Grid small{12, 4, 3, 38, 38}, large{12, 4, 3, 74, 74}, tall{12, 4, 3, 82, 78}, flat{12, 4, 3, 82, 40},
        tiny{12, 4, 3, 37, 37};
    // The empty entries at 16, 19 and 20 keep the later rows at their numbers; the loop does not
    // read them. Removing one would give the files after it the wrong grid.
    const Grid grids[26] = {small, small, large, large, large, large, large, small, tall, tall,
                            flat, flat, large, small, tiny, {6, 3, 2, 125, 164}, {}, {8, 4, 2, 28, 28},
                            {4, 4, 1, 104, 104}, {}, {}, tiny, large, large, {8, 4, 2, 82, 78},
                            {12, 4, 3, 76, 76}};
    for (int k = 0; k < 26; ++k) {
        std::string path = "img/bullet/b" + std::to_string(k) + ".png";
        // Rows 16 and 19 are single pictures; row 20 has no file.
        if (k == 16 || k == 19)
            out.push_back(Whole(path, Look::Bullet, "", 48, 48));
        else if (k != 20)
            out.push_back(Sheet(path, Look::Bullet, "", grids[k]));
    }
}

// This table has no gaps, so each of the 29 turns adds a sheet.
void AddEffects(std::vector<Picture>& out) {
    // By file number; the effect rows 24 to 29 read the files 23 to 28.
    const Grid grids[29] = {
        {12, 3, 4, 192, 192}, {12, 3, 4, 96, 96}, {12, 3, 4, 48, 48}, {12, 3, 4, 37, 37}, {9, 3, 3, 48, 154},
        {6, 1, 6, 39, 39},    {6, 1, 6, 24, 24},  {6, 1, 6, 24, 24},  {3, 3, 1, 64, 64},  {9, 3, 3, 96, 308},
        {6, 3, 2, 256, 256},  {6, 3, 2, 128, 128}, {8, 4, 2, 32, 32}, {4, 4, 1, 128, 128}, {4, 4, 1, 64, 64},
        {4, 4, 1, 48, 48},    {6, 3, 2, 48, 48},  {6, 3, 2, 48, 48},  {6, 3, 2, 64, 64},  {6, 3, 2, 80, 80},
        {6, 3, 2, 96, 96},    {6, 3, 2, 77, 80},  {6, 3, 2, 24, 24},  {8, 4, 2, 64, 64},  {8, 4, 2, 83, 103},
        {6, 6, 1, 28, 28},    {6, 1, 6, 51, 26},  {4, 4, 1, 24, 24},  {6, 3, 2, 24, 24},
    };
    for (int n = 0; n < 29; ++n) {
        // The extension is part of the file name, so this list has to follow the names exactly:
        // number 27 becomes bak27.bmp, 28 becomes bak28.png.
        bool bmp = n == 5 || n == 6 || n == 7 || n == 13 || n == 14 || n == 15 || n == 27;
        std::string path = "img/bak/bak" + std::to_string(n) + (bmp ? ".bmp" : ".png");
        out.push_back(Sheet(path, Look::Burst, "", grids[n]));
    }
}

// Adds 26 sheets: kinds 0 to 3 at five levels each, one sheet for kind 4, which has no level in
// its name, and kind 5 at five levels.
void AddShots(std::vector<Picture>& out) {
    // Side of the square cells by level. Kind 2 at level 3 becomes bl_02_lav3.png, with 56-pixel
    // cells laid four by four.
    const int square[5] = {29, 38, 47, 56, 76};
    // Kind 5 grows more slowly, from 32 to 64 instead of 29 to 76, and lays its sixteen cells
    // eight by two.
    const int wide[5] = {32, 40, 48, 56, 64};
    for (int kind = 0; kind < 4; ++kind)
        for (int level = 0; level < 5; ++level)
            out.push_back(Sheet("img/char/bl_0" + std::to_string(kind) + "_lav" + std::to_string(level) + ".png",
                                Look::Shot, "", {16, 4, 4, square[level], square[level]}));
    out.push_back(Sheet("img/char/bl_04.bmp", Look::Shot, "", {4, 4, 1, 104, 104}));
    for (int level = 0; level < 5; ++level)
        out.push_back(Sheet("img/char/bl_05_lav" + std::to_string(level) + ".png", Look::Shot, "",
                            {16, 8, 2, wide[level], wide[level]}));
}

void AddCraft(std::vector<Picture>& out) {
    // The label comes from the place in this list, not from the file name: jiki0_2 is the seventh
    // entry and is marked C6.
    const char* bodies[7] = {"jiki0_0", "jiki0_1_1", "jiki0_1_2", "jiki0_1_3", "jiki0_1_4", "jiki0_1_5", "jiki0_2"};
    for (int row = 0; row < 7; ++row)
        out.push_back(Sheet(std::string("img/char/") + bodies[row] + ".bmp", Look::Craft, "C" + std::to_string(row),
                            {5, 5, 1, 54, 64}));
    for (int row = 0; row < 5; ++row)
        out.push_back(Sheet("img/char/jiki1_" + std::to_string(row) + ".bmp", Look::Barrel, "", {5, 5, 1, 54, 14}));
    out.push_back(Whole("img/char/jiki2_0.bmp", Look::Wheel, "", 20, 20));
}

// The enemyR1 numbers have a gap (0 to 2, then 6 to 8), so these sheets are added one by one; the
// R2 and R3 rows come from tables indexed by file number.
void AddEnemies(std::vector<Picture>& out) {
    out.push_back(Sheet("img/enemy/enemyR1_000.bmp", Look::Body, "E0", {4, 2, 2, 80, 80}));
    out.push_back(Sheet("img/enemy/enemyR1_001.bmp", Look::Body, "E1", {4, 2, 2, 80, 80}));
    out.push_back(Sheet("img/enemy/enemyR1_002.bmp", Look::Body, "E2", {4, 2, 2, 234, 184}));
    out.push_back(Sheet("img/enemy/enemyR1_006.bmp", Look::Body, "E6", {12, 4, 3, 64, 64}));
    out.push_back(Sheet("img/enemy/enemyR1_007.bmp", Look::Body, "E7", {3, 1, 3, 320, 144}));
    out.push_back(Sheet("img/enemy/enemyR1_008.bmp", Look::Body, "E8", {16, 4, 4, 72, 36}));

    // The empty entry at 7 holds the place of the skipped row, so that rows 8 and 9 keep their own
    // grids.
    const Grid waves[10] = {{2, 2, 1, 64, 64}, {2, 2, 1, 74, 72}, {2, 2, 1, 84, 74}, {3, 3, 1, 64, 70},
                            {2, 2, 1, 64, 64}, {6, 3, 2, 64, 64}, {2, 2, 1, 84, 74}, {},
                            {2, 2, 1, 72, 64}, {6, 3, 2, 64, 46}};
    for (int row = 0; row < 10; ++row) {
        if (row == 7) continue;  // row 7 reads row 3's file
        char name[32];
        // The row is padded to three digits: row 8 gives enemyR2_008.bmp, which fits the buffer
        // with its terminator.
        std::snprintf(name, sizeof name, "img/enemy/enemyR2_%03d.bmp", row);
        out.push_back(Sheet(name, Look::Wave, "W" + std::to_string(row), waves[row]));
    }

    const Grid projectiles[7] = {{12, 4, 3, 64, 64}, {8, 4, 2, 76, 76}, {8, 4, 2, 56, 56}, {8, 8, 1, 32, 36},
                                 {8, 4, 2, 56, 56},  {},               {8, 4, 2, 76, 76}};
    for (int row = 0; row < 7; ++row) {
        char name[32];
        std::snprintf(name, sizeof name, "img/enemy/enemyR3_%03d.bmp", row);
        // Row 5 is a single picture and its table entry is empty; passed to Sheet it would make a
        // sheet of no cells.
        if (row == 5)
            out.push_back(Whole(name, Look::Projectile, "R5", 48, 48));
        else
            out.push_back(Sheet(name, Look::Projectile, "R" + std::to_string(row), projectiles[row]));
    }

    out.push_back(Sheet("img/enemy/wheel.bmp", Look::Wheel, "", {16, 4, 4, 32, 32}));
    out.push_back(Sheet("img/enemy/hou.bmp", Look::Gun, "", {16, 4, 4, 32, 32}));
}

void AddLabels(std::vector<Picture>& out) {
    out.push_back(Sheet("img/info.png", Look::Label, "INFO", {12, 3, 4, 142, 24}));
    out.push_back(Whole("img/danger.bmp", Look::Label, "DANGER", 200, 48));
    out.push_back(Sheet("img/infotime.png", Look::Label, "TIME", {2, 1, 2, 84, 24}));
    out.push_back(Sheet("img/ritirer.png", Look::Label, "RETIRE", {5, 1, 5, 140, 101}));
    out.push_back(Sheet("img/start.png", Look::Label, "START", {5, 1, 5, 140, 101}));
}

// The background board.bmp is not in this list because WriteBoard draws it.
void AddBoard(std::vector<Picture>& out) {
    out.push_back(Sheet("img/board/board_ani.bmp", Look::Part, "", {8, 4, 2, 31, 61}));
    out.push_back(Sheet("img/board/board_power.bmp", Look::Item, "", {25, 5, 5, 18, 18}));
    out.push_back(Sheet("img/board/board_geji.bmp", Look::Label, "", {5, 1, 5, 96, 16}));
    out.push_back(Sheet("img/board/board_geji2.bmp", Look::Part, "", {5, 1, 5, 80, 10}));
    out.push_back(Whole("img/board/boss_geji.bmp", Look::Part, "", 156, 11));
    out.push_back(Whole("img/board/boss_geji_base.bmp", Look::Label, "BOSS", 216, 40));
}

// The board under the play field, opaque: four unit bays with the time box between.
bool WriteBoard(const std::string& datDir) {
    Canvas canvas(640, 60, {20, 24, 40});
    canvas.Frame(0, 0, 640, 60, 2, {90, 100, 140});
    // The bays start at x 30, 180, 330 and 480, with 10 pixels between them, and the last ends at
    // 620. They span y 4 to 56, clear of the outer frame.
    for (int bay = 0; bay < 4; ++bay) canvas.Frame(30 + bay * 150, 4, 140, 52, 1, {60, 70, 110});
    return WriteCanvas(datDir, "img/board/board.bmp", canvas);
}

// Glyph k of the font sheet is character code k, sixteen to a row; the game draws codes 17 to 91.
// Every text of the game steps 14 pixels a character and the closest rows of text (the replay
// list) are 16 pixels apart, so the glyphs are 10 by 14 with their outline inside 12 by 16: a gap
// between letters and between rows.
bool WriteFont(const std::string& datDir) {
    // Sixteen columns and six rows of 24-pixel cells, just enough for codes 0 to 95. The cells of
    // codes below 33 stay plain magenta.
    Canvas canvas(384, 144, kMagenta);
    for (int code = 33; code < 96; ++code) {
        // Code 65, 'A', falls in column 1 of row 4, so its cell starts at x 24, y 96.
        int x = (code % 16) * 24, y = (code / 16) * 24;
        // Codes 91 to 96 all draw glyph 91, and the one of them the texts hold is the '_' of the
        // replay file names.
        char shown = code == 91 ? '_' : static_cast<char>(code);
        // The one-pixel offset leaves room for the outline to the left of and above the glyph.
        canvas.OutlinedText(x + 1, y + 1, std::string(1, shown), 2, kWhite, kBlack, 2);
    }
    return WriteCanvas(datDir, "font.png", canvas);
}

bool WriteResidentPictures(const std::string& datDir) {
    std::vector<Picture> pictures;
    AddBullets(pictures);
    AddEffects(pictures);
    AddShots(pictures);
    AddCraft(pictures);
    AddEnemies(pictures);
    AddLabels(pictures);
    AddBoard(pictures);
    // Each later write stands to the left of && so that it still runs after an earlier failure,
    // while the failure stays in the result.
    bool ok = WritePictureFiles(datDir, pictures);

    // The common part rows are cut from one sheet, the crates and items from another.
    std::vector<SubPicture> parts = {
        {0, 0, 34, 8, "1"},      {34, 0, 34, 8, "1"},     {0, 25, 42, 50, "2"},   {42, 25, 42, 50, "2"},
        {15, 77, 34, 12, "4"},   {0, 128, 80, 31, "5"},   {80, 128, 80, 31, "5"}, {0, 159, 84, 46, "6"},
        {116, 159, 84, 46, "6"}, {0, 117, 32, 8, "8"},    {32, 117, 32, 8, "8"},  {20, 91, 52, 26, "9"},
    };
    // Two columns of four strips, side by side from x 84 to 208. The last pair ends at y 128,
    // where the pieces marked 5 begin.
    for (int i = 0; i < 4; ++i) {
        parts.push_back({84, 32 * i, 62, 32, "3"});
        parts.push_back({146, 32 * i, 62, 32, "3"});
    }
    ok = WriteCutSheet(datDir, "img/enemy/enemyparts01.bmp", parts) && ok;

    // Entries that name no look, here and in the parts list, take the default of SubPicture.
    std::vector<SubPicture> items = {
        {93, 27, 20, 20, "T", Look::Item}, {113, 27, 20, 20, "L", Look::Item}, {0, 17, 30, 30, "P", Look::Item},
        {31, 17, 30, 30, "S", Look::Item}, {62, 17, 30, 30, "H", Look::Item},
    };
    // The small strips are 16 wide but step by 15, so neighbours share a pixel column: the first
    // covers x 33 to 48 and the second starts at 48. The boxes step by their full width and only
    // touch.
    for (int i = 0; i < 4; ++i) {
        items.push_back({40 * i, 47, 40, 40, "BOX", Look::Prop});
        items.push_back({33 + 15 * i, 0, 16, 4, ""});
        items.push_back({93 + 15 * i, 0, 16, 12, ""});
    }
    ok = WriteCutSheet(datDir, "img/item.bmp", items) && ok;

    ok = WriteBoard(datDir) && ok;
    ok = WriteFont(datDir) && ok;
    return ok;
}

}  // namespace

// The writer is local to this translation unit, and this registration is what makes it available
// by name.
REGISTER_GENERATOR("pictures_resident", WriteResidentPictures);
