// The sample replays "mihon<d>.rpy", one per difficulty, shown as the attract demo.
//
// Each is recorded the way a player's run is: the game itself plays stage 1 on the data just
// written, on the recording platform, while a simple pilot decides each frame's input from what
// the craft sees ahead: it drives on firing, jumps what stands in its way and what rolls or flies
// at it low, holds back to shoot down the walls and vehicles that bar the way, now and then aims
// up and changes units. The game records the run as it records any START run, so the demo plays
// back exactly as the pilot flew it, and it shows play up to the boss of the stage.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "platform/fake/fake_platform.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/stage1_way_ahead.h"
#include "tools/toolkit/file_io.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStageLoadScene = 99;
constexpr int kPlayScene = 100;
constexpr int kGameOverScene = 1000;
constexpr int kTitleCardFrames = 160;
// Long enough for the stage's boss fight on every difficulty; the rest of the replay is empty.
constexpr int kMaxFrames = 12000;

constexpr int kUp = 1 << kActionUp;
constexpr int kRight = 1 << kActionRight;
constexpr int kShot = 1 << kActionShot;
constexpr int kJump = 1 << kActionJump;
constexpr int kChange = 1 << kActionWeaponChange;

// The craft holds back this far before a wall or a vehicle that stands in play.
constexpr double kHoldBack = 240;
constexpr int kJumpHoldFrames = 22;
// Every so often the pilot aims up for a while, and changes units.
constexpr int kAimEvery = 420;
constexpr int kAimFrames = 50;
constexpr int kChangeEvery = 400;

// The two extra units each sample carries: bit 0 is unit 1 ... bit 3 unit 4. The harder two carry
// the pair that sees the pilot through to the boss there.
constexpr uint8_t kUnitsByDifficulty[kDifficultyCount] = {0x03, 0x06, 0x09, 0x09};

bool BlockerAhead() { return Stage1BlockerAhead(kHoldBack); }
bool ObstacleAhead() { return Stage1ObstacleAhead(); }

// A harmful bullet or a projectile coming at the craft low and near.
bool ThreatAhead() {
    const PlayerStateRecord& p = PlayerState;
    for (const EnemyBulletRecord& b : EnemyBulletTable) {
        if (b.state == 0 || !b.harmful) continue;
        double dx = b.x - p.x, dy = b.y - p.y;
        if (dx > -20 && dx < 190 && dy > -60 && dy < 40 && b.vx < 0.5) return true;
    }
    for (const ObjectRecord& o : ProjectileObjectTable) {
        if (o.state == 0) continue;
        double dx = o.x - p.x, dy = o.y - p.y;
        if (dx > -20 && dx < 150 && dy > -50 && dy < 40) return true;
    }
    return false;
}

// An enemy in the air ahead of the craft, worth aiming up at.
bool FlyerAbove() {
    const PlayerStateRecord& p = PlayerState;
    for (const ObjectRecord* table : {EnemyTable, WaveEnemyTable}) {
        const int count = table == EnemyTable ? kEnemyTableCount : kWaveEnemyTableCount;
        for (int i = 0; i < count; ++i) {
            const ObjectRecord& o = table[i];
            if (o.state != 2) continue;
            double dx = o.x - p.x, dy = o.y - p.y;
            if (dx > 0 && dx < 320 && dy < -80) return true;
        }
    }
    return false;
}

class Pilot {
public:
    // The actions of the next frame, from the state the last one left.
    int Next() {
        if (SceneId != kPlayScene || StageFrame < kTitleCardFrames) return 0;
        ++frames_;
        int bits = kShot;
        const bool blocked = BlockerAhead();
        const bool threat = ThreatAhead();
        if (!blocked) bits |= kRight;
        const PlayerStateRecord& p = PlayerState;
        // Held up by something the look-ahead missed (a low pillbox pushing back): jump it.
        if ((bits & kRight) == 0 || p.x > bestX_ + 1) {
            bestX_ = p.x;
            stuck_ = 0;
        } else {
            ++stuck_;
        }
        if (jumpFrames_ > 0) {
            --jumpFrames_;
            bits |= kJump;
        } else if ((!blocked || threat) && p.airFrames == 0 && !jumpHeld_ &&
                   (ObstacleAhead() || stuck_ > 40 || threat)) {
            jumpFrames_ = kJumpHoldFrames;
            bits |= kJump;
            stuck_ = 0;
        }
        jumpHeld_ = (bits & kJump) != 0;
        // Aiming up is for the open ground: a run-up to a jump goes with the gun level.
        if (p.airFrames == 0 && jumpFrames_ == 0 && !ObstacleAhead() && (FlyerAbove() || frames_ % kAimEvery < kAimFrames))
            bits |= kUp;
        if (frames_ % kChangeEvery == 0) bits |= kChange;
        return bits;
    }

private:
    int frames_ = 0;
    int jumpFrames_ = 0;
    bool jumpHeld_ = false;
    int stuck_ = 0;
    double bestX_ = 0;
};

// The pad buttons that carry the actions of bits, as the settings bind them.
int PadBitsOfActions(int bits) {
    int pad = 0;
    for (int a = 0; a < kRecordedActionCount; ++a)
        if ((bits >> a) & 1) pad |= 1 << ButtonOfAction[a];
    return pad;
}

// Plays one START run of stage 1 on the difficulty with the pilot; the replay the game recorded.
bool RecordRun(int difficulty, std::vector<uint8_t>& bytes) {
    fake::Reset();
    fake::logging = false;
    if (!StartUp() || !RunFrame()) return false;
    std::memset(KeyCount, 0, sizeof KeyCount);
    std::memset(ButtonCount, 0, sizeof ButtonCount);
    // As the title and its menu leave a START run.
    ResetForNewGame();
    Difficulty = static_cast<int16_t>(difficulty);
    MenuCursor[0] = 0;
    DemoPlay = 0;
    PlayerState.weaponOwned[0] = 1;
    for (int u = 1; u < kWeaponUnitCount; ++u)
        PlayerState.weaponOwned[u] = (kUnitsByDifficulty[difficulty] >> (u - 1)) & 1;
    StartGame();
    if (SceneId != kStageLoadScene) return false;

    Pilot pilot;
    bool ok = true;
    for (int f = 0; f < kMaxFrames && SceneId != kGameOverScene && StageNumber == 1; ++f) {
        fake::padBits = PadBitsOfActions(pilot.Next());
        if (!RunFrame()) {
            ok = false;
            break;
        }
    }
    bytes.assign(ReplayInput, ReplayInput + kReplayBufferSize);
    // Nothing after the pilot's last frame: the demo ends with the run.
    if (ReplayFrame > 0 && ReplayFrame < kReplayBufferSize)
        std::memset(bytes.data() + ReplayFrame, 0, kReplayBufferSize - ReplayFrame);
    ShutDown();
    fake::Reset();
    return ok;
}

}  // namespace

bool WriteSampleReplays(const std::string& datDir) {
    // The game reads its data from dat/ in the folder it runs in: a scratch folder whose dat/ is
    // the tree just written.
    std::error_code ec;
    const fs::path data = fs::absolute(datDir, ec);
    const fs::path previous = fs::current_path(ec);
    std::string scratch = (fs::temp_directory_path(ec) / "tolvarin-datagen-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) return false;
    fs::create_directory_symlink(data, fs::path(scratch) / "dat", ec);
    bool ok = !ec;
    const uint32_t savedRand = GameRandState();
    if (ok) {
        fs::current_path(scratch, ec);
        for (int d = 0; d < kDifficultyCount && ok; ++d) {
            std::vector<uint8_t> bytes;
            ok = RecordRun(d, bytes);
            char name[32];
            std::snprintf(name, sizeof name, "/mihon%d.rpy", d);
            ok = ok && WriteFileBytes(data.string() + name, bytes);
        }
        fs::current_path(previous, ec);
    }
    GameSrand(savedRand);
    fs::remove_all(scratch, ec);
    return ok;
}
