/*
 * Gathers what one frame shows and sorts it into a batch for each pass. Begin empties the lists
 * and sets the view that later culling and sizing read, so it comes first. Clear and on-top things
 * go into their batches at once, while other meshes, shadows and outlines wait as placings. End
 * places these, on several threads if there are enough vertices, then lays spot shadows and decals
 * on the surfaces and floors known by then, and lastly puts the clear triangles in order of depth.
 */
#include "engine/models/DrawList.h"

#include <bit>
#include <stdexcept>
#include <thread>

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

// Placing a figure's vertices takes some microseconds; sharing out less than this costs more than it saves.
constexpr std::size_t kLeastPlacingShare = 2000;  ///< Vertices.
constexpr std::size_t kPlacingSharesPerThread = 3;
constexpr std::size_t kMostPlacingThreads = 8;

Viewpoint ViewpointOf(const View& view) {
    if (view.slant != 0.0f) {
        return {};  // It shows sides that face away from the camera.
    }
    // Without perspective the line of sight is the same everywhere, so a direction stands in for
    // the eye.
    return view.orthographicSize > 0.0f ? Viewpoint{.direction = view.Forward()}
                                        : Viewpoint{.eye = view.position};
}

DrawList::Pass PassOf(const Material& material) {
    using enum DrawList::Pass;
    // The order of the tests matters: onTop wins over any blending, and a colour with alpha below
    // 1 counts as clear even when its blend is opaque.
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
    // How far a shadow moves for each unit of height. Sunlight of (1, -2, 0) gives (0.5, -1, 0),
    // so a point 3 up casts its shadow 1.5 along x. The lower limit prevents division by zero when
    // the light is level or comes from below.
    shadowPerHeight = sunlight / std::max(-sunlight.y, kShortestVector);
    viewpoint = ViewpointOf(view);
    isThrifty = thrifty;
    // The textures are not cleared here, so their layer numbers carry over to the next frame.
    std::ranges::for_each(batches, &Batch::Clear);
    runs.clear();
    placings.clear();
    placingColors.clear();
    spotCasters.clear();
    decals.clear();
    surfaces.clear();
    floors.clear();
    labels.clear();
}

// Spots go into the decals batch ahead of the decals themselves. Both wait until now because they
// look up surfaces and floors, which may have been added after the things that lie on them.
void DrawList::End() {
    PlaceDeferred();
    for (const Bounds& caster : spotCasters) {
        LaySpotShadow(caster);
    }
    for (const Decal& decal : decals) {
        Lay(decal);
    }
    SortClearRuns();
}

bool DrawList::Sees(const Bounds& bounds) const {
    // The box is stretched along the light, so that a thing out of view is kept while its shadow
    // may be in view. With a height of 3 and a shadowPerHeight of (0.5, -1, 0) the stretch is
    // (2.5, -5, 0).
    const Vec3 cast = shadowPerHeight * (bounds.Size().y + kShadowDrop);
    return frustum.Sees({Min(bounds.min, bounds.min + cast), Max(bounds.max, bounds.max + cast)});
}

void DrawList::Add(const Mesh& mesh, const Affine& placement, const Material& material, ColorSlots colors) {
    const Bounds bounds = mesh.bounds.Placed(placement);
    if (material.color.a <= 0.0f || !Sees(bounds)) {
        return;
    }
    const Pass pass = PassOf(material);
    // Only meshes without a texture are swapped for their coarse form.
    const Mesh& drawn = material.texture ? mesh : AtItsSize(mesh, bounds);
    const int layer = LayerOf(material.texture);
    // These cannot wait: CloseRun reads the batch's index count, so the triangles must already be
    // in it.
    if (pass != Pass::solid && pass != Pass::textured) {
        BatchOf(pass).Add(drawn, placement, material, layer, colors, viewpoint);
        if (pass == Pass::clear) {
            CloseRun(bounds.Center());
        }
        return;
    }
    // The mesh is held by pointer and has to stay in place until End. The colours are copied, so
    // the caller's span need not last, and they are found by index because placingColors may move
    // as it grows.
    placings.push_back({.kind = Placing::Kind::drawn,
                        .pass = pass,
                        .layer = layer,
                        .mesh = &drawn,
                        .placement = placement,
                        .material = material,
                        .firstColor = placingColors.size(),
                        .colorCount = colors.size()});
    placingColors.insert(placingColors.end(), colors.begin(), colors.end());
    if (pass == Pass::solid && material.castsShadow) {
        if (isThrifty) {
            AddSpotCaster(bounds);
        } else {
            // Taken from the full mesh and not from drawn, so the shadow does not change with the
            // mesh's size on the screen.
            const Mesh& caster = mesh.ShadowCaster();
            caster.ShadowIndices();  // Worked out here, as the crew may not.
            placings.push_back(
                {.kind = Placing::Kind::shadow, .pass = pass, .mesh = &caster, .placement = placement});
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
    // Marks where the new indices begin, so that the loop below can turn these triangles alone.
    const std::size_t first = batch.indices.size();
    batch.AddTriangles(corners, material, LayerOf(material.texture));
    // The backs of triangles are never drawn, so each is turned to face the camera.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Vec3 start = corners[i].position;
        const Vec3 sight = view.orthographicSize > 0.0f ? view.Forward() : start - view.position;
        // The cross product is the way the triangle faces. If it points along the line of sight,
        // the triangle shows its back, and swapping two of its indices turns it round.
        if (Dot(Cross(corners[i + 1].position - start, corners[i + 2].position - start), sight) > 0.0f) {
            std::swap(batch.indices[first + i], batch.indices[first + i + 1]);
        }
    }
    if (!material.onTop) {
        CloseRun(bounds.Center());
    }
}

void DrawList::AddQuad(Vec3 center, Vec3 right, Vec3 up, const Material& material) {
    // Takes u and v of 0 or 1 to -1 or 1, so right and up reach from the centre to the edges: a
    // right of length 2 makes a quad 4 wide.
    const auto corner = [&](float u, float v) {
        return Vertex{.position = center + right * (2 * u - 1) + up * (2 * v - 1), .uv = {u, v}};
    };
    AddTriangles(
        std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(0, 0), corner(1, 1), corner(1, 0)},
        material);
}

void DrawList::AddOutline(const Mesh& mesh, const Affine& placement, Color color, float width) {
    if (const Bounds bounds = mesh.bounds.Placed(placement); frustum.Sees(bounds)) {
        // Chosen just as Add chooses it, so a solid with the same mesh and placement gets the same
        // pointer here, which MarkOutlinedSolids relies on to match them.
        const Mesh& drawn = AtItsSize(mesh, bounds);
        drawn.HullNormals();  // Worked out here, as the crew may not.
        placings.push_back({.kind = Placing::Kind::drawn,
                            .pass = Pass::silhouettes,
                            .mesh = &drawn,
                            .placement = placement,
                            .material = {.color = kClear}});
        placings.push_back({.kind = Placing::Kind::hull,
                            .pass = Pass::outlines,
                            .mesh = &drawn,
                            .placement = placement,
                            .material = {.color = color},
                            .width = width});
    }
}

void DrawList::AddDecal(const Decal& decal) {
    // The diagonal covers the decal at any yaw: a size of 3 by 4 is tested as 5 by 5. Decals with
    // an empty side are dropped, as the cutter could not invert their box.
    const float across = decal.size.Length();
    const bool shows = decal.size.x > 0.0f && decal.size.y > 0.0f && decal.material.color.a > 0.0f;
    if (shows && frustum.Sees(Bounds::Around(decal.center, {across, 2 * decal.reach, across}))) {
        decals.push_back(decal);
    }
}

void DrawList::AddLabel(std::string_view text, Vec3 position, float height, Color color) {
    const Vec3 screen = view.WorldToScreen(position);
    // Leaves out labels behind the camera or too close to it, which also keeps the depth used for
    // the scale positive.
    if (screen.z > view.nearClip) {
        // The height becomes pixels at the label's depth. On a view 1000 pixels high with a half
        // extent of 5, one unit is 100 pixels and a height of 0.5 is 50.
        labels.push_back(
            {text, screen.XY(), height * view.pixels.y / (2 * view.HalfExtent(screen.z).y), color});
    }
}

// A texture's layer is its index in textures, where it is added at first use. Entries are not
// reordered here, as vertices already batched refer to them by number.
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
    // Held at nearClip or beyond, since a centre beside or behind the camera would give a zero or
    // negative extent to divide by.
    const float depth = std::max(Dot(bounds.Center() - view.position, view.Forward()), view.nearClip);
    const float pixelsPerUnit = view.pixels.y / (2 * view.HalfExtent(depth).y);
    // The mean of the squared sides stands for the area seen. A box of 1 by 2 by 3 at 10 pixels to
    // the unit gives 14 / 3 * 100, about 467. At 2 pixels each, 200 triangles need 400 and stay,
    // while 300 need 600 and are drawn coarse.
    const float area = bounds.Size().SqrLength() / 3 * pixelsPerUnit * pixelsPerUnit;
    const float smallest = isThrifty ? kSmallestThriftyTriangle : kSmallestTriangle;
    return area < smallest * static_cast<float>(mesh.TriangleCount()) ? mesh.Coarse() : mesh;
}

void DrawList::PlaceDeferred() {
    // Comes before the sharing, as it changes the pass and kind that the threads then read.
    MarkOutlinedSolids();
    std::size_t work = 0;
    for (const Placing& placing : placings) {
        work += placing.mesh->vertices.size();
    }
    // The standard lets hardware_concurrency answer 0 when the number is unknown, and the clamp
    // turns that into 1.
    static const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostPlacingThreads);
    // 10000 vertices make 5 shares, and 8 threads take at most 24. Below 4000 vertices there is at
    // most one share, and the work is done right here.
    const std::size_t shares =
        threads == 1 ? 1 : std::min(work / kLeastPlacingShare, kPlacingSharesPerThread * threads);
    if (shares <= 1) {
        for (const Placing& placing : placings) {
            Place(placing, batches);
        }
        return;
    }
    if (!crew) {
        crew = std::make_unique<Crew>(static_cast<int>(threads) - 1);
    }
    // In shares of about equal work, more than there are threads, so that none waits long for the last. The
    // placings keep their order within a share, and the shares theirs.
    shareEnds.clear();
    std::size_t done = 0;
    for (std::size_t i = 0; i < placings.size(); ++i) {
        done += placings[i].mesh->vertices.size();
        // Closes a share once its part of the work is reached. One large mesh can close several:
        // with 10000 vertices in 5 shares, a first placing of 5000 passes both 2000 and 4000, so
        // the second share is empty.
        while (shareEnds.size() + 1 < shares && done * shares >= work * (shareEnds.size() + 1)) {
            shareEnds.push_back(i + 1);
        }
    }
    shareEnds.push_back(placings.size());
    // Only ever grows, so batches from busier frames are kept for reuse.
    shareBatches.resize(std::max(shareBatches.size(), shares));
    // Each share writes to its own batches and only reads the placings, so no locks are needed.
    crew->Share(static_cast<int>(shares), [&](int share) {
        std::array<Batch, kPassCount>& into = shareBatches[share];
        std::ranges::for_each(into, &Batch::Clear);
        for (std::size_t i = share == 0 ? 0 : shareEnds[share - 1]; i < shareEnds[share]; ++i) {
            Place(placings[i], into);
        }
    });
    // Each share's part of each batch is copied in beside the others.
    shareRooms.resize(shares);
    // Room is made on this one thread, since it changes the size of batches that all shares use.
    // Going through the shares in order gives each batch the same order as placing without a crew.
    // After that each Fill has its own part to write.
    for (std::size_t share = 0; share < shares; ++share) {
        for (std::size_t pass = 0; pass < kPassCount; ++pass) {
            shareRooms[share][pass] = batches[pass].MakeRoom(shareBatches[share][pass]);
        }
    }
    crew->Share(static_cast<int>(shares), [&](int share) {
        for (std::size_t pass = 0; pass < kPassCount; ++pass) {
            batches[pass].Fill(shareBatches[share][pass], shareRooms[share][pass]);
        }
    });
}

// Finds outlined meshes that are also drawn as solids. Such a solid moves to the marked pass, and
// its silhouette is then left out, so the same triangles are not placed twice.
void DrawList::MarkOutlinedSolids() {
    silhouettes.clear();
    for (std::size_t i = 0; i < placings.size(); ++i) {
        if (placings[i].pass == Pass::silhouettes) {
            silhouettes.push_back(i);
        }
    }
    if (silhouettes.empty()) {
        return;
    }
    // The same mesh in the same place, to the bit, is the same triangles.
    using Bits = std::array<std::uint32_t, sizeof(Affine) / sizeof(std::uint32_t)>;
    // Comparing bits as whole numbers gives a strict order for any floats, NaN included, which the
    // sort and search depend on. It reads only the mesh and placement, so changing a pass or kind
    // below does not upset the order.
    const auto before = [](const Placing& one, const Placing& other) {
        return std::pair(one.mesh, std::bit_cast<Bits>(one.placement)) <
               std::pair(other.mesh, std::bit_cast<Bits>(other.placement));
    };
    const auto placing = [this](std::size_t i) -> const Placing& { return placings[i]; };
    // Sorts the indices and leaves the placings themselves in the order they were added.
    std::ranges::sort(silhouettes, before, placing);
    for (Placing& solid : placings) {
        if (solid.kind != Placing::Kind::drawn || solid.pass != Pass::solid) {
            continue;
        }
        const auto found = std::ranges::lower_bound(silhouettes, solid, before, placing);
        // The search finds the first silhouette that is not before the solid; if the solid is not
        // before it either, the two are equal.
        if (found != silhouettes.end() && !before(solid, placings[*found])) {
            solid.pass = Pass::marked;
            placings[*found].kind = Placing::Kind::markedBySolid;
        }
    }
}

// Runs on several threads at once, so it must change nothing but the batches passed in.
void DrawList::Place(const Placing& placing, std::array<Batch, kPassCount>& into) const {
    Batch& batch = into[static_cast<std::size_t>(placing.pass)];
    switch (placing.kind) {
        case Placing::Kind::drawn:
            batch.Add(*placing.mesh, placing.placement, placing.material, placing.layer,
                      ColorSlots(placingColors).subspan(placing.firstColor, placing.colorCount), viewpoint);
            break;
        case Placing::Kind::shadow: batch.AddShadow(*placing.mesh, placing.placement, shadowPerHeight); break;
        case Placing::Kind::hull:
            batch.AddHull(*placing.mesh, placing.placement, placing.material.color, placing.width, viewpoint);
            break;
        case Placing::Kind::markedBySolid: break;
    }
}

// A run reaches from the end of the one before to the last index now in the clear batch. It has to
// be called after each addition there, or those triangles would join the next run and be sorted by
// its depth. After a cube of 36 indices, a quad's run is 36 to 42.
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
        // Two boxes touch along an axis if together they are no wider than the sum of their
        // widths. Two pieces 1 wide with centres 0.8 apart span 1.8, within 2; with centres 3
        // apart they span 4 and stay separate.
        const bool touches = across.x <= apart.x && across.y <= apart.y;
        // A piece that adds nothing to the width and depth of the last is merged however wide that
        // is.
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
        // Follows the light from the centre down to the ground, with the sideways part shortened
        // and its z reversed. At a height of 2 and a shadowPerHeight of (0.5, -1, 0) the spot
        // moves by (0.6, -2, 0).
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
        // The call stands before || so that it still runs for the remaining floors after one has
        // answered true.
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
    // The farthest come first, so that nearer ones blend over them. At equal depth the earlier run
    // goes first, which keeps the order of adding.
    std::ranges::sort(runs, {}, [](const Run& run) { return std::pair(-run.depth, run.first); });
    std::vector<std::uint32_t>& indices = BatchOf(Pass::clear).indices;
    sortedIndices.clear();
    for (const Run& run : runs) {
        sortedIndices.insert(sortedIndices.end(), indices.begin() + run.first, indices.begin() + run.end);
    }
    // Swapping rather than copying leaves the old storage in sortedIndices for the next sort.
    indices.swap(sortedIndices);
}

}  // namespace tolvane::engine
