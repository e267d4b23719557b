#pragma once

#include <optional>

#include "engine/base/Bounds.h"

namespace tolvane::engine {

/// Where a ray meets a surface.
struct SurfaceHit {
    float distance = 0.0f;
    Vec3 point;
    Vec3 normal;
};

/// Everything within `radius` of a box, in world space. With no radius that is a box, with no box a sphere,
/// and with a box that is only a line a capsule, so one set of formulas serves all three.
struct Volume {
    static constexpr int kCornerCount = 8;

    Vec3 center;
    Quat rotation;
    Vec3 halfSize;
    float radius = 0.0f;

    Bounds WorldBounds() const;
    /// `point` itself when it is inside.
    Vec3 ClosestPoint(Vec3 point) const;
    bool Overlaps(const Volume& other) const;
    /// Moves a ball along the ray; a ball of radius 0 is the ray itself. None when it starts inside.
    std::optional<SurfaceHit> Cast(const Ray& ray, float ballRadius, float maxDistance) const;
    /// The corners of the box before the radius is added.
    Vec3 Corner(int index) const;

private:
    Vec3 ClosestOnBox(Vec3 point) const;
};

constexpr bool Intersect(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.z <= b.max.z && b.min.z <= a.max.z &&
           a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace tolvane::engine
