/*
 * Keeps two growing tables: stores, which count their users, and entries, which tie each handle to
 * a rectangle of a store. NewHandle raises a store's count and Delete lowers it; when it reaches
 * zero, ReleaseUnused retires the store and calls the backend's release function. Neither table
 * ever shrinks, so store numbers and handles keep their meaning.
 */
#include "platform/common/picture_handles.h"

#include <climits>
#include <cstddef>
#include <vector>

namespace picture_handles {

namespace {

// While alive, users equals the number of live entries naming this store. A retired store keeps
// its slot, and NewHandle refuses it.
struct Store {
    int width, height;
    int users;
    bool alive;
};

struct Entry {
    Picture picture;
    bool live;
};

std::vector<Store> stores;
// Handle h is entries[h - 1]. Deleted entries stay, so that no number comes back.
std::vector<Entry> entries;

// The 64-bit parameters keep x + w from overflowing. Touching the edge is allowed: in a width of
// 64, x = 60 with w = 4 fits, x = 61 does not.
bool Inside(long long x, long long y, long long w, long long h, long long outerW, long long outerH) {
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= outerW && y + h <= outerH;
}

// The pointer leads into entries, so it must not be used after NewHandle has appended to that
// vector.
Entry* Lookup(int handle) {
    if (handle <= 0 || static_cast<size_t>(handle) > entries.size()) return nullptr;
    Entry& e = entries[handle - 1];
    return e.live ? &e : nullptr;
}

}  // namespace

int AddStore(int width, int height) {
    stores.push_back(Store{width, height, 0, true});
    return static_cast<int>(stores.size()) - 1;
}

void StoreSize(int store, int& width, int& height) {
    width = stores[store].width;
    height = stores[store].height;
}

int NewHandle(int store, int x, int y, int width, int height) {
    if (store < 0 || static_cast<size_t>(store) >= stores.size() || !stores[store].alive) return -1;
    if (entries.size() >= static_cast<size_t>(INT_MAX - 1)) return -1;
    entries.push_back(Entry{Picture{store, x, y, width, height}, true});
    ++stores[store].users;
    return static_cast<int>(entries.size());
}

bool Find(int handle, Picture& out) {
    const Entry* e = Lookup(handle);
    if (!e) return false;
    out = e->picture;
    return true;
}

int CutTiles(int store, int total, int across, int down, int cellWidth, int cellHeight, int* out) {
    int made = 0;
    // This reference stays valid through the loop because NewHandle grows entries, not stores.
    const Store& s = stores[store];
    for (int k = 0; k < total; ++k) {
        out[k] = -1;
        // With across 2 and down 2, k = 3 is column 1 of row 1, while k = 4 falls in row 2 and
        // stays -1.
        if (across <= 0 || down <= 0 || k / across >= down) continue;
        long long x = static_cast<long long>(k % across) * cellWidth;
        long long y = static_cast<long long>(k / across) * cellHeight;
        if (!Inside(x, y, cellWidth, cellHeight, s.width, s.height)) continue;
        out[k] = NewHandle(store, static_cast<int>(x), static_cast<int>(y), cellWidth, cellHeight);
        if (out[k] != -1) ++made;
    }
    return made;
}

int SubImage(int x, int y, int width, int height, int source) {
    const Entry* e = Lookup(source);
    if (!e) return -1;
    const Picture& p = e->picture;
    if (!Inside(x, y, width, height, p.width, p.height)) return -1;
    // Offsets add up, so a sub-image of a sub-image still refers directly to the store's pixels.
    return NewHandle(p.store, p.x + x, p.y + y, width, height);
}

void ReleaseUnused(int store, ReleaseFn release) {
    Store& s = stores[store];
    if (!s.alive || s.users > 0) return;
    // Cleared before the call, so release runs at most once per store. A store that never got a
    // handle can be retired here too.
    s.alive = false;
    if (release) release(store);
}

bool Delete(int handle, ReleaseFn release) {
    Entry* e = Lookup(handle);
    if (!e) return false;
    e->live = false;
    --stores[e->picture.store].users;
    ReleaseUnused(e->picture.store, release);
    return true;
}

void DeleteAll(ReleaseFn release) {
    for (Entry& e : entries) e.live = false;
    for (size_t i = 0; i < stores.size(); ++i) {
        stores[i].users = 0;
        ReleaseUnused(static_cast<int>(i), release);
    }
}

int LiveHandleCount() {
    int n = 0;
    for (const Entry& e : entries) n += e.live ? 1 : 0;
    return n;
}

}  // namespace picture_handles
