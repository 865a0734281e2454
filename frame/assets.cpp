/*
 * Loads the pictures shared by the scenes into global tables of image handles and frees them
 * again. Constant tables pair each row of handles with a picture file, or with rectangles to be
 * cut from a sheet that is loaded first. LoadCommonAssets walks them through a few small helpers,
 * builds the shot file names as it goes and ends with the sound effects. Drawing code such as
 * DrawPlayerCraft then picks handles by row and frame. FreeAllAssets deletes the handles of every
 * table and sets them back to 0, so it has to run before a second load, which would otherwise
 * overwrite handles still in use.
 */
#include "frame/assets.h"

#include <cstdio>

#include "frame/sound.h"
#include "platform/picture.h"
#include "platform/sound.h"

// A handle of 0 marks an entry with no picture. The tables start out that way, and rows or frames
// that no file fills stay that way.
int32_t BulletImageTable[kBulletImageRows][kBulletImageFrames] = {};
int32_t EffectImageTable[kEffectImageRows][kEffectImageFrames] = {};
// Indexed by kind, power level and frame. Kinds 0 to 3 and kind 5 fill 16 frames per level, kind 4
// only the first 4, so the frame count must be at least 16.
int32_t PlayerShotImageTable[kPlayerShotKinds][kPlayerShotLevels][kPlayerShotFrames] = {};
// DrawPlayerCraft fixes the meaning of the rows: 0 is the body, 1 to 5 the crouch poses, 6 the
// chassis, and the frame is the facing. The pose row is (crouch + 1) / 3 + 1, at most 5: a crouch
// of 6 gives 7 / 3 + 1 = 3, the picture from jiki0_1_3. Reordering the file list would therefore
// swap parts of the craft.
int32_t PlayerBodyImageTable[kPlayerBodyRows][kPlayerCraftFrames] = {};
int32_t PlayerWeaponImageTable[kPlayerWeaponRows][kPlayerCraftFrames] = {};
// A single handle serves both wheels: DrawPlayerCraft draws it twice, each time turned by that
// wheel's own angle, and only in the side views.
int32_t PlayerWheelImage = 0;

int32_t EnemyImageTable[kEnemyImageRows][kObjectImageFrames] = {};
int32_t WaveEnemyImageTable[kWaveEnemyImageRows][kObjectImageFrames] = {};
int32_t ProjectileImageTable[kProjectileImageRows][kObjectImageFrames] = {};
// LoadCommonAssets puts nothing in this table, but FreeAllAssets clears it with the rest.
int32_t PropImageTable[kPropImageRows][kObjectImageFrames] = {};
int32_t PartImageTable[kPartImageRows][kObjectImageFrames] = {};
int32_t EnemyPartsSheet = 0;

int32_t ItemSheet = 0;
int32_t CrateImageTable[kCrateImageCount] = {};
int32_t ItemImageTable[kItemImageRows][kItemImageFrames] = {};
int32_t PopupImageTable[kPopupImageCount] = {};

int32_t BoardImage = 0;
int32_t BoardOrnamentImages[kBoardOrnamentCount] = {};
int32_t PowerPipImages[kPowerPipCount] = {};
int32_t WeaponFrameImages[kWeaponFrameCount] = {};
int32_t LifeBarImages[kLifeBarCount] = {};
int32_t BossGaugeImage = 0;
int32_t BossGaugeFrameImage = 0;

// The character code is the index, with no offset: 'A' is 65 = 4 * 16 + 1, so it comes from row 4,
// column 1 of the sheet, counting from 0. The 96 cells end at code 95, so lower-case letters,
// which start at 97, get no glyph from it.
int32_t FontGlyphs[kFontGlyphCount] = {};

// Neither LoadCommonAssets nor FreeAllAssets touches these flags; whoever loads or frees a set has
// to keep its flag in step.
uint8_t TitleSetLoaded = 0;
uint8_t OpeningSetLoaded = 0;
uint8_t EndingSetLoaded = 0;
uint8_t DemoSetLoaded = 0;
uint8_t BoardSetLoaded = 0;
uint8_t StageSetLoaded = 0;
uint8_t ResultSetLoaded = 0;
uint8_t GameOverSetLoaded = 0;

namespace {

// One picture file: a sheet of `cells` equal cells cut row by row, or, with no cells, the
// whole picture in one handle. A row without a path is left empty.
struct PictureFile {
    // Not owned. The text has to last until LoadPicture returns: the constant tables point at
    // literals, LoadPlayerShots at a local buffer it rewrites for the next file.
    const char* path;
    // Equals across times down, as in 12 = 4 * 3. It is also the number FitsRows compares with the
    // row length, so it must be changed together with the grid.
    int16_t cells;
    int16_t across;
    int16_t down;
    int16_t width;
    int16_t height;
};

// The zero cell count is what sends LoadPicture down its single-handle branch; the other zeros are
// never read there.
constexpr PictureFile WholePicture(const char* path) { return {path, 0, 0, 0, 0, 0}; }
constexpr PictureFile kNone = {nullptr, 0, 0, 0, 0, 0};

// A rectangle of a sheet that stays loaded, shared with it.
struct SubImage {
    // Row and frame say where the new handle goes in the table; the other four fields say which
    // pixels of the sheet it shows.
    int16_t row;
    int16_t frame;
    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;
};

// Enemy bullets by bullet kind; kind 20 has no picture of its own.
constexpr PictureFile kBulletFiles[kBulletImageRows] = {
    {"dat/img/bullet/b0.png", 12, 4, 3, 38, 38},
    {"dat/img/bullet/b1.png", 12, 4, 3, 38, 38},
    {"dat/img/bullet/b2.png", 12, 4, 3, 74, 74},
    {"dat/img/bullet/b3.png", 12, 4, 3, 74, 74},
    {"dat/img/bullet/b4.png", 12, 4, 3, 74, 74},
    {"dat/img/bullet/b5.png", 12, 4, 3, 74, 74},
    {"dat/img/bullet/b6.png", 12, 4, 3, 74, 74},
    {"dat/img/bullet/b7.png", 12, 4, 3, 38, 38},
    {"dat/img/bullet/b8.png", 12, 4, 3, 82, 78},
    {"dat/img/bullet/b9.png", 12, 4, 3, 82, 78},
    {"dat/img/bullet/b10.png", 12, 4, 3, 82, 40},
    {"dat/img/bullet/b11.png", 12, 4, 3, 82, 40},
    {"dat/img/bullet/b12.png", 12, 4, 3, 74, 74},
    {"dat/img/bullet/b13.png", 12, 4, 3, 38, 38},
    {"dat/img/bullet/b14.png", 12, 4, 3, 37, 37},
    {"dat/img/bullet/b15.png", 6, 3, 2, 125, 164},
    WholePicture("dat/img/bullet/b16.png"),
    {"dat/img/bullet/b17.png", 8, 4, 2, 28, 28},
    {"dat/img/bullet/b18.png", 4, 4, 1, 104, 104},
    WholePicture("dat/img/bullet/b19.png"),
    kNone,
    {"dat/img/bullet/b21.png", 12, 4, 3, 37, 37},
    {"dat/img/bullet/b22.png", 12, 4, 3, 74, 74},
    {"dat/img/bullet/b23.png", 12, 4, 3, 74, 74},
    {"dat/img/bullet/b24.png", 8, 4, 2, 82, 78},
    {"dat/img/bullet/b25.png", 12, 4, 3, 76, 76},
};

// Effects by effect kind. Kind 23 is a second, separately loaded copy of bak3, so kinds after
// it are one file number behind.
constexpr PictureFile kEffectFiles[kEffectImageRows] = {
    {"dat/img/bak/bak0.png", 12, 3, 4, 192, 192},
    {"dat/img/bak/bak1.png", 12, 3, 4, 96, 96},
    {"dat/img/bak/bak2.png", 12, 3, 4, 48, 48},
    {"dat/img/bak/bak3.png", 12, 3, 4, 37, 37},
    {"dat/img/bak/bak4.png", 9, 3, 3, 48, 154},
    {"dat/img/bak/bak5.bmp", 6, 1, 6, 39, 39},
    {"dat/img/bak/bak6.bmp", 6, 1, 6, 24, 24},
    {"dat/img/bak/bak7.bmp", 6, 1, 6, 24, 24},
    {"dat/img/bak/bak8.png", 3, 3, 1, 64, 64},
    {"dat/img/bak/bak9.png", 9, 3, 3, 96, 308},
    {"dat/img/bak/bak10.png", 6, 3, 2, 256, 256},
    {"dat/img/bak/bak11.png", 6, 3, 2, 128, 128},
    {"dat/img/bak/bak12.png", 8, 4, 2, 32, 32},
    {"dat/img/bak/bak13.bmp", 4, 4, 1, 128, 128},
    {"dat/img/bak/bak14.bmp", 4, 4, 1, 64, 64},
    {"dat/img/bak/bak15.bmp", 4, 4, 1, 48, 48},
    {"dat/img/bak/bak16.png", 6, 3, 2, 48, 48},
    {"dat/img/bak/bak17.png", 6, 3, 2, 48, 48},
    {"dat/img/bak/bak18.png", 6, 3, 2, 64, 64},
    {"dat/img/bak/bak19.png", 6, 3, 2, 80, 80},
    {"dat/img/bak/bak20.png", 6, 3, 2, 96, 96},
    {"dat/img/bak/bak21.png", 6, 3, 2, 77, 80},
    {"dat/img/bak/bak22.png", 6, 3, 2, 24, 24},
    {"dat/img/bak/bak3.png", 12, 3, 4, 37, 37},
    {"dat/img/bak/bak23.png", 8, 4, 2, 64, 64},
    {"dat/img/bak/bak24.png", 8, 4, 2, 83, 103},
    {"dat/img/bak/bak25.png", 6, 6, 1, 28, 28},
    {"dat/img/bak/bak26.png", 6, 1, 6, 51, 26},
    {"dat/img/bak/bak27.bmp", 4, 4, 1, 24, 24},
    {"dat/img/bak/bak28.png", 6, 3, 2, 24, 24},
};

// The craft's pictures sit with its shots under img/char.
constexpr PictureFile kPlayerBodyFiles[kPlayerBodyRows] = {
    {"dat/img/char/jiki0_0.bmp", 5, 5, 1, 54, 64},   {"dat/img/char/jiki0_1_1.bmp", 5, 5, 1, 54, 64},
    {"dat/img/char/jiki0_1_2.bmp", 5, 5, 1, 54, 64}, {"dat/img/char/jiki0_1_3.bmp", 5, 5, 1, 54, 64},
    {"dat/img/char/jiki0_1_4.bmp", 5, 5, 1, 54, 64}, {"dat/img/char/jiki0_1_5.bmp", 5, 5, 1, 54, 64},
    {"dat/img/char/jiki0_2.bmp", 5, 5, 1, 54, 64},
};
// The row is PlayerState.currentWeapon and the frame the facing, as DrawCraftGun looks them up, so
// the order of the files must follow the weapon numbers.
constexpr PictureFile kPlayerWeaponFiles[kPlayerWeaponRows] = {
    {"dat/img/char/jiki1_0.bmp", 5, 5, 1, 54, 14}, {"dat/img/char/jiki1_1.bmp", 5, 5, 1, 54, 14},
    {"dat/img/char/jiki1_2.bmp", 5, 5, 1, 54, 14}, {"dat/img/char/jiki1_3.bmp", 5, 5, 1, 54, 14},
    {"dat/img/char/jiki1_4.bmp", 5, 5, 1, 54, 14},
};
constexpr const char* kPlayerWheelFile = "dat/img/char/jiki2_0.bmp";

// Resident enemy bodies; rows 3 to 5 and 9 have no picture, rows 10 on are the stage's.
constexpr int kResidentEnemyRows = 10;
constexpr PictureFile kEnemyFiles[kResidentEnemyRows] = {
    {"dat/img/enemy/enemyR1_000.bmp", 4, 2, 2, 80, 80},
    {"dat/img/enemy/enemyR1_001.bmp", 4, 2, 2, 80, 80},
    {"dat/img/enemy/enemyR1_002.bmp", 4, 2, 2, 234, 184},
    kNone,
    kNone,
    kNone,
    {"dat/img/enemy/enemyR1_006.bmp", 12, 4, 3, 64, 64},
    {"dat/img/enemy/enemyR1_007.bmp", 3, 1, 3, 320, 144},
    {"dat/img/enemy/enemyR1_008.bmp", 16, 4, 4, 72, 36},
    kNone,
};

// Kinds 3 and 7 look the same but each row holds its own handles.
constexpr int kResidentWaveEnemyRows = 10;
// Separate handles matter when freeing: FreeTable deletes row 3 and row 7 independently, and
// shared handles would be deleted twice.
constexpr PictureFile kWaveEnemyFiles[kResidentWaveEnemyRows] = {
    {"dat/img/enemy/enemyR2_000.bmp", 2, 2, 1, 64, 64},
    {"dat/img/enemy/enemyR2_001.bmp", 2, 2, 1, 74, 72},
    {"dat/img/enemy/enemyR2_002.bmp", 2, 2, 1, 84, 74},
    {"dat/img/enemy/enemyR2_003.bmp", 3, 3, 1, 64, 70},
    {"dat/img/enemy/enemyR2_004.bmp", 2, 2, 1, 64, 64},
    {"dat/img/enemy/enemyR2_005.bmp", 6, 3, 2, 64, 64},
    {"dat/img/enemy/enemyR2_006.bmp", 2, 2, 1, 84, 74},
    {"dat/img/enemy/enemyR2_003.bmp", 3, 3, 1, 64, 70},
    {"dat/img/enemy/enemyR2_008.bmp", 2, 2, 1, 72, 64},
    {"dat/img/enemy/enemyR2_009.bmp", 6, 3, 2, 64, 46},
};

// Row 5 names the same file as part row 11. Each table loads it for itself, so either can be freed
// without regard to the other.
constexpr PictureFile kProjectileFiles[kProjectileImageRows] = {
    {"dat/img/enemy/enemyR3_000.bmp", 12, 4, 3, 64, 64},
    {"dat/img/enemy/enemyR3_001.bmp", 8, 4, 2, 76, 76},
    {"dat/img/enemy/enemyR3_002.bmp", 8, 4, 2, 56, 56},
    {"dat/img/enemy/enemyR3_003.bmp", 8, 8, 1, 32, 36},
    {"dat/img/enemy/enemyR3_004.bmp", 8, 4, 2, 56, 56},
    WholePicture("dat/img/enemy/enemyR3_005.bmp"),
    {"dat/img/enemy/enemyR3_006.bmp", 8, 4, 2, 76, 76},
};

// Common parts: rows 0 and 7 are sheets of their own, row 11 a whole picture; the other rows
// below 12 are cut from the parts sheet.
constexpr const char* kEnemyPartsSheetFile = "dat/img/enemy/enemyparts01.bmp";
// The loading loop runs to this count without comparing it with the table, so PartImageTable needs
// at least 12 rows.
constexpr int kResidentPartRows = 12;
constexpr PictureFile kPartFiles[kResidentPartRows] = {
    {"dat/img/enemy/wheel.bmp", 16, 4, 4, 32, 32},
    kNone,
    kNone,
    kNone,
    kNone,
    kNone,
    kNone,
    {"dat/img/enemy/hou.bmp", 16, 4, 4, 32, 32},
    kNone,
    kNone,
    kNone,
    WholePicture("dat/img/enemy/enemyR3_005.bmp"),
};
// Each entry is row, frame, x, y, width, height. Row 3 shows the layout: frames 0 to 3 run down
// from x 84 in steps of 32, and frames 4 to 7 do the same one width further right, at 84 + 62 =
// 146. Row 10 has no rectangle and no file, so loading leaves it as it was.
constexpr SubImage kPartSubImages[] = {
    {1, 0, 0, 0, 34, 8},      {1, 1, 34, 0, 34, 8},     {2, 0, 0, 25, 42, 50},    {2, 1, 42, 25, 42, 50},
    {3, 0, 84, 0, 62, 32},    {3, 1, 84, 32, 62, 32},   {3, 2, 84, 64, 62, 32},   {3, 3, 84, 96, 62, 32},
    {3, 4, 146, 0, 62, 32},   {3, 5, 146, 32, 62, 32},  {3, 6, 146, 64, 62, 32},  {3, 7, 146, 96, 62, 32},
    {4, 0, 15, 77, 34, 12},   {5, 0, 0, 128, 80, 31},   {5, 1, 80, 128, 80, 31},  {6, 0, 0, 159, 84, 46},
    {6, 1, 116, 159, 84, 46}, {8, 0, 0, 117, 32, 8},    {8, 1, 32, 117, 32, 8},   {9, 0, 20, 91, 52, 26},
};
constexpr int kPartRowWithEmptyFrames = 11;

// Crates and items are cut from one sheet.
constexpr const char* kItemSheetFile = "dat/img/item.bmp";
// Used for the height too, as crates are square. They stand side by side just under the items,
// whose lowest cuts end at 17 + 30 = 47: crate 2 is the 40 by 40 square at x 80, y 47.
constexpr int kCrateWidth = 40;
constexpr int kCrateTop = 47;
// The four frames of rows 5 and 6 start 15 pixels apart but are 16 wide, so neighbours share one
// column of pixels: frame 0 of row 5 covers x 33 to 48, and frame 1 starts at 48.
constexpr SubImage kItemSubImages[] = {
    {0, 0, 93, 27, 20, 20}, {1, 0, 113, 27, 20, 20}, {2, 0, 0, 17, 30, 30},  {3, 0, 31, 17, 30, 30},
    {4, 0, 62, 17, 30, 30}, {5, 0, 33, 0, 16, 4},    {5, 1, 48, 0, 16, 4},   {5, 2, 63, 0, 16, 4},
    {5, 3, 78, 0, 16, 4},   {6, 0, 93, 0, 16, 12},   {6, 1, 108, 0, 16, 12}, {6, 2, 123, 0, 16, 12},
    {6, 3, 138, 0, 16, 12},
};

// Pop-up labels: where each group of kinds starts in the table, and its file.
struct PopupGroup {
    // Index in PopupImageTable of the group's first handle.
    int16_t first;
    PictureFile file;
};
// Each start is the previous start plus the entries that group fills: 0 + 12 = 12, then one whole
// picture makes 13, two cells 15 and five cells 20. The last group ends at 24, so the table needs
// at least 25 entries. Adding a cell to a group means moving the start of every later one, or its
// last handle is overwritten.
constexpr PopupGroup kPopupGroups[] = {
    {0, {"dat/img/info.png", 12, 3, 4, 142, 24}},
    {12, WholePicture("dat/img/danger.bmp")},
    {13, {"dat/img/infotime.png", 2, 1, 2, 84, 24}},
    {15, {"dat/img/ritirer.png", 5, 1, 5, 140, 101}},
    {20, {"dat/img/start.png", 5, 1, 5, 140, 101}},
};

constexpr const char* kBoardFile = "dat/img/board/board.bmp";
constexpr PictureFile kBoardOrnamentFile = {"dat/img/board/board_ani.bmp", 8, 4, 2, 31, 61};
constexpr PictureFile kPowerPipFile = {"dat/img/board/board_power.bmp", 25, 5, 5, 18, 18};
constexpr PictureFile kWeaponFrameFile = {"dat/img/board/board_geji.bmp", 5, 1, 5, 96, 16};
constexpr PictureFile kLifeBarFile = {"dat/img/board/board_geji2.bmp", 5, 1, 5, 80, 10};
constexpr const char* kBossGaugeFile = "dat/img/board/boss_geji.bmp";
constexpr const char* kBossGaugeFrameFile = "dat/img/board/boss_geji_base.bmp";

// Glyph n is character code n; six rows of sixteen cover the codes the texts use.
constexpr PictureFile kFontFile = {"dat/font.png", 96, 16, 6, 24, 24};

// The craft's shots grow with the power level: cell sizes by level.
constexpr int16_t kStraightShotSizes[kPlayerShotLevels] = {29, 38, 47, 56, 76};
// The cell size given here must match the sheet of that level, since the same number is used for
// width and height when the sheet is cut.
constexpr int16_t kWideShotSizes[kPlayerShotLevels] = {32, 40, 48, 56, 64};
// Kinds 0 to 3 differ only in the digit in their file name and share the size list above.
constexpr int kStraightShotKinds = 4;
constexpr int kSingleSheetShotKind = 4;
constexpr int kWideShotKind = 5;

// Every sheet must fit the row it is cut into.
template <int N>
constexpr bool FitsRows(const PictureFile (&files)[N], int frames) {
    // Whole pictures and empty rows count as 0 cells and pass; a whole picture still needs one
    // entry, which any row has.
    for (int i = 0; i < N; ++i)
        if (files[i].cells > frames) return false;
    return true;
}
// Checked while compiling, so a sheet with too many cells stops the build instead of spilling its
// handles into the next row.
static_assert(FitsRows(kBulletFiles, kBulletImageFrames));
static_assert(FitsRows(kEffectFiles, kEffectImageFrames));
static_assert(FitsRows(kPlayerBodyFiles, kPlayerCraftFrames));
static_assert(FitsRows(kPlayerWeaponFiles, kPlayerCraftFrames));
static_assert(FitsRows(kEnemyFiles, kObjectImageFrames));
static_assert(FitsRows(kWaveEnemyFiles, kObjectImageFrames));
static_assert(FitsRows(kProjectileFiles, kObjectImageFrames));
static_assert(FitsRows(kPartFiles, kObjectImageFrames));
static_assert(kFontFile.cells <= kFontGlyphCount);
static_assert(kBoardOrnamentFile.cells <= kBoardOrnamentCount && kPowerPipFile.cells <= kPowerPipCount &&
              kWeaponFrameFile.cells <= kWeaponFrameCount && kLifeBarFile.cells <= kLifeBarCount);

// Fills out from its first entry: nothing for a row without a path, one handle for a whole
// picture, otherwise one per cell. Entries beyond those keep their old value, and the caller must
// supply enough room, since the pointer carries no length.
void LoadPicture(const PictureFile& file, int32_t* out) {
    if (!file.path) return;
    if (file.cells == 0) {
        out[0] = LoadImageFile(file.path, 0);
        return;
    }
    LoadImageTiles(file.path, file.cells, file.across, file.down, file.width, file.height, out, 0);
}

// The file list may be shorter than the table, as with the resident enemies; rows past count are
// left alone. The count must not exceed the length of the list, which a bare pointer cannot show.
template <int Rows, int Frames>
void LoadRows(const PictureFile* files, int count, int32_t (&table)[Rows][Frames]) {
    for (int row = 0; row < count && row < Rows; ++row) LoadPicture(files[row], table[row]);
}

// Cuts the rectangles of one row only and skips the rest of the list, so a caller loops over the
// rows. The sheet must already be loaded, and the frame numbers are taken from the list as they
// are.
template <int N, int Rows, int Frames>
void CutSubImages(const SubImage (&subs)[N], int row, int32_t sheet, int32_t (&table)[Rows][Frames]) {
    for (const SubImage& s : subs)
        if (s.row == row) table[s.row][s.frame] = CreateSubImage(s.x, s.y, s.width, s.height, sheet);
}

void LoadPlayerShots() {
    char path[64];
    for (int kind = 0; kind < kPlayerShotKinds; ++kind) {
        for (int level = 0; level < kPlayerShotLevels; ++level) {
            // Starts with no path, so a kind that none of the branches below handles would load
            // nothing.
            PictureFile file{};
            if (kind < kStraightShotKinds) {
                // Kind 3 at level 2 gives bl_03_lav2.png, cut into 47-pixel cells. The buffer is
                // reused on each pass, which works because LoadPicture reads the path before the
                // next name is written.
                std::snprintf(path, sizeof path, "dat/img/char/bl_0%d_lav%d.png", kind, level);
                int16_t size = kStraightShotSizes[level];
                file = {path, 16, 4, 4, size, size};
            } else if (kind == kSingleSheetShotKind) {
                // One picture for every level, loaded once per level so that each level holds
                // handles of its own and freeing the table frees each handle once.
                file = {"dat/img/char/bl_04.bmp", 4, 4, 1, 104, 104};
            } else if (kind == kWideShotKind) {
                std::snprintf(path, sizeof path, "dat/img/char/bl_05_lav%d.png", level);
                int16_t size = kWideShotSizes[level];
                file = {path, 16, 8, 2, size, size};
            }
            LoadPicture(file, PlayerShotImageTable[kind][level]);
        }
    }
}

// Zeroing the handle keeps a later free from deleting the same picture again. This overload has to
// stand before the template, whose innermost call ends here: for a plain integer, a later
// declaration would not be found.
void FreeTable(int32_t& handle) {
    DeleteImage(handle, 0);
    handle = 0;
}

// Calls itself once per array dimension until it reaches single handles, so the three-dimensional
// shot table needs no code of its own. Empty entries are passed on as well, as handle 0.
template <typename T, int N>
void FreeTable(T (&table)[N]) {
    for (T& entry : table) FreeTable(entry);
}

}  // namespace

// Loads only the resident rows; enemy rows from 10 and part rows from 12 are left as they are.
// Both sheets must be loaded before the cuts that take their handles.
void LoadCommonAssets() {
    SetSoundLoadMode(2);

    LoadRows(kBulletFiles, kBulletImageRows, BulletImageTable);

    LoadRows(kPlayerBodyFiles, kPlayerBodyRows, PlayerBodyImageTable);
    LoadRows(kPlayerWeaponFiles, kPlayerWeaponRows, PlayerWeaponImageTable);
    PlayerWheelImage = LoadImageFile(kPlayerWheelFile, 0);

    LoadRows(kEnemyFiles, kResidentEnemyRows, EnemyImageTable);
    LoadRows(kWaveEnemyFiles, kResidentWaveEnemyRows, WaveEnemyImageTable);
    LoadRows(kProjectileFiles, kProjectileImageRows, ProjectileImageTable);

    EnemyPartsSheet = LoadImageFile(kEnemyPartsSheetFile, 0);
    for (int row = 0; row < kResidentPartRows; ++row) {
        // At most one of these two calls fills a given row: the rows with a file have no
        // rectangles in the list, and the other way round.
        LoadPicture(kPartFiles[row], PartImageTable[row]);
        CutSubImages(kPartSubImages, row, EnemyPartsSheet, PartImageTable);
    }
    // The whole picture loaded into this row fills frame 0 alone; frames 1 and 2 are set to 0 so
    // that they hold no picture whatever was there before.
    PartImageTable[kPartRowWithEmptyFrames][1] = 0;
    PartImageTable[kPartRowWithEmptyFrames][2] = 0;

    ItemSheet = LoadImageFile(kItemSheetFile, 0);
    for (int i = 0; i < kCrateImageCount; ++i)
        CrateImageTable[i] = CreateSubImage(kCrateWidth * i, kCrateTop, kCrateWidth, kCrateWidth, ItemSheet);
    for (int row = 0; row < kItemImageRows; ++row) CutSubImages(kItemSubImages, row, ItemSheet, ItemImageTable);

    // The group's start is added to the table's address, so LoadPicture writes from there: the two
    // infotime cells land in entries 13 and 14.
    for (const PopupGroup& group : kPopupGroups) LoadPicture(group.file, PopupImageTable + group.first);

    BoardImage = LoadImageFile(kBoardFile, 0);
    LoadPicture(kBoardOrnamentFile, BoardOrnamentImages);
    LoadPicture(kPowerPipFile, PowerPipImages);
    LoadPicture(kWeaponFrameFile, WeaponFrameImages);
    LoadPicture(kLifeBarFile, LifeBarImages);
    BossGaugeImage = LoadImageFile(kBossGaugeFile, 0);
    BossGaugeFrameImage = LoadImageFile(kBossGaugeFrameFile, 0);

    LoadPicture(kFontFile, FontGlyphs);

    LoadRows(kEffectFiles, kEffectImageRows, EffectImageTable);
    LoadPlayerShots();

    LoadSoundEffects();
}

// Goes through whole tables, so rows that LoadCommonAssets did not fill are freed too. Only
// pictures are released here, not the sound effects, and since every handle ends at 0 the tables
// are ready for another load.
void FreeAllAssets() {
    FreeTable(BulletImageTable);
    FreeTable(PlayerBodyImageTable);
    FreeTable(PlayerWeaponImageTable);
    FreeTable(PlayerWheelImage);
    // The parts sheet goes before the rows cut from it; sub-images keep their pixels alive.
    FreeTable(EnemyPartsSheet);
    FreeTable(EnemyImageTable);
    FreeTable(WaveEnemyImageTable);
    FreeTable(ProjectileImageTable);
    FreeTable(PropImageTable);
    FreeTable(PartImageTable);
    FreeTable(ItemSheet);
    FreeTable(CrateImageTable);
    FreeTable(ItemImageTable);
    FreeTable(PopupImageTable);
    FreeTable(BoardImage);
    FreeTable(BoardOrnamentImages);
    FreeTable(PowerPipImages);
    FreeTable(WeaponFrameImages);
    FreeTable(LifeBarImages);
    FreeTable(BossGaugeImage);
    FreeTable(BossGaugeFrameImage);
    FreeTable(FontGlyphs);
    FreeTable(EffectImageTable);
    FreeTable(PlayerShotImageTable);
}
