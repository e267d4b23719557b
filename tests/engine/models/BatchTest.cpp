#include <gtest/gtest.h>

#include "engine/models/Batch.h"
#include "engine/models/Shapes.h"

namespace tolvane::engine {
namespace {

TEST(BatchTest, AnOutlineKeepsOnlyTheSwollenTrianglesThatFaceTheViewer) {
    const Mesh box = shapes::Box(kOne, 0.0f);
    const Viewpoint inFront{.eye = Vec3{0, 0, -5}};
    const Viewpoint atACorner{.eye = Vec3{5, 5, -5}};
    const struct {
        Affine placement;
        Viewpoint viewpoint;
        int triangles;
    } cases[] = {
        {{}, {}, 12},
        {{}, inFront, 2},
        {{}, atACorner, 6},
        {Affine::Of(kZero, {}, {-1, 1, 1}), atACorner, 6},  // Mirrored, and still outside out.
    };
    for (const auto& [placement, viewpoint, triangles] : cases) {
        Batch batch;
        batch.AddHull(box, placement, kWhite, 0.1f, viewpoint);
        EXPECT_EQ(batch.IndexCount(), 3 * triangles);
        for (const std::uint32_t index : batch.indices) {
            EXPECT_NEAR(std::abs(batch.vertices.at(index).position.z), 0.5f + 0.1f / std::sqrt(3.0f), 1e-4f);
        }
    }
}

}  // namespace
}  // namespace tolvane::engine
