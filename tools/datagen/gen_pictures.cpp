#include "tools/datagen/gen_pictures.h"

#include <algorithm>

namespace {

// Sixteen directions a sixteenth of a turn apart, clockwise on the screen from +x, times 1024.
constexpr int kDirectionX[16] = {1024, 946, 724, 392, 0, -392, -724, -946, -1024, -946, -724, -392, 0, 392, 724, 946};
constexpr int kDirectionY[16] = {0, 392, 724, 946, 1024, 946, 724, 392, 0, -392, -724, -946, -1024, -946, -724, -392};

const Colour kInk = {24, 24, 32};

// A small tag in the cell's top-left corner: the picture's label and the cell number, or as much
// of them as fits. Shape and colour tell the families apart; the tag only tells cells apart.
void DrawTag(Canvas& canvas, int x, int y, int w, int h, const std::string& label, int index) {
    std::string number = index >= 0 ? std::to_string(index) : "";
    std::string both = label.empty() ? number : (number.empty() ? label : label + " " + number);
    for (const std::string& text : {both, number}) {
        if (text.empty()) continue;
        if (TextWidth(text, 1) + 3 <= w && TextHeight(1) + 3 <= h) {
            canvas.OutlinedText(x + 2, y + 2, text, 1, kWhite, kInk);
            return;
        }
    }
}

void DrawLabel(Canvas& canvas, int x, int y, int w, int h, const std::string& label, int maxScale, Colour c = kWhite) {
    if (!label.empty()) canvas.CentredText(x, y, w, h, label, maxScale, c, kInk);
}

int Margin(int w, int h) { return std::max(1, std::min(w, h) / 10); }

int Thickness(int w, int h) { return std::min(w, h) >= 24 ? 2 : 1; }

void DrawSpoke(Canvas& canvas, int cx, int cy, int length, int direction, int width, Colour c) {
    int d = ((direction % 16) + 16) % 16;
    canvas.Line(cx, cy, cx + kDirectionX[d] * length / 1024, cy + kDirectionY[d] * length / 1024, width, c);
}

}  // namespace

Colour PictureColour(const std::string& path, Look look) {
    uint32_t h = NameHash(path);
    int spread = static_cast<int>(h % 360);
    int saturation = 150 + static_cast<int>((h >> 9) % 70);
    int value = 190 + static_cast<int>((h >> 17) % 50);
    // Each kind keeps to a family of hues: fire for effects, sky, hills and earth for the map;
    // the rest steer clear of the purples next to the transparent magenta.
    switch (look) {
        case Look::Burst: return HsvColour(10 + spread % 45, 220, 250);
        case Look::Shot: return HsvColour(160 + spread % 40, 170, 250);
        case Look::FarChip: return HsvColour(195 + spread % 40, 120, 200);
        case Look::NearChip:
        case Look::ForegroundChip: return HsvColour(80 + spread % 70, 130, 170);
        case Look::TerrainChip: return HsvColour(20 + spread % 25, 110 + spread % 40, 200);
        default: {
            int hue = spread % 300;
            return HsvColour(hue >= 270 ? hue + 60 : hue, saturation, value);
        }
    }
}

void DrawCell(Canvas& canvas, int x, int y, int w, int h, Look look, Colour base, const std::string& label,
              int index, int cells) {
    const int m = Margin(w, h);
    const int t = Thickness(w, h);
    const Colour outline = Shade(base, 35);
    const Colour light = Shade(base, 140);
    // Frames of an animation differ a little in shade, so that playing them shows movement.
    const Colour frameFill = cells > 1 ? Shade(base, 80 + 40 * (index % 3) / 2) : base;
    const int iw = w - 2 * m, ih = h - 2 * m;
    // Nothing of a cell spills into its neighbours.
    canvas.SetClip(x, y, w, h);
    bool labelled = true;
    // Map and background chips go without tags: a grid of numbers over the view reads like score.
    bool numbered = cells > 1 && look != Look::FarChip && look != Look::NearChip && look != Look::TerrainChip &&
                    look != Look::ForegroundChip;
    switch (look) {
        case Look::Bullet:
        case Look::Shot: {
            int dh = std::max(1, ih * 2 / 3);
            canvas.Dart(x + m, y + (h - dh) / 2, iw, dh, look == Look::Shot ? light : frameFill, outline, t);
            canvas.Ellipse(x + m + dh / 4, y + h / 2 - dh / 6, std::max(1, dh / 3), std::max(1, dh / 3), kWhite, kWhite, 0);
            labelled = false;
            numbered = false;
            break;
        }
        case Look::Burst: {
            // Grows from a third of the cell to all of it over the frames.
            int steps = std::max(1, cells);
            int bw = std::max(2, iw / 3 + (iw - iw / 3) * (index + 1) / steps);
            int bh = std::max(2, ih / 3 + (ih - ih / 3) * (index + 1) / steps);
            canvas.Ellipse(x + (w - bw) / 2, y + (h - bh) / 2, bw, bh, frameFill, outline, t);
            canvas.Ellipse(x + (w - bw / 2) / 2, y + (h - bh / 2) / 2, bw / 2, bh / 2, light, light, 0);
            labelled = false;
            numbered = false;
            break;
        }
        case Look::Craft: {
            int top = y + h / 3;
            canvas.Fill(x + m, top, iw, h - m - (top - y) - h / 6, frameFill);
            canvas.Frame(x + m, top, iw, h - m - (top - y) - h / 6, t, outline);
            canvas.Fill(x + w / 2, top + 3, iw / 3, h / 8, light);
            canvas.Ellipse(x + m, y + h - m - h / 4, h / 4, h / 4, kInk, kInk, 0);
            canvas.Ellipse(x + w - m - h / 4, y + h - m - h / 4, h / 4, h / 4, kInk, kInk, 0);
            break;
        }
        case Look::Barrel: {
            int bh = std::max(2, ih / 2);
            canvas.Fill(x + m, y + (h - bh) / 2, iw, bh, frameFill);
            canvas.Frame(x + m, y + (h - bh) / 2, iw, bh, 1, outline);
            labelled = false;
            break;
        }
        case Look::Wheel:
        case Look::Gun: {
            int r = std::min(iw, ih);
            int cx = x + w / 2, cy = y + h / 2;
            canvas.Ellipse(cx - r / 2, cy - r / 2, r, r, look == Look::Wheel ? Shade(base, 60) : frameFill, outline, t);
            if (look == Look::Wheel) {
                DrawSpoke(canvas, cx, cy, r / 2 - t, index, std::max(1, r / 10), light);
                DrawSpoke(canvas, cx, cy, r / 2 - t, index + 8, std::max(1, r / 10), light);
            } else {
                DrawSpoke(canvas, cx, cy, r / 2 + m - 1, index, std::max(2, r / 5), outline);
            }
            labelled = false;
            numbered = false;
            break;
        }
        case Look::Body:
        case Look::Prop:
        case Look::Part: {
            canvas.Fill(x + m, y + m, iw, ih, frameFill);
            if (look == Look::Prop) canvas.Hatch(x + m, y + m, iw, ih, std::max(4, std::min(iw, ih) / 4), Shade(base, 70));
            if (look == Look::Body && iw >= 12 && ih >= 12)
                canvas.Fill(x + m + iw * 5 / 8, y + m + ih / 6, iw / 4, ih / 5, light);
            canvas.Frame(x + m, y + m, iw, ih, t, outline);
            break;
        }
        case Look::Wave:
            canvas.Diamond(x + m, y + m, iw, ih, frameFill, outline, t);
            break;
        case Look::Projectile:
        case Look::Item:
            canvas.Ellipse(x + m, y + m, iw, ih, frameFill, outline, t);
            break;
        case Look::Label: {
            canvas.Frame(x, y, w, h, 1, base);
            // The cell number goes into the text, since strips are often too low for both.
            std::string text = cells > 1 ? (label.empty() ? std::to_string(index) : label + " " + std::to_string(index)) : label;
            if (!text.empty()) canvas.CentredText(x + 1, y + 1, w - 2, h - 2, text, 4, light, kInk);
            labelled = false;
            numbered = false;
            break;
        }
        case Look::Portrait: {
            // Each cell is another character, in colours of its own.
            const Colour skin = cells > 1 ? HsvColour(20 + index * 67 % 240, 110, 235) : light;
            const Colour cloth = cells > 1 ? HsvColour((index * 67 + 120) % 240, 150, 170) : Shade(base, 70);
            int headW = iw / 2, headH = ih * 2 / 5;
            canvas.Ellipse(x + m, y + m + ih / 2, iw, ih / 2, cloth, outline, t);
            canvas.Ellipse(x + (w - headW) / 2, y + m + ih / 8, headW, headH, skin, outline, t);
            break;
        }
        case Look::Screen: {
            // Bands of the file's colour, dark enough for the game's own text to read over them; the
            // title is in the file's colour, dimmer than the game's white text drawn over it.
            int bands = 6;
            for (int b = 0; b < bands; ++b) {
                int top = y + h * b / bands, bottom = y + h * (b + 1) / bands;
                canvas.Fill(x, top, w, bottom - top, Shade(base, 18 + 6 * b));
            }
            canvas.Frame(x, y, w, h, 4, Shade(base, 70));
            labelled = false;
            DrawLabel(canvas, x + 8, y + 8, w - 16, std::min(h - 16, 120), label, 8, Shade(base, 110));
            break;
        }
        case Look::Overlay:
            canvas.Ellipse(x + m, y + m, iw, ih, Shade(frameFill, 60), light, t + 1);
            canvas.Frame(x, y, w, h, t, light);
            break;
        case Look::FarChip: {
            canvas.Fill(x, y, w, h, Shade(base, 30 + 3 * (index / 12)));
            canvas.Frame(x, y, w, h, 1, Shade(base, 45 + 3 * (index / 12)));
            labelled = false;
            break;
        }
        case Look::NearChip: {
            // Hills of four heights, so that a row of chips makes a skyline.
            canvas.Ellipse(x - w / 4, y + h / 4 + (index % 4) * h / 12, w + w / 2, h, Shade(base, 55), Shade(base, 80), 2);
            labelled = false;
            break;
        }
        case Look::TerrainChip: {
            Colour block = Shade(base, 55 + 5 * (index % 8));
            canvas.Fill(x, y, w, h, block);
            canvas.Frame(x, y, w, h, 2, Shade(block, 150));
            canvas.Frame(x + 2, y + 2, w - 4, h - 4, 1, Shade(block, 60));
            labelled = false;
            break;
        }
        case Look::ForegroundChip: {
            canvas.Hatch(x, y, w, h, 8, Shade(base, 90));
            canvas.Frame(x, y, w, h, 2, Shade(base, 60));
            labelled = false;
            break;
        }
    }
    if (labelled || numbered) DrawTag(canvas, x, y, w, h, labelled ? label : "", numbered ? index : -1);
    canvas.ClearClip();
}

namespace {
Colour Background(Look look) {
    switch (look) {
        case Look::Screen:
        case Look::FarChip:
        case Look::TerrainChip:
            return kBlack;
        default:
            return kMagenta;
    }
}
}  // namespace

bool WriteCanvas(const std::string& datDir, const std::string& path, const Canvas& canvas) {
    return WritePicture(datDir + "/" + path, canvas);
}

bool WritePictureFile(const std::string& datDir, const Picture& p) {
    Colour base = PictureColour(p.path, p.look);
    Canvas canvas(p.across * p.cellWidth, p.down * p.cellHeight, p.opaque ? Shade(base, 20) : Background(p.look));
    for (int k = 0; k < p.cells; ++k) {
        int x = (k % p.across) * p.cellWidth, y = (k / p.across) * p.cellHeight;
        DrawCell(canvas, x, y, p.cellWidth, p.cellHeight, p.look, base, p.label, k, p.cells);
    }
    return WriteCanvas(datDir, p.path, canvas);
}

bool WritePictureFiles(const std::string& datDir, const std::vector<Picture>& pictures) {
    bool ok = true;
    for (const Picture& p : pictures) ok = WritePictureFile(datDir, p) && ok;
    return ok;
}

bool WriteCutSheet(const std::string& datDir, const std::string& path, const std::vector<SubPicture>& parts) {
    int width = 1, height = 1;
    for (const SubPicture& s : parts) {
        width = std::max(width, s.x + s.width);
        height = std::max(height, s.y + s.height);
    }
    Canvas canvas(width, height, kMagenta);
    // Each plate has its own colour, so that neighbours tell apart on screen.
    for (size_t i = 0; i < parts.size(); ++i) {
        const SubPicture& s = parts[i];
        Colour base = PictureColour(path + s.label + std::to_string(i), s.look);
        DrawCell(canvas, s.x, s.y, s.width, s.height, s.look, base, s.label, 0, 1);
    }
    return WriteCanvas(datDir, path, canvas);
}
