/*
 * Runs a landing that goes wrong before it goes right. The first entry after activation starts the
 * crash: the helicopter comes down, is hit on the way, and the spawners send soldiers until the
 * countdown ends. Once none of those soldiers is left alive, the chest opens, and an entry with
 * the prize collected brings the second helicopter. Which part an entry starts depends on four
 * flags, _activated, _busy, _missionFinished and _finishActivated, which are first set in that
 * order.
 */
#include "game/world/zones/HelicopterExplosionZone.h"

#include "engine/effects/Fracture.h"
#include "game/core/battle/Explosion.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/PathCreator.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/GUITimer.h"
#include "game/ui/battle/ProgressUI.h"
#include "game/world/enemies/EnemySoldier.h"
#include "game/world/zones/Spawner.h"

namespace tolvane {
namespace {

const RegisterComponents<HelicopterExplosionZone> registered;

constexpr float kHoverHeight = 5.0f;
constexpr auto kDescentTime = 3500ms;
constexpr auto kTimeToRocket = 500ms;
constexpr auto kRocketTime = 1500ms;
constexpr int kKnockDownMs = 3000;
constexpr auto kShockTime = 500ms;

constexpr int kEvacuationMinutes = 2;
constexpr int kEvacuationSeconds = kEvacuationMinutes * 60;
constexpr auto kCountPeriod = 300ms;
constexpr auto kFinishedBannerTime = 2500ms;

}  // namespace

void HelicopterExplosionZone::Describe(Fields& fields) {
    LandingZone::Describe(fields);
    fields.Required("obstacle", obstacle);
    fields.Required("heliObjTrue", heliObjTrue);
    fields.Required("aSRocket", aSRocket);
    fields.Optional("rocketFlight", rocketFlight);
    fields.Optional("wreck", wreck);
    fields.Required("soldiersToSpawn", soldiersToSpawn);
    // Spawner indexes this list with a kind from 0 to 3, so a shorter list would be read past its
    // end.
    fields.Check(soldiersToSpawn.Count() == kSoldierKinds, "soldiersToSpawn has to list four soldiers");
    fields.Optional("spawners", spawners);
    fields.Optional("spawnDelay", spawnDelay);
}

void HelicopterExplosionZone::OnLoad() {
    if (spawners.empty()) {
        spawners = entity->GetAllInChildren<Spawner>();
    }
}

void HelicopterExplosionZone::Activate() {
    _activated = true;
    obstacle->SetEnabled(false);
}

void HelicopterExplosionZone::OnTriggerEnter(Collider& other) {
    const Ref<Player> player = other.entity->Get<Player>();
    if (!player) {
        return;
    }
    if (!AwaitsRescue()) {
        // CallHelicopter sets _busy, so entries during the fight do not start a second crash.
        if (_activated && !_busy) {
            CallHelicopter(player);
            Crash();
        }
    } else if (finishBox->collected) {
        Rescue(player);
    } else {
        RemindOfPrize();
    }
}

// The mission can end, or the prize be taken, while the player already stands inside, and then no
// new entry would come. Repeating the entry here starts the rescue all the same.
void HelicopterExplosionZone::OnTriggerStay(Collider& other) {
    if (AwaitsRescue()) {
        OnTriggerEnter(other);
    }
}

// The descent is not awaited: the blast comes after 500 + 1500 = 2000 ms of its 3500 ms, so the
// helicopter is hit before it reaches its hover height.
Task HelicopterExplosionZone::Crash() {
    obstacle->SetEnabled(true);
    heliObjTrue->SetActive(false);
    Descend(*heliObj, kHoverHeight, kDescentTime);
    co_await Wait(kTimeToRocket);

    StopPlayer();
    aSRocket->Play();
    if (rocketFlight) {
        rocketFlight->entity->SetActive(true);
    }
    co_await Wait(kRocketTime);

    ShootDown();
    co_await Wait(kShockTime);

    // A player who died meanwhile must not get his movement back.
    _player->playerMovement->_activated = _player->IsAlive();
    GUI::inst->BlockJoystic(false);
    GUI::inst->progressUI->HideProgress();
    GUI::inst->ShowMsg(Localize("heliOut", kEvacuationMinutes));
    co_await HoldOut();
}

void HelicopterExplosionZone::ShootDown() {
    const Transform& hull = *heliObj->transform;
    Pool::instance->InstantiateFx(Explosion::kBlast)->transform->SetPose(hull.Position(), hull.Rotation());
    Fracture::Shatter(heliObj);  // Hidden, its rotor stands and it bars no way.
    if (rocketFlight) {
        rocketFlight->entity->SetActive(false);
    }
    if (wreck) {
        wreck->SetActive(true);
    }
    aS->Stop();
    _player->playerMovement->PlayerTakeDown(kKnockDownMs);
    GameLogic::init->pathCreator->HidePath();
}

Task HelicopterExplosionZone::HoldOut() {
    const Ref<GUITimer> banner = Template<GUITimer>::Named("TimerUI").Spawn(GUI::inst->transform);
    for (const Ref<Spawner>& spawner : spawners) {
        spawner->Activate(this);
    }
    const Task countDown = banner->ActivateTimer(DestroyToken(), kEvacuationSeconds, Localize("evacuation"));
    co_await countDown;

    // The spawners stop before the count, so they add no more soldiers and the loop below can end.
    for (const Ref<Spawner>& spawner : spawners) {
        spawner->Deactivate();
    }
    while (const int living = CountLivingSoldiers()) {
        banner->Massage(Localize("killOut", living), false);
        co_await Wait(kCountPeriod);
    }

    banner->Massage(Localize("finished"), true);
    _missionFinished = true;
    finishBox->ActivateChest();
    GameLogic::init->pathCreator->CreatePath(_player->transform, finishBox->transform);
    co_await Wait(kFinishedBannerTime);
    banner->HideTimer();
}

// Dead soldiers are not taken off the list, and a reference in it may be empty, so both are passed
// over here.
int HelicopterExplosionZone::CountLivingSoldiers() const {
    const auto lives = [](const Ref<Target>& soldier) { return soldier && soldier->hp > 0.0f; };
    return static_cast<int>(std::ranges::count_if(mySpawnedSoldiers, lives));
}

void HelicopterExplosionZone::Rescue(Ref<Player> player) {
    Log::Error("Second In");
    CallHelicopter(player);
    SaveProgress();
    // Ends AwaitsRescue, or the next OnTriggerStay would call the helicopter again.
    _finishActivated = true;
    Log::Error("HelicopterAnimationFinish");
    Board(heliObjTrue);
}

}  // namespace tolvane
