/*
 * Follows whether the player is in a battle area and whether its enemies are dead. The trigger
 * callbacks set `activated`, update the progress display and do what the zone's type asks for.
 * Each e_killEnemy runs Check, which finishes the zone once none of its enemies lives. A finished
 * zone ignores new entries, but a player still inside gets the usual exit steps.
 */
#include "game/world/zones/EnemyZone.h"

#include "engine/platform/Platform.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/PathCreator.h"
#include "game/core/data/GameData.h"
#include "game/core/data/Music.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/ProgressUI.h"
#include "game/ui/battle/tutorial/Tutorial.h"
#include "game/world/zones/HelicopterZone.h"

namespace tolvane {
namespace {

const RegisterComponents<EnemyZone> registered;

constexpr int kNoZone = -1;
constexpr auto kGuidePeriod = 200ms;

bool IsPlayer(const Collider& collider) {
    return static_cast<bool>(collider.entity->Get<Player>());
}

void StartTutorialIfDue() {
    // The test of `inst` keeps a second entry from spawning another tutorial while one exists.
    if (Platform::Prefs().GetInt("TutGame", 0) <= 0 && !GameData::init->settings->hardMode &&
        !Tutorial::inst) {
        Template<Tutorial>::Named("Tutorial").Spawn();
    }
}

}  // namespace

void EnemyZone::Describe(Fields& fields) {
    fields.Optional("myEnemyes", myEnemyes);
    fields.Optional("nextZone", nextZone);
    fields.Optional("myZone", myZone);
}

void EnemyZone::OnLoad() {
    if (myEnemyes.empty()) {
        myEnemyes = entity->GetAllInChildren<Target>();
    }
}

void EnemyZone::OnStart() {
    // The event comes from the shared GameLogic, so Check has to judge by this zone's own list and
    // not by the kill itself.
    GameLogic::init->e_killEnemy.Subscribe(this, &EnemyZone::Check);
}

void EnemyZone::OnTriggerEnter(Collider& other) {
    if (finished || !IsPlayer(other)) {
        return;
    }
    GUI::inst->progressUI->ActiveZone(zoneID);
    GameData::init->music->ControllCount(myEnemyes.Count());
    GameLogic::init->enterZone = this;
    if (myZone == ZoneType::trening) {
        StartTutorialIfDue();
    } else if (myZone == ZoneType::trigger && nextZone) {
        nextZone->Activate();
    } else if (myZone == ZoneType::boss) {
        SetBattleMode(true);
    }
    activated = true;
}

void EnemyZone::OnTriggerStay(Collider& other) {
    // Retries until an entry is accepted, which covers a player who is already inside without one.
    if (!activated) {
        OnTriggerEnter(other);
    }
}

void EnemyZone::OnTriggerExit(Collider& other) {
    if (!activated || !IsPlayer(other)) {
        return;
    }
    if (myZone == ZoneType::trigger && nextZone) {
        nextZone->Deactivate();
    } else if (myZone == ZoneType::boss) {
        SetBattleMode(false);
    }
    GUI::inst->progressUI->ActiveZone(kNoZone);
    activated = false;
}

void EnemyZone::SetBattleMode(bool on) {
    for (const Ref<Target>& enemy : myEnemyes) {
        if (enemy) {
            enemy->BattleMode(on);
        }
    }
}

void EnemyZone::Check() {
    const auto lives = [](const Ref<Target>& enemy) { return enemy && enemy->hp > 0.0f; };
    // With no enemies listed nothing is found alive, so the first call finishes the zone.
    if (finished || std::ranges::any_of(myEnemyes, lives)) {
        return;
    }
    if (myZone == ZoneType::boss) {
        // The guide loop has no end of its own and relies on this token to stop it.
        ShowPathToFinish(DestroyToken());
    }
    if (myZone != ZoneType::trigger && nextZone) {
        nextZone->Activate();
    }
    GUI::inst->progressUI->FinishZone(zoneID);
    // Without this, each later kill would open the next zone again, and a boss zone would start
    // another guide loop.
    finished = true;
}

Task EnemyZone::ShowPathToFinish(CancelToken token) {
    GUI::inst->FinishAnimation();
    while (true) {
        co_await Wait(kGuidePeriod, token);
        // Looked up on each pass, so the path follows the player and switches from the prize to
        // the landing place once the prize is collected.
        const Ref<HelicopterZone> landing = nextZone.As<HelicopterZone>();
        const GameLogic& hub = *GameLogic::init;
        if (landing && landing->finishBox && hub.player) {
            const FinishBox& prize = *landing->finishBox;
            hub.pathCreator->CreatePath(hub.player->transform,
                                        prize.collected ? landing->transform : prize.transform);
        }
    }
}

}  // namespace tolvane
