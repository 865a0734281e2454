#pragma once
#include <cstdint>

// Flags and counters through which stage actors and the position events talk; see each for its reset.
extern uint8_t WallOpened;              // region A has been opened (map load: 0)
extern uint8_t MidBossDown;             // a structure of the stage is down (map load: 0)
extern uint8_t BossGateDestroyedFlag;   // releases the stage-1 boss (map load: 0)
extern int16_t StageProgressCounter;    // per-stage progress (stage start: 0)
extern int16_t StageWorkValue;          // stages 5 and 6 set it at stage start; others keep it
extern int16_t WaveSlowdownTimer;       // while above 0 waves come slower (stage start: 0)
extern int16_t Stage4Section;           // stage-4 route: 0 not yet, 1 upper, 2 lower (map load: 0)
extern int16_t BackgroundSet;           // background set drawn (stage start: 0)
extern uint8_t FarBackgroundScrolls;    // 0: the far background stands as a fixed grid (map load: 1)
extern uint8_t WarpActive;              // the warp shift applies in the next frame (map load: 0)

// Region changes: A removes the wall's shapes and foreground, B removes terrain chips only. Each sets
// its flag (WallOpened, MidBossDown) also on a map without that region, which then keeps every cell.
void OpenRegionA();
void ClearRegionB();

// The per-stage position events, last in the play frame's update.
void UpdateStageEvents(int16_t stage);

// The stage-4 warp: the view shifts first in the frame, then everything that follows the craft through WarpX/WarpY.
void ApplyWarpToScroll(int16_t stage);
double WarpX(double x);
double WarpY(double y);
// Whether WarpX and WarpY move anything this frame; while not, they answer what they are given.
bool WarpShifts();
