/*
 * Loads and frees the picture and script handles of the game's scenes, one set at a time, into
 * global tables that several sets share. A load function builds its file names, writes the
 * resulting handles over whatever the tables held, and leaves freeing the earlier ones to the
 * matching free function. Each free function returns at once unless its set's flag reads 1, and
 * lowers the flag when done, so calling it twice does no harm. The stage set is the largest: it
 * loads the common map sheets and a parts sheet, then runs one row loader per stage that fills the
 * shared object tables.
 */
#include "frame/scene_sets.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/run_flow.h"
#include "platform/picture.h"
#include "platform/textfile.h"

// One handle serves the title, demo, stage, result and game-over sets. Loading a set overwrites it
// without deleting the old picture, so the set that holds it has to be freed first or its handle
// is lost.
int32_t ScenePicture = 0;
// Shared by the title, opening, ending, demo and game-over sets, each with its own layout of the
// cells; an index means nothing without knowing which set is loaded.
int32_t SceneImageSlots[kSceneImageSlotCount] = {};
// The opening fills 13 cells, the ending 12 and the story demo 4, but all three free the whole
// table.
int32_t CaptionImages[kCaptionImageCount] = {};
int32_t WeaponIconImages[kWeaponIconCount] = {};
int32_t WeaponPanelImages[kWeaponPanelCount] = {};
// The title puts five faces here and the story demo six character pictures, so the two sets cannot
// be held at the same time.
int32_t WeaponFaceImages[kWeaponFaceCount] = {};

int32_t DemoBackground = 0;
int32_t SpeechFrameImage = 0;
int32_t SpeechMarkImages[kSpeechMarkCount] = {};

// The one open script, used by the opening, the ending and the story demo. Their free functions
// close it together with the pictures, so reading from it has to end before the set is freed.
int32_t ScriptFile = 0;

int32_t BgFarChips[kBgChipCount] = {};
int32_t BgNearChips[kBgChipCount] = {};
int32_t TerrainChips[kMapChipCount] = {};
int32_t ForegroundChips[kMapChipCount] = {};
// The parent picture of every rectangle made by Cut. It has to be loaded before a stage's row
// loader runs.
int32_t StagePartsSheet = 0;

namespace {

// The scene the game-over set was loaded for: only scene 1000's set holds the portrait slots,
// and by the time the set is freed the scene has usually moved on already.
int32_t GameOverSetScene = 0;

// The tables are handed to the platform's tile loader as they are.
static_assert(std::is_same_v<int32_t, int>, "picture handles are the platform's int");

constexpr int kPathLength = 128;
constexpr int kFirstStage = 1;
constexpr int kLastStage = 6;

// Row ranges of the shared object tables that belong to the stage set.
constexpr int kStageEnemyRowFirst = 10;
// The ranges have to cover every row a stage loader writes, since FreeStageAssets walks only
// these. Stage 6 reaches enemy row 22 and part row 41, stage 5 reaches wave row 11; a loader that
// goes further needs the limit raised, or its pictures are never deleted. Rows below the ranges do
// not belong to the stage set and are left alone.
constexpr int kStageEnemyRowLast = 22;
constexpr int kStageWaveRowFirst = 10;
constexpr int kStageWaveRowLast = 11;
constexpr int kStagePartRowFirst = 20;
constexpr int kStagePartRowLast = 41;

// A tile sheet into out[0 .. total-1]. When the sheet cannot be loaded every one of its cells
// reads -1, whatever the platform left there, so that a missing file is a gap and never a
// picture of the set before.
void Sheet(int32_t* out, const char* path, int total, int across, int down, int cellWidth, int cellHeight) {
    if (LoadImageTiles(path, total, across, down, cellWidth, cellHeight, out, 0) == -1)
        for (int i = 0; i < total; ++i) out[i] = -1;
}

// Unlike Sheet, this does not settle the value of a failed load: the caller stores whatever the
// platform returns.
int32_t Whole(const char* path) { return LoadImageFile(path, 0); }

// Takes the handle by reference so that the table cell itself is cleared; otherwise the cell would
// keep the number of a deleted picture, which a later free would delete again.
void Free(int32_t& handle) {
    DeleteImage(handle, 0);
    handle = 0;
}

// Does not look at the cells first: unfilled ones that read 0 or -1 go to DeleteImage too, which
// lets callers free whole rows without knowing how many frames were loaded.
void FreeRange(int32_t* first, int count) {
    for (int i = 0; i < count; ++i) Free(first[i]);
}

void CloseScript() {
    CloseReadFile(ScriptFile);
    ScriptFile = 0;
}

// --- The stage set's own rows ------------------------------------------------------------

// Stage files live in the stage's enemy folder; a name that starts with "dat/" names its own
// folder (pictures one stage borrows from another, or shared ones).
int LoadingStage = 0;
char StagePath[kPathLength + 32];  // room for the folder in front of any name

// The result points either at the argument or at the one StagePath buffer, which the next call
// overwrites, so it has to be used at once and not kept. With LoadingStage 4, "hou14_4.bmp"
// becomes "dat/img/enemy/stage4/hou14_4.bmp", while "dat/img/target.bmp" comes back unchanged.
const char* StageFile(const char* name) {
    if (std::strncmp(name, "dat/", 4) == 0) return name;
    std::snprintf(StagePath, sizeof StagePath, "dat/img/enemy/stage%d/%s", LoadingStage, name);
    return StagePath;
}

void StageSheet(int32_t* out, const char* name, int total, int across, int down, int cellWidth, int cellHeight) {
    Sheet(out, StageFile(name), total, across, down, cellWidth, cellHeight);
}

int32_t StageWhole(const char* name) { return Whole(StageFile(name)); }

// A rectangle of the stage's parts sheet.
int32_t Cut(int x, int y, int width, int height) { return CreateSubImage(x, y, width, height, StagePartsSheet); }

// The walker pieces' six rectangles, shared by stages 2 and 6 (each cut from its own sheet).
void CutWalkerPieces() {
    // Fills part rows 22 to 27 and nothing else, so the stages that call it number their other
    // part rows around that block.
    PartImageTable[22][0] = Cut(172, 42, 56, 268);
    PartImageTable[23][0] = Cut(402, 42, 58, 196);
    PartImageTable[24][0] = Cut(344, 252, 108, 34);
    PartImageTable[25][0] = Cut(286, 42, 58, 196);
    PartImageTable[26][0] = Cut(228, 252, 108, 34);
    PartImageTable[27][0] = Cut(58, 42, 56, 268);
}

// The walker's rows 12 to 16: its legs, cut from the parts sheet, on either side of its body,
// a sheet of its own.
void LoadWalkerBody(const char* bodySheet) {
    EnemyImageTable[12][0] = Cut(114, 42, 58, 234);
    EnemyImageTable[13][0] = Cut(344, 42, 58, 210);
    // The body's three frames lie one below the other, 308 by 262 each, and fill cells 0 to 2 of
    // the row; the legs have a single picture in cell 0.
    StageSheet(EnemyImageTable[14], bodySheet, 3, 1, 3, 308, 262);
    EnemyImageTable[15][0] = Cut(228, 42, 58, 210);
    EnemyImageTable[16][0] = Cut(0, 42, 58, 234);
}

void LoadStage1Rows() {
    StageSheet(EnemyImageTable[10], "enemyR1_010_1.bmp", 2, 1, 2, 352, 244);
    StageSheet(EnemyImageTable[11], "enemyR1_011_1.bmp", 4, 4, 1, 184, 410);
    StageSheet(EnemyImageTable[12], "enemyR1_012_1.bmp", 2, 1, 2, 208, 224);
    StageSheet(EnemyImageTable[13], "enemyR1_013_1.bmp", 4, 4, 1, 184, 410);

    PropImageTable[0][0] = StageWhole("enemyR4_001_1.bmp");
    // Only cell 0 of this row has a picture in stage 1; the second cell is set to 0 explicitly.
    PropImageTable[0][1] = 0;
    StageSheet(PropImageTable[1], "bird.bmp", 4, 4, 1, 16, 16);
    StageSheet(PropImageTable[2], "bak1a.png", 8, 4, 2, 32, 32);

    PartImageTable[20][0] = Cut(28, 0, 88, 36);
    PartImageTable[20][1] = Cut(112, 36, 88, 36);
    PartImageTable[21][0] = Cut(166, 91, 32, 32);
    PartImageTable[21][1] = Cut(198, 91, 32, 32);
    // Four frames 22 wide at a step of 23, which leaves one column between neighbours: they start
    // at x 0, 23, 46 and 69.
    for (int i = 0; i < 4; ++i) PartImageTable[22][i] = Cut(23 * i, 42, 22, 32);
    PartImageTable[23][0] = 0;
    PartImageTable[24][0] = Cut(116, 0, 84, 26);
    PartImageTable[25][0] = Cut(0, 73, 166, 50);
    StageSheet(PartImageTable[26], "propera11_2.bmp", 3, 3, 1, 36, 96);
    PartImageTable[27][0] = StageWhole("enemyR1_010_1_parts1.bmp");
    StageSheet(PartImageTable[28], "hata.bmp", 7, 1, 7, 24, 18);
}

void LoadStage2Rows() {
    EnemyImageTable[10][0] = 0;
    EnemyImageTable[11][0] = StageWhole("enemyR1_011_2.bmp");
    LoadWalkerBody("enemyR1_010_2.bmp");

    PartImageTable[20][0] = Cut(26, 0, 54, 12);
    StageSheet(PartImageTable[21], "propera11_2.bmp", 3, 3, 1, 48, 128);
    CutWalkerPieces();
    StageSheet(PartImageTable[28], "burning.png", 4, 1, 4, 137, 90);
    StageSheet(PartImageTable[29], "dat/img/target.bmp", 3, 1, 3, 152, 80);
    // The sheet fills cells 0 to 2 only, so the fourth is cleared by hand. Stage 6 does the same
    // with this picture in its row 32.
    PartImageTable[29][3] = 0;

    PropImageTable[0][0] = StageWhole("enemyR4_001_2.bmp");
    PropImageTable[1][0] = StageWhole("enemyR4_002_2.bmp");
    PropImageTable[2][0] = StageWhole("enemyR4_003_2.bmp");
    PropImageTable[3][0] = StageWhole("enemyR4_004_2.bmp");
    PropImageTable[4][0] = StageWhole("enemyR4_005_2.bmp");
}

void LoadStage3Rows() {
    StageSheet(EnemyImageTable[10], "enemyR1_010_3.bmp", 2, 1, 2, 250, 170);
    StageSheet(EnemyImageTable[11], "enemyR1_011_3.bmp", 2, 1, 2, 734, 138);
    StageSheet(EnemyImageTable[12], "enemyR1_012_3.bmp", 2, 1, 2, 860, 158);
    StageSheet(EnemyImageTable[13], "enemyR1_013_3.bmp", 2, 1, 2, 760, 200);
    // The train's low car: named like stage 4's file, but its own picture in this folder.
    StageSheet(EnemyImageTable[14], "enemyR1_013_4.bmp", 2, 1, 2, 760, 51);

    WaveEnemyImageTable[10][0] = StageWhole("enemyR2_010_3.bmp");

    // Two strips of seven frames share the same columns, 26 wide from x 0 to 182: row 20 takes the
    // upper 14 lines and row 28 the 28 lines right below.
    for (int i = 0; i < 7; ++i) {
        PartImageTable[20][i] = Cut(26 * i, 0, 26, 14);
        PartImageTable[28][i] = Cut(26 * i, 14, 26, 28);
    }
    // The four frames start right of the 72 wide picture of row 22, at x 72, 145, 218 and 291.
    for (int i = 0; i < 4; ++i) PartImageTable[21][i] = Cut(72 + 73 * i, 44, 73, 31);
    PartImageTable[22][0] = Cut(0, 44, 72, 32);
    PartImageTable[23][0] = Cut(200, 76, 124, 42);
    PartImageTable[24][0] = Cut(0, 80, 200, 39);
    StageSheet(PartImageTable[25], "boss3_beam.bmp", 4, 1, 4, 316, 28);
    PartImageTable[26][0] = Cut(0, 164, 200, 46);
    PartImageTable[27][0] = Cut(0, 210, 324, 42);
    PartImageTable[29][0] = Cut(0, 256, 468, 42);
    PartImageTable[30][0] = Cut(240, 0, 11, 11);
    PartImageTable[30][1] = Cut(240, 11, 11, 11);
    PartImageTable[30][2] = Cut(240, 22, 8, 8);
    PartImageTable[31][0] = Cut(251, 0, 28, 4);
    PartImageTable[32][0] = Cut(314, 1, 42, 26);

    PropImageTable[0][0] = StageWhole("enemyR4_001_3.bmp");
    // Two rows of the same picture: two loads, two handles, each freed on its own.
    PropImageTable[1][0] = StageWhole("enemyR4_002_3.bmp");
    PropImageTable[2][0] = StageWhole("enemyR4_002_3.bmp");
}

void LoadStage4Rows() {
    StageSheet(EnemyImageTable[10], "enemyR1_010_4.bmp", 2, 1, 2, 460, 208);
    StageSheet(EnemyImageTable[11], "enemyR1_011_4.bmp", 2, 1, 2, 344, 208);
    StageSheet(EnemyImageTable[12], "enemyR1_012_4.bmp", 2, 1, 2, 160, 160);
    // This name also appears in stage 3's loader, but StageFile puts the current stage's folder in
    // front, so here it opens stage 4's own sheet of eight frames, 160 by 22.
    StageSheet(EnemyImageTable[13], "enemyR1_013_4.bmp", 8, 1, 8, 160, 22);
    StageSheet(EnemyImageTable[14], "enemyR1_014_4.bmp", 5, 5, 1, 82, 80);
    // Row 15 has no picture in this stage; its first four cells are set to 0.
    for (int i = 0; i < 4; ++i) EnemyImageTable[15][i] = 0;
    StageSheet(EnemyImageTable[16], "enemyR1_016_4.bmp", 4, 2, 2, 120, 120);
    StageSheet(EnemyImageTable[18], "enemyR1_018_4.bmp", 2, 2, 1, 100, 414);
    StageSheet(EnemyImageTable[19], "enemyR1_019_4.bmp", 2, 2, 1, 230, 360);

    StageSheet(WaveEnemyImageTable[10], "enemyR2_010_4.bmp", 8, 8, 1, 32, 36);

    PropImageTable[0][0] = StageWhole("enemyR4_001_4.bmp");
    PropImageTable[1][0] = StageWhole("enemyR4_002_4.bmp");
    PropImageTable[2][0] = StageWhole("enemyR4_003_4.bmp");
    PropImageTable[3][0] = StageWhole("enemyR4_004_4.bmp");
    PropImageTable[4][0] = StageWhole("enemyR4_005_4.bmp");

    PartImageTable[20][0] = Cut(21, 124, 71, 22);
    PartImageTable[21][0] = Cut(92, 124, 21, 21);
    PartImageTable[22][0] = Cut(0, 124, 21, 15);
    PartImageTable[23][0] = Cut(0, 0, 124, 124);
    PartImageTable[24][0] = Cut(56, 150, 110, 20);
    PartImageTable[25][0] = Cut(0, 150, 56, 56);
    PartImageTable[26][0] = Cut(168, 146, 25, 25);
    PartImageTable[27][0] = Cut(65, 184, 20, 8);
    // Six frames stacked at the right of the sheet, 84 lines apart: the first starts at y 0, the
    // last at y 420 and ends at 504.
    for (int i = 0; i < 6; ++i) PartImageTable[28][i] = Cut(193, 84 * i, 158, 84);
    PartImageTable[29][0] = Cut(1, 230, 60, 12);
    // The same rectangle as row 29, cut a second time because the two rows are freed separately,
    // each through its own cell.
    PartImageTable[30][0] = Cut(1, 230, 60, 12);
    PartImageTable[31][0] = Cut(0, 283, 21, 21);
    PartImageTable[32][0] = Cut(65, 195, 40, 22);
    PartImageTable[33][0] = StageWhole("hou14_4.bmp");
}

// Several rectangles are the same as in stage 1 but cut from this stage's own parts sheet, and not
// always for the same row: the one at (0, 73), 166 by 50, is row 25 there and row 28 here. A part
// row number therefore has a meaning only together with the stage.
void LoadStage5Rows() {
    StageSheet(EnemyImageTable[10], "enemyR1_010_5.bmp", 2, 1, 2, 352, 244);
    StageSheet(EnemyImageTable[11], "enemyR1_011_5.bmp", 4, 4, 1, 184, 410);
    EnemyImageTable[12][0] = 0;
    EnemyImageTable[13][0] = 0;
    StageSheet(EnemyImageTable[14], "enemyR1_014_5.bmp", 2, 1, 2, 520, 120);

    StageSheet(WaveEnemyImageTable[10], "enemyR2_010_5.bmp", 2, 1, 2, 256, 64);
    StageSheet(WaveEnemyImageTable[11], "basha.bmp", 6, 1, 6, 40, 18);

    PropImageTable[0][0] = 0;
    PropImageTable[1][0] = 0;
    PropImageTable[2][0] = 0;

    // Only the second frame of these two rows exists in this stage.
    PartImageTable[20][1] = Cut(112, 36, 88, 36);
    PartImageTable[21][1] = Cut(198, 91, 32, 32);
    for (int i = 0; i < 4; ++i) PartImageTable[22][i] = Cut(23 * i, 42, 22, 32);
    StageSheet(PartImageTable[23], "drill1.bmp", 4, 4, 1, 62, 122);
    StageSheet(PartImageTable[24], "drill2.bmp", 4, 4, 1, 62, 122);
    PartImageTable[25][0] = StageWhole("toridehatch_hou.bmp");
    StageSheet(PartImageTable[26], "toridehatch.bmp", 8, 4, 2, 138, 84);
    // The name starts with "dat/", so StageFile leaves it alone and the picture comes from stage
    // 1's folder; a bare name would be looked for in stage 5's.
    PartImageTable[27][0] = StageWhole("dat/img/enemy/stage1/enemyR1_010_1_parts1.bmp");
    PartImageTable[28][0] = Cut(0, 73, 166, 50);
    PartImageTable[29][0] = Cut(98, 224, 50, 28);
    PartImageTable[30][0] = Cut(148, 224, 50, 28);
    PartImageTable[31][0] = Cut(0, 196, 98, 56);
    PartImageTable[32][0] = Cut(149, 130, 40, 42);
    PartImageTable[33][0] = Cut(149, 172, 40, 44);
    PartImageTable[34][0] = Cut(0, 128, 148, 68);
    StageSheet(PartImageTable[35], "dat/img/enemy/stage1/hata.bmp", 7, 1, 7, 24, 18);
    PartImageTable[36][0] = StageWhole("hikou0.bmp");
    PartImageTable[36][1] = StageWhole("hikou1.bmp");
    PartImageTable[36][2] = StageWhole("hikou2.bmp");
    PartImageTable[37][0] = Cut(0, 0, 15, 15);
}

void LoadStage6Rows() {
    EnemyImageTable[10][0] = 0;
    EnemyImageTable[11][0] = 0;
    LoadWalkerBody("enemyR1_010_6.bmp");
    EnemyImageTable[17][0] = StageWhole("enemyR1_017_6.bmp");
    EnemyImageTable[18][0] = StageWhole("enemyR1_018_6.bmp");
    EnemyImageTable[19][0] = StageWhole("enemyR1_019_6.bmp");
    StageSheet(EnemyImageTable[20], "enemyR1_020_6.bmp", 2, 1, 2, 444, 320);
    EnemyImageTable[21][0] = StageWhole("enemyR1_021_6.bmp");
    StageSheet(EnemyImageTable[22], "enemyR1_022_6.bmp", 2, 1, 2, 134, 68);

    StageSheet(&WaveEnemyImageTable[10][0], "enemyR2_010_6.bmp", 4, 1, 4, 284, 84);
    // The second sheet continues the row where the first one stopped: frames 0 to 3 come from one
    // file, 4 to 7 from the other.
    StageSheet(&WaveEnemyImageTable[10][4], "enemyR2_010_6_2.bmp", 4, 1, 4, 284, 84);

    PropImageTable[0][0] = 0;
    PropImageTable[1][0] = 0;
    PropImageTable[2][0] = 0;

    StageSheet(PartImageTable[20], "bossparts1.bmp", 8, 4, 2, 37, 30);
    PartImageTable[21][0] = StageWhole("bossparts2.bmp");
    // Needs stage 6's parts sheet, which LoadStageAssets has put into StagePartsSheet by now. The
    // stage's own part rows go on at 28.
    CutWalkerPieces();
    PartImageTable[28][0] = StageWhole("bossparts3.bmp");
    PartImageTable[29][0] = Cut(26, 0, 54, 12);
    StageSheet(PartImageTable[30], "propera6.bmp", 3, 3, 1, 42, 68);
    StageSheet(PartImageTable[31], "dat/img/enemy/stage2/burning.png", 4, 1, 4, 137, 90);
    StageSheet(PartImageTable[32], "dat/img/target.bmp", 3, 1, 3, 152, 80);
    PartImageTable[32][3] = 0;
    PartImageTable[33][0] = Cut(1, 321, 56, 29);
    PartImageTable[34][0] = Cut(59, 321, 144, 150);
    PartImageTable[35][0] = Cut(335, 321, 64, 124);
    PartImageTable[36][0] = StageWhole("hikou0.bmp");
    PartImageTable[36][1] = StageWhole("hikou1.bmp");
    PartImageTable[36][2] = StageWhole("hikou2.bmp");
    PartImageTable[37][0] = Cut(268, 321, 64, 124);
    PartImageTable[38][0] = Cut(205, 321, 60, 90);
    // The airship's body once more, as a part picture of its own (a second load, a second handle).
    StageSheet(PartImageTable[39], "enemyR2_010_6.bmp", 4, 1, 4, 284, 84);
    PartImageTable[40][0] = Cut(402, 363, 32, 32);
    // Four strips of 80 by 10 stacked from y 321, at 321, 331, 341 and 351; they end at 361, just
    // above the picture of row 40.
    for (int i = 0; i < 4; ++i) PartImageTable[41][i] = Cut(402, 321 + 10 * i, 80, 10);
}

using StageRowsLoader = void (*)();
// Indexed by stage minus kFirstStage, so the order of the entries is the stage order. If
// kLastStage grows without a new entry, the last element is a null pointer and LoadStageAssets
// would call it.
constexpr StageRowsLoader kStageRowsLoaders[kLastStage] = {
    LoadStage1Rows, LoadStage2Rows, LoadStage3Rows, LoadStage4Rows, LoadStage5Rows, LoadStage6Rows,
};

}  // namespace

// --- Title and board: they share the weapon tables, so each frees the other first ----------

void LoadTitleAssets() {
    FreeBoardAssets();
    ScenePicture = Whole("dat/title.bmp");
    Sheet(&WeaponIconImages[0], "dat/img/weapon/weapon_icon1.bmp", 5, 5, 1, 118, 290);
    WeaponIconImages[5] = Whole("dat/img/weapon/weapon_cursor.bmp");
    WeaponPanelImages[0] = Whole("dat/img/weapon/weapon1.bmp");
    Sheet(&WeaponPanelImages[2], "dat/img/weapon/fullgame/weapon_capt.bmp", 5, 1, 5, 461, 105);
    // Cells 7 to 11, right after the five captions in cells 2 to 6. The title never fills cell 1,
    // which is why FreeTitleAssets frees cell 0 alone and then ten cells from 2 on.
    Sheet(&WeaponPanelImages[7], "dat/img/weapon/weapon2.bmp", 5, 5, 1, 118, 290);
    Sheet(&WeaponFaceImages[0], "dat/img/weapon/fullgame/face.png", 5, 5, 1, 177, 154);
    SceneImageSlots[0] = Whole("dat/img/title/title_grd.bmp");
    SceneImageSlots[1] = Whole("dat/img/title/title_jiki.bmp");
    SceneImageSlots[2] = Whole("dat/img/title/title_bak.png");
    SceneImageSlots[3] = Whole("dat/img/title/title_bul.bmp");
    SceneImageSlots[4] = Whole("dat/img/title/title_bg.bmp");
    TitleSetLoaded = 1;
}

void FreeTitleAssets() {
    if (TitleSetLoaded != 1) return;
    Free(ScenePicture);
    FreeRange(&WeaponIconImages[0], 6);
    Free(WeaponPanelImages[0]);
    FreeRange(&WeaponPanelImages[2], 10);
    FreeRange(&WeaponFaceImages[0], 5);
    FreeRange(&SceneImageSlots[0], 5);
    TitleSetLoaded = 0;
}

void LoadBoardAssets() {
    // Has to come before the first write below: the board's cells overlap the title's in both
    // weapon tables, and the title's handles would be overwritten before they were deleted. When
    // no title set is loaded the call does nothing.
    FreeTitleAssets();
    Sheet(&WeaponIconImages[0], "dat/img/board/board_name.bmp", 5, 1, 5, 92, 18);
    // 34 cells, six to a row: the last row holds four.
    Sheet(&WeaponPanelImages[0], "dat/img/board/weapon_icon2.bmp", 34, 6, 6, 61, 61);
    BoardSetLoaded = 1;
}

void FreeBoardAssets() {
    if (BoardSetLoaded != 1) return;
    FreeRange(&WeaponIconImages[0], 5);
    FreeRange(&WeaponPanelImages[0], kWeaponPanelCount);
    BoardSetLoaded = 0;
}

// --- Opening and ending -------------------------------------------------------------------

void LoadOpeningAssets() {
    ScriptFile = OpenReadFile("dat/img/op/op.txt", 0);
    // Overlay rows 1 to 3, five cells each, one overlay per cell index.
    Sheet(&SceneImageSlots[8], "dat/img/op/op3_sozai1.png", 5, 1, 5, 214, 200);
    // The three overlay sheets start at slots 8, 16 and 24, and the five backgrounds loaded below
    // take slots 0 to 4, so the sets of five never touch.
    Sheet(&SceneImageSlots[16], "dat/img/op/op3_sozai2.png", 5, 1, 5, 160, 200);
    Sheet(&SceneImageSlots[24], "dat/img/op/op3_sozai3.png", 5, 1, 5, 408, 200);
    char path[kPathLength];
    for (int i = 0; i < 5; ++i) {
        std::snprintf(path, sizeof path, "dat/img/op/op%d.bmp", i);
        SceneImageSlots[i] = Whole(path);
    }
    Sheet(&CaptionImages[0], "dat/img/op/op_text.bmp", 13, 1, 13, 380, 140);
    OpeningSetLoaded = 1;
}

void FreeOpeningAssets() {
    if (OpeningSetLoaded != 1) return;
    CloseScript();
    // Frees four whole rows, although only five cells of each were loaded.
    FreeRange(&SceneImageSlots[0], 4 * kSceneImageRowLength);
    FreeRange(&CaptionImages[0], kCaptionImageCount);
    OpeningSetLoaded = 0;
}

void LoadEndingAssets() {
    ScriptFile = OpenReadFile("dat/img/ed/ed.txt", 0);
    SceneImageSlots[0] = Whole("dat/img/ed/ed1.bmp");
    SceneImageSlots[1] = Whole("dat/img/ed/ed2.bmp");
    SceneImageSlots[2] = Whole("dat/img/ed/ed2_2.bmp");
    SceneImageSlots[3] = Whole("dat/img/ed/ed2_3.bmp");
    SceneImageSlots[4] = Whole("dat/img/ed/ed2_4.bmp");
    SceneImageSlots[5] = Whole("dat/img/ed/ed3.bmp");
    Sheet(&CaptionImages[0], "dat/img/ed/ed_text.bmp", 12, 1, 12, 380, 140);
    EndingSetLoaded = 1;
}

void FreeEndingAssets() {
    if (EndingSetLoaded != 1) return;
    CloseScript();
    // Matches the six single pictures in slots 0 to 5; the ending uses no further slots.
    FreeRange(&SceneImageSlots[0], 6);
    FreeRange(&CaptionImages[0], kCaptionImageCount);
    EndingSetLoaded = 0;
}

// --- Story demo -------------------------------------------------------------------------------

void LoadDemoAssets() {
    char path[kPathLength];
    // Both numbers have to be set before this runs; StartGame works out WeaponCombo. Stage 2 with
    // units 2 and 3, which is combination 3, opens "demo2_3.txt". A run without a complete pair of
    // extra units has combination 0 and gets the same script as units 1 and 2.
    std::snprintf(path, sizeof path, "dat/img/demo/demo%d_%d.txt", StageNumber, WeaponCombo);
    ScriptFile = OpenReadFile(path, 0);
    // The closing demo, after the last stage, has a background of its own.
    DemoBackground = Whole(StageNumber > 6 ? "dat/img/demo/demo_bg2.bmp" : "dat/img/demo/demo_bg.bmp");
    SpeechFrameImage = Whole("dat/img/demo/fukidasi_.bmp");
    Sheet(&SpeechMarkImages[0], "dat/img/demo/fukidasi.bmp", 3, 3, 1, 40, 40);
    Sheet(&WeaponFaceImages[0], "dat/img/demo/character.png", 6, 6, 1, 300, 600);
    // One row of expressions per character; row 6 is the other row of the character in slot 3.
    Sheet(&SceneImageSlots[0], "dat/img/demo/ce01.bmp", 8, 4, 2, 180, 160);
    Sheet(&SceneImageSlots[8], "dat/img/demo/ce02.bmp", 3, 3, 1, 182, 240);
    for (int row = 2; row <= 5; ++row) {
        // File numbers run one ahead of the rows: row 2 reads "ce03.bmp" and row 5 reads
        // "ce06.bmp".
        std::snprintf(path, sizeof path, "dat/img/demo/ce%02d.bmp", row + 1);
        Sheet(&SceneImageSlots[row * kSceneImageRowLength], path, 8, 4, 2, 160, 160);
    }
    Sheet(&SceneImageSlots[6 * kSceneImageRowLength], "dat/img/demo/ce00.bmp", 8, 4, 2, 180, 160);
    Sheet(&CaptionImages[0], "dat/img/demo/jet.bmp", 4, 2, 2, 300, 160);
    ScenePicture = Whole("dat/img/demo/frame.png");
    DemoSetLoaded = 1;
}

void FreeDemoAssets() {
    if (DemoSetLoaded != 1) return;
    CloseScript();
    Free(DemoBackground);
    Free(SpeechFrameImage);
    FreeRange(&SpeechMarkImages[0], kSpeechMarkCount);
    FreeRange(&WeaponFaceImages[0], kWeaponFaceCount);
    // The demo's rows 0 to 6 are spread over the table and one of them is only partly filled, so
    // the whole table is cleared instead of row by row.
    FreeRange(&SceneImageSlots[0], kSceneImageSlotCount);
    FreeRange(&CaptionImages[0], kCaptionImageCount);
    Free(ScenePicture);
    DemoSetLoaded = 0;
}

// --- The stage ----------------------------------------------------------------------------------

void LoadStageAssets(int16_t stage) {
    // There is no stage beyond the six: nothing of a stage set is loaded for another number.
    if (stage < kFirstStage || stage > kLastStage) return;
    char path[kPathLength];
    // The subtitle's number is padded to two digits and the map names' is not: stage 3 reads
    // "subtitle03.bmp" but "stage3/map3b.bmp".
    std::snprintf(path, sizeof path, "dat/img/subtitle%02d.bmp", stage);
    ScenePicture = Whole(path);
    std::snprintf(path, sizeof path, "dat/img/map/stage%d/map%db.bmp", stage, stage);
    // Background cells are 80 pixels square in a grid of 12 by 12, a sheet of 960 by 960; the
    // terrain and foreground sheets below use 40 pixel cells, 16 by 16, which makes 640 by 640.
    Sheet(BgFarChips, path, kBgChipCount, 12, 12, 80, 80);
    std::snprintf(path, sizeof path, "dat/img/map/stage%d/map%db2.bmp", stage, stage);
    Sheet(BgNearChips, path, kBgChipCount, 12, 12, 80, 80);
    std::snprintf(path, sizeof path, "dat/img/map/stage%d/map%d_2.bmp", stage, stage);
    Sheet(TerrainChips, path, kMapChipCount, 16, 16, 40, 40);
    std::snprintf(path, sizeof path, "dat/img/map/stage%d/map%d_1.bmp", stage, stage);
    Sheet(ForegroundChips, path, kMapChipCount, 16, 16, 40, 40);

    // The order from here on matters: StageFile reads LoadingStage to build the folder, so it is
    // set before the parts sheet is loaded, and the sheet is loaded before the row loader, whose
    // Cut calls take their rectangles from it.
    LoadingStage = stage;
    char sheet[32];
    std::snprintf(sheet, sizeof sheet, "enemyparts01_%d.bmp", stage);
    StagePartsSheet = StageWhole(sheet);
    kStageRowsLoaders[stage - kFirstStage]();
}

void FreeStageAssets() {
    // When no stage set is marked as loaded, the map tables below are left as they are too, not
    // just the pictures.
    if (StageSetLoaded != 1) return;
    Free(ScenePicture);
    FreeRange(BgFarChips, kBgChipCount);
    FreeRange(BgNearChips, kBgChipCount);
    FreeRange(TerrainChips, kMapChipCount);
    FreeRange(ForegroundChips, kMapChipCount);
    for (int row = kStageEnemyRowFirst; row <= kStageEnemyRowLast; ++row)
        FreeRange(EnemyImageTable[row], kObjectImageFrames);
    for (int row = kStageWaveRowFirst; row <= kStageWaveRowLast; ++row)
        FreeRange(WaveEnemyImageTable[row], kObjectImageFrames);
    // Every prop row belongs to the stage set, so this table has no range of its own as the enemy,
    // wave and part tables do.
    for (int row = 0; row < kPropImageRows; ++row) FreeRange(PropImageTable[row], kObjectImageFrames);
    // The sheet goes before the pictures cut from it; the platform keeps their pixels alive.
    Free(StagePartsSheet);
    for (int row = kStagePartRowFirst; row <= kStagePartRowLast; ++row)
        FreeRange(PartImageTable[row], kObjectImageFrames);

    // Between stages the map reads empty.
    for (int set = 0; set < kBgSetCount; ++set)
        for (int y = 0; y < kBgMaxHeight; ++y)
            for (int x = 0; x < kBgMaxWidth; ++x) {
                BgLayerA[set][y][x] = -1;
                BgLayerB[set][y][x] = -1;
            }
    for (int y = 0; y < kMapMaxHeight; ++y)
        for (int x = 0; x < kMapMaxWidth; ++x) {
            MapTerrain[y][x] = -1;
            MapForeground[y][x] = -1;
            MapCollision[y][x] = -1;
            // Objects are cleared to 0, unlike the other layers, which are cleared to -1.
            MapObjects[y][x] = 0;
        }
    StageSetLoaded = 0;
}

// --- Stage result and game over -------------------------------------------------------------------

void LoadResultAssets() {
    ScenePicture = Whole("dat/img/result.bmp");
    ResultSetLoaded = 1;
}

void FreeResultAssets() {
    if (ResultSetLoaded != 1) return;
    Free(ScenePicture);
    ResultSetLoaded = 0;
}

void LoadGameOverAssets() {
    // Kept for FreeGameOverAssets, which cannot rely on SceneId any more when it runs.
    GameOverSetScene = SceneId;
    // A scene other than 1000 and 1001, such as the game end, 999, loads no picture here, but the
    // set is still marked as loaded.
    if (SceneId == 1000) {
        ScenePicture = Whole("dat/img/gameover.bmp");
        SceneImageSlots[0] = Whole("dat/img/gameover_chara.bmp");
        SceneImageSlots[1] = Whole("dat/img/gameover_caption.bmp");
        // One row per weapon unit: the unit in use at the end shows.
        SceneImageSlots[2] = CreateSubImage(0, 200 * LastWeapon, 220, 200, SceneImageSlots[0]);
        // LastWeapon picks the row in both sheets: for unit 2 the portrait is cut at y 400 and its
        // caption at y 80. Both parent sheets have to be loaded before the cuts.
        SceneImageSlots[3] = CreateSubImage(0, 40 * LastWeapon, 460, 40, SceneImageSlots[1]);
    } else if (SceneId == 1001) {
        ScenePicture = Whole("dat/img/fullgame/gameclear.bmp");
    }
    GameOverSetLoaded = 1;
}

void FreeGameOverAssets() {
    if (GameOverSetLoaded != 1) return;
    Free(ScenePicture);
    // Slots 0 to 3 are the two sheets and the two cuts made from them. For the other scenes this
    // set never wrote those slots, so they are not touched.
    if (GameOverSetScene == 1000) FreeRange(&SceneImageSlots[0], 4);
    GameOverSetScene = 0;
    GameOverSetLoaded = 0;
}
