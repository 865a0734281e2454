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

// Stand-in until this lands: every kind without behaviour.
ObjectKindHandler EnemyKindTable[kEnemyKindCount] = {
    NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,
    NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,
    NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,
};
ObjectKindHandler WaveEnemyKindTable[kWaveEnemyKindCount] = {
    NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,
    NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,
};
ObjectKindHandler ProjectileKindTable[kProjectileKindCount] = {
    NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,
};
ObjectKindHandler PropKindTable[kPropKindCount] = {
    NoHandler, NoHandler, NoHandler, NoHandler, NoHandler, NoHandler,
};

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
    // Stand-in until this lands.
    (void)table;
    (void)count;
    return -1;
}

void InitObject(ObjectRecord* table, int16_t slot, int16_t kind) {
    // Stand-in until this lands.
    (void)table;
    (void)slot;
    (void)kind;
}

void InitObjectAtCell(ObjectRecord* table, int16_t slot, int16_t kind, int32_t column, int32_t row) {
    // Stand-in until this lands.
    (void)table;
    (void)slot;
    (void)kind;
    (void)column;
    (void)row;
}

void InitObjectAt(ObjectRecord* table, int16_t slot, int16_t kind, double x, double y) {
    // Stand-in until this lands.
    (void)table;
    (void)slot;
    (void)kind;
    (void)x;
    (void)y;
}

void FaceObjectTowardPlayer(ObjectRecord* table, int16_t slot) {
    // Stand-in until this lands.
    (void)table;
    (void)slot;
}

void DispatchMapObjectCode(int16_t code, int32_t column, int32_t row, uint16_t side) {
    // Stand-in until this lands.
    (void)code;
    (void)column;
    (void)row;
    (void)side;
}

void SpawnPlacedMapObjects() {
    // Stand-in until this lands.
}

void SpawnEdgeMapObjects() {
    // Stand-in until this lands.
}

void UpdateObjectTable(ObjectRecord* table, int16_t tableNumber, int16_t count) {
    // Stand-in until this lands.
    (void)table;
    (void)tableNumber;
    (void)count;
}

void RunObjectStep() {
    // Stand-in until this lands.
}
