#pragma once

#include <span>
#include <vector>

#include "engine/base/Vec2.h"

namespace tolvane::engine {

/// A band along a line in the ground plane: a path, a river, a ridge. With one point it is a disc.
class Course {
public:
    struct Nearest {
        float distance = kInfinity;  ///< From the band's edge; negative inside.
        float along = 0.0f;          ///< From the first point.
        float across = 0.0f;         ///< From the middle; positive on the right.
    };

    struct Station {
        Vec2 position;
        Vec2 heading{0.0f, 1.0f};
    };

    /// It passes through every point, in a smooth curve or in straight stretches. There has to be one.
    Course(std::span<const Vec2> through, float width, bool curved = true);

    Nearest Find(Vec2 point) const;
    /// Like Find, but quick to give up on a point farther than `reach` from the edge, for which it answers
    /// `reach` alone.
    Nearest FindWithin(Vec2 point, float reach) const;
    float DistanceWithin(Vec2 point, float reach) const { return FindWithin(point, reach).distance; }
    /// For many points at once: lowers each of `distances` to its point's distance from the edge where that
    /// is less and within `reach`. The points lie along a row of one `y`, in order of `x`.
    void Lower(std::span<const Vec2> row, float reach, std::span<float> distances) const;
    Station At(float along) const;
    float Length() const { return distances.back(); }

private:
    void Consider(std::size_t stretch, Vec2 point, Nearest& nearest) const;

    std::vector<Vec2> points;
    std::vector<float> distances;  ///< Of each point from the first.
    float halfWidth;
    Vec2 least, most;  ///< The corners of the box around the points.
};

/// How far a point is from the edge of the nearest course, but no more than `reach`.
float DistanceToCourses(std::span<const Course> courses, Vec2 point, float reach);

}  // namespace tolvane::engine
