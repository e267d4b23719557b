/*
 * Draws labels and canvases by first building one mesh on the processor and then sending it to the
 * GPU in batches. Paint may build that mesh several times, because an atlas that overflows has to
 * be cleared or enlarged, and the vertices refer to places in it. For each canvas, PaintTree goes
 * down the widgets with a brush that is copied at every level. DrawMesh then goes through the
 * batches in the order they were added, which is what puts later widgets over earlier ones.
 */
#include "engine/widgets/paint/InterfacePainter.h"

#include "engine/base/Strings.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Interface.h"
#include "engine/widgets/WidgetPart.h"
#include "engine/widgets/text/TextFlow.h"

namespace tolvane::engine {

namespace {

// Positions arrive in pixels with y upwards from the bottom left: on a screen 800 wide, x = 400
// becomes 0, the middle of GL's range of -1 to 1. The locations must keep the order of kLayout.
constexpr std::string_view kVertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 sourceIn;
layout(location = 2) in vec4 shapeIn;
layout(location = 3) in vec4 colorIn;
layout(location = 4) in vec2 straightIn;
uniform vec2 screen;
out vec2 source;
out vec4 shape;
out vec4 color;
out vec2 straight;

void main() {
    source = sourceIn;
    shape = shapeIn;
    color = colorIn;
    straight = straightIn;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
})";

// `shape` is a Coverage, then the greyness. A field is either a rounded box's, worked out for each pixel
// from how far it lies beyond the box's straight middle, or a texel: a glyph's distances or a picture.
constexpr std::string_view kFieldFunction = R"(
vec4 Painted(vec4 field, vec4 shape, vec4 color) {
    vec4 painted = clamp(shape.z - abs(field - shape.x) * shape.y, 0.0, 1.0) * color;
    float light = dot(painted.rgb, vec3(0.3, 0.55, 0.15));
    return vec4(mix(painted.rgb, vec3(light), shape.w), painted.a);
}

float ShapeField(vec2 source, vec2 straight) {
    return 1.0 - length(max(abs(source) - straight, 0.0));
})";

// What the two shaders of shapes, glyphs and pictures take from the vertices.
constexpr std::string_view kPaintedInputs = R"(
in vec2 source;
in vec4 shape;
in vec4 color;
in vec2 straight;
out vec4 result;
)";

// Shapes alone work out their field without a fetch, which costs far more where drawing is done in software.
constexpr std::string_view kShapeMain = R"(
void main() {
    result = Painted(vec4(ShapeField(source, straight)), shape, color);
})";

// A negative `straight` marks a texel, so this shader can paint shapes as well. For a picture, a
// middle, slope and peak of 1 make Painted return the texel times the colour.
constexpr std::string_view kTextureMain = R"(
uniform sampler2D picture;

void main() {
    vec4 texel = texture(picture, source);
    result = Painted(straight.x < 0.0 ? texel : vec4(ShapeField(source, straight)), shape, color);
})";

// Coverage and greyness are ignored, so only quads that pass Brush's test for large and plain
// areas may come here.
constexpr std::string_view kPlainFragmentSource = R"(
in vec4 color;
out vec4 result;

void main() {
    result = color;
})";

// The third entry reads four floats starting at the coverage, so the greyness must directly follow
// the coverage in WidgetVertex.
constexpr std::array<VertexAttribute, 5> kLayout{{
    {2, VertexAttribute::Type::floats, offsetof(WidgetVertex, position)},
    {2, VertexAttribute::Type::floats, offsetof(WidgetVertex, source)},
    {4, VertexAttribute::Type::floats, offsetof(WidgetVertex, coverage)},
    {4, VertexAttribute::Type::unitBytes, offsetof(WidgetVertex, color)},
    {2, VertexAttribute::Type::floats, offsetof(WidgetVertex, straight)},
}};

/// From the world to pixels, for what lies on this canvas; none when the camera does not see its origin's
/// side.
std::optional<Affine> ProjectionOf(const Canvas& canvas) {
    // A canvas outside the world already has its transform in pixels.
    if (!canvas.IsInWorld()) {
        return Affine{};
    }
    const Ref<Camera> camera = Camera::Shown();
    if (!camera || !camera->Layers().Contains(canvas.entity->GetLayer())) {
        return std::nullopt;
    }
    const View view = camera->GetView();
    const Affine& placement = canvas.transform->ToWorld();
    const Vec3 origin = view.WorldToScreen(placement.origin);
    if (origin.z < view.nearClip) {
        return std::nullopt;
    }
    // Projects the end of one axis and takes its step from the projected origin. Since only the
    // axes are projected, the canvas keeps parallel sides and has one scale, that of its origin. A
    // billboard keeps the axis's length but takes the camera's direction.
    const auto project = [&](Vec3 axis, Vec3 facing) {
        const Vec3 step = canvas.billboard ? facing * axis.Length() : axis;
        return (view.WorldToScreen(placement.origin + step) - origin).WithZ(0.0f);
    };
    // PaintTree multiplies this by a widget's way to the world, so the canvas's own placement has
    // to be undone first. For the canvas itself the two cancel out and leave just the projected
    // axes.
    return Affine{project(placement.x, view.Right()), project(placement.y, view.Up()), kZero, origin} *
           placement.Inverse();
}

// The brush comes by value: what a widget changes reaches its children but not its siblings.
void PaintTree(const Widget& widget, const Affine& projection, Brush brush) {
    if (const auto* canvas = dynamic_cast<const Canvas*>(&widget)) {
        brush.themeScale = canvas->ThemeScale();
    }
    // Must come before the parts prepare the brush, as it clears the sink and a part that calls
    // Sink needs the new placement.
    brush.Place(projection * widget.transform->ToWorld());
    // All parts prepare before any paints, so a part's opacity or sink also holds for the parts
    // listed before it.
    ForEachPart(widget, [&](const WidgetPart& part) {
        brush.tint.a *= part.Opacity();
        part.Prepare(brush);
    });
    // Opacities multiply on the way down, so nothing below a fully transparent widget could show
    // and the whole branch is left out.
    if (brush.tint.a <= 0.0f) {
        return;
    }
    ForEachPart(widget, [&](const WidgetPart& part) { part.Paint(brush); });
    // Clipping starts only after the widget's own parts are painted, so it binds the children and
    // not, say, the widget's own shadow.
    if (AnyPart(widget, &WidgetPart::ClipsChildren)) {
        brush.ClipTo(widget.Area());
    }
    widget.ForEachChild([&](const Widget& child) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(&child); !canvas || !canvas->IsRoot()) {
            PaintTree(child, projection, brush);
        }
    });
}

}  // namespace

InterfacePainter::InterfacePainter()
    : plainShader(kVertexSource, kPlainFragmentSource),
      shapeShader(kVertexSource, Concat(kPaintedInputs, kShapeMain), kFieldFunction),
      textureShader(kVertexSource, Concat(kPaintedInputs, kTextureMain), kFieldFunction),
      geometry(kLayout, sizeof(WidgetVertex)) {}

void InterfacePainter::Paint(Renderer& renderer, PixelSize size) {
    BuildMesh(renderer);
    // What earlier screens left goes first; only a screen that alone needs more room makes the atlas grow.
    if (atlas.HasOverflowed()) {
        atlas.Clear();
        BuildMesh(renderer);
    }
    // If the atlas cannot grow any more, the loop ends and the last mesh is drawn as it is.
    while (atlas.HasOverflowed() && atlas.Grow()) {
        BuildMesh(renderer);
    }
    atlas.ForgetDrawn();
    mesh.Close();
    DrawMesh(size);
}

// Starts from an empty mesh, so it can be repeated within one frame. Labels come first and
// therefore lie beneath the canvases.
void InterfacePainter::BuildMesh(Renderer& renderer) {
    mesh.Clear();
    const Brush brush(renderer, atlas, mesh, {{}, Screen::Size()});
    for (const Label& label : renderer.Labels()) {
        PaintLabel(label, brush);
    }
    Interface::Current().ForEachCanvas([&](const Canvas& canvas) {
        if (const std::optional<Affine> projection = ProjectionOf(canvas)) {
            PaintTree(canvas, *projection, brush);
        }
    });
}

void InterfacePainter::PaintLabel(const Label& label, Brush brush) {
    ReadPlainText(label.text, labelLetters);
    // The layout is measured in units of the text's height, and the height turns it into pixels.
    // The block is then centred on the label, and its top left corner is where PaintLetters
    // begins.
    const Vec2 size = FlowLetters(labelLetters, kInfinity, 0.5f).size * label.height;
    brush.tint = label.color;
    brush.PaintLetters(labelLetters, Rect::Around(label.center, size).At({0.0f, 1.0f}), label.height,
                       Theme::Get().DefaultText());
}

void InterfacePainter::DrawMesh(PixelSize size) {
    // The shader divides by the screen's size and so fits any target, but the scissor box needs
    // the target's real pixels. A screen 800 wide drawn on 1600 pixels has a scale of 2, which
    // turns a clip at 100 into 200.
    const Vec2 scale{static_cast<float>(size.width) / Screen::Width(),
                     static_cast<float>(size.height) / Screen::Height()};
    geometry.Upload(mesh.vertices, mesh.indices);
    const std::array<const Shader*, 3> shaders{&plainShader, &shapeShader, &textureShader};  // As in Fill.
    for (const Shader* each : shaders) {
        each->Use();
        each->Set("screen", Screen::Size());
    }
    // The batches lie one after another in a single index buffer, so each starts where the counts
    // before it end.
    int firstIndex = 0;
    for (const WidgetMesh::Batch& batch : mesh.batches) {
        const Vec2 corner = Scale(batch.clip.min, scale);
        const Vec2 extent = Scale(batch.clip.Size(), scale);
        Gpu::SetScissor(RoundToInt(corner.x), RoundToInt(corner.y),
                        {RoundToInt(extent.x), RoundToInt(extent.y)});
        Gpu::SetBlending(!batch.opaque);
        shaders.at(static_cast<std::size_t>(batch.fill))->Use();
        if (batch.texture) {
            batch.texture->Bind();
        }
        geometry.Draw(firstIndex, batch.indexCount);
        firstIndex += batch.indexCount;
    }
    // Undoes the state that the last batch left, so that later drawing is neither unblended nor
    // cut off.
    Gpu::SetBlending(true);
    Gpu::ClearScissor();
}

}  // namespace tolvane::engine
