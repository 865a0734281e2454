// Showing the frame: once a frame, scaled to the window's real drawable size by the largest whole
// multiple that fits (nearest pixel, so pixels stay square and even), then smoothed to fit,
// letterboxed in black. At an exact multiple the picture is pixel-exact.
//
// Where a graphics card is there, SDL's accelerated renderer uploads the frame and scales it.
// Where the only OpenGL is a software rasteriser, that renderer costs more processor time than
// the whole game, so the frame goes into the window's own framebuffer instead, scaled by pixman:
// under X into pictures shared with the server, presented without waiting for it; elsewhere, or
// where the server cannot share them, into SDL's window surface.
#include <pixman.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_x11_present.h"

namespace sdl_backend {

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* frameTexture = nullptr;
SDL_Texture* sharpTexture = nullptr;  // the frame at a whole multiple, smoothed to the window
int sharpTextureScale = 0;

// The framebuffer path: views of the frame to sample, one never transformed and one scaled.
pixman_image_t* frameSource = nullptr;
pixman_image_t* frameScaled = nullptr;
// Views of SDL's window surface to scale the frame into, made once for its pixels and size (a
// surface and the one before it, so that a surface given back after a switch is not remade).
struct TargetView {
    void* pixels = nullptr;
    int w = 0, h = 0, pitch = 0;
    pixman_image_t* image = nullptr;
    unsigned lastUse = 0;
};
TargetView targetViews[2];
unsigned targetUses = 0;
std::vector<uint32_t> sharpPixels;
pixman_image_t* sharpImage = nullptr;  // the frame at a whole multiple, before smoothing
int sharpImageScale = 0;
// For a window surface of a format other than 32-bit RGB: SDL converts from this one.
SDL_Surface* frameSurface = nullptr;

struct Layout {
    int scale;      // the largest whole multiple that fits, at least 1
    SDL_Rect dst;   // where the picture lands, centred
    bool exact;     // dst is exactly the multiple: no smoothing
};

Layout LayoutFor(int w, int h) {
    Layout l;
    int k = std::min(w / kScreenWidth, h / kScreenHeight);
    l.scale = k < 1 ? 1 : k;
    if (static_cast<long long>(w) * kScreenHeight > static_cast<long long>(h) * kScreenWidth) {
        l.dst.h = h;
        l.dst.w = static_cast<int>(static_cast<long long>(h) * kScreenWidth / kScreenHeight);
    } else {
        l.dst.w = w;
        l.dst.h = static_cast<int>(static_cast<long long>(w) * kScreenHeight / kScreenWidth);
    }
    l.dst.x = (w - l.dst.w) / 2;
    l.dst.y = (h - l.dst.h) / 2;
    l.exact = l.dst.w == kScreenWidth * l.scale && l.dst.h == kScreenHeight * l.scale;
    return l;
}

void SetScale(pixman_image_t* image, double factor, pixman_filter_t filter) {
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(factor), pixman_double_to_fixed(factor));
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, filter, nullptr, 0);
}

bool IsHeadless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// The OpenGL renderer string of a renderer that draws with OpenGL, "" for any other.
std::string OpenGlName(const SDL_RendererInfo& info) {
    if (std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}

bool IsSoftwareRasteriser(const std::string& gl) {
    for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
        if (gl.find(word) != std::string::npos) return true;
    return false;
}

void DropRenderer() {
    if (sharpTexture) SDL_DestroyTexture(sharpTexture);
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    if (renderer) SDL_DestroyRenderer(renderer);
    sharpTexture = nullptr;
    frameTexture = nullptr;
    renderer = nullptr;
    sharpTextureScale = 0;
}

void DropTargetViews() {
    for (TargetView& v : targetViews) {
        if (v.image) pixman_image_unref(v.image);
        v = TargetView{};
    }
}

pixman_image_t* ViewOf(const PresentTarget& t) {
    TargetView* oldest = &targetViews[0];
    for (TargetView& v : targetViews) {
        if (v.image && v.pixels == t.pixels && v.w == t.w && v.h == t.h && v.pitch == t.pitch) {
            v.lastUse = ++targetUses;
            return v.image;
        }
        if (v.lastUse < oldest->lastUse) oldest = &v;
    }
    // New pixels: after a resize, a full-screen switch or a lost framebuffer.
    if (oldest->image) pixman_image_unref(oldest->image);
    *oldest = TargetView{};
    oldest->image = pixman_image_create_bits(PIXMAN_x8r8g8b8, t.w, t.h, t.pixels, t.pitch);
    if (!oldest->image) return nullptr;
    oldest->pixels = t.pixels;
    oldest->w = t.w;
    oldest->h = t.h;
    oldest->pitch = t.pitch;
    oldest->lastUse = ++targetUses;
    return oldest->image;
}

// An accelerated renderer that is worth using, or none; the reason goes into *why.
bool TryRenderer(std::string* why) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        *why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        // Asked for by name (SDL_RENDER_DRIVER): it would only copy into the window's framebuffer.
        *why = "SDL's renderer here is its software one";
        DropRenderer();
        return false;
    }
    const std::string gl = OpenGlName(info);
    if (IsSoftwareRasteriser(gl)) {
        *why = "the only OpenGL here is the software rasteriser " + gl;
        DropRenderer();
        return false;
    }
    frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                     kScreenHeight);
    if (!frameTexture) {
        *why = std::string("the renderer took no frame texture (") + SDL_GetError() + ")";
        DropRenderer();
        return false;
    }
    SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
    *why = std::string(info.name) + " renderer" + (gl.empty() ? "" : " on " + gl);
    return true;
}

int PresentWithRenderer() {
    SDL_UpdateTexture(frameTexture, nullptr, FramePixels(), kScreenWidth * 4);
    int w = kScreenWidth, h = kScreenHeight;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const Layout l = LayoutFor(w, h);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (!l.exact && sharpTextureScale != l.scale) {
        if (sharpTexture) SDL_DestroyTexture(sharpTexture);
        sharpTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         kScreenWidth * l.scale, kScreenHeight * l.scale);
        sharpTextureScale = l.scale;
        if (sharpTexture) {
            SDL_SetTextureBlendMode(sharpTexture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(sharpTexture, SDL_ScaleModeLinear);
        }
    }
    if (l.exact || !sharpTexture || SDL_SetRenderTarget(renderer, sharpTexture) != 0) {
        // Without a target to scale into, a smoothed picture is still better than a cropped one.
        SDL_SetTextureScaleMode(frameTexture, l.exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer, frameTexture, nullptr, &l.dst);
    } else {
        SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, sharpTexture, nullptr, &l.dst);
    }
    SDL_RenderPresent(renderer);
    return 0;
}

// Black everywhere around the picture.
void FillBars(uint32_t* pixels, int strideWords, int w, int h, const SDL_Rect& d) {
    auto fill = [&](int x, int y, int fw, int fh) {
        if (fw > 0 && fh > 0) pixman_fill(pixels, strideWords, 32, x, y, fw, fh, 0);
    };
    fill(0, 0, w, d.y);
    fill(0, d.y + d.h, w, h - d.y - d.h);
    fill(0, d.y, d.x, d.h);
    fill(d.x + d.w, d.y, w - d.x - d.w, d.h);
}

// The frame scaled into a 32-bit RGB picture of the window's size, black around it.
void ScaleInto(const PresentTarget& t) {
    pixman_image_t* windowImage = t.image ? t.image : ViewOf(t);
    uint32_t* frame = FramePixels();
    if (!windowImage || !frame) return;
    const Layout l = LayoutFor(t.w, t.h);
    FillBars(t.pixels, t.pitch / 4, t.w, t.h, l.dst);
    if (l.exact && l.scale == 1) {
        pixman_image_composite32(PIXMAN_OP_SRC, frameSource, nullptr, windowImage, 0, 0, 0, 0, l.dst.x, l.dst.y,
                                 l.dst.w, l.dst.h);
    } else if (l.exact) {
        SetScale(frameScaled, 1.0 / l.scale, PIXMAN_FILTER_NEAREST);
        pixman_image_composite32(PIXMAN_OP_SRC, frameScaled, nullptr, windowImage, 0, 0, 0, 0, l.dst.x, l.dst.y,
                                 l.dst.w, l.dst.h);
    } else {
        if (sharpImageScale != l.scale) {
            if (sharpImage) pixman_image_unref(sharpImage);
            const int sw = kScreenWidth * l.scale, sh = kScreenHeight * l.scale;
            sharpPixels.assign(static_cast<size_t>(sw) * sh, 0);
            sharpImage = pixman_image_create_bits(PIXMAN_x8r8g8b8, sw, sh, sharpPixels.data(), sw * 4);
            sharpImageScale = l.scale;
        }
        if (sharpImage) {
            const int sw = kScreenWidth * l.scale, sh = kScreenHeight * l.scale;
            if (l.scale == 1) {
                pixman_image_composite32(PIXMAN_OP_SRC, frameSource, nullptr, sharpImage, 0, 0, 0, 0, 0, 0, sw, sh);
            } else {
                SetScale(frameScaled, 1.0 / l.scale, PIXMAN_FILTER_NEAREST);
                pixman_image_composite32(PIXMAN_OP_SRC, frameScaled, nullptr, sharpImage, 0, 0, 0, 0, 0, 0, sw, sh);
            }
            SetScale(sharpImage, static_cast<double>(sw) / l.dst.w, PIXMAN_FILTER_BILINEAR);
            pixman_image_set_repeat(sharpImage, PIXMAN_REPEAT_PAD);
            pixman_image_composite32(PIXMAN_OP_SRC, sharpImage, nullptr, windowImage, 0, 0, 0, 0, l.dst.x, l.dst.y,
                                     l.dst.w, l.dst.h);
        }
    }
}

int PresentToFramebuffer() {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return -1;
    const uint32_t format = surface->format->format;
    const bool rgb32 = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (!rgb32) {
        const Layout l = LayoutFor(surface->w, surface->h);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_Rect dst = l.dst;
        SDL_BlitScaled(frameSurface, nullptr, surface, &dst);
        return SDL_UpdateWindowSurface(window) == 0 ? 0 : -1;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    PresentTarget t;
    t.pixels = static_cast<uint32_t*>(surface->pixels);
    t.w = surface->w;
    t.h = surface->h;
    t.pitch = surface->pitch;
    ScaleInto(t);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return SDL_UpdateWindowSurface(window) == 0 ? 0 : -1;
}

int PresentToX11() {
    PresentTarget t;
    if (!X11PresentTarget(&t)) {
        // No shared picture of the window's new size: SDL's framebuffer from here on.
        std::fprintf(stderr, "Tolvarin: presenting through SDL's window framebuffer from now on\n");
        StopX11Present();
        return PresentToFramebuffer();
    }
    if (!t.pixels) return 0;
    ScaleInto(t);
    return X11ShowTarget();
}

}  // namespace

bool StartPresenter() {
    uint32_t* frame = FramePixels();
    if (!frame) return false;
    frameSource = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight, frame, kScreenWidth * 4);
    frameScaled = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight, frame, kScreenWidth * 4);
    frameSurface = SDL_CreateRGBSurfaceWithFormatFrom(frame, kScreenWidth, kScreenHeight, 32, kScreenWidth * 4,
                                                      SDL_PIXELFORMAT_RGB888);
    if (!frameSource || !frameScaled || !frameSurface) return false;
    std::string why;
    if (IsHeadless()) {
        why = std::string("no display to accelerate (video driver ") + SDL_GetCurrentVideoDriver() + ")";
    } else if (TryRenderer(&why)) {
        std::fprintf(stderr, "Tolvarin: drawing in software, presenting with SDL's %s\n", why.c_str());
        return true;
    }
    // The window's own framebuffer, never one that SDL would fill through a renderer of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::string path;
    if (IsHeadless()) {
        path = "SDL's";
    } else if (StartX11Present(&path)) {
        path = "shared with the X server, no round trip a frame";
    } else {
        path = "SDL's; " + path;
    }
    std::fprintf(stderr, "Tolvarin: drawing in software, presenting through the window's framebuffer (%s): %s\n",
                 path.c_str(), why.c_str());
    return true;
}

void StopPresenter() {
    DropRenderer();
    StopX11Present();
    DropTargetViews();
    if (sharpImage) pixman_image_unref(sharpImage);
    sharpImage = nullptr;
    sharpImageScale = 0;
    std::vector<uint32_t>().swap(sharpPixels);
    if (frameSource) pixman_image_unref(frameSource);
    if (frameScaled) pixman_image_unref(frameScaled);
    frameSource = nullptr;
    frameScaled = nullptr;
    if (frameSurface) SDL_FreeSurface(frameSurface);
    frameSurface = nullptr;
}

int PresentFrame() {
    if (!frameSource) return -1;
    if (renderer) return PresentWithRenderer();
    return X11PresentActive() ? PresentToX11() : PresentToFramebuffer();
}

}  // namespace sdl_backend
