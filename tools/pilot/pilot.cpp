#include "tools/pilot/pilot.h"

#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/frame_loop.h"
#include "frame/game_state.h"
#include "objects/object_record.h"
#include "tools/datagen/stage1_way_ahead.h"

namespace {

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

// The actions of one frame, and the jump that needs a frame let go before it.
class Actions {
public:
    void Clear() { now_ = PilotActions(); }
    void Hold(int action) { now_.held[action] = true; }
    void Release(int action) { now_.held[action] = false; }
    bool Held(int action) const { return now_.held[action]; }
    // Starts a jump of `frames` when asked and free to, and keeps holding one under way.
    void Jump(bool wanted, int frames) {
        const PlayerStateRecord& p = PlayerState;
        if (jump_ == 0 && !held_ && p.airFrames == 0 && wanted) jump_ = frames;
        held_ = jump_ > 0;
        if (jump_ > 0) {
            Hold(kActionJump);
            --jump_;
        }
    }
    const PilotActions& Now() const { return now_; }

private:
    PilotActions now_;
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
    void Hold(Actions& k) {
        k.Hold(kActionShot);
        bool blocked = Stage1BlockerAhead(260);
        if (!blocked) k.Hold(kActionRight);
        const PlayerStateRecord& p = PlayerState;
        if (blocked || p.x > bestX_ + 1) {
            bestX_ = p.x;
            stuck_ = 0;
        } else {
            ++stuck_;
        }
        bool jump = !blocked && (Stage1ObstacleAhead() || stuck_ > 40);
        if (jump) stuck_ = 0;
        k.Jump(jump, 22);
    }

private:
    int stuck_ = 0;
    double bestX_ = 0;
};

// Stages 2 and 6: on and firing; near a target it aims up and keeps its distance, turning round
// when the target is behind.
class ShootUpPilot {
public:
    void Hold(Actions& k) {
        const PlayerStateRecord& p = PlayerState;
        k.Hold(kActionShot);
        if (const ObjectRecord* flyer = StageNumber == 6 ? Live(83, 22) : nullptr) return Chase(k, *flyer);
        k.Hold(kActionRight);
        double standOff = 0;
        if (const ObjectRecord* t = Target(standOff)) {
            k.Hold(kActionUp);
            if (t->x < p.x - 40) {
                k.Release(kActionRight);
                k.Hold(kActionLeft);
            } else if (p.x > t->x - standOff) {
                k.Release(kActionRight);
            }
        }
        k.Jump(k.Held(kActionRight) && (WallAhead(3) || PitAhead()), 24);
    }

private:
    // The last form flies about the craft: keep it on the line of fire, up at 45 degrees (or
    // straight ahead when it is low), facing it; walk off and turn back when it is too steep.
    void Chase(Actions& k, const ObjectRecord& t) {
        const PlayerStateRecord& p = PlayerState;
        const double dx = t.x - p.x, up = p.y - t.y;
        const int toward = dx > 0 ? kActionRight : kActionLeft;
        const int away = dx > 0 ? kActionLeft : kActionRight;
        const bool facingIt = dx > 0 ? p.facing == 4 : p.facing == 0;
        const double reach = up > 60 ? up : 0;
        const double distance = dx > 0 ? dx : -dx;
        if (up > 60) k.Hold(kActionUp);
        if (distance < reach - 60) backing_ = true;
        if (distance > reach - 10) backing_ = false;
        if (backing_) {
            k.Hold(away);
        } else if (distance > reach + 40 || !facingIt) {
            k.Hold(toward);
        }
    }
    bool backing_ = false;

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
    void Hold(Actions& k) {
        const PlayerStateRecord& p = PlayerState;
        k.Hold(kActionShot);
        if (p.y < 600) {
            const ObjectRecord* a = FindEnemy(11);
            if (a != nullptr && a->state == 2 && a->phase >= 1) return Patrol(k, a->x + a->bodyDx);
            if (LeftLockX < 0 || p.x < LeftLockX + 160) return k.Hold(kActionRight);
            const ObjectRecord* b = FindEnemy(12);
            if (b != nullptr && b->state == 2 && b->phase >= 1) return Patrol(k, b->x + b->bodyDx);
            if (WallOpened == 0) return k.Hold(kActionUp);
            k.Release(kActionShot);
            if (p.x < 6040) k.Hold(kActionRight);
            return;
        }
        if (p.y < 1400 || LeftLockX >= 0) return k.Release(kActionShot);
        const ObjectRecord* boss = FindEnemy(10);
        if (boss != nullptr && boss->state == 2 && BossEngaged == 1) {
            if (p.x > boss->x + 300) k.Hold(kActionLeft);
            return;
        }
        if (boss != nullptr && boss->state >= 3) return k.Release(kActionShot);
        k.Hold(kActionLeft);
    }

private:
    void Patrol(Actions& k, double middle) {
        double x = PlayerState.x;
        if (right_ && x > middle + 60) right_ = false;
        if (!right_ && x < middle - 60) right_ = true;
        k.Hold(kActionUp);
        k.Hold(right_ ? kActionRight : kActionLeft);
    }
    bool right_ = true;
};

// Stage 4: on and firing along the lower route; in the boss's fight it stays ahead of the vehicle,
// facing it, and lets the warp carry both on.
class Stage4Pilot {
public:
    void Hold(Actions& k) {
        const PlayerStateRecord& p = PlayerState;
        k.Hold(kActionShot);
        const ObjectRecord* boss = FindEnemy(10);
        if (BossEngaged != 0 && boss != nullptr) {
            if (p.x > boss->x - 150) {
                k.Hold(kActionLeft);
            } else if (p.facing < 4) {
                k.Hold(kActionRight);
            }
            return;
        }
        k.Hold(kActionRight);
        k.Jump(WallAhead(2), 24);
    }
};

// Stage 5: on and firing, jumping walls and pits; in the drill corridor it waits until it has seen
// a drill thrust (they start at random).
class Stage5Pilot {
public:
    void Hold(Actions& k) {
        const PlayerStateRecord& p = PlayerState;
        for (const ObjectRecord& o : EnemyTable) {
            if (o.state != 0 && (o.kind == 12 || o.kind == 13))
                thrust_ = thrust_ || (o.seenOnScreen && o.partsA[0].command > 0);
        }
        k.Hold(kActionShot);
        bool waiting = p.x > 2900 && !thrust_ && waited_ < 900;
        if (waiting) ++waited_;
        if (!waiting) k.Hold(kActionRight);
        int32_t ahead = static_cast<int32_t>((p.x + 48) / 40);
        bool blocked = ahead < MapWidth && MapCollision[10][ahead] == 1;
        bool pit = ahead < MapWidth && MapCollision[11][ahead] < 0;
        k.Jump(blocked || pit, 21);
    }

private:
    bool thrust_ = false;
    int waited_ = 0;
};

}  // namespace

struct Pilot::Ways {
    Actions actions;
    Stage1Pilot stage1;
    ShootUpPilot shootUp;
    Stage3Pilot stage3;
    Stage4Pilot stage4;
    Stage5Pilot stage5;
};

Pilot::Pilot() : ways_(new Ways) {}
Pilot::~Pilot() = default;

PilotActions Pilot::Decide() {
    if (StageNumber != stage_) {
        *ways_ = Ways();
        stage_ = StageNumber;
    }
    Actions& k = ways_->actions;
    k.Clear();
    if (StageFrame < 160 || StageCleared != 0) return k.Now();
    switch (StageNumber) {
    case 1: ways_->stage1.Hold(k); break;
    case 2: case 6: ways_->shootUp.Hold(k); break;
    case 3: ways_->stage3.Hold(k); break;
    case 4: ways_->stage4.Hold(k); break;
    case 5: ways_->stage5.Hold(k); break;
    default: break;
    }
    return k.Now();
}
