#include "objects/movement.h"

#include <cmath>

#include "field/map_collision.h"
#include "field/player_state.h"
#include "frame/angle_math.h"

namespace {
// Gravity of walkers: the single-precision 0.15 widened, as the recorded runs have it.
constexpr double kWalkGravity = 0.15000000596046448;
// A body leans toward the ground's slope by at most this many angle steps a frame.
constexpr int kLeanStep = 8;

enum class WalkRule { Leaning, FixedAngle, Leftward };

void WalkOneFrame(ObjectRecord* table, int16_t slot, double v, WalkRule rule) {
    ObjectRecord& o = table[slot];
    o.vx = SignByFacing(table, slot, v);
    if (rule != WalkRule::FixedAngle) o.angle = static_cast<int16_t>(TurnToward(o.groundAngle, o.angle, kLeanStep));
    double oldX = o.x;
    double oldY = o.y;
    double x = o.x + o.vx + ScaledCos(o.knockbackSpeed, o.knockbackAngle);
    double y = o.y + o.vy + ScaledSin(o.knockbackSpeed, o.knockbackAngle);
    if (rule == WalkRule::Leftward && x > oldX) {
        x = oldX;
        y = oldY;
    }
    // The move above used the old vy.
    o.vy = o.vy + kWalkGravity;
    o.groundAngle = 0;
    int16_t result = MoveWithMapCollision(x, y, static_cast<int16_t>(static_cast<uint16_t>(o.airFrames)),
                                          o.footHeight, o.footHeight, oldX, oldY, o.vx, o.lastVx, o.groundAngle);
    o.x = x;
    o.y = y;
    switch (result / 10) {
    case 3:  // standing on ground or a slope
        o.airFrames = 0;
        o.vy = 0;
        break;
    case 4:  // struck a ceiling
        o.vy = 0;
        o.airFrames = o.airFrames + 1;
        break;
    default:
        o.airFrames = o.airFrames + 1;
        break;
    }
}

double TowardZero(double value, double step) {
    if (value > 0) {
        value = value - step;
        if (value < 0) value = 0;
    } else if (value < 0) {
        value = value + step;
        if (value > 0) value = 0;
    }
    return value;
}
}  // namespace

double SignByFacing(ObjectRecord* table, int16_t slot, double v) { return table[slot].facing == 1 ? v : -v; }

void WalkOnGround(ObjectRecord* table, int16_t slot, double v) { WalkOneFrame(table, slot, v, WalkRule::Leaning); }

void WalkOnGroundFixedAngle(ObjectRecord* table, int16_t slot, double v) {
    WalkOneFrame(table, slot, v, WalkRule::FixedAngle);
}

// The stage-4 boss and its rear car roll only leftward; a push to the right leaves them where they stood.
void WalkOnGroundLeftward(ObjectRecord* table, int16_t slot, double v) {
    WalkOneFrame(table, slot, v, WalkRule::Leftward);
}

int16_t ProbeStopMarker(ObjectRecord* table, int16_t slot, int16_t k) {
    const ObjectRecord& o = table[slot];
    int16_t m = ProbeMarkerPair(o.x, o.y, o.footHeight, k);
    if (m == -1 && o.vx <= 0) return -1;
    if (m == 1 && o.vx >= 0) return 1;
    return 0;
}

void DampVelocity(ObjectRecord* table, int16_t slot, double step) {
    ObjectRecord& o = table[slot];
    o.speed = TowardZero(o.speed, step);
    o.vx = TowardZero(o.vx, step);
}

void UpdateBobOffset(ObjectRecord* table, int16_t slot, int16_t amplitude, int16_t step) {
    ObjectRecord& o = table[slot];
    o.bobAmplitude = amplitude;
    o.bobPhase = static_cast<int16_t>(WrapAngle(o.bobPhase + step));
    o.bobOffsetY = static_cast<int16_t>(o.bobAmplitude * SineTable[o.bobPhase]);
}

void HomeTowardPlayer(ObjectRecord* table, int16_t slot, int16_t maxTurn) {
    ObjectRecord& o = table[slot];
    int target = AngleBetween(o.x, o.y, PlayerState.x, PlayerState.y);
    o.moveAngle = static_cast<int16_t>(TurnToward(target, o.moveAngle, maxTurn));
    o.vx = CosineTable[o.moveAngle] * o.speed;
    o.vy = SineTable[o.moveAngle] * o.speed;
    o.x = o.x + o.vx;
    o.y = o.y + o.vy;
    o.angle = o.moveAngle;
}

void MoveHorizontally(ObjectRecord* table, int16_t slot, double v) {
    ObjectRecord& o = table[slot];
    o.vx = SignByFacing(table, slot, v);
    o.x = o.x + o.vx;
}

// The too-close test takes the distance truncated to whole pixels, the band test the exact one.
int16_t ClassifyPlayerDistance(double dx, int16_t near, int16_t band, int16_t facing) {
    if (near < 0) return 2;
    if ((dx > 0 && facing == 0) || (dx < 0 && facing == 1)) return 2;
    double distance = std::fabs(dx);
    // Compared as a double, the truncation cannot overflow an integer.
    if (std::trunc(distance) <= near) return 1;
    if (near <= distance && distance < near + band) return 2;
    return 0;
}
