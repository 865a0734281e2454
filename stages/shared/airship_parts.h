// What the airships of stages 2 and 6 share: the aimed guns, propellers and flames they carry,
// and the burning death that sinks the wreck and drops its items. Each airship has its own set-up
// and flight (states 1 and 2) and calls RunAirshipWreck for states 3 and 4.
#pragma once
#include <cstdint>

#include "objects/object_record.h"

void UpdateStage26AimedGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage26PropellerPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);
void UpdateStage26FlamePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index);

// One item the wreck leaves: its kind, at the point `along` pixels along the turned hull.
struct AirshipItem {
    int16_t kind;
    int16_t along;
};

// The wreck of an EnemyTable airship whose flames are partsB[firstFlame .. firstFlame+flameCount-1].
struct AirshipWreck {
    int16_t firstFlame;
    int16_t flameCount;
    const AirshipItem* items;
    int16_t itemCount;
};

// State 3 lights the flames; state 4 burns and sinks for 160 frames (the count starts at 1 on the
// frame after the kill), then five large explosions, the items and the white flash free it.
void RunAirshipWreck(int16_t slot, const AirshipWreck& wreck);
