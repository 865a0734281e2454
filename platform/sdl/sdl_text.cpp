// Default-font text: the game's strings are Shift-JIS, so they are converted to UTF-8 and drawn
// with SDL_ttf in a Japanese font that fontconfig finds. Without such a font, text is simply
// not drawn. Rendered strings are kept as coverage masks, since the dialogue redraws the same
// lines nine times a frame for its outline; the colour is applied as they are drawn.
#include "platform/text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/soft_draw.h"

namespace {

// The default font's size and stroke thickness until the game sets them.
constexpr int kDefaultSize = 16;
constexpr int kDefaultThickness = 6;
// Stroke thicknesses above the default draw bold.
constexpr int kBoldThickness = kDefaultThickness + 1;
constexpr int kMaxSize = 256;
constexpr int kFontSlots = 4;
constexpr int kCacheSlots = 48;
// Longer strings are drawn without being kept.
constexpr int kCachedTextBytes = 128;
constexpr int kUtf8Bytes = 1024;

int textSize = kDefaultSize;
int textThickness = kDefaultThickness;

bool fontSearched = false;
bool fontFound = false;
std::string fontPath;
int fontIndex = 0;
bool ttfStarted = false;

struct FontSlot {
    int size;
    TTF_Font* font;
    unsigned lastUse;
};
FontSlot fonts[kFontSlots] = {};

struct RenderedText {
    pixman_image_t* mask;
    int width;
    int height;
};

// A string as drawn in one size and weight: its white glyphs, and its outline when an edge
// colour asked for one. Colours are applied when drawing, so one entry serves every colour.
struct CachedText {
    bool used;
    char text[kCachedTextBytes];
    int size;
    bool bold;
    bool edged;
    RenderedText fill;
    RenderedText edge;
    unsigned lastUse;
};
CachedText cache[kCacheSlots] = {};
unsigned useClock = 0;

iconv_t toUtf8 = reinterpret_cast<iconv_t>(-1);
bool converterTried = false;

// The Japanese-capable font fontconfig prefers for sans-serif text, if there is one.
bool FindFont() {
    if (fontSearched) return fontFound;
    fontSearched = true;
    if (!FcInit()) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (!pattern) return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcLangSet* languages = nullptr;
    FcChar8* file = nullptr;
    // fontconfig answers with some font whatever is installed; only one that covers Japanese
    // is of use to the dialogue.
    if (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
        FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        fontPath = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &fontIndex) != FcResultMatch) fontIndex = 0;
        fontFound = true;
    }
    FcPatternDestroy(match);
    return fontFound;
}

TTF_Font* FontOfSize(int size) {
    if (!FindFont()) return nullptr;
    if (!ttfStarted) {
        if (TTF_Init() != 0) {
            fontFound = false;
            return nullptr;
        }
        ttfStarted = true;
    }
    FontSlot* oldest = &fonts[0];
    for (FontSlot& slot : fonts) {
        if (slot.font && slot.size == size) {
            slot.lastUse = useClock;
            return slot.font;
        }
        if (!slot.font || (oldest->font && slot.lastUse < oldest->lastUse)) oldest = &slot;
    }
    TTF_Font* font = TTF_OpenFontIndex(fontPath.c_str(), size, fontIndex);
    if (!font) {
        // A font that cannot be opened will not open later either.
        fontFound = false;
        return nullptr;
    }
    if (oldest->font) TTF_CloseFont(oldest->font);
    *oldest = FontSlot{size, font, useClock};
    return font;
}

// Shift-JIS to UTF-8. A byte that starts no character is shown as '?', so that damaged text
// still draws what it can.
void ConvertToUtf8(const char* sjis, char* out) {
    if (!converterTried) {
        converterTried = true;
        toUtf8 = iconv_open("UTF-8", "CP932");
    }
    size_t inLeft = std::strlen(sjis);
    size_t outLeft = kUtf8Bytes - 1;
    char* in = const_cast<char*>(sjis);
    char* o = out;
    if (toUtf8 != reinterpret_cast<iconv_t>(-1)) iconv(toUtf8, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && outLeft > 0) {
        if (toUtf8 != reinterpret_cast<iconv_t>(-1)) {
            if (iconv(toUtf8, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) break;
        } else if (static_cast<unsigned char>(*in) < 0x80) {
            *o++ = *in++;
            --inLeft;
            --outLeft;
            continue;
        }
        *o++ = '?';
        --outLeft;
        ++in;
        --inLeft;
    }
    *o = '\0';
}

RenderedText Render(TTF_Font* font, const char* utf8, int outline) {
    RenderedText r = {nullptr, 0, 0};
    TTF_SetFontOutline(font, outline);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8, SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    if (!surface) return r;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return r;
    // The glyphs are white: their alpha is all there is to keep.
    r.mask = pixman_image_create_bits(PIXMAN_a8, argb->w, argb->h, nullptr, 0);
    if (r.mask) {
        uint8_t* out = reinterpret_cast<uint8_t*>(pixman_image_get_data(r.mask));
        const int stride = pixman_image_get_stride(r.mask);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x) out[static_cast<size_t>(y) * stride + x] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        r.width = argb->w;
        r.height = argb->h;
    }
    SDL_FreeSurface(argb);
    return r;
}

void Release(RenderedText& r) {
    if (r.mask) pixman_image_unref(r.mask);
    r = RenderedText{nullptr, 0, 0};
}

void Blit(const RenderedText& r, int x, int y, unsigned color) {
    if (r.mask) sdl_backend::DrawColouredMask(r.mask, x, y, r.width, r.height, color);
}

CachedText* Find(const char* text, int size, bool bold, bool edged) {
    for (CachedText& c : cache)
        if (c.used && c.size == size && c.bold == bold && c.edged == edged && std::strcmp(c.text, text) == 0) return &c;
    return nullptr;
}

CachedText& FreeSlot() {
    CachedText* oldest = &cache[0];
    for (CachedText& c : cache) {
        if (!c.used) return c;
        if (c.lastUse < oldest->lastUse) oldest = &c;
    }
    Release(oldest->fill);
    Release(oldest->edge);
    oldest->used = false;
    return *oldest;
}

}  // namespace

namespace sdl_backend {
void ShutdownText() {
    for (CachedText& c : cache) {
        Release(c.fill);
        Release(c.edge);
        c.used = false;
    }
    for (FontSlot& slot : fonts) {
        if (slot.font) TTF_CloseFont(slot.font);
        slot = FontSlot{};
    }
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
    if (toUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(toUtf8);
    toUtf8 = reinterpret_cast<iconv_t>(-1);
    converterTried = false;
    if (fontSearched) FcFini();
    fontSearched = false;
    fontFound = false;
    textSize = kDefaultSize;
    textThickness = kDefaultThickness;
}
}  // namespace sdl_backend

int SetTextSize(int pixels) {
    textSize = pixels < 1 ? kDefaultSize : (pixels > kMaxSize ? kMaxSize : pixels);
    return 0;
}

int SetTextThickness(int thickness) {
    textThickness = thickness;
    return 0;
}

// Without a window, a font or anything to show, the text is not drawn; that is not an error.
// Edge colour 0 means no edge, as for the platform's plain default font.
int DrawTextString(int x, int y, const char* text, unsigned color, unsigned edgeColor) {
    if (!text || !*text || !sdl_backend::FrameStarted()) return 0;
    TTF_Font* font = FontOfSize(textSize);
    if (!font) return 0;
    ++useClock;
    const bool bold = textThickness >= kBoldThickness;
    const bool edged = edgeColor != 0;
    const bool cacheable = std::strlen(text) < static_cast<size_t>(kCachedTextBytes);
    CachedText* entry = cacheable ? Find(text, textSize, bold, edged) : nullptr;
    CachedText uncached = {};
    if (!entry) {
        char utf8[kUtf8Bytes];
        ConvertToUtf8(text, utf8);
        if (!*utf8) return 0;
        entry = cacheable ? &FreeSlot() : &uncached;
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        entry->fill = Render(font, utf8, 0);
        if (edged) entry->edge = Render(font, utf8, 1);
        if (cacheable) {
            std::strcpy(entry->text, text);
            entry->size = textSize;
            entry->bold = bold;
            entry->edged = edged;
            entry->used = true;
        }
    }
    entry->lastUse = useClock;
    // The outlined glyphs are one pixel larger on every side.
    if (edged) Blit(entry->edge, x - 1, y - 1, edgeColor);
    Blit(entry->fill, x, y, color);
    if (!cacheable) {
        Release(uncached.fill);
        Release(uncached.edge);
    }
    return 0;
}
