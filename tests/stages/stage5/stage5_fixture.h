// A stage-5 play field for the actor tests: a floor whose top is at y 440 under a view at the map's
// top-left corner (world x 0 to 640), the craft on the floor in the middle of the view, and the
// game's own part handlers in place.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "tests/support/text_map.h"

class Stage5Test : public ::testing::Test {
protected:
    void SetUp() override {
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(PropTable, 0, sizeof PropTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        ScreenShake = ScreenShakeRecord{};
        std::vector<std::string> rows(11, std::string(80, '.'));
        rows.push_back(std::string(80, '#'));
        LoadTextMap(rows);
        ScrollX = 0;
        ScrollY = 0;
        StageNumber = 5;
        StageFrame = 200;
        Difficulty = 1;
        RankValue = 0;
        BossEngaged = 0;
        BossState = 0;
        StageCleared = 0;
        StageWorkValue = 0;
        WallOpened = 0;
        MidBossDown = 0;
        LeftLockX = -1;
        LeftLockEngaged = 0;
        CameraHoldY = -1;
        PlayerState = PlayerStateRecord{};
        PlayerState.x = 320;
        PlayerState.y = 411;
        ClearSoundRequests();
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        GameSrand(1);
    }

    // As a map code places it: the first free slot, at the cell.
    static int16_t Place(ObjectRecord* table, int16_t count, int16_t kind, int32_t column, int32_t row) {
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(table, count));
        InitObjectAtCell(table, slot, kind, column, row);
        return slot;
    }
    static int16_t PlaceEnemy(int16_t kind, int32_t column, int32_t row) {
        return Place(EnemyTable, kEnemyTableCount, kind, column, row);
    }

    // Object steps of the enemy and wave tables, with the stage clock; each frame's sound requests
    // are its own, no cooldown holding one back.
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ClearSoundRequests();
            std::memset(SeCooldown, 0, sizeof SeCooldown);
            UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
            UpdateObjectTable(WaveEnemyTable, 1, kWaveEnemyTableCount);
            ++StageFrame;
        }
    }

    static int CountBullets(int32_t kind) {
        int n = 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) n += b.state != 0 && b.kind == kind ? 1 : 0;
        return n;
    }
    static void ClearBullets() { std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable); }

    // How many draws of the game's sequence lie between a state and the present one.
    static int DrawsSince(uint32_t start) {
        uint32_t now = GameRandState();
        GameSrand(start);
        int n = 0;
        while (GameRandState() != now && n < 100000) {
            GameRand();
            ++n;
        }
        GameSrand(now);
        return n;
    }
    // The draws one call makes, measured on a copy of the sequence and the pools put back.
    template <typename F>
    static int DrawsOf(F call) {
        uint32_t start = GameRandState();
        static EffectRecord saved[kEffectCount];
        std::memcpy(saved, EffectTable, sizeof saved);
        ScreenShakeRecord shake = ScreenShake;
        call();
        int n = DrawsSince(start);
        std::memcpy(EffectTable, saved, sizeof saved);
        ScreenShake = shake;
        GameSrand(start);
        return n;
    }
};
