/*
 * Builds meshes from a few measurements. Vertices get their normals first and are then joined,
 * mostly through AddFace(), which reads those normals to choose the winding, so a wrong normal can
 * turn a face inside out. Vertices are shared where shading should run smoothly and doubled where
 * an edge should be crisp. The ball starts as a coarse solid that is split, pushed in and out and
 * smoothed, while the prism fills its caps by cutting corners off its outline.
 */
#include "engine/models/Shapes.h"

#include <array>
#include <map>
#include <numeric>
#include <utility>

#include "engine/models/Noise.h"

namespace tolvane::engine::shapes {

namespace {

using Index = std::uint32_t;

constexpr std::array kAxes{kRight, kUp, kForward};
constexpr float kCreaseCosine = 0.57f;  ///< A bend of more than 55 degrees is an edge.
constexpr float kBallBumps = 1.6f;      ///< Bumps of noise to a radius.

/// Adds a fan of triangles, whichever way round makes it face as its normals do.
void AddFace(Mesh& mesh, std::initializer_list<Index> corners) {
    const Index* corner = corners.begin();
    for (std::size_t i = 2; i < corners.size(); ++i) {
        const Vertex& a = mesh.vertices[corner[0]];
        const Vertex& b = mesh.vertices[corner[i - 1]];
        const Vertex& c = mesh.vertices[corner[i]];
        const Vec3 facing = Cross(b.position - a.position, c.position - a.position);
        // Triangles with next to no area are dropped. Box() counts on this when the bevel is 0,
        // and Lathe() where a ring has radius 0.
        if (facing.SqrLength() > 1e-14f) {
            const bool outward = Dot(facing, a.normal + b.normal + c.normal) > 0.0f;
            mesh.AddTriangle(corner[0], corner[outward ? i - 1 : i], corner[outward ? i : i - 1]);
        }
    }
}

/// A box has three vertices at each corner, one for each face that meets there. Bit n of a corner's number
/// is set on the positive side of axis n.
void AddBoxCorners(Mesh& mesh, Vec3 size, float bevel, Vec2 taper) {
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 side{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        for (const Vec3 axis : kAxes) {
            // Full size along the face's own axis, drawn in by the bevel along the other two: with
            // size 2 and bevel 0.1, the x vertex of corner 7 lies at (1, 0.9, 0.9) before the
            // taper.
            const Vec3 inset = Scale(size / 2 - (kOne - axis) * bevel, side);
            const Vec2 width = Lerp(Vec2{1.0f, 1.0f}, taper, InverseLerp(-size.y, size.y, inset.y * 2));
            Vec3 normal = Scale(axis, side);
            // Tilts the side faces by their slope. With size 2 and a taper of 0.5 the half width
            // shrinks by 0.5 over a height of 2, which is 0.25, the same as 2 * 0.5 / 4. The lower
            // bound keeps a flat box from dividing by zero.
            normal.y += (axis.x * size.x * (1 - taper.x) + axis.z * size.z * (1 - taper.y)) /
                        std::max(2 * size.y, kShortestVector);
            const Vec3 unit = Scale(side, kOne / 2) + kOne / 2;
            mesh.AddVertex({.position = Scale(inset, {width.x, 1.0f, width.y}),
                            .normal = normal.Normalized(),
                            .uv = axis == kRight ? Vec2{unit.z, unit.y}
                                  : axis == kUp  ? Vec2{unit.z, unit.x}
                                                 : Vec2{unit.x, unit.y}});
        }
    }
}

/// The outward normal of each stretch of a profile or an anticlockwise outline.
Vec2 Outward(Vec2 from, Vec2 to) {
    return Vec2{to.y - from.y, from.x - to.x}.Normalized();
}

// A missing neighbour comes as a zero vector, whose dot product is 0, so an open end keeps its own
// normal.
Vec2 NormalAtBend(Vec2 own, Vec2 neighbour) {
    return Dot(own, neighbour) > kCreaseCosine ? (own + neighbour).Normalized() : own;
}

Index AddRing(Mesh& mesh, Vec2 point, Vec2 normal, int sides, float jag) {
    const auto first = static_cast<Index>(mesh.vertices.size());
    for (int side = 0; side < sides; ++side) {
        // Half a step round, so that 4 sides have their corners at 45 degrees and their faces
        // square to the axes.
        const float turn = (static_cast<float>(side) + 0.5f) / static_cast<float>(sides);
        const Vec3 out{std::sin(turn * 2 * kPi), 0.0f, std::cos(turn * 2 * kPi)};
        const float radius = point.x * (side % 2 == 1 ? 1.0f - jag : 1.0f);
        // The u falls towards 0 and rises again, so the last side and the first have the same u
        // and the ring can close without a doubled vertex.
        mesh.AddVertex({.position = out * radius + kUp * point.y,
                        .normal = out * normal.x + kUp * normal.y,
                        .uv = {std::abs(2 * turn - 1), point.y}});
    }
    return first;
}

Mesh Octahedron() {
    Mesh mesh;
    for (const Vec3 axis : kAxes) {
        mesh.AddVertex({axis, axis});
        mesh.AddVertex({-axis, -axis});
    }
    for (Index face = 0; face < 8; ++face) {
        // Each bit picks the sign on one axis: face 5 takes vertices 1, 2 and 5, which are -x, +y
        // and -z.
        AddFace(mesh, {face & 1, 2 + (face >> 1 & 1), 4 + (face >> 2)});
    }
    return mesh;
}

/// Two poles, and two rings of five between them.
Mesh Icosahedron() {
    Mesh mesh;
    constexpr Index kRingVertices = 10;
    for (Index i = 0; i < kRingVertices; ++i) {
        const float angle = static_cast<float>(i) * 2 * kPi / kRingVertices;
        // Even vertices form the upper ring and odd ones the lower. Three in a row make a triangle
        // of the band between, and `i % 2` below picks the pole on the same side.
        const Vec3 out = Vec3{std::sin(angle), i % 2 == 0 ? 0.5f : -0.5f, std::cos(angle)}.Normalized();
        mesh.AddVertex({out, out});
    }
    mesh.AddVertex({kUp, kUp});
    mesh.AddVertex({kDown, kDown});
    for (Index i = 0; i < kRingVertices; ++i) {
        AddFace(mesh, {i, (i + 1) % kRingVertices, (i + 2) % kRingVertices});
        AddFace(mesh, {i, (i + 2) % kRingVertices, kRingVertices + i % 2});
    }
    return mesh;
}

// Splits each triangle into 4. New vertices are put at unit length, so this works on a unit sphere
// only and must run before the noise.
void SubdivideSphere(Mesh& mesh) {
    std::map<std::pair<Index, Index>, Index> middles;
    const auto middle = [&](Index a, Index b) {
        // The sorted key lets the two triangles at an edge find the same middle vertex, though
        // they run along it in opposite directions.
        const auto [entry, isNew] = middles.try_emplace(std::minmax(a, b));
        if (isNew) {
            const Vec3 out = (mesh.vertices[a].normal + mesh.vertices[b].normal).Normalized();
            entry->second = mesh.AddVertex({out, out});
        }
        return entry->second;
    };
    const std::vector<Index> coarse = std::exchange(mesh.indices, {});
    for (std::size_t i = 0; i < coarse.size(); i += 3) {
        const std::array corners{coarse[i], coarse[i + 1], coarse[i + 2]};
        const std::array edges{middle(corners[0], corners[1]), middle(corners[1], corners[2]),
                               middle(corners[2], corners[0])};
        for (std::size_t k = 0; k < 3; ++k) {
            mesh.AddTriangle(corners[k], edges[k], edges[(k + 2) % 3]);
        }
        mesh.AddTriangle(edges[0], edges[1], edges[2]);
    }
}

/// Positive when the way from `a` through `b` to `c` turns left.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

std::vector<Vec2> Anticlockwise(std::span<const Vec2> outline) {
    std::vector<Vec2> points(outline.begin(), outline.end());
    float area = 0.0f;
    for (std::size_t i = 2; i < points.size(); ++i) {
        // Sums twice the signed area, which holds for concave outlines too. The unit square taken
        // clockwise gives -2 and is reversed.
        area += Turn(points[0], points[i - 1], points[i]);
    }
    if (area < 0.0f) {
        std::ranges::reverse(points);
    }
    return points;
}

/// Fills an anticlockwise outline by cutting off, again and again, a corner that holds no other point.
void AddCap(Mesh& mesh, const std::vector<Vec2>& points, float z, Vec3 normal) {
    std::vector<Index> left;
    left.reserve(points.size());
    for (const Vec2 point : points) {
        left.push_back(mesh.AddVertex({.position = {point.x, point.y, z}, .normal = normal, .uv = point}));
    }
    const auto at = [&](Index vertex) { return mesh.vertices[vertex].position.XY(); };
    // `failures` counts the corners passed over since the last cut. After a full round without one
    // the loop ends, so an outline that crosses itself can't hang it but may stay partly unfilled.
    for (std::size_t failures = 0; left.size() >= 3 && failures < left.size();) {
        const std::array corner{at(left.back()), at(left[0]), at(left[1])};
        const auto inside = [&](Index other) {
            // Compared by position, so a point that repeats one of the corners does not block the
            // cut.
            return std::ranges::find(corner, at(other)) == corner.end() &&
                   Turn(corner[0], corner[1], at(other)) >= 0 && Turn(corner[1], corner[2], at(other)) >= 0 &&
                   Turn(corner[2], corner[0], at(other)) >= 0;
        };
        if (Turn(corner[0], corner[1], corner[2]) >= 0 && std::ranges::none_of(left, inside)) {
            AddFace(mesh, {left.back(), left[0], left[1]});
            left.erase(left.begin());
            failures = 0;
        } else {
            std::ranges::rotate(left, left.begin() + 1);
            ++failures;
        }
    }
}

}  // namespace

Mesh Box(Vec3 size, float bevel, Vec2 taper) {
    Mesh mesh;
    // Held to 0.45 of the shortest side, so that a tenth of it stays flat: a side of 0.1 with a
    // bevel of 0.07 gets 0.045.
    AddBoxCorners(mesh, size, std::min({bevel, size.x * 0.45f, size.y * 0.45f, size.z * 0.45f}), taper);
    const auto at = [](Index corner, Index axis) { return corner * 3 + axis; };
    for (Index axis = 0; axis < 3; ++axis) {
        const Index second = (axis + 1) % 3;
        const Index third = (axis + 2) % 3;
        const Index along = 1U << axis;
        const Index u = 1U << second;
        const Index v = 1U << third;
        for (const Index side : {0U, along}) {
            AddFace(mesh, {at(side, axis), at(side | u, axis), at(side | u | v, axis), at(side | v, axis)});
        }
        // The four edges along this axis, each joining the faces of the other two axes. In all, 6
        // faces give 12 triangles, 12 edges give 24 and 8 corners give 8, which makes 44.
        for (const Index edge : {0U, u, v, u | v}) {
            AddFace(mesh,
                    {at(edge, second), at(edge | along, second), at(edge | along, third), at(edge, third)});
        }
    }
    for (Index corner = 0; corner < 8; ++corner) {
        AddFace(mesh, {at(corner, 0), at(corner, 1), at(corner, 2)});
    }
    return mesh;
}

Mesh Lathe(std::span<const Vec2> profile, int sides, float jag) {
    Mesh mesh;
    const auto count = static_cast<Index>(sides);
    Index upper = 0;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 own = Outward(profile[i], profile[i + 1]);
        const Vec2 below = i > 0 ? Outward(profile[i - 1], profile[i]) : Vec2{};
        const Vec2 above = i + 2 < profile.size() ? Outward(profile[i + 1], profile[i + 2]) : Vec2{};
        // A nearly flat top that closes at radius 0 gets normals straight up, so that its tip is
        // shaded as one point.
        const bool closesDome = profile[i + 1].x == 0.0f && own.y > 0.85f;
        // A gentle bend shares the last ring, whose normals NormalAtBend() has averaged by the
        // same limit. A sharp one needs a second ring at the same points.
        const Index lower =
            Dot(own, below) > kCreaseCosine ? upper : AddRing(mesh, profile[i], own, sides, jag);
        upper = AddRing(mesh, profile[i + 1], closesDome ? Vec2{0.0f, 1.0f} : NormalAtBend(own, above), sides,
                        jag);
        for (Index side = 0; side < count; ++side) {
            const Index next = (side + 1) % count;
            AddFace(mesh, {lower + side, lower + next, upper + next, upper + side});
        }
    }
    return mesh;
}

Mesh Ball(Vec3 size, int detail, float noise, int seed) {
    Mesh sphere = detail <= 0 ? Octahedron() : Icosahedron();
    for (int level = 1; level < detail; ++level) {
        SubdivideSphere(sphere);
    }
    const Vec3 region = Vec3{7.3f, 3.1f, 5.7f} * static_cast<float>(seed);
    for (Vertex& vertex : sphere.vertices) {
        vertex.uv = vertex.normal.XY() / 2 + Vec2{0.5f, 0.5f};
        // The normals are still unit directions here, so the noise is sampled on the sphere, at a
        // place that `region` shifts by seed. Bumps are added before the stretch to `size`, and so
        // stretch with it.
        vertex.position *= 1.0f + noise * Noise(vertex.normal * kBallBumps + region);
    }
    sphere.Smooth();
    Mesh mesh;
    mesh.Append(sphere, Affine::Of(kZero, {}, size / 2));
    return mesh;
}

Mesh Prism(std::span<const Vec2> outline, float depth) {
    Mesh mesh;
    const std::vector<Vec2> points = Anticlockwise(outline);
    AddCap(mesh, points, -depth / 2, -kForward);
    AddCap(mesh, points, depth / 2, kForward);
    const auto point = [&](std::size_t i) { return points[i % points.size()]; };
    float travelled = 0.0f;
    // Starts at the point count rather than 0, so that the unsigned `i - 1` can't wrap below zero;
    // point() brings the index back into range.
    for (std::size_t i = points.size(); i < 2 * points.size() && depth > 0.0f; ++i) {
        const Vec2 own = Outward(point(i), point(i + 1));
        const auto addEdge = [&](Vec2 at, Vec2 neighbour) {
            const Vec2 flat = NormalAtBend(own, neighbour);
            const Vec3 normal{flat.x, flat.y, 0.0f};
            mesh.AddVertex({.position = {at.x, at.y, -depth / 2}, .normal = normal, .uv = {travelled, 0.0f}});
            // The back vertex goes in just before the front one, so the returned index less 1 is
            // its partner.
            return mesh.AddVertex(
                {.position = {at.x, at.y, depth / 2}, .normal = normal, .uv = {travelled, 1.0f}});
        };
        const Index start = addEdge(point(i), Outward(point(i - 1), point(i)));
        // Moved on between the two calls because addEdge() reads it for u: round a unit square the
        // sides run 0 to 1, 1 to 2 and so on up to 4.
        travelled += Distance(point(i), point(i + 1));
        const Index end = addEdge(point(i + 1), Outward(point(i + 1), point(i + 2)));
        AddFace(mesh, {start - 1, start, end, end - 1});
    }
    return mesh;
}

}  // namespace tolvane::engine::shapes
