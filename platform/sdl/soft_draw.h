// What the software drawing files share: the frame and the pictures as pixman images, and the
// cache of turned cells.
#pragma once
#include <pixman.h>

#include <cstdint>

namespace sdl_backend {

// The frame as an image to draw on, cleared first when a clear is pending (sdl_frame.cpp).
pixman_image_t* FrameImage();
// A 640x480 picture with alpha for a draw's intermediate result, e.g. colours dimmed by the
// brightness before they are mixed with the frame.
pixman_image_t* ScratchImage();

// An octagon around a picture's pixels that are not empty: every such pixel (x, y) has x and y
// within the bounds, and x + y and x - y within theirs. Effect cells hold round shapes with empty
// margins, and a turned draw need not step over those (soft_turn.cpp).
struct TurnOutline {
    int left, right, top, bottom;  // inclusive
    int sumLow, sumHigh, differenceLow, differenceHigh;
    bool empty;  // nothing at all
};
TurnOutline OutlineOf(const uint32_t* pixels, int stride, int width, int height);

// A picture as a draw sees it (sdl_picture.cpp). Pixels are premultiplied by their alpha.
struct Drawable {
    pixman_image_t* plain;     // for draws at its own size, never transformed
    pixman_image_t* turnable;  // for turned, scaled and mirrored draws: holds their transform
    int width, height;
    bool solid;                // no see-through pixel: copied, never blended
    const TurnOutline* outline;  // where its pixels that are not see-through lie, or null
};
// The version the transparent flag asks for; false for 0, -1, deleted and unknown handles.
bool FindDrawable(int handle, bool transparent, Drawable& out);

// Text and other files that draw a shape in one colour: the mask's coverage of the colour goes
// over the frame at (x, y), within the game's clip (sdl_draw.cpp).
void DrawColouredMask(pixman_image_t* mask, int x, int y, int width, int height, uint32_t rgb);

// Turned draws of our own (soft_turn.cpp).
// A picture's pixels as they read them; the stride counts pixels.
struct TurnSource {
    const uint32_t* pixels;
    int stride, width, height;
    bool opaque;  // no alpha channel: every pixel counts as solid
    const TurnOutline* outline;  // null when any pixel may hold something
};
// How the samples meet what is there: over it, added onto it, or into pixels known to be empty
// (where going over them would leave just the samples).
enum TurnMix { kTurnOver, kTurnAdd, kTurnIntoEmpty };
// Mixes the source, sampled through t (nearest or smoothed), into the w x h pixels of dest at
// (dx, dy), through a constant strength, exactly as pixman composites the same: the sample of
// dest pixel (dx + i, dy + j) is taken at source-space point (sx + i, sy + j). False, drawing
// nothing, when the coordinates are too far out to step exactly; pixman then draws it.
bool DrawTurnedSpans(const TurnSource& source, const pixman_transform_t& t, bool smooth, TurnMix mix, int strength,
                     int sx, int sy, uint32_t* dest, int destStride, int dx, int dy, int w, int h);
// A kept turned cell's w x h pixels (samples of a turn, or nothing) mixed into dest exactly as
// DrawTurnedSpans mixes the same samples; the strides count pixels.
void MixKeptCell(const uint32_t* cell, int cellStride, TurnMix mix, int strength, uint32_t* dest, int destStride,
                 int w, int h);

// The turned cells (sdl_turn_cache.cpp). The same picture turned by the same angle at the same
// scale gives the same pixels around its turning point, whatever the point, and the game's angles
// come in 1,024 steps: a smoothed turned cell drawn once is kept and then copied like a plain
// sprite.
struct TurnKey {
    int handle;
    uint64_t angleBits;
    uint64_t scaleBits;
    int flags;  // transparent, mirrored, smooth
};
// A box relative to the turning point, right and bottom edges excluded.
struct TurnBox {
    int x1, y1, x2, y2;
};
struct TurnedCell {
    pixman_image_t* image;  // the turned pixels from its top left
    TurnBox box;
};
// The turned cell for the key. On a key seen before but not kept, it is drawn into a slot from
// the drawable's turnable image, whose transform maps points relative to the turning point into
// the picture. False when the box is too large to keep, or when the key is new (a turn seen
// once, as in a spin, is drawn directly, never copied twice).
bool FindTurnedCell(const TurnKey& key, const TurnBox& box, const Drawable& source, const pixman_transform_t& t,
                    TurnedCell& out);
// Makes the slots, once per library; false when there is no memory for them (nothing is kept).
bool StartTurnedCells();
void ForgetTurnedCells();

}  // namespace sdl_backend
