/*
 * Builds the battle scene for the tests and offers shortcuts for equipping, moving and exploding.
 * StartBattle assembles the scene as YAML text, and the helpers that use the hub or the fighter
 * need it to have run, while Equip writes to the player's record beforehand.
 */
#include "tests/game/support/BattleTest.h"

#include "engine/navigation/NavAgent.h"
#include "engine/scene/World.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Granade.h"

namespace tolvane {

void BattleTest::StartBattle(const std::string& children, const std::string& hub) {
    Build(Concat(R"(
template: battle/base
components: { GameLogic: )",
                 hub, R"( }
children:
  - name: Ground
    layer: Ground
    components: { Ground: { from: [-30, -20], to: [30, 60], cell: 4 }, GroundCollider: {}, NavSurface: {} }
  - { name: Field, children: )",
                 children, " }"));
    Run(0.2s);
}

void BattleTest::Equip(std::initializer_list<int> grenades) {
    int slot = 0;
    for (const int id : grenades) {
        // Slots fill from the first, and at() throws if more ids are given than there are slots.
        Record().equiedItems.at(slot++) =
            id < 0 ? ItemData{} : ItemData{.id = id, .progress = 1.0f, .count = 1};
    }
}

void BattleTest::MoveFighter(Vec3 position) {
    Fighter().entity->Get<NavAgent>()->Warp(position);
}

bool BattleTest::Explode(Vec3 position, int grenade) {
    const Ref<Granade> granade = Pool::instance->InstantiateGranade(grenade);
    granade->Activate(Hub().player, 1.0f, 1.0f);
    const bool killed =
        Hub().DoExplosion([](int experience) { Fighter().AddExp(experience); }, position, *granade);
    // The explosion reads the grenade, so it goes back to the pool only afterwards.
    Pool::instance->Release(granade);
    return killed;
}

int BattleTest::FlyingGrenades() {
    const auto flies = [](Ref<Granade> granade) { return granade->rB && !granade->active; };
    return static_cast<int>(std::ranges::count_if(World::FindAll<Granade>(), flies));
}

}  // namespace tolvane
