#pragma once

#include <vector>

#include "engine/base/List.h"
#include "engine/base/Vec3.h"

namespace tolvane::engine {

enum class PathType { Linear, CatmullRom };

/// A line or curve through waypoints that is travelled at constant speed.
class Path {
public:
    /// `resolution` is the number of drawing points for each stretch between two waypoints of a curve.
    Path(List<Vec3> waypoints, PathType type, int resolution = 10);

    float Length() const { return lengths.back(); }
    /// The point that lies `fraction` of the length along.
    Vec3 At(float fraction) const;
    /// The first waypoint, then `resolution` points for each stretch, the last of which is its waypoint.
    const List<Vec3>& DrawPoints() const { return points; }

private:
    /// `position` counts stretches: 1.5 lies between the second waypoint and the third.
    Vec3 Evaluate(float position) const;

    List<Vec3> waypoints;
    PathType type;
    int steps;  ///< Drawing points for each stretch.
    List<Vec3> points;
    std::vector<float> lengths;  ///< From the start to each drawing point.
};

}  // namespace tolvane::engine
