// The map codes of stage 4's own enemies.
#include "objects/object_record.h"
#include "stages/stage4/stage4.h"

namespace {

// The launcher hatch keeps the facing InitObject leaves.
constexpr int32_t kDefaultFacing = -1;

// Takes the first free enemy slot; with the table full, the enemy is simply not spawned. The
// facing is written after InitObjectAtCell so that it replaces the one left there, and a negative
// value skips that write.
void SpawnAtCell(int16_t kind, int32_t column, int32_t row, int32_t facing) {
    int32_t slot = FindFreeObjectSlot(EnemyTable, kEnemyTableCount);
    if (slot < 0) return;
    InitObjectAtCell(EnemyTable, static_cast<int16_t>(slot), kind, column, row);
    if (facing >= 0) EnemyTable[slot].facing = facing;
}

}  // namespace

void SpawnStage4Kind12(int32_t column, int32_t row) { SpawnAtCell(12, column, row, 0); }
void SpawnStage4Kind13(int32_t column, int32_t row) { SpawnAtCell(13, column, row, 0); }
void SpawnStage4Kind15(int32_t column, int32_t row) { SpawnAtCell(15, column, row, kDefaultFacing); }
// Left and Right place the same kind 16 and differ just in the facing they store, 0 or 1.
void SpawnStage4Kind16Left(int32_t column, int32_t row) { SpawnAtCell(16, column, row, 0); }
void SpawnStage4Kind16Right(int32_t column, int32_t row) { SpawnAtCell(16, column, row, 1); }
void SpawnStage4Kind18(int32_t column, int32_t row) { SpawnAtCell(18, column, row, 0); }
void SpawnStage4Kind19(int32_t column, int32_t row) { SpawnAtCell(19, column, row, 0); }
