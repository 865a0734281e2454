// The four object tables, their kind tables, the per-frame spawn counters and the boss block, and
// the slot search and initialisers every creator of an object goes through.
#include "field/player_state.h"
#include "objects/object_record.h"

ObjectRecord EnemyTable[kEnemyTableCount];
ObjectRecord WaveEnemyTable[kWaveEnemyTableCount];
ObjectRecord ProjectileObjectTable[kProjectileObjectTableCount];
ObjectRecord PropTable[kPropTableCount];

void NoHandler(int16_t slot) {
    (void)slot;
}

void NoPartHandler(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    (void)table;
    (void)slot;
    (void)list;
    (void)index;
}

// Each kind table stands beside its handlers.

int16_t WaveAliveCount[kWaveKindCount];
int16_t WaveCooldown[kWaveKindCount];
int16_t GeneratorCount[kGeneratorKindCount];
int16_t GeneratorCycle[kGeneratorKindCount];
int16_t GeneratorFired[kGeneratorKindCount];

uint8_t BossEngaged;
int16_t BossState;
int32_t BossGaugeMax[kBossGaugeCount];
int32_t BossGaugeValue[kBossGaugeCount];
uint8_t StageCleared;
int16_t ScreenFlashLevel;

int32_t FindFreeObjectSlot(ObjectRecord* table, int16_t count) {
    for (int32_t slot = 0; slot < count; ++slot) {
        if (table[slot].state == 0) return slot;
    }
    return -1;
}

// Only these fields: everything else stays as the slot's last occupant left it, and each kind
// sets what it uses when it first sees state 1. Replays depend on the leftovers.
void InitObject(ObjectRecord* table, int16_t slot, int16_t kind) {
    ObjectRecord& o = table[slot];
    o.kind = kind;
    o.state = 1;
    o.frameCounter = 1;
    o.facing = 0;
    o.mirrorSign = 1;
    o.angle = 0;
    o.phase = 0;
    o.pauseTimer = 0;
    o.knockbackSpeed = 0;
    o.knockbackAngle = 0;
    o.contactKnockback = -1;
    o.onlyOnScreen = 0;
    o.seenOnScreen = 0;
    o.partCountA = 0;
    o.partCountB = 0;
    o.contactMode = 3;
    o.harmfulOnContact = 0;
    o.hitFlash = 0;
    o.bobOffsetY = 0;
    o.bobAmplitude = 0;
    o.bobPhase = 0;
    o.ownerSlot = -1;
    o.linkOffsetX = 0;
    o.linkOffsetY = 0;
    o.childSlotBase = 0;
    o.contactDamage = 20;
}

// The horizontal middle of the cell's top edge; kinds that stand on the ground drop from there.
void InitObjectAtCell(ObjectRecord* table, int16_t slot, int16_t kind, int32_t column, int32_t row) {
    InitObject(table, slot, kind);
    table[slot].x = column * 40 + 20;
    table[slot].y = row * 40;
}

void InitObjectAt(ObjectRecord* table, int16_t slot, int16_t kind, double x, double y) {
    InitObject(table, slot, kind);
    table[slot].x = x;
    table[slot].y = y;
}

// Level with the craft counts as left, the way the pictures face.
void FaceObjectTowardPlayer(ObjectRecord* table, int16_t slot) {
    table[slot].facing = PlayerState.x > table[slot].x ? 1 : 0;
}
