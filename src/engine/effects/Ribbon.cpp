/*
 * Turns a list of points into a flat band of triangles, two for each stretch between neighbouring
 * points. Draw first thins out the points, then asks Across or Mitre for the sideways direction at
 * both ends of a stretch.
 */
#include "engine/effects/Ribbon.h"

namespace tolvane::engine {
namespace {

/// A corner is widened to keep the band's width through it, but by no more than the inverse of this.
constexpr float kSharpestMitre = 0.5f;

}  // namespace

void Ribbon::Draw(DrawList& list, Facing facing, const Material& material) {
    // Neighbours that nearly coincide give no usable direction for the cross product in Across.
    // They are erased from the public list itself, so the caller's points change.
    const auto repeats = std::ranges::unique(
        points, [](Vec3 a, Vec3 b) { return Distance(a, b) < kShortestVector; }, &Point::position);
    points.erase(repeats.begin(), repeats.end());
    if (points.size() < 2) {
        return;
    }
    corners.clear();
    for (std::size_t stretch = 0; stretch + 1 < points.size(); ++stretch) {
        const auto edges = [&](std::size_t index) {
            const Point& point = points[index];
            const Vec3 normal = facing == Facing::Ground ? kUp : list.GetView().position - point.position;
            // A mitre would shear a texture's arrows and dashes, so those stretches end square.
            const Vec3 way = material.texture ? Across(stretch, normal) : Mitre(index, normal);
            const Vec3 side = way * (point.width / 2.0f);
            return std::pair(
                Vertex{.position = point.position - side, .color = point.color, .uv = {point.u, 0.0f}},
                Vertex{.position = point.position + side, .color = point.color, .uv = {point.u, 1.0f}});
        };
        const auto [startLow, startHigh] = edges(stretch);
        const auto [endLow, endHigh] = edges(stretch + 1);
        corners.insert(corners.end(), {startLow, startHigh, endHigh, startLow, endHigh, endLow});
    }
    list.AddTriangles(corners, material);
}

Vec3 Ribbon::Across(std::size_t stretch, Vec3 normal) const {
    return Cross(points[stretch + 1].position - points[stretch].position, normal).Normalized();
}

Vec3 Ribbon::Mitre(std::size_t index, Vec3 normal) const {
    // Relies on Draw having made sure of two points; with fewer, this would wrap around.
    const std::size_t lastStretch = points.size() - 2;
    const bool joined = points.front().position == points.back().position;
    // An open end has one stretch and uses it for both sides, which leaves it square. A closed
    // ribbon takes the stretch from its other end instead.
    const Vec3 before = Across(index > 0 ? index - 1 : (joined ? lastStretch : 0), normal);
    const Vec3 after = Across(index <= lastStretch ? index : (joined ? 0 : lastStretch), normal);
    const Vec3 mitre = (before + after).Normalized();
    // At a right-angled turn the dot product is about 0.71, so the side grows to 1.41. Beyond a
    // turn of 120 degrees it falls below 0.5 and the growth stays at 2.
    return mitre / std::max(Dot(mitre, after), kSharpestMitre);
}

}  // namespace tolvane::engine
