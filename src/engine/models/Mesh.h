#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"

namespace tolvane::engine {

struct Vertex {
    Vec3 position;
    Vec3 normal = kUp;
    Color color;
    Vec2 uv;             ///< (0, 0) is the bottom left of a texture.
    float gloss = 0.0f;  ///< How strong a highlight the sun makes, from 0 to 1.
    float glow = 0.0f;   ///< 1 shows the colour as it is, whatever the light.
    int slot = -1;       ///< Which of its model's named colours this is, if any.
    float shade = 1.0f;  ///< How much darker or lighter than that named colour.
};

/// Triangles, each clockwise when seen from outside.
class Mesh {
public:
    std::uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Adds a placed copy of `other`, with its shapes. A mirroring placement keeps the outside out.
    void Append(const Mesh& other, const Affine& placement = {});

    /// Gives back the room that building it left over, for a mesh that is kept.
    void ShrinkToFit();
    /// Gives each triangle corners of its own that face nearly as it does: 1 is fully flat.
    void Facet(float amount = 1.0f);
    /// Gives each vertex the average direction of the triangles that share it.
    void Smooth();

    bool IsEmpty() const { return indices.empty(); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// The sum of its triangles' areas.
    double Area() const;
    /// Each shape that went into the mesh as a mesh of its own: the seams along which it breaks.
    std::vector<Mesh> SplitIntoShapes() const;
    /// For each vertex the way out that all vertices at its position agree on, so that a swollen copy has no
    /// cracks. Worked out when first asked for.
    const std::vector<Vec3>& HullNormals() const;
    /// The indices without those of the small shapes, such as eyes and buckles, that add nothing to a shadow.
    /// Worked out when first asked for.
    const std::vector<std::uint32_t>& ShadowIndices() const;

    /// The same shapes without their bevels and finest turns, for shadows, outlines and what is only a few
    /// pixels wide. Worked out when first asked for.
    const Mesh& Coarse() const;
    /// Coarser still, for the shadows of what moves. Worked out when first asked for.
    const Mesh& ShadowCaster() const;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;

private:
    struct ShapeEnd {
        std::size_t vertex = 0;
        std::size_t index = 0;
    };

    Vec3 FaceDirection(std::size_t firstIndex) const;

    std::vector<ShapeEnd> shapeEnds;  ///< Empty for a mesh that is one shape.
    mutable std::vector<Vec3> hullNormals;
    mutable std::vector<std::uint32_t> shadowIndices;
    mutable std::shared_ptr<const Mesh> coarse;
    mutable std::shared_ptr<const Mesh> shadowCaster;
};

/// What `placement` does to normals, but for their length.
Affine NormalPlacement(const Affine& placement);

constexpr bool Mirrors(const Affine& placement) {
    return Dot(placement.x, Cross(placement.y, placement.z)) < 0.0f;
}

}  // namespace tolvane::engine
