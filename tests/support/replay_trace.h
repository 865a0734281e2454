// Per-frame traces of play, to compare a recorded run with its playback and one build with another.
// The capture reads the game's globals, so it lives here inline, for the test folders that link the game.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "field/player_shots.h"
#include "field/player_state.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/replay.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"

// The exact bits of a double, so that traces compare alike in every build.
std::string ExactDouble(double v);

// "" when both traces are the same; else the first frame that differs (counting the lines from 1,
// as the frames of a run count), with both lines.
std::string FirstTraceDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

bool WriteTrace(const std::string& path, const std::vector<std::string>& lines);
// Empty when the file cannot be read.
std::vector<std::string> ReadTrace(const std::string& path);

// The cross-build check: one build's run must play exactly as the other build's. With
// TOLVARIN_TRACE_OUT set, writes the trace to <that folder>/<run>.trace; with
// TOLVARIN_TRACE_REFERENCE set, compares it with <that folder>/<run>.trace and fails when that
// file is missing or empty, and leaves <run>.trace.compared beside it. ./test.sh runs every test
// named *CrossBuild* in the optimised build first, then the whole suite against its traces, and
// fails for any reference trace that no run was compared with.
void CompareWithOtherBuild(const std::string& run, const std::vector<std::string>& trace);

// One line for the frame just run, named by its byte of the replay: the craft's position and state, every live shot, the score,
// the random state, the boss block, then every live enemy, boss piece, projectile and prop, enemy bullet and effect. The view counts from the first play frame on: over the title card the
// last stage's view stands, which nothing of play reads.
inline std::string TraceFrame() {
    const PlayerStateRecord& p = PlayerState;
    const bool playing = StageFrame > 160;
    char head[512];
    std::snprintf(head, sizeof head,
                  "f%d scene%d stage%d sf%d time%d rank%d | x%s y%s vx%s vy%s scroll%s,%s | face%d air%d jump%d "
                  "crouch%d dash%d unit%d aim%d move%d hurt%d life%d | score%d | rand%08x |",
                  ReplayFrame - 1, SceneId, StageNumber, StageFrame, TimeLeft, RankValue, ExactDouble(p.x).c_str(),
                  ExactDouble(p.y).c_str(), ExactDouble(p.vx).c_str(), ExactDouble(p.vy).c_str(),
                  ExactDouble(playing ? ScrollX : 0).c_str(), ExactDouble(playing ? ScrollY : 0).c_str(), p.facing, p.airFrames, p.jumpFrames,
                  p.crouch, p.dash, p.currentWeapon, p.aimAngle, p.moveCode, p.hurt, TotalLife(), p.score,
                  GameRandState());
    std::string line = head;
    for (int i = 0; i < kPlayerShotCount; ++i) {
        const PlayerShotRecord& s = PlayerShotTable[i];
        if (s.state == 0) continue;
        char shot[160];
        std::snprintf(shot, sizeof shot, " %d:%d:%d:%d:%s,%s", i, s.state, s.kind, s.frame, ExactDouble(s.x).c_str(),
                      ExactDouble(s.y).c_str());
        line += shot;
    }
    // The shake's offsets come from the platform's own random numbers, not the game's, and only
    // move the picture: its counter is traced, its offsets are not.
    char boss[200];
    std::snprintf(boss, sizeof boss, " | boss%d,%d gauges%d/%d,%d/%d,%d/%d clear%d flash%d shake%d,%d |", BossEngaged,
                  BossState, BossGaugeValue[0], BossGaugeMax[0], BossGaugeValue[1], BossGaugeMax[1], BossGaugeValue[2],
                  BossGaugeMax[2], StageCleared, ScreenFlashLevel, ScreenShake.active, ScreenShake.counter);
    line += boss;
    const struct { char name; ObjectRecord* table; int count; } tables[] = {
        {'E', EnemyTable, kEnemyTableCount},
        {'W', WaveEnemyTable, kWaveEnemyTableCount},
        {'P', ProjectileObjectTable, kProjectileObjectTableCount},
        {'R', PropTable, kPropTableCount},
    };
    for (const auto& t : tables) {
        for (int i = 0; i < t.count; ++i) {
            const ObjectRecord& o = t.table[i];
            if (o.state == 0) continue;
            char object[200];
            std::snprintf(object, sizeof object, " %c%d:%d:%d:%d:%d:%d:%s,%s", t.name, i, o.state, o.kind, o.frameCounter,
                          o.life, o.angle, ExactDouble(o.x).c_str(), ExactDouble(o.y).c_str());
            line += object;
        }
    }
    for (int i = 0; i < kEnemyBulletCount; ++i) {
        const EnemyBulletRecord& b = EnemyBulletTable[i];
        if (b.state == 0) continue;
        char bullet[160];
        std::snprintf(bullet, sizeof bullet, " B%d:%d:%d:%d:%s,%s", i, b.state, b.kind, b.age, ExactDouble(b.x).c_str(),
                      ExactDouble(b.y).c_str());
        line += bullet;
    }
    for (int i = 0; i < kEffectCount; ++i) {
        const EffectRecord& e = EffectTable[i];
        if (e.state == 0) continue;
        char effect[160];
        std::snprintf(effect, sizeof effect, " X%d:%d:%d:%d:%s,%s", i, e.state, e.kind, e.age, ExactDouble(e.x).c_str(),
                      ExactDouble(e.y).c_str());
        line += effect;
    }
    return line;
}
