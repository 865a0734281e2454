// The pictures of the six stages: title cards, background and map chips, the stage's own
// enemies, props and parts, and the parts sheet each stage cuts its plates from.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datagen/gen_pictures.h"
#include "tools/datagen/generator.h"

namespace {

// Describes the pictures of each stage as data and writes them stage by stage. Each of the
// functions Stage1 to Stage6 fills a StagePictures and returns it by value; WriteStage puts the
// pictures that every stage has in front of its files, completes the bare file names with the
// stage's folder, and writes the list and then the parts sheet. The stage number passed to
// WriteStage decides folder and file names, so it has to match the function that built the data.
// WriteStagePictures runs all six and reports whether every write succeeded.
struct StagePictures {
    std::vector<Picture> files;       // under the stage's enemy folder unless the name starts with "img/"
    std::vector<SubPicture> plates;   // cut from the stage's parts sheet
};

// The name may be bare here, since WriteStage adds the folder later. The cell count comes first
// and equals across times down in each call.
Picture Sheet(const std::string& name, Look look, const std::string& label, int cells, int across, int down,
              int cellWidth, int cellHeight) {
    return {name, look, label, cells, across, down, cellWidth, cellHeight};
}

// One cell in a grid of one by one, so single pictures and sheets share a list.
Picture Whole(const std::string& name, Look look, const std::string& label, int width, int height) {
    return {name, look, label, 1, 1, 1, width, height};
}

// The walker's legs and pieces, the same rectangles in stages 2 and 6.
void AddWalker(StagePictures& s) {
    // The tall pieces stand side by side from y 42, and the two wide ones, P24 and P26, lie at y
    // 252, just where E13 and E15 above them end (42 + 210).
    const std::vector<SubPicture> walker = {
        {114, 42, 58, 234, "E12"}, {344, 42, 58, 210, "E13"}, {228, 42, 58, 210, "E15"},
        {0, 42, 58, 234, "E16"},   {172, 42, 56, 268, "P22"}, {402, 42, 58, 196, "P23"},
        {344, 252, 108, 34, "P24"}, {286, 42, 58, 196, "P25"}, {228, 252, 108, 34, "P26"},
        {58, 42, 56, 268, "P27"},
    };
    // Appends and does not assign, so plates already in the list are kept. A caller that assigns
    // its own plates has to do so before this call.
    s.plates.insert(s.plates.end(), walker.begin(), walker.end());
}

// File names need to be unique only within a stage: propera11_2.bmp appears here and in stage 2
// with different cell sizes, and the folder keeps the two apart.
StagePictures Stage1() {
    StagePictures s;
    s.files = {
        Sheet("enemyR1_010_1.bmp", Look::Body, "E10", 2, 1, 2, 352, 244),
        Sheet("enemyR1_011_1.bmp", Look::Body, "E11", 4, 4, 1, 184, 410),
        Sheet("enemyR1_012_1.bmp", Look::Body, "E12", 2, 1, 2, 208, 224),
        Sheet("enemyR1_013_1.bmp", Look::Body, "E13", 4, 4, 1, 184, 410),
        Whole("enemyR4_001_1.bmp", Look::Prop, "PROP0", 96, 96),
        Sheet("bird.bmp", Look::Projectile, "", 4, 4, 1, 16, 16),
        Sheet("bak1a.png", Look::Burst, "", 8, 4, 2, 32, 32),
        Sheet("propera11_2.bmp", Look::Part, "P26", 3, 3, 1, 36, 96),
        Whole("enemyR1_010_1_parts1.bmp", Look::Part, "P27", 80, 40),
        Sheet("hata.bmp", Look::Part, "", 7, 1, 7, 24, 18),
    };
    // A label may repeat: both rectangles marked P20 are plates of the same size at different
    // places on the sheet.
    s.plates = {
        {28, 0, 88, 36, "P20"},  {112, 36, 88, 36, "P20"}, {166, 91, 32, 32, "P21"}, {198, 91, 32, 32, "P21"},
        {116, 0, 84, 26, "P24"}, {0, 73, 166, 50, "P25"},
    };
    // Four plates 22 wide at x 0, 23, 46 and 69, with a free column between neighbours. They are
    // added after the assignment above, which would otherwise discard them.
    for (int i = 0; i < 4; ++i) s.plates.push_back({23 * i, 42, 22, 32, "P22"});
    return s;
}

// The labels do not always follow the file numbers: enemyR1_010_2.bmp is marked E14, as is the
// matching sheet of stage 6.
StagePictures Stage2() {
    StagePictures s;
    s.files = {
        Whole("enemyR1_011_2.bmp", Look::Body, "E11", 160, 120),
        Sheet("enemyR1_010_2.bmp", Look::Body, "E14", 3, 1, 3, 308, 262),
        Sheet("propera11_2.bmp", Look::Part, "P21", 3, 3, 1, 48, 128),
        Sheet("burning.png", Look::Burst, "", 4, 1, 4, 137, 90),
        Sheet("img/target.bmp", Look::Overlay, "TARGET", 3, 1, 3, 152, 80),
    };
    // Files count from 1 and labels from 0, so enemyR4_001_2.bmp is marked PROP0. The fixed "00"
    // pads single digits only.
    for (int i = 1; i <= 5; ++i)
        s.files.push_back(Whole("enemyR4_00" + std::to_string(i) + "_2.bmp", Look::Prop, "PROP" + std::to_string(i - 1), 96, 96));
    // This assignment replaces the whole list, so it has to come before AddWalker.
    s.plates = {{26, 0, 54, 12, "P20"}};
    AddWalker(s);
    return s;
}

// The name enemyR1_013_4.bmp occurs here and in stage 4 with another grid; each goes into its own
// stage's folder.
StagePictures Stage3() {
    StagePictures s;
    s.files = {
        Sheet("enemyR1_010_3.bmp", Look::Body, "E10", 2, 1, 2, 250, 170),
        Sheet("enemyR1_011_3.bmp", Look::Body, "E11", 2, 1, 2, 734, 138),
        Sheet("enemyR1_012_3.bmp", Look::Body, "E12", 2, 1, 2, 860, 158),
        Sheet("enemyR1_013_3.bmp", Look::Body, "E13", 2, 1, 2, 760, 200),
        Sheet("enemyR1_013_4.bmp", Look::Body, "E14", 2, 1, 2, 760, 51),
        Whole("enemyR2_010_3.bmp", Look::Wave, "W10", 96, 64),
        Sheet("boss3_beam.bmp", Look::Part, "BEAM", 4, 1, 4, 316, 28),
        Whole("enemyR4_001_3.bmp", Look::Prop, "PROP0", 96, 96),
        Whole("enemyR4_002_3.bmp", Look::Prop, "PROP1", 96, 96),
    };
    // Seven columns of 26 pixels, each with a P20 plate 14 high and a P28 plate 28 high directly
    // below it, so the block ends at x 182, y 42.
    for (int i = 0; i < 7; ++i) {
        s.plates.push_back({26 * i, 0, 26, 14, "P20"});
        s.plates.push_back({26 * i, 14, 26, 28, "P28"});
    }
    // The row begins at x 72, where the P22 plate ends, and its four plates run on without gaps to
    // x 364.
    for (int i = 0; i < 4; ++i) s.plates.push_back({72 + 73 * i, 44, 73, 31, "P21"});
    const std::vector<SubPicture> rest = {
        {0, 44, 72, 32, "P22"},   {200, 76, 124, 42, "P23"}, {0, 80, 200, 39, "P24"},  {0, 164, 200, 46, "P26"},
        {0, 210, 324, 42, "P27"}, {0, 256, 468, 42, "P29"},  {240, 0, 11, 11, "P30"},  {240, 11, 11, 11, "P30"},
        {240, 22, 8, 8, "P30"},   {251, 0, 28, 4, "P31"},    {314, 1, 42, 26, "P32"},
    };
    // Inserted at the end, because assigning the list would lose the plates from the two loops.
    s.plates.insert(s.plates.end(), rest.begin(), rest.end());
    return s;
}

StagePictures Stage4() {
    StagePictures s;
    s.files = {
        Sheet("enemyR1_010_4.bmp", Look::Body, "E10", 2, 1, 2, 460, 208),
        Sheet("enemyR1_011_4.bmp", Look::Body, "E11", 2, 1, 2, 344, 208),
        Sheet("enemyR1_012_4.bmp", Look::Body, "E12", 2, 1, 2, 160, 160),
        Sheet("enemyR1_013_4.bmp", Look::Body, "E13", 8, 1, 8, 160, 22),
        Sheet("enemyR1_014_4.bmp", Look::Body, "E14", 5, 5, 1, 82, 80),
        Sheet("enemyR1_016_4.bmp", Look::Body, "E16", 4, 2, 2, 120, 120),
        Sheet("enemyR1_018_4.bmp", Look::Body, "E18", 2, 2, 1, 100, 414),
        Sheet("enemyR1_019_4.bmp", Look::Body, "E19", 2, 2, 1, 230, 360),
        Sheet("enemyR2_010_4.bmp", Look::Wave, "", 8, 8, 1, 32, 36),
        Whole("hou14_4.bmp", Look::Gun, "", 48, 48),
    };
    // The same numbering as in stage 2: files 1 to 5 carry the labels PROP0 to PROP4.
    for (int i = 1; i <= 5; ++i)
        s.files.push_back(Whole("enemyR4_00" + std::to_string(i) + "_4.bmp", Look::Prop, "PROP" + std::to_string(i - 1), 96, 96));
    s.plates = {
        {21, 124, 71, 22, "P20"}, {92, 124, 21, 21, "P21"}, {0, 124, 21, 15, "P22"}, {0, 0, 124, 124, "P23"},
        {56, 150, 110, 20, "P24"}, {0, 150, 56, 56, "P25"}, {168, 146, 25, 25, "P26"}, {65, 184, 20, 8, "P27"},
        {1, 230, 60, 12, "P29"},  {0, 283, 21, 21, "P31"},  {65, 195, 40, 22, "P32"},
    };
    // Six plates stacked in one column from y 0 to 504. Its left edge at x 193 is where the P26
    // plate ends (168 + 25).
    for (int i = 0; i < 6; ++i) s.plates.push_back({193, 84 * i, 158, 84, "P28"});
    return s;
}

StagePictures Stage5() {
    StagePictures s;
    s.files = {
        Sheet("enemyR1_010_5.bmp", Look::Body, "E10", 2, 1, 2, 352, 244),
        Sheet("enemyR1_011_5.bmp", Look::Body, "E11", 4, 4, 1, 184, 410),
        Sheet("enemyR1_014_5.bmp", Look::Body, "E14", 2, 1, 2, 520, 120),
        Sheet("enemyR2_010_5.bmp", Look::Wave, "W10", 2, 1, 2, 256, 64),
        Sheet("basha.bmp", Look::Wave, "", 6, 1, 6, 40, 18),
        Sheet("drill1.bmp", Look::Part, "DRILL", 4, 4, 1, 62, 122),
        Sheet("drill2.bmp", Look::Part, "DRILL", 4, 4, 1, 62, 122),
        Whole("toridehatch_hou.bmp", Look::Gun, "", 48, 48),
        Sheet("toridehatch.bmp", Look::Part, "HATCH", 8, 4, 2, 138, 84),
        Whole("hikou0.bmp", Look::Projectile, "0", 64, 32),
        Whole("hikou1.bmp", Look::Projectile, "1", 64, 32),
        Whole("hikou2.bmp", Look::Projectile, "2", 64, 32),
    };
    // Several rectangles are those of stage 1, but the labels belong to the stage: {0, 73, 166,
    // 50} is P28 here and P25 there.
    s.plates = {
        {112, 36, 88, 36, "P20"}, {198, 91, 32, 32, "P21"}, {0, 73, 166, 50, "P28"},  {98, 224, 50, 28, "P29"},
        {148, 224, 50, 28, "P30"}, {0, 196, 98, 56, "P31"}, {149, 130, 40, 42, "P32"}, {149, 172, 40, 44, "P33"},
        {0, 128, 148, 68, "P34"}, {0, 0, 15, 15, "P37"},
    };
    // The same four rectangles as the P22 plates of stage 1.
    for (int i = 0; i < 4; ++i) s.plates.push_back({23 * i, 42, 22, 32, "P22"});
    return s;
}

// Stage 6's bodies at the size of their hit areas: the upper body, the feet, the airship's hull and
// the main cannon's barrel, which reaches out to its muzzle.
StagePictures Stage6() {
    StagePictures s;
    s.files = {
        Sheet("enemyR1_010_6.bmp", Look::Body, "E14", 3, 1, 3, 308, 262),
        Whole("enemyR1_017_6.bmp", Look::Body, "E17", 80, 250),
        Whole("enemyR1_018_6.bmp", Look::Body, "E18", 60, 160),
        Whole("enemyR1_019_6.bmp", Look::Body, "E19", 60, 160),
        Sheet("enemyR1_020_6.bmp", Look::Body, "E20", 2, 1, 2, 444, 320),
        Whole("enemyR1_021_6.bmp", Look::Body, "E21", 400, 150),
        Sheet("enemyR1_022_6.bmp", Look::Body, "E22", 2, 1, 2, 134, 68),
        Sheet("enemyR2_010_6.bmp", Look::Wave, "W10", 4, 1, 4, 284, 84),
        Sheet("enemyR2_010_6_2.bmp", Look::Wave, "W10", 4, 1, 4, 284, 84),
        Sheet("bossparts1.bmp", Look::Part, "", 8, 4, 2, 37, 30),
        Whole("bossparts2.bmp", Look::Part, "P21", 64, 64),
        Whole("bossparts3.bmp", Look::Part, "P28", 240, 40),
        Sheet("propera6.bmp", Look::Part, "", 3, 3, 1, 42, 68),
        Whole("hikou0.bmp", Look::Projectile, "0", 64, 32),
        Whole("hikou1.bmp", Look::Projectile, "1", 64, 32),
        Whole("hikou2.bmp", Look::Projectile, "2", 64, 32),
    };
    // The list is still empty here, so the walker's plates come first and everything after is
    // appended.
    AddWalker(s);
    // The larger plates start at y 321, below the walker's pieces, the lowest of which ends at 310
    // (42 + 268).
    const std::vector<SubPicture> rest = {
        {26, 0, 54, 12, "P29"},    {1, 321, 56, 29, "P33"},   {59, 321, 144, 150, "P34"}, {335, 321, 64, 124, "P35"},
        {268, 321, 64, 124, "P37"}, {205, 321, 60, 90, "P38"}, {402, 363, 32, 32, "P40"},
    };
    s.plates.insert(s.plates.end(), rest.begin(), rest.end());
    // Four strips 10 high from y 321 to 361, just above the P40 plate at y 363 in the same column.
    for (int i = 0; i < 4; ++i) s.plates.push_back({402, 321 + 10 * i, 80, 10, "P41"});
    return s;
}

// Takes the stage's data by value, so completing the paths changes only this function's own copy.
bool WriteStage(const std::string& datDir, int n, StagePictures s) {
    const std::string stage = std::to_string(n);
    char card[32];
    // The number is padded to two digits: stage 3 gives img/subtitle03.bmp.
    std::snprintf(card, sizeof card, "img/subtitle%02d.bmp", n);
    // For stage 3 this is img/map/stage3/map3, the same stem that the map generator gives its .fmf
    // files, so chips and maps lie side by side.
    const std::string map = "img/map/stage" + stage + "/map" + stage;
    std::vector<Picture> pictures = {
        Whole(card, Look::Screen, "STAGE " + stage, 640, 480),
        Sheet(map + "b.bmp", Look::FarChip, "", 144, 12, 12, 80, 80),
        Sheet(map + "b2.bmp", Look::NearChip, "", 144, 12, 12, 80, 80),
        Sheet(map + "_2.bmp", Look::TerrainChip, "", 256, 16, 16, 40, 40),
        Sheet(map + "_1.bmp", Look::ForegroundChip, "", 256, 16, 16, 40, 40),
    };
    const std::string folder = "img/enemy/stage" + stage + "/";
    for (Picture& p : s.files) {
        // In stage 1, bird.bmp becomes img/enemy/stage1/bird.bmp, while img/target.bmp of stage 2
        // stays as it is. The path has to be completed before push_back, which copies the picture.
        if (p.path.compare(0, 4, "img/") != 0) p.path = folder + p.path;
        pictures.push_back(p);
    }
    bool ok = WritePictureFiles(datDir, pictures);
    // The call stands before && so that the parts sheet is written even if a picture failed.
    return WriteCutSheet(datDir, folder + "enemyparts01_" + stage + ".bmp", s.plates) && ok;
}

// Runs every stage even after a failure, as each call is evaluated before the earlier result.
bool WriteStagePictures(const std::string& datDir) {
    bool ok = WriteStage(datDir, 1, Stage1());
    ok = WriteStage(datDir, 2, Stage2()) && ok;
    ok = WriteStage(datDir, 3, Stage3()) && ok;
    ok = WriteStage(datDir, 4, Stage4()) && ok;
    ok = WriteStage(datDir, 5, Stage5()) && ok;
    ok = WriteStage(datDir, 6, Stage6()) && ok;
    return ok;
}

}  // namespace

// Registered under its own name, separate from the resident and scene pictures.
REGISTER_GENERATOR("pictures_stages", WriteStagePictures);
