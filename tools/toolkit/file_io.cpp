/*
 * Writes a whole buffer over whatever the file held; text takes the same binary route, so its line
 * ends stay as given.
 */
#include "tools/toolkit/file_io.h"

#include <cstdio>
#include <filesystem>

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::path p(path);
    // An error here is not reported by itself; the fopen below then fails.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first, so it happens even after a short write.
    return std::fclose(f) == 0 && ok;
}

bool WriteFileText(const std::string& path, const std::string& text) {
    return WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}
