/*
 * Checks models by writing short YAML texts and measuring what comes out: the volumes of meshes,
 * the bounds of a model in a scene and the colours of a baked one. Define adds the text to the
 * content and reads the asset back by name, so a mistake in the text surfaces as an exception from
 * that call. The scene tests define the turret first, since the entities they build refer to it by
 * name. View is tested by itself, without a scene.
 */
#include "engine/models/Model.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

using testing::HasSubstr;

/// Comes out right only for a closed mesh whose every triangle faces outwards.
float Volume(const Mesh& mesh) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // Moving a closed mesh leaves its volume alone, while a missing or reversed face changes
        // the sum. Without the shift, a face in a plane through the origin would add nothing, and
        // its loss would go unseen.
        const auto corner = [&](std::size_t k) { return mesh.vertices[mesh.indices[i + k]].position + kOne; };
        sum += Dot(corner(0), Cross(corner(1), corner(2)));
    }
    // Each product is six times the signed volume of the tetrahedron between the origin and one
    // triangle.
    return sum / 6;
}

class ModelTest : public SceneTest {
protected:
    static const ModelAsset& Define(const std::string& name, const std::string& yaml) {
        Content::AddFile("models/" + name + ".yaml", "it: " + yaml);
        return *Asset<ModelAsset>::Named(name + "/it");
    }

    static void DefineTurret() {
        Define("turret", R"(
  colors: { coat: FF0000 }
  shapes: [{ box: 1, bevel: 0, color: coat }]
  pieces:
    - { name: Gun, pivot: [0, 2, 0], shapes: [{ box: 1, bevel: 0, at: [0, 2, 3], color: 0000FF }] }
    - { name: Mast, hidden: true, shapes: [{ box: 1, at: [0, 9, 0] }] })");
    }
};

TEST_F(ModelTest, EveryFormIsClosedAndFacesOutwards) {
    // The volumes follow from plain geometry. A box tapered to 0 is a pyramid, 2 * 2 * 3 / 3 = 4;
    // a cylinder of four sides has a square of area 2 inside its circle of radius 1, times 3 is 6.
    // The two prisms are one L of area 3, its outline given in opposite directions. The last box
    // is mirrored into four and repeated three times, which makes 12.
    const struct {
        const char* shape;
        float volume, tolerance;
    } cases[] = {
        {"box: [1, 2, 3], bevel: 0", 6, 1e-3f},
        {"box: [1, 2, 3], bevel: 0.1", 5.89f, 0.01f},
        {"box: [2, 3, 2], bevel: 0, taper: 0", 4, 1e-3f},
        {"ball: 2, detail: 0", 4.0f / 3, 1e-3f},
        {"ball: 2, detail: 3, flat: 1", 4.19f, 0.16f},
        {"cylinder: [1, 3], sides: 4", 6, 1e-3f},
        {"lathe: [[0, 0], [1, 0], [0, 3]], sides: 4", 2, 1e-3f},
        {"prism: [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], depth: 2", 6, 1e-3f},
        {"prism: [[1, 1], [2, 1], [2, 0], [0, 0], [0, 2], [1, 2]], depth: 2", 6, 1e-3f},
        {"beam: [[0, 0, 0], [3, 0, 4]], width: 1", 5, 1e-3f},
        {"box: 1, bevel: 0, at: [2, 0, 2], mirror: xz, repeat: { count: 3, step: [0, 2, 0] }", 12, 1e-3f},
    };
    for (int number = 0; const auto& [shape, volume, tolerance] : cases) {
        const Mesh& mesh =
            Define(Concat("form", number++), Concat("{ shapes: [{ ", shape, " }] }")).WholeMesh();
        EXPECT_NEAR(Volume(mesh), volume, tolerance) << shape;
        // The coarser forms stay closed and outward, and near the whole in size, the shadows' the coarsest.
        for (const Mesh* coarser : {&mesh.Coarse(), &mesh.ShadowCaster()}) {
            EXPECT_NEAR(Volume(*coarser), volume, 0.15f * volume) << shape;
        }
        EXPECT_LE(mesh.ShadowCaster().TriangleCount(), mesh.Coarse().TriangleCount()) << shape;
    }
}

TEST_F(ModelTest, MistakesInAModelAreNamed) {
    const struct {
        const char* shape;
        const char* message;
    } cases[] = {{"box: 1, ball: 1", "one of box"},
                 {"at: 1", "one of box"},
                 {"group: [{ box: 1, color: mauve }]", "'mauve'"},
                 {"model: bad3/it", "includes itself"}};
    for (int number = 0; const auto& [shape, message] : cases) {
        const std::string yaml = Concat("{ shapes: [{ ", shape, " }] }");
        // The last case has index 3 and so is defined as bad3, the very name its text includes.
        // Moving it within the table would break that.
        const std::string name = Concat("bad", number++);
        EXPECT_THAT([&] { Define(name, yaml); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
}

TEST_F(ModelTest, PiecesFollowTheirBonesAndCanBeShownAndHidden) {
    DefineTurret();
    const auto model = Build<Model>(R"(
components: { Model: { model: turret/it } }
children: [{ name: Gun, position: [0, 2, 0] }])");
    EXPECT_THAT(model->WorldBounds().max, IsNear({0.5f, 2.5f, 3.5f}));

    // The Gun's box lies 3 ahead of its pivot, so a quarter turn about y carries it from z = 3 to
    // x = 3, and half its size makes the bound 3.5.
    Find<Transform>("Gun")->SetLocalEulerAngles({0, 90, 0});
    EXPECT_THAT(model->WorldBounds().max, IsNear({3.5f, 2.5f, 0.5f}));

    model->ShowPiece("Gun", false);
    model->ShowPiece("Mast", true);
    EXPECT_THAT(model->WorldBounds().max, IsNear({0.5f, 9.5f, 0.5f}));

    // The Gun comes back still turned: hiding a piece does not undo what its bone did meanwhile.
    model->ShowPiece("Gun", true);
    model->ShowPiece("Mast", false);
    EXPECT_THAT(model->WorldBounds().max, IsNear({3.5f, 2.5f, 0.5f}));
    EXPECT_THROW(model->ShowPiece("Keel", true), std::invalid_argument);
}

TEST_F(ModelTest, ANamedColourIsTakenFromTheNearestModelAboveAndBakingKeepsTheShapesApart) {
    DefineTurret();
    Build(R"(
components: { Model: { colors: { coat: 00FF00 } } }
children: [{ name: Turret, components: { Model: { model: turret/it } } }])");
    const auto model = Find<Model>("Turret");
    const auto colorOf = [&](int shape) {
        // Bakes anew at each call, so a colour set in between shows up.
        return model->Bake().SplitIntoShapes().at(shape).vertices[0].color;
    };

    // The hidden Mast is left out, which leaves the body, coloured by name, and the Gun, whose
    // blue is written out and follows no name.
    EXPECT_EQ(model->Bake().SplitIntoShapes().size(), 2U);
    EXPECT_GT(colorOf(0).g, 0.8f);
    EXPECT_EQ(colorOf(0).r, 0.0f);
    EXPECT_EQ(colorOf(1).g, 0.0f);

    model->SetColor("coat", kBlack);
    EXPECT_EQ(colorOf(0), kBlack);
}

TEST(ViewTest, ProjectsToPixelsFromTheBottomLeftAndBack) {
    // Looks straight down from a height of 10, so the ground is at depth 10. With 90 degrees over
    // 200 pixels, 20 units fill the height there, 10 pixels each: x = 5 lands at 50 + 5 * 10 =
    // 100. An orthographic size of 10 gives the same scale at that depth, so both passes share
    // their numbers.
    View view{
        .position = {0, 10, 0}, .rotation = Quat::Euler({90, 0, 0}), .pixels = {100, 200}, .fieldOfView = 90};
    for (const float orthographicSize : {0.0f, 10.0f}) {
        view.orthographicSize = orthographicSize;
        EXPECT_THAT(view.WorldToScreen({5, 0, 5}), IsNear({100, 150, 10}));
        EXPECT_THAT(view.ScreenToWorld({100, 150}, 10), IsNear({5, 0, 5}));
        const Ray ray = view.ScreenRay({25, 0});
        EXPECT_THAT(ray.At(-ray.origin.y / ray.direction.y), IsNear({-2.5f, 0, -10}));
        // The view is 5 wide to either side at the ground. A unit box at 5.4 begins at 4.9 and is
        // seen, one at 6 begins at 5.5 and is not, and the one at height 12 is behind the camera.
        EXPECT_TRUE(Frustum(view).Sees(Bounds::Around({5.4f, 0, 0}, kOne)));
        EXPECT_FALSE(Frustum(view).Sees(Bounds::Around({6, 0, 0}, kOne)));
        EXPECT_FALSE(Frustum(view).Sees(Bounds::Around({0, 12, 0}, kOne)));
    }
}

}  // namespace
}  // namespace tolvane::engine
