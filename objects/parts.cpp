#include "objects/parts.h"

#include <cmath>

#include "frame/angle_math.h"

// A wheel turns 9 steps for every 3 pixels at radius 20, and at least one step whenever it rolls;
// the bit 15 flag reverses it, for wheels mounted upside down.
void SpinWheel(int16_t radius, int16_t& angle, double travel, int16_t flags) {
    int16_t step = 0;
    if (travel != 0) {
        double turn = std::fabs(travel) / 3 * 9 * (20.0 / radius);
        step = static_cast<int16_t>(static_cast<int32_t>(turn) + 1);
    }
    if (flags < 0) step = static_cast<int16_t>(-step);
    if (travel > 0) {
        angle = static_cast<int16_t>(WrapAngle(angle + step));
    } else if (travel < 0) {
        angle = static_cast<int16_t>(WrapAngle(angle - step));
    }
}
