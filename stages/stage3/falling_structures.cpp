#include "stages/stage3/falling_structures.h"

#include "field/player_state.h"
#include "field/stage_events.h"
#include "objects/effects.h"
#include "objects/object_record.h"
#include "objects/parts.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateLanded = 3;
constexpr uint8_t kWithDebris = 1;

// Where each lands: fixed heights of the stage's course.
constexpr double kLandingA = 476;
constexpr double kLandingB = 880;
// Single-precision 0.075 and 0.15, as the replays were recorded with.
constexpr double kGravityA = 0.07500000298023224;
constexpr double kGravityB = 0.15000000596046448;
constexpr int16_t kShakeFrames = 64;

// Neither can be shot nor touched, and neither runs while out of view, so a flag raised meanwhile
// takes effect once the structure is seen.
void StartStructure(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    o.frameCounter = 0;
    o.life = o.maxLife = o.scoreValue = 0;
    o.frame = 0;
    ClearHitAreas(EnemyTable, slot);
    o.contactMode = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    o.viewMarginX = 660;
    o.viewMarginY = 288;
    o.onlyOnScreen = 1;
    o.footHeight = 0;
    o.facing = 0;
    // The fall starts from rest, whatever the slot's last occupant left.
    o.vy = 0;
}

// y, then the speed: the first frame of the fall does not move it.
bool FallPast(ObjectRecord& o, double gravity, double landing) {
    o.y += o.vy;
    o.vy += gravity;
    return o.y > landing;
}

void LandingBursts(const ObjectRecord& o) {
    for (int i = -3; i <= 3; ++i) SpawnSparkBurst(o.x + 100 * i, o.y);
}

}  // namespace

void UpdateStage3FallingStructureA(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) {
        StartStructure(slot);
        o.x -= 1;
        o.y += 100;
    }
    if (o.state == kStateLive) {
        if (MidBossDown == 1 && o.workA == 0) {
            o.frame = 1;
            o.workA = 1;
            SpawnLargeExplosion(o.x + 97, o.y + 64, kWithDebris);
            SpawnLargeExplosion(o.x + 97, o.y + 180, kWithDebris);
        }
        if (o.workA == 1 && FallPast(o, kGravityA, kLandingA)) o.state = kStateLanded;
    }
    if (o.state == kStateLanded) {
        LandingBursts(o);
        o.state = 0;
        OpenRegionA();
        StartScreenShake(kShakeFrames);
    }
}

void UpdateStage3FallingStructureB(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) {
        StartStructure(slot);
        o.y += 24;
    }
    if (o.state == kStateLive) {
        if (WallOpened == 1 && o.workA == 0) {
            o.frame = 1;
            o.workA = 1;
            SpawnSmallSparkBurst(o.x - 300, o.y);
            SpawnSmallSparkBurst(o.x - 240, o.y);
            SpawnSmallSparkBurst(o.x + 240, o.y);
            SpawnSmallSparkBurst(o.x + 300, o.y);
        }
        if (o.workA == 1 && FallPast(o, kGravityB, kLandingB)) o.state = kStateLanded;
    }
    if (o.state == kStateLanded) {
        LandingBursts(o);
        o.state = 0;
        StartScreenShake(kShakeFrames);
        // The way back left is open for good.
        LeftLockEngaged = 0;
        LeftLockX = -1;
    }
}
