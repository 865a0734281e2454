// Placeholder pictures: every picture file the game loads, at its name, format and geometry,
// drawn as flat readable art (a shape per kind of picture, a colour per file, cell numbers).
#pragma once
#include <string>
#include <vector>

#include "tools/toolkit/placeholder_art.h"

// What a picture shows; each kind has its own shape.
enum class Look {
    Bullet,      // enemy bullets: darts pointing right, the way the game turns them
    Shot,        // the craft's shots: lighter darts
    Burst,       // effects: a burst that grows over the frames
    Craft,       // the craft's body
    Barrel,      // gun barrels, pointing right
    Wheel,       // wheels, a spoke turning with the frame
    Gun,         // turrets, the barrel turning with the frame
    Body,        // enemy bodies: an outlined hull with a window
    Wave,        // wave enemies: diamonds
    Projectile,  // launched enemies: ovals
    Prop,        // scenery: hatched blocks
    Part,        // plates and fittings
    Item,        // pick-ups: discs
    Label,       // text strips on transparent ground
    Portrait,    // characters: head and shoulders
    Screen,      // opaque full pictures with a big title
    Overlay,     // transparent pictures laid over a scene: a framed silhouette
    FarChip,     // far background chips: opaque sky bands
    NearChip,    // near background chips: hills on transparent ground
    TerrainChip, // map chips: solid blocks
    ForegroundChip,  // foreground chips: a grille on transparent ground
};

// A picture file: a sheet of cells (cut row by row), or a whole picture when cells is 1.
struct Picture {
    std::string path;   // under the dat folder
    Look look;
    std::string label;  // written on every cell where it fits
    int cells;
    int across;
    int down;
    int cellWidth;
    int cellHeight;
    bool opaque = false;  // drawn without the colour key: no magenta, a dark ground instead
};

// A rectangle that the game cuts from a sheet, drawn as a labelled plate of its own.
struct SubPicture {
    int x;
    int y;
    int width;
    int height;
    const char* label;
    Look look = Look::Part;
};

// One cell of a picture, in the rectangle given.
void DrawCell(Canvas& canvas, int x, int y, int w, int h, Look look, Colour base, const std::string& label,
              int index, int cells);
// The file's own colour, from its name, in the family of hues of its kind.
Colour PictureColour(const std::string& path, Look look);

bool WritePictureFile(const std::string& datDir, const Picture& picture);
bool WritePictureFiles(const std::string& datDir, const std::vector<Picture>& pictures);
// A sheet that only sub-rectangles are cut from: just big enough for all of them.
bool WriteCutSheet(const std::string& datDir, const std::string& path, const std::vector<SubPicture>& parts);
// The canvas written under the dat folder.
bool WriteCanvas(const std::string& datDir, const std::string& path, const Canvas& canvas);
