// A stage-6 arena for the actor tests: flat ground whose top is at y 560 (where the final fight's
// dirt flies) under a view of x 0 to 640 and y 180 to 600, with the stop markers of pairs 1 and 2
// one row above the floor, where walking feet probe.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/items.h"
#include "field/player_state.h"
#include "field/stage_events.h"
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/random.h"
#include "frame/sound.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/object_record.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/text_map.h"

// Draws from the game's generator between two of its states.
inline int DrawsBetween(uint32_t before, uint32_t after) {
    int n = 0;
    for (uint32_t s = before; s != after && n < 1000000; ++n) s = s * 214013u + 2531011u;
    return n;
}

class Stage6Fixture : public ::testing::Test {
protected:
    static constexpr int kColumns = 60;

    void SetUp() override {
        fake::Reset();
        BuildTrigTables();
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(WaveEnemyTable, 0, sizeof WaveEnemyTable);
        std::memset(ProjectileObjectTable, 0, sizeof ProjectileObjectTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(ItemTable, 0, sizeof ItemTable);
        ScreenShake = ScreenShakeRecord{};
        std::vector<std::string> rows(13, std::string(kColumns, '.'));
        std::string markers(kColumns, '.');
        markers[1] = '(';
        markers[2] = '<';
        markers[56] = '>';
        markers[57] = ')';
        rows.push_back(markers);
        rows.push_back(std::string(kColumns, '#'));
        LoadTextMap(rows, {{'(', 50}, {')', 51}, {'<', 52}, {'>', 53}});
        ScrollX = 0;
        ScrollY = -180;
        StageNumber = 6;
        StageFrame = 200;
        Difficulty = 1;
        RankValue = 0;
        BossEngaged = 0;
        BossState = 0;
        StageCleared = 0;
        ScreenFlashLevel = 0;
        for (int i = 0; i < kBossGaugeCount; ++i) BossGaugeMax[i] = BossGaugeValue[i] = 0;
        LeftLockX = 40;
        StageWorkValue = 7;
        StageProgressCounter = 0;
        PlayerState = PlayerStateRecord{};
        PlayerState.x = 100;
        PlayerState.y = 531;
        GameSrand(1);
        std::memset(SeRequest, 0, sizeof SeRequest);
    }

    static int16_t Place(int16_t kind, int32_t column, int32_t row = 3) {
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(EnemyTable, kEnemyTableCount));
        InitObjectAtCell(EnemyTable, slot, kind, column, row);
        return slot;
    }
    // One object step of the enemy and wave tables with the shake counting, as in play; the
    // frame's sound requests are cleared first so that each frame shows its own.
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            std::memset(SeRequest, 0, sizeof SeRequest);
            std::memset(SeCooldown, 0, sizeof SeCooldown);
            UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
            UpdateObjectTable(WaveEnemyTable, 1, kWaveEnemyTableCount);
            UpdateScreenShake();
            ++StageFrame;
        }
    }
    // A live body with no kind handler of its own, to carry one part and give it orders by hand.
    static ObjectRecord& Carrier(int16_t slot, double x, double y) {
        ObjectRecord& o = EnemyTable[slot];
        InitObjectAt(EnemyTable, slot, 9, x, y);
        o.state = 2;
        o.viewMarginX = o.viewMarginY = 400;
        return o;
    }
    static int Bullets(int32_t kind) {
        int n = 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) n += b.state != 0 && b.kind == kind;
        return n;
    }
    static int Waves(int32_t kind) {
        int n = 0;
        for (const ObjectRecord& o : WaveEnemyTable) n += o.state != 0 && o.kind == kind;
        return n;
    }
};
