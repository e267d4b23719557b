/*
 * Builds meshes out of shapes and derives simpler forms of them for drawing small and for casting
 * shadows. Append joins meshes and notes where each shape ends; the derived forms use those ends
 * to judge every shape by its own size. They are worked out when first asked for and then kept in
 * the mesh, so the getters write to it although they are const.
 */
#include "engine/models/Mesh.h"

#include <array>
#include <map>
#include <span>

#include "engine/models/Simplify.h"

namespace tolvane::engine {

namespace {

// Positions are rounded to steps of 0.002 units.
constexpr float kWeldsPerUnit = 500.0f;
constexpr float kAlwaysCastingArea = 0.2f;  ///< A shape with a side this large is never small.
constexpr float kSmallShare = 0.4f;         ///< Of the side of the mesh's largest shape.
constexpr float kCoarseShare = 0.12f;       ///< Of a mesh's longest side: how far its coarse form may stray,
constexpr float kCoarseReach = 0.25f;       ///< never further than this,
constexpr float kShapeShare = 0.3f;         ///< and no further than this of a shape's own longest side.
// A shadow is a few texels across, and what casts it can stray further.
constexpr float kCasterShare = 0.25f;
constexpr float kCasterReach = 0.15f;
constexpr float kCasterShapeShare = 0.5f;
constexpr float kLeastKeptArea = 0.5f;  ///< A shape that would shrink to less, as a thin beam does, stays.

float LargestSide(std::span<const Vertex> shape) {
    Bounds bounds;
    for (const Vertex& vertex : shape) {
        bounds.Add(vertex.position);
    }
    const Vec3 size = bounds.Size();
    return std::max({size.x * size.y, size.y * size.z, size.z * size.x});
}

float LongestSide(const Bounds& bounds) {
    const Vec3 size = bounds.Size();
    return std::max({size.x, size.y, size.z});
}

/// Unlike Normalized, this keeps the direction of the tiny vectors that small triangles give.
Vec3 Direction(Vec3 vector) {
    const float length = vector.Length();
    return length > 0.0f ? vector / length : kUp;
}

/// Each shape of `mesh` made simpler within `tolerance`, and within `shapeShare` of its own longest side,
/// unless it would lose too much of itself.
Mesh SimplifiedShapes(const Mesh& mesh, float tolerance, float shapeShare, ColorBorders colorBorders) {
    Mesh whole;
    for (const Mesh& shape : mesh.SplitIntoShapes()) {
        // A small shape on a large mesh gets a tolerance of its own, or it could collapse. One of
        // area 2 that would come out at 0.9 is kept as it was. Append notes the ends again, so the
        // result can be split like the original.
        const Mesh simpler =
            Simplified(shape, std::min(tolerance, LongestSide(shape.bounds) * shapeShare), colorBorders);
        whole.Append(simpler.Area() >= shape.Area() * kLeastKeptArea ? simpler : shape);
    }
    return whole;
}

}  // namespace

// Cross products of the axes keep normals at right angles to a surface that is stretched unevenly,
// and need no division, so a flattened axis does no harm. Stretched to twice its x, a normal of
// (1, 1, 0) becomes (1, 2, 0). Mirroring would turn them inward, which the sign undoes. The
// lengths change, so the results have to be normalized.
Affine NormalPlacement(const Affine& placement) {
    const auto& [x, y, z, origin] = placement;
    const float sign = Mirrors(placement) ? -1.0f : 1.0f;
    return {Cross(y, z) * sign, Cross(z, x) * sign, Cross(x, y) * sign, kZero};
}

std::uint32_t Mesh::AddVertex(const Vertex& vertex) {
    vertices.push_back(vertex);
    bounds.Add(vertex.position);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::Append(const Mesh& other, const Affine& placement) {
    shadowIndices.clear();
    coarse.reset();
    // Taken before anything is added: the new indices and shape ends are all counted from here.
    const ShapeEnd start{vertices.size(), indices.size()};
    const Affine turn = NormalPlacement(placement);
    for (Vertex vertex : other.vertices) {
        vertex.position = placement.Point(vertex.position);
        vertex.normal = Direction(turn.Vector(vertex.normal));
        AddVertex(vertex);
    }
    const auto first = static_cast<std::uint32_t>(start.vertex);
    // Mirroring reverses the way a triangle winds, so its last two corners are swapped to keep its
    // front in front.
    const std::size_t second = Mirrors(placement) ? 2 : 1;
    for (std::size_t i = 0; i < other.indices.size(); i += 3) {
        AddTriangle(first + other.indices[i], first + other.indices[i + second],
                    first + other.indices[i + 3 - second]);
    }
    for (const auto& [vertex, index] : other.shapeEnds) {
        shapeEnds.push_back({start.vertex + vertex, start.index + index});
    }
    // A mesh without shape ends counts as one shape, and needs an end now that it has neighbours.
    // An empty one adds none.
    if (other.shapeEnds.empty() && !other.IsEmpty()) {
        shapeEnds.push_back({vertices.size(), indices.size()});
    }
}

// Turns normals towards those of their faces, wholly at an amount of 1. Corners that shared a
// vertex each get their own, since their faces differ. The new mesh has no shape ends, so it
// counts as one shape from then on.
void Mesh::Facet(float amount) {
    Mesh faceted;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        Vertex corner = vertices[indices[i]];
        corner.normal = Direction(Lerp(corner.normal, Direction(FaceDirection(i - i % 3)), amount));
        faceted.indices.push_back(faceted.AddVertex(corner));
    }
    *this = std::move(faceted);
}

void Mesh::ShrinkToFit() {
    vertices.shrink_to_fit();
    indices.shrink_to_fit();
    shapeEnds.shrink_to_fit();
}

// Face directions are as long as twice the triangle's area, so large faces weigh more. Only
// triangles that share an index are smoothed together; separate vertices at one place keep a
// crease.
void Mesh::Smooth() {
    std::vector<Vec3> sums(vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        sums[indices[i]] += FaceDirection(i - i % 3);
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].normal = Direction(sums[i]);
    }
}

std::vector<Mesh> Mesh::SplitIntoShapes() const {
    if (shapeEnds.empty()) {
        return {*this};
    }
    std::vector<Mesh> shapes;
    ShapeEnd start;
    for (const ShapeEnd& end : shapeEnds) {
        Mesh& shape = shapes.emplace_back();
        for (std::size_t i = start.vertex; i < end.vertex; ++i) {
            shape.AddVertex(vertices[i]);
        }
        for (std::size_t i = start.index; i < end.index; ++i) {
            // Indices are counted from the shape's own first vertex, which works because a shape's
            // triangles use no vertices but its own.
            shape.indices.push_back(indices[i] - static_cast<std::uint32_t>(start.vertex));
        }
        start = end;
    }
    return shapes;
}

const std::vector<Vec3>& Mesh::HullNormals() const {
    // A different number of vertices is the sign that the kept normals are out of date.
    if (hullNormals.size() == vertices.size()) {
        return hullNormals;
    }
    const auto place = [](const Vertex& vertex) {
        const Vec3 fine = vertex.position * kWeldsPerUnit;
        return std::array{RoundToInt(fine.x), RoundToInt(fine.y), RoundToInt(fine.z)};
    };
    // Vertices that meet at a hard edge have different normals. Giving them one common normal
    // keeps a hull that is pushed out along it from splitting there.
    std::map<std::array<int, 3>, Vec3> sums;
    for (const Vertex& vertex : vertices) {
        sums[place(vertex)] += vertex.normal;
    }
    hullNormals.clear();
    for (const Vertex& vertex : vertices) {
        hullNormals.push_back(sums[place(vertex)].Normalized());
    }
    return hullNormals;
}

const std::vector<std::uint32_t>& Mesh::ShadowIndices() const {
    if (shapeEnds.size() < 2) {
        return indices;
    }
    if (shadowIndices.empty()) {
        std::vector<float> sides;
        for (ShapeEnd start; const ShapeEnd& end : shapeEnds) {
            sides.push_back(LargestSide(std::span(vertices).first(end.vertex).subspan(start.vertex)));
            start = end;
        }
        // With a largest side of 0.3 the limit is 0.12, and with 1 it is 0.2. The limit stays
        // below the largest side, so that shape is kept.
        const float least = std::min(kAlwaysCastingArea, std::ranges::max(sides) * kSmallShare);
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const auto shape =
                std::span(indices).first(shapeEnds[i].index).subspan(i > 0 ? shapeEnds[i - 1].index : 0);
            if (sides[i] >= least) {
                shadowIndices.insert(shadowIndices.end(), shape.begin(), shape.end());
            }
        }
    }
    return shadowIndices;
}

const Mesh& Mesh::Coarse() const {
    if (!coarse) {
        // A mesh 1 unit long may stray by 0.12, and one of 5 units by 0.25 instead of 0.6. A shape
        // of 0.2 units in either is held to 0.06.
        coarse = std::make_shared<const Mesh>(
            SimplifiedShapes(*this, std::min(LongestSide(bounds) * kCoarseShare, kCoarseReach), kShapeShare,
                             ColorBorders::kept));
    }
    return *coarse;
}

const Mesh& Mesh::ShadowCaster() const {
    if (!shadowCaster) {
        // Starts from the coarse form, so there is less left to simplify. A shadow shows no
        // colours, so their borders need not be kept.
        shadowCaster = std::make_shared<const Mesh>(
            SimplifiedShapes(Coarse(), std::min(LongestSide(bounds) * kCasterShare, kCasterReach),
                             kCasterShapeShare, ColorBorders::free));
    }
    return *shadowCaster;
}

double Mesh::Area() const {
    double twice = 0.0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        twice += FaceDirection(i).Length();
    }
    return twice / 2;
}

// `firstIndex` must be the first of a triangle's three, which is why callers that go corner by
// corner pass i - i % 3: corner 7 belongs to the triangle at 6. A triangle without area gives
// zero.
Vec3 Mesh::FaceDirection(std::size_t firstIndex) const {
    const auto corner = [&](std::size_t which) { return vertices[indices[firstIndex + which]].position; };
    return Cross(corner(1) - corner(0), corner(2) - corner(0));
}

}  // namespace tolvane::engine
