// The picture sets of each scene and of the stage being played, loaded and freed in pairs.
#pragma once
#include <cstdint>

// Tables the scene sets share; the scene flow lets only one set use a table at a time.
constexpr int kSceneImageSlotCount = 56;
constexpr int kSceneImageRowLength = 8;
constexpr int kCaptionImageCount = 13;
constexpr int kWeaponIconCount = 6;
constexpr int kWeaponPanelCount = 34;
constexpr int kWeaponFaceCount = 6;
extern int32_t ScenePicture;
extern int32_t SceneImageSlots[kSceneImageSlotCount];
extern int32_t CaptionImages[kCaptionImageCount];
extern int32_t WeaponIconImages[kWeaponIconCount];
extern int32_t WeaponPanelImages[kWeaponPanelCount];
extern int32_t WeaponFaceImages[kWeaponFaceCount];

// The story demo's own pictures.
constexpr int kSpeechMarkCount = 3;
extern int32_t DemoBackground;
extern int32_t SpeechFrameImage;
extern int32_t SpeechMarkImages[kSpeechMarkCount];

// The open scene script; 0 when it could not be opened.
extern int32_t ScriptFile;

// The stage's background and map chips, and the sheet its part pictures are cut from.
constexpr int kBgChipCount = 144;
constexpr int kMapChipCount = 256;
extern int32_t BgFarChips[kBgChipCount];
extern int32_t BgNearChips[kBgChipCount];
extern int32_t TerrainChips[kMapChipCount];
extern int32_t ForegroundChips[kMapChipCount];
extern int32_t StagePartsSheet;

// Each free routine acts only while its set is loaded; no load routine tests it.
void LoadTitleAssets();
void FreeTitleAssets();
void LoadBoardAssets();
void FreeBoardAssets();
void LoadOpeningAssets();
void FreeOpeningAssets();
void LoadEndingAssets();
void FreeEndingAssets();
void LoadDemoAssets();
void FreeDemoAssets();
void LoadStageAssets(int16_t stage);
// Also empties the stage map.
void FreeStageAssets();
void LoadResultAssets();
void FreeResultAssets();
void LoadGameOverAssets();
void FreeGameOverAssets();
