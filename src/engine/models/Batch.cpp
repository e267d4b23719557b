/*
 * Turns placed meshes into packed vertices in the world and the indices that join them, for
 * drawing and for shadows. Add, AddHull and AddShadow share AddSeen, which places the vertices,
 * drops the triangles that face away and packs only what the others use; the callers decide how a
 * vertex is placed and packed. MakeRoom and Fill join finished batches. Making room can move the
 * memory, so all of it has to be made before parts are filled side by side.
 */
#include "engine/models/Batch.h"

namespace tolvane::engine {

namespace {

// The fraction is cut off, so 255.99 gives all 256 values a nearly equal share: 0.5 becomes 127,
// and 1 becomes 255 without running over.
std::uint8_t Byte(float unit) {
    return static_cast<std::uint8_t>(Clamp01(unit) * 255.99f);
}

// Expects -1 to 1, which becomes -127 to 127.
std::int8_t SignedByte(float unit) {
    return static_cast<std::int8_t>(unit * 127.0f);
}

/// `normal` may have any length.
PackedVertex Pack(const Vertex& vertex, Vec3 position, Vec3 normal, Color color, const Material& material,
                  int layer) {
    // The lower bound keeps a zero normal at zero where a plain division would give NaN.
    normal *= 1.0f / std::max(normal.Length(), std::numeric_limits<float>::min());
    color = color * material.color;
    // The layer is stored in one byte, so it has to stay below 256.
    return {
        position,
        {SignedByte(normal.x), SignedByte(normal.y), SignedByte(normal.z), SignedByte(Clamp01(vertex.gloss))},
        {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)},
        {Byte(std::max(vertex.glow, material.glow)), static_cast<std::uint8_t>(layer),
         Byte(material.blend == Blend::additive ? 1.0f : 0.0f)},
        Scale(vertex.uv, material.tiling) + material.offset};
}

/// Where each of the mesh's vertices is placed.
auto PlacedBy(const Mesh& mesh, const Affine& placement) {
    return [&](std::size_t i) { return placement.Point(mesh.vertices[i].position); };
}

}  // namespace

Color ColorOf(const Vertex& vertex, ColorSlots colors) {
    // A negative slot, one beyond the list or one with no colour chosen leaves the vertex its own
    // colour. The shade darkens a chosen colour but not its alpha.
    if (vertex.slot >= 0 && vertex.slot < std::ssize(colors)) {
        if (const std::optional<Color>& chosen = colors[vertex.slot]) {
            return (*chosen * vertex.shade).WithAlpha(chosen->a);
        }
    }
    return vertex.color;
}

template <class PlaceVertex, class PackVertex>
void Batch::AddSeen(std::vector<std::uint32_t>& to, const Mesh& mesh,
                    std::span<const std::uint32_t> triangles, bool mirrored, const Viewpoint& viewpoint,
                    PlaceVertex place, PackVertex pack) {
    constexpr std::uint32_t kUnpacked = std::numeric_limits<std::uint32_t>::max();
    placed.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i] = place(i);
    }
    // Notes where each vertex of this mesh went in the batch, so that triangles sharing a corner
    // share one packed vertex.
    packedAt.assign(placed.size(), kUnpacked);
    // Room for every vertex, and what goes unused is cut off after.
    std::size_t packed = vertices.size();
    vertices.resize(packed + placed.size());
    // A mirroring placement reverses the order of the corners, which would make the outside look
    // like the inside. Swapping the last two restores it: corners 0, 1, 2 are read as 0, 2, 1.
    const std::size_t second = mirrored ? 2 : 1;
    viewpoint.WithSight([&](const auto& sees) {
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const std::array corners{triangles[i], triangles[i + second], triangles[i + 3 - second]};
            if (!sees(placed[corners[0]], placed[corners[1]], placed[corners[2]])) {
                continue;
            }
            for (const std::uint32_t corner : corners) {
                // Packed at its first use, so vertices that only hidden triangles touch are never
                // packed.
                if (packedAt[corner] == kUnpacked) {
                    packedAt[corner] = static_cast<std::uint32_t>(packed);
                    vertices[packed++] = pack(mesh.vertices[corner], placed[corner]);
                }
                to.push_back(packedAt[corner]);
            }
        }
    });
    vertices.resize(packed);
}

void Batch::Add(const Mesh& mesh, const Affine& placement, const Material& material, int layer,
                ColorSlots colors, const Viewpoint& viewpoint) {
    // Turned normals may come out at any length; Pack evens that out.
    const Affine turn = NormalPlacement(placement);
    AddSeen(indices, mesh, mesh.indices, Mirrors(placement), viewpoint, PlacedBy(mesh, placement),
            [&](const Vertex& vertex, Vec3 position) {
                return Pack(vertex, position, turn.Vector(vertex.normal), ColorOf(vertex, colors), material,
                            layer);
            });
}

void Batch::AddTriangles(std::span<const Vertex> corners, const Material& material, int layer) {
    // One or two corners left over are dropped, so 8 make two triangles. Nothing is shared or
    // tested for facing here.
    for (const Vertex& vertex : corners.first(corners.size() - corners.size() % 3)) {
        indices.push_back(static_cast<std::uint32_t>(vertices.size()));
        vertices.push_back(Pack(vertex, vertex.position, vertex.normal, vertex.color, material, layer));
    }
}

void Batch::AddHull(const Mesh& mesh, const Affine& placement, Color color, float width,
                    const Viewpoint& viewpoint) {
    const Affine turn = NormalPlacement(placement);
    const std::vector<Vec3>& normals = mesh.HullNormals();
    // Every vertex of the hull is the same but for its position, so the rest is packed once. With
    // full glow the light is ignored, and any normal will do.
    const PackedVertex packed = Pack({}, kZero, kUp, color, {.glow = 1.0f}, 0);
    AddSeen(
        indices, mesh, mesh.indices, Mirrors(placement), viewpoint,
        [&](std::size_t i) {
            // The normal is brought to length 1 after it is turned, so `width` is measured in the
            // world however the mesh is scaled. AddSeen then tests the swollen triangles, not the
            // original ones.
            return placement.Point(mesh.vertices[i].position) + turn.Vector(normals[i]).Normalized() * width;
        },
        [&](const Vertex&, Vec3 position) {
            PackedVertex swollen = packed;
            swollen.position = position;
            return swollen;
        });
}

void Batch::AddShadow(const Mesh& caster, const Affine& placement, Vec3 sunlight) {
    // Without a sunlight direction every triangle passes the test, since the product with a zero
    // vector is 0. Only the position is filled in.
    AddSeen(shadowIndices, caster, caster.ShadowIndices(), Mirrors(placement), {.direction = sunlight},
            PlacedBy(caster, placement), [](const Vertex&, Vec3 position) { return PackedVertex{position}; });
}

Batch::Place Batch::MakeRoom(const Batch& part) {
    // The old sizes are where the part will begin.
    const Place place{vertices.size(), indices.size(), shadowIndices.size()};
    vertices.resize(place.vertex + part.vertices.size());
    indices.resize(place.index + part.indices.size());
    shadowIndices.resize(place.shadowIndex + part.shadowIndices.size());
    return place;
}

// Writes only inside the room made for this part, which must not have changed size since.
void Batch::Fill(const Batch& part, Place place) {
    const auto offset = [](std::size_t at) { return static_cast<std::ptrdiff_t>(at); };
    std::ranges::copy(part.vertices, vertices.begin() + offset(place.vertex));
    // The part's indices count from its own first vertex. Placed at vertex 100, its index 2
    // becomes 102; shadow indices shift by the same amount, as they point into the same vertices.
    const auto shifted = [base = static_cast<std::uint32_t>(place.vertex)](std::uint32_t index) {
        return index + base;
    };
    std::ranges::transform(part.indices, indices.begin() + offset(place.index), shifted);
    std::ranges::transform(part.shadowIndices, shadowIndices.begin() + offset(place.shadowIndex), shifted);
}

void Batch::Clear() {
    shadowIndices.clear();
    vertices.clear();
    indices.clear();
}

}  // namespace tolvane::engine
