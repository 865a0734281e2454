// Picture handles: never 0 or -1, never reused; 0, -1 and stale handles are ignored everywhere.
// Pictures are BMP or PNG files, found through FindDataFile; magenta (255, 0, 255) is their
// colour key.
#pragma once

// A handle, -1 when the file is missing or unreadable.
int LoadImageFile(const char* path, int flag);
// Fills out[0 .. total-1] with one handle per cell, cut row by row from the top left; a cell
// beyond the grid or beyond the picture's pixels gets -1. 0 when at least one cell was cut, else
// -1 (and every entry -1).
int LoadImageTiles(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                   int* out, int flag);
// A handle for that rectangle of the source, sharing its pixels (they stay while any handle
// names them, also after the source is deleted); -1 unless the rectangle lies wholly inside.
int CreateSubImage(int x, int y, int width, int height, int source);
int DeleteImage(int handle, int flag);
