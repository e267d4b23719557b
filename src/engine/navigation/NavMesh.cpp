/*
 * Answers questions about the mesh by passing them to the current Navigation. Its Mesh call bakes
 * or refreshes what is out of date first, so a plain query can cost a bake, and that time is
 * counted too. No mesh and no point in reach give the same answer.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/base/Strings.h"
#include "engine/navigation/detour/Navigation.h"
#include "engine/physics/TimeSpent.h"

namespace tolvane::engine {

int NavMesh::Area(std::string_view name) {
    const auto found = std::ranges::find(Navigation::kAreas, name, &Navigation::Area::name);
    if (found == Navigation::kAreas.end()) {
        throw std::logic_error(Concat("there is no navigation area '", name, "'"));
    }
    return found->mask;
}

std::optional<Vec3> NavMesh::Sample(Vec3 point, float maxDistance, int areas) {
    Navigation& navigation = Navigation::Current();
    const TimeSpent timed(navigation.timeSpent);
    const TiledMesh* mesh = navigation.Mesh(areas);
    const std::optional<MeshPoint> found = mesh ? mesh->Nearest(point, maxDistance) : std::nullopt;
    return found ? std::optional(found->position) : std::nullopt;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, int areas, List<Vec3>& corners, IfBlocked ifBlocked) {
    Navigation& navigation = Navigation::Current();
    const TimeSpent timed(navigation.timeSpent);
    if (const TiledMesh* mesh = navigation.Mesh(areas)) {
        const std::optional<MeshPoint> start = mesh->Nearest(from, Navigation::kSnapDistance);
        const std::optional<MeshPoint> end = mesh->Nearest(to, Navigation::kSnapDistance);
        // An end farther than kSnapDistance from the mesh fails even with GetNear. FindPath has to
        // run in both cases, since it fills the corners; GetNear only turns its false into true.
        if (start && end && (mesh->FindPath(*start, *end, corners) || ifBlocked == IfBlocked::GetNear)) {
            return true;
        }
    }
    corners.clear();
    return false;
}

std::chrono::nanoseconds NavMesh::TimeInDetour() {
    return Navigation::Current().timeSpent;
}

}  // namespace tolvane::engine
