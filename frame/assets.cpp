#include "frame/assets.h"

int32_t BulletImageTable[kBulletImageRows][kBulletImageFrames] = {};
int32_t EffectImageTable[kEffectImageRows][kEffectImageFrames] = {};
int32_t PlayerShotImageTable[kPlayerShotKinds][kPlayerShotLevels][kPlayerShotFrames] = {};
int32_t PlayerBodyImageTable[kPlayerBodyRows][kPlayerCraftFrames] = {};
int32_t PlayerWeaponImageTable[kPlayerWeaponRows][kPlayerCraftFrames] = {};
int32_t PlayerWheelImage = 0;

int32_t EnemyImageTable[kEnemyImageRows][kObjectImageFrames] = {};
int32_t WaveEnemyImageTable[kWaveEnemyImageRows][kObjectImageFrames] = {};
int32_t ProjectileImageTable[kProjectileImageRows][kObjectImageFrames] = {};
int32_t PropImageTable[kPropImageRows][kObjectImageFrames] = {};
int32_t PartImageTable[kPartImageRows][kObjectImageFrames] = {};
int32_t EnemyPartsSheet = 0;

int32_t ItemSheet = 0;
int32_t CrateImageTable[kCrateImageCount] = {};
int32_t ItemImageTable[kItemImageRows][kItemImageFrames] = {};
int32_t PopupImageTable[kPopupImageCount] = {};

int32_t BoardImage = 0;
int32_t BoardOrnamentImages[kBoardOrnamentCount] = {};
int32_t PowerPipImages[kPowerPipCount] = {};
int32_t WeaponFrameImages[kWeaponFrameCount] = {};
int32_t LifeBarImages[kLifeBarCount] = {};
int32_t BossGaugeImage = 0;
int32_t BossGaugeFrameImage = 0;

int32_t FontGlyphs[kFontGlyphCount] = {};

uint8_t TitleSetLoaded = 0;
uint8_t OpeningSetLoaded = 0;
uint8_t EndingSetLoaded = 0;
uint8_t DemoSetLoaded = 0;
uint8_t BoardSetLoaded = 0;
uint8_t StageSetLoaded = 0;
uint8_t ResultSetLoaded = 0;
uint8_t GameOverSetLoaded = 0;

void LoadCommonAssets() {
    // Stand-in until this lands.
}

void FreeAllAssets() {
    // Stand-in until this lands.
}
