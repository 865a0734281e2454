// Smoothed turned cells kept for reuse. Smoothing a turned sprite costs about six times copying
// it; a bullet keeps its heading for many frames, so most smoothed turns of a busy frame repeat
// one of the frame before.
//
// Slots come in four sizes, each size a set-associative table: a key hashes to one set of four
// slots, and a new cell takes the least recently used of them. All slots are made when the
// library starts, over one block of memory that the system maps only as slots are first written,
// so drawing never allocates.
#include <cstdlib>
#include <cstring>

#include "platform/sdl/soft_draw.h"

namespace sdl_backend {

namespace {

constexpr int kWays = 4;
struct SizeClass {
    int side;
    int slots;
};
// About 30 MB at most when every slot is in use.
constexpr SizeClass kClasses[] = {{64, 384}, {128, 128}, {256, 32}, {512, 8}};
constexpr int kClassCount = sizeof kClasses / sizeof kClasses[0];
constexpr int kMaxSlots = 384;

struct Slot {
    bool used;
    TurnKey key;
    TurnBox box;
    uint64_t lastUse;
    uint32_t* pixels;
    pixman_image_t* image;
};
Slot slots[kClassCount][kMaxSlots];

// Keys seen once: the second sighting of a key keeps its cell.
constexpr int kSeenEntries = 4096;
struct Seen {
    bool used;
    TurnKey key;
};
Seen seen[kSeenEntries];

uint64_t useClock = 0;

bool Same(const TurnKey& a, const TurnKey& b) {
    return a.handle == b.handle && a.angleBits == b.angleBits && a.scaleBits == b.scaleBits && a.flags == b.flags;
}

uint64_t Hash(const TurnKey& k) {
    uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(k.handle)) * 0x9E3779B97F4A7C15ull;
    h ^= k.angleBits + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= k.scaleBits + 0x85EBCA77C2B2AE63ull + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(k.flags) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

int ClassFor(const TurnBox& box) {
    const int w = box.x2 - box.x1, h = box.y2 - box.y1;
    const int side = w > h ? w : h;
    for (int c = 0; c < kClassCount; ++c)
        if (side <= kClasses[c].side) return c;
    return -1;
}

void* block = nullptr;

}  // namespace

bool FindTurnedCell(const TurnKey& key, const TurnBox& box, const Drawable& source, const pixman_transform_t& t,
                    TurnedCell& out) {
    const int c = ClassFor(box);
    if (c < 0) return false;
    const uint64_t h = Hash(key);
    const int sets = kClasses[c].slots / kWays;
    Slot* set = &slots[c][(h % sets) * kWays];
    ++useClock;
    Slot* oldest = &set[0];
    for (int w = 0; w < kWays; ++w) {
        Slot& s = set[w];
        if (s.used && Same(s.key, key)) {
            s.lastUse = useClock;
            out.image = s.image;
            out.box = s.box;
            return true;
        }
        if (!s.used || (oldest->used && s.lastUse < oldest->lastUse)) oldest = &s;
    }
    Seen& first = seen[(h >> 20) % kSeenEntries];
    if (!first.used || !Same(first.key, key)) {
        first.used = true;
        first.key = key;
        return false;
    }
    Slot& s = *oldest;
    if (!s.image) return false;
    const int w = box.x2 - box.x1, hgt = box.y2 - box.y1;
    const int side = pixman_image_get_width(s.image);
    for (int y = 0; y < hgt; ++y) std::memset(s.pixels + static_cast<size_t>(y) * side, 0, static_cast<size_t>(w) * 4);
    const TurnSource from = {pixman_image_get_data(source.turnable), pixman_image_get_stride(source.turnable) / 4,
                             source.width, source.height,
                             pixman_image_get_format(source.turnable) == PIXMAN_x8r8g8b8};
    if (!DrawTurnedSpans(from, t, (key.flags & 4) != 0, kTurnIntoEmpty, 255, box.x1, box.y1, s.pixels, side, 0, 0, w,
                         hgt))
        pixman_image_composite32(PIXMAN_OP_SRC, source.turnable, nullptr, s.image, box.x1, box.y1, 0, 0, 0, 0, w,
                                 hgt);
    s.used = true;
    s.key = key;
    s.box = box;
    s.lastUse = useClock;
    out.image = s.image;
    out.box = box;
    return true;
}

bool StartTurnedCells() {
    if (block) return true;
    size_t bytes = 0;
    for (const SizeClass& c : kClasses) bytes += static_cast<size_t>(c.side) * c.side * 4 * c.slots;
    block = std::aligned_alloc(4096, bytes);
    if (!block) return false;
    uint8_t* at = static_cast<uint8_t*>(block);
    for (int c = 0; c < kClassCount; ++c) {
        const int side = kClasses[c].side;
        for (int k = 0; k < kClasses[c].slots; ++k) {
            Slot& s = slots[c][k];
            s = Slot{};
            s.pixels = reinterpret_cast<uint32_t*>(at);
            s.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, side, side, s.pixels, side * 4);
            at += static_cast<size_t>(side) * side * 4;
        }
    }
    return true;
}

void ForgetTurnedCells() {
    for (auto& sizeClass : slots) {
        for (Slot& s : sizeClass) {
            if (s.image) pixman_image_unref(s.image);
            s = Slot{};
        }
    }
    std::free(block);
    block = nullptr;
    for (Seen& e : seen) e.used = false;
    useClock = 0;
}

}  // namespace sdl_backend
