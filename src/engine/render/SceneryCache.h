#pragma once

#include <list>
#include <map>

#include "engine/render/GroundPainter.h"

namespace tolvane::engine {

/// All that stands still, kept on the graphics card: the grounds, and the props merged into square chunks. A
/// chunk is merged when it is first seen, and again only when what stands in it has changed.
class SceneryCache {
public:
    /// Catches up with the scene, and answers whether anything was different.
    bool Refresh(LayerMask layers);

    /// `withDetails` includes the props that are too small to cast a shadow.
    void Draw(const Frustum& frustum, const WorldShaders& shaders, bool withDetails);
    /// With the shader that is in use.
    void DrawDepth(const Frustum& frustum);

private:
    struct Chunk {
        std::vector<Prop> props;  ///< Those that cast a shadow come first.
        Bounds bounds;
        std::optional<Geometry> geometry;
        int casterIndexCount = 0;
    };

    using Chunks = std::map<std::pair<int, int>, Chunk>;

    void Regroup(std::vector<Prop> props);
    void RefreshGrounds(LayerMask layers, std::span<const Prop> props);
    void DrawChunks(const Frustum& frustum, bool withDetails);
    void Merge(Chunk& chunk);

    int revision = -1;
    LayerMask keptLayers{};
    Chunks chunks;
    std::list<GroundPainter> grounds;
    std::optional<GpuTexture> grain;
    Batch scratch;
};

}  // namespace tolvane::engine
