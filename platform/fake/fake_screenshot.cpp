/*
 * Logs a screenshot's file name, which must not be null, and writes no file.
 */
#include "platform/screenshot.h"

#include <string>

#include "platform/fake/fake_platform.h"

int SaveScreenRegion(int, int, int, int, const char* fileName, int, int, int, int) {
    fake::Record(std::string("SaveScreenRegion ") + fileName);
    return 0;
}
