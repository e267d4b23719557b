#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "engine/base/List.h"
#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// Questions about where one can walk or drive, with the obstacles as they stand now. In a scene without a
/// NavSurface every answer is none.
class NavMesh {
public:
    static constexpr int kAllAreas = -1;

    /// What to answer when there is no way to the destination.
    enum class IfBlocked { Fail, GetNear };

    /// The mask of "Humanoid", or of "Tank", which is the part of it with room for a tank.
    /// Any other name is a fault.
    static int Area(std::string_view name);

    /// The nearest point of the mesh within `maxDistance`.
    static std::optional<Vec3> Sample(Vec3 point, float maxDistance, int areas = kAllAreas);

    /// Fills `corners` with the way between the mesh's points nearest to `from` and `to`, both included.
    /// Without a way it empties them and answers false.
    static bool CalculatePath(Vec3 from, Vec3 to, int areas, List<Vec3>& corners,
                              IfBlocked ifBlocked = IfBlocked::Fail);

    /// The wall time of baking, searching and moving agents since the runtime began, for benchmarks.
    static std::chrono::nanoseconds TimeInDetour();
};

}  // namespace tolvane::engine
