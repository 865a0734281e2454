#include "field/items.h"

ItemCarrierRecord ItemCarrierTable[kItemCarrierCount];
ItemRecord ItemTable[kItemCount];
PopupLabelRecord PopupLabelTable[kPopupLabelCount];

int16_t FindFreeCrate() {
    // Stand-in until this lands.
    return -1;
}

int16_t FindFreeItem() {
    // Stand-in until this lands.
    return -1;
}

int16_t FindFreePopup() {
    for (int16_t i = 0; i < kPopupLabelCount; ++i)
        if (PopupLabelTable[i].state == 0) return i;
    return -1;
}

void SpawnItem(int16_t kind, double x, double y) {
    // Stand-in until this lands.
    (void)kind;
    (void)x;
    (void)y;
}

void SpawnCrateOrHazardAtCell(int16_t kind, int32_t column, int32_t row) {
    // Stand-in until this lands.
    (void)kind;
    (void)column;
    (void)row;
}

// A negative kind is how callers say "no label"; a ninth label while eight show is dropped.
void ShowPopup(int16_t kind, double x, double y) {
    if (kind < 0) return;
    int16_t slot = FindFreePopup();
    if (slot < 0) return;
    PopupLabelRecord& label = PopupLabelTable[slot];
    label.state = 1;
    label.frameCounter = 0;
    label.kind = kind;
    label.x = x;
    label.y = y;
}

int16_t ApplyHeal(int16_t index, int16_t amount) {
    // Stand-in until this lands.
    (void)index;
    (void)amount;
    return -1;
}

void UpdateItems() {
    // Stand-in until this lands.
}

void UpdateCrate(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void UpdateItem(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void UpdatePopup(int16_t slot) {
    // Stand-in until this lands.
    (void)slot;
}

void DrawItems() {
    // Stand-in until this lands.
}

void DrawPopupLabels() {
    // Stand-in until this lands.
}
