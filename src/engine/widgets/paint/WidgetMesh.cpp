#include "engine/widgets/paint/WidgetMesh.h"

namespace tolvane::engine {

namespace {

/// How many later batches a polygon may pass to join an earlier one of its kind.
constexpr std::size_t kBatchesPassed = 24;

bool Overlap(const Rect& one, const Rect& other) {
    return !one.Within(other).IsEmpty();
}

Rect Joined(const Rect& one, const Rect& other) {
    return one.Including(other.min).Including(other.max);
}

float AreaOf(const Rect& area) {
    return area.Size().x * area.Size().y;
}

}  // namespace

void WidgetMesh::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    polygons.clear();
}

void WidgetMesh::AddPolygon(std::span<const WidgetVertex> corners, Fill fill, const GpuTexture* texture,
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
    const bool opaque = fill == Fill::plain && std::ranges::all_of(corners, isOpaque);
    const Rect shown = bounds.Within(clip);
    const std::size_t batch = BatchFor(
        {.fill = fill, .texture = fill == Fill::texture ? texture : nullptr, .opaque = opaque, .clip = clip},
        bounds, shown);
    batches[batch].Include(shown);
    polygons.push_back({static_cast<std::uint32_t>(batch), static_cast<std::uint32_t>(vertices.size()),
                        static_cast<std::uint32_t>(corners.size())});
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    batches[batch].indexCount += 3 * static_cast<int>(corners.size() - 2);
}

std::size_t WidgetMesh::BatchFor(const Batch& wanted, const Rect& bounds, const Rect& shown) {
    // A polygon joins the latest batch of its kind that cuts it alike, as long as nothing drawn after that
    // batch lies under it: drawn earlier, it still comes out the same.
    const auto isLike = [&](const Batch& batch) {
        return batch.fill == wanted.fill && batch.texture == wanted.texture &&
               batch.opaque == wanted.opaque && bounds.Within(batch.clip) == shown;
    };
    for (std::size_t passed = 0; passed < std::min(batches.size(), kBatchesPassed); ++passed) {
        const Batch& batch = batches[batches.size() - 1 - passed];
        if (isLike(batch)) {
            return batches.size() - 1 - passed;
        }
        if (batch.Covers(shown)) {
            break;
        }
    }
    // The shader of a texture draws shapes too, so a shape that must follow one goes in with it.
    if (wanted.fill == Fill::shape && !batches.empty() && batches.back().fill == Fill::texture &&
        bounds.Within(batches.back().clip) == shown) {
        return batches.size() - 1;
    }
    batches.push_back(wanted);
    return batches.size() - 1;
}

bool WidgetMesh::Batch::Covers(const Rect& area) const {
    return std::ranges::any_of(std::span(areas).first(areaCount),
                               [&area](const Rect& each) { return Overlap(each, area); });
}

void WidgetMesh::Batch::Include(const Rect& area) {
    if (areaCount < kMostAreas) {
        areas[areaCount++] = area;
        return;
    }
    // Full: the box that grows least takes it in.
    const auto growth = [&area](const Rect& each) { return AreaOf(Joined(each, area)) - AreaOf(each); };
    Rect& least = *std::ranges::min_element(areas, {}, growth);
    least = Joined(least, area);
}

void WidgetMesh::Close() {
    nextIndex.clear();
    std::uint32_t start = 0;
    for (const Batch& batch : batches) {
        nextIndex.push_back(start);
        start += static_cast<std::uint32_t>(batch.indexCount);
    }
    indices.resize(start);
    for (const auto& [batch, first, corners] : polygons) {
        std::uint32_t& next = nextIndex[batch];
        for (std::uint32_t corner = 2; corner < corners; ++corner) {
            indices[next++] = first;
            indices[next++] = first + corner - 1;
            indices[next++] = first + corner;
        }
    }
}

}  // namespace tolvane::engine
