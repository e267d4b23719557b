/*
 * Heals the player and his allies in rounds while he stands in the trigger. Entering starts Heal
 * with a renewed token, and leaving cancels it. Each round waits first and then treats everyone,
 * and the loop ends when neither HealPlayer nor HealAllies asks for another.
 */
#include "game/world/zones/FirstAidZone.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/HpBar.h"
#include "game/ui/battle/InterestChecker.h"
#include "game/world/allies/NPC.h"

namespace tolvane {
namespace {

const RegisterComponents<FirstAidZone> registered;

constexpr auto kRoundTime = 500ms;
constexpr float kRoundsToFull = 5.0f;
constexpr auto kFxTime = 2s;

}  // namespace

void FirstAidZone::Describe(Fields& fields) {
    fields.Required("interestArea", interestArea);
    fields.Required("healFx", healFx);
    fields.Optional("healSound", healSound);
}

void FirstAidZone::OnStart() {
    GameLogic::init->interestChecker->activeInterests.emplace_back(&interestArea);
}

void FirstAidZone::OnTriggerEnter(Collider& other) {
    if (const Ref<Player> player = other.entity->Get<Player>()) {
        _player = player;
        Heal(token.Renew());
        used = true;
    }
}

void FirstAidZone::OnTriggerExit(Collider& other) {
    if (other.entity->Get<Player>()) {
        // HealPlayer uses `_player` unchecked, so no round may run once it is cleared.
        token.Cancel();
        _player = nullptr;
    }
}

Task FirstAidZone::Heal(CancelToken inside) {
    for (bool needed = true; needed;) {
        co_await Wait(kRoundTime, inside);
        needed = HealPlayer();
        // A short-circuiting || would skip the allies whenever the player still needs healing.
        needed |= HealAllies();
    }
}

bool FirstAidZone::HealPlayer() const {
    if (!_player->IsAlive() || _player->hp >= _player->maxHp) {
        return false;
    }
    Treat(_player->hp, _player->maxHp, *_player->transform);
    _player->playerMovement->ShowHealth();
    Audio::Play(healSound);
    // True even if this treatment filled him, so one more round follows.
    return true;
}

bool FirstAidZone::HealAllies() const {
    bool hurt = false;
    for (const Ref<NPC>& ally : GameLogic::init->myAlly) {
        if (ally && ally->IsAlive()) {
            Treat(ally->hp, ally->maxHp, *ally->transform);
            ally->hpBar->UpdateHp(ally->hp / ally->maxHp, false, false);
            // Compared after the treatment, so an ally who has just been filled asks for no more.
            hurt |= ally->hp < ally->maxHp;
        }
    }
    return hurt;
}

void FirstAidZone::Treat(float& hp, float maxHp, Transform& patient) const {
    if (hp < maxHp) {
        healFx.Spawn(&patient)->Destroy(kFxTime);
    }
    // With a maxHp of 100, a patient at 30 goes to 50, 70, 90 and then 100, where the cap holds
    // him.
    hp = std::min(hp + maxHp / kRoundsToFull, maxHp);
}

}  // namespace tolvane
