#include "field/player_shots.h"

PlayerShotRecord PlayerShotTable[kPlayerShotCount];
PlayerShotHandler PlayerShotKindTable[kPlayerShotKindCount] = {
    UpdateNormalShot, UpdateSpreadShot, UpdateGrenadeShot, UpdateHomingShot, UpdateBlastShot, UpdateCrawlerShot,
};

void SpawnPlayerShot(int16_t slot, int16_t kind, int16_t angle, int16_t level, double x, double y) {
    // Stand-in until this lands.
    (void)slot;
    (void)kind;
    (void)angle;
    (void)level;
    (void)x;
    (void)y;
}

bool IsPlayerShotFree(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
    return true;
}

void FireCurrentWeapon() {
    // Stand-in until this lands.
}

void UpdateFireControl() {
    // Stand-in until this lands.
}

void UpdatePlayerShots() {
    // Stand-in until this lands.
}

void RunPlayerShotStep() {
    // Stand-in until this lands.
}

void AgePlayerShot(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void FinishPlayerShot(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void UpdateNormalShot(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void UpdateSpreadShot(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void UpdateGrenadeShot(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void UpdateHomingShot(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void UpdateBlastShot(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void UpdateCrawlerShot(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void DrawPlayerShots() {
    // Stand-in until this lands.
}
