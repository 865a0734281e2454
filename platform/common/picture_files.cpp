/*
 * Tells PNG from BMP by a file's opening bytes and takes the picture's size from fixed offsets,
 * without decoding pixels. ReadPictureHeader fetches up to 26 bytes and hands them to
 * PictureFormatOf, which judges them from memory alone. Width and height are written only together
 * with a Png or Bmp result; on None they keep the caller's values and why receives the reason.
 */
#include "platform/common/picture_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/files.h"

namespace {

// BMP stores its numbers low byte first, PNG high byte first: the bytes 00 01 00 00 give 256 here
// and 65536 in Big32.
uint32_t Little32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t Big32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

bool Acceptable(long long w, long long h) { return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide; }

}  // namespace

PictureFormat ReadPictureHeader(const std::string& path, int& width, int& height, const char** why) {
    const char* unused;
    if (!why) why = &unused;
    // A folder, FIFO or device under a picture's name must neither hang nor crash the loader.
    int fd = OpenRegularFile(path.c_str(), why);
    if (fd < 0) return PictureFormat::None;
    unsigned char head[26] = {};
    ssize_t got;
    do {
        got = read(fd, head, sizeof head);
    } while (got < 0 && errno == EINTR);
    close(fd);
    // A failed read counts as zero bytes, so it ends as "cut short".
    return PictureFormatOf(head, got < 0 ? 0 : static_cast<size_t>(got), width, height, why);
}

PictureFormat PictureFormatOf(const unsigned char* head, size_t got, int& width, int& height, const char** why) {
    const char* unused;
    if (!why) why = &unused;
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The PNG size ends at byte 24: 8 of signature, 4 of chunk length, 4 of chunk type, then two
    // 4-byte sides.
    bool png = got >= 24;
    for (int i = 0; png && i < 8; ++i) png = head[i] == kPngSignature[i];
    if (png && head[12] == 'I' && head[13] == 'H' && head[14] == 'D' && head[15] == 'R') {
        long long w = Big32(head + 16), h = Big32(head + 20);
        if (!Acceptable(w, h)) {
            *why = "unsupported: no pixels, or a side of more than 8192";
            return PictureFormat::None;
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return PictureFormat::Png;
    }
    if (got >= 26 && head[0] == 'B' && head[1] == 'M') {
        uint32_t infoSize = Little32(head + 14);
        long long w, h;
        if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes
            w = head[18] | (head[19] << 8);
            h = head[20] | (head[21] << 8);
        } else {
            // Read as signed, so a negative width fails Acceptable. The height is widened before
            // llabs because -2147483648 has no positive counterpart in 32 bits.
            w = static_cast<int32_t>(Little32(head + 18));
            // A negative height marks rows stored top to bottom.
            h = std::llabs(static_cast<long long>(static_cast<int32_t>(Little32(head + 22))));
        }
        if (!Acceptable(w, h)) {
            *why = "unsupported: no pixels, or a side of more than 8192";
            return PictureFormat::None;
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return PictureFormat::Bmp;
    }
    *why = got < 8 ? "cut short" : "not a BMP or PNG picture";
    return PictureFormat::None;
}
