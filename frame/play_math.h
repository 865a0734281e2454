// The transcendental functions of play. Everything that moves, aims or collides takes its sines,
// cosines and arc tangents from here, never from <cmath> directly, so that one place decides
// where they come from and a replay plays the same wherever that is. Drawing and sound may use
// <cmath> freely.
#pragma once
#include <cmath>

inline double PlaySin(double x) { return std::sin(x); }
inline double PlayCos(double x) { return std::cos(x); }
inline double PlayAtan(double x) { return std::atan(x); }
inline double PlayAtan2(double y, double x) { return std::atan2(y, x); }
