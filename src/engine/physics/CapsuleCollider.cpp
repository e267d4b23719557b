/*
 * Describes a capsule as a line along one axis, rounded off by a radius.
 */
#include "engine/physics/CapsuleCollider.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<CapsuleCollider> registered;

constexpr std::array kAxes{kRight, kUp, kForward};

}  // namespace

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", radius);
    fields.Optional("height", height);
    fields.Optional("axis", axis);
    fields.Check(radius > 0.0f, "a radius above 0");
}

Volume CapsuleCollider::WorldVolume() const {
    const Vec3 along = kAxes.at(static_cast<std::size_t>(axis));
    const Vec3 scale = transform->WorldScale();
    const Vec3 across = Scale(scale, kOne - along);
    const float worldRadius = radius * std::max({across.x, across.y, across.z});
    // The radius comes off each half: unscaled, height 2 and radius 0.5 leave a half line of 0.5,
    // while height 1 leaves 0, a sphere.
    return Place(along * std::max(0.0f, height / 2 * Dot(scale, along) - worldRadius), worldRadius);
}

}  // namespace tolvane::engine
