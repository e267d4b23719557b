/*
 * Checks how triangles are chosen and gathered for drawing. One test counts the hull triangles
 * kept for a given eye, one compares a DrawList filled through its public calls with batches built
 * by hand in the same order, and one tries random triangles against a box of eyes. Random numbers
 * come from a fixed seed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/models/Batch.h"
#include "engine/models/DrawList.h"
#include "engine/models/Shapes.h"

namespace tolvane::engine {
namespace {

TEST(BatchTest, AnOutlineKeepsOnlyTheSwollenTrianglesThatFaceTheViewer) {
    const Mesh box = shapes::Box(kOne, 0.0f);
    const Viewpoint inFront{.eye = Vec3{0, 0, -5}};
    const Viewpoint atACorner{.eye = Vec3{5, 5, -5}};
    // A box has 12 triangles: with no eye given all stay, from the front one face of 2 is left,
    // and from a corner three faces make 6. Mirroring reverses the winding, so the facing test has
    // to allow for it or it would keep the wrong side.
    const struct {
        Affine placement;
        Viewpoint viewpoint;
        int triangles;
    } cases[] = {
        {{}, {}, 12},
        {{}, inFront, 2},
        {{}, atACorner, 6},
        {Affine::Of(kZero, {}, {-1, 1, 1}), atACorner, 6},  // Mirrored, and still outside out.
        {Affine::Of(kZero, {}, {-1, 1, 1}), inFront, 2},    // Mirrored: the near side, not the far one.
    };
    for (const auto& [placement, viewpoint, triangles] : cases) {
        Batch batch;
        batch.AddHull(box, placement, kWhite, 0.1f, viewpoint);
        EXPECT_EQ(batch.IndexCount(), 3 * triangles);
        for (const std::uint32_t index : batch.indices) {
            // A corner moves 0.1 along its diagonal, which is 0.1 / sqrt(3) or about 0.058 on each
            // axis, so z ends near 0.558. Faces pushed out separately would tear apart at the
            // corners.
            EXPECT_NEAR(std::abs(batch.vertices.at(index).position.z), 0.5f + 0.1f / std::sqrt(3.0f), 1e-4f);
            if (viewpoint.eye == inFront.eye) {
                EXPECT_LT(batch.vertices.at(index).position.z, 0.0f);
            }
        }
    }
}

// Enough figures that the list shares them out among threads, of sizes that do not split evenly. An outlined
// solid marks its own silhouette; an outline with no solid of its own still draws one.
TEST(DrawListTest, ListsSharedOutAmongThreadsComeOutAsIfMadeInOrder) {
    const std::vector<Mesh> meshes = {shapes::Ball(kOne, 3), shapes::Box(kOne, 0.1f), shapes::Ball(kOne, 1),
                                      shapes::Lathe(std::array{Vec2{0.5f, 0}, Vec2{0.3f, 1}}, 9)};
    const View view{.position = {0, 30, -30}, .rotation = Quat::Euler({45, 0, 0}), .pixels = {720, 1280}};
    // A grid of 20 to a row, each figure turned differently and every seventh mirrored, so that
    // reversed winding is met on the way too. Figure 0 stands at x = -4, z = -2.5.
    const auto placed = [](int i) {
        return Affine::Of({0.4f * static_cast<float>(i % 20 - 10), 0, 0.5f * static_cast<float>(i / 20 - 5)},
                          Quat::Euler({0, 17.0f * static_cast<float>(i), 0}),
                          i % 7 == 0 ? Vec3{-1, 1, 1} : kOne);
    };
    const auto shaded = [](int i) {
        return Material{.color = Color{1, 0.5f, static_cast<float>(i % 5) / 4}};
    };
    constexpr int kFigures = 240;
    constexpr int kOutlined = 3;  // Of every so many.
    const auto isOutlined = [](int i) { return i % kOutlined == 0; };
    const auto hasLoneOutline = [](int i) { return i % 11 == 5; };
    // Raised by 2, the placement matches that of no solid, which is what makes the outline a lone
    // one.
    const auto above = [&](int i) { return Affine{.origin = kUp * 2} * placed(i); };

    constexpr Vec3 kSunlight{0.3f, -1, 0.2f};  // Falling one unit for each unit down.
    DrawList list;
    list.Begin(view, kSunlight);
    for (int i = 0; i < kFigures; ++i) {
        // The order of these calls is what the expected batches repeat. Figure 27 is both outlined
        // and given a lone outline, so its own hull must come before the raised one.
        list.Add(meshes[i % meshes.size()], placed(i), shaded(i));
        if (isOutlined(i)) {
            list.AddOutline(meshes[i % meshes.size()], placed(i), kWhite, 0.05f);
        }
        if (hasLoneOutline(i)) {
            list.AddOutline(meshes[i % meshes.size()], above(i), kWhite, 0.05f);
        }
    }
    list.End();

    std::array<Batch, DrawList::kPassCount> expected;
    const auto of = [&](DrawList::Pass pass) -> Batch& {
        return expected.at(static_cast<std::size_t>(pass));
    };
    const Viewpoint eye{.eye = view.position};
    for (int i = 0; i < kFigures; ++i) {
        const Mesh& mesh = meshes[i % meshes.size()];
        // An outlined solid moves to the marked pass, yet its shadow below still goes with the
        // solid pass.
        of(isOutlined(i) ? DrawList::Pass::marked : DrawList::Pass::solid)
            .Add(mesh, placed(i), shaded(i), 0, {}, eye);
        of(DrawList::Pass::solid).AddShadow(mesh.ShadowCaster(), placed(i), kSunlight);
        if (isOutlined(i)) {
            of(DrawList::Pass::outlines).AddHull(mesh, placed(i), kWhite, 0.05f, eye);
        }
        if (hasLoneOutline(i)) {
            // The lone outline has no solid to mark its silhouette, so its mesh is added in a
            // clear colour for that alone.
            of(DrawList::Pass::silhouettes).Add(mesh, above(i), {.color = kClear}, 0, {}, eye);
            of(DrawList::Pass::outlines).AddHull(mesh, above(i), kWhite, 0.05f, eye);
        }
    }
    for (const DrawList::Pass pass : {DrawList::Pass::solid, DrawList::Pass::marked,
                                      DrawList::Pass::silhouettes, DrawList::Pass::outlines}) {
        const Batch& made = list.GetBatch(pass);
        // Two empty batches would be equal and prove nothing.
        ASSERT_GT(made.IndexCount(), 0);
        // Compared exactly and in order: a share joined in the wrong place, or indices not shifted
        // by the vertices before them, would show here.
        EXPECT_EQ(made.vertices, of(pass).vertices);
        EXPECT_EQ(made.indices, of(pass).indices);
        EXPECT_EQ(made.shadowIndices, of(pass).shadowIndices);
    }
}

// Whatever eye inside a box of them sees a triangle, the box says it may be seen.
TEST(BatchTest, AViewpointOfABoxNeverLeavesOutWhatAnEyeInItSees) {
    RandomStream random(7);
    const auto point = [&](float reach) {
        return Vec3{random.Range(-reach, reach), random.Range(-reach, reach), random.Range(-reach, reach)};
    };
    int seen = 0;
    int leftOut = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec3 center = point(20.0f);
        const Bounds box = Bounds::Around(center, kOne * 12.0f);
        const Vec3 a = point(30.0f), b = point(30.0f), c = point(30.0f);
        bool someEye = false;
        // The bits of k pick the corner: 5 is max x, min y, max z. The signed distance to a
        // triangle's plane is greatest over a box at one of its corners.
        for (int k = 0; k < 8 && !someEye; ++k) {  // The corners, from where the most is seen.
            const Vec3 corner{k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y,
                              k & 4 ? box.max.z : box.min.z};
            someEye = Viewpoint{.eye = corner}.Sees(a, b, c);
        }
        // Eight more eyes inside the box, up to half its size of 12 from the centre, tried only if
        // no corner saw the triangle.
        for (int k = 0; k < 8 && !someEye; ++k) {
            someEye = Viewpoint{.eye = center + point(6.0f)}.Sees(a, b, c);
        }
        seen += someEye ? 1 : 0;
        // Only one direction counts: the box may keep a triangle that no tried eye sees, but may
        // not drop one that some eye does.
        leftOut += someEye && !Viewpoint{.eyes = box}.Sees(a, b, c) ? 1 : 0;
    }
    // Makes sure that the zero below does not come from hardly any triangle having been seen.
    EXPECT_GT(seen, 1000);
    EXPECT_EQ(leftOut, 0);
}

}  // namespace
}  // namespace tolvane::engine
