#include "platform/picture.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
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

bool DecodeBmp(const std::vector<uint8_t>& file, Pixels& out, const char** why) {
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* loaded = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!loaded) {
        *why = SDL_GetError();
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        *why = SDL_GetError();
        return false;
    }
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

// libpng reads from memory through this; its errors come back here by longjmp, so the two
// functions that set the jump point hold no object that a jump could leave half-made.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
    char error[96];
};

void ReadPngBytes(png_structp png, png_bytep into, png_size_t length) {
    PngSource* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->size - src->pos) png_error(png, "cut short");
    std::memcpy(into, src->data + src->pos, length);
    src->pos += length;
}

void PngError(png_structp png, png_const_charp message) {
    PngSource* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->error, sizeof src->error, "%s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Every kind of PNG to 8-bit RGBA with the samples as stored: palettes and small grey depths
// expanded, 16-bit samples cut to their high byte, no gamma conversion at all (the game's
// pictures are drawn as their numbers say, as other decoders show them). False on an error.
bool ReadPngHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<size_t>(width) * 4;
}

bool ReadPngRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    (void)info;
    return true;
}

bool DecodePng(const std::vector<uint8_t>& file, Pixels& out, const char** why) {
    PngSource src{file.data(), file.size(), 0, "cannot be decoded"};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *why = "out of memory";
        return false;
    }
    png_set_read_fn(png, &src, ReadPngBytes);
    png_uint_32 width = 0, height = 0;
    bool ok = ReadPngHeader(png, info, width, height);
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    if (ok) {
        rgba.resize(static_cast<size_t>(width) * height * 4);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;
        ok = ReadPngRows(png, info, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        static char error[96];
        std::snprintf(error, sizeof error, "%s", src.error);
        *why = error;
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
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
    // The largest picture accepted, 32 bits a pixel, and room for any header.
    constexpr size_t kMaxFileSize = static_cast<size_t>(kMaxPictureSide) * kMaxPictureSide * 4 + (1 << 20);
    std::vector<uint8_t> file;
    const char* why = nullptr;
    int w = 0, h = 0;
    PictureFormat format = PictureFormat::None;
    if (ReadRegularFile(found.c_str(), kMaxFileSize, file, &why))
        format = PictureFormatOf(file.data(), file.size(), w, h, &why);
    Pixels pixels;
    bool ok = format == PictureFormat::Png ? DecodePng(file, pixels, &why)
              : format == PictureFormat::Bmp ? DecodeBmp(file, pixels, &why)
                                             : false;
    if (!ok) {
        // Nothing is drawn for it, as before, but it is never silent.
        ReportFileProblem(found, why);
        return -1;
    }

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
