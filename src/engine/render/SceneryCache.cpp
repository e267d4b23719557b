#include "engine/render/SceneryCache.h"

namespace tolvane::engine {

namespace {
constexpr float kChunkSide = 9.0f;  ///< Smaller chunks waste fewer triangles off screen, and take more calls.
}

bool SceneryCache::Refresh(LayerMask layers) {
    if (revision == Drawable::SceneryRevision() && keptLayers == layers) {
        return false;
    }
    revision = Drawable::SceneryRevision();
    keptLayers = layers;
    std::vector<Prop> props;
    Drawable::ForEach(layers, [&](Drawable& drawable) { drawable.AddScenery(props); });
    RefreshGrounds(layers, props);
    Regroup(std::move(props));
    return true;
}

void SceneryCache::Draw(const Frustum& frustum, const WorldShaders& shaders, bool withDetails) {
    shaders.plain.Use();
    DrawChunks(frustum, withDetails);
    for (const GroundPainter& ground : grounds) {
        grain.value().Bind(kGrainUnit);
        ground.Draw(frustum, shaders);
    }
}

void SceneryCache::DrawDepth(const Frustum& frustum) {
    DrawChunks(frustum, false);
    for (const GroundPainter& ground : grounds) {
        ground.DrawDepth(frustum);
    }
}

void SceneryCache::Regroup(std::vector<Prop> props) {
    std::ranges::stable_partition(props, &Prop::castsShadow);
    Chunks regrouped;
    for (const Prop& prop : props) {
        const Vec3 place = prop.placement.origin / kChunkSide;
        Chunk& chunk = regrouped[{FloorToInt(place.z), FloorToInt(place.x)}];
        chunk.props.push_back(prop);
        chunk.bounds.Add(prop.mesh->bounds.Placed(prop.placement));
    }
    for (auto& [place, chunk] : regrouped) {
        if (const auto old = chunks.find(place); old != chunks.end() && old->second.props == chunk.props) {
            chunk = std::move(old->second);
        }
    }
    chunks = std::move(regrouped);
}

void SceneryCache::RefreshGrounds(LayerMask layers, std::span<const Prop> props) {
    std::list<GroundPainter> before = std::exchange(grounds, {});
    Drawable::ForEach(layers, [&](const Drawable& drawable) {
        const auto* ground = dynamic_cast<const Ground*>(&drawable);
        if (!ground) {
            return;
        }
        if (const auto old = std::ranges::find(before, ground, &GroundPainter::GetGround);
            old != before.end()) {
            grounds.splice(grounds.end(), before, old);
        } else {
            grounds.emplace_back(*ground);
        }
        grounds.back().PaintPatches(props);
    });
    if (!grounds.empty() && !grain) {
        grain = GroundPainter::MakeGrain();
    }
}

void SceneryCache::DrawChunks(const Frustum& frustum, bool withDetails) {
    for (auto& [place, chunk] : chunks) {
        if (!frustum.Sees(chunk.bounds)) {
            continue;
        }
        if (!chunk.geometry) {
            Merge(chunk);
        }
        if (withDetails) {
            chunk.geometry->Draw();
        } else {
            chunk.geometry->Draw(0, chunk.casterIndexCount);
        }
    }
}

void SceneryCache::Merge(Chunk& chunk) {
    scratch.Clear();
    for (const Prop& prop : chunk.props) {
        scratch.Add(*prop.mesh, prop.placement, {.color = prop.tint});
        if (prop.castsShadow) {
            chunk.casterIndexCount = scratch.IndexCount();
        }
    }
    chunk.geometry.emplace(MakeBatchGeometry()).Upload(scratch.vertices, scratch.indices);
}

}  // namespace tolvane::engine
