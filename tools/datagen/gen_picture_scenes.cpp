// The pictures of the scenes around play: title and weapon select, the board's unit pictures,
// opening, ending, story demo, stage result, game over and all clear.
#include <string>
#include <vector>

#include "tools/datagen/gen_pictures.h"
#include "tools/datagen/generator.h"

namespace {

Picture Sheet(const std::string& path, Look look, const std::string& label, int cells, int across, int down,
              int cellWidth, int cellHeight, bool opaque = false) {
    return {path, look, label, cells, across, down, cellWidth, cellHeight, opaque};
}

Picture Whole(const std::string& path, Look look, const std::string& label, int width, int height,
              bool opaque = false) {
    return {path, look, label, 1, 1, 1, width, height, opaque};
}

const Colour kPale = {230, 230, 240};

// The weapon-select page: the five unit bays, the description box and the portrait box sit where
// the page draws the unit pictures over it.
bool WriteWeaponPage(const std::string& datDir) {
    Canvas canvas(640, 480, {16, 20, 36});
    canvas.Frame(0, 0, 640, 480, 4, {80, 90, 130});
    canvas.CentredText(0, 8, 640, 40, "SELECT WEAPON", 3, kPale, kBlack);
    for (int bay = 0; bay < 5; ++bay) canvas.Frame(15 + 123 * bay, 54, 118, 290, 2, {70, 80, 120});
    canvas.Frame(166, 355, 461, 105, 2, {70, 80, 120});
    canvas.Frame(0, 326, 177, 154, 2, {70, 80, 120});
    return WriteCanvas(datDir, "img/weapon/weapon1.bmp", canvas);
}

// A frame laid over a whole scene: only its border hides what is below.
bool WriteBorder(const std::string& datDir, const std::string& path, int width, int height, int thickness,
                 Colour c) {
    Canvas canvas(width, height, kMagenta);
    canvas.Frame(0, 0, width, height, thickness, c);
    canvas.Frame(thickness, thickness, width - 2 * thickness, height - 2 * thickness, 2, Shade(c, 50));
    return WriteCanvas(datDir, path, canvas);
}

// The story demo's speech box: dark inside, so the light lines of text read over it.
bool WriteSpeechFrame(const std::string& datDir) {
    Canvas canvas(490, 130, kMagenta);
    canvas.Fill(4, 4, 482, 122, {28, 30, 48});
    canvas.Frame(0, 0, 490, 130, 4, {200, 190, 160});
    return WriteCanvas(datDir, "img/demo/fukidasi_.bmp", canvas);
}

// The ground of the title fly-in: open sky above a ridge, earth below.
bool WriteTitleGround(const std::string& datDir) {
    Canvas canvas(640, 140, kMagenta);
    canvas.Ellipse(-160, 20, 960, 280, {70, 54, 40}, {120, 96, 70}, 3);
    canvas.Fill(0, 120, 640, 20, {70, 54, 40});
    return WriteCanvas(datDir, "img/title/title_grd.bmp", canvas);
}

// The game-over picture: the portrait box covers its top-left 220 by 200 and the caption strip
// the band from 216 to 256 (both drawn opaque over it), so its title stands to the right of the
// portrait.
bool WriteGameOver(const std::string& datDir) {
    Canvas canvas(640, 260, kBlack);
    Colour base = PictureColour("img/gameover.bmp", Look::Screen);
    DrawCell(canvas, 0, 0, 640, 260, Look::Screen, base, "", 0, 1);
    canvas.CentredText(228, 40, 404, 120, "GAME OVER", 6, Shade(base, 160), kBlack);
    return WriteCanvas(datDir, "img/gameover.bmp", canvas);
}

// The board's unit panels: six cells a unit (backing, normal, levelling up, hurt, spare,
// destroyed) in the unit's colour, then the three cells of the highlight that the board lays over
// the unit in use: a thick bright frame on transparent ground, pulsing through three shades.
bool WriteBoardPanels(const std::string& datDir) {
    constexpr int kCell = 61;
    Canvas canvas(6 * kCell, 6 * kCell, kMagenta);
    for (int k = 0; k < 30; ++k) {
        int x = (k % 6) * kCell, y = (k / 6) * kCell;
        Colour base = HsvColour(40 + 62 * (k / 6), 150, 210);
        int state = k % 6;
        Colour fill = state == 5 ? Colour{70, 70, 70} : state == 3 ? Colour{220, 60, 50} : state == 2 ? Shade(base, 140) : base;
        DrawCell(canvas, x, y, kCell, kCell, Look::Part, fill, "", k, 34);
    }
    const Colour pulse[3] = {{255, 230, 60}, {255, 255, 190}, {255, 200, 40}};
    for (int k = 30; k < 34; ++k) {
        int x = (k % 6) * kCell, y = (k / 6) * kCell;
        canvas.Frame(x, y, kCell, kCell, 5, pulse[(k - 30) % 3]);
        canvas.Frame(x + 5, y + 5, kCell - 10, kCell - 10, 1, kBlack);
    }
    return WriteCanvas(datDir, "img/board/weapon_icon2.bmp", canvas);
}

bool WriteScenePictures(const std::string& datDir) {
    const std::vector<Picture> pictures = {
        // Title and weapon select.
        Whole("title.bmp", Look::Screen, "TOLVARIN", 640, 480),
        Sheet("img/weapon/weapon_icon1.bmp", Look::Body, "UNIT", 5, 5, 1, 118, 290),
        Sheet("img/weapon/fullgame/weapon_capt.bmp", Look::Label, "ABOUT UNIT", 5, 1, 5, 461, 105),
        Sheet("img/weapon/weapon2.bmp", Look::Overlay, "", 5, 5, 1, 118, 290),
        Sheet("img/weapon/fullgame/face.png", Look::Portrait, "", 5, 5, 1, 177, 154),
        Whole("img/title/title_jiki.bmp", Look::Craft, "", 200, 100),
        Whole("img/title/title_bak.png", Look::Burst, "", 160, 160),
        Whole("img/title/title_bul.bmp", Look::Label, "TOLVARIN", 320, 80),
        Whole("img/title/title_bg.bmp", Look::Screen, "", 640, 550),
        // The board's unit pictures.
        Sheet("img/board/board_name.bmp", Look::Label, "UNIT", 5, 1, 5, 92, 18),
        // Opening.
        Sheet("img/op/op3_sozai1.png", Look::Overlay, "", 5, 1, 5, 214, 200),
        Sheet("img/op/op3_sozai2.png", Look::Overlay, "", 5, 1, 5, 160, 200),
        Sheet("img/op/op3_sozai3.png", Look::Overlay, "", 5, 1, 5, 408, 200),
        Whole("img/op/op0.bmp", Look::Screen, "OPENING 0", 640, 200),
        Whole("img/op/op1.bmp", Look::Screen, "OPENING 1", 640, 200),
        Whole("img/op/op2.bmp", Look::Screen, "OPENING 2", 640, 200),
        Whole("img/op/op3.bmp", Look::Screen, "OPENING 3", 640, 200),
        Whole("img/op/op4.bmp", Look::Screen, "OPENING 4", 640, 200),
        Sheet("img/op/op_text.bmp", Look::Label, "CAPTION", 13, 1, 13, 380, 140),
        // Ending.
        Whole("img/ed/ed1.bmp", Look::Screen, "ENDING 1", 640, 200),
        Whole("img/ed/ed2.bmp", Look::Screen, "ENDING 2", 640, 200),
        Whole("img/ed/ed2_2.bmp", Look::Screen, "ENDING 2-2", 640, 200),
        Whole("img/ed/ed2_3.bmp", Look::Screen, "ENDING 2-3", 640, 200),
        Whole("img/ed/ed2_4.bmp", Look::Screen, "ENDING 2-4", 640, 200),
        Whole("img/ed/ed3.bmp", Look::Screen, "ENDING 3", 640, 200),
        Sheet("img/ed/ed_text.bmp", Look::Label, "CAPTION", 12, 1, 12, 380, 140),
        // Story demo.
        Whole("img/demo/demo_bg.bmp", Look::Screen, "", 640, 480),
        Whole("img/demo/demo_bg2.bmp", Look::Screen, "", 640, 480),
        Sheet("img/demo/fukidasi.bmp", Look::Wave, "", 3, 3, 1, 40, 40),
        Sheet("img/demo/character.png", Look::Portrait, "", 6, 6, 1, 300, 600),
        Sheet("img/demo/ce00.bmp", Look::Item, "FACE", 8, 4, 2, 180, 160),
        Sheet("img/demo/ce01.bmp", Look::Item, "FACE", 8, 4, 2, 180, 160),
        Sheet("img/demo/ce02.bmp", Look::Item, "FACE", 3, 3, 1, 182, 240),
        Sheet("img/demo/ce03.bmp", Look::Item, "FACE", 8, 4, 2, 160, 160),
        Sheet("img/demo/ce04.bmp", Look::Item, "FACE", 8, 4, 2, 160, 160),
        Sheet("img/demo/ce05.bmp", Look::Item, "FACE", 8, 4, 2, 160, 160),
        Sheet("img/demo/ce06.bmp", Look::Item, "FACE", 8, 4, 2, 160, 160),
        Sheet("img/demo/jet.bmp", Look::Burst, "", 4, 2, 2, 300, 160),
        // Stage result, game over, all clear (all drawn opaque).
        Whole("img/result.bmp", Look::Screen, "RESULT", 640, 480),
        Sheet("img/gameover_chara.bmp", Look::Portrait, "", 5, 1, 5, 220, 200, true),
        Sheet("img/gameover_caption.bmp", Look::Label, "UNIT", 5, 1, 5, 460, 40, true),
        Whole("img/fullgame/gameclear.bmp", Look::Screen, "ALL CLEAR", 640, 260),
    };
    bool ok = WritePictureFiles(datDir, pictures);
    ok = WriteWeaponPage(datDir) && ok;
    ok = WriteGameOver(datDir) && ok;
    ok = WriteBoardPanels(datDir) && ok;
    ok = WriteBorder(datDir, "img/weapon/weapon_cursor.bmp", 122, 294, 4, {250, 220, 60}) && ok;
    ok = WriteBorder(datDir, "img/demo/frame.png", 640, 480, 10, {120, 110, 90}) && ok;
    ok = WriteSpeechFrame(datDir) && ok;
    ok = WriteTitleGround(datDir) && ok;
    return ok;
}

}  // namespace

REGISTER_GENERATOR("pictures_scenes", WriteScenePictures);
