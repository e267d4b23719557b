/*
 * Runs a loop of shell volleys between Activate and Deactivate. Each round waits out the reload
 * and then puts DangerZones on the ground ahead of the player. `tokenSource` ties the loop to the
 * open zone: Activate hands it a renewed token and Deactivate cancels that.
 */
#include "game/world/zones/ArtilleryZone.h"

#include "engine/physics/Physics.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/world/zones/DangerZone.h"

namespace tolvane {
namespace {

const RegisterComponents<ArtilleryZone> registered;

constexpr int kShellZone = 0;
constexpr float kLeadSteps = 40.0f;  ///< How many of the player's steps ahead of him it aims.
constexpr float kRayHeight = 5.0f;
constexpr float kRayLength = 15.0f;

bool PlayerLives() {
    return GameLogic::init->player->IsAlive();
}

}  // namespace

void ArtilleryZone::Describe(Fields& fields) {
    fields.Required("ability", ability);
    fields.Required("mask", mask);
}

void ArtilleryZone::Activate() {
    ability->UpdateAbility();
    FireVolleys(tokenSource.Renew());
    active = true;
}

void ArtilleryZone::Deactivate() {
    tokenSource.Cancel();
    active = false;
}

Task ArtilleryZone::FireVolleys(CancelToken token) {
    // Both times are read once per run, so a change to them takes effect only at the next
    // Activate.
    const auto reload = WholeMs(ability->_reloadAbilityTime);
    const auto gap = WholeMs(ability->_spawnDelay);
    do {
        co_await Wait(reload, token);
        // The player is checked before each shell, so his death cuts a volley short.
        for (int shell = 0; shell < ability->countSpawn && PlayerLives(); ++shell) {
            // A shell that finds no ground still counts, but costs no gap.
            if (AnnounceShell()) {
                co_await Wait(gap, token);
            }
        }
    } while (PlayerLives());
}

bool ArtilleryZone::AnnounceShell() const {
    const Player& player = *GameLogic::init->player;
    // At a movingSpeed of 0.1 the aim lies 4 units ahead.
    const Vec3 lead = player.transform->Forward() * (player.playerMovement->movingSpeed() * kLeadSteps);
    const Vec3 aim = player.transform->Position() + lead + Random().InsideUnitSphere() * ability->accurity;
    // Starting 5 above the aim and reaching 15 down, the ray finds ground as far as 10 below it.
    const std::optional<CastHit> ground = Physics::Raycast({aim + kUp * kRayHeight, kDown}, kRayLength, mask);
    if (ground) {
        const Ref<DangerZone> zone = Pool::instance->InstantiateDZone(kShellZone);
        zone->transform->SetPosition(ground->point);
        zone->Activate(ability);
    }
    return ground.has_value();
}

}  // namespace tolvane
