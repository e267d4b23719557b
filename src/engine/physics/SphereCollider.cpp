/*
 * A round collider that accepts only a radius above 0 and works out its scaled size whenever its
 * volume is asked for.
 */
#include "engine/physics/SphereCollider.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<SphereCollider> registered;

}  // namespace

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", radius);
    fields.Check(radius > 0.0f, "a radius above 0");
}

Volume SphereCollider::WorldVolume() const {
    const Vec3 scale = transform->WorldScale();
    // Radius 0.5 under a scale of (1, 3, 2) gives 1.5.
    return Place(kZero, radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace tolvane::engine
