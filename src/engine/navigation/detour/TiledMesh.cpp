/*
 * Keeps a Detour mesh made of square tiles and answers where a walker can stand, slide, see and go
 * on it. Invalidate marks tiles and Refresh bakes the marked ones again; the queries never do so
 * themselves, so they answer from the mesh as the last Refresh left it. Nearest turns a plain
 * position into a MeshPoint, which the other queries start from. Heights come from the floor
 * itself, through OnFloor.
 */
#include "engine/navigation/detour/TiledMesh.h"

#include <bit>

#include "engine/flow/Workers.h"
#include "engine/navigation/detour/Convert.h"

namespace tolvane::engine {
namespace {

/// What a 32-bit polygon reference has to spare for numbering a tile and a polygon in it.
constexpr int kReferenceBits = 22;
constexpr int kMostSearchNodes = 4096;
constexpr int kMostPathPolygons = 512;
constexpr int kMostCorners = 128;
constexpr int kMostSlidePolygons = 16;
/// Most points asked about are on the mesh already, and a small search finds those.
constexpr Vec3 kUnderfoot{0.01f, 2.0f, 0.01f};
/// Detour counts a search's tiles in plain integers.
constexpr float kWidestSearch = 1000.0f;
/// Corners lie on the mesh's edge; lines of sight are tested from this far along, clear of rounding.
constexpr float kCornerInset = 0.01f;

}  // namespace

// Members are initialised in the order the header declares them, so baker must stay ahead of
// columns and rows. The extra tile covers the remainder: 100 units of floor in tiles of 32 would
// give 3 + 1 = 4 columns.
TiledMesh::TiledMesh(const Floor& floor, Clearance clearance)
    : floor(floor),
      baker(floor, clearance),
      columns(FloorToInt(floor.Extent().Size().x / baker.TileSize()) + 1),
      rows(FloorToInt(floor.Extent().Size().z / baker.TileSize()) + 1),
      staleTiles(static_cast<std::size_t>(columns) * rows, true) {
    const Vec3 origin = floor.Extent().min;
    // A power of two splits the reference bits without loss. With 100 tiles, bit_ceil(101) is 128,
    // which takes 7 bits and leaves 2^22 / 128 = 32768 polygons a tile, or 15 bits.
    const int mostTiles = static_cast<int>(std::bit_ceil(staleTiles.size() + 1));
    const dtNavMeshParams params{.orig = {origin.x, origin.y, origin.z},
                                 .tileWidth = baker.TileSize(),
                                 .tileHeight = baker.TileSize(),
                                 .maxTiles = mostTiles,
                                 .maxPolys = (1 << kReferenceBits) / mostTiles};
    if (dtStatusFailed(mesh.init(&params)) || dtStatusFailed(query.init(&mesh, kMostSearchNodes))) {
        throw std::runtime_error("The level is too large for a navigation mesh");
    }
}

// Works in tile units from the floor's corner, clamped to the grid, so an area well beyond the
// floor marks nothing. With tiles of 16 and a margin of 1, an area from 15.5 to 17 along x becomes
// 0.9 to 1.1 and marks columns 0 and 1.
void TiledMesh::Invalidate(const Bounds& area) {
    const Vec3 from = (area.min - kOne * baker.Margin() - floor.Extent().min) / baker.TileSize();
    const Vec3 to = (area.max + kOne * baker.Margin() - floor.Extent().min) / baker.TileSize();
    for (int row = std::max(FloorToInt(from.z), 0); row <= std::min(FloorToInt(to.z), rows - 1); ++row) {
        for (int column = std::max(FloorToInt(from.x), 0); column <= std::min(FloorToInt(to.x), columns - 1);
             ++column) {
            staleTiles[row * columns + column] = true;
            stale = true;
        }
    }
}

void TiledMesh::Refresh(std::span<const Volume> obstacles) {
    stale = false;
    std::vector<int> places;
    for (int place = 0; place < columns * rows; ++place) {
        if (staleTiles[place]) {
            staleTiles[place] = false;
            places.push_back(place);
        }
    }
    std::vector<BakedTile> tiles(places.size());
    // Each task writes just its own slot. staleTiles packs its flags into shared bits, so it is
    // dealt with before the threads start, and the mesh is changed after them.
    InParallel(static_cast<int>(places.size()), [&](int index) {
        tiles[index] = baker.Bake(places[index] % columns, places[index] / columns, obstacles);
    });
    for (std::size_t index = 0; index < places.size(); ++index) {
        // Detour refuses a tile where one already lies, so the old one goes first. Its polygon
        // references die with it, so a MeshPoint found before a Refresh may no longer be valid.
        mesh.removeTile(mesh.getTileRefAt(places[index] % columns, places[index] / columns, 0), nullptr,
                        nullptr);
        BakedTile& tile = tiles[index];
        if (tile.data &&
            dtStatusSucceed(mesh.addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            std::ignore = tile.data.release();  // The mesh owns it now.
        }
    }
}

std::optional<MeshPoint> TiledMesh::Nearest(Vec3 point, float maxDistance) const {
    const float reach = std::min(maxDistance, kWidestSearch);
    // Written as a negated <= so that a NaN maxDistance is turned away too.
    if (!point.IsFinite() || !(Distance(point, floor.Extent().ClosestPoint(point)) <= reach)) {
        return std::nullopt;
    }
    std::optional<MeshPoint> found = NearestInBox(point, kUnderfoot);
    if (!found) {
        found = NearestInBox(point, kOne * reach + kUnderfoot);
    }
    // The box reaches further at its corners than maxDistance: 0.9 off along both x and z is
    // inside a box of reach 1, but 1.27 away.
    return found && Distance(found->position, point) <= maxDistance ? found : std::nullopt;
}

MeshPoint TiledMesh::Slide(const MeshPoint& from, Vec3 to) const {
    Floats reached{};
    std::array<dtPolyRef, kMostSlidePolygons> crossed{};
    int count = 0;
    query.moveAlongSurface(from.polygon, ToFloats(from.position).data(), ToFloats(to).data(), &filter,
                           reached.data(), crossed.data(), &count, kMostSlidePolygons);
    // moveAlongSurface does not follow the height of the surface, so OnFloor looks from the
    // starting height instead.
    reached[1] = from.position.y;
    return count > 0 ? OnFloor(reached.data(), crossed[count - 1]) : from;
}

bool TiledMesh::IsClear(const MeshPoint& from, Vec3 to) const {
    const MeshPoint start = Slide(from, MoveTowards(from.position, to, kCornerInset));
    const Vec3 end = MoveTowards(to, start.position, kCornerInset);
    dtRaycastHit hit{};
    const dtStatus status =
        query.raycast(start.polygon, ToFloats(start.position).data(), ToFloats(end).data(), &filter, 0, &hit);
    // Detour sets t to a huge value when the ray meets no wall; otherwise it is the fraction of
    // the way to the wall.
    return dtStatusSucceed(status) && hit.t >= 1.0f;
}

bool TiledMesh::FindPath(const MeshPoint& from, const MeshPoint& to, std::vector<Vec3>& corners) const {
    corners.assign(1, from.position);
    if (IsClear(from, to.position)) {
        corners.push_back(to.position);
        return true;
    }

    const Floats start = ToFloats(from.position);
    const Floats end = ToFloats(to.position);
    std::array<dtPolyRef, kMostPathPolygons> corridor;
    int length = 0;
    query.findPath(from.polygon, to.polygon, start.data(), end.data(), &filter, corridor.data(), &length,
                   kMostPathPolygons);
    std::array<float, kMostCorners * 3> points;
    std::array<dtPolyRef, kMostCorners> polygons;
    int count = 0;
    if (length > 0) {
        query.findStraightPath(start.data(), end.data(), corridor.data(), length, points.data(), nullptr,
                               polygons.data(), &count, kMostCorners);
    }

    // The corridor bends around the corners of tiles even in the open, so keep only the bends that are
    // needed.
    MeshPoint last = from;
    for (int index = 1; index < count; ++index) {
        // A bend is dropped when the last kept corner sees the point after it; the final point is
        // always kept. If point 0 sees 2 but not 3, bend 1 goes and bend 2 stays.
        if (index + 1 == count || !IsClear(last, FromFloats(&points[(index + 1) * 3]))) {
            last = OnFloor(&points[index * 3], polygons[index]);
            corners.push_back(last.position);
        }
    }
    // The length is tested first because an empty corridor has no last polygon. A full corner list
    // counts as not arriving, since it may have been cut short.
    return length > 0 && corridor[length - 1] == to.polygon && count < kMostCorners;
}

MeshPoint TiledMesh::OnFloor(const float* position, dtPolyRef polygon) const {
    const Vec3 point = FromFloats(position);
    return {point.WithY(floor.HeightNear(point).value_or(point.y)), polygon};
}

std::optional<MeshPoint> TiledMesh::NearestInBox(Vec3 point, Vec3 halfSize) const {
    dtPolyRef polygon = 0;
    Floats nearest{};
    query.findNearestPoly(ToFloats(point).data(), ToFloats(halfSize).data(), &filter, &polygon,
                          nearest.data());
    // The box is tested against each polygon's bounds, so what it finds may lie outside it.
    if (polygon == 0 || !Bounds{point - halfSize, point + halfSize}.Contains(FromFloats(nearest.data()))) {
        return std::nullopt;
    }
    return OnFloor(nearest.data(), polygon);
}

}  // namespace tolvane::engine
