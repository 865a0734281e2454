#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/sdl/sdl_internal.h"

using sdl_backend::FindPicture;
using sdl_backend::kScreenHeight;
using sdl_backend::kScreenWidth;
using sdl_backend::PictureView;
using sdl_backend::PrepareTextureDraw;
using sdl_backend::renderer;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The game's draw settings. They hold until the game changes them, across frames; a new
// library starts from these values.
struct DrawSettings {
    int blendMode = 0;  // 0 copy, 1 alpha, 2 additive
    int strength = 255;
    Uint8 brightness[3] = {255, 255, 255};
    bool smooth = false;
    SDL_Rect clip = {0, 0, kScreenWidth, kScreenHeight};  // empty: nothing is drawn
};
DrawSettings settings;
bool freshLibrary = true;

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The clip goes to the renderer at every draw, since clearing the back buffer drops it.
bool ApplyClip() {
    if (settings.clip.w <= 0 || settings.clip.h <= 0) return false;
    SDL_RenderSetClipRect(renderer, &settings.clip);
    return true;
}

SDL_BlendMode BlendFor(bool transparent) {
    switch (settings.blendMode) {
        case 1:
            return SDL_BLENDMODE_BLEND;
        case 2:
            return SDL_BLENDMODE_ADD;
        default:
            return transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    }
}

Uint8 AlphaFor() { return static_cast<Uint8>(settings.blendMode == 0 ? 255 : settings.strength); }

// The picture and the texture for the transparent flag; false when there is nothing to draw.
bool Ready(int handle, int transparent, PictureView& view, SDL_Texture*& texture) {
    if (!renderer || !FindPicture(handle, view)) return false;
    texture = transparent ? view.keyed : view.opaque;
    return PrepareTextureDraw(texture, transparent != 0);
}

// A box of the screen, right and bottom edges excluded, cut to the screen first so that far-off
// corners cannot overflow.
void FillBox(long long x1, long long y1, long long x2, long long y2) {
    x1 = std::max(x1, -1LL);
    y1 = std::max(y1, -1LL);
    x2 = std::min(x2, static_cast<long long>(kScreenWidth) + 1);
    y2 = std::min(y2, static_cast<long long>(kScreenHeight) + 1);
    if (x2 <= x1 || y2 <= y1) return;
    SDL_Rect r{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1), static_cast<int>(y2 - y1)};
    SDL_RenderFillRect(renderer, &r);
}

// A general quadrilateral as two triangles, each mapped affinely onto its half of the picture.
int DrawQuadGeometry(const PictureView& v, SDL_Texture* texture, const int (&xs)[4], const int (&ys)[4]) {
    const float u0 = static_cast<float>(v.rect.x) / v.textureWidth;
    const float u1 = static_cast<float>(v.rect.x + v.rect.w) / v.textureWidth;
    const float v0 = static_cast<float>(v.rect.y) / v.textureHeight;
    const float v1 = static_cast<float>(v.rect.y + v.rect.h) / v.textureHeight;
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    const SDL_Color colour{settings.brightness[0], settings.brightness[1], settings.brightness[2], AlphaFor()};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = SDL_FPoint{static_cast<float>(xs[i]), static_cast<float>(ys[i])};
        vertices[i].color = colour;
        vertices[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // The vertex colour carries brightness and strength here; the texture's own must not add to it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return SDL_RenderGeometry(renderer, texture, vertices, 4, kIndices, 6) == 0 ? 0 : -1;
}

}  // namespace

namespace sdl_backend {

void ResetDrawState() {
    if (freshLibrary) settings = DrawSettings{};
    freshLibrary = false;
    if (renderer) ApplyClip();
}

void ForgetDrawState() { freshLibrary = true; }

bool PrepareTextureDraw(SDL_Texture* texture, bool transparent) {
    if (!texture || !ApplyClip()) return false;
    SDL_SetTextureBlendMode(texture, BlendFor(transparent));
    SDL_SetTextureAlphaMod(texture, AlphaFor());
    SDL_SetTextureColorMod(texture, settings.brightness[0], settings.brightness[1], settings.brightness[2]);
    // Some renderers apply a texture's filter at once rather than per queued draw, so the draws
    // queued before a change go out first.
    SDL_ScaleMode want = settings.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest, have;
    if (SDL_GetTextureScaleMode(texture, &have) != 0 || have != want) {
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(texture, want);
    }
    return true;
}

}  // namespace sdl_backend

int DrawImage(int x, int y, int handle, int transparent) {
    PictureView v;
    SDL_Texture* t;
    if (!Ready(handle, transparent, v, t)) return -1;
    SDL_Rect dst{x, y, v.rect.w, v.rect.h};
    return SDL_RenderCopy(renderer, t, &v.rect, &dst) == 0 ? 0 : -1;
}

int DrawImageMirrored(int x, int y, int handle, int transparent) {
    PictureView v;
    SDL_Texture* t;
    if (!Ready(handle, transparent, v, t)) return -1;
    SDL_Rect dst{x, y, v.rect.w, v.rect.h};
    return SDL_RenderCopyEx(renderer, t, &v.rect, &dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL) == 0 ? 0 : -1;
}

int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent, int mirrored) {
    PictureView v;
    SDL_Texture* t;
    if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle)) return -1;
    if (!Ready(handle, transparent, v, t)) return -1;
    // The turning point is the integer half of the size, also for odd sizes.
    const double halfW = (v.rect.w / 2) * scale, halfH = (v.rect.h / 2) * scale;
    SDL_FRect dst{static_cast<float>(cx - halfW), static_cast<float>(cy - halfH), static_cast<float>(v.rect.w * scale),
                  static_cast<float>(v.rect.h * scale)};
    SDL_FPoint centre{static_cast<float>(halfW), static_cast<float>(halfH)};
    // Both turn clockwise on the screen for a positive angle (y grows downward).
    double degrees = angle * (180.0 / kPi);
    // A whole number of quarter turns is drawn as one, so that it moves pixels without resampling.
    double quarters = std::round(degrees / 90.0);
    if (std::fabs(degrees - quarters * 90.0) < 1e-9) degrees = quarters * 90.0;
    SDL_RendererFlip flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    return SDL_RenderCopyExF(renderer, t, &v.rect, &dst, degrees, &centre, flip) == 0 ? 0 : -1;
}

int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int transparent) {
    PictureView v;
    SDL_Texture* t;
    if (!Ready(handle, transparent, v, t)) return -1;
    if (x1 == x4 && x2 == x3 && y1 == y2 && y3 == y4) {
        // An upright box (every quad the game draws): a plain stretched copy, exact to the pixel,
        // flipped when the corners run backwards. A box of no width or height draws nothing.
        long long w = static_cast<long long>(x2) - x1, h = static_cast<long long>(y4) - y1;
        if (w == 0 || h == 0 || std::llabs(w) > INT32_MAX || std::llabs(h) > INT32_MAX) return 0;
        auto flip = static_cast<SDL_RendererFlip>((w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0));
        SDL_Rect dst{std::min(x1, x2), std::min(y1, y4), static_cast<int>(std::llabs(w)),
                     static_cast<int>(std::llabs(h))};
        int result = flip ? SDL_RenderCopyEx(renderer, t, &v.rect, &dst, 0.0, nullptr, flip)
                          : SDL_RenderCopy(renderer, t, &v.rect, &dst);
        return result == 0 ? 0 : -1;
    }
    const int xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    return DrawQuadGeometry(v, t, xs, ys);
}

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    if (!renderer || x2 <= x1 || y2 <= y1 || !ApplyClip()) return -1;
    SDL_SetRenderDrawBlendMode(renderer, BlendFor(false));
    auto channel = [&](int shift, int i) {
        return static_cast<Uint8>(((color >> shift) & 255) * settings.brightness[i] / 255);
    };
    SDL_SetRenderDrawColor(renderer, channel(16, 0), channel(8, 1), channel(0, 2), AlphaFor());
    if (filled) {
        FillBox(x1, y1, x2, y2);
    } else {
        // The outline runs along the inside of the same box.
        FillBox(x1, y1, x2, static_cast<long long>(y1) + 1);
        FillBox(x1, static_cast<long long>(y2) - 1, x2, y2);
        FillBox(x1, y1, static_cast<long long>(x1) + 1, y2);
        FillBox(static_cast<long long>(x2) - 1, y1, x2, y2);
    }
    return 0;
}

unsigned MakeColor(int r, int g, int b) {
    return (static_cast<unsigned>(Clamp255(r)) << 16) | (static_cast<unsigned>(Clamp255(g)) << 8) |
           static_cast<unsigned>(Clamp255(b));
}

int SetBlendMode(int mode, int strength) {
    settings.blendMode = mode == 1 || mode == 2 ? mode : 0;
    settings.strength = Clamp255(strength);
    return 0;
}

int SetDrawBrightness(int r, int g, int b) {
    settings.brightness[0] = static_cast<Uint8>(Clamp255(r));
    settings.brightness[1] = static_cast<Uint8>(Clamp255(g));
    settings.brightness[2] = static_cast<Uint8>(Clamp255(b));
    return 0;
}

int SetFilterMode(int mode) {
    settings.smooth = mode == 1;
    return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2) {
    long long left = std::max(x1, 0), top = std::max(y1, 0);
    long long right = std::min(x2, kScreenWidth), bottom = std::min(y2, kScreenHeight);
    if (right < left) right = left;
    if (bottom < top) bottom = top;
    settings.clip = SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                             static_cast<int>(bottom - top)};
    return 0;
}
