#include "engine/models/Batch.h"

namespace tolvane::engine {

namespace {

std::uint8_t Byte(float unit) {
    return static_cast<std::uint8_t>(Clamp01(unit) * 255.99f);
}

std::int8_t SignedByte(float unit) {
    return static_cast<std::int8_t>(unit * 127.0f);
}

/// `normal` may have any length.
PackedVertex Pack(const Vertex& vertex, Vec3 position, Vec3 normal, Color color, const Material& material,
                  int layer) {
    normal *= 1.0f / std::max(normal.Length(), std::numeric_limits<float>::min());
    color = color * material.color;
    return {
        position,
        {SignedByte(normal.x), SignedByte(normal.y), SignedByte(normal.z), SignedByte(Clamp01(vertex.gloss))},
        {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)},
        {Byte(std::max(vertex.glow, material.glow)), static_cast<std::uint8_t>(layer),
         Byte(material.blend == Blend::additive ? 1.0f : 0.0f)},
        Scale(vertex.uv, material.tiling) + material.offset};
}

void AppendIndices(std::vector<std::uint32_t>& to, std::span<const std::uint32_t> from,
                   std::size_t firstVertex, const Affine& placement) {
    const auto added = to.insert(to.end(), from.begin(), from.end());
    std::for_each(added, to.end(),
                  [&](std::uint32_t& index) { index += static_cast<std::uint32_t>(firstVertex); });
    if (Mirrors(placement)) {
        std::reverse(added, to.end());
    }
}

}  // namespace

Color ColorOf(const Vertex& vertex, ColorSlots colors) {
    if (vertex.slot >= 0 && vertex.slot < std::ssize(colors)) {
        if (const std::optional<Color>& chosen = colors[vertex.slot]) {
            return (*chosen * vertex.shade).WithAlpha(chosen->a);
        }
    }
    return vertex.color;
}

void Batch::Add(const Mesh& mesh, const Affine& placement, const Material& material, int layer,
                ColorSlots colors) {
    AppendIndices(indices, mesh.indices, vertices.size(), placement);
    const Affine turn = NormalPlacement(placement);
    for (const Vertex& vertex : mesh.vertices) {
        vertices.push_back(Pack(vertex, placement.Point(vertex.position), turn.Vector(vertex.normal),
                                ColorOf(vertex, colors), material, layer));
    }
}

void Batch::AddTriangles(std::span<const Vertex> corners, const Material& material, int layer) {
    for (const Vertex& vertex : corners.first(corners.size() - corners.size() % 3)) {
        indices.push_back(static_cast<std::uint32_t>(vertices.size()));
        vertices.push_back(Pack(vertex, vertex.position, vertex.normal, vertex.color, material, layer));
    }
}

void Batch::AddHull(const Mesh& mesh, const Affine& placement, Color color, float width) {
    AppendIndices(indices, mesh.indices, vertices.size(), placement);
    const Affine turn = NormalPlacement(placement);
    const std::vector<Vec3>& normals = mesh.HullNormals();
    PackedVertex packed = Pack({}, kZero, kUp, color, {.glow = 1.0f}, 0);
    for (std::size_t i = 0; i < normals.size(); ++i) {
        packed.position =
            placement.Point(mesh.vertices[i].position) + turn.Vector(normals[i]).Normalized() * width;
        vertices.push_back(packed);
    }
}

void Batch::AddShadow(const Mesh& mesh, const Affine& placement) {
    AppendIndices(shadowIndices, mesh.ShadowIndices(), vertices.size() - mesh.vertices.size(), placement);
}

void Batch::Clear() {
    shadowIndices.clear();
    vertices.clear();
    indices.clear();
}

}  // namespace tolvane::engine
