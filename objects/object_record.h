#pragma once
#include <cstdint>

constexpr int kPartHitCircleCount = 4;

// A gun, wheel, hatch, plate or leg riding on an object; it copies its owner's state at every placement.
struct PartRecord {
    int32_t state;        // 0 free, 1 just set up, 2 live; else the owner's state
    int32_t counter;
    int32_t kind;
    int32_t facing;
    int16_t angle;
    int16_t angleOffset;  // with angle, the direction recoil pulls the part back along
    double recoil;
    double x;
    double y;
    double relX;          // offset from the owner for a left-facing owner at angle 0
    double relY;
    int32_t work1;
    int32_t work2;
    int32_t frame;
    int16_t aux1;         // a recoiling barrel's own turn against its owner
    int16_t aux2;
    int16_t hitRadius[kPartHitCircleCount];
    int16_t hitDx[kPartHitCircleCount];
    int16_t hitDy[kPartHitCircleCount];
    int16_t command;      // shots to fire or steps to take, counted down by the part
    int16_t hitMode;      // 0 no contact, 1 hurts the craft, 2 solid
    int16_t contactDamage;
    int16_t drawOffsetY;
    uint8_t beamActive;
};

constexpr int kObjectHitCircleCount = 6;
constexpr int kPartListACount = 15;
constexpr int kPartListBCount = 30;

// An enemy, boss, boss piece, shootable projectile or scenery prop.
struct ObjectRecord {
    int32_t state;         // 0 free, 1 just created, 2 live, 3 killed or told to end, 4 dying
    int32_t frameCounter;
    int32_t kind;
    int32_t facing;        // 0 left, as the pictures are drawn; 1 right
    int32_t scoreValue;
    int16_t angle;
    int16_t groundAngle;
    double knockbackSpeed;
    int16_t knockbackAngle;
    int16_t contactKnockback;
    double x;
    double y;
    int32_t life;
    int32_t maxLife;
    int32_t frame;
    double vx;
    double vy;
    double speed;
    double lastVx;         // horizontal speed before slope scaling
    int32_t airFrames;
    int16_t moveAngle;
    int16_t pauseTimer;
    int16_t hitRadius[kObjectHitCircleCount];
    int16_t hitDx[kObjectHitCircleCount];
    int16_t hitDy[kObjectHitCircleCount];
    int16_t phase;
    int16_t bodyHalfW;
    int16_t bodyHalfH;
    int16_t bodyDx;
    int16_t bodyDy;
    uint8_t bodyTakesDamage;
    int32_t workA;
    int32_t workB;
    double workC;
    double workD;
    int16_t contactMode;
    int16_t mirrorSign;    // +1 facing left, -1 facing right
    int16_t viewMarginX;
    int16_t viewMarginY;
    uint8_t onlyOnScreen;
    uint8_t seenOnScreen;
    uint8_t harmfulOnContact;
    int16_t contactDamage;
    int16_t hitFlash;
    double footHeight;
    int16_t partCountA;
    int16_t partCountB;
    PartRecord partsA[kPartListACount];  // drawn behind the body
    PartRecord partsB[kPartListBCount];  // drawn in front of it
    int16_t bobOffsetY;
    int16_t bobAmplitude;
    int16_t bobPhase;
    int16_t ownerSlot;     // owner body of a boss piece in the same table, -1 for none
    double linkOffsetX;
    double linkOffsetY;
    int16_t childSlotBase;
};

// The four object tables, in table-number order 0 to 3.
constexpr int kEnemyTableCount = 84;
constexpr int kWaveEnemyTableCount = 32;
constexpr int kProjectileObjectTableCount = 32;
constexpr int kPropTableCount = 80;
extern ObjectRecord EnemyTable[kEnemyTableCount];
extern ObjectRecord WaveEnemyTable[kWaveEnemyTableCount];
extern ObjectRecord ProjectileObjectTable[kProjectileObjectTableCount];
extern ObjectRecord PropTable[kPropTableCount];

// Kind handlers by table, and the part handlers; an entry without behaviour does nothing.
constexpr int kEnemyKindCount = 23;
constexpr int kWaveEnemyKindCount = 12;
constexpr int kProjectileKindCount = 7;
constexpr int kPropKindCount = 6;
constexpr int kPartKindCount = 42;
using ObjectKindHandler = void (*)(int16_t slot);
using PartKindHandler = void (*)(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
extern ObjectKindHandler EnemyKindTable[kEnemyKindCount];
extern ObjectKindHandler WaveEnemyKindTable[kWaveEnemyKindCount];
extern ObjectKindHandler ProjectileKindTable[kProjectileKindCount];
extern ObjectKindHandler PropKindTable[kPropKindCount];
extern PartKindHandler PartKindTable[kPartKindCount];
void NoHandler(int16_t slot);
void NoPartHandler(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// Per-frame counters of the wave spawners (by wave kind) and of the bomb generator.
constexpr int kWaveKindCount = 12;
constexpr int kGeneratorKindCount = 7;
extern int16_t WaveAliveCount[kWaveKindCount];
extern int16_t WaveCooldown[kWaveKindCount];
extern int16_t GeneratorCount[kGeneratorKindCount];
extern int16_t GeneratorCycle[kGeneratorKindCount];
extern int16_t GeneratorFired[kGeneratorKindCount];

// The boss block: how a boss tells the rest of the game that its fight has started or ended.
constexpr int kBossGaugeCount = 3;
extern uint8_t BossEngaged;
extern int16_t BossState;  // 0 before the fight, 1 during it, -1 once beaten
extern int32_t BossGaugeMax[kBossGaugeCount];
extern int32_t BossGaugeValue[kBossGaugeCount];
extern uint8_t StageCleared;
extern int16_t ScreenFlashLevel;  // white flash over the play field, 0-255

// Creating objects: find a free slot first, then initialise it; -1 means the table is full.
int32_t FindFreeObjectSlot(ObjectRecord* table, int16_t count);
void InitObject(ObjectRecord* table, int16_t slot, int16_t kind);
void InitObjectAtCell(ObjectRecord* table, int16_t slot, int16_t kind, int32_t column, int32_t row);
void InitObjectAt(ObjectRecord* table, int16_t slot, int16_t kind, double x, double y);
void FaceObjectTowardPlayer(ObjectRecord* table, int16_t slot);

// The spawners of the map object codes, by code range: placed enemies (codes 1-23), wave
// generators (65-96), the bomb generator (129) and props (225-230). Side is 0 for placement at the
// stage's start, 1 and 2 for the columns left and right of the view, 3 and 4 for the rows above and below.
constexpr int kMapSpawnCount = 23;
constexpr int kWaveSpawnCount = 32;
constexpr int kGeneratorSpawnCount = 1;
constexpr int kPropSpawnCount = 6;
using MapSpawnHandler = void (*)(int32_t column, int32_t row);
using EdgeSpawnHandler = void (*)(int32_t column, int32_t row, uint16_t side);
extern MapSpawnHandler MapSpawnTable[kMapSpawnCount];
extern EdgeSpawnHandler WaveSpawnTable[kWaveSpawnCount];
extern EdgeSpawnHandler GeneratorSpawnTable[kGeneratorSpawnCount];
extern MapSpawnHandler PropSpawnTable[kPropSpawnCount];

// Runs one map object code: a spawner above, or for codes 193-223 a crate or floor hazard of the
// item pools; a code of no range does nothing.
void DispatchMapObjectCode(int16_t code, int32_t column, int32_t row, uint16_t side);
void SpawnPlacedMapObjects();
void SpawnEdgeMapObjects();

// The object step of a play frame.
void UpdateObjectTable(ObjectRecord* table, int16_t tableNumber, int16_t count);
void RunObjectStep();
