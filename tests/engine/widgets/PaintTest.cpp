/*
 * Renders the interface to a bitmap and checks single pixels, mostly for plain red or black. The
 * painter is the renderer's overlay, so a Capture includes the interface over the scene. Tests
 * build widgets, capture and then read the shot, which stays the same until the next Capture.
 * Others count draw calls or drawings, to check that pictures and filmed cameras cost nothing when
 * they needn't.
 */
#include "engine/render/gpu/OffscreenContext.h"
#include "engine/widgets/paint/InterfacePainter.h"
#include "tests/engine/widgets/WidgetTest.h"

namespace tolvane::engine {
namespace {

class PaintTest : public WidgetTest {
protected:
    PaintTest() { renderer.SetOverlay(&painter); }

    // Step first when widgets have changed. The bitmap counts rows from the top, so At turns its y
    // round: 735 reads row 1280 - 1 - 735 = 544.
    void Capture() { shot = renderer.Capture({720, 1280}); }
    /// From the bottom left.
    Color At(int x, int y) const { return shot.At(x, shot.size.height - 1 - y); }

    // The order matters: the context has to exist before the renderer and the painter and to
    // outlive them.
    OffscreenContext context;
    Renderer renderer;
    InterfacePainter painter;
    Bitmap shot;
};

constexpr Color kRed = Color::Hex(0xFF0000);

TEST_F(PaintTest, ShapesAndEffectsCoverWhatTheyShould) {
    // Each is a red box from (260, 540) to (460, 740) on black.
    const struct {
        // A radius of 999 is limited to half the box, which gives a circle of radius 100; the
        // point (270, 730) is 127 from its middle and so outside. The outline of 14 lies inside
        // the edge at 260, which makes x = 265 red and x = 280 clear.
        std::string components;
        // Points lie close to either side of an edge. A quarter filled from the top ends at y =
        // 740 - 50 = 690. Three quarters clockwise leave out the upper left. The cut runs from
        // (260, 640) to (460, 740), so at x = 270 it passes y = 645. The gradient starts at the
        // bottom and turns at 540 + 0.35 * 200 = 610, sharply because blend is 0.
        Vec2 red, black;
    } cases[] = {
        {"Image: { style: { fill: FF0000, radius: 999 } }", {360, 735}, {270, 730}},
        {"Image: { style: { fill: '00000000', outline: 14, outlineColor: FF0000 } }", {265, 640}, {280, 640}},
        {"Image: { color: FF0000, fillFrom: top, fillAmount: 0.25 }", {360, 695}, {360, 685}},
        {"Image: { color: FF0000, fillFrom: clockwise, fillAmount: 0.75 }", {300, 600}, {300, 680}},
        {"Image: { style: { fill: FF0000, radius: 999 }, hole: true }", {10, 10}, {360, 640}},
        {"Image: { color: FF0000 }, CornerCut: { corner: topLeft, size: [200, 100] }",
         {270, 635},
         {270, 655}},
        {"Image: ~, ImageGradient: { from: FF0000, to: '000000', offset: 0.35, blend: 0 }",
         {360, 605},
         {360, 615}}};
    for (const auto& [components, red, black] : cases) {
        // The black image has no size of its own and fills the screen behind the box, so that
        // clear parts of the box read as exact black.
        Show("- components: { Image: { color: '000000' } }\n- components: { Widget: { size: 200 }, " +
             components + " }");
        Capture();
        EXPECT_EQ(At(RoundToInt(red.x), RoundToInt(red.y)), kRed) << components;
        EXPECT_EQ(At(RoundToInt(black.x), RoundToInt(black.y)), kBlack) << components;
        Find("Canvas")->Destroy();
        Step();
    }
}

TEST_F(PaintTest, AMaskClipsItsChildrenAndNothingAfterThem) {
    Show(R"(
- components: { Widget: ~, Mask: ~ }
  children: [{ components: { Widget: { size: 400 }, Image: { color: FF0000 } } }]
- components: { Widget: { anchor: bottomLeft }, Image: { color: FF0000 } })");
    Capture();
    // The mask is 100 wide and ends at x = 410, while its child would reach to 560.
    EXPECT_EQ(At(405, 640), kRed);
    EXPECT_NE(At(415, 640), kRed);
    // This image follows the mask and lies far outside it, so it shows only if the clipping has
    // ended.
    EXPECT_EQ(At(50, 50), kRed);
}

TEST_F(PaintTest, AWorldCanvasFacesTheCameraWhereItStands) {
    const auto camera =
        Build<Camera>("{ position: [0, 20, -20], rotation: [45, 0, 0], components: { Camera: ~ } }");
    Build(
        "{ position: [2, 1, 3], rotation: [0, 90, 0], scale: 0.02, "
        "components: { Canvas: { world: true, size: [100, 20] }, Image: { color: FF0000 } } }");
    Step();
    Capture();
    // The canvas is 100 * 0.02 = 2 units wide around x = 2, so it ends at 3. Its own turn of 90
    // degrees would lay that width along z; the points along x are covered only because it faces
    // the camera.
    for (const auto& [x, inside] : {std::pair{2.0f, true}, {2.9f, true}, {3.1f, false}}) {
        const Vec3 point = camera->WorldToScreen({x, 1, 3});
        EXPECT_EQ(At(RoundToInt(point.x), RoundToInt(point.y)) == kRed, inside) << x;
    }
}

TEST_F(PaintTest, AScreenOfLargePicturesShowsThemAllAndLaterScreensToo) {
    constexpr int kSide = 350;  // Drawn at 512 pixels: six need more room than a battle.
    // Two columns and three rows from the bottom left: place 3 has its corner at (370, 370).
    const auto cornerOf = [](int place) {
        return Vec2{10.0f + 360.0f * (place % 2), 10.0f + 360.0f * (place / 2)};
    };
    const auto showPictures = [&](const std::array<std::string_view, 6>& names) {
        std::string children;
        for (int place = 0; place < std::ssize(names); ++place) {
            const Vec2 corner = cornerOf(place);
            children += Concat("- components: { Widget: { anchor: bottomLeft, pivot: [0, 0], size: ", kSide,
                               ", at: [", corner.x, ", ", corner.y, "] }, Image: { picture: ", names[place],
                               " } }\n");
        }
        Show(children);
        Capture();
        for (int place = 0; place < std::ssize(names); ++place) {
            // Looks at nine points on the diagonal, from 35 to 315 pixels in. One that isn't black
            // is enough, since a picture may have gaps.
            const auto isShown = [&](int step) {
                const Vec2 point = cornerOf(place) + Vec2{1.0f, 1.0f} * static_cast<float>(step * kSide / 10);
                return At(RoundToInt(point.x), RoundToInt(point.y)) != kBlack;
            };
            EXPECT_TRUE(std::ranges::any_of(std::views::iota(1, 10), isShown)) << names[place];
        }
        Find("Canvas")->Destroy();
        Step();
    };
    showPictures({"crown", "chest", "crate", "backpack", "building", "boots"});
    // Six other pictures in the same painter: those of the first screen may not keep them from
    // finding room.
    showPictures({"gift", "armor", "ally", "base", "bolt", "chat"});
}

TEST_F(PaintTest, APictureIsDrawnOnceWhileTheAtlasMakesRoomForAScreen) {
    constexpr PixelSize kSize{400, 400};  // Six need more than the first side of the atlas holds.
    Atlas atlas;
    // Counts calls of the drawing function, which is needed only for a picture that the atlas has
    // no drawing of.
    int drawings = 0;
    const auto showAll = [&] {
        for (int which = 0; which < 6; ++which) {
            atlas.FindPicture(Concat("picture", which), kSize, [&] {
                ++drawings;
                return Bitmap(kSize);
            });
        }
    };
    showAll();
    ASSERT_TRUE(atlas.HasOverflowed());
    atlas.Clear();
    showAll();
    ASSERT_TRUE(atlas.HasOverflowed());
    // Clearing alone didn't help, since the six need more room than there is, so the atlas has to
    // grow before they fit.
    ASSERT_TRUE(atlas.Grow());
    showAll();
    EXPECT_FALSE(atlas.HasOverflowed());
    // The three rounds drew each picture once, so the drawings outlived both Clear and Grow, even
    // for pictures that had found no room.
    EXPECT_EQ(drawings, 6);

    atlas.ForgetDrawn();
    atlas.Clear();
    showAll();
    // After ForgetDrawn and Clear, all six have to be drawn a second time.
    EXPECT_EQ(drawings, 12);
}

TEST_F(PaintTest, ACameraIsFilmedOnlyForAViewThatCanShow) {
    // The view is added to the end of the canvas's children, so its text must be indented to
    // match. The figures belong to the last Capture and can still be read after the scene has been
    // destroyed.
    const auto drawCallsShowing = [&](const std::string& view) {
        const Ref<Entity> root = Build(R"(
children:
  - { layer: Preview, components: { Model: { model: props/crates } } }
  - { name: Lens, layer: Preview, position: [0, 4, -6], rotation: [26, 0, 0],
      components: { Camera: { textureSize: 256, layers: [Preview] } } }
  - name: Canvas
    components: { Canvas: { width: 720 } }
    children:
      - { components: { Widget: { size: 0 } } }
)" + view);
        Step();
        Capture();
        root->Destroy();
        Step();
        return renderer.Stats().drawCalls;
    };
    // The scene with its camera but no view of it sets the measure: filming the crates adds draw
    // calls to this number.
    const int none = drawCallsShowing("");
    EXPECT_GT(
        drawCallsShowing("      - { components: { Widget: { size: 200 }, CameraImage: { camera: Lens } } }"),
        none);
    const struct {
        std::string where, view;
    } unseen[] = {
        {"shrunk to nothing",
         "      - { scale: 0, components: { Widget: { size: 200 }, CameraImage: { camera: Lens } } }"},
        {"off the screen",
         "      - { components: { Widget: { size: 200, at: [2000, 0] }, CameraImage: { camera: Lens } } }"},
        {"outside its mask",
         "      - components: { Widget: { size: 10 }, Mask: ~ }\n"
         "        children:\n"
         "          - { components: { Widget: { size: 200, at: [300, 0] }, CameraImage: { camera: Lens } } "
         "}"},
    };
    for (const auto& [where, view] : unseen) {
        // The exact number is expected, so not even one draw call may go to the camera. In the
        // last case the mask ends at x = 365 and the view begins at 560.
        EXPECT_EQ(drawCallsShowing(view), none) << where;
    }
}

TEST_F(PaintTest, AWholeScreenTakesAFewDrawCalls) {
    Scenes::LoadNow("Widgets");
    Step();
    Capture();  // The first one also draws the pictures of models.
    // Without the overlay only the scene is counted, and the difference is what the interface
    // takes. It has to be above 0, or an interface that isn't drawn would pass.
    renderer.SetOverlay(nullptr);
    Capture();
    const int without = renderer.Stats().drawCalls;
    renderer.SetOverlay(&painter);
    Capture();
    // Shapes that lie over a glyph or a picture, and those under, take a draw call each side of it.
    EXPECT_THAT(renderer.Stats().drawCalls - without, testing::AllOf(testing::Gt(0), testing::Le(16)));
}

}  // namespace
}  // namespace tolvane::engine
