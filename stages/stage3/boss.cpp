/*
 * Runs a boss that slides sideways to hold the craft at a set distance to its right while the
 * weapons hung on it fire. UpdateStage3Boss takes the body from set-up through the fight to the
 * fall of the wreck, which clears the stage. During the fight the frame counter picks a window,
 * kept in workA, that decides the distance and which cannon or launcher gets a command; the parts
 * use up their commands as they fire. The beam cannon answers through workB, which makes the body
 * brake. The arm segments bend to follow the cannon at the end of their own list.
 */
#include "stages/stage3/boss.h"

#include <initializer_list>

#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/beams.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "objects/spawning.h"

namespace {

constexpr int32_t kStateNew = 1;
constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateDying = 4;
constexpr uint8_t kWithDebris = 1;
constexpr int32_t kCounterWrap = 65535;

constexpr int32_t kLife = 4200;
constexpr double kStartSpeed = 2;

constexpr int16_t kBurstGun = 23, kArmA = 24, kBeamCannon = 25, kArmB = 26, kAimedCannon = 27, kLauncher = 32;
// partsA: the burst gun, arm A's three segments with the beam cannon at their end, the launcher.
constexpr int16_t kBurstGunIndex = 0, kBeamCannonIndex = 4, kLauncherIndex = 5;
// partsB: arm B's four segments, the aimed beam cannon at their end.
constexpr int16_t kAimedCannonIndex = 4;

// The offset is from the body for a part hung on it, and from the entry before for the rest of an
// arm, so the 60, 0 of an arm A segment is measured from its predecessor.
struct PartMount {
    int16_t kind;
    double relX, relY;
    int16_t angle;
};
constexpr PartMount kPartsA[] = {{kBurstGun, 66, 41, 128}, {kArmA, -62, 31, 512}, {kArmA, 60, 0, 448},
                                {kArmA, 60, 0, 128},      {kBeamCannon, 60, 0, 64}, {kLauncher, -7, 63, 192}};
constexpr PartMount kPartsB[] = {{kArmB, -62, 27, 512}, {kArmB, 45, 0, 448}, {kArmB, 45, 0, 128},
                                {kArmB, 45, 0, 128},   {kAimedCannon, 45, 0, 64}};

// The attack cycle: which window, and how far right of the boss it holds the craft.
constexpr int32_t kCycle = 1500;
// This cycle runs apart from the 1500-frame one, so the burst gun's spells drift across the
// windows, and the two line up again after 10500 frames.
constexpr int32_t kBurstCycle = 700, kBurstWindow = 500;
constexpr double kBand = 40;
// The limits are tested before a step is added, so speed can go a step past them: from rest it
// tops out at about 2.2 to the left and -2 to the right.
constexpr double kSpeedStep = 0.2, kHoldStep = 0.05, kLeftTop = 2, kRightTop = -1.8;
constexpr int16_t kStopMarkerPair = 2;
constexpr int16_t kStopFrames = 16;

constexpr int16_t kExhaustPuff = 12;
constexpr int16_t kFallSound = 45, kClearSound = 11, kBeamSound = 19;

// The wreck lands on the arena's floor.
constexpr double kWreckFloor = 1540;
constexpr double kWreckGravity = 0.07500000298023224;
constexpr int32_t kWreckShown = 24;
// Landing sets the counter to 9998 so that the next count, 9999, gives the final burst; 10000 then
// lies beyond all the branches, so the burst and the stage clear happen once. This relies on the
// counter advancing by one between calls.
constexpr int32_t kLanded = 9998, kFinalBurst = 9999, kAfterFinalBurst = 10000;

// The aimed beam cannon's fallback: a fixed point low on the arena's right.
constexpr double kArenaPointX = 1280, kArenaPointY = 1560;

void StartBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.state = kStateLive;
    o.life = o.maxLife = o.scoreValue = kLife;
    o.frame = 0;
    o.vx = o.vy = 0;
    o.speed = kStartSpeed;
    o.airFrames = 0;
    o.moveAngle = 0;
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 75, -45, 0);
    SetHitCircle(EnemyTable, slot, 1, 40, 64, 16);
    SetHitCircle(EnemyTable, slot, 2, 30, 72, -46);
    o.phase = 0;
    o.workA = o.workB = 0;
    o.viewMarginX = 200;
    o.viewMarginY = 600;
    o.facing = 0;
    BossGaugeMax[0] = kLife;
    // The order of the tables is binding: CommandWeapons and the arm segments address entries by
    // number, and entry 4 is the cannon in both lists.
    for (int16_t i = 0; i < 6; ++i) InitPart(o.partsA, i, kPartsA[i].kind, kPartsA[i].relX, kPartsA[i].relY, kPartsA[i].angle, 0);
    for (int16_t i = 0; i < 5; ++i) InitPart(o.partsB, i, kPartsB[i].kind, kPartsB[i].relX, kPartsB[i].relY, kPartsB[i].angle, 0);
    o.partCountA = 6;
    o.partCountB = 5;
}

// Also records the window in workA, so it must run before CommandWeapons. Counts up to 300 are
// window 0 at 120 px, 301 to 400 still window 0 but at 240, 401 to 700 window 1 at 240, 701 to
// 1000 window 2 at 210, and the rest window 3 at 280.
double WindowDistance(ObjectRecord& o) {
    int32_t p = o.frameCounter % kCycle;
    if (p > 1000) {
        o.workA = 3;
        return 280;
    }
    if (p > 700) {
        o.workA = 2;
        return 210;
    }
    if (p > 400) {
        o.workA = 1;
        return 240;
    }
    o.workA = 0;
    return p > 300 ? 240 : 120;
}

void SlideToHoldTheCraft(int16_t slot, double d, int16_t m) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.workB == 1) {
        // The beam cannon is at work: the boss brakes to a stand.
        if (o.speed > 0) o.speed = Approach(o.speed, -kSpeedStep, 0);
        if (o.speed < 0) o.speed = Approach(o.speed, kSpeedStep, 0);
    } else {
        // With facing 0, positive speed carries the boss left. For d = 120, a craft 100 px to the
        // right makes it back off, one at 140 lets it coast down by 0.05 a frame, and one at 200
        // draws it after the craft.
        double dx = PlayerState.x - o.x;
        if (dx <= d) {
            if (o.speed <= kLeftTop) o.speed += kSpeedStep;
        } else if (dx < d + kBand) {
            if (o.speed > 0) o.speed = Approach(o.speed, -kHoldStep, 0);
            if (o.speed < 0) o.speed = Approach(o.speed, kHoldStep, 0);
        } else if (o.speed >= kRightTop) {
            o.speed -= kSpeedStep;
        }
    }
    // The marker overrides the speed just chosen, so this comes last; speed that leads away from
    // the marker survives.
    if (m != 0) {
        o.knockbackSpeed = 0;
        double sign = SignByFacing(EnemyTable, slot, o.speed);
        if ((m > 0 && sign > 0) || (m < 0 && sign < 0)) o.speed = 0;
    }
}

void CommandWeapons(ObjectRecord& o) {
    int32_t c = o.frameCounter;
    // Period and offset are both scaled, so a weapon keeps its relative place in the beat as the
    // difficulty changes. Unscaled, due(120, 20) holds at counts 20, 140 and 260.
    auto due = [c](int16_t period, int16_t at) { return c % IntervalByDifficulty(period) == IntervalByDifficulty(at); };
    if (c % kBurstCycle < kBurstWindow && due(120, 20)) o.partsA[kBurstGunIndex].command = 12;
    switch (o.workA) {
    case 0:
        if (due(120, 20)) o.partsA[kLauncherIndex].command = 1;
        break;
    case 1:
        // For the beam cannon 100 is a length in frames, while the 1 given to the launcher and the
        // aimed cannon is a single shot. Unscaled, window 1 of the first cycle gives one beam, at
        // count 550.
        if (due(170, 40)) o.partsA[kBeamCannonIndex].command = 100;
        break;
    case 2:
        if (due(130, 30)) o.partsB[kAimedCannonIndex].command = 1;
        break;
    default:
        if (due(260, 160)) o.partsA[kBeamCannonIndex].command = 100;
        if (due(170, 100)) o.partsB[kAimedCannonIndex].command = 1;
        break;
    }
}

void RunBoss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (!IsOffScreenUnlessSeen(o.x, o.y, 200, 600, o.seenOnScreen)) {
        BossEngaged = 1;
        BossState = 1;
        o.facing = 0;
        o.frame = 0;
        double d = WindowDistance(o);
        int16_t m = ProbeStopMarker(EnemyTable, slot, kStopMarkerPair);
        // Here vx dates from before this frame's move, so the pause needs real motion toward the
        // marker. While it lasts the boss is not steered, but its weapons still get commands.
        if ((m > 0 && o.vx > 0) || (m < 0 && o.vx < 0)) o.pauseTimer = kStopFrames;
        if (o.pauseTimer > 0) {
            o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
            o.knockbackSpeed = 0;
            DampVelocity(EnemyTable, slot, kSpeedStep);
        } else {
            SlideToHoldTheCraft(slot, d, m);
        }
        MoveHorizontally(EnemyTable, slot, o.speed);
        UpdateBobOffset(EnemyTable, slot, 2, 16);
        CommandWeapons(o);
    }
    // Stands outside the screen test, so the exhaust puffs even in frames when the boss is held
    // back.
    if (o.frameCounter % 32 == 0) SpawnEffectAtOffset(o.x, o.y, kExhaustPuff, -130, 80, o.angle, 0);
}

// The height offset is drawn before the length offset.
void RandomBurst(const ObjectRecord& o) {
    int dy = GameRand() % 200 - 100;
    int dx = GameRand() % 235 - 117;
    SpawnMediumExplosion(o.x + dx, o.y + dy, kWithDebris);
}

// Scattered bursts for 24 counts, the break-up at 24, then a fall that gathers speed down to the
// floor. Starting from rest, a drop of 600 px takes about 127 frames, as 0.075 * 127 * 126 / 2 is
// 600.
void RunBossDeath(ObjectRecord& o) {
    int32_t c = o.frameCounter;
    if (c < kWreckShown) {
        if (c % 4 == 0) RandomBurst(o);
    } else if (c == kWreckShown) {
        SpawnLargeExplosion(o.x - 40, o.y, kWithDebris);
        RequestSound(kFallSound);
        o.frame = 1;
    } else if (c < kFinalBurst) {
        o.y += o.vy;
        o.vy += kWreckGravity;
        if (c % 4 == 0) RandomBurst(o);
        if (o.y >= kWreckFloor) o.frameCounter = kLanded;
    } else if (c == kFinalBurst) {
        SpawnLargeExplosionWithShrapnel(o.x - 40, o.y, kWithDebris);
        SpawnMediumExplosion(o.x - 92, o.y + 50, kWithDebris);
        SpawnMediumExplosion(o.x + 100, o.y + 50, kWithDebris);
        StartScreenShake(60);
        o.frameCounter = kAfterFinalBurst;
        StageCleared = 1;
        BossState = -1;
        StopMusic();
        RequestSound(kClearSound);
    }
}

// ---- Parts ----

bool CountAndSetUp(PartRecord* list, int16_t index) {
    // True comes back for the set-up frame alone, so a caller can add its own starting values
    // after the common ones. The angle is not touched.
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state != kStateNew) return false;
    p.state = kStateLive;
    p.work1 = 0;
    p.work2 = 0;
    p.frame = 0;
    ClearPartHitCircles(list, index);
    p.command = 0;
    p.aux1 = 0;
    p.aux2 = 0;
    return true;
}

int16_t AimAt(const PartRecord& p, double x, double y) { return static_cast<int16_t>(AngleBetween(p.x, p.y, x, y)); }

double AlongX(const PartRecord& p, double d) { return RotatedX(p.x, d, 0, p.angle); }
double AlongY(const PartRecord& p, double d) { return RotatedY(p.y, d, 0, p.angle); }

void Bind(int16_t bullet, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, double distance,
          int16_t param) {
    // A negative number means no bullet was made, so there is nothing to attach.
    if (bullet < 0) return;
    AttachEnemyBullet(bullet, slot, index, distance, table, list, param);
}

void Glow(int32_t kind, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, double distance,
          int16_t param) {
    // Spawned at 0, 0 without speed, since its place comes from being attached to the part at the
    // given distance.
    Bind(SpawnEnemyBullet(kind, 0, 0, 0, 0), table, slot, list, index, distance, param);
}

void BeamPiece(int32_t kind, ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    const PartRecord& p = list[index];
    Bind(SpawnEnemyBullet(kind, p.angle, 15, p.x, p.y), table, slot, list, index, 188, 0);
}

// A cannon's end: bursts along its barrel.
void EndCannon(PartRecord& p) {
    // A part already cleared to 0 fails this test, so the explosions come once.
    if (p.state < kStateKilled) return;
    for (double d : {30.0, 60.0, 90.0}) SpawnMediumExplosion(AlongX(p, d), AlongY(p, d), kWithDebris);
    p.state = 0;
}

// The first segment of each arm hangs on the body, every later entry on the one before it.
bool PlaceInArm(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, bool firstOnBody) {
    if (firstOnBody) return PlacePartOnParent(table, slot, list, index);
    return PlacePartOnPart(list, static_cast<int16_t>(index - 1), list, index);
}

void UpdateArmSegment(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, bool armA) {
    PartRecord& p = list[index];
    // Arm A's sway starts at 0 and rises, arm B's at 32 and falls, so the two arms swing in
    // opposite phase.
    if (CountAndSetUp(list, index)) {
        p.aux1 = armA ? 0 : 32;
        p.aux2 = armA ? 1 : -1;
        p.angle = armA ? 320 : 448;
    }
    if (p.state == kStateLive || p.state == kStateKilled) {
        int16_t first = armA ? 1 : 0;
        if (!PlaceInArm(table, slot, list, index, index == first)) return;
        // Arm A holds its pose for the frame its owner starts dying, and goes the frame after.
        if (armA && table[slot].state == kStateDying) {
            p.aux1 = 0;
            return;
        }
        // One step in two frames between 0 and 32, so a full swing there and back takes 128
        // frames.
        if (p.counter % 2 == 0) {
            p.aux1 = static_cast<int16_t>(p.aux1 + p.aux2);
            if (p.aux1 >= 32) p.aux2 = -1;
            if (p.aux1 <= 0) p.aux2 = 1;
        }
        // The cannon at the arm's end, as it stood last frame.
        p.angle = Stage3ArmSegmentAngle(armA, index, list[4].angle, p.aux1);
    }
    if (p.state >= kStateKilled) p.state = 0;
}

}  // namespace

// Spreads the cannon's angle k over the segments and bends some of them by the sway s. For arm A,
// k = 64 and s = 10 give a base of -96 and angles 426, 308 and 150 for entries 1 to 3. For arm B
// the base is -42, as the division drops the fraction, and entries 0 to 3 get 534, 342, 224 and
// 74.
int16_t Stage3ArmSegmentAngle(bool armA, int16_t index, int16_t k, int16_t s) {
    int32_t a = 0;
    if (armA) {
        int32_t base = (k - 128) * 3 / 2;
        if (index == 1) a = base + 512 + s;
        if (index == 2) a = base + 404;
        if (index == 3) a = base + 256 - s;
    } else {
        int32_t base = (2 * k - 256) / 3;
        if (index == 0) a = base + 586 - s;
        if (index == 1) a = base + 384;
        if (index == 2) a = base + 256 + s;
        if (index == 3) a = k + s;
        if (index >= 2 && a < k) a = k;
    }
    return static_cast<int16_t>(WrapAngle(a));
}

void UpdateStage3Boss(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == kStateNew) StartBoss(slot);
    if (o.state == kStateLive) RunBoss(slot);
    if (o.state == kStateKilled) {
        // The counter restarts because RunBossDeath times itself by it, and vy because the fall
        // builds on it. The first burst comes in this same call.
        o.frameCounter = 0;
        o.state = kStateDying;
        o.vy = 0;
    }
    if (o.state == kStateDying) RunBossDeath(o);
    BossGaugeValue[0] = o.life;
}

void UpdateStage3BurstGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    if (CountAndSetUp(list, index)) {
        // AimAt reads the part's position, so the gun must be placed before its first aim.
        PlacePartOnParent(table, slot, list, index);
        p.state = kStateLive;
        p.angle = AimAt(p, PlayerState.x, PlayerState.y);
    }
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        ObjectRecord& owner = table[slot];
        // Leaving here, before the command is read, silences the gun while its owner is dying.
        if (owner.state == kStateDying) {
            p.aux1 = 0;
            return;
        }
        // The arc runs from diagonally down-right to straight down, relative to the owner's angle.
        // The gun turns in it while idle and holds its line once a command runs.
        int16_t a = ClampAngleToArc(AimAt(p, PlayerState.x, PlayerState.y), 128, 256, owner.angle);
        if (p.command == 0) p.angle = static_cast<int16_t>(TurnToward(a, p.angle, 4));
        owner.workB = 0;
        if (p.command > 0) {
            // Charging: a glow each frame until the first count of eight.
            if (p.command == 12) {
                p.beamActive = 1;
                Glow(19, table, slot, list, index, 58, 0);
            }
            // From 12, eight counts pass without a shot, then 4, 3, 2 and 1 fire one apiece: four
            // shots eight frames apart, with the whole command done within 96 frames.
            if (p.counter % 8 == 0) {
                if (p.command <= 4) {
                    SpawnEnemyBullet(25, p.angle, SpeedByDifficulty(3.4), AlongX(p, 64), AlongY(p, 64));
                }
                p.command = static_cast<int16_t>(p.command - 1);
            }
        }
        if (p.command <= 4) p.beamActive = 0;
        p.drawOffsetY = owner.bobOffsetY;
        return;
    }
    if (p.state >= kStateKilled) {
        SpawnSmallExplosion(p.x, p.y, kWithDebris);
        p.state = 0;
    }
}

void UpdateStage3ChainArmPartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdateArmSegment(table, slot, list, index, true);
}

void UpdateStage3ChainArmPartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    UpdateArmSegment(table, slot, list, index, false);
}

void UpdateStage3BeamCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    CountAndSetUp(list, index);
    if (p.state == kStateLive && index >= 1) {
        if (!PlacePartOnPart(list, static_cast<int16_t>(index - 1), list, index)) return;
        ObjectRecord& owner = table[slot];
        if (owner.state == kStateDying) {
            p.aux1 = 0;
            return;
        }
        int16_t a = ClampAngleToArc(AimAt(p, PlayerState.x, PlayerState.y), 0, 256, owner.angle);
        // In window 0 the cannon, and with it the whole arm, holds its pose.
        if (p.command == 0 && owner.workA != 0) p.angle = static_cast<int16_t>(TurnToward(a, p.angle, 4));
        // Cleared first and set again below while a command runs, so the body's brake is held for
        // as long as the beam.
        owner.workB = 0;
        if (p.command == 100) Glow(16, table, slot, list, index, 160, 40);
        // Commands 100 to 31 are the first stage, 70 frames of piece 10 with a glow in every
        // second one; 30 to 1 are the second, 30 frames of piece 11, opened by the sound. At 0 the
        // cannon may turn again.
        if (p.command > 30) {
            owner.workB = 1;
            p.beamActive = 1;
            BeamPiece(10, table, slot, list, index);
            if (p.counter % 2 == 0) Glow(17, table, slot, list, index, 160, 40);
            p.command = static_cast<int16_t>(p.command - 1);
        } else if (p.command >= 1) {
            if (p.command == 30) {
                RequestSound(kBeamSound);
                Glow(18, table, slot, list, index, 160, 40);
            }
            owner.workB = 1;
            p.beamActive = 1;
            BeamPiece(11, table, slot, list, index);
            p.command = static_cast<int16_t>(p.command - 1);
        } else {
            p.beamActive = 0;
        }
        if (p.counter % 4 == 0) p.frame = (p.frame + 1) % 4;
        return;
    }
    EndCannon(p);
}

void UpdateStage3AimedBeamCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    if (CountAndSetUp(list, index)) p.aux2 = 1;
    if (p.state == kStateLive && index >= 1) {
        // Gone with the segment it hangs on, without a burst.
        if (!PlacePartOnPart(list, static_cast<int16_t>(index - 1), list, index)) return;
        const ObjectRecord& owner = table[slot];
        int16_t a = AimAt(p, PlayerState.x, PlayerState.y + 16);
        int16_t b = AimAt(p, kArenaPointX, kArenaPointY);
        // Raw angles, as the cannon was built: above the fixed point's line it aims at the point.
        if (a > 256 || a < b) a = b;
        // The clamp comes after the fallback point has been chosen, so that aim is kept within the
        // arc too.
        a = ClampAngleToArc(a, 64, 256, owner.angle);
        if (p.command == 0 && owner.workA != 0) {
            p.beamActive = 0;
            // The sway goes into the target and not into the angle itself, so the cannon follows
            // it at its own turning rate of 2 units a frame.
            p.angle = static_cast<int16_t>(TurnToward(WrapAngle(a + p.aux1), p.angle, 2));
        }
        if (p.command > 0) {
            p.beamActive = 1;
            Glow(18, table, slot, list, index, 120, 25);
            SpawnEnemyBullet(12, p.angle, 2, AlongX(p, 120), AlongY(p, 120));
            // Cleared at once, so one command gives one shot, however large its number.
            p.command = 0;
        }
        // A step in three frames makes the swing from 0 to 64 and back last 384 frames.
        if (p.counter % 3 == 0) {
            p.aux1 = static_cast<int16_t>(p.aux1 + p.aux2);
            if (p.aux1 >= 64) p.aux2 = -1;
            if (p.aux1 <= 0) p.aux2 = 1;
        }
        return;
    }
    EndCannon(p);
}

void UpdateStage3MissileLauncherPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    CountAndSetUp(list, index);
    if (p.state == kStateLive && PlacePartOnParent(table, slot, list, index) && p.state == kStateLive) {
        if (p.command > 0) {
            SpawnProjectileObjectAt(AlongX(p, 24), AlongY(p, 24), 2, p.angle);
            p.recoil = 16;
            p.command = static_cast<int16_t>(p.command - 1);
        }
        p.drawOffsetY = table[slot].bobOffsetY;
        return;
    }
    // Reached by a killed launcher and also by a live one that could not be placed; either way it
    // goes without a burst.
    p.state = 0;
}
