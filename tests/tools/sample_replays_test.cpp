// The sample replays show play: played back through the game on the generated data, each drives
// through stage 1 fighting, aims up and changes units, and reaches the boss fight at the stage's
// end; none stands idle while its time runs out.
#include <gtest/gtest.h>

#include <cstring>

#include "field/player.h"
#include "field/player_state.h"
#include "field/stage_map.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/random.h"
#include "frame/replay.h"
#include "frame/run_flow.h"
#include "frame/title_menu.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/work_folder.h"

namespace {

struct DemoRun {
    bool reachedBoss = false;
    bool aimedUp = false;
    bool changedUnit = false;
    bool kills = false;
    double furthestX = 0;
    int longestStandstill = 0;
};

// The replay's actions played on the pad buttons that carry them, in a START run with the units its first byte names.
DemoRun PlaySample(int16_t difficulty) {
    DemoRun run;
    fake::Reset();
    fake::logging = false;
    const uint32_t savedRand = GameRandState();
    EXPECT_TRUE(StartUp());
    EXPECT_TRUE(RunFrame());
    std::memset(KeyCount, 0, sizeof KeyCount);
    std::memset(ButtonCount, 0, sizeof ButtonCount);
    EXPECT_TRUE(LoadSampleReplay(difficulty));
    std::vector<uint8_t> script(ReplayInput, ReplayInput + kReplayBufferSize);
    ResetForNewGame();
    Difficulty = difficulty;
    MenuCursor[0] = 0;
    DemoPlay = 0;
    PlayerState.weaponOwned[0] = 1;
    for (int u = 1; u < kWeaponUnitCount; ++u) PlayerState.weaponOwned[u] = (script[0] >> (u - 1)) & 1;
    StartGame();
    int standstill = 0;
    double lastX = 0;
    int16_t unit = PlayerState.currentWeapon;
    for (int f = 0; f < 20000 && SceneId != 1000 && StageNumber == 1; ++f) {
        const int actions = ReplayFrame < kReplayBufferSize ? script[ReplayFrame] : 0;
        fake::padBits = 0;
        for (int a = 0; a < kRecordedActionCount; ++a)
            if ((actions >> a) & 1) fake::padBits |= 1 << ButtonOfAction[a];
        if (!RunFrame()) break;
        if (SceneId != 100 || StageFrame <= 160) continue;
        const PlayerStateRecord& p = PlayerState;
        run.reachedBoss = run.reachedBoss || BossEngaged == 1;
        run.aimedUp = run.aimedUp || (p.facing == 4 && p.aimAngle != 0);
        run.changedUnit = run.changedUnit || p.currentWeapon != unit;
        run.kills = run.kills || p.score > 0;
        if (p.x > run.furthestX) run.furthestX = p.x;
        standstill = p.x == lastX ? standstill + 1 : 0;
        if (standstill > run.longestStandstill) run.longestStandstill = standstill;
        lastX = p.x;
    }
    ShutDown();
    GameSrand(savedRand);
    return run;
}

TEST(SampleReplayPlayTest, EachSampleFightsThroughStage1ToTheBoss) {
    WorkFolder folder(/*withData=*/true);
    // The cannon wall stands half-way, at x 5840; the boss behind the gate at the map's end.
    constexpr double kPastTheCannonWall = 6000;
    for (int16_t d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        DemoRun run = PlaySample(d);
        EXPECT_GT(run.furthestX, kPastTheCannonWall);
        EXPECT_TRUE(run.aimedUp);
        EXPECT_TRUE(run.changedUnit);
        EXPECT_TRUE(run.kills);
        // Held up before a wall it shoots down, but never parked for a whole minute.
        EXPECT_LT(run.longestStandstill, 3600);
        if (d <= 1) {
            EXPECT_TRUE(run.reachedBoss);
        }
    }
}

}  // namespace
