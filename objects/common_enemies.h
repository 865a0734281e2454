// The common placed enemies that a map may put into any stage, the handlers of EnemyTable kinds 0
// to 8. Each takes its slot in EnemyTable, sets itself up when it sees state 1 and runs its death
// when it sees state 3.
#pragma once
#include <cstdint>

// Kind 0: a gun emplacement on the ground firing aimed bursts; it leaves a wreck.
void UpdateGunEmplacement(int16_t slot);
// Kind 1: a battery of three cannons lobbing shells in turn; it leaves a wreck.
void UpdateCannonBattery(int16_t slot);
// Kind 2: a heavy tank that keeps its distance from the craft, with a twin gun and a shell cannon.
void UpdateBigTank(int16_t slot);
// Kind 6: a gun under a ceiling turning through its eight positions and firing downward.
void UpdateDownwardGun(int16_t slot);
// Kind 7: a gunship crossing the view leftward; in stage 1 a bomber.
void UpdateGunship(int16_t slot);
// Kind 8: a pillbox that opens when the craft comes near, then fires level bursts.
void UpdatePillbox(int16_t slot);
