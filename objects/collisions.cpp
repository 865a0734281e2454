#include "objects/collisions.h"

#include <cmath>

#include "field/items.h"
#include "field/player_shots.h"
#include "field/player_state.h"
#include "frame/angle_math.h"
#include "frame/play_math.h"
#include "frame/game_state.h"
#include "frame/options.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"

namespace {
// The board flashes a unit's life bar this many frames after a hit it survives.
constexpr int16_t kUnitHurtFrames = 47;
constexpr int16_t kEffectCraftHit = 1;
// Shot sparks run from kind 18 to 20 with the shot's level.
constexpr int16_t kEffectShotSpark = 18;
constexpr int16_t kSoundEnemyHit = 8;
constexpr int16_t kSoundCraftHit = 10;
constexpr int32_t kHitFlash = 128;
// A harmful body wears itself down on every frame it touches the craft, hurt or not.
constexpr int32_t kContactWear = 50;
constexpr int32_t kDrainEvery = 10;
constexpr double kPushSpeed = 4;
// Half a turn in radians, as the swept test writes it.
constexpr double kHalfTurn = 3.1415926535898;

// Slots in each object table, so that a slot taken from another record is checked against its own table.
int16_t TableCapacity(const ObjectRecord* table) {
    if (table == EnemyTable) return kEnemyTableCount;
    if (table == WaveEnemyTable) return kWaveEnemyTableCount;
    if (table == ProjectileObjectTable) return kProjectileObjectTableCount;
    if (table == PropTable) return kPropTableCount;
    return 0;
}

ObjectRecord* ObjectAt(ObjectRecord* table, int16_t slot) {
    if (slot < 0 || slot >= TableCapacity(table)) return nullptr;
    return &table[slot];
}

// Part counts come from the kind that set the object up; a list is never read past its end.
int16_t ClampCount(int16_t count, int16_t most) {
    if (count < 0) return 0;
    return count > most ? most : count;
}

bool ShotsCollide(int16_t mode) { return mode >= 2; }
bool ShotsHurt(int16_t mode) { return mode != 4 && mode != 6; }
bool BodyMeetsCraft(int16_t mode) { return mode % 2 == 1 || mode == 4; }

// Pushes never point down: a downward push goes flat, and on the ground every push is straight
// left or right, even from an object above.
int16_t RestrictPush(int32_t a, int32_t airFrames) {
    if (a < 256) return 0;
    if (a < 512) return 512;
    if (airFrames == 0) {
        if (a > 768) return 0;
        if (a > 512) return 512;
    }
    return static_cast<int16_t>(a);
}

// The homing shot steers next frame toward the nearest target point seen in this pass.
void NoteHomingTarget(PlayerShotRecord& s, double cx, double cy) {
    if (s.homingMode == 1) {
        s.targetX = cx;
        s.targetY = cy;
        s.homingMode = 2;
    } else if (s.homingMode == 2) {
        double dx = cx - s.x;
        double dy = cy - s.y;
        double tx = s.targetX - s.x;
        double ty = s.targetY - s.y;
        if (dx * dx + dy * dy < tx * tx + ty * ty) {
            s.targetX = cx;
            s.targetY = cy;
        }
    }
}

void SpawnShotSpark(const PlayerShotRecord& s) {
    int rotation = GameRand() % 1024;
    SpawnEffect(static_cast<int16_t>(kEffectShotSpark + s.level / 2), s.x, s.y, static_cast<int16_t>(rotation), 0,
                0.0);
}

void PushCraft(int16_t direction, double speed, bool clearVertical) {
    PlayerStateRecord& p = PlayerState;
    p.knockbackAngle = FlattenAngle(direction);
    p.knockbackSpeed = speed;
    p.vx = 0;
    if (clearVertical) p.vy = 0;
}

// The craft is pushed by the code's band, the object back along the code's own angle.
void ApplyKnockback(ObjectRecord& o, int32_t n) {
    int32_t base = 0;
    double speed = kPushSpeed;
    bool clearVertical = true;
    if (n >= 8000) {
        // Codes past the last band push as the last band does.
        base = 8000;
        speed = 12;
        clearVertical = false;
    } else if (n >= 6000) {
        base = 6000;
        speed = 8;
        clearVertical = false;
    } else if (n >= 4000) {
        base = 4000;
        clearVertical = false;
    } else if (n >= 2000) {
        base = 2000;
    }
    int32_t a = n - base;
    int32_t direction = base == 0 ? RestrictPush(WrapAngle(n + 512), PlayerState.airFrames) : a + 512;
    PushCraft(static_cast<int16_t>(direction), speed, clearVertical);
    o.knockbackSpeed = kPushSpeed;
    o.knockbackAngle = FlattenAngle(RestrictPush(a, o.airFrames));
    o.vx = 0;
    o.vy = 0;
}

// A solid part shoves the craft away from its owner's front, flat.
void PushCraftFromPart(const ObjectRecord& o) {
    int32_t direction = o.facing == 1 ? 0 : 512;
    PushCraft(RestrictPush(direction, PlayerState.airFrames), kPushSpeed, true);
}

bool CircleMeetsCraft(double cx, double cy, double radius) {
    const PlayerStateRecord& p = PlayerState;
    for (int k = 0; k < kPlayerCircleCount; ++k)
        if (CirclesOverlap(p.x + p.circleDx[k], p.y + p.circleDy[k], cx, cy, p.circleRadius[k], radius)) return true;
    return false;
}

bool BodyTouchesCraft(const ObjectRecord& o) {
    const PlayerStateRecord& p = PlayerState;
    for (int i = 0; i < kObjectHitCircleCount; ++i) {
        int16_t radius = o.hitRadius[i];
        if (radius == 0) continue;
        double cx = RotatedScaledX(o.mirrorSign, o.x, o.hitDx[i], o.hitDy[i], static_cast<uint16_t>(o.angle));
        double cy = RotatedScaledY(o.mirrorSign, o.y, o.hitDx[i], o.hitDy[i], static_cast<uint16_t>(o.angle));
        if (IsOffScreen(cx, cy, radius)) continue;
        if (CircleMeetsCraft(cx, cy, radius)) return true;
    }
    if (o.bodyHalfW < 1 || o.bodyHalfH < 1) return false;
    double bx = o.x + o.bodyDx;
    double by = o.y + o.bodyDy;
    if (IsOffScreenXY(bx, by, o.bodyHalfW, o.bodyHalfH)) return false;
    for (int k = 0; k < kPlayerCircleCount; ++k) {
        double r = p.circleRadius[k];
        if (BoxesOverlap(p.x + p.circleDx[k], p.y + p.circleDy[k], bx, by, r, r, o.bodyHalfW, o.bodyHalfH)) return true;
    }
    return false;
}

// Solid parts stop shots unharmed; their circles count even at radius 0 and wherever they are.
bool ShotMeetsSolidParts(const ObjectRecord& o, PlayerShotRecord& s, const PartRecord* list, int16_t count) {
    for (int16_t j = 0; j < count; ++j) {
        const PartRecord& part = list[j];
        if (part.state != 2 || part.hitMode < 2) continue;
        for (int k = 0; k < kPartHitCircleCount; ++k) {
            double cx = RotatedScaledX(o.mirrorSign, part.x, part.hitDx[k], part.hitDy[k],
                                       static_cast<uint16_t>(part.angle));
            double cy = RotatedScaledY(o.mirrorSign, part.y, part.hitDx[k], part.hitDy[k],
                                       static_cast<uint16_t>(part.angle));
            if (SweptCircleHit(s.x, s.y, cx, cy, s.radius, part.hitRadius[k], s.speed, s.angle)) return true;
        }
    }
    return false;
}

void CheckPartsVsPlayer(ObjectRecord& o, PartRecord* list, int16_t count) {
    for (int16_t j = 0; j < count; ++j) {
        const PartRecord& part = list[j];
        if (part.state != 2 || part.hitMode == 0) continue;
        if (IsOffScreenXY(part.x, part.y, o.viewMarginX, o.viewMarginY)) continue;
        int16_t h = PartHitsPlayer(list, j);
        if (h == 1) {
            DamagePlayer(part.contactDamage);
        } else if (h == 2) {
            PushCraftFromPart(o);
        }
    }
}
}  // namespace

void UpdateCollisions() {
    CheckEnemyTable(EnemyTable, kEnemyTableCount);
    CheckEnemyTable(WaveEnemyTable, kWaveEnemyTableCount);
    CheckEnemyTable(ProjectileObjectTable, kProjectileObjectTableCount);
    CheckShotsVsCrates();
    CheckBulletsVsPlayer();
    // Once the time is up the unit in use runs down, hurt or not, until the stage is cleared. It
    // stops at 0, so a unit just emptied by a hit never counts against the others' life.
    PlayerStateRecord& p = PlayerState;
    int16_t u = p.currentWeapon;
    if (TimeLeft == 0 && StageCleared == 0 && StageFrame % kDrainEvery == 0 && u >= 0 && u < kWeaponUnitCount &&
        p.weaponLife[u] > 0)
        p.weaponLife[u] = static_cast<int16_t>(p.weaponLife[u] - 1);
}

void CheckEnemyTable(ObjectRecord* table, int16_t count) {
    if (count > TableCapacity(table)) count = TableCapacity(table);
    for (int16_t slot = 0; slot < count; ++slot) {
        ObjectRecord& o = table[slot];
        if (o.state <= 0) continue;
        if (o.onlyOnScreen == 1 && IsOffScreenXY(o.x, o.y, o.viewMarginX, o.viewMarginY)) continue;

        for (int16_t i = 0; i < kPlayerShotCount; ++i) {
            PlayerShotRecord& s = PlayerShotTable[i];
            if (s.state != 2) continue;
            int16_t r = ShotHitsEnemy(table, i, slot);
            if (r <= 0) continue;
            s.state = 3;
            if (r == 1 && ShotsHurt(o.contactMode)) {
                SpawnShotSpark(s);
                DamageEnemy(table, slot, s.damage);
                s.bigBurst = 1;
            }
        }

        if (TotalLife() > 0) {
            int16_t n = EnemyBodyHitsPlayer(table, slot);
            if (n >= 0) {
                ApplyKnockback(o, n);
            } else if (n == -2) {
                o.life = o.life - kContactWear;
                if (o.life <= 0) {
                    o.life = 0;
                    o.state = 3;
                }
            }
        }

        // Parts hurt and push whatever is left of the craft.
        CheckPartsVsPlayer(o, o.partsA, ClampCount(o.partCountA, kPartListACount));
        CheckPartsVsPlayer(o, o.partsB, ClampCount(o.partCountB, kPartListBCount));
    }
}

void CheckShotsVsCrates() {
    for (int c = 0; c < kItemCarrierCount; ++c) {
        ItemCarrierRecord& crate = ItemCarrierTable[c];
        if (IsOffScreenXY(crate.x, crate.y, crate.viewMarginX, crate.viewMarginY) || crate.state <= 0) continue;
        for (int i = 0; i < kPlayerShotCount; ++i) {
            PlayerShotRecord& s = PlayerShotTable[i];
            if (s.state != 2 || !CirclesOverlap(s.x, s.y, crate.x, crate.y, s.radius, crate.hitRadius)) continue;
            s.state = 3;
            SpawnShotSpark(s);
            crate.life = crate.life - s.damage;
            s.bigBurst = 1;
            RequestSound(kSoundEnemyHit);
            if (crate.life < 0) crate.state = 3;
            break;
        }
    }
}

void CheckBulletsVsPlayer() {
    if (TotalLife() <= 0 || PlayerState.invincibleTimer > 0) return;
    for (int32_t i = 0; i < kEnemyBulletCount; ++i) {
        EnemyBulletRecord& b = EnemyBulletTable[i];
        if ((b.state != 1 && b.state != 2) || !BulletHitsPlayer(i)) continue;
        // It bursts even when the craft, still hurt, refuses the damage.
        b.state = 3;
        DamagePlayer(b.damage);
        return;
    }
}

int16_t ShotHitsEnemy(ObjectRecord* table, int16_t shot, int16_t slot) {
    ObjectRecord* object = ObjectAt(table, slot);
    if (object == nullptr || shot < 0 || shot >= kPlayerShotCount) return 0;
    ObjectRecord& o = *object;
    PlayerShotRecord& s = PlayerShotTable[shot];
    if (s.age <= 0 || !ShotsCollide(o.contactMode) || o.state != 2) return 0;
    bool homes = ShotsHurt(o.contactMode);

    for (int i = 0; i < kObjectHitCircleCount; ++i) {
        int16_t radius = o.hitRadius[i];
        if (radius == 0) continue;
        double cx = RotatedScaledX(o.mirrorSign, o.x, o.hitDx[i], o.hitDy[i], static_cast<uint16_t>(o.angle));
        double cy = RotatedScaledY(o.mirrorSign, o.y, o.hitDx[i], o.hitDy[i], static_cast<uint16_t>(o.angle));
        if (IsOffScreen(cx, cy, radius)) continue;
        if (homes) NoteHomingTarget(s, cx, cy);
        if (SweptCircleHit(s.x, s.y, cx, cy, s.radius, radius, s.speed, s.angle)) return 1;
    }

    if (o.bodyHalfW > 0 && o.bodyHalfH > 0) {
        double bx = o.x + o.bodyDx;
        double by = o.y + o.bodyDy;
        if (!IsOffScreenXY(bx, by, o.bodyHalfW, o.bodyHalfH)) {
            if (homes) NoteHomingTarget(s, bx, by);
            if (BoxesOverlap(s.x, s.y, bx, by, s.radius, s.radius, o.bodyHalfW, o.bodyHalfH))
                return o.bodyTakesDamage != 0 ? 1 : 2;
        }
    }

    if (ShotMeetsSolidParts(o, s, o.partsA, ClampCount(o.partCountA, kPartListACount))) return 2;
    if (ShotMeetsSolidParts(o, s, o.partsB, ClampCount(o.partCountB, kPartListBCount))) return 2;
    return 0;
}

int16_t EnemyBodyHitsPlayer(ObjectRecord* table, int16_t slot) {
    ObjectRecord* object = ObjectAt(table, slot);
    if (object == nullptr) return -1;
    ObjectRecord& o = *object;
    if (o.state != 2 || !BodyMeetsCraft(o.contactMode)) return -1;
    if (!BodyTouchesCraft(o)) return -1;
    if (o.harmfulOnContact == 1) {
        DamagePlayer(o.contactDamage);
        return -2;
    }
    if (o.contactKnockback > 0) return o.contactKnockback;
    return static_cast<int16_t>(AngleBetween(PlayerState.x, PlayerState.y, o.x, o.y));
}

// Part circles meet the craft unmirrored: a right-facing owner's asymmetric part touches the
// craft where it would face left.
int16_t PartHitsPlayer(PartRecord* list, int16_t index) {
    if (list == nullptr || index < 0 || index >= kPartListBCount) return 0;
    const PartRecord& part = list[index];
    if (part.state <= 0 || (part.hitMode != 1 && part.hitMode != 2)) return 0;
    for (int k = 0; k < kPartHitCircleCount; ++k) {
        int16_t radius = part.hitRadius[k];
        if (radius == 0) continue;
        double cx = RotatedScaledX(1, part.x, part.hitDx[k], part.hitDy[k], static_cast<uint16_t>(part.angle));
        double cy = RotatedScaledY(1, part.y, part.hitDx[k], part.hitDy[k], static_cast<uint16_t>(part.angle));
        if (IsOffScreen(cx, cy, radius)) continue;
        if (CircleMeetsCraft(cx, cy, radius)) return part.hitMode;
    }
    return 0;
}

bool BulletHitsPlayer(int32_t bullet) {
    if (bullet < 0 || bullet >= kEnemyBulletCount) return false;
    const EnemyBulletRecord& b = EnemyBulletTable[bullet];
    if (b.age <= 0 || b.harmful != 1) return false;
    const PlayerStateRecord& p = PlayerState;
    for (int k = 0; k < kPlayerCircleCount; ++k)
        if (SweptCircleHit(b.x, b.y, p.x + p.circleDx[k], p.y + p.circleDy[k], b.radius, p.circleRadius[k], b.speed,
                           b.angle))
            return true;
    return false;
}

void DamageEnemy(ObjectRecord* table, int16_t slot, int32_t damage) {
    ObjectRecord* o = ObjectAt(table, slot);
    if (o == nullptr) return;
    o->hitFlash = kHitFlash;
    o->life = o->life - damage;
    OnEnemyHit(table, slot);
}

// A life of exactly 0 survives; the kill pays the score value times the difficulty's bonus step.
void OnEnemyHit(ObjectRecord* table, int16_t slot) {
    ObjectRecord* o = ObjectAt(table, slot);
    if (o == nullptr) return;
    RequestSound(kSoundEnemyHit);
    if (o->life >= 0) return;
    o->state = 3;
    int32_t step = 0;
    if (Difficulty >= 0 && Difficulty < kDifficultyCount && BonusTable[0][2] != 0)
        step = BonusTable[Difficulty][2] / BonusTable[0][2];
    int64_t points = static_cast<int64_t>(step) * o->scoreValue;
    if (points > kScoreCap) points = kScoreCap;
    if (points < -kScoreCap) points = -kScoreCap;
    AddScore(static_cast<int32_t>(points));
}

// A hit costs the unit in use both life and power; the rank falls the more, the less life the
// craft has left, except in a boss fight.
bool DamagePlayer(int16_t amount) {
    PlayerStateRecord& p = PlayerState;
    if (p.hurt != 0 || p.invincibleTimer != 0) return false;
    int16_t u = p.currentWeapon;
    if (u < 0 || u >= kWeaponUnitCount) return false;
    p.hurtTimer = 0;
    p.hurt = 1;
    p.weaponLife[u] = static_cast<int16_t>(p.weaponLife[u] - amount);
    p.weaponPower[u] = static_cast<int16_t>(p.weaponPower[u] - amount);
    if (p.weaponLife[u] > 0) p.weaponHurtTimer[u] = kUnitHurtFrames;
    if (p.weaponLife[u] < 0) p.weaponLife[u] = 0;
    if (p.weaponPower[u] < 0) p.weaponPower[u] = 0;
    p.invincibleTimer = 1;
    SpawnEffect(kEffectCraftHit, p.x, p.y, 0, 0, 0.0);
    RequestSound(kSoundCraftHit);
    if (BossEngaged != 0) return true;
    // A craft without any maximum life (no unit carried) counts as having none left.
    int16_t most = TotalMaxLife();
    int32_t percent = most > 0 ? TotalLife() * 100 / most : 0;
    int32_t factor = percent < 20 ? 4 : percent < 37 ? 3 : percent < 54 ? 2 : percent < 71 ? 1 : 0;
    int32_t rank = RankValue - Difficulty * factor;
    RankValue = static_cast<int16_t>(rank < 0 ? 0 : rank);
    return true;
}

int16_t FlattenAngle(int16_t a) {
    int32_t r = a;
    if (a < 256) {
        r = a / 8;
    } else if (a > 256 && a < 512) {
        r = 512 - (512 - a) / 8;
    } else if (a > 512 && a < 768) {
        r = 512 + (a - 512) / 8;
    } else if (a > 768) {
        r = 1024 - (1024 - a) / 8;
    }
    return static_cast<int16_t>(WrapAngle(r));
}

// The samples lie on a line through the mover, R apart, from one speed-length behind it; the
// angle's step count is fed to cos and sin as if it were radians. Every recorded hit depends on
// this, so it stays. Without a positive finite reach the samples would never end.
bool SweptCircleHit(double x1, double y1, double x2, double y2, double r1, double r2, double speed, double angle) {
    double reach = r1 + r2;
    double reach2 = reach * reach;
    if (reach > 0 && std::isfinite(speed) && reach < speed) {
        double px = x1 + PlayCos(angle + kHalfTurn) * speed;
        double py = y1 + PlaySin(angle + kHalfTurn) * speed;
        double stepX = PlayCos(angle) * reach;
        double stepY = PlaySin(angle) * reach;
        for (int i = 0; speed / reach > i; ++i) {
            double dx = px - x2;
            double dy = py - y2;
            if (reach2 > dx * dx + dy * dy) return true;
            px = px + stepX;
            py = py + stepY;
        }
    }
    double dx = x1 - x2;
    double dy = y1 - y2;
    return reach2 > dx * dx + dy * dy;
}

bool CirclesOverlap(double x1, double y1, double x2, double y2, double r1, double r2) {
    double dx = x1 - x2;
    double dy = y1 - y2;
    double r = r1 + r2;
    return r * r > dx * dx + dy * dy;
}

bool BoxesOverlap(double x1, double y1, double x2, double y2, double hw1, double hh1, double hw2, double hh2) {
    return std::fabs(x1 - x2) <= hw1 + hw2 && std::fabs(y1 - y2) <= hh1 + hh2;
}

double RotatedScaledX(int16_t s, double x0, double dx, double dy, uint16_t angle) {
    return RotatedX(x0, dx * s, dy, static_cast<int16_t>(angle));
}

double RotatedScaledY(int16_t s, double y0, double dx, double dy, uint16_t angle) {
    return RotatedY(y0, dx * s, dy, static_cast<int16_t>(angle));
}
