/*
 * Draws a subject into a multisampled target and copies the result to the picture that was asked
 * for. Shoot does this for both model icons and camera pictures, and makes its tools when it finds
 * none. BeginFrame has to run once a frame: its counter tells CameraPicture whether a picture is
 * still fresh, and tells when the tools have been idle long enough to go.
 */
#include "engine/render/Studio.h"

#include "engine/base/Heap.h"
#include "engine/models/Drawable.h"
#include "engine/render/gpu/KeptTarget.h"

namespace tolvane::engine {

namespace {

constexpr Vec3 kIconAngles{24.0f, 212.0f, 0.0f};  ///< Models face +z.
constexpr float kFrameMargin = 1.08f;
constexpr float kDistanceInRadii = 6.0f;
constexpr Vec3 kKeyLight{-0.55f, 0.7f, -0.6f};  ///< As the camera sees it: high on the left, and behind it.
constexpr int kFramesToKeepTools = 120;         ///< About two seconds.

}  // namespace

View Studio::FramingView(const Mesh& mesh, Vec3 angles, PixelSize size) {
    View view{.rotation = Quat::Euler(angles),
              .pixels = {static_cast<float>(size.width), static_cast<float>(size.height)}};
    Bounds seen;
    for (const Vertex& vertex : mesh.vertices) {
        seen.Add(view.rotation.Inverse() * vertex.position);
    }
    // A flat mesh has no extent along some axis, and the view's height must not become zero.
    const Vec3 half = Max(seen.Size() / 2, kOne * kShortestVector);
    // With a half diagonal of 1 the eye stands 6 away and the mesh lies between 5 and 7, well
    // within the clip planes at 3 and 12.
    const float distance = half.Length() * kDistanceInRadii;
    view.position = view.rotation * (seen.Center() - kForward * distance);
    // This is half the height, so the width is converted by the picture's proportions: halves of 2
    // wide and 1 high need 2 in a square picture, but 1 in one twice as wide as high.
    view.orthographicSize = std::max(half.y, half.x * view.pixels.y / view.pixels.x) * kFrameMargin;
    view.nearClip = distance / 2;
    view.farClip = distance * 2;
    return view;
}

void Studio::Shoot(const View& view, const Subject& subject, const RenderTarget& picture) {
    const KeptTarget kept;
    // The light turns with the view, so it falls from the same side of the picture whatever the
    // angle.
    Light light{
        .toSun = view.rotation * kKeyLight, .sun = {0.72f, 0.66f, 0.5f}, .sky = {0.52f, 0.54f, 0.68f}};
    light.fogRange = {view.farClip * 2, view.farClip * 3};
    if (!tools) {
        tools = std::make_unique<Tools>();
    }
    framesWithoutPicture = 0;
    auto& [shaders, list, painter] = *tools;
    list.Begin(view, kDown);
    subject(list);
    list.End();
    painter.Upload(list);
    if (!samples || samples->Size() != picture.Size()) {
        samples.emplace(picture.Size(), RenderTarget::Kind::multisampled);
    }
    samples->Use();
    Gpu::BeginOpaque();
    Gpu::Clear(kClear);
    // The view also stands in for the sun's, as these programs are made without shadows and never
    // look into a map.
    shaders.SetFrame(view, light, view, 0.0f);
    painter.DrawOpaque(shaders);
    painter.DrawBlended(shaders);
    samples->CopyTo(&picture);
    Gpu::BeginOverlay();
}

Bitmap Studio::ModelPicture(const ModelAsset& model, PixelSize size) {
    const KeptTarget kept;
    const RenderTarget picture(size, RenderTarget::Kind::color);
    const Mesh& mesh = model.WholeMesh();
    Shoot(
        FramingView(mesh, kIconAngles, size), [&](DrawList& into) { into.Add(mesh, {}); }, picture);
    return picture.Read();
}

void Studio::BeginFrame() {
    ++frame;
    // Compares addresses only, because a camera that is gone can no longer be read.
    std::erase_if(cameraPictures,
                  [](const auto& entry) { return std::ranges::count(Camera::All(), entry.first) == 0; });
    if (tools && ++framesWithoutPicture > kFramesToKeepTools) {
        tools.reset();
        samples.reset();
        Heap::GiveBack();
    }
}

const GpuTexture* Studio::CameraPicture(const Camera& camera) {
    if (!camera.textureSize || std::ranges::count(Camera::All(), &camera) == 0) {
        return nullptr;
    }
    const PixelSize size{RoundToInt(camera.textureSize->x), RoundToInt(camera.textureSize->y)};
    auto found = cameraPictures.find(&camera);
    if (found == cameraPictures.end() || found->second.target.Size() != size) {
        found =
            cameraPictures.insert_or_assign(&camera, TakenPicture{{size, RenderTarget::Kind::color}}).first;
    }
    auto& [picture, taken] = found->second;
    // A new or resized picture starts at -1, which no frame has, so it is drawn at once. The mark
    // is set before drawing, so asking again in the same frame just returns the picture.
    if (std::exchange(taken, frame) != frame) {
        const KeptTarget kept;
        Shoot(
            camera.GetView(), [&camera](DrawList& into) { Drawable::DrawAll(camera.Layers(), into); },
            picture);
    }
    return &picture.Texture();
}

}  // namespace tolvane::engine
