#pragma once

#include <chrono>

#include "engine/physics/Collider.h"

namespace tolvane::engine {

struct CastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;  ///< How far the ray or the sphere went.
};

/// Questions about the solid colliders, as their transforms stand now; triggers are never found. A cast gives
/// the first thing it hits, ignores what it starts inside, and gives none when it has no length or direction.
class Physics {
public:
    /// The ray's direction may have any length.
    static std::optional<CastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask = kAllLayers);
    static std::optional<CastHit> Linecast(Vec3 from, Vec3 to, LayerMask mask = kAllLayers);
    static std::optional<CastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                             LayerMask mask = kAllLayers);

    static List<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers);
    static List<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation = {},
                                          LayerMask mask = kAllLayers);

    /// The wall time of Bullet's steps since the runtime began, for benchmarks.
    static std::chrono::nanoseconds TimeInBullet();
};

}  // namespace tolvane::engine
