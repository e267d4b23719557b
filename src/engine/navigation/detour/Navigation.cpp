/*
 * Keeps one mesh for each area and bakes it only when somebody asks through Mesh. Floor and walls
 * are gathered once for all areas and kept until the surface changes, while obstacles are followed
 * on each request and spoil only the parts of the meshes they touch. Once in each navigation phase
 * the agents are moved over the first area's mesh.
 */
#include "engine/navigation/detour/Navigation.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/navigation/detour/LevelGeometry.h"
#include "engine/physics/TimeSpent.h"
#include "engine/scene/Runtime.h"

namespace tolvane::engine {
namespace {

/// An obstacle that sways or shakes by less than this keeps the hole it has.
constexpr float kObstacleSlack = 0.4f;

bool IsNearlyAt(const Volume& a, const Volume& b) {
    for (int corner = 0; corner < Volume::kCornerCount; ++corner) {
        // The comparison is with the volume last carved, so slow drift adds up: after two moves of
        // 0.3 the distance is 0.6 and the hole is cut anew.
        if (Distance(a.Corner(corner), b.Corner(corner)) + std::abs(a.radius - b.radius) > kObstacleSlack) {
            return false;
        }
    }
    return true;
}

}  // namespace

Navigation& Navigation::Current() {
    return Runtime::Use<Navigation>();
}

Navigation::Navigation() {
    Runtime::On(Phase::Navigation).Subscribe(this, [this] { MoveAgents(); });
}

const TiledMesh* Navigation::Mesh(int areas) {
    // The first area that shares a bit wins: -1 and 3 both give "Humanoid", 2 gives "Tank".
    const auto area =
        std::ranges::find_if(kAreas, [areas](const Area& each) { return (each.mask & areas) != 0; });
    if (!surface || area == kAreas.end()) {
        return nullptr;
    }
    // The floor also marks whether the scene has been gathered; the walls are renewed only
    // together with it.
    if (!floor) {
        floor.emplace(GatherFloor(), surface->Limits());
        walls = GatherWalls();
    }
    std::optional<TiledMesh>& mesh = meshes.at(area - kAreas.begin());
    if (!mesh) {
        mesh.emplace(*floor, area->clearance);
    }
    // Has to come before the check for staleness, since this is what makes a mesh stale when an
    // obstacle has moved.
    FollowObstacles();
    if (mesh->IsStale()) {
        Refresh(*mesh);
        meshVersion += area->mask == kAgentArea ? 1 : 0;
    }
    return &*mesh;
}

void Navigation::Add(NavSurface& added) {
    DropMeshes();
    surface = &added;
}

void Navigation::Remove(NavSurface& removed) {
    // A surface that has already been replaced must not take down the meshes of its successor.
    if (surface.Get() == &removed) {
        DropMeshes();
        surface = nullptr;
    }
}

void Navigation::Remove(NavObstacle& obstacle) {
    // The ground under the hole has to be baked again, now without the obstacle.
    Invalidate(std::exchange(obstacle.carved, std::nullopt));
    obstacles.Remove(&obstacle);
}

void Navigation::MoveAgents() {
    const TimeSpent timed(timeSpent);
    const TiledMesh* mesh = Mesh(kAgentArea);
    // All agents get their footing before the first one moves, because each is handed the whole
    // crowd. This happens even without a mesh or while time stands still.
    for (NavAgent* agent : agents) {
        agent->FindFootingOn(mesh);
    }
    if (mesh && Clock::Delta() > 0.0f) {
        for (NavAgent* agent : agents) {
            Faults::Guard(agent->Id(), [&] { agent->Move(*mesh, agents); });
        }
    }
}

void Navigation::FollowObstacles() {
    if (!std::exchange(obstaclesMoved, false)) {
        return;
    }
    for (NavObstacle* obstacle : obstacles) {
        if (!std::exchange(obstacle->moved, false)) {
            continue;
        }
        const Volume now = obstacle->WorldVolume();
        if (!obstacle->carved || !IsNearlyAt(*obstacle->carved, now)) {
            // Both places are spoiled: the old one to close its hole, the new one to open it. An
            // obstacle carved for the first time has no old one.
            Invalidate(std::exchange(obstacle->carved, now));
            Invalidate(now);
        }
    }
}

void Navigation::Invalidate(const std::optional<Volume>& hole) {
    for (std::optional<TiledMesh>& mesh : meshes) {
        if (mesh && hole) {
            mesh->Invalidate(hole->WorldBounds());
        }
    }
}

void Navigation::Refresh(TiledMesh& mesh) {
    holes = walls;
    for (const NavObstacle* obstacle : obstacles) {
        holes.push_back(obstacle->carved.value());
    }
    mesh.Refresh(holes);
}

void Navigation::DropMeshes() {
    for (std::optional<TiledMesh>& mesh : meshes) {
        mesh.reset();
    }
    floor.reset();
    ++meshVersion;
}

}  // namespace tolvane::engine
