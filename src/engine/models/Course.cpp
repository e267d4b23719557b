/*
 * Turns a few given points into a line of short straight stretches and answers how far a point is
 * from the band around it. The constructor lays down the points, the running distance to each and
 * the box around them, and the queries read these without changing them. Consider measures one
 * stretch and keeps the better answer; Find, FindWithin and Lower differ only in which stretches
 * they hand to it.
 */
#include "engine/models/Course.h"

#include <algorithm>

namespace tolvane::engine {

namespace {

constexpr float kCurveStep = 2.0f;  ///< About how long a straight stretch of a curve is.

/// The way a curve leaves point `i`, scaled to a stretch of `length` so that uneven spacing makes no loops.
Vec2 Tangent(std::span<const Vec2> points, std::size_t i, float length) {
    // The direction runs from the point before to the point after. At either end the index is held
    // in range, so there it runs along the only neighbouring stretch.
    return (points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]).Normalized() * length;
}

void AddCurve(std::vector<Vec2>& curve, std::span<const Vec2> points, std::size_t i) {
    const float length = Distance(points[i], points[i + 1]);
    const Vec2 leaving = Tangent(points, i, length);
    const Vec2 arriving = Tangent(points, i + 1, length);
    const int steps = CeilToInt(length / kCurveStep);
    // The two end points are left out, since the constructor adds them itself. A length of 7 gives
    // 4 steps and so 3 points in between.
    for (int step = 1; step < steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        // A cubic Hermite curve: the first term eases from one point to the next, and the second
        // bends it to leave and arrive along the tangents. The second is zero at t = 0 and t = 1,
        // so the curve meets the given points.
        curve.push_back(Lerp(points[i], points[i + 1], t * t * (3 - 2 * t)) +
                        (leaving * (1 - t) - arriving * t) * (t * (1 - t)));
    }
}

}  // namespace

Course::Course(std::span<const Vec2> through, float width, bool curved) : halfWidth(width / 2) {
    for (std::size_t i = 0; i < through.size(); ++i) {
        points.push_back(through[i]);
        if (curved && i + 1 < through.size()) {
            AddCurve(points, through, i);
        }
    }
    if (points.size() < 2) {
        // A lone point is doubled, so that there is one stretch, of no length, for the loops
        // below. With no points at all, at() throws.
        points.push_back(points.at(0));
    }
    distances.push_back(0.0f);
    least = most = points.front();
    for (std::size_t i = 1; i < points.size(); ++i) {
        least = {std::min(least.x, points[i].x), std::min(least.y, points[i].y)};
        most = {std::max(most.x, points[i].x), std::max(most.y, points[i].y)};
        distances.push_back(distances.back() + Distance(points[i - 1], points[i]));
    }
}

Course::Nearest Course::Find(Vec2 point) const {
    Nearest nearest;
    for (std::size_t stretch = 0; stretch + 1 < points.size(); ++stretch) {
        Consider(stretch, point, nearest);
    }
    return nearest;
}

Course::Nearest Course::FindWithin(Vec2 point, float reach) const {
    // The largest of the four is how far the point lies outside the box along one axis, which is
    // never more than its true distance from the line.
    if (std::max({least.x - point.x, point.x - most.x, least.y - point.y, point.y - most.y}) >
        halfWidth + reach) {
        return {.distance = reach};
    }
    Nearest nearest{.distance = reach};
    for (std::size_t stretch = 0; stretch + 1 < points.size(); ++stretch) {
        // The line cannot come within reach sooner than by heading straight for the point.
        const float clearUntil = distances[stretch] + Distance(point, points[stretch]) - halfWidth - reach;
        // With a stretch starting at 10, a point 50 away from there, a half width of 2 and a reach
        // of 3, nothing before 55 along the line can matter, so stretches that end sooner are
        // skipped. The last stretch is still considered, which does no harm.
        while (stretch + 2 < points.size() && distances[stretch + 1] < clearUntil) {
            ++stretch;
        }
        Consider(stretch, point, nearest);
    }
    return nearest;
}

void Course::Lower(std::span<const Vec2> row, float reach, std::span<float> distances) const {
    if (row.empty()) {
        return;
    }
    const float margin = halfWidth + reach;
    const float y = row.front().y;
    // Only the points beside a stretch can come within reach of it.
    for (std::size_t stretch = 0; stretch + 1 < points.size(); ++stretch) {
        const Vec2 from = points[stretch];
        const Vec2 to = points[stretch + 1];
        if (y < std::min(from.y, to.y) - margin || y > std::max(from.y, to.y) + margin) {
            continue;
        }
        const auto byX = [](Vec2 point, float x) { return point.x < x; };
        const auto first = std::lower_bound(row.begin(), row.end(), std::min(from.x, to.x) - margin, byX);
        for (auto point = first; point != row.end() && point->x <= std::max(from.x, to.x) + margin; ++point) {
            float& distance = distances[point - row.begin()];
            // Starting from the distance already held means that Consider can only lower it.
            Nearest nearest{.distance = distance};
            Consider(stretch, *point, nearest);
            distance = nearest.distance;
        }
    }
}

Course::Station Course::At(float along) const {
    // Leaving the first and last distances out of the search keeps end between 1 and the last
    // index. With distances 0, 3 and 7, along 2 gives the first stretch, and 3 or 9 the second.
    const auto end = std::upper_bound(distances.begin() + 1, distances.end() - 1, along) - distances.begin();
    const Vec2 from = points[end - 1];
    const Vec2 to = points[end];
    return {Lerp(from, to, InverseLerp(distances[end - 1], distances[end], along)), (to - from).Normalized()};
}

void Course::Consider(std::size_t stretch, Vec2 point, Nearest& nearest) const {
    const Vec2 way = points[stretch + 1] - points[stretch];
    const Vec2 offset = point - points[stretch];
    const float t = InverseLerp(0.0f, way.SqrLength(), Dot(offset, way));
    const float gap = Distance(offset, way * t);
    // Being strict, this leaves a tie to the stretch considered first.
    if (gap - halfWidth < nearest.distance) {
        nearest = {gap - halfWidth, Lerp(distances[stretch], distances[stretch + 1], t),
                   std::copysign(gap, offset.x * way.y - offset.y * way.x)};
    }
}

float DistanceToCourses(std::span<const Course> courses, Vec2 point, float reach) {
    for (const Course& course : courses) {
        // The least distance so far narrows the next search. Inside a band it is negative and 0 is
        // passed instead; the outer min then keeps a -1 when the next course answers 0.
        reach = std::min(reach, course.DistanceWithin(point, std::max(reach, 0.0f)));
    }
    return reach;
}

}  // namespace tolvane::engine
