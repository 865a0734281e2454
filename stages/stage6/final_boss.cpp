// Stage 6's final boss: a fortress on two feet. Its upper body fights first while the machine
// stands; once it falls the core rises out of its armour and the whole machine walks. The anchor
// carries the pieces and never takes a hit; the core's death ends the game on EASY and NORMAL and
// lets the true final boss out on HARD and SUPER HARD.
#include <cstdlib>

#include "field/map_collision.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/movement.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/stage6/stage6.h"

namespace {

constexpr int16_t kViewMarginX = 400;
constexpr int16_t kViewMarginY = 600;
constexpr double kAnchorFootHeight = 160;
constexpr double kWalkSpeed = 1.5;
constexpr int16_t kStopPair = 2;
constexpr int16_t kStopPause = 16;
// The feet stride to ±60 about the anchor; past 56 a stride is ending.
constexpr double kStrideEnd = 56;
constexpr double kStrideReach = 60;
constexpr double kFootDown = 106;
constexpr double kFootLifted = 98;
// A stomp's shake halts the machine for its first frames.
constexpr int32_t kStompHold = 8;

constexpr int32_t kUpperBodyLife = 3100;
constexpr int32_t kCoreLifeLow = 9300;   // EASY and NORMAL
constexpr int32_t kCoreLifeHigh = 7800;  // HARD and SUPER HARD, which keep 1500 for the true final boss
constexpr int32_t kTrueBossShare = 1500;
constexpr int16_t kHard = 2;

constexpr int16_t kCannonHold = 280;
constexpr int32_t kDeathEnd = 999;
constexpr double kCoreFallPull = 0.07500000298023224;
constexpr double kCoreWreckRest = 8;
constexpr int32_t kUpperBodySinkFrames = 60;

constexpr int32_t kStateLive = 2;
constexpr int32_t kStateKilled = 3;
constexpr int32_t kStateDying = 4;

constexpr int16_t kSoundBossDeath = 11;
constexpr int16_t kSoundStep = 33;
constexpr int16_t kSoundStomp = 34;
constexpr int16_t kSoundCoreRise = 43;

// Holds for any running shake, not just a stomp's. With a stomp's duration of 24, the machine is
// held while the counter is below 16.
bool ScreenShakeHolds() {
    return ScreenShake.active != 0 && ScreenShake.duration - ScreenShake.counter > kStompHold;
}

bool AnchorInView(const ObjectRecord& anchor) {
    return !IsOffScreenXY(anchor.x, anchor.y, kViewMarginX, kViewMarginY);
}

// A piece with no anchor in the table (a map code can make one alone) leaves at once.
ObjectRecord* AnchorOf(int16_t slot) {
    ObjectRecord& piece = EnemyTable[slot];
    if (piece.ownerSlot < 0 || piece.ownerSlot >= kEnemyTableCount) {
        piece.state = 0;
        return nullptr;
    }
    return &EnemyTable[piece.ownerSlot];
}

// The share sets how much of the anchor's own offset a piece follows. An anchor offset of 4 moves
// the upper body by 2 (share 0.5) and the core by 3 (share 0.75).
void PlaceOnAnchor(ObjectRecord& piece, const ObjectRecord& anchor, double share) {
    piece.x = anchor.x + piece.linkOffsetX + share * anchor.linkOffsetX;
    piece.y = anchor.y + piece.linkOffsetY + share * anchor.linkOffsetY;
}

void SetBody(ObjectRecord& o, int16_t halfW, int16_t halfH, int16_t dx, int16_t dy, uint8_t hurts) {
    o.bodyHalfW = halfW;
    o.bodyHalfH = halfH;
    o.bodyDx = dx;
    o.bodyDy = dy;
    o.bodyTakesDamage = hurts;
}

void SetLife(ObjectRecord& o, int32_t life) {
    o.life = life;
    o.maxLife = life;
    o.scoreValue = life;
}

// --- anchor ---

void SetUpAnchor(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    SetLife(o, 1);
    o.contactMode = 0;
    ClearHitAreas(EnemyTable, slot);
    o.facing = 0;
    o.frame = 0;
    o.speed = kWalkSpeed;
    o.vx = 0;
    o.vy = 0;
    o.airFrames = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    o.viewMarginX = kViewMarginX;
    o.viewMarginY = kViewMarginY;
    o.footHeight = kAnchorFootHeight;
    DropToGround(o.x, o.y, kAnchorFootHeight);
    o.linkOffsetX = 0;
    o.linkOffsetY = 0;
    // Only a map that fills the table up to the pieces' slots gets here; the pieces would overwrite
    // the anchor itself.
    if (slot >= kFinalBossUpperBodySlot) {
        o.state = 0;
        return;
    }
    o.state = kStateLive;
    // The pieces take fixed slots because they are looked up by slot: the walk and the core's bob
    // read foot B, the core waits on the upper body's state, and the anchor copies foot A's hit
    // flash.
    SpawnLinkedEnemy(kFinalBossUpperBodySlot, -82, -152, 17, slot);
    SpawnLinkedEnemy(kFinalBossFootASlot, -60, 106, 18, slot);
    SpawnLinkedEnemy(kFinalBossFootBSlot, 60, 106, 19, slot);
    SpawnLinkedEnemy(kFinalBossCoreSlot, 0, 0, 20, slot);
}

// One foot is enough to ask, as the two mirror each other. In steps of 1.5 from 60, the offsets
// 60, 58.5 and 57 count as the end and 55.5 does not.
bool AtStrideEnd() { return Fabs(EnemyTable[kFinalBossFootBSlot].linkOffsetX) > kStrideEnd; }

// Sets the speed only at a stride end or at a stop marker; in between, the last choice carries on,
// so that strides are completed. The marker case is needed because the feet move only while the
// anchor does: halted there in mid-stride, the machine would never reach a stride end.
void WalkAnchor(int16_t slot, double keepAway) {
    ObjectRecord& o = EnemyTable[slot];
    int16_t s = ProbeStopMarker(EnemyTable, slot, kStopPair);
    if ((s > 0 && o.vx > 0) || (s < 0 && o.vx < 0)) o.pauseTimer = kStopPause;
    if (o.pauseTimer > 0) {
        o.pauseTimer = static_cast<int16_t>(o.pauseTimer - 1);
        o.knockbackSpeed = 0;
        o.speed = 0;
    } else {
        bool strideEnd = AtStrideEnd();
        if (o.workB > 0) {
            // The main cannon fires: halt at the next stride end and stay.
            if (strideEnd) o.speed = 0;
            if (s != 0) o.speed = 0;
        } else {
            // A positive speed walks left, toward the craft, since the machine faces left.
            double dx = Fabs(PlayerState.x - o.x);
            // keepAway is 360 or 400 by turns. At 380 px the machine therefore advances during one
            // half of the swing and backs off during the other.
            double v = dx <= keepAway ? -kWalkSpeed : kWalkSpeed;
            if (strideEnd || s != 0) o.speed = v;
        }
        if (s != 0) {
            o.knockbackSpeed = 0;
            // The sign of speed depends on facing, so it is turned into a true left or right
            // before being compared with the marker. Only a walk into the marker is stopped; one
            // leading away goes on.
            double along = SignByFacing(EnemyTable, slot, o.speed);
            if ((s > 0 && along > 0) || (s < 0 && along < 0)) o.speed = 0;
        }
    }
    // A shake passes 0 for this frame but leaves o.speed alone, so the walk resumes at the same
    // speed afterwards.
    WalkOnGround(EnemyTable, slot, ScreenShakeHolds() ? 0 : o.speed);
    if (o.workB > 0) --o.workB;
}

// --- feet ---

void SetUpFoot(int16_t slot, double stride, double step) {
    ObjectRecord& o = EnemyTable[slot];
    SetLife(o, 1);
    o.contactMode = 4;
    ClearHitAreas(EnemyTable, slot);
    SetBody(o, 30, 80, 0, 0, 1);
    o.contactKnockback = 4000;
    o.facing = 0;
    o.frame = 0;
    o.phase = 0;
    // This replaces the x offset given at spawning: foot A, spawned at -60, begins its stride at
    // 60, and foot B the other way round.
    o.linkOffsetX = stride;
    o.workC = step;
    o.linkOffsetY = kFootDown;
    o.workB = 0;
    o.angle = 0;
    o.state = kStateLive;
}

void StrideFoot(ObjectRecord& o, const ObjectRecord& anchor) {
    // Placed with the offsets left by the previous frame; the changes below show on the next one.
    o.x = anchor.x + o.linkOffsetX;
    o.y = anchor.y + o.linkOffsetY;
    if (anchor.vx != 0) {
        o.linkOffsetX += o.workC;
        if (o.linkOffsetX > kStrideReach) {
            o.linkOffsetX = kStrideReach;
            o.workC = -o.workC;
        } else if (o.linkOffsetX < -kStrideReach) {
            o.linkOffsetX = -kStrideReach;
            o.workC = -o.workC;
        }
        // The exact comparison works because 60 is 40 steps of 1.5 and all these values are exact
        // in binary. A step that does not divide 60 evenly would skip the sound.
        if (o.linkOffsetX == 0) RequestSound(kSoundStep);
        // A foot swinging the way the machine walks is in the air.
        o.workB = (anchor.vx > 0 && o.workC > 0) || (anchor.vx < 0 && o.workC < 0) ? 1 : 0;
    } else {
        o.workB = 0;
    }
    // The foot rises 1 px a frame, from 106 to 98 in eight frames, but comes down in one. It lands
    // when its stride turns or the machine halts, and since it is then back at 106, each lift
    // gives one stomp. The stomp's shake in turn holds the walk through ScreenShakeHolds.
    if (o.workB > 0 && o.linkOffsetY > kFootLifted) o.linkOffsetY -= 1;
    if (o.linkOffsetY < kFootDown && o.workB == 0) {
        o.linkOffsetY = kFootDown;
        StartScreenShake(24);
        RequestSound(kSoundStomp);
    }
}

void RunFoot(int16_t slot, double stride, double step) {
    ObjectRecord& o = EnemyTable[slot];
    ObjectRecord* anchor = AnchorOf(slot);
    if (anchor == nullptr) return;
    if (o.state == 1) {
        SetUpFoot(slot, stride, step);
        // StrideFoot is skipped while the anchor is out of view, so the first position has to be
        // set here.
        o.x = anchor->x + o.linkOffsetX;
        o.y = anchor->y + o.linkOffsetY;
    }
    if (o.state == kStateLive) {
        o.frameCounter = anchor->frameCounter;
        if (AnchorInView(*anchor)) StrideFoot(o, *anchor);
        if (anchor->state > kStateLive) o.state = kStateKilled;
    }
    if (o.state == kStateKilled) {
        o.frameCounter = 0;
        o.state = kStateDying;
    }
    if (o.state == kStateDying) {
        // The feet stay standing while the core falls and leave once CoreDeathFinale has moved the
        // anchor to the dying state. A foot caught in the air is put down first, with a short
        // shake.
        if (anchor->state == kStateDying) o.state = 0;
        if (o.linkOffsetY < kFootDown) {
            o.linkOffsetY = kFootDown;
            o.y = anchor->y + kFootDown;
            StartScreenShake(8);
        }
    }
}

// --- upper body ---

void SetUpUpperBody(int16_t slot, const ObjectRecord& anchor) {
    ObjectRecord& o = EnemyTable[slot];
    SetLife(o, kUpperBodyLife);
    o.contactMode = 3;
    ClearHitAreas(EnemyTable, slot);
    SetBody(o, 40, 125, 0, 0, 1);
    o.facing = 0;
    o.frame = 0;
    o.phase = 0;
    o.workA = 0;
    o.workB = 0;
    o.angle = 0;
    InitPart(o.partsA, kUpperBodySweepGun, 33, -53, 42, 512, 0);
    o.partCountA = 1;
    InitPart(o.partsB, kUpperBodyPiston, 34, 0, -65, 0, 0);
    InitPart(o.partsB, kUpperBodyMarker, 32, -120, -30, 0, 0);
    o.partCountB = 2;
    BossGaugeMax[0] = kUpperBodyLife;
    o.x = anchor.x + o.linkOffsetX;
    o.y = anchor.y + o.linkOffsetY;
    o.state = kStateLive;
}

void FightWithUpperBody(ObjectRecord& o, const ObjectRecord& anchor) {
    PartRecord& marker = o.partsB[kUpperBodyMarker];
    marker.command = 1;
    marker.x = anchor.x - 150;
    marker.y = anchor.y - 160;
    PlaceOnAnchor(o, anchor, 0.5);
    o.phase = 0;
    int32_t t = o.frameCounter;
    // The sweep gun's first order is 512 at count 250, then 288 at 490, and so on in turn; the
    // limit of 210 drops the one that would come at count 10.
    if (t > 210) {
        if (t % 480 == 10) o.partsA[kUpperBodySweepGun].command = 288;
        if (t % 480 == 250) o.partsA[kUpperBodySweepGun].command = 512;
    }
    // Salvos come at 670, 1000, 1330 and 1660, the last of these being the first fast one. The
    // counts 10 and 340 fall before the limit.
    if (t > 480 && t % 330 == 10) {
        // Every fourth salvo is the fast one.
        o.partsB[kUpperBodyPiston].command = static_cast<int16_t>(o.workB % 4 == 3 ? 2 : 1);
        ++o.workB;
    }
}

void SinkUpperBody(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    // The count was zeroed at the kill and no longer follows the anchor's. Sinking 2 px a frame,
    // the body goes down about 120 px before state 0, which is also the core's signal to rise.
    if (o.frameCounter == kUpperBodySinkFrames) {
        StartScreenShake(30);
        SpawnLargeExplosion(o.x, o.y, 1);
        o.state = 0;
        return;
    }
    o.y += 2;
    if (o.frameCounter % 12 == 0) {
        // Two separate statements fix the order of the random draws, which C++ leaves open inside
        // a single expression. The burst lands within 117 px sideways and 100 px up or down.
        int r1 = GameRand() % 200;
        int r2 = GameRand() % 235;
        SpawnMediumExplosion(o.x + r2 - 117, o.y + r1 - 100, 1);
    }
}

// --- core ---

void SetUpCore(int16_t slot, const ObjectRecord& anchor) {
    ObjectRecord& o = EnemyTable[slot];
    int32_t life = Difficulty >= kHard ? kCoreLifeHigh : kCoreLifeLow;
    SetLife(o, life);
    o.contactMode = 4;
    ClearHitAreas(EnemyTable, slot);
    SetHitCircle(EnemyTable, slot, 0, 41, -133, -19);
    SetHitCircle(EnemyTable, slot, 1, 45, -19, -46);
    SetHitCircle(EnemyTable, slot, 2, 24, -19, -199);
    SetBody(o, 205, 71, -8, 90, 1);
    o.facing = 0;
    o.frame = 0;
    o.phase = kCoreWaiting;
    o.workA = 0;
    o.workB = 0;
    o.vy = 0;
    InitPart(o.partsB, kCoreHatch, 20, -67, -74, 0, 0);
    InitPart(o.partsB, kCoreRiser, 21, -35, -122, 0, 0);
    InitPart(o.partsB, kCoreMainCannon, 28, -11, -11, 256, 0);
    o.partCountB = 3;
    InitPart(o.partsA, kCoreDropGun, 35, -124, -23, 0, 0);
    InitPart(o.partsA, kCoreMount, 37, -124, -23, 0, 0);
    InitPart(o.partsA, kCoreBlastCover, 38, -154, -29, 0, 0);
    InitPart(o.partsA, kCoreLauncher, 39, -155, 79, 0, 0);
    o.partCountA = 4;
    BossGaugeMax[1] = life;
    if (Difficulty >= kHard) {
        // The third gauge is full from the start, so the core's 7800 and this 1500 add up to the
        // 9300 of the lower difficulties.
        BossGaugeMax[2] = kTrueBossShare;
        BossGaugeValue[2] = kTrueBossShare;
    }
    o.x = anchor.x + o.linkOffsetX;
    o.y = anchor.y + o.linkOffsetY;
    o.state = kStateLive;
}

// The risen core's weapons, while the main cannon is not firing.
void CommandCoreWeapons(ObjectRecord& o) {
    int32_t t = o.frameCounter;
    // One round lasts 3200 frames: the drop gun alone below 600, the launcher alone below 1200, a
    // rest through 1400, both until 3100, then another rest. Period and offset are both scaled by
    // difficulty, which keeps each shot near the middle of its period.
    int32_t m = t % 3200;
    PartRecord& dropGun = o.partsA[kCoreDropGun];
    PartRecord& launcher = o.partsA[kCoreLauncher];
    if (m < 600) {
        if (t % IntervalByDifficulty(60) == IntervalByDifficulty(30)) dropGun.command = 1;
    } else if (m < 1200) {
        if (t % IntervalByDifficulty(80) == IntervalByDifficulty(40)) launcher.command = 1;
    } else if (m > 1400 && m < 3100) {
        if (t % IntervalByDifficulty(90) == IntervalByDifficulty(45)) dropGun.command = 1;
        if (t % IntervalByDifficulty(120) == IntervalByDifficulty(60)) launcher.command = 1;
    }
}

void FightWithCore(ObjectRecord& o, ObjectRecord& anchor) {
    PlaceOnAnchor(o, anchor, 0.75);
    if (o.phase == kCoreWaiting && EnemyTable[kFinalBossUpperBodySlot].state == 0) {
        o.phase = kCoreRising;
        RequestSound(kSoundCoreRise);
        // Both counts are reset because the core copies the anchor's count every live frame;
        // resetting its own alone would be undone on the next one.
        o.frameCounter = 0;
        anchor.frameCounter = 0;
    }
    if (o.phase == kCoreRising) {
        o.linkOffsetY -= 1;
        // From offset 0 this takes 101 frames. Setting the anchor's phase is what allows the
        // machine to walk.
        if (o.linkOffsetY < -100) {
            o.phase = kCoreRisen;
            o.contactMode = 3;
            anchor.phase = 1;
            o.frameCounter = 0;
            anchor.frameCounter = 0;
        }
    }
    // Relies on the phases being numbered in the order they happen.
    if (o.phase >= kCoreRisen) {
        // The core bobs with the stride.
        o.linkOffsetY = Fabs(EnemyTable[kFinalBossFootBSlot].linkOffsetX) / 10 - 100;
        int32_t t = o.frameCounter;
        // Due at 800, 1700, 2600 and so on, every 900 frames. Core and anchor each get their own
        // copy of the hold and count it down themselves: the core's silences its other weapons for
        // 280 frames, the anchor's halts the walk.
        if (t % 1800 == 800 || t % 1800 == 1700) {
            o.workB = kCannonHold;
            anchor.workB = kCannonHold;
        }
        if (t > 10) o.phase = kCoreFighting;
        if (o.workB == 0) CommandCoreWeapons(o);
        if (o.workB > 0) --o.workB;
    }
}

void CoreDeathFinale(ObjectRecord& o, ObjectRecord& anchor) {
    SpawnLargeExplosionWithShrapnel(o.x, o.y - 30, 1);
    SpawnLargeExplosion(o.x - 140, o.y + 30, 1);
    SpawnLargeExplosion(o.x + 140, o.y + 30, 1);
    SpawnMediumExplosion(o.x, o.y + 70, 1);
    SpawnMediumExplosion(o.x - 150, o.y - 6, 1);
    o.frame = 1;
    // Lets the feet leave. The core itself stays in the dying state with frame 1, so its wreck
    // remains.
    anchor.state = kStateDying;
    if (Difficulty >= kHard) {
        // The boss block stays as it is: the fight goes on with the last form.
        InitObjectAt(EnemyTable, kTrueFinalBossSlot, 22, o.x, o.y - 60);
    } else {
        BossState = -1;
        StopMusic();
        StageCleared = 1;
    }
    RequestSound(kSoundBossDeath);
}

void CoreFalls(ObjectRecord& o, ObjectRecord& anchor) {
    if (o.frameCounter < kDeathEnd) {
        // Falls from about -100 to 8 with growing speed, in some 55 frames. On landing the count
        // jumps to kDeathEnd, so the finale below runs in the same call; it runs once because
        // later counts match neither test.
        o.linkOffsetY += o.vy;
        o.vy += kCoreFallPull;
        if (o.linkOffsetY >= kCoreWreckRest) {
            o.linkOffsetY = kCoreWreckRest;
            o.frameCounter = kDeathEnd;
            anchor.frameCounter = kDeathEnd;
            StartScreenShake(60);
        }
        o.x = anchor.x + o.linkOffsetX + anchor.linkOffsetX;
        o.y = anchor.y + o.linkOffsetY + anchor.linkOffsetY;
        if (o.frameCounter < kDeathEnd && o.frameCounter % 12 == 0) {
            int r1 = GameRand() % 200;
            int r2 = GameRand() % 235;
            SpawnMediumExplosion(o.x + r2 - 117, o.y + r1 - 100, 1);
        }
    }
    if (o.frameCounter == kDeathEnd) CoreDeathFinale(o, anchor);
}

}  // namespace

void UpdateStage6FinalBossFrame(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    if (o.state == 1) SetUpAnchor(slot);
    // Once the core is killed the anchor is no longer live and stops here, so it cannot set
    // BossState back to 1 after the finale has made it -1.
    if (o.state != kStateLive) return;
    // The fight begins as the craft enters the arena, before the machine is in view.
    if (LeftLockX < PlayerState.x) BossEngaged = 1;
    if (!IsOffScreenUnlessSeen(o.x, o.y, kViewMarginX, kViewMarginY, o.seenOnScreen) && BossEngaged == 1) {
        BossState = 1;
        // Counts 101 to 199 of every 200 give 1 and a distance of 400; the rest give 0 and 360.
        o.workA = o.frameCounter % 200 > 100 ? 1 : 0;
        double keepAway = 360 + 40 * o.workA;
        // It stands until the core has risen.
        if (o.phase != 0) WalkAnchor(slot, keepAway);
    }
    o.hitFlash = EnemyTable[kFinalBossFootASlot].hitFlash;
}

// Opposite starts and opposite steps keep the feet mirrored, so one swings forward while the other
// goes back.
void UpdateStage6FinalBossFootA(int16_t slot) { RunFoot(slot, 60, -1.5); }
void UpdateStage6FinalBossFootB(int16_t slot) { RunFoot(slot, -60, 1.5); }

void UpdateStage6FinalBossUpperBody(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    ObjectRecord* anchor = AnchorOf(slot);
    if (anchor == nullptr) return;
    if (o.state == 1) SetUpUpperBody(slot, *anchor);
    if (o.state == kStateLive) {
        o.frameCounter = anchor->frameCounter;
        if (AnchorInView(*anchor)) FightWithUpperBody(o, *anchor);
        // Takes the upper body along should the anchor be killed while it still stands.
        if (anchor->state >= kStateKilled) o.state = kStateKilled;
    }
    if (o.state == kStateKilled) {
        o.frameCounter = 0;
        o.state = kStateDying;
    }
    if (o.state == kStateDying) SinkUpperBody(slot);
    BossGaugeValue[0] = o.life;
}

void UpdateStage6FinalBossCore(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    ObjectRecord* anchor = AnchorOf(slot);
    if (anchor == nullptr) return;
    if (o.state == 1) SetUpCore(slot, *anchor);
    if (o.state == kStateLive) {
        o.frameCounter = anchor->frameCounter;
        if (AnchorInView(*anchor)) FightWithCore(o, *anchor);
    }
    if (o.state == kStateKilled) {
        o.state = kStateDying;
        o.vy = 0;
        o.frameCounter = 0;
        anchor->frameCounter = 0;
        // The core's death is what brings down the whole machine: the other pieces watch the
        // anchor's state and follow it. From here the core runs on its own count, starting at 0.
        anchor->state = kStateKilled;
    }
    if (o.state == kStateDying) CoreFalls(o, *anchor);
    BossGaugeValue[1] = o.life;
}
