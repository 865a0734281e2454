#include "platform/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/files.h"

#include "platform/sdl/sdl_internal.h"

using sdl_backend::kScreenHeight;
using sdl_backend::kScreenWidth;

namespace {

constexpr int kHeaderSize = 54;
// 640 pixels of 3 bytes already fill whole 4-byte units, so no row needs more.
constexpr int kMaxRowBytes = kScreenWidth * 3;
uint8_t pixels[kMaxRowBytes * kScreenHeight];

void Put16(uint8_t* p, uint32_t v) {
    p[0] = v & 255;
    p[1] = (v >> 8) & 255;
}
void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

}  // namespace

// An uncompressed 24-bit BMP with the plain 40-byte header that every viewer reads, rows bottom
// to top. Only the BMP type exists here; the other values concern other formats.
int SaveScreenRegion(int x1, int y1, int x2, int y2, const char* fileName, int type, int, int, int) {
    const uint32_t* frame = sdl_backend::FramePixels();
    if (!frame || !fileName || type != 0) return -1;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, kScreenWidth);
    y2 = std::min(y2, kScreenHeight);
    if (x2 <= x1 || y2 <= y1) return -1;
    const int w = x2 - x1, h = y2 - y1;
    const int rowBytes = (w * 3 + 3) & ~3;

    for (int y = 0; y < h; ++y) {
        const uint32_t* in = frame + static_cast<size_t>(y1 + y) * kScreenWidth + x1;
        uint8_t* out = pixels + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            out[3 * x] = in[x] & 255;
            out[3 * x + 1] = (in[x] >> 8) & 255;
            out[3 * x + 2] = (in[x] >> 16) & 255;
        }
    }

    uint8_t header[kHeaderSize] = {'B', 'M'};
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes) * h;
    Put32(header + 2, kHeaderSize + dataSize);
    Put32(header + 10, kHeaderSize);
    Put32(header + 14, 40);
    Put32(header + 18, w);
    Put32(header + 22, h);
    Put16(header + 26, 1);
    Put16(header + 28, 24);
    Put32(header + 34, dataSize);
    Put32(header + 38, 2835);  // 72 dots per inch
    Put32(header + 42, 2835);

    // The whole file in memory first: it is written whole or not at all, and never over an
    // existing file.
    std::vector<uint8_t> file(kHeaderSize + dataSize);
    std::copy(header, header + kHeaderSize, file.begin());
    uint8_t* out = file.data() + kHeaderSize;
    for (int y = h - 1; y >= 0; --y) {
        uint8_t* row = pixels + static_cast<size_t>(y) * rowBytes;
        for (int pad = w * 3; pad < rowBytes; ++pad) row[pad] = 0;
        out = std::copy(row, row + rowBytes, out);
    }
    bool ok = WriteFileWhole(fileName, file.data(), file.size(), /*replace=*/false);
    return ok ? 0 : -1;
}
