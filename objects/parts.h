#pragma once
#include <cstdint>

// Turns a wheel's angle by the distance travelled; a smaller wheel turns faster, negative flags reverse it.
void SpinWheel(int16_t radius, int16_t& angle, double travel, int16_t flags);
