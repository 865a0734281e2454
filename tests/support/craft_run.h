// A run and a stage set up in a few lines for tests of the craft, the camera and the world drawing,
// with the controls scripted frame by frame as the pad would leave the hold counts. Header-only:
// the support library is linked after the game, so its own objects could not call into it.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "field/player.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "platform/fake/fake_platform.h"

// Fresh platform and angle tables, a new run carrying the units of ownedMask (bit i for unit i;
// unit 0 is always carried) at full life, and stage `stage` set up as scene 99 leaves it, except
// for the map, which the test builds.
inline void StartCraftRun(uint8_t ownedMask = 0, int16_t stage = 1) {
    fake::Reset();
    BuildTrigTables();
    // The fixed direction bits and the default pad buttons of SHOT, JUMP, WEAPON CHANGE, SCREEN SHOT.
    const int32_t bits[kActionCount] = {1, 3, 2, 0, 4, 5, 6, 7};
    for (int a = 0; a < kActionCount; ++a) ButtonOfAction[a] = bits[a];
    std::memset(ButtonCount, 0, sizeof ButtonCount);

    ResetForNewGame();
    PlayerStateRecord& p = PlayerState;
    std::memset(p.weaponOwned, 0, sizeof p.weaponOwned);
    p.weaponOwned[0] = 1;
    p.totalMaxLife = p.weaponMaxLife[0];
    for (int i = 1; i < kWeaponUnitCount; ++i) {
        if ((ownedMask >> i & 1) == 0) continue;
        p.weaponOwned[i] = 1;
        p.weaponLife[i] = p.weaponMaxLife[i];
        p.totalMaxLife = static_cast<int16_t>(p.totalMaxLife + p.weaponMaxLife[i]);
    }
    StageNumber = stage;
    InitStage(stage);
}

// The camera and event settings as a map without any of their markers leaves them.
inline void ClearMapMarkers() {
    MapFloorY[0] = MapFloorY[1] = -1;
    for (int k = 0; k < kCameraZoneCount; ++k) {
        CameraZoneStartX[k] = CameraZoneEndX[k] = CameraZoneFloorY[k] = -1;
        CameraZoneFloorOffset[k] = 0;
    }
    CameraHoldX = CameraHoldY = -1;
    CameraHoldStops[0] = CameraHoldStops[1] = -1;
    CannonWallSunkFlag = 0;
    LeftLockX = RightLockX = -1;
    LeftLockEngaged = RightLockEngaged = 0;
    WarpActive = 0;
    CameraLeadX = CameraLeadY = 0;
}

// The actions (kActionLeft ...) held this frame: their counts rise by one, every other count drops to 0.
inline void HoldActions(std::initializer_list<int> actions) {
    int32_t next[kPadBitCount] = {};
    for (int a : actions) {
        int32_t bit = ButtonOfAction[a];
        next[bit] = ButtonCount[bit] + 1;
    }
    std::memcpy(ButtonCount, next, sizeof ButtonCount);
}

// One play frame of the craft alone: clears the frame's sound requests and their cooldowns,
// runs UpdatePlayer and counts the stage frame on, as the play scene does.
inline void CraftFrame(std::initializer_list<int> held = {}) {
    HoldActions(held);
    std::memset(SeRequest, 0, sizeof SeRequest);
    std::memset(SeCooldown, 0, sizeof SeCooldown);
    UpdatePlayer();
    StageFrame = StageFrame + 1;
}

// The sound effects requested in the last CraftFrame.
inline std::vector<int> RequestedSounds() {
    std::vector<int> sounds;
    for (int i = 0; i < kSoundEffectCount; ++i)
        if (SeRequest[i]) sounds.push_back(i);
    return sounds;
}

// Live effects of one kind in the effect pool.
inline int CountEffects(int kind) {
    int n = 0;
    for (const EffectRecord& e : EffectTable)
        if (e.state != 0 && e.kind == kind) ++n;
    return n;
}
