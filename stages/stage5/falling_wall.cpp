#include "stages/stage5/falling_wall.h"

#include "field/player_state.h"
#include "field/stage_events.h"
#include "objects/effects.h"
#include "objects/object_record.h"
#include "objects/parts.h"
#include "stages/stage5/part_steps.h"

using namespace stage5;

namespace {

// The single-precision 0.15, widened as the game's gravity constants are.
constexpr double kGravity = 0.15000000596046448;
constexpr double kLandY = 920;

void StartWall(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    ClearStage5Motion(o);
    o.life = 0;
    o.maxLife = 0;
    o.scoreValue = 0;
    ClearHitAreas(EnemyTable, slot);
    // Neither shots nor the craft ever meet it.
    o.contactMode = 0;
    o.viewMarginX = 660;
    o.viewMarginY = 4288;
    o.onlyOnScreen = 1;
    o.footHeight = 0;
    o.x += 21;
    o.y += 60;
    o.facing = 0;
}

void Fall(ObjectRecord& o) {
    if (WallOpened == 1 && o.workA == 0) {
        o.frame = 1;
        o.workA = 1;
        SpawnSmallSparkBurst(o.x - 260, o.y);
        SpawnSmallSparkBurst(o.x - 220, o.y);
        SpawnSmallSparkBurst(o.x + 220, o.y);
        SpawnSmallSparkBurst(o.x + 260, o.y);
    }
    if (o.workA == 0) return;
    o.y += o.vy;
    o.vy += kGravity;
    if (o.y > kLandY) o.state = kStateKilled;
}

// Only the engaged flag is cleared: the camera engages the lock again at once while the craft is
// right of its marker, and the stage's boss keeps reading the marker's place.
void Land(ObjectRecord& o) {
    for (int i = -2; i <= 2; ++i) SpawnSparkBurst(o.x + 120 * i, o.y);
    o.state = 0;
    StartScreenShake(64);
    LeftLockEngaged = 0;
}

}  // namespace

void UpdateStage5FallingWall(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) StartWall(slot);
    if (o.state == kStateLive) Fall(o);
    if (o.state == kStateKilled) Land(o);
}
