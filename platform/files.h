// Finding game data on a case-sensitive file system.
#pragma once
#include <string>

// The path itself when it exists, else a case-insensitive match taken one component
// at a time; the path unchanged when nothing matches.
std::string FindDataFile(const char* path);
