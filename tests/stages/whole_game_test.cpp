// The whole game played through the real frame loop: a START run on EASY from stage 1 to the end,
// on a scripted pilot with a way of its own for each stage, the test (never the game) keeping the
// craft's life topped up. After the last stage come the closing story, the ending and the
// all-clear screen; the run's recorded replay then plays back with the same trace up to the last
// tally, and ends at the game-end screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/random.h"
#include "frame/replay.h"
#include "frame/run_flow.h"
#include "frame/title_menu.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/replay_trace.h"
#include "tests/support/work_folder.h"

namespace {

constexpr int kKeyZ = 44, kKeyX = 45, kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205;
constexpr int kMaxFrames = 250000;
constexpr int16_t kEasy = 0;
constexpr int16_t kLastStage = 6;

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
const ObjectRecord* FindEnemy(int16_t kind) {
    for (const ObjectRecord& o : EnemyTable)
        if (o.state != 0 && o.kind == kind) return &o;
    return nullptr;
}
const ObjectRecord* Live(int slot, int16_t kind) {
    const ObjectRecord& o = EnemyTable[slot];
    return o.state == 2 && o.kind == kind ? &o : nullptr;
}

// The keys of one frame, and the jump that needs a frame let go before it.
class Keys {
public:
    void Clear() {
        std::memset(fake::keys, 0, sizeof fake::keys);
        fake::padBits = 0;
    }
    void Hold(int key) { fake::keys[key] = 1; }
    void Release(int key) { fake::keys[key] = 0; }
    bool Held(int key) const { return fake::keys[key] != 0; }
    // Starts a jump of `frames` when asked and free to, and keeps holding one under way.
    void Jump(bool wanted, int frames) {
        const PlayerStateRecord& p = PlayerState;
        if (jump_ == 0 && !held_ && p.airFrames == 0 && wanted) jump_ = frames;
        held_ = jump_ > 0;
        if (jump_ > 0) {
            Hold(kKeyX);
            --jump_;
        }
    }
    void Reset() { jump_ = 0, held_ = false; }

private:
    int jump_ = 0;
    bool held_ = false;
};

// A wall close ahead at the feet, or the floor ending ahead.
bool WallAhead(int reach) {
    const PlayerStateRecord& p = PlayerState;
    int32_t column = static_cast<int32_t>(p.x) / 40;
    int32_t feetRow = static_cast<int32_t>(p.y + p.footHeight - 1) / 40;
    for (int32_t d = 1; d <= reach; ++d)
        if (SolidAt(column + d, feetRow) && (column + d) * 40 - p.x < 70) return true;
    return false;
}
bool PitAhead() {
    const PlayerStateRecord& p = PlayerState;
    int32_t column = static_cast<int32_t>(p.x) / 40;
    int32_t feetRow = static_cast<int32_t>(p.y + p.footHeight - 1) / 40;
    return EmptyAt(column + 1, feetRow + 1) && EmptyAt(column + 2, feetRow + 1) && EmptyAt(column + 1, feetRow);
}

// Stage 1: on along the ground, firing ahead; it holds back before a wall or a vehicle in play and
// jumps pits, blocks and anything that holds it up.
class Stage1Pilot {
public:
    void Hold(Keys& k) {
        k.Hold(kKeyZ);
        bool blocked = BlockerAhead();
        if (!blocked) k.Hold(kKeyRight);
        const PlayerStateRecord& p = PlayerState;
        if (blocked || p.x > bestX_ + 1) {
            bestX_ = p.x;
            stuck_ = 0;
        } else {
            ++stuck_;
        }
        bool jump = !blocked && (ObstacleAhead() || stuck_ > 40);
        if (jump) stuck_ = 0;
        k.Jump(jump, 22);
    }

private:
    static bool BlockerAhead() {
        for (const ObjectRecord& o : EnemyTable) {
            if (o.state != 2 || o.contactMode == 0) continue;
            bool blocker = o.kind == 2 || (o.kind >= 10 && o.kind <= 13);
            double d = o.x - PlayerState.x;
            if (blocker && d > 0 && d < 260) return true;
        }
        return false;
    }
    static bool ObstacleAhead() {
        auto column = [](double dx) { return static_cast<int32_t>((PlayerState.x + dx) / 40); };
        for (double dx = 20; dx <= 30; dx += 10) {
            int32_t c = column(dx);
            if (c >= 0 && c < MapWidth && MapCollision[11][c] < 0) return true;
        }
        for (double dx = 40; dx <= 100; dx += 20) {
            int32_t c = column(dx);
            if (c < 0 || c >= MapWidth) continue;
            if (MapCollision[10][c] == 1 || MapCollision[9][c] == 1) return true;
        }
        return false;
    }
    int stuck_ = 0;
    double bestX_ = 0;
};

// Stages 2 and 6: on and firing; near a target it aims up and keeps its distance, turning round
// when the target is behind.
class ShootUpPilot {
public:
    void Hold(Keys& k) {
        const PlayerStateRecord& p = PlayerState;
        k.Hold(kKeyZ);
        k.Hold(kKeyRight);
        double standOff = 0;
        if (const ObjectRecord* t = Target(standOff)) {
            k.Hold(kKeyUp);
            if (t->x < p.x - 40) {
                k.Release(kKeyRight);
                k.Hold(kKeyLeft);
            } else if (p.x > t->x - standOff) {
                k.Release(kKeyRight);
            }
        }
        k.Jump(k.Held(kKeyRight) && (WallAhead(3) || PitAhead()), 24);
    }

private:
    static const ObjectRecord* Target(double& standOff) {
        const double x = PlayerState.x;
        standOff = 300;
        if (StageNumber == 2) {
            const ObjectRecord* core = Live(81, 14);
            return BossEngaged != 0 ? core : nullptr;
        }
        for (int i = 0; i < kEnemyTableCount; ++i) {
            const ObjectRecord* core = Live(i, 14);
            if (core != nullptr && core->x > x - 100 && core->x < x + 700) return core;
        }
        if (BossEngaged == 0) return nullptr;
        standOff = 290;
        if (const ObjectRecord* o = Live(79, 17)) return o;
        standOff = 300;
        return Live(82, 20);
    }
};

// Stage 3: under a train it patrols beneath its middle firing up; through the lock and down the
// shaft; then back left, firing at the boss.
class Stage3Pilot {
public:
    void Hold(Keys& k) {
        const PlayerStateRecord& p = PlayerState;
        k.Hold(kKeyZ);
        if (p.y < 600) {
            const ObjectRecord* a = FindEnemy(11);
            if (a != nullptr && a->state == 2 && a->phase >= 1) return Patrol(k, a->x + a->bodyDx);
            if (LeftLockX < 0 || p.x < LeftLockX + 160) return k.Hold(kKeyRight);
            const ObjectRecord* b = FindEnemy(12);
            if (b != nullptr && b->state == 2 && b->phase >= 1) return Patrol(k, b->x + b->bodyDx);
            if (WallOpened == 0) return k.Hold(kKeyUp);
            k.Release(kKeyZ);
            if (p.x < 6040) k.Hold(kKeyRight);
            return;
        }
        if (p.y < 1400 || LeftLockX >= 0) return k.Release(kKeyZ);
        const ObjectRecord* boss = FindEnemy(10);
        if (boss != nullptr && boss->state == 2 && BossEngaged == 1) {
            if (p.x > boss->x + 300) k.Hold(kKeyLeft);
            return;
        }
        if (boss != nullptr && boss->state >= 3) return k.Release(kKeyZ);
        k.Hold(kKeyLeft);
    }

private:
    void Patrol(Keys& k, double middle) {
        double x = PlayerState.x;
        if (right_ && x > middle + 60) right_ = false;
        if (!right_ && x < middle - 60) right_ = true;
        k.Hold(kKeyUp);
        k.Hold(right_ ? kKeyRight : kKeyLeft);
    }
    bool right_ = true;
};

// Stage 4: on and firing along the lower route; in the boss's fight it stays ahead of the vehicle,
// facing it, and lets the warp carry both on.
class Stage4Pilot {
public:
    void Hold(Keys& k) {
        const PlayerStateRecord& p = PlayerState;
        k.Hold(kKeyZ);
        const ObjectRecord* boss = FindEnemy(10);
        if (BossEngaged != 0 && boss != nullptr) {
            if (p.x > boss->x - 150) {
                k.Hold(kKeyLeft);
            } else if (p.facing < 4) {
                k.Hold(kKeyRight);
            }
            return;
        }
        k.Hold(kKeyRight);
        k.Jump(WallAhead(2), 24);
    }
};

// Stage 5: on and firing, jumping walls and pits; in the drill corridor it waits until it has seen
// a drill thrust (they start at random).
class Stage5Pilot {
public:
    void Hold(Keys& k) {
        const PlayerStateRecord& p = PlayerState;
        for (const ObjectRecord& o : EnemyTable) {
            if (o.state != 0 && (o.kind == 12 || o.kind == 13))
                thrust_ = thrust_ || (o.seenOnScreen && o.partsA[0].command > 0);
        }
        k.Hold(kKeyZ);
        bool waiting = p.x > 2900 && !thrust_ && waited_ < 900;
        if (waiting) ++waited_;
        if (!waiting) k.Hold(kKeyRight);
        int32_t ahead = static_cast<int32_t>((p.x + 48) / 40);
        bool blocked = ahead < MapWidth && MapCollision[10][ahead] == 1;
        bool pit = ahead < MapWidth && MapCollision[11][ahead] < 0;
        k.Jump(blocked || pit, 21);
    }

private:
    bool thrust_ = false;
    int waited_ = 0;
};

class Pilot {
public:
    void Hold() {
        keys_.Clear();
        if (StageNumber != stage_) {
            *this = Pilot();
            stage_ = StageNumber;
        }
        if (StageFrame < 160 || StageCleared != 0) return;
        switch (StageNumber) {
        case 1: stage1_.Hold(keys_); break;
        case 2: case 6: shootUp_.Hold(keys_); break;
        case 3: stage3_.Hold(keys_); break;
        case 4: stage4_.Hold(keys_); break;
        case 5: stage5_.Hold(keys_); break;
        default: break;
        }
    }

private:
    int16_t stage_ = 0;
    Keys keys_;
    Stage1Pilot stage1_;
    ShootUpPilot shootUp_;
    Stage3Pilot stage3_;
    Stage4Pilot stage4_;
    Stage5Pilot stage5_;
};

void TopUpLife() {
    PlayerStateRecord& p = PlayerState;
    for (int u = 0; u < kWeaponUnitCount; ++u)
        if (p.weaponOwned[u] == 1) p.weaponLife[u] = p.weaponMaxLife[u];
}

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        savedRand_ = GameRandState();
    }
    void TearDown() override {
        ShutDown();
        GameSrand(savedRand_);
    }
    // Into the title, then a run of the mode on EASY with the main unit alone.
    static void BeginRun(int16_t mode) {
        SceneId = 1;
        ASSERT_TRUE(RunFrame());
        std::memset(KeyCount, 0, sizeof KeyCount);
        std::memset(ButtonCount, 0, sizeof ButtonCount);
        MenuCursor[0] = mode;
        Difficulty = kEasy;
        DemoPlay = 0;
        StartGame();
        ASSERT_EQ(SceneId, 99);
    }
    WorkFolder folder_{/*withData=*/true};
    uint32_t savedRand_ = 0;
};

TEST_F(WholeGameTest, CrossBuildAStartRunOnEasyPlaysToTheEndAndItsReplayToTheGameEnd) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunFrame());  // the start-up scene
    KeyBinding[kActionShot] = kKeyZ;
    KeyBinding[kActionJump] = kKeyX;
    std::memset(ReplayInput, 0, kReplayBufferSize);
    BeginRun(kPlayStart);

    Pilot pilot;
    std::vector<std::string> recorded;
    std::vector<int16_t> cleared;
    bool closingDemo = false, ending = false, allClear = false, lastTally = false;
    std::vector<uint8_t> replay;
    int frames = 0;
    for (; frames < kMaxFrames && SceneId != 2000 && !HasFatalFailure(); ++frames) {
        std::memset(fake::keys, 0, sizeof fake::keys);
        fake::padBits = 0;
        if (SceneId == 100) {
            TopUpLife();
            pilot.Hold();
        } else if (frames % 8 == 0) {
            fake::keys[kKeyX] = 1;  // JUMP turns the story's pages and ends the ending
        } else if (frames % 8 == 4 && SceneId == 1001 && SceneFrame > 121) {
            replay.assign(ReplayInput, ReplayInput + kReplayBufferSize);
            fake::keys[kKeyZ] = 1;  // SHOT answers the replay question with its NO
        }
        const int32_t scene = SceneId;
        ASSERT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
        ASSERT_NE(SceneId, 1000) << "the craft was lost in stage " << StageNumber;
        if (scene == 100 && !lastTally) recorded.push_back(CompactTraceFrame());
        if (scene == 100 && SceneId == 1002) cleared.push_back(StageNumber);
        lastTally = lastTally || (SceneId == 1002 && StageNumber == kLastStage);
        closingDemo = closingDemo || (SceneId == 5001 && StageNumber == kLastStage + 1);
        ending = ending || SceneId == 3001;
        allClear = allClear || SceneId == 1001;
    }
    EXPECT_EQ(cleared, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(closingDemo);
    EXPECT_TRUE(ending);
    ASSERT_TRUE(allClear) << "scene " << SceneId << " stage " << StageNumber << " at x " << PlayerState.x
                          << " after " << frames << " frames";
    ASSERT_EQ(SceneId, 2000);
    ASSERT_EQ(replay.size(), static_cast<size_t>(kReplayBufferSize));

    // The replay: the same trace to the last tally, then the game-end screen and no story.
    std::memcpy(ReplayInput, replay.data(), kReplayBufferSize);
    BeginRun(kPlayReplay);
    std::vector<std::string> played;
    bool gameEnd = false, story = false;
    lastTally = false;
    for (frames = 0; frames < kMaxFrames && !gameEnd && !HasFatalFailure(); ++frames) {
        std::memset(fake::keys, 0, sizeof fake::keys);
        fake::padBits = 0;
        if (SceneId == 100) TopUpLife();
        const int32_t scene = SceneId;
        ASSERT_TRUE(RunFrame()) << "the loop ended in scene " << SceneId;
        if (scene == 100 && !lastTally) played.push_back(CompactTraceFrame());
        lastTally = lastTally || (SceneId == 1002 && StageNumber == kLastStage);
        story = story || SceneId == 5001;
        gameEnd = SceneId == 999;
    }
    EXPECT_TRUE(gameEnd);
    EXPECT_FALSE(story);
    EXPECT_EQ(FirstTraceDifference(recorded, played), "");
    CompareWithOtherBuild("whole_game_easy", recorded);
}

}  // namespace
