#pragma once

#include <memory>
#include <span>

#include "engine/models/Camera.h"
#include "engine/models/DrawList.h"
#include "engine/models/ModelAsset.h"
#include "engine/render/gpu/GpuTexture.h"

namespace tolvane::engine {

class Renderer;
class RenderTarget;
class Studio;
class WorldPainter;

/// What is drawn flat over the world.
class Overlay {
public:
    virtual ~Overlay() = default;
    /// The target is in use, blending is on, and depth and culling are off.
    virtual void Paint(Renderer& renderer, PixelSize size) = 0;
};

/// Draws the running scene as its shown camera sees it. It only ever reads the scene. It needs an OpenGL ES 3
/// context to be current for its whole life.
class Renderer {
public:
    /// Throws, with a line fit for the player, when the context will not do.
    Renderer();
    ~Renderer();

    /// 0 draws fewer pixels, only the scenery's shadows, and no grass or flowers; 1 has all shadows and
    /// softened edges; 2 has finer shadows and multisampling.
    void SetQuality(int level);
    /// The overlay has to outlive its use; null removes it.
    void SetOverlay(Overlay* newOverlay) { overlay = newOverlay; }

    /// Into the window.
    void Draw(PixelSize size);
    void Draw(const RenderTarget& target);
    /// The same picture, into memory.
    Bitmap Capture(PixelSize size);
    /// What the last picture cost, overlay included.
    DrawStats Stats() const { return stats; }

    /// A model from the front and a little above, on a clear ground. Its colours are premultiplied.
    Bitmap ModelPicture(const ModelAsset& model, PixelSize size);
    /// This frame's picture of an enabled camera that draws to a texture, or null. It is premultiplied and
    /// has its bottom row at v = 0.
    const GpuTexture* CameraPicture(const Camera& camera);
    /// The texts that stand in the world, for the overlay to paint.
    std::span<const Label> Labels() const { return labels; }

private:
    void DrawInto(const RenderTarget* target, PixelSize size);

    int quality = 2;
    std::unique_ptr<WorldPainter> world;
    std::unique_ptr<Studio> studio;
    Overlay* overlay = nullptr;
    std::span<const Label> labels;
    DrawStats stats;
};

}  // namespace tolvane::engine
