#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/models/Mesh.h"

namespace tolvane::engine {

class Texture;

enum class Blend { opaque, alpha, additive };

/// How a mesh is drawn.
struct Material {
    Color color;                       ///< Multiplies the mesh's own. Any alpha below 1 makes it see-through.
    float glow = 0.0f;                 ///< 1 ignores the light.
    Blend blend = Blend::opaque;       ///< An opaque texture's clear parts are black.
    const Texture* texture = nullptr;  ///< Repeats.
    Vec2 tiling{1.0f, 1.0f};
    Vec2 offset;
    bool castsShadow = true;  ///< Only what is opaque and has no texture ever does.
    bool onTop = false;       ///< Drawn over everything else in the world.
};

/// What stands in for a model's named colours, by slot.
using ColorSlots = std::span<const std::optional<Color>>;

Color ColorOf(const Vertex& vertex, ColorSlots colors);

/// A vertex in the world, as the graphics card reads it.
struct PackedVertex {
    Vec3 position;
    std::array<std::int8_t, 4> normalAndGloss{};
    std::array<std::uint8_t, 4> color{};
    std::array<std::uint8_t, 4> glowLayerAdditive{};
    Vec2 uv;

    bool operator==(const PackedVertex&) const = default;
};

/// Where triangles are looked at from: from a point, from anywhere in a box, along a direction, or with none
/// of these from every side.
struct Viewpoint {
    std::optional<Vec3> eye;
    std::optional<Bounds> eyes;
    Vec3 direction;

    /// Whether the outside of a clockwise triangle shows.
    bool Sees(Vec3 a, Vec3 b, Vec3 c) const {
        bool seen = false;
        WithSight([&](const auto& sees) { seen = sees(a, b, c); });
        return seen;
    }

    /// Calls `use` with what Sees does, for one kind of viewpoint, so that a loop over many triangles asks
    /// which kind it is only once.
    template <class Use>
    void WithSight(Use use) const {
        if (eyes) {
            use([center = eyes->Center(), reach = eyes->Size() / 2](Vec3 a, Vec3 b, Vec3 c) {
                const Vec3 normal = Cross(b - a, c - a);
                return Dot(normal, a - center) <= std::abs(normal.x) * reach.x +
                                                      std::abs(normal.y) * reach.y +
                                                      std::abs(normal.z) * reach.z;
            });
        } else if (eye) {
            use([eye = *eye](Vec3 a, Vec3 b, Vec3 c) { return Dot(Cross(b - a, c - a), a - eye) <= 0.0f; });
        } else {
            use([direction = direction](Vec3 a, Vec3 b, Vec3 c) {
                return Dot(Cross(b - a, c - a), direction) <= 0.0f;
            });
        }
    }
};

/// Many placed meshes merged into one list of triangles, to be drawn with one call. Merging a battle's worth
/// of small pieces anew each frame costs far less than a call for each would.
class Batch {
public:
    /// `layer` is where the renderer keeps the material's texture. Triangles that face away from
    /// `viewpoint` are left out, which halves the work of a driver that draws in software.
    void Add(const Mesh& mesh, const Affine& placement, const Material& material, int layer = 0,
             ColorSlots colors = {}, const Viewpoint& viewpoint = {});
    /// Every three vertices are a triangle, already in the world.
    void AddTriangles(std::span<const Vertex> corners, const Material& material, int layer = 0);
    /// The mesh in one flat colour, swollen by `width`. The swollen triangles that face away are left out,
    /// since those that face `viewpoint` cover all of a closed shape's outline.
    void AddHull(const Mesh& mesh, const Affine& placement, Color color, float width,
                 const Viewpoint& viewpoint = {});
    /// The shadow that `caster`, one of a mesh's coarse forms, casts in the light that falls along
    /// `sunlight` or in any.
    void AddShadow(const Mesh& caster, const Affine& placement, Vec3 sunlight = {});
    /// Where a part that is copied in begins.
    struct Place {
        std::size_t vertex = 0;
        std::size_t index = 0;
        std::size_t shadowIndex = 0;
    };
    /// Makes room at the end for all of `part`, which Fill then copies there. Parts can be filled side by
    /// side.
    Place MakeRoom(const Batch& part);
    void Fill(const Batch& part, Place place);
    /// Keeps the memory.
    void Clear();

    int IndexCount() const { return static_cast<int>(indices.size()); }

    std::vector<PackedVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> shadowIndices;  ///< Into the same vertices.

private:
    /// Appends to `to` those of the triangles that are seen, and packs each vertex that they use.
    template <class PlaceVertex, class PackVertex>
    void AddSeen(std::vector<std::uint32_t>& to, const Mesh& mesh, std::span<const std::uint32_t> triangles,
                 bool mirrored, const Viewpoint& viewpoint, PlaceVertex place, PackVertex pack);

    // For each vertex of the mesh that is being added.
    std::vector<Vec3> placed;
    std::vector<std::uint32_t> packedAt;
};

}  // namespace tolvane::engine
