#pragma once

#include <list>
#include <map>

#include "engine/render/GroundPainter.h"

namespace tolvane::engine {

/// All that stands still, kept on the graphics card: the grounds, and the props merged into square chunks. A
/// chunk is merged when it is first seen, without the triangles that face away from anywhere near the camera,
/// and again when what stands in it has changed or the camera has gone further.
class SceneryCache {
public:
    /// Details are the props that are too small to cast a shadow.
    explicit SceneryCache(bool withDetails) : withDetails(withDetails) {}

    /// Catches up with the scene, and answers whether anything was different.
    bool Refresh(LayerMask layers);
    /// Where the chunks are seen from, from now on.
    void LookFrom(const View& view);

    void Draw(const Frustum& frustum, const WorldShaders& shaders);
    /// Merges the chunks in sight that are not yet, so that Draw does nothing but draw.
    void MergeSeen(const Frustum& frustum);
    /// With the shader that is in use.
    void DrawDepth(const Frustum& frustum);

private:
    struct Chunk {
        std::vector<Prop> props;
        Bounds bounds;
        std::optional<Geometry> geometry;
        std::optional<Bounds> seenFrom;  ///< The eyes that its geometry has all it needs for, or any.
    };

    using Chunks = std::map<std::pair<int, int>, Chunk>;

    void Regroup(std::vector<Prop> props);
    void RefreshGrounds(LayerMask layers, std::span<const Prop> props);
    template <class Visit>
    void ForEachSeen(const Frustum& frustum, Visit visit);
    bool IsMergedFor(const Chunk& chunk) const;
    static void Merge(const Chunk& chunk, const Viewpoint& viewpoint, Batch& into);

    bool withDetails;
    int revision = -1;
    LayerMask keptLayers{};
    std::optional<Vec3> eye;  ///< None when the view shows the sides that face away from it.
    Chunks chunks;
    std::list<GroundPainter> grounds;
    std::optional<GroundGrain> grain;
};

}  // namespace tolvane::engine
