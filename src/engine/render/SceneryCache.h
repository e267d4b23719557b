#pragma once

#include <list>
#include <map>

#include "engine/render/GroundPainter.h"

namespace tolvane::engine {

/// All that stands still, kept on the graphics card: the grounds, and the props merged into square chunks. A
/// chunk is merged when it is first seen, and again only when what stands in it has changed.
class SceneryCache {
public:
    /// Details are the props that are too small to cast a shadow.
    explicit SceneryCache(bool withDetails) : withDetails(withDetails) {}

    /// Catches up with the scene, and answers whether anything was different.
    bool Refresh(LayerMask layers);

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
    };

    using Chunks = std::map<std::pair<int, int>, Chunk>;

    void Regroup(std::vector<Prop> props);
    void RefreshGrounds(LayerMask layers, std::span<const Prop> props);
    template <class Visit>
    void ForEachSeen(const Frustum& frustum, Visit visit);
    static void Merge(const Chunk& chunk, Batch& into);

    bool withDetails;
    int revision = -1;
    LayerMask keptLayers{};
    Chunks chunks;
    std::list<GroundPainter> grounds;
    std::optional<GroundGrain> grain;
};

}  // namespace tolvane::engine
