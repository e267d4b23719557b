/*
 * Carries the ending that its derived zones share. CallHelicopter has to come first, since it
 * stores the player whom StopPlayer and SeatPlayer use; Board then lands the helicopter, seats
 * him, lifts off and shows the end menu. Movements and fades run beside these steps, which are
 * timed by fixed waits and not by the end of an animation.
 */
#include "game/world/zones/LandingZone.h"

#include "engine/navigation/NavAgent.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/GUI.h"
#include "game/world/allies/NPC.h"

namespace tolvane {
namespace {

constexpr double kReminderPeriod = 5.0;  ///< Seconds.
constexpr float kRotorVolume = 0.5f;
constexpr auto kApproachFade = 5s;

constexpr float kArrivalHeight = 15.0f;
constexpr auto kLandingTime = 2500ms;
constexpr auto kTimeToNotice = 500ms;
constexpr auto kTimeToBoard = 1500ms;
constexpr auto kIdleTime = 1s;
constexpr auto kTakeOffFade = 2s;
constexpr float kTakeOffHeight = 4.0f;
constexpr float kTakeOffSpeed = 0.5f;
constexpr auto kTimeToVictory = 1s;
constexpr auto kFarewellFade = 5s;

constexpr int kRidingStage = 99;  ///< Of the player's animator.

}  // namespace

void LandingZone::Describe(Fields& fields) {
    fields.Required("playerPos", playerPos);
    fields.Required("finishBox", finishBox);
    fields.Required("heliObj", heliObj);
    fields.Required("pS", pS);
    fields.Required("aS", aS);
}

void LandingZone::OnStart() {
    heliObj->SetActive(false);
}

void LandingZone::CallHelicopter(Ref<Player> player) {
    // Silenced first, so that the fade rises from nothing.
    aS->volume = 0.0f;
    FadeRotor(kRotorVolume, kApproachFade);
    aS->Play();
    _player = player;
    _busy = true;
}

void LandingZone::SaveProgress() {
    int& furthest = GameData::init->playerData.currentLevel;
    // Replaying an earlier level must not lower the record: with 5 stored, winning level 3 writes
    // nothing.
    if (furthest < GameLogic::init->currentLevel) {
        furthest = GameLogic::init->currentLevel;
        GameData::init->SaveData();
    }
}

void LandingZone::RemindOfPrize() {
    // Callers may repeat this on each contact. _t starts at minus infinity, so the first reminder
    // shows at once.
    if (Clock::Now() - _t >= kReminderPeriod) {
        _t = Clock::Now();
        GUI::inst->ShowMsg("Не заюудьте забрать призовой ящик");
    }
}

void LandingZone::Descend(Entity& helicopter, float height, Seconds duration) {
    helicopter.transform->SetLocalPosition(kUp * kArrivalHeight);
    helicopter.SetActive(true);
    Animate(helicopter.transform).LocalMove(kUp * height, duration);
}

void LandingZone::StopPlayer() {
    _player->playerMovement->_activated = false;
    _player->playerMovement->anim->SetFloat("Forward", 0.0f);
    _player->playerMovement->audioSource->Stop();
    GUI::inst->BlockJoystic(true);
}

// The player is seated after 500 + 1500 = 2000 ms, while the descent still has 500 ms to go.
// Take-off begins a second later, and the menu opens one second into the climb.
Task LandingZone::Board(Ref<Entity> helicopter) {
    Descend(*helicopter, 0.0f, kLandingTime);
    co_await Wait(kTimeToNotice);

    StopPlayer();
    co_await Wait(kTimeToBoard);

    FadeRotor(0.0f, kIdleTime);
    SeatPlayer();
    co_await Wait(kIdleTime);

    FadeRotor(kRotorVolume, kTakeOffFade);
    Animate(helicopter->transform).LocalMove(kUp * kTakeOffHeight, 0s).AtSpeed(kTakeOffSpeed);
    for (const Ref<NPC>& ally : GameLogic::init->myAlly) {
        if (ally) {
            ally->entity->SetActive(false);
        }
    }
    co_await Wait(kTimeToVictory);

    FadeRotor(0.0f, kFarewellFade);
    GUI::inst->ShowEndGameMenu();
    GameData::init->missions->IncrementMission(Mission::MissionType::FinishMission, 1);
}

void LandingZone::SeatPlayer() {
    if (const Ref<NavAgent> agent = _player->entity->Get<NavAgent>()) {
        agent->SetEnabled(false);
    }
    _player->playerMovement->anim->SetInt("Stage", kRidingStage);
    _player->transform->SetParent(playerPos);
    _player->transform->SetPose(playerPos->Position(), playerPos->Rotation());
    pS->Play();
}

// A new fade ends the one before it, or both would drive the volume: the approach fade lasts 5 s,
// but Board starts its own after 2 s.
void LandingZone::FadeRotor(float volume, Seconds duration) {
    rotorFade.Kill();
    rotorFade = Animate(aS).Fade(volume, duration);
}

}  // namespace tolvane
