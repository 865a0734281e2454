// The walker's two turrets and what they carry: turret A's charge cannon, turret B's shell cannon
// with its barrage, and the two target markers that blink ahead of the walker once.
#include <initializer_list>

#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/random.h"
#include "objects/beams.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/shared/walker.h"

namespace {

constexpr int16_t kChargeCannonKind = 22;
constexpr int16_t kShellCannonKind = 27;
// Both turrets take their place in the cycle, m, as the anchor's count modulo this, so they stay
// in step without reading each other: A goes to rest from 1200 on while B, from 1001, is in its
// barrage.
constexpr int32_t kCycle = 1600;
// Neither cannon fires while the anchor's count is this or less.
constexpr int32_t kCannonsQuiet = 320;
// A command of 40 charges for 40 frames and fires at 1.
constexpr int16_t kChargeCommand = 40;
constexpr int16_t kGlowBulletKind = 19;
constexpr int16_t kChargeShellKind = 6;
constexpr int16_t kLobbedShellKind = 1;
constexpr int32_t kCounterWrap = 65535;

constexpr int32_t kLiveState = 2;
constexpr int32_t kKilledState = 3;
constexpr int32_t kDyingState = 4;

// Leaves the turret live, so the caller's live branch runs in the same update. The parts are set
// up by the callers, since the two turrets carry different ones.
void SetUpTurret(int16_t slot) {
    ObjectRecord& o = EnemyTable[slot];
    o.life = o.maxLife = o.scoreValue = 1;
    o.contactMode = 0;
    ClearHitAreas(EnemyTable, slot);
    o.facing = 0;
    o.frame = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workA = o.workB = 0;
    o.angle = 0;
    o.state = kLiveState;
}

// A turret goes with its walker: at once, with one explosion, whether in view or not.
void EndWithOwner(int16_t slot, const ObjectRecord& owner) {
    ObjectRecord& o = EnemyTable[slot];
    // The tests run in sequence, so a live turret whose anchor has been killed passes through
    // killed and dying to 0 within one call. Out of view, the explosion uses the position from the
    // last placement.
    if (o.state == kLiveState && owner.state >= kKilledState) o.state = kKilledState;
    if (o.state == kKilledState) {
        o.state = kDyingState;
        SpawnMediumExplosion(o.x, o.y, 1);
        o.state = 0;
    }
}

// Gives a barrel angle, not the direction to the craft. A turn is 1024 units and a shot leaves at
// the barrel angle plus 256, so a turn of 256 points it at the craft, while 192 sends it 64 units
// past: a craft at 448 gives a barrel angle of 256 and a shot at 512.
int16_t AimAtPlayer(double x, double y, int turn) {
    return static_cast<int16_t>(WrapAngle(AngleBetween(x, y, PlayerState.x, PlayerState.y) - turn));
}

// The part of both cannons before their own shot: placement, aim, the quiet start, the glow.
// Answers whether the command runs this frame.
bool RunCannon(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index, int16_t aim, int16_t turn,
               double glowDistance) {
    PartRecord& p = list[index];
    const ObjectRecord& owner = table[slot];
    // The barrel may lead its turret by an eighth of a turn: with the turret at 100, the aim is
    // held between 100 and 228. Only the aim is clamped, so the barrel can lag outside the arc
    // until it catches up.
    aim = ClampAngleToArc(aim, owner.angle, static_cast<int16_t>(WrapAngle(owner.angle + 128)), 0);
    // The barrel's angle is a quarter turn short of the direction it fires in.
    p.angle = static_cast<int16_t>(TurnToward(aim, p.angle, turn));
    // Commands given during the quiet start are dropped, not postponed. The barrel has been turned
    // by now, so it tracks even when it may not fire.
    if (owner.frameCounter <= kCannonsQuiet) p.command = 0;
    if (p.command <= 0 || owner.frameCounter <= kCannonsQuiet) {
        p.beamActive = 0;
        return false;
    }
    p.beamActive = 1;
    // True on the first frame of a charge only, because the caller counts the command down
    // afterwards; so there is one glow per charge. The barrage's command of 1 skips this and fires
    // without a glow.
    if (p.command == kChargeCommand) {
        int16_t b = SpawnEnemyBullet(kGlowBulletKind, 0, 0, 0, 0);
        // A negative index leaves nothing to attach; the charge still runs on to its shot.
        if (b >= 0) AttachEnemyBullet(b, slot, index, glowDistance, table, list, 0);
    }
    return true;
}

void SetUpCannon(PartRecord* list, int16_t index, int16_t angle) {
    PartRecord& p = list[index];
    p.state = kLiveState;
    p.work1 = p.work2 = 0;
    p.frame = 0;
    // Replaces the 128 the turret passed to InitPart when the part is first updated.
    p.angle = angle;
    p.angleOffset = 256;
    ClearPartHitCircles(list, index);
    // A command given before this first update is lost here.
    p.command = 0;
    p.aux1 = p.aux2 = 0;
}

}  // namespace

void RunWalkerTurretA(int16_t slot, const WalkerConfig& config) {
    ObjectRecord& o = EnemyTable[slot];
    ObjectRecord* owner = WalkerOwner(slot);
    if (owner == nullptr) return;
    if (o.state == 1) {
        SetUpTurret(slot);
        InitPart(o.partsB, 0, kChargeCannonKind, 0, 64, 128, 0);
        o.partCountB = 1;
    }
    if (o.state == kLiveState) {
        // Copied even out of view, so the cycle and the quiet test in RunCannon, which reads the
        // turret's count, keep up with the anchor.
        o.frameCounter = owner->frameCounter;
        if (WalkerOwnerInView(*owner)) {
            // Placement comes first because the aim is measured from the turret's own position.
            PlaceWalkerPiece(o, *owner, 0.5);
            o.phase = 0;
            int32_t m = o.frameCounter % kCycle;
            if (m < 1200) {
                // Tells the cannon to follow the craft; at 0 it brings its barrel back to 64.
                o.phase = 1;
                int16_t aim = ClampAngleToArc(AimAtPlayer(o.x, o.y, 256), 0, 256, 0);
                o.angle = static_cast<int16_t>(TurnToward(aim, o.angle, 1));
                if (m > 90) {
                    for (int16_t offset : config.turretAOffsets) {
                        // The shots go by the full count, the window by m. 1600 leaves 100 over
                        // 300, so before difficulty is applied they fall 100 frames earlier in the
                        // next cycle.
                        if (o.frameCounter % config.turretAInterval(300) == config.turretAInterval(offset)) {
                            o.partsB[0].command = kChargeCommand;
                        }
                    }
                }
            } else {
                // The last 400 frames of the cycle are enough to come back from 256 at one unit a
                // frame. A charge already begun is not cancelled and fires on the way.
                o.angle = static_cast<int16_t>(TurnToward(0, o.angle, 1));
            }
        }
    }
    EndWithOwner(slot, *owner);
}

void RunWalkerTurretB(int16_t slot, const WalkerConfig& config) {
    ObjectRecord& o = EnemyTable[slot];
    ObjectRecord* owner = WalkerOwner(slot);
    if (owner == nullptr) return;
    if (o.state == 1) {
        SetUpTurret(slot);
        InitPart(o.partsB, 0, kShellCannonKind, 0, 64, 128, 0);
        InitPart(o.partsB, 1, config.markerPartKind, -100, -50, 0, 0);
        InitPart(o.partsB, 2, config.markerPartKind, -80, 64, 0, 0);
        o.partCountB = 3;
    }
    if (o.state == kLiveState) {
        o.frameCounter = owner->frameCounter;
        if (WalkerOwnerInView(*owner)) {
            // The markers hang at fixed points ahead of the walker, not on the turret.
            PartRecord& high = o.partsB[1];
            PartRecord& low = o.partsB[2];
            // Repeated each frame because the marker clears its command in its own setup. After a
            // marker has ended, this does not bring it back.
            high.command = low.command = 1;
            high.x = owner->x - 180;
            high.y = owner->y - 200;
            low.x = owner->x - 120;
            low.y = owner->y - 140;

            PlaceWalkerPiece(o, *owner, 0.5);
            // Phase means something else here than on turret A: 0 is aiming at the craft, 1 is the
            // barrage.
            o.phase = 0;
            int32_t m = o.frameCounter % kCycle;
            if (m > 1000) {
                // The barrage: the walker holds its speed while the shells go up.
                o.phase = 1;
                // RunLowerLeg reads the same field of the leg's owner as its fold rate, so a new
                // use of it has to suit both.
                owner->workB = 4;
                // At 3 units a frame even the way from 0 to 448 takes 150 frames, so the turret is
                // in position before the first window opens at 1201.
                o.angle = static_cast<int16_t>(TurnToward(ClampAngleToArc(448, 0, 448, 0), o.angle, 3));
                // Four windows of 79 frames with 21 quiet frames between them.
                bool window = (m > 1200 && m < 1280) || (m > 1300 && m < 1380) || (m > 1400 && m < 1480) ||
                              (m > 1500 && m < 1580);
                if (window && o.frameCounter % IntervalByDifficulty(8) == IntervalByDifficulty(0)) {
                    o.partsB[0].command = 1;
                }
            } else {
                int16_t aim = ClampAngleToArc(AimAtPlayer(o.x, o.y, 192), 0, 256, 0);
                o.angle = static_cast<int16_t>(TurnToward(aim, o.angle, 1));
                if (m > 60) {
                    for (int16_t offset : {80, 140, 210}) {
                        // Before difficulty is applied the commands come 60, 70 and 170 frames
                        // apart, so a 40-frame charge has fired before the next one could restart
                        // it.
                        if (o.frameCounter % IntervalByDifficulty(300) == IntervalByDifficulty(offset)) {
                            o.partsB[0].command = kChargeCommand;
                        }
                    }
                }
            }
        }
    }
    EndWithOwner(slot, *owner);
}

void UpdateStage26ChargeCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) SetUpCannon(list, index, 64);
    if (p.state != kLiveState) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    int16_t aim = owner.phase >= 1 ? AimAtPlayer(p.x, p.y, 256) : 64;
    if (!RunCannon(table, slot, list, index, aim, 3, 105)) return;
    if (p.command == 1) {
        // Taken before the kick, so the shell leaves along the barrel as it was aimed. The 105
        // matches the glow's distance, so the shell starts where the glow sat.
        int16_t d = static_cast<int16_t>(WrapAngle(p.angle + 256));
        SpawnEnemyBullet(kChargeShellKind, d, SpeedByDifficulty(5.2), RotatedX(p.x, 105, 0, d),
                         RotatedY(p.y, 105, 0, d));
        p.recoil = 32;
        // The barrel kicks up.
        p.angle = static_cast<int16_t>(WrapAngle(p.angle + 32));
    }
    --p.command;
}

void UpdateStage26ShellCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) SetUpCannon(list, index, 0);
    if (p.state != kLiveState) return;
    if (!PlacePartOnParent(table, slot, list, index)) return;
    const ObjectRecord& owner = table[slot];
    bool barrage = owner.phase > 0;
    int16_t aim = barrage ? 448 : AimAtPlayer(p.x, p.y, 192);
    if (!RunCannon(table, slot, list, index, aim, barrage ? 6 : 2, 70)) return;
    if (p.command == 1) {
        // In the barrage the shells fly anywhere from 160 to 352 beyond the barrel.
        int r = owner.phase == 1 ? GameRand() : 0;
        // The muzzle lies 70 along d, whatever heading the shell then takes. With the barrel at
        // 448, d is 704 and the barrage's headings run from 608 to 800, centred on d.
        int16_t d = static_cast<int16_t>(WrapAngle(p.angle + 256));
        int16_t direction = owner.phase == 1 ? static_cast<int16_t>(WrapAngle(p.angle + 160 + r % 193)) : d;
        SpawnProjectileObjectAt(RotatedX(p.x, 70, 0, d), RotatedY(p.y, 70, 0, d), kLobbedShellKind, direction);
        p.recoil = 24;
    }
    --p.command;
}

void UpdateStage26TargetMarkerPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    (void)table;
    (void)slot;
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state == 1) {
        p.state = kLiveState;
        p.work1 = p.work2 = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.frame = 3;  // the empty picture
    }
    if (p.state != kLiveState) return;
    // Counts only while its turret shows it.
    if (p.command == 0) {
        // Held at 0 so the blink is timed from the first shown frame, however long the part has
        // waited.
        p.counter = 0;
        return;
    }
    if (p.counter > 80 && p.counter % 10 == 0) {
        // The first step comes at 90 and goes from the empty 3 past 2 to picture 0; then 1 at 100,
        // 2 at 110 and 0 again at 120.
        ++p.frame;
        if (p.frame > 2) p.frame = 0;
    }
    if (p.counter > 240) p.state = 0;
}
