/*
 * Sends soldiers at the player one at a time, from Activate until Deactivate or his death. The
 * zone supplies the templates and the delay, and gets each soldier back in mySpawnedSoldiers,
 * which it counts before the evacuation can end.
 */
#include "game/world/zones/Spawner.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/world/enemies/EnemySoldier.h"
#include "game/world/zones/HelicopterExplosionZone.h"

namespace tolvane {
namespace {

const RegisterComponents<Spawner> registered;

using Weights = std::array<float, HelicopterExplosionZone::kSoldierKinds>;
constexpr Weights kNormalWeights{0.7f, 0.2f, 0.07f, 0.03f};
constexpr Weights kHardWeights{0.4f, 0.3f, 0.15f, 0.15f};

constexpr float kScatter = 3.0f;
constexpr float kFurthestFooting = 100.0f;

}  // namespace

// Takes each weight off the draw until the rest fits the next one. A normal draw of 0.95 leaves
// 0.25, then 0.05, which is under 0.07 and gives kind 2; in hard mode it leaves 0.10 for the last
// weight and gives kind 3.
int Spawner::SoldierKind(float draw, bool hardMode) {
    const Weights& weights = hardMode ? kHardWeights : kNormalWeights;
    for (int kind = 0; kind < std::ssize(weights); ++kind) {
        if (draw < weights[kind]) {
            return kind;
        }
        draw -= weights[kind];
    }
    // Rounding can carry a draw near 1 past the last weight; it then counts as the commonest kind.
    return 0;
}

void Spawner::Activate(Ref<HelicopterExplosionZone> helicopter) {
    helicopterZone = helicopter;
    player = GameLogic::init->player;
    SendSoldiers(spawnToken.Renew());
}

void Spawner::Deactivate() {
    spawnToken.Cancel();
    entity->Destroy();
}

Task Spawner::SendSoldiers(CancelToken token) {
    while (player->IsAlive()) {
        const std::chrono::milliseconds period(helicopterZone->spawnDelay);
        // The wait comes first, so no soldier appears at the moment of activation.
        co_await Wait(period, token);
        SendSoldier();
    }
}

void Spawner::SendSoldier() {
    Log::Error("Spawn Unit: ", entity->name, " Zone");
    const int kind = SoldierKind(Random().Range(0.0f, 1.0f), GameData::init->settings->hardMode);
    const Vec3 here = transform->Position();
    const Ref<EnemySoldier> soldier =
        helicopterZone->soldiersToSpawn[kind].Spawn(here, transform->Rotation());
    spawned.push_back(soldier);
    // Without footing in range he stays where he was spawned.
    if (const auto footing =
            NavMesh::Sample(here + Random().InsideUnitSphere() * kScatter, kFurthestFooting)) {
        soldier->meshAgent->Warp(*footing);
    }
    soldier->BerserkToTarget(player);
    helicopterZone->mySpawnedSoldiers.push_back(soldier);
}

}  // namespace tolvane
