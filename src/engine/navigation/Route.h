#pragma once

#include <vector>

#include "engine/navigation/MeshPoint.h"

namespace tolvane::engine {

class TiledMesh;

/// The way that an agent still has to go.
class Route {
public:
    /// Answers whether it gets to `to`; if not, it ends as near as it can.
    bool Plan(const TiledMesh& mesh, const MeshPoint& from, const MeshPoint& to);
    void Clear();
    bool IsEmpty() const { return next >= corners.size(); }

    Vec3 NextCorner() const { return corners[next]; }
    /// In the ground plane.
    float LengthFrom(Vec3 position) const;
    /// Drops the corners that someone at `place` has passed or can cut.
    void Advance(const TiledMesh& mesh, const MeshPoint& place);

private:
    std::vector<Vec3> corners;
    std::size_t next = 0;
};

}  // namespace tolvane::engine
