// Saving a rectangle of the back buffer.
#pragma once

// type 0 writes an uncompressed 24-bit BMP; the last three values do not matter for it.
int SaveScreenRegion(int x1, int y1, int x2, int y2, const char* fileName, int type, int a, int b, int c);
