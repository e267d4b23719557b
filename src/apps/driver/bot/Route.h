#pragma once

#include "game/Game.h"

namespace tolvane {

Vec3 FighterPosition();
/// In the ground plane.
float DistanceFromFighter(Vec3 point);
bool IsWalkable(Vec3 point);

/// The fighter's way to a place, or to as near it as he can get.
class Route {
public:
    explicit Route(Vec3 goal);

    /// Which way to walk now; zero at the end.
    Vec3 Heading() const;
    float Length() const;
    Vec3 End() const { return corners.back(); }
    /// How far from the goal it ends.
    float Shortfall() const { return (goal - End()).Flat().Length(); }

private:
    Vec3 goal;
    List<Vec3> corners;
};

}  // namespace tolvane
