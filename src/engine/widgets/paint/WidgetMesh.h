#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/render/gpu/GpuTexture.h"

namespace tolvane::engine {

/// How a texel t becomes coverage: peak - |t - middle| × slope, kept within 0 and 1. The default leaves a
/// picture as it is; others turn a field of distances into a crisp or soft edge, a ring or a hole.
struct Coverage {
    float middle = 1.0f;
    float slope = 1.0f;
    float peak = 1.0f;
};

struct WidgetVertex {
    Vec2 position;  ///< In pixels.
    Vec2 source;
    Coverage coverage;
    float grey = 0.0f;
    std::array<std::uint8_t, 4> color{};  ///< Premultiplied.
};

/// A frame's interface as triangles in drawing order. It keeps its memory from frame to frame.
struct WidgetMesh {
    /// A run of triangles that one draw call can take.
    struct Batch {
        const GpuTexture* texture = nullptr;  ///< Null for plain colour.
        bool opaque = false;                  ///< Needs no blending.
        Rect clip;
        int indexCount = 0;
    };

    void Clear();
    void AddPolygon(std::span<const WidgetVertex> corners, const GpuTexture* texture, const Rect& clip);

    std::vector<WidgetVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace tolvane::engine
