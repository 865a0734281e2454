#include "platform/picture.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/picture_files.h"
#include "platform/common/picture_handles.h"
#include "platform/files.h"
#include "platform/sdl/sdl_internal.h"

using sdl_backend::renderer;

namespace {

// Magenta is the colour key of every picture.
constexpr uint32_t kKeyColour = 0xFF00FF;

struct StoreTextures {
    // Magenta and the file's own transparency see-through, for draws with the transparent flag.
    SDL_Texture* keyed = nullptr;
    // Every pixel solid, magenta included, for draws without it. The same texture as keyed
    // when the picture has nothing see-through.
    SDL_Texture* opaque = nullptr;
};
std::vector<StoreTextures> textures;

void ReleaseTextures(int store) {
    StoreTextures& t = textures[store];
    if (t.opaque && t.opaque != t.keyed) SDL_DestroyTexture(t.opaque);
    if (t.keyed) SDL_DestroyTexture(t.keyed);
    t = StoreTextures{};
}

// Pixels as 0xAARRGGBB, rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

bool DecodeBmp(const std::string& path, Pixels& out) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    bool ok = converted->w > 0 && converted->h > 0 && converted->w <= kMaxPictureSide &&
              converted->h <= kMaxPictureSide;
    if (ok) {
        out.width = converted->w;
        out.height = converted->h;
        out.argb.resize(static_cast<size_t>(out.width) * out.height);
        SDL_LockSurface(converted);
        for (int y = 0; y < out.height; ++y)
            std::memcpy(&out.argb[static_cast<size_t>(y) * out.width],
                        static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                        static_cast<size_t>(out.width) * 4);
        SDL_UnlockSurface(converted);
    }
    SDL_FreeSurface(converted);
    return ok;
}

bool DecodePng(const std::string& path, Pixels& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxPictureSide) ||
        image.height > static_cast<png_uint_32>(kMaxPictureSide)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        out.argb[i] = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) |
                      (static_cast<uint32_t>(p[1]) << 8) | p[2];
    }
    return true;
}

// The see-through version: magenta gets alpha 0. Each pixel with alpha 0 takes the mean colour of
// its solid neighbours, so that smoothed draws fade at the edges instead of showing a magenta rim.
// Returns false when nothing is see-through.
bool MakeKeyed(const Pixels& src, std::vector<uint32_t>& keyed) {
    keyed = src.argb;
    bool any = false;
    for (uint32_t& p : keyed) {
        if ((p & 0xFFFFFF) == kKeyColour) p &= 0xFFFFFF;
        any = any || (p >> 24) != 255;
    }
    if (!any) return false;
    const int w = src.width, h = src.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t& p = keyed[static_cast<size_t>(y) * w + x];
            if (p >> 24) continue;
            const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
            uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int i = 0; i < 4; ++i) {
                int nx = x + dx[i], ny = y + dy[i];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                uint32_t q = keyed[static_cast<size_t>(ny) * w + nx];
                if (!(q >> 24)) continue;
                r += (q >> 16) & 255;
                g += (q >> 8) & 255;
                b += q & 255;
                ++n;
            }
            if (n) p = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    }
    return true;
}

SDL_Texture* MakeTexture(int w, int h, const uint32_t* argb) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t && SDL_UpdateTexture(t, nullptr, argb, w * 4) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

// A store holding the whole file, -1 when it cannot be read.
int LoadStore(const char* path) {
    if (!renderer || !path) return -1;
    std::string found = FindDataFile(path);
    int w = 0, h = 0;
    PictureFormat format = ReadPictureHeader(found, w, h);
    Pixels pixels;
    bool ok = format == PictureFormat::Png ? DecodePng(found, pixels)
              : format == PictureFormat::Bmp ? DecodeBmp(found, pixels)
                                             : false;
    if (!ok) return -1;

    std::vector<uint32_t> keyedPixels;
    bool seeThrough = MakeKeyed(pixels, keyedPixels);
    StoreTextures t;
    t.keyed = MakeTexture(pixels.width, pixels.height, keyedPixels.data());
    t.opaque = t.keyed;
    if (t.keyed && seeThrough) {
        for (uint32_t& p : pixels.argb) p |= 0xFF000000u;
        t.opaque = MakeTexture(pixels.width, pixels.height, pixels.argb.data());
    }
    if (!t.keyed || !t.opaque) {
        if (t.keyed) SDL_DestroyTexture(t.keyed);
        return -1;
    }
    int store = picture_handles::AddStore(pixels.width, pixels.height);
    if (static_cast<size_t>(store) >= textures.size()) textures.resize(store + 1);
    textures[store] = t;
    return store;
}

}  // namespace

namespace sdl_backend {

bool FindPicture(int handle, PictureView& view) {
    picture_handles::Picture p;
    if (!picture_handles::Find(handle, p)) return false;
    const StoreTextures& t = textures[p.store];
    view.keyed = t.keyed;
    view.opaque = t.opaque;
    view.rect = SDL_Rect{p.x, p.y, p.width, p.height};
    picture_handles::StoreSize(p.store, view.textureWidth, view.textureHeight);
    return true;
}

void ShutdownPictures() {
    picture_handles::DeleteAll(ReleaseTextures);
    ForgetDrawState();
}

}  // namespace sdl_backend

int LoadImageFile(const char* path, int) {
    int store = LoadStore(path);
    if (store < 0) return -1;
    int w, h;
    picture_handles::StoreSize(store, w, h);
    int handle = picture_handles::NewHandle(store, 0, 0, w, h);
    picture_handles::ReleaseUnused(store, ReleaseTextures);
    return handle;
}

int LoadImageTiles(const char* path, int total, int across, int down, int cellWidth, int cellHeight, int* out,
                   int) {
    if (!out || total <= 0) return -1;
    int store = LoadStore(path);
    if (store < 0) {
        for (int k = 0; k < total; ++k) out[k] = -1;
        return -1;
    }
    int made = picture_handles::CutTiles(store, total, across, down, cellWidth, cellHeight, out);
    picture_handles::ReleaseUnused(store, ReleaseTextures);
    return made > 0 ? 0 : -1;
}

int CreateSubImage(int x, int y, int width, int height, int source) {
    return picture_handles::SubImage(x, y, width, height, source);
}

int DeleteImage(int handle, int) { return picture_handles::Delete(handle, ReleaseTextures) ? 0 : -1; }
