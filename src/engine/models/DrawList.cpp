#include "engine/models/DrawList.h"

#include <stdexcept>

#include "engine/models/Texture.h"

namespace tolvane::engine {

namespace {

constexpr float kShadowDrop = 2.0f;              ///< How far below a thing its shadow is still looked for.
constexpr float kLeastSpotCaster = 0.7f;         ///< Narrower things go without a spot.
constexpr float kWidestFigure = 2.5f;            ///< Touching pieces merge into one spot up to this width.
constexpr float kSpotSpread = 1.7f;              ///< A spot fades out, so it is wider than what casts it.
constexpr Vec3 kShortShadow{0.6f, 1.0f, -0.6f};  ///< Keeps a spot near, and not hidden behind, what casts it.
constexpr Color kSpotColor{0.05f, 0.05f, 0.2f, 0.4f};

// Square pixels of a mesh's box for each of its triangles, below which it is drawn coarse.
constexpr float kSmallestTriangle = 2.0f;
constexpr float kSmallestThriftyTriangle = 16.0f;

Viewpoint ViewpointOf(const View& view) {
    if (view.slant != 0.0f) {
        return {};  // It shows sides that face away from the camera.
    }
    return view.orthographicSize > 0.0f ? Viewpoint{.direction = view.Forward()}
                                        : Viewpoint{.eye = view.position};
}

DrawList::Pass PassOf(const Material& material) {
    using enum DrawList::Pass;
    if (material.onTop) {
        return onTop;
    }
    if (material.blend != Blend::opaque || material.color.a < 1.0f) {
        return clear;
    }
    return material.texture ? textured : solid;
}

}  // namespace

void DrawList::Begin(const View& newView, Vec3 sunlight, bool thrifty) {
    view = newView;
    frustum = Frustum(view);
    shadowPerHeight = sunlight / std::max(-sunlight.y, kShortestVector);
    viewpoint = ViewpointOf(view);
    isThrifty = thrifty;
    std::ranges::for_each(batches, &Batch::Clear);
    runs.clear();
    spotCasters.clear();
    decals.clear();
    surfaces.clear();
    floors.clear();
    labels.clear();
}

void DrawList::End() {
    for (const Bounds& caster : spotCasters) {
        LaySpotShadow(caster);
    }
    for (const Decal& decal : decals) {
        Lay(decal);
    }
    SortClearRuns();
}

bool DrawList::Sees(const Bounds& bounds) const {
    const Vec3 cast = shadowPerHeight * (bounds.Size().y + kShadowDrop);
    return frustum.Sees({Min(bounds.min, bounds.min + cast), Max(bounds.max, bounds.max + cast)});
}

void DrawList::Add(const Mesh& mesh, const Affine& placement, const Material& material, ColorSlots colors) {
    const Bounds bounds = mesh.bounds.Placed(placement);
    if (material.color.a <= 0.0f || !Sees(bounds)) {
        return;
    }
    const Pass pass = PassOf(material);
    BatchOf(pass).Add(material.texture ? mesh : AtItsSize(mesh, bounds), placement, material,
                      LayerOf(material.texture), colors, viewpoint);
    if (pass == Pass::clear) {
        CloseRun(bounds.Center());
    } else if (pass == Pass::solid && material.castsShadow) {
        if (isThrifty) {
            AddSpotCaster(bounds);
        } else {
            BatchOf(pass).AddShadow(mesh, placement, shadowPerHeight);
        }
    }
}

void DrawList::AddTriangles(std::span<const Vertex> corners, Material material) {
    Bounds bounds;
    for (const Vertex& corner : corners) {
        bounds.Add(corner.position);
    }
    if (!frustum.Sees(bounds)) {
        return;
    }
    material.glow = 1.0f;
    Batch& batch = BatchOf(material.onTop ? Pass::onTop : Pass::clear);
    const std::size_t first = batch.indices.size();
    batch.AddTriangles(corners, material, LayerOf(material.texture));
    // The backs of triangles are never drawn, so each is turned to face the camera.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Vec3 start = corners[i].position;
        const Vec3 sight = view.orthographicSize > 0.0f ? view.Forward() : start - view.position;
        if (Dot(Cross(corners[i + 1].position - start, corners[i + 2].position - start), sight) > 0.0f) {
            std::swap(batch.indices[first + i], batch.indices[first + i + 1]);
        }
    }
    if (!material.onTop) {
        CloseRun(bounds.Center());
    }
}

void DrawList::AddQuad(Vec3 center, Vec3 right, Vec3 up, const Material& material) {
    const auto corner = [&](float u, float v) {
        return Vertex{.position = center + right * (2 * u - 1) + up * (2 * v - 1), .uv = {u, v}};
    };
    AddTriangles(
        std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(0, 0), corner(1, 1), corner(1, 0)},
        material);
}

void DrawList::AddOutline(const Mesh& mesh, const Affine& placement, Color color, float width) {
    if (const Bounds bounds = mesh.bounds.Placed(placement); frustum.Sees(bounds)) {
        const Mesh& drawn = AtItsSize(mesh, bounds);
        BatchOf(Pass::silhouettes).Add(drawn, placement, {.color = kClear}, 0, {}, viewpoint);
        BatchOf(Pass::outlines).AddHull(drawn, placement, color, width, viewpoint);
    }
}

void DrawList::AddDecal(const Decal& decal) {
    const float across = decal.size.Length();
    const bool shows = decal.size.x > 0.0f && decal.size.y > 0.0f && decal.material.color.a > 0.0f;
    if (shows && frustum.Sees(Bounds::Around(decal.center, {across, 2 * decal.reach, across}))) {
        decals.push_back(decal);
    }
}

void DrawList::AddLabel(std::string_view text, Vec3 position, float height, Color color) {
    const Vec3 screen = view.WorldToScreen(position);
    if (screen.z > view.nearClip) {
        labels.push_back(
            {text, screen.XY(), height * view.pixels.y / (2 * view.HalfExtent(screen.z).y), color});
    }
}

int DrawList::LayerOf(const Texture* texture) {
    const auto layer = std::ranges::find(textures, texture) - textures.begin();
    if (layer == std::ssize(textures)) {
        if (layer == kMostTextures) {
            throw std::length_error("too many different textures are in use");
        }
        textures.push_back(texture);
    }
    return static_cast<int>(layer);
}

const Mesh& DrawList::AtItsSize(const Mesh& mesh, const Bounds& bounds) const {
    const float depth = std::max(Dot(bounds.Center() - view.position, view.Forward()), view.nearClip);
    const float pixelsPerUnit = view.pixels.y / (2 * view.HalfExtent(depth).y);
    const float area = bounds.Size().SqrLength() / 3 * pixelsPerUnit * pixelsPerUnit;
    const float smallest = isThrifty ? kSmallestThriftyTriangle : kSmallestTriangle;
    return area < smallest * static_cast<float>(mesh.TriangleCount()) ? mesh.Coarse() : mesh;
}

void DrawList::CloseRun(Vec3 center) {
    runs.push_back({Dot(center - view.position, view.Forward()), runs.empty() ? 0 : runs.back().end,
                    BatchOf(Pass::clear).IndexCount()});
}

const HeightGrid* DrawList::SurfaceUnder(Vec3 point) const {
    const auto found =
        std::ranges::find_if(surfaces, [&](const HeightGrid* grid) { return grid->Covers(XZ(point)); });
    return found == surfaces.end() ? nullptr : *found;
}

void DrawList::AddSpotCaster(const Bounds& piece) {
    // The pieces of one figure come one after another and touch, and they share a spot.
    if (!spotCasters.empty()) {
        Bounds& last = spotCasters.back();
        Bounds figure = last;
        figure.Add(piece);
        const Vec2 across = XZ(figure.Size());
        const Vec2 apart = XZ(last.Size()) + XZ(piece.Size());
        const bool touches = across.x <= apart.x && across.y <= apart.y;
        if (touches && (std::max(across.x, across.y) <= kWidestFigure || across == XZ(last.Size()))) {
            last = figure;
            return;
        }
    }
    spotCasters.push_back(piece);
}

void DrawList::LaySpotShadow(const Bounds& caster) {
    const Vec2 size = XZ(caster.Size());
    const HeightGrid* surface = SurfaceUnder(caster.Center());
    if (surface && std::min(size.x, size.y) >= kLeastSpotCaster) {
        const float height = caster.Center().y - surface->HeightAt(XZ(caster.Center()));
        Lay({.center = caster.Center() + Scale(shadowPerHeight, kShortShadow) * height,
             .size = size * kSpotSpread,
             .material = {kSpotColor, 1.0f, Blend::alpha, &Texture::SoftSpot()}});
    }
}

void DrawList::Lay(const Decal& decal) {
    DecalCutter cutter(decal, LayerOf(decal.material.texture), BatchOf(Pass::decals));
    const HeightGrid* surface = SurfaceUnder(decal.center);
    const float ground = surface ? surface->HeightAt(XZ(decal.center)) : decal.center.y;
    bool inlaid = false;
    for (const Floor& floor : floors) {
        inlaid = cutter.LayOn(*floor.mesh, floor.placement, ground) || inlaid;
    }
    if (inlaid) {
        return;
    }
    if (surface) {
        cutter.LayOn(*surface);
    } else {
        cutter.LayFlat(decal.center.y);
    }
}

void DrawList::SortClearRuns() {
    std::ranges::sort(runs, {}, [](const Run& run) { return std::pair(-run.depth, run.first); });
    std::vector<std::uint32_t>& indices = BatchOf(Pass::clear).indices;
    sortedIndices.clear();
    for (const Run& run : runs) {
        sortedIndices.insert(sortedIndices.end(), indices.begin() + run.first, indices.begin() + run.end);
    }
    indices.swap(sortedIndices);
}

}  // namespace tolvane::engine
