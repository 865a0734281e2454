#include "objects/parts.h"

void SpinWheel(int16_t radius, int16_t& angle, double travel, int16_t flags) {
    // Stand-in until this lands.
    (void)radius;
    (void)angle;
    (void)travel;
    (void)flags;
}
