/*
 * Bakes one square tile of the navigation mesh from the floor's triangles and the obstacles. Bake
 * gathers the triangles around the tile, turns them into cells, cuts out the obstacles, narrows
 * the rest by the walker's radius, draws polygons around it and packs them for Detour. The work
 * covers a margin beyond the tile, which the polygons then leave out. The tile's place follows
 * from its column and row and the floor's extent, so tiles of one mesh must share the floor and
 * the clearance.
 */
#include "engine/navigation/detour/TileBaker.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/navigation/detour/Convert.h"

namespace tolvane::engine {
namespace {

// That makes a tile 8 units wide with cells of 0.25, and 16 with cells of 0.5.
constexpr int kTileCells = 32;
/// Cells baked beyond the walker's radius around a tile, so that it meets its neighbours exactly.
constexpr int kSpareCells = 2;
constexpr float kCellHeight = 0.1f;
constexpr float kWalkerHeight = 1.8f;
constexpr float kHighestStep = 0.5f;
constexpr float kEdgeErrorCells = 1.2f;
// Counted in cells, so the area depends on their size: 1.5 square units with cells of 0.25, and 6
// with cells of 0.5.
constexpr int kSmallestIslandCells = 24;
constexpr int kMergedRegionCells = 400;
/// Polygons are draped over the ground by samples this far apart, wherever they are off by more than the
/// error.
constexpr float kDrapeSpacing = 2.0f;
constexpr float kDrapeError = 0.3f;
/// How far a polygon may be from the rolling ground it stands for and still count as underfoot.
constexpr float kPolygonHeightError = 1.5f;
constexpr unsigned short kWalkableFlag = 1;

// Recast's objects are released by functions of its own, so each pointer carries the matching one.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Rounded up, so the walker never gets less room than its radius: 0.5 over cells of 0.25 is 2, and
// 2.0 over cells of 0.5 is 4.
int RadiusInCells(Clearance clearance) {
    return CeilToInt(clearance.radius / clearance.cellSize);
}

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("A tile of the navigation mesh could not be baked");
    }
}

/// Takes out every cell where a walker's body would be inside the obstacle.
void CutOut(const Volume& obstacle, rcCompactHeightfield& field) {
    const Vec3 origin = FromFloats(field.bmin);
    const Bounds bounds = obstacle.WorldBounds();
    const auto cellAt = [&](float offset) {
        // An obstacle may reach beyond the field. Clamping keeps the indices valid, and the
        // overlap test below sorts out cells that it does not touch.
        return std::clamp(FloorToInt(offset / field.cs), 0, field.width - 1);
    };
    for (int z = cellAt(bounds.min.z - origin.z); z <= cellAt(bounds.max.z - origin.z); ++z) {
        for (int x = cellAt(bounds.min.x - origin.x); x <= cellAt(bounds.max.x - origin.x); ++x) {
            const rcCompactCell& cell = field.cells[z * field.width + x];
            // A column of cells holds one span for each level that can be stood on, so a bridge
            // can be barred while the ground below it stays open.
            for (int span = cell.index; span < cell.index + cell.count; ++span) {
                const Vec3 feet = origin + Vec3{(x + 0.5f) * field.cs, field.spans[span].y * field.ch,
                                                (z + 0.5f) * field.cs};
                // As wide as half a cell, so that no fence is thin enough to slip between two cells.
                const Volume body{.center = feet + kUp * (kWalkerHeight / 2),
                                  .halfSize = kUp * (kWalkerHeight / 2),
                                  .radius = field.cs / 2};
                if (obstacle.Overlaps(body)) {
                    field.areas[span] = RC_NULL_AREA;
                }
            }
        }
    }
}

Owned<rcCompactHeightfield> Voxelize(rcContext& context, std::span<const Floor::Triangle> triangles,
                                     const Bounds& area, const Bounds& extent, float cellSize) {
    // Rounded because the division may come out a hair off: a tile 8 wide with a margin of 1 on
    // each side is 10 / 0.25 = 40 cells.
    const int cells = RoundToInt(area.Size().x / cellSize);
    // Coarse cells rise by more than a step from one to the next on a slope that can be walked.
    const int climb = CeilToInt(std::max(kHighestStep, 2 * cellSize) / kCellHeight);
    const int height = CeilToInt(kWalkerHeight / kCellHeight);

    const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    Require(rcCreateHeightfield(&context, *solid, cells, cells, ToFloats(area.min).data(),
                                ToFloats(area.max).data(), cellSize, kCellHeight));
    for (const auto& [a, b, c] : triangles) {
        // All triangles go in as walkable, since Floor has already left out the steep ones.
        Require(rcRasterizeTriangle(&context, ToFloats(a).data(), ToFloats(b).data(), ToFloats(c).data(),
                                    RC_WALKABLE_AREA, *solid, climb));
    }
    Owned<rcCompactHeightfield> field(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    Require(rcBuildCompactHeightfield(&context, height, climb, *solid, *field));

    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const Vec3 middle = area.min + Vec3{x + 0.5f, 0.0f, z + 0.5f} * cellSize;
            // Triangles can stick out past the limits, and the margin of an outer tile does too.
            // The height is set to the lowest of the extent so that only x and z decide.
            if (!extent.Contains(middle.WithY(extent.min.y))) {
                const rcCompactCell& cell = field->cells[z * cells + x];
                std::fill_n(field->areas + cell.index, cell.count, RC_NULL_AREA);
            }
        }
    }
    return field;
}

Owned<rcPolyMesh> Polygonize(rcContext& context, rcCompactHeightfield& field, int borderCells) {
    // Regions stay out of the border, which is there only to let erosion see what lies beyond the
    // tile. The monotone method needs no distance field, so none is built before it.
    Require(rcBuildRegionsMonotone(&context, field, borderCells, kSmallestIslandCells, kMergedRegionCells));
    const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    Require(rcBuildContours(&context, field, kEdgeErrorCells, 0, *contours));
    Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    Require(rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons));
    // Recast leaves the flags at 0, and Detour's standard filter passes no polygon without a flag.
    std::fill_n(polygons->flags, polygons->npolys, kWalkableFlag);
    return polygons;
}

Owned<rcPolyMeshDetail> Drape(rcContext& context, const rcPolyMesh& polygons,
                              const rcCompactHeightfield& field) {
    Owned<rcPolyMeshDetail> drape(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    Require(rcBuildPolyMeshDetail(&context, polygons, field, kDrapeSpacing, kDrapeError, *drape));
    return drape;
}

BakedTile Pack(const rcPolyMesh& polygons, const rcPolyMeshDetail& drape, int column, int row) {
    // Members not named here are zero, so the tile has no off-mesh connections and no bounding
    // volume tree.
    dtNavMeshCreateParams params{.verts = polygons.verts,
                                 .vertCount = polygons.nverts,
                                 .polys = polygons.polys,
                                 .polyFlags = polygons.flags,
                                 .polyAreas = polygons.areas,
                                 .polyCount = polygons.npolys,
                                 .nvp = polygons.nvp,
                                 .detailMeshes = drape.meshes,
                                 .detailVerts = drape.verts,
                                 .detailVertsCount = drape.nverts,
                                 .detailTris = drape.tris,
                                 .detailTriCount = drape.ntris,
                                 .tileX = column,
                                 .tileY = row,
                                 .walkableHeight = kWalkerHeight,
                                 .walkableClimb = kPolygonHeightError,
                                 .cs = polygons.cs,
                                 .ch = polygons.ch};
    std::ranges::copy(polygons.bmin, params.bmin);
    std::ranges::copy(polygons.bmax, params.bmax);

    BakedTile tile;
    unsigned char* data = nullptr;
    // When obstacles have taken all the floor there are no polygons, which Detour would report as
    // a failure. Such a tile is valid and keeps null data.
    Require(polygons.npolys == 0 || dtCreateNavMeshData(&params, &data, &tile.size));
    tile.data.reset(data);
    return tile;
}

}  // namespace

void BakedTile::Free::operator()(unsigned char* data) const {
    // The data comes from Detour's allocator and has to go back to it, not to delete.
    dtFree(data);
}

float TileBaker::TileSize() const {
    return kTileCells * clearance.cellSize;
}

float TileBaker::Margin() const {
    // For a radius of 0.5 and cells of 0.25 this is (2 + 2) * 0.25 = 1. Bake has to give
    // Polygonize the same number of cells as its border, or the polygons would not end at the
    // tile's edge.
    return static_cast<float>(RadiusInCells(clearance) + kSpareCells) * clearance.cellSize;
}

BakedTile TileBaker::Bake(int column, int row, std::span<const Volume> obstacles) const {
    const Bounds& extent = floor.Extent();
    // The height is the same for all tiles, so neighbours round their heights to the same steps.
    const Vec3 corner = extent.min + Vec3{column * TileSize(), 0.0f, row * TileSize()};
    const Bounds area{
        corner - kOne * Margin(),
        corner + Vec3{TileSize(), extent.Size().y + kWalkerHeight, TileSize()} + kOne * Margin()};
    std::vector<Floor::Triangle> triangles;
    floor.Gather(area, triangles);
    // With no floor near there is nothing to voxelize, and the empty tile is the answer.
    if (triangles.empty()) {
        return {};
    }

    // False turns off Recast's logging and timers.
    rcContext context(false);
    const auto field = Voxelize(context, triangles, area, extent, clearance.cellSize);
    for (const Volume& obstacle : obstacles) {
        if (Intersect(obstacle.WorldBounds(), area)) {
            CutOut(obstacle, *field);
        }
    }
    // Comes after the cutting, so that walkers keep their radius from obstacles as well as from
    // the edges of the floor. CutOut itself tests a body only half a cell in radius.
    Require(rcErodeWalkableArea(&context, RadiusInCells(clearance), *field));
    const auto polygons = Polygonize(context, *field, RadiusInCells(clearance) + kSpareCells);
    return Pack(*polygons, *Drape(context, *polygons, *field), column, row);
}

}  // namespace tolvane::engine
