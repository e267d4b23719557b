/*
 * Answers casts and overlap queries in two stages: the broadphase lists candidates by their
 * bounding boxes, then Terrain or Volume tests each one for its real shape. Raycast and Linecast
 * end in SphereCast, and both overlap queries end in Overlap. A query that gets as far as the
 * broadphase syncs the world first, so it sees transforms changed since the last step.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/bullet/PhysicsWorld.h"

namespace tolvane::engine {
namespace {

/// Longer than any level, and short enough for the arithmetic to hold.
constexpr float kLongestCast = 1e4f;

Dynamics& SyncedDynamics() {
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    return world.dynamics;
}

List<Ref<Collider>> Overlap(const Volume& volume, LayerMask mask) {
    List<Ref<Collider>> found;
    for (const Solid* solid : SyncedDynamics().Near(volume.WorldBounds())) {
        const Terrain* terrain = solid->GetTerrain();
        if (mask.Contains(solid->layer) &&
            (terrain ? terrain->Overlaps(volume) : solid->GetVolume().Overlaps(volume))) {
            found.emplace_back(&solid->Owner());
        }
    }
    return found;
}

}  // namespace

std::optional<CastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    return SphereCast(ray, 0.0f, maxDistance, mask);
}

std::optional<CastHit> Physics::Linecast(Vec3 from, Vec3 to, LayerMask mask) {
    return Raycast({from, to - from}, Distance(from, to), mask);
}

std::optional<CastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
    const Ray unit{ray.origin, ray.direction.Normalized()};
    float reach = std::min(maxDistance, kLongestCast);
    // A NaN maxDistance passes through std::min unchanged, and !(reach > 0.0f) refuses it where
    // reach <= 0.0f would let it by. A Linecast between equal points ends here too, having no
    // direction.
    if (unit.direction == kZero || !(reach > 0.0f) || !unit.At(radius).IsFinite()) {
        return std::nullopt;
    }
    std::optional<CastHit> first;
    for (const Solid* solid : SyncedDynamics().Along(unit, radius, reach)) {
        if (!mask.Contains(solid->layer)) {
            continue;
        }
        const Terrain* terrain = solid->GetTerrain();
        if (const std::optional<SurfaceHit> hit =
                terrain ? terrain->Cast(unit, radius, reach) : solid->GetVolume().Cast(unit, radius, reach)) {
            first = CastHit{&solid->Owner(), hit->point, hit->normal, hit->distance};
            // Candidates come in no promised order, so each hit shortens the reach for the rest:
            // after a hit at 7, one at 9 is out of range and one at 4 replaces it.
            reach = hit->distance;
        }
    }
    return first;
}

List<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask) {
    return Overlap({.center = center, .radius = radius}, mask);
}

List<Ref<Collider>> Physics::OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, LayerMask mask) {
    return Overlap({center, rotation, halfSize}, mask);
}

std::chrono::nanoseconds Physics::TimeInBullet() {
    return PhysicsWorld::Current().timeInBullet;
}

}  // namespace tolvane::engine
