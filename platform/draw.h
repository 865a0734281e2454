// Drawing into the 640x480 back buffer. A handle that names no picture draws nothing.
// transparent 1 leaves out magenta pixels and follows a picture's own alpha; 0 copies every
// pixel. Blend mode, strength, brightness, filter and clip hold until changed.
#pragma once

int DrawImage(int x, int y, int handle, int transparent);
// Flipped left to right within the same rectangle.
int DrawImageMirrored(int x, int y, int handle, int transparent);
// The picture's point (width / 2, height / 2), integer halves, lands on (cx, cy); a positive
// angle in radians turns clockwise on the screen; mirrored flips it before turning.
int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent, int mirrored);
// Corners top-left, top-right, bottom-right, bottom-left of the whole picture.
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int transparent);
// Right and bottom edges excluded; an inverted box draws nothing. Mixes under the blend mode.
int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled);
unsigned MakeColor(int r, int g, int b);
// 0 copies, 1 blends with opacity strength/255, 2 adds source x strength/255; strength 0-255.
int SetBlendMode(int mode, int strength);
// Later draws' colours times value/255 per channel.
int SetDrawBrightness(int r, int g, int b);
// 1 bilinear for scaled and turned pictures, 0 nearest pixel.
int SetFilterMode(int mode);
// Later drawing stays within x1 <= x < x2, y1 <= y < y2.
int SetClipRect(int x1, int y1, int x2, int y2);
