// A stage-3 play field for the actor tests: an empty map of 60 by 30 cells with the view at its
// top-left corner, the real kind and part tables, and the craft standing in the view's middle.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/items.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "field/stage_map.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "tests/support/text_map.h"

class Stage3Test : public ::testing::Test {
protected:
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
        LoadTextMap(std::vector<std::string>(30, std::string(60, '.')));
        ScrollX = 0;
        ScrollY = 0;
        StageNumber = 3;
        StageFrame = 200;
        Difficulty = 1;
        RankValue = 0;
        BossEngaged = 0;
        BossState = 0;
        StageCleared = 0;
        WallOpened = 0;
        MidBossDown = 0;
        WaveSlowdownTimer = 0;
        LeftLockX = -1;
        LeftLockEngaged = 0;
        PlayerState = PlayerStateRecord{};
        PlayerState.x = 320;
        PlayerState.y = 380;
        GameSrand(1);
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
            std::memset(SeCooldown, 0, sizeof SeCooldown);
            UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
            ++StageFrame;
        }
    }
    static int LiveEffects() {
        int n = 0;
        for (const EffectRecord& e : EffectTable) n += e.state != 0;
        return n;
    }
    static int LiveBullets(int kind = -1) {
        int n = 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) n += b.state != 0 && (kind < 0 || b.kind == kind);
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
};
