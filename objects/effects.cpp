#include "objects/effects.h"

EffectRecord EffectTable[kEffectCount];
ScreenShakeRecord ScreenShake;

int16_t SpawnEffect(int16_t kind, double x, double y, int16_t rotation, int16_t direction, double speed) {
    // Stand-in until this lands.
    (void)kind;
    (void)x;
    (void)y;
    (void)rotation;
    (void)direction;
    (void)speed;
    return -1;
}

void SpawnEffectAtOffset(double x, double y, int16_t kind, int16_t along, int16_t across, int16_t angle,
                         int16_t mirrored) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    (void)kind;
    (void)along;
    (void)across;
    (void)angle;
    (void)mirrored;
}

void SpawnEffectCoded(double x, double y, int16_t code, int16_t direction, double speed) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    (void)code;
    (void)direction;
    (void)speed;
}

void SpawnCraftExplosion(double x, double y) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
}

void SpawnSmallExplosion(double x, double y, uint8_t withDebris) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    (void)withDebris;
}

void SpawnSparkBurst(double x, double y) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
}

void RunEffectStep() {
    // Stand-in until this lands.
}

void UpdateEffects() {
    // Stand-in until this lands.
}

void StartScreenShake(int16_t frames) {
    // Stand-in until this lands.
    (void)frames;
}

void UpdateScreenShake() {
    // Stand-in until this lands.
}
