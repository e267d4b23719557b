/*
 * Answers a collider's questions about place and shape from the heights of the Ground on the same
 * entity.
 */
#include "engine/physics/GroundCollider.h"

#include "engine/models/Ground.h"
#include "engine/physics/Terrain.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<GroundCollider> registered;

}  // namespace

Volume GroundCollider::WorldVolume() const {
    const Bounds bounds = Terrain(*Heights()).WorldBounds();
    return {.center = bounds.Center(), .halfSize = bounds.Size() / 2};
}

Vec3 GroundCollider::ClosestPoint(Vec3 point) const {
    const Vec3 over = WorldBounds().ClosestPoint(point);
    // Uses the original y, not the one clamped to the box: over a height of 2, y 5 drops to 2 and
    // y -3 stays.
    return over.WithY(std::min(point.y, Heights()->HeightAt(XZ(over))));
}

const HeightGrid* GroundCollider::Heights() const {
    return &entity->Get<Ground>()->Heights();
}

}  // namespace tolvane::engine
