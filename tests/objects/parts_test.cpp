#include "objects/parts.h"

#include <gtest/gtest.h>

namespace {

TEST(SpinWheelTest, TurnsByTheDistanceOverTheRadiusAndAtLeastOneStep) {
    struct Case {
        int16_t radius;
        int16_t start;
        double travel;
        int16_t flags;
        int16_t end;
    };
    const Case cases[] = {
        {20, 100, 0.0, 0, 100},               // standing still
        {20, 100, 0.01, 0, 101},              // the least roll turns by one
        {20, 100, 3.0, 0, 110},               // 9 steps a 3 pixels at radius 20, plus one
        {15, 0, 2.4000000953674316, 0, 10},   // the craft driving: 9.6 steps, the 20/15 taken in doubles
        {15, 0, -2.4000000953674316, 0, 1014},  // backward, wrapping below 0
        {15, 1020, 2.4000000953674316, 0, 6},   // forward, wrapping past 1023
        {26, 500, 6.0, 0, 514},               // a larger wheel turns slower: 13.8 steps
        {20, 100, 3.0, -32768, 90},           // the reverse flag of an upside-down wheel
        {20, 100, -3.0, -32768, 110},
    };
    for (const Case& c : cases) {
        int16_t angle = c.start;
        SpinWheel(c.radius, angle, c.travel, c.flags);
        EXPECT_EQ(angle, c.end) << "radius " << c.radius << " travel " << c.travel << " flags " << c.flags;
    }
}

}  // namespace
