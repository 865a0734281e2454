// Stage 6 played on the generated map through the real frame loop, from its title card to the end
// of the game: the craft drives the course on a scripted pilot, meets both walkers, the airship and
// the final boss (on HARD the true final boss after it), and the clear leads through the tally, the
// closing story, the ending and the all-clear screen back to the title. The test, never the game,
// keeps the craft's life topped up. The run's trace must be the same in every build.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/assets.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/options.h"
#include "frame/random.h"
#include "frame/run_flow.h"
#include "frame/title_menu.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "stages/stage6/stage6.h"
#include "tests/support/replay_trace.h"
#include "tests/support/work_folder.h"

namespace {

constexpr int kKeyZ = 44, kKeyX = 45, kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205;
constexpr int kMaxFrames = 40000;
constexpr int16_t kWalkerKind = 10;
constexpr int16_t kWalkerCoreKind = 14;
constexpr int16_t kAirshipKind = 21;
constexpr int16_t kUpperBodyKind = 17;
constexpr int16_t kCoreKind = 20;
constexpr int16_t kTrueBossKind = 22;

// A frame of the run in a few bytes: its head and a hash of its whole trace line, so that the
// builds can compare tens of thousands of frames.
std::string CompactTraceFrame() {
    std::string line = TraceFrame();
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
    char tail[24];
    std::snprintf(tail, sizeof tail, " #%016llx", static_cast<unsigned long long>(h));
    return line.substr(0, line.find(" | score")) + tail;
}

bool SolidAt(int32_t column, int32_t row) {
    if (column < 0 || row < 0 || column >= MapWidth || row >= MapHeight) return false;
    return MapCollision[row][column] == 1;
}
bool EmptyAt(int32_t column, int32_t row) {
    if (column < 0 || row < 0 || column >= MapWidth || row >= MapHeight) return true;
    int32_t k = MapCollision[row][column];
    return k < 1 || k >= 48;  // markers stand as nothing
}

const ObjectRecord* Live(int slot, int16_t kind) {
    const ObjectRecord& o = EnemyTable[slot];
    return o.state == 2 && o.kind == kind ? &o : nullptr;
}

// What the pilot shoots at, with the distance to keep: a walker's core, the upper body, the risen
// core, the true final boss.
const ObjectRecord* Target(double& standOff) {
    const double x = PlayerState.x;
    for (int i = 0; i < kEnemyTableCount; ++i) {
        const ObjectRecord* core = Live(i, kWalkerCoreKind);
        if (core != nullptr && core->x > x - 100 && core->x < x + 700) {
            standOff = 300;
            return core;
        }
    }
    if (BossEngaged == 0) return nullptr;
    standOff = 290;
    if (const ObjectRecord* o = Live(kFinalBossUpperBodySlot, kUpperBodyKind)) return o;
    standOff = 300;
    if (const ObjectRecord* o = Live(kFinalBossCoreSlot, kCoreKind)) return o;
    standOff = 180;
    if (const ObjectRecord* o = Live(kTrueFinalBossSlot, kTrueBossKind)) return o;
    return nullptr;
}

// The pilot: right and fire all the way; near a target it aims up and keeps its distance, turning
// round when the target is behind; a jump when a wall stands ahead or the floor ends ahead.
class Pilot {
public:
    void Hold() {
        std::memset(fake::keys, 0, sizeof fake::keys);
        const PlayerStateRecord& p = PlayerState;
        fake::keys[kKeyZ] = 1;
        fake::keys[kKeyRight] = 1;
        double standOff = 0;
        if (const ObjectRecord* t = Target(standOff)) {
            fake::keys[kKeyUp] = 1;
            if (t->x < p.x - 40) {
                fake::keys[kKeyRight] = 0;
                fake::keys[kKeyLeft] = 1;
            } else if (p.x > t->x - standOff) {
                fake::keys[kKeyRight] = 0;
            }
        }
        int32_t column = static_cast<int32_t>(p.x) / 40;
        int32_t feetRow = static_cast<int32_t>(p.y + p.footHeight - 1) / 40;
        bool wall = false;
        for (int32_t d = 1; d <= 3; ++d) {
            if (SolidAt(column + d, feetRow) && (column + d) * 40 - p.x < 70) wall = true;
        }
        bool pit = EmptyAt(column + 1, feetRow + 1) && EmptyAt(column + 2, feetRow + 1) && EmptyAt(column + 1, feetRow);
        // A jump starts on the first frame the key is down, so it needs a frame let go before it.
        if (jump_ == 0 && !held_ && p.airFrames == 0 && (wall || pit) && fake::keys[kKeyRight] == 1) jump_ = 24;
        held_ = jump_ > 0;
        if (jump_ > 0) {
            fake::keys[kKeyX] = 1;
            --jump_;
        }
    }

private:
    int jump_ = 0;
    bool held_ = false;
};

// What the stage's actors read from the map, as it has just been loaded: the lock the final fight
// waits for, both stop-marker pairs, and the codes of the walkers, the airship and the boss.
void ExpectStageSixMarkersAndCodes() {
    EXPECT_GE(LeftLockX, 0);
    int walkers = 0;
    bool pair1[2] = {}, pair2[2] = {}, airship = false, boss = false;
    for (int32_t r = 0; r < MapHeight; ++r) {
        for (int32_t c = 0; c < MapWidth; ++c) {
            int32_t k = MapCollision[r][c];
            if (k == 50 || k == 51) pair1[k - 50] = true;
            if (k == 52 || k == 53) pair2[k - 52] = true;
            int32_t code = MapObjects[r][c] & 0xFFFF;
            walkers += code == 11;
            airship = airship || code == 22;
            boss = boss || (code == 12 && c * 40 > LeftLockX);
        }
    }
    EXPECT_GE(walkers, 2);
    EXPECT_TRUE(pair1[0] && pair1[1] && pair2[0] && pair2[1]);
    EXPECT_TRUE(airship && boss);
}

// Every picture the stage's actors draw was loaded with the stage set (the anchors of kinds 10 and
// 11 draw nothing of their own).
void ExpectStageSixPictures() {
    for (int row = 12; row <= 22; ++row) EXPECT_GT(EnemyImageTable[row][0], 0) << "enemy row " << row;
    for (int frame = 0; frame < 8; ++frame) EXPECT_GT(WaveEnemyImageTable[10][frame], 0) << "missile " << frame;
    for (int row = 20; row <= 41; ++row) EXPECT_GT(PartImageTable[row][0], 0) << "part row " << row;
    for (int frame = 0; frame < 8; ++frame) EXPECT_GT(PartImageTable[20][frame], 0) << "hatch " << frame;
}

struct RunSeen {
    bool walkers = false, airship = false, engagedUnseen = false, upperBody = false, coreRose = false;
    bool trueBoss = false, cleared = false, tally = false, closingDemo = false, ending = false;
    bool allClear = false, title = false;
    int walkerDeaths = 0;
};

class Stage6RunTest : public ::testing::Test {
protected:
    // The run leaves the game's sequence as it found it, so that a later run in the process that
    // does not seed it plays as it would alone.
    void SetUp() override {
        fake::Reset();
        savedRand_ = GameRandState();
    }
    void TearDown() override {
        ShutDown();
        GameSrand(savedRand_);
    }

    RunSeen PlayStage6(int16_t difficulty, std::vector<std::string>& trace) {
        RunSeen seen;
        EXPECT_TRUE(StartUp());
        EXPECT_TRUE(RunFrame());  // the start-up scene
        KeyBinding[kActionShot] = kKeyZ;
        KeyBinding[kActionJump] = kKeyX;
        SceneId = 1;
        EXPECT_TRUE(RunFrame());
        MenuCursor[0] = kPlayStart;
        Difficulty = difficulty;
        DemoPlay = 0;
        StartGame();
        StageNumber = 6;
        // Stage 6 is never the first of a run, so nothing seeds the sequence: the run seeds it as
        // stage 1 would and starts with nothing held, whatever ran before it in the process.
        GameSrand(1);
        std::memset(KeyCount, 0, sizeof KeyCount);
        std::memset(ButtonCount, 0, sizeof ButtonCount);

        Pilot pilot;
        bool checkedMap = false;
        int frames = 0;
        for (; frames < kMaxFrames && !seen.title && !HasFatalFailure(); ++frames) {
            std::memset(fake::keys, 0, sizeof fake::keys);
            const bool playing = SceneId == 100 && StageNumber == 6;
            if (playing) {
                PlayerStateRecord& p = PlayerState;
                for (int u = 0; u < kWeaponUnitCount; ++u)
                    if (p.weaponOwned[u] == 1) p.weaponLife[u] = p.weaponMaxLife[u];
                if (StageCleared == 0) pilot.Hold();
            } else if (frames % 8 == 0) {
                fake::keys[kKeyX] = 1;  // JUMP turns the story's pages and ends the ending
            } else if (frames % 8 == 4 && SceneId == 1001) {
                fake::keys[kKeyZ] = 1;  // SHOT answers the replay question with its NO
            }
            EXPECT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
            if (SceneId == 100 && StageNumber == 6) {
                trace.push_back(CompactTraceFrame());
                if (!checkedMap) {
                    ExpectStageSixMarkersAndCodes();
                    ExpectStageSixPictures();
                    checkedMap = true;
                }
                // The walkers' pieces wait at the map's origin: never within a screen of the view,
                // nor of the craft.
                if (StageFrame > 161) {
                    EXPECT_TRUE(IsOffScreenXY(0, 0, 400, 400)) << "frame " << frames;
                    EXPECT_GT(PlayerState.x, 1000) << "frame " << frames;
                }
                Observe(seen);
            }
            seen.tally = seen.tally || SceneId == 1002;
            seen.closingDemo = seen.closingDemo || (SceneId == 5001 && StageNumber == 7);
            seen.ending = seen.ending || SceneId == 3001;
            seen.allClear = seen.allClear || SceneId == 1001;
            seen.title = SceneId == 2 && seen.allClear;
        }
        EXPECT_TRUE(checkedMap);
        // The last tally stored the game as played through on this difficulty.
        EXPECT_EQ(StageReached[difficulty], kStageReachedMax);
        EXPECT_TRUE(seen.title) << "scene " << SceneId << " stage " << StageNumber << " after " << frames << " frames";
        return seen;
    }

    void Observe(RunSeen& seen) {
        for (int i = 0; i < kEnemyTableCount; ++i) {
            const ObjectRecord& o = EnemyTable[i];
            if (o.state == 0 || o.seenOnScreen == 0) continue;
            seen.walkers = seen.walkers || o.kind == kWalkerKind;
            seen.airship = seen.airship || o.kind == kAirshipKind;
        }
        if (BossEngaged != 0 && BossState == 0) seen.engagedUnseen = true;
        seen.upperBody = seen.upperBody || Live(kFinalBossUpperBodySlot, kUpperBodyKind) != nullptr;
        const ObjectRecord* core = Live(kFinalBossCoreSlot, kCoreKind);
        seen.coreRose = seen.coreRose || (core != nullptr && core->phase >= kCoreRisen);
        seen.trueBoss = seen.trueBoss || Live(kTrueFinalBossSlot, kTrueBossKind) != nullptr;
        seen.cleared = seen.cleared || StageCleared != 0;
        seen.walkerDeaths = StageProgressCounter;
    }

    WorkFolder folder_{/*withData=*/true};
    uint32_t savedRand_ = 0;
};

TEST_F(Stage6RunTest, CrossBuildNormalPlaysThroughTheFinalBossToTheEndingAndTheTitle) {
    std::vector<std::string> trace;
    RunSeen seen = PlayStage6(1, trace);
    EXPECT_TRUE(seen.walkers);
    EXPECT_TRUE(seen.airship);
    EXPECT_TRUE(seen.engagedUnseen);
    EXPECT_TRUE(seen.upperBody);
    EXPECT_TRUE(seen.coreRose);
    EXPECT_FALSE(seen.trueBoss);
    EXPECT_TRUE(seen.cleared);
    EXPECT_TRUE(seen.tally);
    EXPECT_TRUE(seen.closingDemo);
    EXPECT_TRUE(seen.ending);
    EXPECT_TRUE(seen.allClear);
    CompareWithOtherBuild("stage6_normal_run", trace);
}

TEST_F(Stage6RunTest, CrossBuildHardPlaysThroughTheTrueFinalBossToTheEnding) {
    std::vector<std::string> trace;
    RunSeen seen = PlayStage6(2, trace);
    EXPECT_TRUE(seen.coreRose);
    EXPECT_TRUE(seen.trueBoss);
    EXPECT_TRUE(seen.cleared);
    EXPECT_TRUE(seen.ending);
    EXPECT_TRUE(seen.allClear);
    CompareWithOtherBuild("stage6_hard_run", trace);
}

}  // namespace
