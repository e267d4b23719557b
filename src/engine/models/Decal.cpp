/*
 * Lays a decal on surfaces by treating it as an upright box, 2 * reach tall, that maps to a cube
 * of side 1. Triangles are taken into that cube, cut at its six sides and taken back to the world,
 * and a corner's place in the cube gives its texture coordinates. Where a surface is level, or a
 * floor is thin enough to count as inlaid, a single quad replaces all the cutting.
 */
#include "engine/models/Decal.h"

namespace tolvane::engine {

namespace {

constexpr float kLift = 0.02f;        ///< Off the surface, so that the two do not flicker.
constexpr float kLeastUpward = 0.5f;  ///< Of a face's normal, for it to count as floor.
constexpr float kInlay = 0.25f;       ///< The most that a floor inlaid in the ground stands off it.

/// A triangle gains at most one corner from each of a cube's six sides.
struct Polygon {
    std::array<Vec3, 9> corners;
    std::size_t count = 0;

    void Add(Vec3 corner) { corners.at(count++) = corner; }
};

constexpr Bounds kCube = Bounds::Around(kZero, kOne);

// Touching counts as overlapping, which matters for level triangles, as their boxes have no
// height.
bool Overlap(const Bounds& one, const Bounds& other) {
    const Vec3 low = Max(one.min, other.min);
    const Vec3 high = Min(one.max, other.max);
    return low.x <= high.x && low.y <= high.y && low.z <= high.z;
}

Polygon InsideOfSide(const Polygon& polygon, Vec3 outward) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.count && kept.count + 2 <= kept.corners.size(); ++i) {
        const Vec3 from = polygon.corners[i];
        const Vec3 to = polygon.corners[(i + 1) % polygon.count];
        const float fromOut = Dot(from, outward) - 0.5f;
        const float toOut = Dot(to, outward) - 0.5f;
        if (fromOut <= 0.0f) {
            kept.Add(from);
        }
        // Strictly below zero means that the edge crosses the side. A corner exactly on it was
        // kept above and adds no second one. With distances of -0.2 and 0.3 the crossing is at 0.2
        // / 0.5 = 0.4 of the way.
        if (fromOut * toOut < 0.0f) {
            kept.Add(Lerp(from, to, fromOut / (fromOut - toOut)));
        }
    }
    return kept;
}

}  // namespace

// Keeps references to the decal and the batch, so both have to outlive it. The transforms are set
// in the order the class declares them, as toCube and bounds are worked out from toWorld. No side
// of the decal may be zero, or toWorld has no inverse.
DecalCutter::DecalCutter(const Decal& decal, int layer, Batch& batch)
    : decal(decal),
      layer(layer),
      batch(batch),
      toWorld(Affine::Of(decal.center, Quat::AngleAxis(decal.yaw, kUp),
                         {decal.size.x, 2 * decal.reach, decal.size.y})),
      toCube(toWorld.Inverse()),
      bounds(Bounds::Around(kZero, kOne).Placed(toWorld)) {}

void DecalCutter::LayOn(const HeightGrid& surface) {
    // The box is upright in the world even when the decal is turned, so these cells can include
    // some beside the decal; Cut drops those.
    const HeightGrid::Corner first = surface.CellAt(XZ(bounds.min));
    const HeightGrid::Corner last = surface.CellAt(XZ(bounds.max));
    if (IsLevel(surface, first, last)) {
        LayFlat(surface.Height(first.column, first.row));
        return;
    }
    for (int row = first.row; row <= last.row; ++row) {
        for (int column = first.column; column <= last.column; ++column) {
            const auto corner = [&](std::size_t i) {
                const HeightGrid::Corner step = HeightGrid::kCellTriangles[i];
                return surface.Point(column + step.column, row + step.row);
            };
            Cut(corner(0), corner(1), corner(2));
            Cut(corner(3), corner(4), corner(5));
        }
    }
}

bool DecalCutter::LayOn(const Mesh& floor, const Affine& placement, float ground) {
    const Bounds other = floor.bounds.Placed(placement);
    if (!Overlap(other, bounds)) {
        return false;
    }
    // With the ground at 10, a floor from 9.8 to 10.2 is inlaid, while one that rises to 10.3 is
    // cut face by face.
    if (other.min.y >= ground - kInlay && other.max.y <= ground + kInlay) {
        LayFlat(other.max.y);
        return true;
    }
    // Faces are first told apart in the floor's own space, where most lie beside the decal.
    const Bounds nearby = bounds.Placed(placement.Inverse());
    for (std::size_t i = 0; i < floor.indices.size(); i += 3) {
        const auto corner = [&](std::size_t k) { return floor.vertices[floor.indices[i + k]].position; };
        Bounds around;
        for (std::size_t k = 0; k < 3; ++k) {
            around.Add(corner(k));
        }
        if (Overlap(around, nearby)) {
            const Vec3 a = placement.Point(corner(0));
            const Vec3 b = placement.Point(corner(1));
            const Vec3 c = placement.Point(corner(2));
            // The slope is judged in the world, as the placement can tilt a face. A normal's y of
            // 0.5 is a slope of 60 degrees; steeper faces, and those that look down, get nothing.
            if (Cross(b - a, c - a).Normalized().y > kLeastUpward) {
                Cut(a, b, c);
            }
        }
    }
    return false;
}

void DecalCutter::LayFlat(float height) {
    if (std::abs(height - decal.center.y) > decal.reach) {
        return;
    }
    // Takes -1 or 1 for each side, which becomes a corner of the cube at -0.5 or 0.5 and a texture
    // coordinate of 0 or 1.
    const auto corner = [&](float x, float z) {
        return Vertex{.position = toWorld.Point({x / 2, 0.0f, z / 2}).WithY(height + kLift),
                      .uv = {(x + 1) / 2, (z + 1) / 2}};
    };
    batch.AddTriangles(
        std::array{corner(-1, -1), corner(-1, 1), corner(1, 1), corner(-1, -1), corner(1, 1), corner(1, -1)},
        decal.material, layer);
}

bool DecalCutter::IsLevel(const HeightGrid& surface, HeightGrid::Corner first,
                          HeightGrid::Corner last) const {
    const float height = surface.Height(first.column, first.row);
    // One row and column more than the cells, for the far corners of the last ones. The heights
    // have to be exactly equal.
    for (int row = first.row; row <= last.row + 1; ++row) {
        for (int column = first.column; column <= last.column + 1; ++column) {
            if (surface.Height(column, row) != height) {
                return false;
            }
        }
    }
    // A decal that hangs over the grid's edge goes the long way, since a single quad would stick
    // out past the ground.
    return surface.Covers(XZ(bounds.min)) && surface.Covers(XZ(bounds.max));
}

void DecalCutter::Cut(Vec3 a, Vec3 b, Vec3 c) {
    Polygon polygon{{toCube.Point(a), toCube.Point(b), toCube.Point(c)}, 3};
    Bounds corners;
    for (const Vec3 corner : std::span(polygon.corners).first(polygon.count)) {
        corners.Add(corner);
    }
    // Most triangles lie wholly inside the decal or wholly beside it, and need no cutting.
    if (!kCube.Contains(corners.min) || !kCube.Contains(corners.max)) {
        if (!Overlap(corners, kCube)) {
            return;
        }
        // Each side cuts what the one before left, so after all six only the part inside the cube
        // remains.
        for (const Vec3 side : {kRight, -kRight, kForward, -kForward, kUp, kDown}) {
            polygon = InsideOfSide(polygon, side);
        }
    }
    const auto vertex = [&](std::size_t i) {
        const Vec3 corner = polygon.corners[i];
        return Vertex{.position = toWorld.Point(corner) + kUp * kLift, .uv = XZ(corner) + Vec2{0.5f, 0.5f}};
    };
    // A triangle cut by planes stays convex, so a fan from its first corner fills it: 5 corners
    // give 3 triangles. Fewer than 3 corners add nothing.
    for (std::size_t i = 2; i < polygon.count; ++i) {
        batch.AddTriangles(std::array{vertex(0), vertex(i - 1), vertex(i)}, decal.material, layer);
    }
}

}  // namespace tolvane::engine
