#include "field/pool_draw.h"

void DrawActorTable(const ObjectRecord* table, int16_t count, int16_t tableType) {
    // Stand-in until this lands.
    (void)table;
    (void)count;
    (void)tableType;
}

void DrawEffects() {
    // Stand-in until this lands.
}

void DrawEnemyBullets() {
    // Stand-in until this lands.
}
