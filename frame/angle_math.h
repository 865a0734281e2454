// Angles of 1024 steps a turn (0 right, 256 down, 512 left, 768 up), their tables, and the
// small helpers every moving thing uses. Each is exact to the operation: replays depend on it.
#pragma once
#include <cstdint>

constexpr int kAngleSteps = 1024;
extern double SineTable[kAngleSteps];
extern double CosineTable[kAngleSteps];
// The table angles are accumulated by this step, 16 units in the last place above the double
// nearest 2*pi/1024; entry i holds sin and cos of the i-th sum, correctly rounded.
constexpr double kAngleTableStep = 0x1.921FB54442D28p-8;
extern const double kSineValues[kAngleSteps];
extern const double kCosineValues[kAngleSteps];

// Puts the checked-in values into the tables.
void BuildTrigTables();

double RotatedX(double x, double dx, double dy, int16_t angle);
double RotatedY(double y, double dx, double dy, int16_t angle);
int AngleBetween(double x1, double y1, double x2, double y2);
int WrapAngle(int32_t n);
int TurnToward(int target, int current, int step);
int AngleDiff(int a, int b);
double AngleToRadians(int16_t angle);

// World to screen through the camera offsets.
double ScreenX(double x);
double ScreenY(double y);
// Against the 640x420 play field widened by the margins; a point on a widened edge is on screen.
bool IsOffScreen(double x, double y, int margin);
bool IsOffScreenXY(double x, double y, int marginX, int marginY);
bool IsOffScreenUnlessSeen(double x, double y, int marginX, int marginY, uint8_t seen);

// value + step, never past the limit on the step's side.
double Approach(double value, double step, double limit);
int16_t ApproachShort(int16_t value, int16_t step, int16_t limit);
double ScaledCos(double length, int16_t angle);
double ScaledSin(double length, int16_t angle);

void AddScore(int32_t points);
double Fabs(double x);

constexpr int32_t kScoreCap = 99999999;
