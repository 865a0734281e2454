// The true final boss of HARD and SUPER HARD: a small craft that rises out of the final boss's
// wreck and flies a fixed round of seven attacks about the craft (turning bullet rings, a spray of
// lobbed shells and a tracking twin laser) until it is shot down. Its fall to the ground ends the game.
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/beams.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/stage6/stage6.h"

namespace {

constexpr int32_t kCounterWrap = 65535;
constexpr double kTopSpeed = 8;
constexpr double kRiseBrake = 0.2;
constexpr double kSpeedUp = 0.1;
constexpr double kLaserBrake = 0.05;
constexpr double kFallPull = 0.07500000298023224;
constexpr double kGround = 560;
constexpr int32_t kPhaseOver = 1000;
constexpr int16_t kLaserPhase = 7;
constexpr int16_t kLaserShot = 200;
// Below this the craft turns back up rather than dive into the ground.
constexpr double kLowestDive = 400;
constexpr int32_t kFallEnd = 9998;
constexpr int32_t kWreck = 9999;

constexpr int16_t kSoundBigShot = 42;
constexpr int16_t kSoundTurn = 47;
constexpr int16_t kSoundShotDown = 48;

// The two ring angles live in fields this kind has no other use for.
int16_t& RingA(ObjectRecord& o) { return o.groundAngle; }
int16_t& RingB(ObjectRecord& o) { return o.contactDamage; }

void SetUp(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.frameCounter = 0;
    o.life = BossGaugeMax[2];
    o.maxLife = BossGaugeMax[2];
    o.scoreValue = BossGaugeMax[2];
    o.frame = 0;
    o.vx = 0;
    o.vy = 0;
    o.speed = kTopSpeed;
    o.airFrames = 0;
    o.moveAngle = 768;
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 33, 0, 0);
    SetHitCircle(EnemyTable, slot, 1, 20, -43, -4);
    SetHitCircle(EnemyTable, slot, 2, 20, 43, -4);
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    // Always updated, wherever it flies.
    o.viewMarginX = 4000;
    o.viewMarginY = 4000;
    o.onlyOnScreen = 1;
    o.footHeight = 39;
    RingA(o) = 256;
    RingB(o) = 256;
    InitPart(o.partsA, kTrueBossLaser, 40, 0, 0, 0, 0);
    InitPart(o.partsA, kTrueBossSpray, 41, 0, -38, 0, 0);
    o.partCountA = 2;
    o.state = 2;
}

void FireRing(const ObjectRecord& o, int16_t a, double speed) {
    for (int k = 0; k < 4; ++k) SpawnEnemyBullet(0, static_cast<int16_t>(WrapAngle(a + k * 256)), speed, o.x, o.y);
}

// Ring A fast, ring B slow between its shots, each turning by its own step after it fires.
void FireRings(ObjectRecord& o, int16_t turnA, int16_t turnB) {
    if (o.frameCounter % IntervalByDifficulty(16) == 0) {
        FireRing(o, RingA(o), SpeedByDifficulty(4.8));
        RingA(o) = static_cast<int16_t>(WrapAngle(RingA(o) + turnA));
    }
    if (o.frameCounter % IntervalByDifficulty(16) == IntervalByDifficulty(8)) {
        FireRing(o, RingB(o), SpeedByDifficulty(2.4));
        RingB(o) = static_cast<int16_t>(WrapAngle(RingB(o) + turnB));
    }
}

// The phase's target point about the craft; its random offsets are drawn y first, then x.
void TargetPoint(int16_t phase, double& tx, double& ty) {
    const double px = PlayerState.x;
    const double py = PlayerState.y;
    switch (phase) {
    case 1: case 3: {
        int r1 = GameRand();
        int r2 = GameRand();
        tx = px + (r2 % 160 - 80);
        ty = py - (r1 % 40 + (phase == 1 ? 280 : 120));
        break;
    }
    case 2: case 5: {
        int r1 = GameRand();
        int r2 = GameRand();
        double side = r2 % 60 + 160;
        tx = phase == 2 ? px + side : px - side;
        ty = py - (r1 % 40 + 240);
        break;
    }
    case 4: case 6: {
        int r1 = GameRand();
        tx = px + (r1 % 160 - 80);
        ty = py - 160;
        break;
    }
    default:
        tx = px;
        ty = py - 160;
        break;
    }
}

void ReAim(ObjectRecord& o) {
    bool diving = o.moveAngle < 512 && o.y >= kLowestDive;
    if (o.workB != 0 && !diving) return;
    o.workB = 0;
    double tx = 0, ty = 0;
    TargetPoint(o.phase, tx, ty);
    o.moveAngle = static_cast<int16_t>(AngleBetween(o.x, o.y, tx, ty));
}

void EndPhaseAfter(ObjectRecord& o, int32_t frames) {
    if (o.workA > frames) o.workA = kPhaseOver;
}

void Rise(ObjectRecord& o) {
    o.speed -= kRiseBrake;
    if (o.speed > 0) return;
    o.phase = 1;
    o.workA = 0;
    int r1 = GameRand();
    int r2 = GameRand();
    int r3 = GameRand();
    o.workB = r1 % 80 + 40;
    o.speed = kTopSpeed;
    o.moveAngle = static_cast<int16_t>(
        AngleBetween(o.x, o.y, PlayerState.x + (r3 % 60 + 240), PlayerState.y - (r2 % 40 + 120)));
}

// Brakes to a stop, fires the twin laser once, and ends the phase as the laser's shot ends.
void LaserPhase(ObjectRecord& o) {
    o.speed -= kLaserBrake;
    if (o.speed > 0) {
        o.workA = 0;
        return;
    }
    o.speed = 0;
    PartRecord& laser = o.partsA[kTrueBossLaser];
    if (o.workA <= 1) {
        laser.command = kLaserShot;
        o.workA = 2;
    }
    if (laser.command <= 0) o.workA = kPhaseOver;
}

void PhaseStep(ObjectRecord& o) {
    if (o.phase == 0) {
        Rise(o);
        return;
    }
    ReAim(o);
    switch (o.phase) {
    case 1: case 2: case 4: case 6:
        o.speed = Approach(o.speed, kSpeedUp, kTopSpeed);
        break;
    default:
        break;
    }
    switch (o.phase) {
    case 1: EndPhaseAfter(o, 160); break;
    case 2:
        FireRings(o, 64, -32);
        EndPhaseAfter(o, 200);
        break;
    case 3:
        o.partsA[kTrueBossSpray].command = 1;
        EndPhaseAfter(o, 200);
        break;
    case 4: EndPhaseAfter(o, 80); break;
    case 5:
        o.partsA[kTrueBossSpray].command = 0;
        FireRings(o, -64, 32);
        EndPhaseAfter(o, 200);
        break;
    case 6: EndPhaseAfter(o, 120); break;
    case kLaserPhase: LaserPhase(o); break;
    default: break;
    }
}

void Fly(ObjectRecord& o) {
    o.vx = CosineTable[o.moveAngle & 1023] * o.speed;
    o.vy = SineTable[o.moveAngle & 1023] * o.speed;
    o.x += o.vx + ScaledCos(o.knockbackSpeed, o.knockbackAngle);
    o.y += o.vy + ScaledSin(o.knockbackSpeed, o.knockbackAngle);
    PhaseStep(o);
    --o.workB;
    if (o.workB < 0) {
        o.workB = GameRand() % 40 + 40;
        RequestSound(kSoundTurn);
    }
    ++o.workA;
    if (o.workA > kPhaseOver) {
        o.workA = 0;
        ++o.phase;
        if (o.phase == 8) o.phase = 1;
    }
}

void Fall(ObjectRecord& o) {
    if (o.frameCounter < kWreck) {
        o.y += o.vy;
        o.vy += kFallPull;
        if (o.frameCounter % 8 == 0) SpawnMediumExplosion(o.x, o.y, 1);
        if (o.y >= kGround) o.frameCounter = kFallEnd;
    } else if (o.frameCounter == kWreck) {
        SpawnLargeExplosion(o.x, o.y, 1);
        StartScreenShake(60);
        StageCleared = 1;
    }
}

// Counts the call; true when the part is live and still has its owner.
bool PlaceLive(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) {
        p.state = 2;
        p.work1 = 0;
        p.work2 = 0;
        p.frame = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
    }
    if (p.state == 4) {
        p.state = 0;
        return false;
    }
    if (p.state != 2) return false;
    return PlacePartOnParent(table, slot, list, index);
}

void FireLaserPiece(int32_t kind, int16_t angle, double speed, ObjectRecord* table, int16_t slot, PartRecord* list,
                    int16_t index, int16_t param) {
    int16_t b = SpawnEnemyBullet(kind, angle, speed, 0, 0);
    if (b >= 0) AttachEnemyBullet(b, slot, index, 6, table, list, param);
}

}  // namespace

void UpdateStage6TrueFinalBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == 1) SetUp(slot);
    if (o.state == 2) Fly(o);
    if (o.state == 3) {
        o.frame = 1;
        o.state = 4;
        o.vy = 0;
        o.frameCounter = 0;
        SpawnMediumExplosion(o.x, o.y, 1);
        RequestSound(kSoundShotDown);
        BossState = -1;
        StopMusic();
    }
    if (o.state == 4) Fall(o);
    BossGaugeValue[2] = o.life;
}

void UpdateStage6TwinLaserPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    if (!PlaceLive(table, slot, list, index)) return;
    PartRecord& p = list[index];
    int16_t c = p.command;
    // It tracks the craft while idle and charging, and holds still while it fires.
    if (c == 0 || c > 100) p.angle = static_cast<int16_t>(AngleBetween(p.x, p.y, PlayerState.x, PlayerState.y));
    if (c == kLaserShot) FireLaserPiece(16, 0, 0, table, slot, list, index, 80);
    if (c >= 101 && c <= 200) {
        p.beamActive = 1;
        if (p.counter % 2 == 0) FireLaserPiece(17, 0, 0, table, slot, list, index, 80);
    } else if (c >= 2 && c <= 100) {
        if (c == 100) {
            RequestSound(kSoundBigShot);
            FireLaserPiece(18, 0, 0, table, slot, list, index, 80);
        }
        p.beamActive = 1;
        if (p.counter % 2 == 0) {
            // The two strands of the twin beam.
            FireLaserPiece(24, p.angle, 8, table, slot, list, index, 0);
            FireLaserPiece(24, p.angle, 8, table, slot, list, index, 1);
        }
    } else if (c == 1) {
        p.beamActive = 0;
        table[slot].workB = 0;  // the craft turns to a new heading at once
    }
    if (p.command > 0) --p.command;
}

void UpdateStage6ShellSprayPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    if (!PlaceLive(table, slot, list, index)) return;
    PartRecord& p = list[index];
    if (p.command <= 0) {
        if (p.counter % 6 == 0 && p.frame > 0) --p.frame;
        return;
    }
    if (p.counter % 6 == 0) ++p.frame;
    if (p.frame < 3) return;
    p.frame = 3;
    if (p.counter % IntervalByDifficulty(6) == 0) {
        int r = GameRand();
        // Lobbed up, anywhere from up-left to up-right.
        SpawnProjectileObjectAt(p.x, p.y - 10, 1, static_cast<int16_t>(WrapAngle(p.angle + 608 + r % 321)));
    }
}
