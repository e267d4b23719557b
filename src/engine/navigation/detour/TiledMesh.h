#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/MeshPoint.h"
#include "engine/navigation/detour/TileBaker.h"

namespace tolvane::engine {

/// The navigation mesh for walkers of one size.
class TiledMesh {
public:
    TiledMesh(const Floor& floor, Clearance clearance);

    /// Marks the tiles that an obstacle within `area` can change.
    void Invalidate(const Bounds& area);
    bool IsStale() const { return stale; }
    /// Bakes the marked tiles; at first that is all of them.
    void Refresh(std::span<const Volume> obstacles);

    std::optional<MeshPoint> Nearest(Vec3 point, float maxDistance) const;
    /// Goes from `from` toward `to` without leaving the mesh, sliding along its edges.
    MeshPoint Slide(const MeshPoint& from, Vec3 to) const;
    bool IsClear(const MeshPoint& from, Vec3 to) const;
    /// Fills `corners` with the way, both ends included, and answers whether it gets to `to`.
    /// If not, it ends as near as it can.
    bool FindPath(const MeshPoint& from, const MeshPoint& to, std::vector<Vec3>& corners) const;

private:
    MeshPoint OnFloor(const float* position, dtPolyRef polygon) const;
    std::optional<MeshPoint> NearestInBox(Vec3 point, Vec3 halfSize) const;

    const Floor& floor;
    TileBaker baker;
    int columns;
    int rows;
    std::vector<bool> staleTiles;
    bool stale = true;
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
};

}  // namespace tolvane::engine
