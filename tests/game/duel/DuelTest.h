#pragma once

#include "engine/scene/Scenes.h"
#include "game/ui/battle/HpBar.h"
#include "game/versus/Game_Services.h"
#include "game/versus/battle/LandMine.h"
#include "game/versus/battle/NPC_pvp.h"
#include "game/versus/battle/PlayerAI.h"
#include "game/versus/battle/PvpGameLogic.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {

/// A battle in the real arena. The fighter starts at z = -19 and the opponent at z = 19.
class DuelTest : public BattleTest {
protected:
    struct Placed {
        int id;
        float x;
        float z;
    };

    static constexpr int kRifleman = 1;
    static constexpr int kLandMine = 31;
    static constexpr int kPlateMine = 32;
    static constexpr int kSandbags = 61;
    static constexpr int kCamp = 101;
    static constexpr float kEndlessHp = 100'000;

    static NetworkData Base(std::initializer_list<Placed> buildings, List<int> equipment = {}) {
        NetworkData data{.eI = std::move(equipment), .pB = {}};
        for (const auto& [id, x, z] : buildings) {
            data.pB.emplace_back(id, Vec3{x, 0.5f, z}, kZero);
        }
        return data;
    }

    /// Runs until both bases stand. The fighter holds his fire.
    void StartDuel(const NetworkData& ours, const NetworkData& theirs, const std::string& name = "Rival") {
        Game_Services& match = *Data().gameServices;
        match.playerData = ours;
        match.enemyData = theirs;
        match.playerUser = std::make_shared<TolvaneUser>();
        match.enemyrUser = std::make_shared<TolvaneUser>();
        match.enemyrUser->SetNickName(name);
        Scenes::LoadNow("PvP");
        Step(ours.pB.Count() + theirs.pB.Count() + 15);
        HoldFire();
    }

    /// The same, with an opponent who only stands at his start.
    void StartQuietDuel(const NetworkData& ours, const NetworkData& theirs) {
        StartDuel(ours, theirs);
        Opponent().cts.Renew();
        MoveOpponent({0, 0, 19});
    }

    static PvpGameLogic& Duel() { return *Hub().pvpLogic; }
    static PlayerAI& Opponent() { return *Duel().enemy; }
    static void MoveOpponent(Vec3 position) { Opponent().agent->Warp(position); }
};

}  // namespace tolvane
