#include "platform/files.h"

std::string FindDataFile(const char* path) { return path; }
