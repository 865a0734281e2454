#pragma once
#include <cstdint>

// A purely visual sprite: explosion core or particle, debris, spark, smoke, dust or shard.
struct EffectRecord {
    int32_t state;      // 0 free, 1 spawned, 2 live
    int32_t age;
    int32_t kind;
    int16_t frame;
    int16_t rotation;
    int16_t direction;  // of the start velocity, 0-1023
    double x;
    double y;
    double speed;
    double vx;
    double vy;
    int16_t blendMode;  // 0 normal, 1 additive, 2 alpha blend
    int16_t alpha;
    double scale;
    double ax;          // push added to the velocity while drifting
    double ay;
};

// The effect pool, emptied at every stage start.
constexpr int kEffectCount = 512;
extern EffectRecord EffectTable[kEffectCount];

// Handlers by effect kind; each sets its effect up on the first update and moves it in the same call.
constexpr int kEffectKindCount = 30;
using EffectKindHandler = void (*)(int16_t slot);
extern EffectKindHandler EffectKindTable[kEffectKindCount];

// The screen shake: while active every world draw adds the offsets.
struct ScreenShakeRecord {
    int32_t active;
    int32_t counter;
    int32_t duration;
    int32_t amplitude;
    int32_t offsetX;
    int32_t offsetY;
};
extern ScreenShakeRecord ScreenShake;

// Spawning single effects; SpawnEffect answers the slot, or -1 when the pool is full (or the kind unknown).
int16_t SpawnEffect(int16_t kind, double x, double y, int16_t rotation, int16_t direction, double speed);
// Effects spawned one after another with nothing in between that can free a slot (the pieces of one
// explosion) take the same slots as single spawns would; the search for the next free slot goes on
// from where the last one stopped, so a full pool costs one search, not one per piece.
struct EffectBurst {
    int16_t next = 0;
};
int16_t SpawnEffectInBurst(EffectBurst& burst, int16_t kind, double x, double y, int16_t rotation, int16_t direction,
                           double speed);
// At a point of a turned body, along and across it (along mirrored when mirrored is not 0); one draw.
void SpawnEffectAtOffset(double x, double y, int16_t kind, int16_t along, int16_t across, int16_t angle,
                         int16_t mirrored);
// Kind code / 10 starting at frame code mod 10; one draw.
void SpawnEffectCoded(double x, double y, int16_t code, int16_t direction, double speed);
// Kind 21 turned 0 or half a turn; one draw.
void SpawnEffectKind21(double x, double y);
// A glowing shard flying along direction; no draw.
void SpawnEffectKind27(double x, double y, int16_t direction, double speed);

// Whole explosions in one call; debris is thrown only when withDebris is exactly 1. Each draws all
// its random values whether or not the pool has room.
void SpawnCraftExplosion(double x, double y);
void SpawnLargeExplosion(double x, double y, uint8_t withDebris);
void SpawnLargeExplosionWithShrapnel(double x, double y, uint8_t withDebris);
void SpawnMediumExplosion(double x, double y, uint8_t withDebris);
void SpawnSmallExplosion(double x, double y, uint8_t withDebris);
void SpawnTinyExplosion(double x, double y);
void SpawnSparkBurst(double x, double y);
void SpawnSmallSparkBurst(double x, double y);

// The effect step of a play frame: the effects, then the shake.
void RunEffectStep();
void UpdateEffects();
void StartScreenShake(int16_t frames);
void UpdateScreenShake();
