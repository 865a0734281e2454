// The one picture every draw of a frame goes into.
#include <cstring>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/soft_draw.h"

namespace sdl_backend {

namespace {
// Bytes per row, the unit pixman takes strides in: 640 * 4 = 2560.
constexpr int kStride = kScreenWidth * 4;
// Aligned for pixman's SIMD paths; 1.2 MB each, kept for the whole run.
alignas(64) uint32_t framePixels[kScreenWidth * kScreenHeight];
alignas(64) uint32_t scratchPixels[kScreenWidth * kScreenHeight];
pixman_image_t* frameImage = nullptr;
pixman_image_t* scratchImage = nullptr;
bool clearPending = false;

void ApplyPendingClear() {
    if (!clearPending) return;
    clearPending = false;
    std::memset(framePixels, 0, sizeof framePixels);
}
}  // namespace

// Both images wrap the static arrays, so pixman neither allocates nor frees pixels. A repeated
// call keeps existing images but still queues a clear.
bool StartFrame() {
    if (!frameImage)
        frameImage = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight, framePixels, kStride);
    if (!scratchImage)
        scratchImage =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, kScreenWidth, kScreenHeight, scratchPixels, kStride);
    clearPending = true;
    return frameImage && scratchImage;
}

void StopFrame() {
    if (frameImage) pixman_image_unref(frameImage);
    if (scratchImage) pixman_image_unref(scratchImage);
    // Null pointers let StartFrame create the images anew and make a second stop do nothing.
    frameImage = nullptr;
    scratchImage = nullptr;
}

bool FrameStarted() { return frameImage != nullptr; }

// Fetch the pointer again after RequestClear: pixels written through an old one are wiped when the
// pending clear runs.
uint32_t* FramePixels() {
    if (!frameImage) return nullptr;
    ApplyPendingClear();
    return framePixels;
}

void RequestClear() { clearPending = true; }

pixman_image_t* FrameImage() {
    if (frameImage) ApplyPendingClear();
    return frameImage;
}

// Pending clears never touch this picture, so it keeps whatever was last drawn there.
pixman_image_t* ScratchImage() { return scratchImage; }

}  // namespace sdl_backend
