// The fuzz targets hand the game's loaders their input as files, as the game meets them: each
// target works in a folder of its own and writes the bytes under the name the game reads.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// Enters a fresh temporary folder once per process, with the given subfolders.
inline void EnterFuzzFolder(std::initializer_list<const char*> folders) {
    static bool entered = false;
    if (entered) return;
    entered = true;
    char folder[] = "/tmp/tolvarin-fuzz-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    for (const char* f : folders) std::filesystem::create_directories(f);
}

inline void WriteFuzzFile(const char* path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}
