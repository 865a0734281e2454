// The two-legged walker of stages 2 and 6: an anchor that walks and dies, and five pieces in a
// block of EnemyTable slots (turret A, leg A, core, leg B, turret B), with the lower legs, feet,
// cannons and target markers they carry. Stage 2's walker is the stage's boss; stage 6 sends
// smaller ones as mid-bosses. What differs between the two is a WalkerConfig, passed by the
// stage's own thin handlers; the legs and every part kind are the same handlers in both stages.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

struct WalkerConfig {
    // Answers one past the last slot of the anchor's piece block (the pieces take end-5 .. end-1).
    // Stage 2's block is fixed at 79-83; stage 6 reserves a block per walker.
    int16_t (*pieceBlockEnd)();
    // Horizontal margin of the anchor's in-view test; the vertical one is 600 in both stages.
    int16_t viewMarginX;
    // Stop-marker pair the anchor never walks across.
    int16_t stopPair;
    // Whether the walker, once in view, holds the boss block (BossEngaged and BossState 1).
    bool holdsBossBlock;
    // The core's life, and whether it shows on the boss gauge (BossGaugeMax/Value[0]).
    int32_t coreLife;
    bool coreOnGauge;
    // Turret A's charge moments: frameCounter % interval(300) == interval(offset) for each offset.
    int16_t (*turretAInterval)(int16_t n);
    int16_t turretAOffsets[3];
    // The part kind of turret B's two target markers.
    int16_t markerPartKind;
    // Called as the death begins (anchor state 3) and as it ends (anchor frameCounter 999, after
    // the 60-frame shake every walker makes); either may be null.
    void (*onDeathStart)();
    void (*onDeathEnd)();
};

// The stage handlers call these with their stage's configuration.
void RunWalkerFrame(int16_t slot, const WalkerConfig& config);
void RunWalkerCore(int16_t slot, const WalkerConfig& config);
void RunWalkerTurretA(int16_t slot, const WalkerConfig& config);
void RunWalkerTurretB(int16_t slot, const WalkerConfig& config);

// Shared by both stages as they stand.
void UpdateStage26WalkerLegA(int16_t slot);
void UpdateStage26WalkerLegB(int16_t slot);
void UpdateStage26LowerLegPartA(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage26LowerLegPartB(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage26FootPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage26ChargeCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage26ShellCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage26TargetMarkerPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// Piece offsets inside a block, from its first slot (end - 5).
constexpr int16_t kWalkerTurretA = 0;
constexpr int16_t kWalkerLegA = 1;
constexpr int16_t kWalkerCore = 2;
constexpr int16_t kWalkerLegB = 3;
constexpr int16_t kWalkerTurretB = 4;
constexpr int16_t kWalkerPieceCount = 5;

// The anchor keeps its block's end in childSlotBase; pieces find their anchor through ownerSlot.
// A piece whose ownerSlot lies outside the table answers nullptr and frees itself.
ObjectRecord* WalkerOwner(int16_t slot);
ObjectRecord& WalkerPiece(const ObjectRecord& anchor, int16_t piece);
// The anchor lies within its widened view (its own margins), so the pieces place themselves.
bool WalkerOwnerInView(const ObjectRecord& anchor);
// x = anchor x + own link offset + share × the anchor's link offset, likewise y.
void PlaceWalkerPiece(ObjectRecord& piece, const ObjectRecord& anchor, double share);
