// A stage-1 play field for the actor tests: a view at the map's top-left corner over a floor
// whose top is at y 400, the craft on it, the game's own sequence restarted, and the stage's
// actors run by the object step as in play. Header-only, as the support library links after the game.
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
#include "platform/fake/fake_platform.h"
#include "tests/support/text_map.h"

class Stage1Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        BuildTrigTables();
        // Tests that hold the parts may set up again within one case: keep the table as the game had it.
        static bool saved = false;
        if (!saved) {
            std::memcpy(GameParts(), PartKindTable, sizeof PartKindTable);
            saved = true;
        }
        std::memcpy(PartKindTable, GameParts(), sizeof PartKindTable);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(PropTable, 0, sizeof PropTable);
        std::memset(EnemyBulletTable, 0, sizeof EnemyBulletTable);
        std::memset(EffectTable, 0, sizeof EffectTable);
        std::memset(PopupLabelTable, 0, sizeof PopupLabelTable);
        std::memset(SeRequest, 0, sizeof SeRequest);
        std::memset(SeCooldown, 0, sizeof SeCooldown);
        ScreenShake = ScreenShakeRecord{};
        std::vector<std::string> rows(10, std::string(100, '.'));
        rows.push_back(std::string(100, '#'));
        LoadTextMap(rows);
        ScrollX = 0;
        ScrollY = 0;
        StageNumber = 1;
        StageFrame = 200;
        Difficulty = 1;
        RankValue = 0;
        BossEngaged = 0;
        BossState = 0;
        BossGaugeMax[0] = BossGaugeValue[0] = 0;
        StageCleared = 0;
        WallOpened = 0;
        MidBossDown = 0;
        BossGateDestroyedFlag = 0;
        CannonWallSunkFlag = 0;
        LeftLockX = -1;
        PlayerState = PlayerStateRecord{};
        PlayerState.x = 320;
        PlayerState.y = 380;
        GameSrand(1);
    }
    void TearDown() override { std::memcpy(PartKindTable, GameParts(), sizeof PartKindTable); }
    static PartKindHandler* GameParts() {
        static PartKindHandler parts[kPartKindCount];
        return parts;
    }

    // The parts stand still, so that what the body orders them stays in their commands.
    void HoldParts() {
        for (PartKindHandler& h : PartKindTable) h = NoPartHandler;
    }

    // As its map code places it: the first free slot, at the cell.
    static int16_t Place(int16_t kind, int32_t column, int32_t row) {
        int16_t slot = static_cast<int16_t>(FindFreeObjectSlot(EnemyTable, kEnemyTableCount));
        InitObjectAtCell(EnemyTable, slot, kind, column, row);
        return slot;
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            UpdateObjectTable(EnemyTable, 0, kEnemyTableCount);
            ++StageFrame;
        }
    }
    static void PropFrame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            UpdateObjectTable(PropTable, 3, kPropTableCount);
            ++StageFrame;
        }
    }
    static int Bullets(int kind = -1) {
        int n = 0;
        for (const EnemyBulletRecord& b : EnemyBulletTable) n += b.state != 0 && (kind < 0 || b.kind == kind);
        return n;
    }
    static int Effects(int kind = -1) {
        int n = 0;
        for (const EffectRecord& e : EffectTable) n += e.state != 0 && (kind < 0 || e.kind == kind);
        return n;
    }
    // The number of draws from the game's sequence between two of its states.
    static int DrawsBetween(uint32_t before, uint32_t after) {
        uint32_t now = GameRandState();
        GameSrand(before);
        int n = 0;
        while (GameRandState() != after && n < 100000) {
            GameRand();
            ++n;
        }
        GameSrand(now);
        return n;
    }
    // The draws one call makes, measured from a fresh state and undone afterwards.
    template <typename F>
    static int DrawsOf(F call) {
        uint32_t saved = GameRandState();
        call();
        int n = DrawsBetween(saved, GameRandState());
        GameSrand(saved);
        return n;
    }
};
