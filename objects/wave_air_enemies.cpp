// The flying wave enemies: flyers (kinds 3, 7) that close on a point above the craft, hover and
// climb away firing a gun part, bombers (kind 9, and kind 5 on stage 1) that drop one bomb as they
// pass over the craft, and the gunship (kind 5 elsewhere). A flyer that meets the map crashes.
#include "field/map_collision.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "objects/wave_enemies.h"

namespace {

// Climbing away up and to the right, or up and to the left, whichever the heading is nearer.
int16_t LeavingHeading(const ObjectRecord& o, int16_t upRight, int16_t upLeft) {
    return o.moveAngle < 256 || o.moveAngle > 767 ? upRight : upLeft;
}

void TurnTowardPointAbove(ObjectRecord& o, double height) {
    int aim = AngleBetween(o.x, o.y, PlayerState.x, PlayerState.y - height);
    o.moveAngle = static_cast<int16_t>(TurnToward(aim, o.moveAngle, 4));
}

void TurnTowardHeading(ObjectRecord& o, int16_t heading) {
    o.moveAngle = static_cast<int16_t>(TurnToward(heading, o.moveAngle, 4));
}

// One frame along the heading, with the knock-back added.
void FlyAlongHeading(ObjectRecord& o) {
    o.vx = CosineTable[o.moveAngle & 1023] * o.speed;
    o.vy = SineTable[o.moveAngle & 1023] * o.speed;
    o.x = o.x + o.vx + ScaledCos(o.knockbackSpeed, o.knockbackAngle);
    o.y = o.y + o.vy + ScaledSin(o.knockbackSpeed, o.knockbackAngle);
}

// A flyer hitting ground or a wall on this frame's path goes down in flames at once.
void CrashIntoMap(ObjectRecord& o, double oldX, double oldY) {
    if (SlopeAngleAt(o.x, o.y, oldX, oldY) >= 0) o.state = 3;
}

// What the flying kinds share at set-up; the heading is taken at the spawn point, before the entry move.
void SetUpFlyer(int16_t slot, int32_t life, double startSpeed, double aimHeight) {
    ObjectRecord& o = WaveEnemyTable[slot];
    int aim = AngleBetween(o.x, o.y, PlayerState.x, PlayerState.y - aimHeight);
    SetUpWaveEnemy(slot, life, startSpeed, 0);
    o.frameCounter = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    o.moveAngle = static_cast<int16_t>(aim);
    o.partCountA = 0;
    o.partCountB = 0;
}

// ---- Flyers, kinds 3 and 7 ----

struct FlyerMotion {
    double hoverHeight;  // above the craft
    int16_t leaveUpRight;
    int16_t leaveUpLeft;
};

constexpr FlyerMotion kKind3Motion = {120, 896, 640};
constexpr FlyerMotion kKind7Motion = {220, 832, 704};

void SetUpFlyerGun(ObjectRecord& o) {
    double relX = o.facing == 1 ? -2 : 2;
    InitPart(o.partsB, 0, 4, relX, 32, 256, 0);  // the slowly aimed gun under the body
    o.partCountB = 1;
}

void RunFlyerStep(int16_t slot, const FlyerMotion& m, int16_t fireInterval) {
    ObjectRecord& o = WaveEnemyTable[slot];
    double oldX = o.x;
    double oldY = o.y;
    if (IsOffScreenXY(o.x, o.y, o.viewMarginX, o.viewMarginY)) {
        o.state = 0;
    } else {
        FlyAlongHeading(o);
        if (o.phase == 0) {
            TurnTowardPointAbove(o, m.hoverHeight);
            o.speed -= 0.1;
            if (o.speed <= 0.4) o.phase = 1;
        }
        if (o.phase == 1) {
            TurnTowardPointAbove(o, m.hoverHeight);
            o.workA += 1;
            if (o.workA > 60) {
                o.phase = 2;
                o.workB = LeavingHeading(o, m.leaveUpRight, m.leaveUpLeft);
            }
        }
        if (o.phase == 2) {
            TurnTowardHeading(o, static_cast<int16_t>(o.workB));
            if (o.speed < 6) o.speed += 0.1;
        }
        if (o.frameCounter % IntervalByDifficulty(fireInterval) == 0) o.partsB[0].command = 1;
    }
    if (o.frameCounter % 3 == 0) {
        o.frame += 1;
        if (o.frame > 2) o.frame = 0;
    }
    // Tested on the leaving frame too, where the path is a standstill.
    CrashIntoMap(o, oldX, oldY);
}

// ---- Bombers and the gunship, kinds 5 and 9 ----

struct BomberMotion {
    double aimHeight;   // H: the point above the craft it closes on
    double slowSpeed;   // L: at this speed it starts its run
    double climbSpeed;  // S: it speeds up to this as it climbs away
};

constexpr BomberMotion kKind9Bombing = {210, 3, 5};
constexpr BomberMotion kKind5Bombing = {160, 1.6, 3};
constexpr BomberMotion kKind5Gunship = {120, 0.4, 3};

void RunBombRun(int16_t slot, const BomberMotion& m) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.phase == 0) {
        TurnTowardPointAbove(o, m.aimHeight);
        o.speed -= 0.05;
        if (o.speed <= m.slowSpeed) o.phase = 1;
    }
    if (o.phase == 1) {
        TurnTowardPointAbove(o, m.aimHeight);
        if (Fabs(PlayerState.x - o.x) < 24) {
            o.phase = 2;
            SpawnProjectileObjectAt(o.x, o.y + 32, 5, 0);
            o.workB = LeavingHeading(o, 896, 640);
            o.partsA[0].frame = 2;  // the carried bomb's part shows the empty rack
        }
    }
    if (o.phase == 2) {
        TurnTowardHeading(o, static_cast<int16_t>(o.workB));
        if (o.speed < m.climbSpeed) o.speed += 0.05;
    }
}

void RunGunshipRun(int16_t slot, const BomberMotion& m) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.phase == 0) {
        TurnTowardPointAbove(o, m.aimHeight);
        o.speed -= 0.05;
        if (o.speed <= m.slowSpeed) o.phase = 1;
    }
    if (o.phase == 1) {
        TurnTowardPointAbove(o, m.aimHeight);
        o.workA += 1;
        if (o.workA > 80) {
            o.phase = 2;
            o.workB = LeavingHeading(o, 896, 640);
        }
    }
    if (o.phase == 2) {
        TurnTowardHeading(o, static_cast<int16_t>(o.workB));
        if (o.speed < m.climbSpeed) o.speed += 0.05;
    }
    if (o.frameCounter % IntervalByDifficulty(80) == 0) o.partsA[0].command = 1;
}

bool FlysGunship(const ObjectRecord& o) {
    return o.kind == 5 && StageNumber != 1;
}

void RunBomberStep(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    double oldX = o.x;
    double oldY = o.y;
    // Like the flyers, a bomber that has climbed out of the view is gone; without this its slot, and
    // the kind's share of the wave limit, would stay taken for the rest of the stage.
    if (IsOffScreenXY(o.x, o.y, o.viewMarginX, o.viewMarginY)) {
        o.state = 0;
    } else {
        FlyAlongHeading(o);
        if (FlysGunship(o)) {
            RunGunshipRun(slot, kKind5Gunship);
        } else {
            RunBombRun(slot, o.kind == 9 ? kKind9Bombing : kKind5Bombing);
        }
    }
    if (o.frameCounter % 3 == 0) {
        o.frame += 1;
        if (o.facing == 1) {
            if (o.frame > 5) o.frame = 3;
        } else if (o.frame > 2) {
            o.frame = 0;
        }
    }
    CrashIntoMap(o, oldX, oldY);
    if (o.kind == 5) {
        if (o.frameCounter % 32 == 0) {
            SpawnEffectAtOffset(o.x, o.y, 12, -13, -33, o.angle, static_cast<int16_t>(o.facing));
        }
    } else if (o.frameCounter % 64 == 0) {
        SpawnEffectAtOffset(o.x, o.y, 12, 6, -19, o.angle, static_cast<int16_t>(o.facing));
    } else if (o.frameCounter % 64 == 32) {
        SpawnEffectAtOffset(o.x, o.y, 12, 14, -19, o.angle, static_cast<int16_t>(o.facing));
    }
}

}  // namespace

void UpdateWaveEnemyKind3(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        SetUpFlyer(slot, 9, 6, 240);
        SetHitCircle(WaveEnemyTable, slot, 0, 18, 0, 0);
        SetUpFlyerGun(o);
        EnterBeyondEdge(slot, 40);
    }
    // A base interval of 80 on EASY up to 95 on SUPER HARD tempers the harder difficulties' faster fire.
    if (o.state == 2) RunFlyerStep(slot, kKind3Motion, static_cast<int16_t>(80 + 5 * Difficulty));
    if (o.state == 3) ExplodeWaveEnemy(slot, false);
}

void UpdateWaveEnemyKind7(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        if (Stage4Section == 2) {
            o.state = 0;
            return;
        }
        SetUpFlyer(slot, 9, 6, 0);
        SetHitCircle(WaveEnemyTable, slot, 0, 18, 0, 0);
        SetUpFlyerGun(o);
        // It keeps its spawn x and dives in from at least 40 px above the view.
        if (o.y > -ScrollY - 40) o.y = -ScrollY - 40;
    }
    if (o.state == 2) RunFlyerStep(slot, kKind7Motion, 80);
    if (o.state == 3) ExplodeWaveEnemy(slot, false);
}

void UpdateWaveEnemyKind5(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        SetUpFlyer(slot, 9, 3, 240);
        SetHitCircle(WaveEnemyTable, slot, 0, 30, 0, 0);
        if (StageNumber == 1) {
            InitPart(o.partsA, 0, 11, 0, 27, 0, 0);  // the carried bomb
        } else {
            InitPart(o.partsA, 0, 8, -11, 26, 256, 0);  // the arc-aimed gun
        }
        o.partCountA = 1;
        EnterBeyondEdge(slot, 40);
    }
    if (o.state == 2) RunBomberStep(slot);
    if (o.state == 3) ExplodeWaveEnemy(slot, false);
}

void UpdateWaveEnemyKind9(int16_t slot) {
    ObjectRecord& o = WaveEnemyTable[slot];
    if (o.state == 1) {
        SetUpFlyer(slot, 9, 5, 240);
        o.viewMarginX = static_cast<int16_t>(StageNumber == 1 ? 120 : 160);
        SetHitCircle(WaveEnemyTable, slot, 0, 30, 0, 0);
        InitPart(o.partsA, 0, 11, 0, 27, 0, 0);  // the carried bomb
        o.partCountA = 1;
        EnterBeyondEdge(slot, 40);
    }
    if (o.state == 2) RunBomberStep(slot);
    if (o.state == 3) ExplodeWaveEnemy(slot, false);
}
