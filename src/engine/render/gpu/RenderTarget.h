#pragma once

#include <optional>

#include "engine/render/gpu/GpuTexture.h"

namespace tolvane::engine {

/// Something to draw into other than the window. Its texture has the bottom row at v = 0.
class RenderTarget {
public:
    enum class Kind {
        color,         ///< A colour texture alone.
        scene,         ///< A colour texture, with depth and stencil.
        multisampled,  ///< Like `scene` with four samples a pixel, but it can only be copied, not sampled.
        depth,         ///< A depth texture alone, for shadows.
    };

    RenderTarget(PixelSize size, Kind kind);

    void Use() const;
    /// Uses the window, at this size, when there is no target.
    static void UseOrWindow(const RenderTarget* target, PixelSize size);
    /// Copies the picture into a target of the same size, or into the window when there is none.
    void CopyTo(const RenderTarget* other) const { CopyTo(other, size); }
    /// The same, stretched to another size.
    void CopyTo(const RenderTarget* other, PixelSize otherSize) const;
    /// The colour as drawn, which is premultiplied wherever it is not opaque.
    Bitmap Read() const;

    const GpuTexture& Texture() const { return texture.value(); }
    PixelSize Size() const { return size; }

private:
    PixelSize size;
    Kind kind;
    GlName framebuffer;
    GlName colorSamples;
    GlName depthAndStencil;
    std::optional<GpuTexture> texture;
};

}  // namespace tolvane::engine
