#include "engine/render/SceneryCache.h"

#include "engine/flow/Workers.h"

namespace tolvane::engine {

namespace {
constexpr float kChunkSide = 7.0f;  ///< Smaller chunks waste fewer triangles off screen, and take more calls.
constexpr std::size_t kChunksMergedTogether = 16;
/// How far the camera may go from where it was when a chunk was merged, along each axis, before the chunk is
/// merged again for where it is. Nearer leaves out more, and merges more often.
constexpr float kEyeReach = 6.0f;
}  // namespace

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

void SceneryCache::LookFrom(const View& view) {
    eye = view.slant == 0.0f && view.orthographicSize <= 0.0f ? std::optional(view.position) : std::nullopt;
}

void SceneryCache::Draw(const Frustum& frustum, const WorldShaders& shaders) {
    shaders.plain.Use();
    ForEachSeen(frustum, [](const Geometry& chunk) { chunk.Draw(); });
    for (GroundPainter& ground : grounds) {
        grain.value().Bind(kGrainUnit);
        ground.Draw(frustum, shaders);
    }
}

void SceneryCache::MergeSeen(const Frustum& frustum) {
    std::vector<Chunk*> unmerged;
    for (auto& [place, chunk] : chunks) {
        if ((!chunk.geometry || !IsMergedFor(chunk)) && frustum.Sees(chunk.bounds)) {
            unmerged.push_back(&chunk);
        }
    }
    // A mesh makes its coarse form and its shadow's triangles when first asked; they are asked for here, each
    // mesh on one thread, so that the chunks that share it can then be merged side by side.
    std::vector<const Mesh*> casters;
    for (const Chunk* chunk : unmerged) {
        for (const Prop& prop : chunk->props) {
            if (prop.castsShadow) {
                casters.push_back(prop.mesh);
            }
        }
    }
    std::ranges::sort(casters);
    casters.erase(std::ranges::unique(casters).begin(), casters.end());
    InParallel(static_cast<int>(casters.size()), [&](int i) { casters[i]->Coarse().ShadowIndices(); });
    // A few at a time, so that the triangles waiting to be uploaded never add up to much.
    const std::optional<Bounds> seenFrom =
        eye ? std::optional(Bounds::Around(*eye, kOne * (2 * kEyeReach))) : std::nullopt;
    std::vector<Batch> merged(std::min(unmerged.size(), kChunksMergedTogether));
    for (std::size_t first = 0; first < unmerged.size(); first += merged.size()) {
        const std::size_t count = std::min(merged.size(), unmerged.size() - first);
        InParallel(static_cast<int>(count),
                   [&](int i) { Merge(*unmerged[first + i], {.eyes = seenFrom}, merged[i]); });
        for (std::size_t i = 0; i < count; ++i) {
            Chunk& chunk = *unmerged[first + i];
            Batch& batch = merged[i];
            chunk.geometry.emplace(MakeBatchGeometry())
                .Upload(batch.vertices, batch.indices, batch.shadowIndices);
            chunk.seenFrom = seenFrom;
            batch.Clear();
        }
    }
}

void SceneryCache::DrawDepth(const Frustum& frustum) {
    ForEachSeen(frustum, [](const Geometry& chunk) { chunk.DrawOthers(); });
    for (GroundPainter& ground : grounds) {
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
        grain.emplace();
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

bool SceneryCache::IsMergedFor(const Chunk& chunk) const {
    return eye ? chunk.seenFrom && chunk.seenFrom->Contains(*eye) : !chunk.seenFrom;
}

void SceneryCache::Merge(const Chunk& chunk, const Viewpoint& viewpoint, Batch& into) {
    for (const Prop& prop : chunk.props) {
        into.Add(*prop.mesh, prop.placement, {.color = prop.tint}, 0, {}, viewpoint);
        if (prop.castsShadow) {
            into.AddShadow(prop.mesh->Coarse(), prop.placement);
        }
    }
}

}  // namespace tolvane::engine
