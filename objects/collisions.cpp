#include "objects/collisions.h"

void UpdateCollisions() {
    // Stand-in until this lands.
}

void DamageEnemy(ObjectRecord* table, int16_t slot, int32_t damage) {
    // Stand-in until this lands.
    (void)table;
    (void)slot;
    (void)damage;
}

bool DamagePlayer(int16_t amount) {
    // Stand-in until this lands.
    (void)amount;
    return false;
}

bool CirclesOverlap(double x1, double y1, double x2, double y2, double r1, double r2) {
    // Stand-in until this lands.
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
    (void)r1;
    (void)r2;
    return false;
}
