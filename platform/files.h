// Finding game data on a case-sensitive file system.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The path itself when it exists, else a case-insensitive match taken one component
// at a time; the path unchanged when nothing matches.
std::string FindDataFile(const char* path);

// Writes a file whole or not at all. The content goes to a temporary file in the same folder, is
// flushed to the disk, and only then takes the name, so that a full disk, an I/O error or the
// program dying half-way never leaves a cut-short file: a reader finds the old content or the
// new. With replace, the new file takes the place of a regular file of that name (anything else
// there, a folder or a FIFO, is left alone and the write fails); without, a name already taken is
// never written over and the write fails with errno EEXIST. On failure nothing new is left.
bool WriteFileWhole(const char* path, const void* data, size_t size, bool replace);

// Opens a file to read without ever waiting on it: a FIFO, a device or a folder under the name is
// refused before a byte is read. The descriptor, or -1 with why saying what was wrong ("not
// found", "not a regular file", or the system's own word).
int OpenRegularFile(const char* path, const char** why);
// The whole of a regular file, opened as above; false with why when it cannot be had, is larger
// than maxSize ("too large") or changes size while read ("cut short").
bool ReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>& out, const char** why);
// "tolvarin: PATH: WHY" on standard error, once per file and reason in a run however often it is
// asked for, so that a file the game needs and cannot use is never silent and never floods the
// terminal.
void ReportFileProblem(const std::string& path, const char* why);
