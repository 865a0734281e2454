#include "objects/enemy_bullets.h"

EnemyBulletRecord EnemyBulletTable[kEnemyBulletCount];

int16_t FindFreeEnemyBullet() {
    // Stand-in until this lands.
    return -1;
}

int16_t SpawnEnemyBullet(int32_t kind, int16_t angle, double speed, double x, double y) {
    // Stand-in until this lands.
    (void)kind;
    (void)angle;
    (void)speed;
    (void)x;
    (void)y;
    return -1;
}

void UpdateEnemyBullets() {
    // Stand-in until this lands.
}

void RunEnemyBulletStep() {
    // Stand-in until this lands.
}
