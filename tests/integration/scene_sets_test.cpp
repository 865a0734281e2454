// The scene and stage picture sets on the real backend with the generated data, and the
// generated pictures as SDL reads them.
#include "frame/scene_sets.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "field/player_state.h"
#include "frame/assets.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "platform/common/picture_handles.h"
#include "platform/draw.h"
#include "platform/picture.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/window.h"
#include "tests/support/work_folder.h"
#include "tools/toolkit/placeholder_art.h"

namespace {

struct Entries {
    int32_t* first;
    int count;
};

// Every table a scene or stage set writes to.
std::vector<Entries> SetTables() {
    std::vector<Entries> tables = {
        {&ScenePicture, 1},         {SceneImageSlots, kSceneImageSlotCount},
        {CaptionImages, kCaptionImageCount}, {WeaponIconImages, kWeaponIconCount},
        {WeaponPanelImages, kWeaponPanelCount}, {WeaponFaceImages, kWeaponFaceCount},
        {&DemoBackground, 1},       {&SpeechFrameImage, 1},
        {SpeechMarkImages, kSpeechMarkCount}, {BgFarChips, kBgChipCount},
        {BgNearChips, kBgChipCount}, {TerrainChips, kMapChipCount},
        {ForegroundChips, kMapChipCount}, {&StagePartsSheet, 1},
    };
    for (int row = 10; row <= 22; ++row) tables.push_back({EnemyImageTable[row], kObjectImageFrames});
    for (int row = 10; row <= 11; ++row) tables.push_back({WaveEnemyImageTable[row], kObjectImageFrames});
    for (int row = 0; row < kPropImageRows; ++row) tables.push_back({PropImageTable[row], kObjectImageFrames});
    for (int row = 20; row <= 41; ++row) tables.push_back({PartImageTable[row], kObjectImageFrames});
    return tables;
}

int CountEntries(bool (*match)(int32_t)) {
    int n = 0;
    for (const Entries& t : SetTables())
        for (int i = 0; i < t.count; ++i) n += match(t.first[i]);
    return n;
}

struct Set {
    std::string name;
    void (*load)();
    void (*free)();
};

class SceneSetsOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChangeWindowMode(1);
        ASSERT_EQ(InitLibrary(), 0) << SDL_GetError();
        SetColorKey(255, 0, 255);
        ASSERT_EQ(ClearDrawTarget(), 0);
    }
    void TearDown() override { EndLibrary(); }

    static void FillScreen(uint8_t r, uint8_t g, uint8_t b) {
        uint32_t* frame = sdl_backend::FramePixels();
        const uint32_t p = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
        for (int i = 0; i < sdl_backend::kScreenWidth * sdl_backend::kScreenHeight; ++i) frame[i] = p;
    }
    static Colour Pixel(int x, int y) {
        const uint32_t p = sdl_backend::FramePixels()[y * sdl_backend::kScreenWidth + x];
        return {static_cast<uint8_t>((p >> 16) & 255), static_cast<uint8_t>((p >> 8) & 255), static_cast<uint8_t>(p & 255)};
    }

    WorkFolder folder_{true};
};

// Loaded from the generated files, every entry of every set names a picture, and freeing the
// set lets go of every one of them (also those of pictures loaded twice or cut from sheets).
TEST_F(SceneSetsOnScreenTest, EverySetLoadsWithoutAGapAndFreesBackToNothing) {
    std::vector<Set> sets = {
        {"title", LoadTitleAssets, FreeTitleAssets},
        {"board", LoadBoardAssets, FreeBoardAssets},
        {"opening", LoadOpeningAssets, FreeOpeningAssets},
        {"ending", LoadEndingAssets, FreeEndingAssets},
        {"story demo", [] { StageNumber = 6; LoadDemoAssets(); }, FreeDemoAssets},
        {"closing story demo", [] { StageNumber = 7; LoadDemoAssets(); }, FreeDemoAssets},
        {"result", LoadResultAssets, FreeResultAssets},
        {"all clear", [] { SceneId = 1001; LoadGameOverAssets(); }, FreeGameOverAssets},
    };
    for (int16_t unit = 0; unit < 5; ++unit)
        sets.push_back({"game over, unit " + std::to_string(unit), nullptr, FreeGameOverAssets});
    for (int16_t stage = 1; stage <= 6; ++stage)
        sets.push_back({"stage " + std::to_string(stage), nullptr, FreeStageAssets});

    int16_t unit = 0, stage = 0;
    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        if (set.load) {
            set.load();
        } else if (set.free == FreeGameOverAssets) {
            SceneId = 1000;
            LastWeapon = unit++;
            LoadGameOverAssets();
        } else {
            LoadStageAssets(++stage);
            StageSetLoaded = 1;
        }
        const int pictures = CountEntries([](int32_t h) { return h > 0; });
        EXPECT_GT(pictures, 0);
        EXPECT_EQ(CountEntries([](int32_t h) { return h == -1; }), 0);
        EXPECT_EQ(picture_handles::LiveHandleCount(), pictures);
        SceneId = 2000;
        set.free();
        EXPECT_EQ(CountEntries([](int32_t h) { return h != 0; }), 0);
        EXPECT_EQ(picture_handles::LiveHandleCount(), 0);
    }
}

// The start-up pictures and sounds come from the generated files too: every entry the resident
// set fills names a picture (a misnamed file or a sheet smaller than its grid leaves -1).
TEST_F(SceneSetsOnScreenTest, ResidentSetLoadsWithoutAGapFromTheGeneratedData) {
    LoadCommonAssets();
    std::vector<Entries> tables = {
        {&BulletImageTable[0][0], kBulletImageRows * kBulletImageFrames},
        {&EffectImageTable[0][0], kEffectImageRows * kEffectImageFrames},
        {&PlayerShotImageTable[0][0][0], kPlayerShotKinds * kPlayerShotLevels * kPlayerShotFrames},
        {&PlayerBodyImageTable[0][0], kPlayerBodyRows * kPlayerCraftFrames},
        {&PlayerWeaponImageTable[0][0], kPlayerWeaponRows * kPlayerCraftFrames},
        {&PlayerWheelImage, 1},
        {&EnemyImageTable[0][0], kEnemyImageRows * kObjectImageFrames},
        {&WaveEnemyImageTable[0][0], kWaveEnemyImageRows * kObjectImageFrames},
        {&ProjectileImageTable[0][0], kProjectileImageRows * kObjectImageFrames},
        {&PartImageTable[0][0], kPartImageRows * kObjectImageFrames},
        {&EnemyPartsSheet, 1},
        {&ItemSheet, 1},
        {CrateImageTable, kCrateImageCount},
        {&ItemImageTable[0][0], kItemImageRows * kItemImageFrames},
        {PopupImageTable, kPopupImageCount},
        {&BoardImage, 1},
        {BoardOrnamentImages, kBoardOrnamentCount},
        {PowerPipImages, kPowerPipCount},
        {WeaponFrameImages, kWeaponFrameCount},
        {LifeBarImages, kLifeBarCount},
        {&BossGaugeImage, 1},
        {&BossGaugeFrameImage, 1},
        {FontGlyphs, kFontGlyphCount},
    };
    int pictures = 0;
    for (const Entries& t : tables)
        for (int i = 0; i < t.count; ++i) {
            EXPECT_NE(t.first[i], -1) << "entry " << i << " of a table of " << t.count;
            pictures += t.first[i] > 0;
        }
    EXPECT_EQ(picture_handles::LiveHandleCount(), pictures);
    for (int i = 0; i < kSoundEffectCount; ++i) EXPECT_GT(SeHandle[i], 0) << "sound " << i;
    FreeAllAssets();
    EXPECT_EQ(picture_handles::LiveHandleCount(), 0);
}

// The generated pictures are see-through where they are magenta, in BMP and PNG alike, and only
// when drawn with the transparent flag.
TEST_F(SceneSetsOnScreenTest, GeneratedPicturesAreTransparentWhereMagenta) {
    LoadTitleAssets();
    const int32_t cursor = WeaponIconImages[5];  // a frame around an empty middle
    const int32_t face = WeaponFaceImages[0];    // a portrait on an open ground
    FillScreen(0, 0, 0);
    DrawImage(0, 0, cursor, 1);
    DrawImage(200, 0, face, 1);
    EXPECT_EQ(Pixel(61, 147), kBlack);
    EXPECT_EQ(Pixel(1, 1), (Colour{250, 220, 60}));
    EXPECT_EQ(Pixel(201, 1), kBlack);
    DrawImage(0, 0, cursor, 0);
    EXPECT_EQ(Pixel(61, 147), kMagenta);
    FreeTitleAssets();
}

// The generator's run-length coded BMPs, read back by SDL: long runs, single pixels, and more
// colours than a palette holds.
TEST(GeneratedBmpTest, SdlReadsBackEveryPixel) {
    Canvas canvas(300, 40, kMagenta);
    canvas.Fill(0, 0, 300, 10, {10, 20, 30});  // runs longer than 255
    for (int i = 0; i < 300; ++i) canvas.Fill(i, 10 + i % 20, 1, 1, HsvColour(i, 200, 100 + i % 150));
    canvas.OutlinedText(3, 31, "TOLVARIN 0123", 1, kWhite, kBlack);
    std::vector<uint8_t> bytes = canvas.EncodeBmp();
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    ASSERT_EQ(rgb->w, 300);
    ASSERT_EQ(rgb->h, 40);
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
            wrong += !(Colour{p[0], p[1], p[2]} == canvas.At(x, y));
        }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
}

// The whole program on the generated data: it starts, loads, runs its scenes and ends cleanly.
TEST(GeneratedDataProgramTest, RunsOnTheGeneratedDataUntilClosed) {
    WorkFolder folder(/*withData=*/true);
    const char* binary = std::getenv("TOLVARIN_BINARY");
    pid_t pid = fork();
    if (pid == 0) {
        execl(binary, binary, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    ASSERT_EQ(kill(pid, SIGTERM), 0);  // SDL turns it into a close request
    int status = -1;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until && waitpid(pid, &status, WNOHANG) != pid)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
