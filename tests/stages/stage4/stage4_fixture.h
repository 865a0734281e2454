// A stage-4 play field for the actor tests: a map of 180 by 30 cells with a floor whose top is at
// y 1120, the real kind and part tables, and helpers to put the view on a point and count draws.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/camera.h"
#include "field/items.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "stages/stage4/stage4.h"
#include "tests/support/text_map.h"

class Stage4Test : public ::testing::Test {
protected:
    static constexpr double kFloorY = 1120;

    void SetUp() override {
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(PropTable, 0, sizeof PropTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(ItemTable, 0, sizeof ItemTable);
        std::memset(WaveAliveCount, 0, sizeof WaveAliveCount);
        std::memset(WaveCooldown, 0, sizeof WaveCooldown);
        std::memset(SeRequest, 0, sizeof SeRequest);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        ScreenShake = ScreenShakeRecord{};
        std::vector<std::string> rows(28, std::string(180, '.'));
        rows.push_back(std::string(180, '#'));
        rows.push_back(std::string(180, '#'));
        LoadTextMap(rows);
        StageNumber = 4;
        StageFrame = 200;
        Difficulty = 1;
        RankValue = 0;
        BossEngaged = 0;
        BossState = 0;
        StageCleared = 0;
        Stage4Section = 0;
        BackgroundSet = 0;
        WarpActive = 0;
        StageProgressCounter = 0;
        CameraLeadX = CameraLeadY = 0;
        PlayerState = PlayerStateRecord{};
        PlayerState.footHeight = 29;
        GameSrand(1);
        ViewAt(320, 210);
    }

    // The view centred on a world point, as the camera holds the craft.
    static void ViewAt(double x, double y) {
        ScrollX = 320 - x;
        ScrollY = 210 - y;
    }
    static void PlayerAt(double x, double y) {
        PlayerState.x = x;
        PlayerState.y = y;
    }
    static int16_t PlaceEnemy(int16_t kind, int32_t column, int32_t row) {
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(EnemyTable, kEnemyTableCount));
        InitObjectAtCell(EnemyTable, slot, kind, column, row);
        return slot;
    }
    // Object steps of the enemy table, as the play frame runs them, with the stage clock.
    static void EnemyFrames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            std::memset(SeRequest, 0, sizeof SeRequest);
            UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
            ++StageFrame;
        }
    }
    static int Live(const EnemyBulletRecord* pool, int count, int kind = -1) {
        int n = 0;
        for (int i = 0; i < count; ++i) n += pool[i].state != 0 && (kind < 0 || pool[i].kind == kind);
        return n;
    }
    static int LiveBullets(int kind = -1) { return Live(EnemyBulletTable, kEnemyBulletCount, kind); }
    static int LiveProjectiles(int kind) {
        int n = 0;
        for (const ObjectRecord& o : ProjectileObjectTable) n += o.state != 0 && o.kind == kind;
        return n;
    }
    static int LiveEffects(int kind = -1) {
        int n = 0;
        for (const EffectRecord& e : EffectTable) n += e.state != 0 && (kind < 0 || e.kind == kind);
        return n;
    }
    // Draws of the game's generator between two of its states (the sequence is a plain LCG).
    static int DrawsBetween(uint32_t before, uint32_t after) {
        uint32_t s = before;
        for (int n = 0; n < 100000; ++n) {
            if (s == after) return n;
            s = s * 214013u + 2531011u;
        }
        return -1;
    }
    // The draws one call makes, with the generator put back as it was.
    template <typename F>
    static int DrawsOf(F call) {
        uint32_t before = GameRandState();
        call();
        int n = DrawsBetween(before, GameRandState());
        GameSrand(before);
        return n;
    }
};
