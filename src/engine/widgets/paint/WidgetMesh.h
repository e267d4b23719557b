#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/render/gpu/GpuTexture.h"

namespace tolvane::engine {

/// How a field value f becomes coverage: peak - |f - middle| × slope, kept within 0 and 1. The default leaves
/// a picture as it is; others turn a field of distances into a crisp or soft edge, a ring or a hole.
struct Coverage {
    float middle = 1.0f;
    float slope = 1.0f;
    float peak = 1.0f;
};

/// What a polygon is filled with, which decides the shader that draws it.
enum class Fill {
    plain,    ///< Its colour alone: no edge, no texture.
    shape,    ///< A rounded box, whose field is worked out for each pixel from `source` and `straight`.
    texture,  ///< Texels of the batch's texture, as a field or as a picture; or shapes among them.
};

struct WidgetVertex {
    Vec2 position;  ///< In pixels.
    /// In the texture; for a shape, from its middle, in units of the reach of its corners.
    Vec2 source;
    Coverage coverage;
    float grey = 0.0f;
    std::array<std::uint8_t, 4> color{};  ///< Premultiplied.
    /// For a shape, how far its straight sides run from the middle before the corners begin, in the units of
    /// `source`. The field is 1 less the distance past them, so 1 within and 0 on the rim. Below 0 for a
    /// texture.
    Vec2 straight;
};

/// What WidgetVertex::straight holds for a texture.
inline constexpr Vec2 kTextureStraight{-1.0f, -1.0f};

/// A frame's interface as triangles, in batches that one draw call each can take. It keeps its memory from
/// frame to frame.
struct WidgetMesh {
    struct Batch {
        static constexpr std::size_t kMostAreas = 16;

        /// Whether anything that it draws could lie under the area.
        bool Covers(const Rect& area) const;
        void Include(const Rect& area);

        Fill fill = Fill::plain;
        const GpuTexture* texture = nullptr;  ///< Only for Fill::texture.
        bool opaque = false;                  ///< Needs no blending.
        Rect clip;
        /// Around what it draws, within its clip; a few boxes, each around a part of it.
        std::array<Rect, kMostAreas> areas;
        std::size_t areaCount = 0;
        int indexCount = 0;
    };

    void Clear();
    void AddPolygon(std::span<const WidgetVertex> corners, Fill fill, const GpuTexture* texture,
                    const Rect& clip);
    /// Lays out `indices` batch by batch, once every polygon is in.
    void Close();

    std::vector<WidgetVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;

private:
    struct Polygon {
        std::uint32_t batch;
        std::uint32_t first;  ///< Its first vertex.
        std::uint32_t corners;
    };

    std::size_t BatchFor(const Batch& wanted, const Rect& bounds, const Rect& shown);

    std::vector<Polygon> polygons;
    std::vector<std::uint32_t> nextIndex;
};

}  // namespace tolvane::engine
