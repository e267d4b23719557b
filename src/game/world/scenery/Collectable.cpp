/*
 * Removes a pickup when the player touches it and shows an effect in its place.
 */
#include "game/world/scenery/Collectable.h"

#include "game/core/battle/Explosion.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Player.h"

namespace tolvane {
namespace {

const RegisterComponents<Collectable, CollectProgress, Tree> registered;

}  // namespace

void Collectable::OnTriggerEnter(Collider& other) {
    if (other.entity->Get<Player>()) {
        // Placed first, while the pickup still has a position.
        Pool::instance->InstantiateFx(Explosion::kPickup, transform->Position());
        entity->Destroy();
    }
}

}  // namespace tolvane
