#include "platform/text.h"

#include <string>

#include "platform/fake/fake_platform.h"

int SetTextSize(int) { return 0; }
int SetTextThickness(int) { return 0; }
int DrawTextString(int x, int y, const char* text, unsigned, unsigned) {
    fake::Record("DrawTextString " + std::to_string(x) + " " + std::to_string(y) + " " + text);
    return 0;
}
