#include "frame/play_math.h"

#include <sleef.h>

// SLEEF's deterministic scalar forms: plain C with no fused multiply-adds and no choice of code by
// CPU, so their results are fixed by the inputs alone (within one unit in the last place of the
// exact value, which does not matter; that they never move does).
double PlaySin(double x) { return Sleef_cinz_sind1_u10purec(x); }
double PlayCos(double x) { return Sleef_cinz_cosd1_u10purec(x); }
double PlayAtan(double x) { return Sleef_cinz_atand1_u10purec(x); }
double PlayAtan2(double y, double x) { return Sleef_cinz_atan2d1_u10purec(y, x); }
