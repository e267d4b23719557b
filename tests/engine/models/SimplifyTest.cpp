#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/models/Shapes.h"
#include "engine/models/Simplify.h"

namespace tolvane::engine {
namespace {

/// Comes out right only for a closed mesh whose every triangle faces outwards.
float Volume(const Mesh& mesh) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](std::size_t k) { return mesh.vertices[mesh.indices[i + k]].position; };
        sum += Dot(corner(0), Cross(corner(1), corner(2)));
    }
    return sum / 6;
}

Vec3 FaceDirection(const Mesh& mesh, std::size_t first) {
    const auto corner = [&](std::size_t k) { return mesh.vertices[mesh.indices[first + k]].position; };
    return Cross(corner(1) - corner(0), corner(2) - corner(0)).Normalized();
}

TEST(SimplifyTest, ABevelledBoxBecomesAPlainOneWithCrispFaces) {
    const Mesh box = shapes::Box({1, 0.8f, 0.6f}, 0.1f);
    const Mesh simpler = Simplified(box, 0.15f);
    EXPECT_EQ(simpler.TriangleCount(), 12);
    EXPECT_NEAR(Volume(simpler), Volume(box), 0.15f * Volume(box));
    for (std::size_t i = 0; i < simpler.indices.size(); ++i) {
        EXPECT_GT(Dot(simpler.vertices[simpler.indices[i]].normal, FaceDirection(simpler, i - i % 3)),
                  0.999f);
    }
    // Without room to stray, nothing moves.
    EXPECT_EQ(Simplified(box, 0.0f).TriangleCount(), box.TriangleCount());
}

TEST(SimplifyTest, ABallKeepsItsRoundnessAndItsSize) {
    const Mesh ball = shapes::Ball(kOne * 2, 3);
    const Mesh simpler = Simplified(ball, 0.2f);
    EXPECT_LT(simpler.TriangleCount(), ball.TriangleCount() / 3);
    EXPECT_NEAR(Volume(simpler), Volume(ball), 0.15f * Volume(ball));
    for (const Vertex& vertex : simpler.vertices) {
        EXPECT_NEAR(vertex.position.Length(), 1.0f, 0.08f);
        EXPECT_GT(Dot(vertex.normal, vertex.position.Normalized()), 0.9f);
    }
}

// A square of 8 by 8 cells facing up, red left of the column `blueFrom` and blue from there on, each cell
// with corners of its own, as a seam between colours has.
Mesh Sheet(int blueFrom) {
    constexpr int kCells = 8;
    Mesh sheet;
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            const Color color = column >= blueFrom ? Color{0, 0, 1} : Color{1, 0, 0};
            const auto at = [&](int x, int z) {
                return sheet.AddVertex(
                    {.position = {static_cast<float>(x), 0, static_cast<float>(z)}, .color = color});
            };
            const std::uint32_t a = at(column, row), b = at(column, row + 1), c = at(column + 1, row + 1),
                                d = at(column + 1, row);
            sheet.AddTriangle(a, b, c);
            sheet.AddTriangle(a, c, d);
        }
    }
    return sheet;
}

TEST(SimplifyTest, AnOpenSheetKeepsItsEdgesItsCornersAndItsBordersBetweenColours) {
    const struct {
        int blueFrom;
        ColorBorders colorBorders;
        bool strays;  ///< Whether a face may reach across to the other colour's side.
    } cases[] = {
        {8, ColorBorders::kept, false},
        {4, ColorBorders::kept, false},
        {3, ColorBorders::kept, false},
        {4, ColorBorders::free, true},  // As for a shape that only casts a shadow.
    };
    for (const auto& [blueFrom, colorBorders, strays] : cases) {
        const Mesh sheet = Sheet(blueFrom);
        const Mesh simpler = Simplified(sheet, 0.01f, colorBorders);
        EXPECT_LE(simpler.TriangleCount(), 4) << blueFrom;
        EXPECT_EQ(simpler.bounds.min, sheet.bounds.min);
        EXPECT_EQ(simpler.bounds.max, sheet.bounds.max);
        int strayed = 0;
        for (std::size_t i = 0; i < simpler.indices.size(); i += 3) {
            const auto corner = [&](std::size_t k) { return simpler.vertices[simpler.indices[i + k]]; };
            EXPECT_GT(
                Cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position).y,
                0.0f);  // None turned over.
            const bool blue = corner(0).color.b > 0.5f;
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(corner(k).color, corner(0).color) << blueFrom;
                const float x = corner(k).position.x;
                strayed += (blue ? x < blueFrom - 1e-4f : x > blueFrom + 1e-4f) ? 1 : 0;
            }
        }
        EXPECT_EQ(strayed > 0, strays) << blueFrom << " with " << strayed << " corners across";
        EXPECT_NEAR(simpler.Area(), sheet.Area(), 1e-3) << blueFrom;
    }
}

// Shapes such as content and careless tools make: nothing comes out broken, and a closed part, however small
// against the tolerance, keeps some room inside it rather than folding flat onto itself.
TEST(SimplifyTest, OddShapesComeOutWholeAndNoClosedPartFoldsFlat) {
    Mesh lone;
    lone.AddVertex({.position = {0, 0, 0}});
    lone.AddVertex({.position = {0, 0, 1}});
    lone.AddVertex({.position = {1, 0, 0}});
    lone.AddTriangle(0, 1, 2);

    Mesh slivers = shapes::Box(kOne, 0.1f);
    slivers.AddTriangle(0, 0, 1);  // A corner twice.
    const std::uint32_t a = slivers.AddVertex({.position = {0.5f, 0.5f, 0.5f}});
    const std::uint32_t b = slivers.AddVertex({.position = {0.5f, 0.5f, 0.5f}});
    slivers.AddTriangle(0, a, b);  // Two corners at one place.

    Mesh faceted = shapes::Box(kOne, 0.1f);
    faceted.Facet();

    // A sheet and the same sheet turned over, on the same points.
    Mesh twoSided = Sheet(8);
    const Mesh under = Sheet(8);
    const auto first = static_cast<std::uint32_t>(twoSided.vertices.size());
    for (Vertex vertex : under.vertices) {
        vertex.normal = kDown;
        twoSided.AddVertex(vertex);
    }
    for (std::size_t i = 0; i < under.indices.size(); i += 3) {
        twoSided.AddTriangle(first + under.indices[i], first + under.indices[i + 2],
                             first + under.indices[i + 1]);
    }

    // Two small boxes far apart in one shape, and a tolerance larger than either.
    Mesh pair;
    for (const float x : {-2.0f, 2.0f}) {
        pair.Append(shapes::Box(kOne * 0.2f, 0.0f), Affine::Of({x, 0, 0}, {}, kOne));
    }

    // A strip one cell wide.
    Mesh strip;
    for (int column = 0; column <= 20; ++column) {
        strip.AddVertex({.position = {static_cast<float>(column) * 0.5f, 0, 0}});
        strip.AddVertex({.position = {static_cast<float>(column) * 0.5f, 0, 0.05f}});
    }
    for (std::uint32_t column = 0; column < 20; ++column) {
        strip.AddTriangle(2 * column, 2 * column + 1, 2 * column + 3);
        strip.AddTriangle(2 * column, 2 * column + 3, 2 * column + 2);
    }

    const struct {
        const char* name;
        const Mesh& mesh;
        float tolerance;
        int triangles;  ///< Or any, for -1.
        bool closed;
    } cases[] = {
        {"lone", lone, 1.0f, 1, false},        {"slivers", slivers, 0.15f, 12, true},
        {"faceted", faceted, 0.15f, 12, true}, {"two-sided", twoSided, 0.1f, -1, false},
        {"pair", pair, 1.0f, 8, true},         {"strip", strip, 0.2f, 4, false},
    };
    for (const auto& [name, mesh, tolerance, triangles, closed] : cases) {
        const Mesh simpler = Simplified(mesh, tolerance);
        if (triangles >= 0) {
            EXPECT_EQ(simpler.TriangleCount(), triangles) << name;
        }
        for (const Vertex& vertex : simpler.vertices) {
            EXPECT_TRUE(std::isfinite(vertex.position.x + vertex.position.y + vertex.position.z)) << name;
            EXPECT_NEAR(vertex.normal.Length(), 1.0f, 1e-3f) << name;
        }
        if (closed) {
            EXPECT_GT(Volume(simpler), 0.0f) << name;
        } else {
            EXPECT_NEAR(simpler.Area(), mesh.Area(), 1e-3 * mesh.Area()) << name;
        }
        if (&mesh == &twoSided) {
            continue;  // Its faces lie back to back from the start.
        }
        // No two faces lie on the same three points, as those of a part folded flat do.
        std::set<std::array<float, 9>> faces;
        for (std::size_t i = 0; i < simpler.indices.size(); i += 3) {
            std::array<Vec3, 3> corners{simpler.vertices[simpler.indices[i]].position,
                                        simpler.vertices[simpler.indices[i + 1]].position,
                                        simpler.vertices[simpler.indices[i + 2]].position};
            std::ranges::sort(corners, {}, [](Vec3 v) { return std::tuple(v.x, v.y, v.z); });
            const auto& [p, q, r] = corners;
            EXPECT_TRUE(faces.insert({p.x, p.y, p.z, q.x, q.y, q.z, r.x, r.y, r.z}).second)
                << name << " face " << i / 3;
        }
    }
}

}  // namespace
}  // namespace tolvane::engine
