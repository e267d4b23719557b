/*
 * Reads the building's starting health from its data; being destroyed only writes its name to the
 * log.
 */
#include "game/versus/battle/BaseBuilding.h"

namespace tolvane {
namespace {
const RegisterComponents<BaseBuilding> registered;
}

void BaseBuilding::Describe(Fields& fields) {
    fields.Required("curHp", curHp);
}

void BaseBuilding::Destroy(Vec3 /*pos*/) {
    Log::Error("Destroy: ", entity->name);
}

}  // namespace tolvane
