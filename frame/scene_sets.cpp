#include "frame/scene_sets.h"

int32_t ScenePicture = 0;
int32_t SceneImageSlots[kSceneImageSlotCount] = {};
int32_t CaptionImages[kCaptionImageCount] = {};
int32_t WeaponIconImages[kWeaponIconCount] = {};
int32_t WeaponPanelImages[kWeaponPanelCount] = {};
int32_t WeaponFaceImages[kWeaponFaceCount] = {};

int32_t DemoBackground = 0;
int32_t SpeechFrameImage = 0;
int32_t SpeechMarkImages[kSpeechMarkCount] = {};

int32_t ScriptFile = 0;

int32_t BgFarChips[kBgChipCount] = {};
int32_t BgNearChips[kBgChipCount] = {};
int32_t TerrainChips[kMapChipCount] = {};
int32_t ForegroundChips[kMapChipCount] = {};
int32_t StagePartsSheet = 0;

void LoadTitleAssets() {
    // Stand-in until this lands.
}

void FreeTitleAssets() {
    // Stand-in until this lands.
}

void LoadBoardAssets() {
    // Stand-in until this lands.
}

void FreeBoardAssets() {
    // Stand-in until this lands.
}

void LoadOpeningAssets() {
    // Stand-in until this lands.
}

void FreeOpeningAssets() {
    // Stand-in until this lands.
}

void LoadEndingAssets() {
    // Stand-in until this lands.
}

void FreeEndingAssets() {
    // Stand-in until this lands.
}

void LoadDemoAssets() {
    // Stand-in until this lands.
}

void FreeDemoAssets() {
    // Stand-in until this lands.
}

void LoadStageAssets(int16_t) {
    // Stand-in until this lands.
}

void FreeStageAssets() {
    // Stand-in until this lands.
}

void LoadResultAssets() {
    // Stand-in until this lands.
}

void FreeResultAssets() {
    // Stand-in until this lands.
}

void LoadGameOverAssets() {
    // Stand-in until this lands.
}

void FreeGameOverAssets() {
    // Stand-in until this lands.
}
