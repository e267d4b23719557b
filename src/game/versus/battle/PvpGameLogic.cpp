/*
 * Raises both bases from their match records, one building a frame, and then checks the mines and
 * the soldiers frame by frame until a soldier has fallen. Begin fixes the order: bases first, then
 * the enemy's name and AI, then the CheckGame loop. Enlist sorts what is placed into the unit and
 * mine lists; GetTarget reads the unit lists, and CheckGame uses up the mine lists. The finished
 * flag ends the loop and keeps CheckSoldiers from reporting a second result.
 */
#include "game/versus/battle/PvpGameLogic.h"

#include "engine/platform/Platform.h"
#include "game/core/battle/Defensive.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/HpBar.h"
#include "game/versus/Game_Services.h"
#include "game/versus/battle/BaseBuilding.h"
#include "game/versus/battle/LandMine.h"
#include "game/versus/battle/NPC_pvp.h"
#include "game/versus/battle/PlayerAI.h"
#include "game/world/enemies/ModelCombiner.h"

namespace tolvane {
namespace {

const RegisterComponents<PvpGameLogic> registered;

constexpr float kFurthestUnit = 100.0f;
constexpr int kResultDelayMs = 500;

const Game_Services& Match() {
    return *GameData::init->gameServices;
}

Ref<NPC_pvp> NearestUnit(const List<Ref<NPC_pvp>>& units, Vec3 from, float reach) {
    Ref<NPC_pvp> nearest;
    // The cap holds for units alone: with a reach of 150, a unit 120 away is passed over, while
    // IsInReach would still accept a soldier there. The comparison below is strict, so a unit
    // exactly at the limit is not found, and the earlier of two equally near units wins.
    float best = std::min(reach, kFurthestUnit);
    for (int i = 0; i < units.Count(); ++i) {
        if (!units[i] || !units[i]->IsAlive()) {
            continue;
        }
        const float distance = Distance(from, units[i]->transform->Position());
        if (distance < best) {
            Log::Error("Find BOT : ", i, "Distance:  ", distance, " Max Distance: ", reach);
            best = distance;
            nearest = units[i];
        }
    }
    return nearest;
}

bool IsInReach(Ref<ITarget> soldier, Vec3 from, float reach) {
    const Ref<Transform> place = LivingTransformOf(soldier);
    return place && Distance(from, place->Position()) <= reach;
}

/// Sets off the first of the mines that the soldier touches, and answers whether there was one.
bool SetOffMine(List<Ref<LandMine>>& mines, Ref<Collider> soldier) {
    const auto touched =
        std::ranges::find_if(mines, [&](Ref<LandMine> mine) { return mine && mine->IsTouchedBy(soldier); });
    if (touched == mines.end()) {
        return false;
    }
    (*touched)->ActiateMine();
    // The mine leaves the list as it goes off, so no later pass sets it off again. Erasing makes
    // the iterator invalid, which is why the call comes first.
    mines.erase(touched);
    return true;
}

}  // namespace

void PvpGameLogic::Describe(Fields& fields) {
    fields.Required("playerRootTr", playerRootTr);
    fields.Required("enemyRootTr", enemyRootTr);
    fields.Required("player", player);
    fields.Required("enemy", enemy);
}

void PvpGameLogic::OnCreate() {
    Platform::SetRunsInBackground(true);
    Begin();
}

void PvpGameLogic::OnDestroy() {
    Platform::SetRunsInBackground(false);
}

Task PvpGameLogic::Begin() {
    co_await NextFrame();  // Units look for targets at once, so the soldiers have to be there.
    co_await GenerateBase(Match().playerData, true);
    co_await GenerateBase(Match().enemyData, false);
    NameEnemy();
    // By now GenerateBase has filled in the enemy's base and covers, if its record holds them.
    enemy->LoadPlayerAI(Match().enemyData, this);
    CheckGame();
}

// The record is taken by value because the loop is suspended between buildings and must not depend
// on the caller's object staying as it was.
Task PvpGameLogic::GenerateBase(NetworkData data, bool isPlayer) {
    for (const PlayerBuilding& stored : data.pB) {
        const BuildingSO* building = GameData::init->items->GetBildingByID(stored.bID);
        if (!building) {
            Log::Error("Error Building Find");
            continue;
        }
        Entity& placed = *building->obj.Spawn(isPlayer ? playerRootTr : enemyRootTr);
        placed.transform->SetLocalPose(stored.bPos, Quat::Euler(stored.bRot));
        Enlist(placed, *building, isPlayer);
        co_await NextFrame();
    }
}

void PvpGameLogic::Enlist(Entity& placed, const BuildingSO& building, bool isPlayer) {
    if (const auto* unitData = dynamic_cast<const UnitSO*>(&building)) {
        if (const Ref<NPC_pvp> unit = placed.Get<NPC_pvp>()) {
            unit->ActivateUnit(this, *unitData, isPlayer);
            (isPlayer ? playerAlly : enemyAlly).push_back(unit);
        } else if (const Ref<ModelCombiner> statue = placed.Get<ModelCombiner>()) {
            statue->SetData(unitData->modelPresset);
        }
    } else if (const auto* mineData = dynamic_cast<const MineSO*>(&building)) {
        if (const Ref<LandMine> mine = placed.Get<LandMine>()) {
            mine->Arm(mineData->dmg, isPlayer);
            (isPlayer ? playerMines : enemyMines).push_back(mine);
        }
    } else if (!isPlayer) {
        // The base and the covers are handed to the enemy AI alone; the player's own are placed
        // but not noted here.
        if (dynamic_cast<const BaseSO*>(&building)) {
            enemy->baseB = placed.Get<BaseBuilding>();
        } else if (const Ref<Defensive> cover = placed.Get<Defensive>()) {
            enemy->myDefs.push_back(cover);
        }
    }
}

void PvpGameLogic::NameEnemy() const {
    if (const std::shared_ptr<TolvaneUser>& user = Match().enemyrUser) {
        enemy->hpBar->nameTmp->SetPlain(user->DisplayName());
    }
    enemy->hpBar->alive = true;
}

// Health is checked before the first pass and after each one. A touched mine takes a frame of its
// own: an enemy standing on three of them uses three frames before the player's side is looked at
// and the soldiers are checked again.
Task PvpGameLogic::CheckGame() {
    for (CheckSoldiers(); !finished; CheckSoldiers()) {
        while (SetOffMine(playerMines, enemy->myCollider)) {
            co_await NextFrame();
        }
        while (SetOffMine(enemyMines, player->myCollider)) {
            co_await NextFrame();
        }
        co_await NextFrame();
    }
    Platform::SetRunsInBackground(false);
    enemy->cts.Cancel();
}

void PvpGameLogic::CheckSoldiers() {
    if (finished) {
        return;
    }
    // The enemy is tested first, so if both have fallen by the same check, the player wins.
    if (!enemy->IsAlive()) {
        Log::Error("Enemy Die");
        Finish(true);
    } else if (!player->IsAlive()) {
        Log::Error("Player Die");
        Finish(false);
    }
}

void PvpGameLogic::Finish(bool plWin) {
    finished = true;
    GUI::inst->LeavePvPBattle(plWin, kResultDelayMs);
}

Ref<ITarget> PvpGameLogic::GetTarget(const NPC_pvp& u) const {
    const Vec3 from = u.transform->Position();
    Log::Error("Find BOTs");
    // Units come before the soldier even when the soldier is closer: with a reach of 10, a unit at
    // 8 is chosen over a soldier at 3.
    if (const Ref<NPC_pvp> unit = NearestUnit(u.ally ? enemyAlly : playerAlly, from, u.distance)) {
        return unit;
    }
    const Ref<ITarget> soldier = u.ally ? Ref<ITarget>(enemy) : Ref<ITarget>(player);
    if (!IsInReach(soldier, from, u.distance)) {
        return nullptr;
    }
    Log::Error("Find Player Or PlayerAI");
    return soldier;
}

Ref<ITarget> PvpGameLogic::GetTarget(const PlayerAI& u) const {
    const Vec3 from = u.transform->Position();
    Log::Error("Find Player Bots");
    if (const Ref<NPC_pvp> unit = NearestUnit(playerAlly, from, u.distance)) {
        return unit;
    }
    if (!IsInReach(player, from, u.distance)) {
        return nullptr;
    }
    Log::Error("Find Player");
    return player;
}

}  // namespace tolvane
