#include "engine/widgets/paint/WidgetMesh.h"

namespace tolvane::engine {

void WidgetMesh::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void WidgetMesh::AddPolygon(std::span<const WidgetVertex> corners, const GpuTexture* texture,
                            const Rect& clip) {
    if (corners.size() < 3) {
        return;
    }
    Rect bounds{corners[0].position, corners[0].position};
    for (const WidgetVertex& corner : corners) {
        bounds = bounds.Including(corner.position);
    }
    if (bounds.Within(clip).IsEmpty()) {
        return;
    }
    const auto isOpaque = [](const WidgetVertex& corner) { return corner.color.back() == UINT8_MAX; };
    const bool opaque = !texture && std::ranges::all_of(corners, isOpaque);
    // A change of clip needs a new batch only for a polygon that it would cut differently.
    if (batches.empty() || batches.back().texture != texture || batches.back().opaque != opaque ||
        bounds.Within(batches.back().clip) != bounds.Within(clip)) {
        batches.push_back({texture, opaque, clip});
    }
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    for (std::uint32_t corner = 2; corner < corners.size(); ++corner) {
        indices.insert(indices.end(), {first, first + corner - 1, first + corner});
        batches.back().indexCount += 3;
    }
}

}  // namespace tolvane::engine
