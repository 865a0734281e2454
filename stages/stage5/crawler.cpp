#include "stages/stage5/crawler.h"

#include "frame/random.h"
#include "objects/object_record.h"
#include "objects/parts.h"
#include "stages/stage5/part_steps.h"

using namespace stage5;

namespace {

constexpr double kSpeed = 1.6;
constexpr int32_t kLastPicture = 5;
// Gone once it has walked off the map's left end.
constexpr double kGoneLeftOfX = -16;

void StartCrawler(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    o.state = kStateLive;
    ClearStage5Motion(o);
    o.life = 9;
    o.maxLife = 9;
    o.scoreValue = 9;
    ClearHitAreas(WaveEnemyTable, slot);
    o.speed = kSpeed;
    // A heading is drawn though nothing steers by it: the draw keeps the sequence in step.
    o.moveAngle = static_cast<int16_t>(704 - GameRand() % 64);
    o.contactMode = 0;
    o.viewMarginX = 480;
    o.viewMarginY = 40;
    o.footHeight = 0;
}

}  // namespace

void UpdateStage5Crawler(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == kStateNew) StartCrawler(slot);
    // Told to end (the stage is cleared), it simply goes.
    if (o.state == kStateKilled) o.state = 0;
    if (o.state != kStateLive) return;
    o.x -= o.speed;
    if (o.frameCounter % 4 == 0) o.frame = o.frame >= kLastPicture ? 0 : o.frame + 1;
    if (o.x < kGoneLeftOfX) o.state = 0;
}
