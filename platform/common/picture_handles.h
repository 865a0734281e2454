// The bookkeeping of picture handles that every backend shares, so that the recording fake cuts
// sheets and checks sub-image bounds exactly as the real one does. A sheet's pixels form a
// store; each handle names a rectangle of one store. A store lives while any handle names it,
// which lets the sub-images of a sheet outlive the sheet's own handle.
#pragma once

namespace picture_handles {

struct Picture {
    int store;
    int x, y, width, height;  // within the store's pixels
};

// A store of width x height pixels; its number indexes the backend's own per-store data.
int AddStore(int width, int height);
void StoreSize(int store, int& width, int& height);

// A new handle for that rectangle of the store, -1 once the handle numbers are used up.
// Handles count up from 1 and are never given twice.
int NewHandle(int store, int x, int y, int width, int height);
// False for 0, -1, deleted and unknown handles.
bool Find(int handle, Picture& out);

// Fills out[0 .. total-1] for a sheet cut row by row from the top left; cells beyond the grid or
// beyond the store's pixels get -1. Returns the number of handles made.
int CutTiles(int store, int total, int across, int down, int cellWidth, int cellHeight, int* out);
// A handle for a rectangle of an existing picture; -1 unless it lies wholly inside it.
int SubImage(int x, int y, int width, int height, int source);

// Stores that no handle names any more are passed to release (if given) and forgotten.
// Delete returns false for handles that name nothing.
using ReleaseFn = void (*)(int store);
bool Delete(int handle, ReleaseFn release);
void ReleaseUnused(int store, ReleaseFn release);
// Every handle deleted, every store released; numbering goes on where it was.
void DeleteAll(ReleaseFn release);

int LiveHandleCount();

}  // namespace picture_handles
