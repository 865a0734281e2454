// Finding game data on a case-sensitive file system.
#pragma once
#include <cstddef>
#include <string>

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
