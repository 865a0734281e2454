#include "frame/angle_math.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "field/player_state.h"
#include "frame/play_math.h"

double SineTable[kAngleSteps];
double CosineTable[kAngleSteps];

namespace {
// A little below 512/pi.
constexpr double kAtanToAngle = 0x1.45F306DC9C876p+7;
// The double nearest 0.006135, not pi/512: a full turn comes out at 6.28224 radians.
constexpr double kAngleToRadians = 0x1.9210385C67DFEp-8;
}  // namespace

// Checked-in constants rather than the C library's sin and cos at start-up: those differ by a
// unit in the last place between CPUs and library versions, and a replay would go its own way.
void BuildTrigTables() {
    std::memcpy(SineTable, kSineValues, sizeof SineTable);
    std::memcpy(CosineTable, kCosineValues, sizeof CosineTable);
}

namespace {
// The y offset's sine is always read from the same table a quarter turn away.
double Rotated(const double* table, double base, double dx, double dy, int16_t angle) {
    double p = 0.0;
    double q = 0.0;
    int s = 1;
    double c = dy * (-1.0);
    int a = angle;
    if (dx != 0) {
        a = WrapAngle(a);
        p = table[a] * dx;
    }
    if (c < 0) {
        a = a + 256;
        s = -1;
    } else if (c > 0) {
        a = a - 256;
    }
    if (c != 0) {
        a = WrapAngle(a);
        q = table[a] * c;
    }
    return base + p + s * q;
}
}  // namespace

double RotatedX(double x, double dx, double dy, int16_t angle) { return Rotated(CosineTable, x, dx, dy, angle); }

double RotatedY(double y, double dx, double dy, int16_t angle) { return Rotated(SineTable, y, dx, dy, angle); }

int AngleBetween(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1;
    if (dx == 0) dx = 1.0;
    double dy = y2 - y1;
    double v = PlayAtan(dy / dx) * kAtanToAngle;
    // Only corrupted positions give NaN; converting it would be undefined.
    int a = std::isnan(v) ? 0 : static_cast<int>(v);
    if (dx < 0) {
        a = a + 512;
    } else if (dy < 0) {
        a = a + 1024;
    }
    return a % 1024;
}

int WrapAngle(int32_t n) {
    int r = n % 1024;
    return r < 0 ? r + 1024 : r;
}

int AngleDiff(int a, int b) {
    int d = a - b;
    if (d >= -512 && d <= 512) return d;
    return d < 0 ? d + 1024 : d - 1024;
}

int TurnToward(int target, int current, int step) {
    int d = AngleDiff(target, current);
    if (std::abs(d) > step) d = d < 0 ? -step : step;
    return WrapAngle(current + d);
}

double AngleToRadians(int16_t angle) {
    int r = angle % 1024;
    return r * kAngleToRadians;
}

double ScreenX(double x) { return x + ScrollX; }
double ScreenY(double y) { return y + ScrollY; }

bool IsOffScreenXY(double x, double y, int marginX, int marginY) {
    double sx = ScreenX(x);
    double sy = ScreenY(y);
    if (sx < -marginX) return true;
    if (sx > 640 + marginX) return true;
    if (sy < -marginY) return true;
    if (sy > 420 + marginY) return true;
    return false;
}

bool IsOffScreen(double x, double y, int margin) { return IsOffScreenXY(x, y, margin, margin); }

bool IsOffScreenUnlessSeen(double x, double y, int marginX, int marginY, uint8_t seen) {
    if (seen == 1) return false;
    return IsOffScreenXY(x, y, marginX, marginY);
}

double Approach(double value, double step, double limit) {
    value = value + step;
    if (step > 0 && value > limit) value = limit;
    if (step <= 0 && value < limit) value = limit;
    return value;
}

int16_t ApproachShort(int16_t value, int16_t step, int16_t limit) {
    int16_t v = static_cast<int16_t>(static_cast<uint16_t>(value + step));
    if (step > 0 && v > limit) v = limit;
    if (step <= 0 && v < limit) v = limit;
    return v;
}

// Callers pass angles in 0..1023; the index is folded so that no angle reads outside the tables.
double ScaledCos(double length, int16_t angle) { return length > 0 ? CosineTable[angle & 1023] * length : 0.0; }
double ScaledSin(double length, int16_t angle) { return length > 0 ? SineTable[angle & 1023] * length : 0.0; }

void AddScore(int32_t points) {
    int64_t score = static_cast<int64_t>(PlayerState.score) + points;
    if (score > kScoreCap) score = kScoreCap;
    if (score < INT32_MIN) score = INT32_MIN;
    PlayerState.score = static_cast<int32_t>(score);
}

double Fabs(double x) { return std::fabs(x); }
