// The pillar that bars the upper route: a column of five gun segments, neighbours half a cycle apart,
// which fire long volleys in the last third of every 1200 frames.
#include <initializer_list>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/parts.h"
#include "stages/stage4/stage4.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateDying = 4;
constexpr uint8_t kWithDebris = 1;
constexpr int16_t kSegmentPart = 28;
constexpr int16_t kMarginX = 92, kMarginY = 205;
constexpr double kSegmentY[5] = {-166, -83, 0, 83, 166};
constexpr int32_t kCollapseFrames = 120;

// The wait at steps 0 and 3 of the segment's cycle, by difficulty.
constexpr int16_t kStepWait[4] = {95, 90, 85, 80};
// While the pillar fires, each wait is stretched this much, at most this often.
constexpr int16_t kVolleyRepeat = 12;
constexpr int16_t kVolleyRepeats = 5;

void SetUpPillar(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    o.frameCounter = 0;
    o.life = o.maxLife = o.scoreValue = 2200;
    o.frame = 0;
    o.vx = o.vy = o.speed = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    ClearHitAreas(EnemyTable, slot);
    o.bodyHalfW = 47;
    o.bodyHalfH = 206;
    o.bodyDx = 0;
    o.bodyDy = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    o.viewMarginX = kMarginX;
    o.viewMarginY = kMarginY;
    o.onlyOnScreen = 1;
    o.footHeight = 39;
    o.y += 34;
    o.facing = 0;
    o.contactKnockback = 4000;
    // The start angle only tells the segment where in its cycle to begin.
    for (int16_t i = 0; i < 5; ++i) InitPart(o.partsB, i, kSegmentPart, 0, kSegmentY[i], i % 2 == 0 ? 1 : 0, 0);
    o.partCountB = 5;
}

void Collapse(ObjectRecord& o) {
    if (o.frameCounter == kCollapseFrames) {
        for (double dy : kSegmentY) SpawnMediumExplosion(o.x, o.y + dy, kWithDebris);
        o.frame = 1;
        StartScreenShake(32);
    } else if (o.frameCounter < kCollapseFrames) {
        if (o.frameCounter % 12 == 0) {
            int a = GameRand();
            int b = GameRand();
            SpawnSmallExplosion(o.x + b % 121 - 60, o.y + a % 413 - 206, kWithDebris);
        }
        if (o.frameCounter % 16 == 0) {
            SpawnMediumExplosion(o.x, o.y - 50, kWithDebris);
            SpawnMediumExplosion(o.x, o.y + 50, kWithDebris);
            SpawnMediumExplosion(o.x, o.y + 150, kWithDebris);
        }
    }
}

void Volley(const PartRecord& p) {
    for (double dy : {-21.0, -7.0, 7.0, 21.0}) {
        SpawnEnemyBullet(0, 512, SpeedByDifficulty(5), p.x - 70, p.y + dy);
    }
}

void StepSegment(PartRecord& p, const ObjectRecord& pillar) {
    if (p.counter % 4 == 0 && p.aux1 == 0) {
        p.frame = p.frame >= 5 ? 0 : p.frame + 1;
        if (p.frame == 0 || p.frame == 3) {
            int16_t d = Difficulty < 0 ? 0 : Difficulty > 3 ? 3 : Difficulty;
            p.aux1 = kStepWait[d];
            p.aux2 = static_cast<int16_t>(p.aux1 / 2);
        }
    }
    if (p.aux1 > 0) p.aux1 = static_cast<int16_t>(p.aux1 - 1);
    if (p.aux1 == p.aux2) {
        if (p.frame == 3) Volley(p);
        if ((p.frame == 0 || p.frame == 3) && pillar.workA == 1 && p.command < kVolleyRepeats) {
            p.aux1 = static_cast<int16_t>(p.aux1 + kVolleyRepeat);
            p.command = static_cast<int16_t>(p.command + 1);
        }
    }
    if (p.frame == 1 || p.frame == 2 || p.frame == 4 || p.frame == 5) p.command = 0;
}

}  // namespace

void UpdateStage4Pillar(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) SetUpPillar(slot);
    if (o.state == kStateLive) {
        // The lower route was taken: this pillar's corridor is never reached.
        if (Stage4Section == 2) {
            o.state = 0;
            return;
        }
        if (Stage4Section == 1 && BossEngaged != 1 && !IsOffScreenXY(o.x, o.y, kMarginX, kMarginY)) {
            o.workA = o.frameCounter % 1200 > 800 ? 1 : 0;
        }
    }
    if (o.state == kStateKilled) {
        o.frameCounter = 0;
        o.state = kStateDying;
    }
    if (o.state == kStateDying) Collapse(o);
}

void UpdateStage4PillarGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % 65535;
    if (p.state == kStateNew) {
        p.state = kStateLive;
        p.work1 = 0;
        p.work2 = 0;
        p.frame = p.angle == 0 ? 4 : 1;
        p.angle = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
    }
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        const ObjectRecord& pillar = table[slot];
        // Before the route is decided the segment only stands; a pillar killed then still takes it along.
        if (Stage4Section == 1 && p.state == kStateLive) {
            if (!IsOffScreenXY(pillar.x, pillar.y, pillar.viewMarginX, pillar.viewMarginY)) StepSegment(p, pillar);
            if (pillar.frame >= 1) p.state = kStateKilled;
        }
    }
    if (p.state == kStateKilled || p.state == kStateDying) {
        SpawnSmallExplosion(p.x, p.y, kWithDebris);
        p.state = 0;
    }
}
