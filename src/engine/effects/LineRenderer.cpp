/*
 * Rebuilds its ribbon at each Draw, as a ring if there is a radius and along the points otherwise.
 * Tracing has to come before Dress, which measures the positions and sets widths, colours and
 * texture places from them. Dress uses u twice: first for the length so far, then for the final
 * texture coordinate.
 */
#include "engine/effects/LineRenderer.h"

namespace tolvane::engine {
namespace {

constexpr int kRingSides = 48;
/// Long stretches are cut up, so that a gradient shows between points that are far apart.
constexpr float kLongestStretch = 2.0f;
constexpr int kMostCuts = 32;

const RegisterComponents<LineRenderer> registered;

}  // namespace

void LineRenderer::Describe(Fields& fields) {
    fields.Optional("points", points);
    fields.Optional("radius", radius);
    fields.Optional("width", widths);
    fields.Optional("color", gradient);
    fields.Optional("facing", facing);
    fields.Optional("texture", texture);
    fields.Optional("tile", tile);
    fields.Check(tile > 0.0f, "tile is more than 0");
    fields.Optional("scroll", scroll);
    fields.Optional("blend", blend);
    fields.Optional("onTop", onTop);
}

void LineRenderer::Draw(DrawList& list) {
    ribbon.points.clear();
    if (radius > 0.0f) {
        TraceRing();
    } else {
        TracePoints();
    }
    Dress();
    const auto travelled = static_cast<float>(std::fmod(Clock::RealNow() * scroll, 1.0));
    ribbon.Draw(list, radius > 0.0f ? Ribbon::Facing::Ground : facing,
                {.blend = blend, .texture = texture, .offset = {-travelled, 0.0f}, .onTop = onTop});
}

void LineRenderer::TraceRing() {
    for (int side = 0; side <= kRingSides; ++side) {
        // The remainder makes the last point the very same as the first, so rounding leaves no gap
        // in the ring.
        const float angle = 2.0f * kPi * static_cast<float>(side % kRingSides) / kRingSides;
        ribbon.points.push_back(
            {transform->TransformPoint(Vec3{std::sin(angle), 0.0f, std::cos(angle)} * radius)});
    }
}

void LineRenderer::TracePoints() {
    for (int i = 0; i < points.Count(); ++i) {
        // The first point is its own predecessor. Its distance of 0 is raised to 1 cut, which adds
        // it just once.
        const Vec3 from = points[std::max(i - 1, 0)];
        // A stretch of 5 units gets 3 cuts. Beyond 64 units the cap holds, and the pieces grow
        // longer than 2.
        const int cuts = std::clamp(CeilToInt(Distance(from, points[i]) / kLongestStretch), 1, kMostCuts);
        for (int cut = 1; cut <= cuts; ++cut) {
            ribbon.points.push_back(
                {Lerp(from, points[i], static_cast<float>(cut) / static_cast<float>(cuts))});
        }
    }
}

void LineRenderer::Dress() {
    float length = 0.0f;
    for (std::size_t i = 1; i < ribbon.points.size(); ++i) {
        length += Distance(ribbon.points[i - 1].position, ribbon.points[i].position);
        ribbon.points[i].u = length;
    }
    // A ring takes whole repeats, to hide its seam. A line's are counted from its end, which stays put while
    // whoever it guides walks along it.
    const float repeats = radius > 0.0f ? std::max(std::round(length / tile), 1.0f) : length / tile;
    for (Ribbon::Point& point : ribbon.points) {
        // Has to be worked out before u is overwritten below, while that is still a length.
        const float share = InverseLerp(0.0f, length, point.u);
        point.width = Lerp(widths.x, widths.y, share);
        point.color = gradient.At(share);
        // Runs up to 0 at the end: a line of 6 units with a tile of 2 goes from -3 to 0.
        point.u = (share - 1.0f) * repeats;
    }
}

}  // namespace tolvane::engine
