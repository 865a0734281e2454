/*
 * Loads pictures by their headers alone, leaving handles, sizes and cut cells to the
 * picture_handles tables. A load adds a store of the picture's size, makes its handles on that
 * store, and only then calls ReleaseUnused for it.
 */
#include "platform/picture.h"

#include <string>

#include "platform/common/picture_files.h"
#include "platform/common/picture_handles.h"
#include "platform/fake/fake_platform.h"
#include "platform/files.h"

using fake::Record;
using std::to_string;

namespace {

// Only the header is read: the game's tables see the same handles, cells and failures as with
// the real pictures, without any pixels.
int LoadStore(const char* path) {
    if (!path) return -1;
    int w = 0, h = 0;
    if (ReadPictureHeader(FindDataFile(path), w, h) == PictureFormat::None) return -1;
    return picture_handles::AddStore(w, h);
}

}  // namespace

namespace fake {

int LiveImageCount() { return picture_handles::LiveHandleCount(); }

// When the handle names no picture, width and height are left as they were.
bool ImageSize(int handle, int& width, int& height) {
    picture_handles::Picture p;
    if (!picture_handles::Find(handle, p)) return false;
    width = p.width;
    height = p.height;
    return true;
}

}  // namespace fake

int LoadImageFile(const char* path, int) {
    // A null path is logged as an empty one, since a string cannot be joined to a null pointer;
    // LoadStore then turns it down.
    Record(std::string("LoadImageFile ") + (path ? path : ""));
    int store = LoadStore(path);
    if (store < 0) return -1;
    int w, h;
    picture_handles::StoreSize(store, w, h);
    int handle = picture_handles::NewHandle(store, 0, 0, w, h);
    picture_handles::ReleaseUnused(store, nullptr);
    return handle;
}

int LoadImageTiles(const char* path, int total, int across, int down, int cellWidth, int cellHeight, int* out,
                   int) {
    Record(std::string("LoadImageTiles ") + (path ? path : ""));
    if (!out || total <= 0) return -1;
    int store = LoadStore(path);
    if (store < 0) {
        // CutTiles does not run without a store, so the entries are set to -1 here, as callers may
        // read them after a failure.
        for (int k = 0; k < total; ++k) out[k] = -1;
        return -1;
    }
    int made = picture_handles::CutTiles(store, total, across, down, cellWidth, cellHeight, out);
    picture_handles::ReleaseUnused(store, nullptr);
    // One cut cell is enough for success.
    return made > 0 ? 0 : -1;
}

int CreateSubImage(int x, int y, int width, int height, int source) {
    int handle = picture_handles::SubImage(x, y, width, height, source);
    // Logged after the work, unlike the loads, because the entry ends with the resulting handle.
    Record("CreateSubImage " + to_string(x) + " " + to_string(y) + " " + to_string(width) + " " + to_string(height) +
           " " + to_string(source) + " -> " + to_string(handle));
    return handle;
}

int DeleteImage(int handle, int) {
    Record("DeleteImage " + to_string(handle));
    return picture_handles::Delete(handle, nullptr) ? 0 : -1;
}
