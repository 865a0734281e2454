// The background of the stage: an airship that turns up once the camera has passed its cell,
// drifting away at a quarter of the scroll with its propellers turning and exhaust puffs rising,
// and the flock of birds it scatters.
#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/random.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/stage1/stage1_actors.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;

constexpr int16_t kBirdProp = 1;
constexpr int16_t kPuffProp = 2;
constexpr int16_t kPropellerPart = 26;
constexpr int kFlockSize = 72;

// The ship waits until the view's left edge is this far past its cell, and comes in this far below it.
constexpr double kShipTrigger = 350;
constexpr double kShipDrop = 430;
// Freed once it has drifted this far beyond the map's right end.
constexpr double kShipGone = 350;

constexpr double kPropellerX[3] = {-107, -6, 96};

// Where a background thing stands: it moves with three quarters of the camera's motion since it
// came into view (vx, vy), from its own drifting anchor (workC, workD).
void FollowAtParallax(ObjectRecord& o) {
    o.x = (-ScrollX - o.vx) * 3 / 4 + o.workC;
    o.y = (-ScrollY - o.vy) * 3 / 4 + o.workD;
}

void ComeIntoView(ObjectRecord& o) {
    o.y += kShipDrop;
    o.x = PlayerState.x;
    o.workC = o.x;
    o.workD = o.y;
    o.vx = -ScrollX;
    o.vy = -ScrollY;
    o.phase = 1;
    o.frame = 0;
    for (int i = 0; i < kFlockSize; ++i) {
        int dy = GameRand() % 200 - 100;
        int dx = GameRand() % 480 - 320;
        SpawnPropAt(o.x + dx, o.y + dy, kBirdProp, 0);
    }
}

struct PuffOutlet {
    int32_t moment;  // of every 64 counts
    double dx;
};
constexpr PuffOutlet kPuffOutlets[4] = {{0, -86}, {16, 8}, {32, -80}, {48, 52}};

}  // namespace

void UpdateStage1BackgroundShip(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    if (o.state == kStateNew) {
        o.state = kStateLive;
        o.frameCounter = 0;
        o.speed = 0;
        o.angle = 0;
        o.moveAngle = 0;
        o.phase = 0;
        o.viewMarginX = 320;
        o.viewMarginY = 320;
        o.frame = 1;
        for (int i = 0; i < 3; ++i) InitPart(o.partsB, static_cast<int16_t>(i), kPropellerPart, kPropellerX[i], -3, 0, 0);
        o.partCountB = 3;
    }
    if (o.state != kStateLive) return;
    if (o.phase == 0) {
        if (!(-ScrollX - kShipTrigger > o.x)) return;
        ComeIntoView(o);
    }
    FollowAtParallax(o);
    o.workC += 0.8;
    o.workD -= 0.4;
    if (o.x > MapWidth * 40 + kShipGone) {
        o.state = 0;
        return;
    }
    for (const PuffOutlet& outlet : kPuffOutlets) {
        if (o.frameCounter % 64 == outlet.moment) SpawnPropAt(o.x + outlet.dx, o.y - 80, kPuffProp, 0);
    }
}

void UpdateStage1PropellerPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) {
        p.state = kStateLive;
        p.work1 = 0;
        p.work2 = 0;
        p.frame = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
    }
    if (p.state != kStateLive) {
        p.state = 0;
        return;
    }
    // Until its ship comes into view it stays where it was set up.
    if (table[slot].phase == 0) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    if (p.counter % 3 == 0) p.frame = (p.frame + 1) % 3;
}

void UpdateStage1Bird(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    if (o.state == kStateNew) {
        o.state = kStateLive;
        o.frameCounter = 0;
        o.angle = 0;
        o.phase = 0;
        o.viewMarginX = 160;
        o.viewMarginY = 640;
        o.frame = 4;
        o.workA = 0;
        o.workC = o.x;
        o.workD = o.y;
        o.vx = -ScrollX;
        o.vy = -ScrollY;
        o.speed = (GameRand() % 20 + 30) / 20.0;
        o.moveAngle = static_cast<int16_t>(GameRand() % 80 + 920);
        // Props have no knock-back, so the bird keeps its drift there and in the foot height.
        o.knockbackSpeed = o.speed * CosineTable[o.moveAngle];
        o.footHeight = o.speed * SineTable[o.moveAngle];
    }
    if (o.state != kStateLive) return;
    o.workA += 1;
    if (o.frame == 4) o.frame = 0;
    FollowAtParallax(o);
    o.workC += o.knockbackSpeed;
    o.workD += o.footHeight;
    if (IsOffScreenXY(o.x, o.y, 160, 640) || o.y < -16) {
        o.state = 0;
        return;
    }
    if (o.frameCounter % 6 == 0) o.frame = (o.frame + 1) % 4;
}

void UpdateStage1RisingPuff(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    if (o.state == kStateNew) {
        o.state = kStateLive;
        o.frameCounter = 0;
        o.frame = 0;
        o.angle = 0;
        o.phase = 0;
        o.viewMarginX = 160;
        o.viewMarginY = 640;
        o.workA = 0;
        o.speed = 0.8;
    }
    if (o.state != kStateLive) return;
    o.y -= 0.8;
    if (o.frameCounter % 4 == 0) {
        o.frame += 1;
        if (o.frame >= 8) o.state = 0;
    }
}
