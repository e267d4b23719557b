/*
 * Draws one index when the component is created, then switches each listed object on or off by it,
 * whatever state it was left in.
 */
#include "game/world/enemies/RandomEnemyGear.h"

namespace tolvane {
namespace {

const RegisterComponents<RandomEnemyGear> registered;

}  // namespace

void RandomEnemyGear::Describe(Fields& fields) {
    fields.Required("objectsToRandom", objectsToRandom);
}

void RandomEnemyGear::OnCreate() {
    const int chosen = Random().Range(0, objectsToRandom.Count());
    for (int i = 0; i < objectsToRandom.Count(); ++i) {
        objectsToRandom[i]->SetActive(i == chosen);
    }
}

}  // namespace tolvane
