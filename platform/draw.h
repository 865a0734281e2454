// Drawing into the 640x480 back buffer.
#pragma once

int DrawImage(int x, int y, int handle, int transparent);
int DrawImageMirrored(int x, int y, int handle, int transparent);
int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent, int mirrored);
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int transparent);
int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled);
unsigned MakeColor(int r, int g, int b);
int SetBlendMode(int mode, int strength);
int SetDrawBrightness(int r, int g, int b);
int SetFilterMode(int mode);
int SetClipRect(int x1, int y1, int x2, int y2);
