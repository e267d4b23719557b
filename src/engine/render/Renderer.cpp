/*
 * Draws a frame: the world as the shown camera sees it, or black without one, then the overlay on
 * top. Window, target and capture all go through DrawInto, which makes the WorldPainter when one
 * is first needed.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Heap.h"
#include "engine/render/Studio.h"
#include "engine/render/WorldPainter.h"

namespace tolvane::engine {

Renderer::Renderer() {
    Gpu::RequireVersion();
    studio = std::make_unique<Studio>();
}

Renderer::~Renderer() {
    world.reset();
    studio.reset();
    Heap::GiveBack();
}

void Renderer::SetQuality(int level) {
    // Quality is handed over when a WorldPainter is made, so a change drops it and the next frame
    // with a camera makes another.
    if (std::exchange(quality, level) != level && world) {
        world.reset();
        Heap::GiveBack();
    }
}

void Renderer::Draw(PixelSize size) {
    DrawInto(nullptr, size);
}

void Renderer::Draw(const RenderTarget& target) {
    DrawInto(&target, target.Size());
}

Bitmap Renderer::Capture(PixelSize size) {
    const RenderTarget target(size, RenderTarget::Kind::color);
    Draw(target);
    return target.Read();
}

Bitmap Renderer::ModelPicture(const ModelAsset& model, PixelSize size) {
    return studio->ModelPicture(model, size);
}

const GpuTexture* Renderer::CameraPicture(const Camera& camera) {
    return studio->CameraPicture(camera);
}

void Renderer::DrawInto(const RenderTarget* target, PixelSize size) {
    Gpu::Stats() = {};
    studio->BeginFrame();
    labels = {};
    if (const Ref<Camera> camera = Camera::Shown()) {
        if (!world) {
            world = std::make_unique<WorldPainter>(Quality::OfLevel(quality));
        }
        world->Draw(*camera, target, size);
        labels = world->Labels();
    } else {
        RenderTarget::UseOrWindow(target, size);
        Gpu::ClearScissor();
        Gpu::Clear(kBlack);
    }
    RenderTarget::UseOrWindow(target, size);
    if (overlay) {
        Gpu::BeginOverlay();
        overlay->Paint(*this, size);
    }
    // The labels come from the world painter and are meant for the overlay alone; cleared here,
    // they cannot outlast a world that SetQuality drops.
    labels = {};
    stats = Gpu::Stats();
}

}  // namespace tolvane::engine
