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

// The exact bits of a double, so that traces compare alike in every build.
std::string ExactDouble(double v);

// "" when both traces are the same; else the first frame that differs (counting the lines from 1,
// as the frames of a run count), with both lines.
std::string FirstTraceDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

bool WriteTrace(const std::string& path, const std::vector<std::string>& lines);
// Empty when the file cannot be read.
std::vector<std::string> ReadTrace(const std::string& path);

// One line for the frame just run, named by its byte of the replay: the craft's position and state, every live shot, the score
// and the random state. The view counts from the first play frame on: over the title card the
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
    return line;
}
