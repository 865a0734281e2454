#pragma once
#include <cstdint>

// A crate standing on the ground; player shots break it and it releases one item.
struct ItemCarrierRecord {
    int32_t state;         // 0 free, 1 placed, 2 standing, 3 broken
    int32_t frameCounter;
    int32_t kind;          // the item kind it releases
    double x;
    double y;
    int32_t life;
    int32_t frame;
    int16_t hitRadius;
    int16_t viewMarginX;
    int16_t viewMarginY;
    double groundHeight;   // from its centre down to the ground
};

// A pick-up (0 small repair, 1 time +900, 2 power, 3 big repair, 4 time +1800) or a floor hazard (5, 6).
struct ItemRecord {
    int32_t state;         // 0 free, 1 spawned, 2 live, 3 collected or spent
    int32_t frameCounter;
    int32_t kind;
    double x;
    double y;
    double vy;
    int16_t frame;
    int16_t halfWidth;
    int16_t viewMarginX;
    int16_t viewMarginY;
    double halfHeight;
    int16_t landed;
    double startY;
};

// A short picture label: full-target bonus, danger, time gained, unit lost or started.
struct PopupLabelRecord {
    int32_t state;         // 0 free, 1 shown, 2 live
    int32_t frameCounter;
    int32_t kind;
    double x;
    double y;
    int16_t viewMarginX;
    int16_t viewMarginY;
    int16_t blink;         // 1 hidden this frame
};

// The three pools, emptied at every stage start.
constexpr int kItemCarrierCount = 32;
constexpr int kItemCount = 128;
constexpr int kPopupLabelCount = 8;
extern ItemCarrierRecord ItemCarrierTable[kItemCarrierCount];
extern ItemRecord ItemTable[kItemCount];
extern PopupLabelRecord PopupLabelTable[kPopupLabelCount];

// First free slot of a pool, or -1 when it is full.
int16_t FindFreeCrate();
int16_t FindFreeItem();
int16_t FindFreePopup();

// Spawning; a full pool spawns nothing.
void SpawnItem(int16_t kind, double x, double y);
void SpawnCrateOrHazardAtCell(int16_t kind, int32_t column, int32_t row);
void ShowPopup(int16_t kind, double x, double y);

// Shares a repair among the living units; answers the bonus label's kind at full life, else -1.
int16_t ApplyHeal(int16_t index, int16_t amount);

// The per-frame update of all three pools, and their per-record steps.
void UpdateItems();
void UpdateCrate(int16_t slot);
void UpdateItem(int16_t slot);
void UpdatePopup(int16_t slot);

void DrawItems();
void DrawPopupLabels();
