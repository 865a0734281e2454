#include "platform/random.h"

int GetRandomInt(int) { return 0; }
