#include "frame/run_flow.h"

#include "field/player_state.h"
#include "frame/game_state.h"
#include "frame/replay.h"
#include "frame/replay_list.h"
#include "frame/scene_sets.h"
#include "frame/title_menu.h"

int16_t WeaponCombo = 0;
int16_t SaveReplayCursor = 0;

namespace {

constexpr int32_t kStageLoadScene = 99;

// Units 1 to 4 are bits 0 to 3 of a replay's first byte.
uint8_t UnitBit(int unit) { return static_cast<uint8_t>(1u << (unit - 1)); }

struct UnitPair {
    int first;
    int second;
};
// The order the story-demo scripts are numbered in.
constexpr UnitPair kCombos[] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};

int16_t ComboOfUnits() {
    const uint8_t* owned = PlayerState.weaponOwned;
    for (int16_t combo = 0; combo < static_cast<int16_t>(sizeof kCombos / sizeof kCombos[0]); ++combo) {
        if (owned[kCombos[combo].first] == 1 && owned[kCombos[combo].second] == 1) return combo;
    }
    return 0;
}

}  // namespace

void StartGame() {
    SceneId = kStageLoadScene;
    ClearReplayList();
    LoadBoardAssets();
    ReplayFrame = 1;

    PlayerStateRecord& p = PlayerState;
    const int16_t mode = GetPlayMode();
    if (mode == kPlayPractice) {
        StageNumber = PracticeStage;
    } else if (mode == kPlayStart) {
        uint8_t units = 0;
        for (int unit = 1; unit < kWeaponUnitCount; ++unit)
            if (p.weaponOwned[unit] == 1) units = static_cast<uint8_t>(units | UnitBit(unit));
        ReplayInput[0] = units;
        StageNumber = 1;
    } else if (mode == kPlayReplay) {
        // The replay has been read into ReplayInput already; its first byte says what it carried.
        for (int unit = 1; unit < kWeaponUnitCount; ++unit)
            p.weaponOwned[unit] = (ReplayInput[0] & UnitBit(unit)) != 0 ? 1 : 0;
        StageNumber = 1;
    }

    // Unit 0's life was set when the title was entered.
    int32_t totalMaxLife = p.weaponMaxLife[0];
    for (int unit = 1; unit < kWeaponUnitCount; ++unit) {
        if (p.weaponOwned[unit] != 1) continue;
        totalMaxLife += p.weaponMaxLife[unit];
        p.weaponLife[unit] = p.weaponMaxLife[unit];
    }
    p.totalMaxLife = static_cast<int16_t>(totalMaxLife);

    WeaponCombo = ComboOfUnits();
}
