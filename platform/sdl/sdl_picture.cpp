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
#include "platform/sdl/soft_draw.h"

namespace {

// Magenta is the colour key of every picture.
constexpr uint32_t kKeyColour = 0xFF00FF;

// A file's pixels, premultiplied by alpha, in two versions.
struct Store {
    // Magenta and the file's own transparency see-through, for draws with the transparent flag.
    std::vector<uint32_t> keyed;
    // Every pixel solid, magenta included, for draws without it; empty when the picture has
    // nothing see-through, since keyed then serves for both.
    std::vector<uint32_t> opaque;
    int width = 0;
    int height = 0;
};
std::vector<Store> stores;

// What a handle's rectangle is to the drawing: a view of each version, one to draw at its own
// size and one that carries the transform of turned and scaled draws.
struct HandleImages {
    pixman_image_t* plain[2] = {nullptr, nullptr};     // [0] opaque, [1] keyed
    pixman_image_t* turnable[2] = {nullptr, nullptr};
    bool solid[2] = {true, true};
    // Where the keyed version's pixels that are not see-through lie, when some are.
    sdl_backend::TurnOutline outline = {};
    bool outlined = false;
    int width = 0;
    int height = 0;
};
// By handle number; numbers are never given twice, so entries of deleted handles stay empty.
std::vector<HandleImages> handleImages;

void ReleaseHandle(int handle) {
    if (handle <= 0 || static_cast<size_t>(handle) >= handleImages.size()) return;
    HandleImages& h = handleImages[handle];
    for (int v = 0; v < 2; ++v) {
        // The opaque views are the keyed ones when the picture has nothing see-through.
        if (h.plain[v] && (v == 1 || h.plain[0] != h.plain[1])) pixman_image_unref(h.plain[v]);
        if (h.turnable[v] && (v == 1 || h.turnable[0] != h.turnable[1])) pixman_image_unref(h.turnable[v]);
    }
    h = HandleImages{};
}

void ReleaseStore(int store) {
    if (store < 0 || static_cast<size_t>(store) >= stores.size()) return;
    stores[store] = Store{};
}

// Views of one rectangle of a store for a new handle; false (and nothing made) when pixman
// cannot make them.
bool MakeHandleImages(int handle) {
    picture_handles::Picture p;
    if (handle <= 0 || !picture_handles::Find(handle, p)) return false;
    const Store& s = stores[p.store];
    if (static_cast<size_t>(handle) >= handleImages.size()) handleImages.resize(static_cast<size_t>(handle) + 1);
    HandleImages& h = handleImages[handle];
    h.width = p.width;
    h.height = p.height;
    const int stride = s.width * 4;
    const size_t offset = static_cast<size_t>(p.y) * s.width + p.x;
    // Cells without a see-through pixel are copied, never blended, even in a sheet with some.
    bool solid = true;
    for (int y = 0; y < p.height && solid; ++y) {
        const uint32_t* row = &s.keyed[offset + static_cast<size_t>(y) * s.width];
        for (int x = 0; x < p.width; ++x)
            if ((row[x] >> 24) != 255) {
                solid = false;
                break;
            }
    }
    auto view = [&](const std::vector<uint32_t>& pixels, pixman_format_code_t format) {
        return pixman_image_create_bits(format, p.width, p.height, const_cast<uint32_t*>(&pixels[offset]), stride);
    };
    h.solid[1] = solid;
    if (!solid) {
        h.outline = sdl_backend::OutlineOf(&s.keyed[offset], s.width, p.width, p.height);
        h.outlined = true;
    }
    h.plain[1] = view(s.keyed, solid ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8);
    h.turnable[1] = view(s.keyed, solid ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8);
    if (s.opaque.empty()) {
        h.plain[0] = h.plain[1];
        h.turnable[0] = h.turnable[1];
    } else {
        h.plain[0] = view(s.opaque, PIXMAN_x8r8g8b8);
        h.turnable[0] = view(s.opaque, PIXMAN_x8r8g8b8);
    }
    if (!h.plain[0] || !h.plain[1] || !h.turnable[0] || !h.turnable[1]) {
        ReleaseHandle(handle);
        return false;
    }
    // pixman keeps a transform in storage of its own, taken at the first one that is set: taken
    // here, at loading, rather than at the picture's first turned draw in play.
    pixman_transform_t half;
    pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    for (pixman_image_t* t : {h.turnable[0], h.turnable[1]}) pixman_image_set_transform(t, &half);
    return true;
}

// A handle from the bookkeeping with its views, or -1 (and no handle) when they cannot be made.
int Adopt(int handle) {
    if (handle <= 0) return handle;
    if (MakeHandleImages(handle)) return handle;
    picture_handles::Delete(handle, ReleaseStore);
    return -1;
}

// Decoded pixels as 0xAARRGGBB, rows top to bottom, and the file they came from. The buffers are
// kept from one picture to the next, so that loading a set does not allocate temporaries per file.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    std::vector<uint8_t> file;
    std::vector<png_bytep> rows;
};
Decoded decoded;

bool DecodeBmp(const std::vector<uint8_t>& file, Decoded& out, const char** why) {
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

bool DecodePng(const std::vector<uint8_t>& file, Decoded& out, const char** why) {
    PngSource src{file.data(), file.size(), 0, "cannot be decoded"};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *why = "out of memory";
        return false;
    }
    png_set_read_fn(png, &src, ReadPngBytes);
    // Bytes B, G, R, A: straight into 0xAARRGGBB words on a little-endian machine.
    png_set_bgr(png);
    png_uint_32 width = 0, height = 0;
    bool ok = ReadPngHeader(png, info, width, height);
    if (ok) {
        out.argb.resize(static_cast<size_t>(width) * height);
        out.rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            out.rows[y] = reinterpret_cast<png_bytep>(out.argb.data() + static_cast<size_t>(y) * width);
        ok = ReadPngRows(png, info, out.rows.data());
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
    return true;
}

// One sweep over the decoded pixels: the keyed version (magenta see-through, the rest
// premultiplied by its alpha) and, only when something is see-through, the solid version.
void KeyColour(const Decoded& in, Store& out) {
    const size_t n = static_cast<size_t>(in.width) * in.height;
    out.width = in.width;
    out.height = in.height;
    out.keyed.resize(n);
    out.opaque.clear();
    uint32_t* keyed = out.keyed.data();
    const uint32_t* src = in.argb.data();
    size_t i = 0;
    // Solid pixels are by far the most common: copied as they are until the first that is not.
    for (; i < n; ++i) {
        const uint32_t p = src[i];
        if ((p >> 24) != 255 || (p & 0xFFFFFF) == kKeyColour) break;
        keyed[i] = p;
    }
    if (i == n) return;
    out.opaque.resize(n);
    uint32_t* opaque = out.opaque.data();
    std::memcpy(opaque, keyed, i * 4);
    for (; i < n; ++i) {
        const uint32_t p = src[i];
        const uint32_t a = p >> 24;
        opaque[i] = p | 0xFF000000u;
        if ((p & 0xFFFFFF) == kKeyColour || a == 0) {
            keyed[i] = 0;
        } else if (a == 255) {
            keyed[i] = p;
        } else {
            auto mul = [a](uint32_t c) {
                uint32_t t = c * a + 0x80;
                return (t + (t >> 8)) >> 8;
            };
            keyed[i] = (a << 24) | (mul((p >> 16) & 255) << 16) | (mul((p >> 8) & 255) << 8) | mul(p & 255);
        }
    }
}

// A store holding the whole file, -1 when it cannot be read.
int LoadStore(const char* path) {
    if (!sdl_backend::FrameStarted() || !path) return -1;
    std::string found = FindDataFile(path);
    // The largest picture accepted, 32 bits a pixel, and room for any header.
    constexpr size_t kMaxFileSize = static_cast<size_t>(kMaxPictureSide) * kMaxPictureSide * 4 + (1 << 20);
    std::vector<uint8_t>& file = decoded.file;
    const char* why = nullptr;
    int w = 0, h = 0;
    PictureFormat format = PictureFormat::None;
    if (ReadRegularFile(found.c_str(), kMaxFileSize, file, &why))
        format = PictureFormatOf(file.data(), file.size(), w, h, &why);
    bool ok = format == PictureFormat::Png ? DecodePng(file, decoded, &why)
              : format == PictureFormat::Bmp ? DecodeBmp(file, decoded, &why)
                                             : false;
    if (!ok) {
        // Nothing is drawn for it, as before, but it is never silent.
        ReportFileProblem(found, why);
        return -1;
    }
    Store store;
    KeyColour(decoded, store);
    int number = picture_handles::AddStore(store.width, store.height);
    if (static_cast<size_t>(number) >= stores.size()) stores.resize(static_cast<size_t>(number) + 1);
    stores[number] = std::move(store);
    return number;
}

}  // namespace

namespace sdl_backend {

bool FindDrawable(int handle, bool transparent, Drawable& out) {
    if (handle <= 0 || static_cast<size_t>(handle) >= handleImages.size()) return false;
    const HandleImages& h = handleImages[handle];
    const int v = transparent ? 1 : 0;
    if (!h.plain[v]) return false;
    out.plain = h.plain[v];
    out.turnable = h.turnable[v];
    out.width = h.width;
    out.height = h.height;
    out.solid = h.solid[v];
    out.outline = v == 1 && h.outlined ? &h.outline : nullptr;
    return true;
}

void ShutdownPictures() {
    for (size_t handle = 1; handle < handleImages.size(); ++handle) ReleaseHandle(static_cast<int>(handle));
    picture_handles::DeleteAll(ReleaseStore);
    ForgetTurnedCells();
    ForgetDrawState();
}

}  // namespace sdl_backend

int LoadImageFile(const char* path, int) {
    int store = LoadStore(path);
    if (store < 0) return -1;
    int w, h;
    picture_handles::StoreSize(store, w, h);
    int handle = Adopt(picture_handles::NewHandle(store, 0, 0, w, h));
    picture_handles::ReleaseUnused(store, ReleaseStore);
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
    picture_handles::CutTiles(store, total, across, down, cellWidth, cellHeight, out);
    int made = 0;
    for (int k = 0; k < total; ++k) {
        out[k] = Adopt(out[k]);
        if (out[k] > 0) ++made;
    }
    picture_handles::ReleaseUnused(store, ReleaseStore);
    return made > 0 ? 0 : -1;
}

int CreateSubImage(int x, int y, int width, int height, int source) {
    return Adopt(picture_handles::SubImage(x, y, width, height, source));
}

int DeleteImage(int handle, int) {
    picture_handles::Picture p;
    if (handle > 0 && picture_handles::Find(handle, p)) ReleaseHandle(handle);
    return picture_handles::Delete(handle, ReleaseStore) ? 0 : -1;
}
