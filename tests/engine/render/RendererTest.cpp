/*
 * Renders small scenes off the screen and checks the colours of chosen pixels, so a test states
 * what must be seen and not how it is drawn. AddBlock places coloured boxes, and Seen captures a
 * new picture on each call and reads the pixel over a ground position, so it shows changes made
 * since the last call. Other tests read the window, a camera's texture or a model's picture, and
 * the last one holds a whole battlefield to limits on draw calls, triangles and allocations.
 */
#include <GLES3/gl3.h>

#include "apps/allocations/Allocations.h"
#include "engine/models/Model.h"
#include "engine/models/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/gpu/Geometry.h"
#include "engine/render/gpu/OffscreenContext.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/render/gpu/Shader.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

constexpr PixelSize kSize{200, 200};
constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

MATCHER_P(Shows, expected, "") {
    *result_listener << "it is " << arg.r << " " << arg.g << " " << arg.b << " " << arg.a;
    // Alpha is compared as well, so an opaque black pixel doesn't pass for kClear.
    const Color off = arg - expected;
    return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b), std::abs(off.a)}) < 0.1f;
}

/// Reads a texture back by drawing with it, as the interface does.
Bitmap Read(const GpuTexture& texture) {
    // texelFetch takes the texel at the pixel's own coordinates, so nothing is filtered or scaled.
    // This relies on the target having the texture's size.
    const Shader copy("layout(location = 0) in vec2 aAt; void main() { gl_Position = vec4(aAt, 0, 1); }",
                      "uniform sampler2D uPicture; out vec4 oColor;"
                      "void main() { oColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0); }");
    Geometry cover(std::array{VertexAttribute{.count = 2}}, sizeof(Vec2));
    // One triangle reaching to 3 covers the whole square from -1 to 1, with no inner edge.
    cover.Upload(std::array<Vec2, 3>{{{-1, -1}, {-1, 3}, {3, -1}}}, std::array{0U, 1U, 2U});
    const RenderTarget target(texture.Size(), RenderTarget::Kind::color);
    target.Use();
    Gpu::BeginOverlay();
    Gpu::Clear(kClear);
    copy.Use();
    texture.Bind();
    cover.Draw();
    return target.Read();
}

/// The camera looks straight down on a square of 20 by 20, with +z at the top of the picture.
class RendererTest : public SceneTest {
protected:
    // The text in more lands among the fields of the Model component, next to model, so it can set
    // such things as still, tint or texture. A box of 2 reaches one unit to each side of its
    // position.
    static Ref<Model> AddBlock(Vec3 position, const std::string& color, const std::string& more = "") {
        const auto block =
            Build<Model>(Concat("components: { Model: { model: { shapes: [{ box: 2, glow: 1, color: [", color,
                                ", ", color, "] }] }, ", more, " } }"));
        block->transform->SetPosition(position);
        return block;
    }

    // The 20 units across fill 200 pixels, which makes 10 pixels a unit from the centre at (100,
    // 100). Rows count downwards while z points up the picture, hence the minus: Seen(5, 5) reads
    // pixel (150, 50).
    Color Seen(float x, float z) {
        return renderer.Capture(kSize).At(RoundToInt(100 + x * 10), RoundToInt(100 - z * 10));
    }

    // Declared before the renderer, so that it is made first and destroyed last: the renderer's
    // graphics calls need a current context.
    OffscreenContext context;
    Renderer renderer;
    const Ref<Camera> camera = Build<Camera>(R"(
position: [0, 30, 0]
rotation: [90, 0, 0]
components:
  Camera: { orthographicSize: 10 }
  Lighting: { light: { toSun: [-1, 1, 0], fog: 000000 } })");
};

// Three corners have a colour of their own and the fourth stays empty, so a flip in either
// direction puts a wrong colour somewhere. One block is still, which takes scenery through the
// same check.
TEST_F(RendererTest, ThePictureIsNeitherBlankNorMirroredAtAnyQuality) {
    AddBlock({5, 0, 5}, "FF0000");
    AddBlock({-5, 0, 5}, "00FF00", "still: true");
    AddBlock({5, 0, -5}, "0000FF");
    for (const int quality : {0, 1, 2}) {
        renderer.SetQuality(quality);
        EXPECT_THAT(Seen(5, 5), Shows(kRed)) << quality;
        EXPECT_THAT(Seen(-5, 5), Shows(kGreen)) << quality;
        EXPECT_THAT(Seen(5, -5), Shows(kBlue)) << quality;
        EXPECT_THAT(Seen(-5, -5), Shows(kBlack)) << quality;
    }
}

TEST_F(RendererTest, TheWindowShowsWhatATargetDoesAtAnyQuality) {
    constexpr PixelSize kWindow{16, 16};  ///< The offscreen context's.
    AddBlock({5, 0, 5}, "FF0000");
    AddBlock({-5, 0, -5}, "0000FF");
    for (const int quality : {0, 1, 2}) {
        renderer.SetQuality(quality);
        const Bitmap captured = renderer.Capture(kWindow);
        renderer.Draw(kWindow);
        Bitmap shown(kWindow);
        // Framebuffer 0 is the window's own. glReadPixels returns its bottom row first, so row y
        // of the capture is compared with row height - 1 - y.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, kWindow.width, kWindow.height, GL_RGBA, GL_UNSIGNED_BYTE, shown.bytes.data());
        int different = 0;
        int red = 0;
        for (int y = 0; y < kWindow.height; ++y) {
            for (int x = 0; x < kWindow.width; ++x) {
                const Color off = captured.At(x, y) - shown.At(x, kWindow.height - 1 - y);
                different += std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b)}) > 0.02f ? 1 : 0;
                // Guards against two blank pictures that agree. At 0.8 pixels a unit the red block
                // spans columns 11.2 to 12.8 and fills no pixel completely, so the limit is well
                // below 1.
                red += captured.At(x, y).r > 0.4f ? 1 : 0;
            }
        }
        EXPECT_EQ(different, 0) << quality;
        EXPECT_GT(red, 0) << quality;
    }
}

TEST_F(RendererTest, SceneryAndItsKeptShadowFollowEveryChange) {
    Build("components: { Ground: { from: [-20, -20], to: [20, 20], look: { field: [808080, 808080] } } }");
    // Taken before the block exists, as the measure for full sunlight. The sun stands at 45
    // degrees on the -x side, so a block 4 above the ground throws its shadow 4 units towards +x,
    // onto (4, 0).
    const float sunlit = Seen(4, 0).r;
    const auto block = AddBlock({0, 4, 0}, "FF0000", "still: true");
    EXPECT_THAT(Seen(0, 0), Shows(kRed));
    EXPECT_LT(Seen(4, 0).r, sunlit * 0.8f);

    block->entity->SetActive(false);
    // Exact equality: once the block is hidden, no trace of its shadow may be left on the ground.
    EXPECT_EQ(Seen(4, 0).r, sunlit);

    block->entity->SetActive(true);
    EXPECT_THAT(Seen(0, 0), Shows(kRed));
    block->transform->SetPosition({0, 4, 5});
    EXPECT_THAT(Seen(0, 5), Shows(kRed));
    // The shadow moves along with the block to (4, 5), and the old place must be as bright as
    // before there was a block.
    EXPECT_EQ(Seen(4, 0).r, sunlit);
    EXPECT_LT(Seen(4, 5).r, sunlit * 0.8f);
}

TEST_F(RendererTest, SceneryShowsTheSidesThatTheCameraComesRoundTo) {
    camera->orthographicSize = 0.0f;
    AddBlock(kZero, "FF0000", "still: true");
    // Seen(0, 0) reads the centre pixel, which lies on the camera's axis whatever the projection.
    // At -30 the camera looks up at the underside, which was hidden from the earlier places, and
    // the last step needs the top again.
    for (const float height : {30.0f, 24.0f, -30.0f, 30.0f}) {  // Near where it was, then far.
        camera->transform->SetPose({0, height, 0}, Quat::Euler({height > 0 ? 90.0f : -90.0f, 0, 0}));
        EXPECT_THAT(Seen(0, 0), Shows(kRed)) << height;
    }
}

TEST_F(RendererTest, WhatIsSeeThroughBlendsFromFarToNear) {
    AddBlock({0, 6, 0}, "FF0000", "tint: FFFFFF80");
    AddBlock({0, 3, 0}, "00FF00", "blend: additive");
    AddBlock({0, 0, 0}, "0000FF");
    // From the far side: blue gives (0, 0, 1), additive green makes it (0, 1, 1), and red at half
    // strength over that gives (0.5, 0.5, 0.5). With green added last, the green channel would be
    // 1.
    EXPECT_THAT(Seen(0, 0), Shows(Color{0.5f, 0.5f, 0.5f}));
}

TEST_F(RendererTest, ATextureIsUprightAndScrolls) {
    // The first quarter of an SVG is its top left, so red there and blue elsewhere reveals a
    // picture that is flipped or turned.
    Content::AddFile("textures/corner.svg", R"(<svg width="2" height="2">
        <rect width="2" height="2" fill="#00f"/><rect width="1" height="1" fill="#f00"/></svg>)");
    const auto block = AddBlock(kZero, "FFFFFF", "texture: corner");
    block->transform->SetLocalEulerAngles({90, 0, 0});
    EXPECT_THAT(Seen(-0.5f, 0.5f), Shows(kRed));
    EXPECT_THAT(Seen(0.5f, 0.5f), Shows(kBlue));
    EXPECT_THAT(Seen(-0.5f, -0.5f), Shows(kBlue));

    block->scroll = {0.5f, 0.0f};
    // At 0.5 a second the picture shifts by half its width in one second, which brings the red
    // quarter from the left to the right.
    Run(1s);
    EXPECT_THAT(Seen(0.5f, 0.5f), Shows(kRed));
}

TEST_F(RendererTest, EachOfManyTexturesKeepsItsOwnPicture) {
    // Half come after the first picture, and together they are more than the painter first makes room for.
    constexpr std::array<std::string_view, 10> kFills{"f00", "0f0", "00f", "ff0", "0ff",
                                                      "f0f", "fff", "800", "080", "008"};
    // Two rows of five, 4 units apart: i = 7 gives x = -8 + 4 * 2 = 0 in the lower row. The blocks
    // are 2 wide, so they don't touch.
    const auto place = [](std::size_t i) {
        return Vec2{-8.0f + 4.0f * static_cast<float>(i % 5), i < 5 ? 4.0f : -4.0f};
    };
    const auto fill = [&](std::size_t i) {
        // In a three-digit colour each digit is doubled, so 8 means 0x88, about 0.53, which is
        // within the tolerance of Shows around 0.5.
        const auto channel = [&](std::size_t c) {
            return kFills[i][c] == 'f' ? 1.0f : kFills[i][c] == '8' ? 0.5f : 0.0f;
        };
        return Color{channel(0), channel(1), channel(2)};
    };
    for (std::size_t i = 0; i < kFills.size(); ++i) {
        Content::AddFile(Concat("textures/fill", i, ".svg"),
                         Concat(R"(<svg width="2" height="2"><rect width="2" height="2" fill="#)", kFills[i],
                                R"("/></svg>)"));
        AddBlock({place(i).x, 0, place(i).y}, "FFFFFF", Concat("texture: fill", i))
            ->transform->SetLocalEulerAngles({90, 0, 0});
        // Seen draws the first five here, before the other five files have been added.
        if (i == 4) {
            EXPECT_THAT(Seen(place(0).x, place(0).y), Shows(fill(0)));
        }
    }
    for (std::size_t i = 0; i < kFills.size(); ++i) {
        EXPECT_THAT(Seen(place(i).x, place(i).y), Shows(fill(i))) << kFills[i];
    }
}

TEST_F(RendererTest, AnOutlineShowsThroughAnObstacleAndLeavesItsInsideAlone) {
    const auto outline = AddBlock(kZero, "FF0000")->entity->Add<Outline>();
    outline->color = kGreen;
    outline->width = 0.6f;
    // Scaled to reach 4 units each way, this block hides both the red one and its outline from the
    // camera above. The point at 1.3 lies outside the red block's edge at 1 but within the
    // outline, which ends at 1.6.
    AddBlock({0, 8, 0}, "0000FF")->transform->SetLocalScale({4, 1, 4});
    EXPECT_THAT(Seen(1.3f, 0), Shows(kGreen));
    EXPECT_THAT(Seen(0, 0), Shows(kBlue));

    outline->SetEnabled(false);
    EXPECT_THAT(Seen(1.3f, 0), Shows(kBlue));
}

TEST_F(RendererTest, ACameraWithATextureDrawsItsLayerThereAndNotOnTheScreen) {
    AddBlock({0, 0, 0}, "FF0000")->entity->SetLayer(Layer::Named("Preview"));
    // Stands between the preview camera at z = -9 and the red block, and would cover it if the
    // preview also drew other layers.
    AddBlock({0, 0, -3}, "00FF00");
    const auto preview = Build<Camera>(R"(
position: [0, -1, -9]
components: { Camera: { orthographicSize: 2, layers: Preview, textureSize: 40, priority: 1 } })");

    // The preview camera's priority of 1 doesn't make it the shown one, since it draws to a
    // texture.
    EXPECT_EQ(Camera::Shown(), camera);
    EXPECT_THAT(Seen(0, 0), Shows(kBlack));
    ASSERT_TRUE(renderer.CameraPicture(*preview));
    const Bitmap picture = Read(*renderer.CameraPicture(*preview));
    // The texture has 10 pixels a unit with y = -1 at its middle row. Row 10 is therefore y = 0,
    // inside the block, and row 30 is y = -2, below it.
    EXPECT_THAT(picture.At(20, 10), Shows(kRed));
    EXPECT_THAT(picture.At(20, 30), Shows(kClear));
}

TEST_F(RendererTest, AModelsPictureFillsItsFrameOnAClearGround) {
    const Bitmap icon = renderer.ModelPicture(*Asset<ModelAsset>::Named("trees/oak"), {256, 256});
    const Color crown = icon.At(128, 30);
    EXPECT_EQ(crown.a, 1.0f);
    EXPECT_GT(crown.g, crown.r);
    // More red than green near the bottom means the trunk is there, under the green crown, so the
    // picture is upright.
    EXPECT_GT(icon.At(128, 232).r, icon.At(128, 232).g);
    EXPECT_THAT(icon.At(20, 232), Shows(kClear));
}

TEST_F(RendererTest, AModelsPictureIsTheSameAfterTheStudioHasBeenIdle) {
    const ModelAsset& oak = *Asset<ModelAsset>::Named("trees/oak");
    const Bitmap first = renderer.ModelPicture(oak, {64, 64});
    for (int frame = 0; frame < 200; ++frame) {  // Long enough for the studio to let its tools go.
        renderer.Capture({8, 8});
    }
    EXPECT_EQ(renderer.ModelPicture(oak, {64, 64}).bytes, first.bytes);
}

TEST_F(RendererTest, ABattlefieldKeepsItsBudgetAndAFrameAllocatesNothing) {
    Template<>::Named("showcase/river_crossing").Spawn();
    camera->orthographicSize = 0.0f;
    camera->transform->SetPose({0, 41, -26}, Quat::Euler({55, 0, 0}));
    const RenderTarget target({180, 320}, RenderTarget::Kind::color);
    // Draws twice so that work done once after a change falls into the first frame, and the
    // figures are read after a repeated one.
    const auto draw = [&] {
        renderer.Draw(target);
        renderer.Draw(target);
        return renderer.Stats();
    };
    const DrawStats scenery = draw();
    EXPECT_LE(scenery.drawCalls, 55);
    // The lower limit keeps the test from passing on a battlefield that is mostly missing.
    EXPECT_THAT(scenery.triangles, testing::AllOf(testing::Gt(20'000), testing::Lt(55'000)));

    for (int i = 0; i < 100; ++i) {
        AddBlock({static_cast<float>(i % 10), 0, static_cast<float>(i % 7)}, "FF0000");
    }
    // A hundred equal blocks may add no more than two draw calls, so they have to be drawn
    // together.
    EXPECT_LE(draw().drawCalls, scenery.drawCalls + 2);

#ifndef __SANITIZE_ADDRESS__  // There the count takes in what the graphics driver asks of malloc.
    // Counted after the blocks have been drawn, so room made for them isn't included. The next two
    // frames may not allocate at all.
    const std::size_t allocations = AllocationCount();
    draw();
    EXPECT_EQ(AllocationCount(), allocations);
#endif
}

}  // namespace
}  // namespace tolvane::engine
