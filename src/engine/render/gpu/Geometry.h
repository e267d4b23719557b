#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/gpu/Gpu.h"

namespace tolvane::engine {

/// One input of a vertex shader. Its place in the layout is its location.
struct VertexAttribute {
    enum class Type {
        floats,
        unitBytes,    ///< 0 to 255, read as 0 to 1.
        signedBytes,  ///< -127 to 127, read as -1 to 1.
    };

    int count = 0;
    Type type = Type::floats;
    std::size_t offset = 0;
};

/// Indexed triangles on the graphics card.
class Geometry {
public:
    using Indices = std::span<const std::uint32_t>;

    Geometry(std::span<const VertexAttribute> layout, std::size_t vertexBytes);

    /// Replaces the contents; `vertices` is any contiguous list of the layout's vertices. `others` are a
    /// second set of triangles over the same vertices.
    template <class Vertices>
    void Upload(const Vertices& vertices, Indices indices, Indices others = {}) {
        UploadBytes(std::as_bytes(std::span(vertices)), indices, others);
    }

    void Draw() const { Draw(0, indexCount); }
    void DrawOthers() const { Draw(indexCount, otherCount); }
    /// Counted in Gpu::Stats. Nothing is drawn for a count of 0.
    void Draw(int firstIndex, int count) const;
    bool IsEmpty() const { return indexCount == 0; }

private:
    void UploadBytes(std::span<const std::byte> vertices, Indices indices, Indices others);

    GlName vertexArray;
    GlName vertexBuffer;
    GlName indexBuffer;
    int indexCount = 0;
    int otherCount = 0;
    bool uploadedBefore = false;
};

}  // namespace tolvane::engine
