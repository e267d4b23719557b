/*
 * Opens the chest when activated, and flies the player out once he enters with the prize. An entry
 * without it leaves _busy unset, so he can come back and try again.
 */
#include "game/world/zones/HelicopterZone.h"

#include "game/core/player/Player.h"

namespace tolvane {
namespace {

const RegisterComponents<HelicopterZone> registered;

}  // namespace

void HelicopterZone::Activate() {
    _activated = true;
    finishBox->ActivateChest();
}

void HelicopterZone::OnTriggerEnter(Collider& other) {
    const Ref<Player> player = other.entity->Get<Player>();
    if (!player || !_activated || _busy) {
        return;
    }
    if (!finishBox->collected) {
        RemindOfPrize();
        return;
    }
    CallHelicopter(player);
    SaveProgress();
    Board(heliObj);
}

}  // namespace tolvane
