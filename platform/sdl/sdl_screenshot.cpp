#include "platform/screenshot.h"

// Stand-in until screenshots land.
int SaveScreenRegion(int, int, int, int, const char*, int, int, int, int) { return -1; }
