// Picture handles: never 0 or -1, never reused; 0, -1 and stale handles are ignored everywhere.
#pragma once

int LoadImageFile(const char* path, int flag);
// Fills out[0 .. total-1] with one handle per cell, cut row by row; -1 on failure.
int LoadImageTiles(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                   int* out, int flag);
int CreateSubImage(int x, int y, int width, int height, int source);
int DeleteImage(int handle, int flag);
