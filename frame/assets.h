// The resident pictures, kept from the start-up frame to exit, and the loaded flag of every
// scene set. A handle of 0 names nothing loaded, -1 a failed load; both draw as nothing.
#pragma once
#include <cstdint>

// Enemy bullets by bullet kind, and effects by effect kind: [row][frame].
constexpr int kBulletImageRows = 26;
constexpr int kBulletImageFrames = 12;
extern int32_t BulletImageTable[kBulletImageRows][kBulletImageFrames];
constexpr int kEffectImageRows = 30;
constexpr int kEffectImageFrames = 12;
extern int32_t EffectImageTable[kEffectImageRows][kEffectImageFrames];

// The craft's shots by shot kind, power level and frame.
constexpr int kPlayerShotKinds = 6;
constexpr int kPlayerShotLevels = 5;
constexpr int kPlayerShotFrames = 16;
extern int32_t PlayerShotImageTable[kPlayerShotKinds][kPlayerShotLevels][kPlayerShotFrames];

// The craft: body rows, weapon rows, the wheel.
constexpr int kPlayerBodyRows = 7;
constexpr int kPlayerWeaponRows = 5;
constexpr int kPlayerCraftFrames = 5;
extern int32_t PlayerBodyImageTable[kPlayerBodyRows][kPlayerCraftFrames];
extern int32_t PlayerWeaponImageTable[kPlayerWeaponRows][kPlayerCraftFrames];
extern int32_t PlayerWheelImage;

// Object bodies and parts by kind; the higher rows (and every prop row) belong to the stage set.
constexpr int kObjectImageFrames = 16;
constexpr int kEnemyImageRows = 23;
constexpr int kWaveEnemyImageRows = 12;
constexpr int kProjectileImageRows = 7;
constexpr int kPropImageRows = 6;
constexpr int kPartImageRows = 42;
extern int32_t EnemyImageTable[kEnemyImageRows][kObjectImageFrames];
extern int32_t WaveEnemyImageTable[kWaveEnemyImageRows][kObjectImageFrames];
extern int32_t ProjectileImageTable[kProjectileImageRows][kObjectImageFrames];
extern int32_t PropImageTable[kPropImageRows][kObjectImageFrames];
extern int32_t PartImageTable[kPartImageRows][kObjectImageFrames];
// Sheet of the common part rows, kept loaded because they are cut from it.
extern int32_t EnemyPartsSheet;

// Crates, items and pop-up labels; the item pictures are cut from ItemSheet.
constexpr int kCrateImageCount = 4;
constexpr int kItemImageRows = 7;
constexpr int kItemImageFrames = 4;
constexpr int kPopupImageCount = 25;
extern int32_t ItemSheet;
extern int32_t CrateImageTable[kCrateImageCount];
extern int32_t ItemImageTable[kItemImageRows][kItemImageFrames];
extern int32_t PopupImageTable[kPopupImageCount];

// The head-up board.
constexpr int kBoardOrnamentCount = 8;
constexpr int kPowerPipCount = 25;
constexpr int kWeaponFrameCount = 5;
constexpr int kLifeBarCount = 5;
extern int32_t BoardImage;
extern int32_t BoardOrnamentImages[kBoardOrnamentCount];
extern int32_t PowerPipImages[kPowerPipCount];
extern int32_t WeaponFrameImages[kWeaponFrameCount];
extern int32_t LifeBarImages[kLifeBarCount];
extern int32_t BossGaugeImage;
extern int32_t BossGaugeFrameImage;

// The bitmap font, one glyph per character code.
constexpr int kFontGlyphCount = 96;
extern int32_t FontGlyphs[kFontGlyphCount];

// 1 while the scene set of that name is loaded.
extern uint8_t TitleSetLoaded;
extern uint8_t OpeningSetLoaded;
extern uint8_t EndingSetLoaded;
extern uint8_t DemoSetLoaded;
extern uint8_t BoardSetLoaded;
extern uint8_t StageSetLoaded;
extern uint8_t ResultSetLoaded;
extern uint8_t GameOverSetLoaded;

// The resident set with the sound effects, once at start-up; every resident picture at exit.
void LoadCommonAssets();
void FreeAllAssets();
