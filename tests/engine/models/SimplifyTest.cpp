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

TEST(SimplifyTest, AnOpenSheetKeepsItsEdgesAndCorners) {
    // A square of 8 by 8 cells, facing up.
    constexpr int kCells = 8;
    Mesh sheet;
    for (int row = 0; row <= kCells; ++row) {
        for (int column = 0; column <= kCells; ++column) {
            sheet.AddVertex({.position = {static_cast<float>(column), 0, static_cast<float>(row)}});
        }
    }
    const auto at = [](int column, int row) {
        return static_cast<std::uint32_t>(row * (kCells + 1) + column);
    };
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            sheet.AddTriangle(at(column, row), at(column, row + 1), at(column + 1, row + 1));
            sheet.AddTriangle(at(column, row), at(column + 1, row + 1), at(column + 1, row));
        }
    }
    const Mesh simpler = Simplified(sheet, 0.01f);
    EXPECT_LT(simpler.TriangleCount(), 16);
    EXPECT_EQ(simpler.bounds.min, sheet.bounds.min);
    EXPECT_EQ(simpler.bounds.max, sheet.bounds.max);
    float area = 0.0f;
    for (std::size_t i = 0; i < simpler.indices.size(); i += 3) {
        const auto corner = [&](std::size_t k) { return simpler.vertices[simpler.indices[i + k]].position; };
        const Vec3 twice = Cross(corner(1) - corner(0), corner(2) - corner(0));
        EXPECT_GT(twice.y, 0.0f);  // None turned over.
        area += twice.Length() / 2;
    }
    EXPECT_NEAR(area, kCells * kCells, 1e-3f);
}

}  // namespace
}  // namespace tolvane::engine
