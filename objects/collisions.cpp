#include "objects/collisions.h"

#include "field/player_state.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "objects/effects.h"

namespace {
// The board flashes a unit's life bar this many frames after a hit it survives.
constexpr int16_t kUnitHurtFrames = 47;
constexpr int16_t kEffectCraftHit = 1;
constexpr int16_t kSoundCraftHit = 10;
}  // namespace

void UpdateCollisions() {
    // Stand-in until this lands.
}

void DamageEnemy(ObjectRecord* table, int16_t slot, int32_t damage) {
    // Stand-in until this lands.
    (void)table;
    (void)slot;
    (void)damage;
}

// A hit costs the unit in use both life and power; the rank falls the more, the less life the
// craft has left, except in a boss fight.
bool DamagePlayer(int16_t amount) {
    PlayerStateRecord& p = PlayerState;
    if (p.hurt != 0 || p.invincibleTimer != 0) return false;
    p.hurtTimer = 0;
    p.hurt = 1;
    int16_t u = p.currentWeapon;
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

bool CirclesOverlap(double x1, double y1, double x2, double y2, double r1, double r2) {
    double dx = x1 - x2;
    double dy = y1 - y2;
    double r = r1 + r2;
    return r * r > dx * dx + dy * dy;
}
