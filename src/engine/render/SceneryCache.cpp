#include "engine/render/SceneryCache.h"

#include "engine/flow/Workers.h"

namespace tolvane::engine {

namespace {
constexpr float kChunkSide = 7.0f;  ///< Smaller chunks waste fewer triangles off screen, and take more calls.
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

void SceneryCache::Draw(const Frustum& frustum, const WorldShaders& shaders) {
    shaders.plain.Use();
    ForEachSeen(frustum, [](const Geometry& chunk) { chunk.Draw(); });
    for (const GroundPainter& ground : grounds) {
        grain.value().Bind(kGrainUnit);
        ground.Draw(frustum, shaders);
    }
}

void SceneryCache::MergeSeen(const Frustum& frustum) {
    std::vector<Chunk*> unmerged;
    for (auto& [place, chunk] : chunks) {
        if (!chunk.geometry && frustum.Sees(chunk.bounds)) {
            unmerged.push_back(&chunk);
        }
    }
    // A mesh makes its coarse form and its shadow's triangles when first asked; they are asked for here, so
    // that the chunks that share it can then be merged side by side.
    for (const Chunk* chunk : unmerged) {
        for (const Prop& prop : chunk->props) {
            if (prop.castsShadow) {
                prop.mesh->Coarse().ShadowIndices();
            }
        }
    }
    std::vector<Batch> merged(unmerged.size());
    InParallel(static_cast<int>(unmerged.size()), [&](int i) { Merge(*unmerged[i], merged[i]); });
    for (std::size_t i = 0; i < unmerged.size(); ++i) {
        unmerged[i]
            ->geometry.emplace(MakeBatchGeometry())
            .Upload(merged[i].vertices, merged[i].indices, merged[i].shadowIndices);
    }
}

void SceneryCache::DrawDepth(const Frustum& frustum) {
    ForEachSeen(frustum, [](const Geometry& chunk) { chunk.DrawOthers(); });
    for (const GroundPainter& ground : grounds) {
        ground.DrawDepth(frustum);
    }
}

void SceneryCache::Regroup(std::vector<Prop> props) {
    std::erase_if(props, [&](const Prop& prop) { return !prop.castsShadow && !withDetails; });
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

template <class Visit>
void SceneryCache::ForEachSeen(const Frustum& frustum, Visit visit) {
    MergeSeen(frustum);
    for (auto& [place, chunk] : chunks) {
        if (frustum.Sees(chunk.bounds)) {
            visit(*chunk.geometry);
        }
    }
}

void SceneryCache::Merge(const Chunk& chunk, Batch& into) {
    for (const Prop& prop : chunk.props) {
        into.Add(*prop.mesh, prop.placement, {.color = prop.tint});
        if (prop.castsShadow) {
            into.AddShadow(*prop.mesh, prop.placement);
        }
    }
}

}  // namespace tolvane::engine
