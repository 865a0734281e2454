// The scene machine: which steps run in which scene, and the order of one play frame.
#include "field/items.h"
#include "field/player.h"
#include "field/player_shots.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "field/world_draw.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "frame/cutscenes.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/options.h"
#include "frame/random.h"
#include "frame/replay.h"
#include "frame/replay_list.h"
#include "frame/run_flow.h"
#include "frame/scene_sets.h"
#include "frame/sound.h"
#include "frame/story_demo.h"
#include "frame/title_menu.h"
#include "objects/collisions.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"

namespace {
// Frames of the stage title card, in which nothing but drawing, music and the counters run.
constexpr int32_t kTitleCardFrames = 160;
// Frames after the craft's death or the stage's clearing before the scene moves on.
constexpr int32_t kEndDelayFrames = 160;
}  // namespace

// Moves the world before drawing it, so the picture shows this frame's positions, and settles the
// stage's end last. During the title card the world steps are skipped, but TimeLeft already runs
// down.
void RunPlayFrame() {
    ReplayControls();
    if (StageFrame >= kTitleCardFrames) {
        // Taken before the world steps, so the explosion appears only on the frame in which life
        // falls from above 0 to 0 or less, not again during the delay that follows.
        int16_t lifeBefore = TotalLife();
        ApplyWarpToScroll(StageNumber);
        UpdatePlayer();
        RunPlayerShotStep();
        RunObjectStep();
        UpdateItems();
        RunEnemyBulletStep();
        RunEffectStep();
        UpdateCollisions();
        if (lifeBefore > 0 && TotalLife() <= 0) SpawnCraftExplosion(PlayerState.x, PlayerState.y);
        if (PlayerState.hurt > 0 && TotalLife() > 0 && StageFrame % 6 == 0) {
            int rotation = GameRand() % 1024;
            SpawnEffect(3, PlayerState.x, PlayerState.y, rotation, 0, 0.0);
        }
        UpdateStageEvents(StageNumber);
    }
    DrawGameScene();
    // BossState serves as the slot number. Calling this each frame does not restart the tune,
    // because PlayMusicSlot ignores the slot that is already current.
    PlayMusicSlot(BossState);
    StageFrame = StageFrame + 1;
    SceneFrame = SceneFrame + 1;
    // The clock stops once the stage is cleared, so the time bonus worked out in scene 1002 does
    // not shrink during the delay.
    if (TimeLeft > 0 && StageCleared == 0) TimeLeft = TimeLeft - 1;
    if (TotalLife() <= 0 || StageCleared == 1) {
        EndDelay = EndDelay + 1;
        // Counted from 0, the scene changes on the 161st such frame. Life decides first: a craft
        // that dies during the delay after a clear goes to scene 1000, not 1002.
        if (EndDelay > kEndDelayFrames) {
            // UpdateStageClear does its one-time setup, the bonus included, when it finds
            // SceneFrame at 0.
            SceneFrame = 0;
            SceneId = TotalLife() <= 0 ? 1000 : 1002;
        }
    }
}

// Takes one branch per call, so a new SceneId takes effect on the next call. Scenes 99, 2000, 3000
// and 5000 load once and pass on to a scene that repeats.
void RunSceneStep() {
    if (SceneId == 0) {
        BuildTrigTables();
        LoadCommonAssets();
        InitSettings();
        SceneId = 2000;
    } else if (SceneId == 1) {
        ClearReplayList();
        MenuState = 0;
        SceneFrame = 0;
        ScreenFlashLevel = 255;
        SceneId = 2002;
        DemoPlay = 0;
        ResetForNewGame();
        LoadTitleAssets();
        FreeStageAssets();
    } else if (SceneId == 2) {
        UpdateTitleMenu();
        DrawTitleMenu();
        SceneFrame = SceneFrame + 1;
    } else if (SceneId == 99) {
        InitStage(StageNumber);
        if (LoadStageMap(StageNumber) == 1) {
            LoadMusicSet(StageNumber);
            SceneId = 100;
        } else {
            // The map has said why on standard error; a script running the game sees the failure.
            ExitStatus = 1;
            SceneId = 9999;
        }
    } else if (SceneId == 100) {
        RunPlayFrame();
    } else if (SceneId >= 999 && SceneId <= 1001) {
        UpdateGameOver();
        DrawGameOverScreen();
    } else if (SceneId == 1002) {
        // When the tally ends, this sets SceneFrame to 0, and DrawStageResult then draws nothing.
        UpdateStageClear();
        DrawStageResult();
        PlayMusicSlot(2);
    } else if (SceneId == 2000) {
        LoadOpeningAssets();
        LoadMusicSet(0);
        SceneId = 2001;
        SceneFrame = 0;
    } else if (SceneId == 2001) {
        UpdateOpening();
        DrawOpening();
    } else if (SceneId == 2002) {
        StopMusic();
        UpdateTitleFlyIn();
        DrawTitleIntro();
    } else if (SceneId == 3000) {
        LoadEndingAssets();
        LoadMusicSet(10);
        SceneId = 3001;
        SceneFrame = 0;
    } else if (SceneId == 3001) {
        UpdateEnding();
        DrawEnding();
    } else if (SceneId == 5000) {
        LoadDemoAssets();
        // UpdateStageClear raises StageNumber to 7 after stage 6, which marks the closing demo; it
        // has a tune of its own.
        LoadMusicSet(StageNumber == 7 ? 9 : 7);
        SceneId = 5001;
        SceneFrame = 0;
    } else if (SceneId == 5001) {
        PlayMusicSlot(0);
        // This may end the demo and free its pictures. DrawDemoScene must come after it, as it
        // draws only while SceneId is still 5001.
        UpdateStoryDemo();
        DrawDemoScene();
    }
}
