#include "engine/effects/ShatterLoop.h"

#include "engine/effects/Fracture.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<ShatterLoop> registered;

}  // namespace

void ShatterLoop::Describe(Fields& fields) {
    fields.Optional("whole", whole);
    fields.Check(whole > 0.0f, "'whole' has to be above 0");
}

// A task and not a routine, since shattering hides the entity that runs it.
Task ShatterLoop::Repeat() {
    const Seconds standing{whole};
    while (true) {
        co_await Wait(standing);
        Fracture::Shatter(entity);
        co_await Wait(Fracture::kLifetime);
        entity->SetActive(true);
    }
}

}  // namespace tolvane::engine
