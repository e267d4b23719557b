#pragma once

#include "engine/models/HeightGrid.h"
#include "engine/physics/Volume.h"

namespace tolvane::engine {

/// A height grid as a solid: everything below its surface is inside. The grid must outlive it.
class Terrain {
public:
    explicit Terrain(const HeightGrid& grid);

    const Bounds& WorldBounds() const { return bounds; }
    /// The foot of `point` on the slope under it, with a negative distance when the point is underground.
    /// None beyond the edges.
    std::optional<SurfaceHit> Below(Vec3 point) const;
    bool Overlaps(const Volume& volume) const;
    /// As Volume::Cast.
    std::optional<SurfaceHit> Cast(const Ray& ray, float ballRadius, float maxDistance) const;

private:
    const HeightGrid* grid;
    Bounds bounds;
};

}  // namespace tolvane::engine
