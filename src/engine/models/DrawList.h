#pragma once

#include <string_view>

#include "engine/flow/Workers.h"
#include "engine/models/Decal.h"
#include "engine/models/View.h"

namespace tolvane::engine {

/// A text that stands in the world and faces the camera, as the screen sees it.
struct Label {
    std::string_view text;  ///< Good until the end of the frame.
    Vec2 center;            ///< In pixels from the bottom left.
    float height = 0.0f;    ///< In pixels.
    Color color;
};

/// All that one picture shows apart from its scenery. Drawables hand over what they are made of, and the list
/// leaves out what cannot be seen and merges the rest into a few batches. It keeps its memory from frame to
/// frame. Vertices are copied at once; meshes, floors and surfaces must last until End, which places most
/// meshes' triangles on several threads.
class DrawList {
public:
    /// The batches, in the order they are drawn. What is `marked` is solid and outlined: it marks where it is
    /// as it is drawn, so that its silhouette need not be drawn again.
    enum class Pass { solid, marked, textured, decals, clear, silhouettes, outlines, onTop };
    static constexpr std::size_t kPassCount = 8;
    static constexpr int kMostTextures = 48;

    /// `sunlight` is the way the sun shines. With `thrifty`, soft spots stand in for real shadows, and
    /// figures are drawn coarse.
    void Begin(const View& newView, Vec3 sunlight, bool thrifty = false);
    void End();

    const View& GetView() const { return view; }
    /// Whether the box or its shadow can be seen; for skipping work that Add would throw away.
    bool Sees(const Bounds& bounds) const;

    void Add(const Mesh& mesh, const Affine& placement, const Material& material = {},
             ColorSlots colors = {});
    /// Every three vertices are a triangle in the world. They are unlit, blended, and seen from both sides.
    void AddTriangles(std::span<const Vertex> corners, Material material);
    /// A quad like that, reaching `right` and `up` from its centre.
    void AddQuad(Vec3 center, Vec3 right, Vec3 up, const Material& material);
    /// A line around all that is added this way, which shows through whatever is in front.
    void AddOutline(const Mesh& mesh, const Affine& placement, Color color, float width);
    /// Later decals cover earlier ones. Where there is no ground, one lies level at its centre.
    void AddDecal(const Decal& decal);
    /// `height` is in world units.
    void AddLabel(std::string_view text, Vec3 position, float height, Color color);

    /// What decals lie on. These draw nothing.
    void AddSurface(const HeightGrid& surface) { surfaces.push_back(&surface); }
    void AddFloor(const Mesh& mesh, const Affine& placement) { floors.push_back({&mesh, placement}); }

    const Batch& GetBatch(Pass pass) const { return batches[static_cast<std::size_t>(pass)]; }
    std::span<const Label> Labels() const { return labels; }
    /// Every texture used so far, by layer. The first is none, and is white.
    std::span<const Texture* const> Textures() const { return textures; }

private:
    struct Floor {
        const Mesh* mesh = nullptr;
        Affine placement;
    };

    /// A mesh whose triangles End places, on several threads. The clear batch's are placed at once, since
    /// its runs are drawn in order.
    struct Placing {
        enum class Kind : std::uint8_t { drawn, shadow, hull, markedBySolid };
        Kind kind = Kind::drawn;
        Pass pass = Pass::solid;
        int layer = 0;
        const Mesh* mesh = nullptr;
        Affine placement;
        Material material;  ///< A hull's colour is its colour.
        float width = 0.0f;
        std::size_t firstColor = 0;  ///< In placingColors.
        std::size_t colorCount = 0;
    };

    /// Indices of the clear batch that are drawn together, farthest first.
    struct Run {
        float depth = 0.0f;
        int first = 0;
        int end = 0;
    };

    Batch& BatchOf(Pass pass) { return batches[static_cast<std::size_t>(pass)]; }
    int LayerOf(const Texture* texture);
    /// The mesh, or its coarse form where its triangles would be too small to tell apart.
    const Mesh& AtItsSize(const Mesh& mesh, const Bounds& bounds) const;
    void CloseRun(Vec3 center);
    const HeightGrid* SurfaceUnder(Vec3 point) const;
    void AddSpotCaster(const Bounds& piece);
    void LaySpotShadow(const Bounds& caster);
    void Lay(const Decal& decal);
    void SortClearRuns();
    void PlaceDeferred();
    void MarkOutlinedSolids();
    void Place(const Placing& placing, std::array<Batch, kPassCount>& into) const;

    View view;
    Frustum frustum;
    Vec3 shadowPerHeight;
    Viewpoint viewpoint;
    bool isThrifty = false;
    std::array<Batch, kPassCount> batches;
    std::vector<Run> runs;
    std::vector<Placing> placings;
    std::vector<std::optional<Color>> placingColors;
    std::vector<std::array<Batch, kPassCount>>
        shareBatches;                      ///< Each share's placings, kept for their memory.
    std::vector<std::size_t> shareEnds;    ///< In placings.
    std::vector<std::size_t> silhouettes;  ///< In placings.
    std::vector<std::array<Batch::Place, kPassCount>> shareRooms;
    std::unique_ptr<Crew> crew;  ///< Made when first needed.
    std::vector<std::uint32_t> sortedIndices;
    std::vector<Decal> decals;
    std::vector<Bounds> spotCasters;
    std::vector<const HeightGrid*> surfaces;
    std::vector<Floor> floors;
    std::vector<Label> labels;
    std::vector<const Texture*> textures{nullptr};
};

}  // namespace tolvane::engine
