// What the stage's two armoured vehicles, the boss and the mid-boss, share: their start-up and
// the way they stand at a stop marker.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

constexpr int32_t kVehicleNew = 1;
constexpr int32_t kVehicleLive = 2;
constexpr int32_t kVehicleKilled = 3;
constexpr int32_t kVehicleDying = 4;
constexpr uint8_t kWithDebris = 1;

struct VehicleCircle {
    int16_t radius;
    int16_t dx;
    int16_t dy;
};

// Live, at rest, with its hit circles and nothing else to hit.
void StartVehicleBody(int16_t slot, const VehicleCircle* circles, int count);

// A marker met in the direction of travel stops the vehicle for 16 frames, speed damped; true
// while it stands.
bool PauseAtStopMarker(int16_t slot, int16_t marker);
// After the distance band: a marker ahead cancels the push and any speed toward it.
void HoldAtStopMarker(int16_t slot, int16_t marker);

double TowardZero(double value, double step);
