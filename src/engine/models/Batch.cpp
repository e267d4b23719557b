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

template <class PackVertex>
void Batch::AddSeen(std::vector<std::uint32_t>& to, const Mesh& mesh,
                    std::span<const std::uint32_t> triangles, const Affine& placement,
                    const Viewpoint& viewpoint, PackVertex pack) {
    constexpr std::uint32_t kUnpacked = std::numeric_limits<std::uint32_t>::max();
    placed.resize(mesh.vertices.size());
    std::ranges::transform(mesh.vertices, placed.begin(),
                           [&](const Vertex& vertex) { return placement.Point(vertex.position); });
    packedAt.assign(placed.size(), kUnpacked);
    const std::size_t second = Mirrors(placement) ? 2 : 1;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const std::array corners{triangles[i], triangles[i + second], triangles[i + 3 - second]};
        if (!viewpoint.Sees(placed[corners[0]], placed[corners[1]], placed[corners[2]])) {
            continue;
        }
        for (const std::uint32_t corner : corners) {
            if (packedAt[corner] == kUnpacked) {
                packedAt[corner] = static_cast<std::uint32_t>(vertices.size());
                vertices.push_back(pack(mesh.vertices[corner], placed[corner]));
            }
            to.push_back(packedAt[corner]);
        }
    }
}

void Batch::Add(const Mesh& mesh, const Affine& placement, const Material& material, int layer,
                ColorSlots colors, const Viewpoint& viewpoint) {
    const Affine turn = NormalPlacement(placement);
    AddSeen(indices, mesh, mesh.indices, placement, viewpoint, [&](const Vertex& vertex, Vec3 position) {
        return Pack(vertex, position, turn.Vector(vertex.normal), ColorOf(vertex, colors), material, layer);
    });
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

void Batch::AddShadow(const Mesh& mesh, const Affine& placement, Vec3 sunlight) {
    const Mesh& caster = mesh.Coarse();
    AddSeen(shadowIndices, caster, caster.ShadowIndices(), placement, {.direction = sunlight},
            [](const Vertex&, Vec3 position) { return PackedVertex{position}; });
}

void Batch::Clear() {
    shadowIndices.clear();
    vertices.clear();
    indices.clear();
}

}  // namespace tolvane::engine
