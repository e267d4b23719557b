#include "engine/effects/Ribbon.h"

namespace tolvane::engine {
namespace {

/// A corner is widened to keep the band's width through it, but by no more than the inverse of this.
constexpr float kSharpestMitre = 0.5f;

}  // namespace

void Ribbon::Draw(DrawList& list, Facing facing, const Material& material) {
    const auto repeats = std::ranges::unique(
        points, [](Vec3 a, Vec3 b) { return Distance(a, b) < kShortestVector; }, &Point::position);
    points.erase(repeats.begin(), repeats.end());
    if (points.size() < 2) {
        return;
    }
    corners.clear();
    Vertex lastLow;
    Vertex lastHigh;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& point = points[i];
        const Vec3 normal = facing == Facing::Ground ? kUp : list.GetView().position - point.position;
        const Vec3 side = Side(i, normal) * (point.width / 2.0f);
        const Vertex low{.position = point.position - side, .color = point.color, .uv = {point.u, 0.0f}};
        const Vertex high{.position = point.position + side, .color = point.color, .uv = {point.u, 1.0f}};
        if (i > 0) {
            corners.insert(corners.end(), {lastLow, lastHigh, high, lastLow, high, low});
        }
        lastLow = low;
        lastHigh = high;
    }
    list.AddTriangles(corners, material);
}

Vec3 Ribbon::Side(std::size_t index, Vec3 normal) const {
    const std::size_t lastStretch = points.size() - 2;
    const bool joined = points.front().position == points.back().position;
    const auto across = [&](std::size_t stretch) {
        return Cross(points[stretch + 1].position - points[stretch].position, normal).Normalized();
    };
    const Vec3 before = across(index > 0 ? index - 1 : (joined ? lastStretch : 0));
    const Vec3 after = across(index <= lastStretch ? index : (joined ? 0 : lastStretch));
    const Vec3 mitre = (before + after).Normalized();
    return mitre / std::max(Dot(mitre, after), kSharpestMitre);
}

}  // namespace tolvane::engine
