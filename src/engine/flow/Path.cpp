/*
 * Measures a path once, at its drawing points, and uses those lengths to turn a share of the
 * distance into a position that Evaluate understands.
 */
#include "engine/flow/Path.h"

namespace tolvane::engine {

Path::Path(List<Vec3> waypoints, PathType type, int resolution)
    : waypoints(std::move(waypoints)),
      type(type),
      steps(type == PathType::Linear ? 1 : std::max(resolution, 1)) {
    // Needs at least one waypoint. The parameter of the same name has been moved from, hence the
    // explicit member.
    points.push_back(this->waypoints[0]);
    lengths.push_back(0.0f);
    for (int i = 1; i <= (this->waypoints.Count() - 1) * steps; ++i) {
        const Vec3 point = Evaluate(static_cast<float>(i) / static_cast<float>(steps));
        lengths.push_back(lengths.back() + Distance(points.back(), point));
        points.push_back(point);
    }
}

Vec3 Path::At(float fraction) const {
    const float length = Clamp01(fraction) * Length();
    // Finds the first drawing point farther along than the length. The first entry is 0, so there
    // is one before it to read.
    const auto next = std::ranges::upper_bound(lengths, length);
    if (next == lengths.end()) {
        return waypoints.back();
    }
    const auto point = static_cast<float>(next - lengths.begin() - 1);
    // With 10 steps, halfway from drawing point 14 to 15 becomes position 1.45. Between drawing
    // points the speed is only nearly constant.
    return Evaluate((point + InverseLerp(next[-1], *next, length)) / static_cast<float>(steps));
}

Vec3 Path::Evaluate(float position) const {
    const int last = waypoints.Count() - 1;
    const int stretch = FloorToInt(position);
    if (stretch >= last) {
        return waypoints.back();
    }
    const float t = position - static_cast<float>(stretch);
    const Vec3 from = waypoints[stretch];
    const Vec3 to = waypoints[stretch + 1];
    if (type == PathType::Linear) {
        return Lerp(from, to, t);
    }
    // Past its ends the curve is taken to go straight on.
    const Vec3 before = stretch > 0 ? waypoints[stretch - 1] : from * 2.0f - to;
    const Vec3 after = stretch + 1 < last ? waypoints[stretch + 2] : to * 2.0f - from;
    // Catmull-Rom coefficients, doubled until the final t / 2. The curve passes through from at 0
    // and to at 1.
    const Vec3 square = before * 2.0f - from * 5.0f + to * 4.0f - after;
    const Vec3 cube = (from - to) * 3.0f + after - before;
    return from + ((to - before) + (square + cube * t) * t) * (t / 2.0f);
}

}  // namespace tolvane::engine
