#pragma once

#include <chrono>

#include "engine/base/List.h"
#include "engine/base/Ref.h"
#include "engine/navigation/detour/TiledMesh.h"

namespace tolvane::engine {

class NavAgent;
class NavObstacle;
class NavSurface;

/// The system behind navigation: the scene's meshes, the obstacles in them and the agents on them.
class Navigation final : public Object {
public:
    struct Area {
        std::string_view name;
        int mask;
        Clearance clearance;
    };

    /// Each has a mesh of its own, and lies within the one before.
    static constexpr std::array kAreas{Area{"Humanoid", 1, {.radius = 0.5f, .cellSize = 0.25f}},
                                       Area{"Tank", 2, {.radius = 2.0f, .cellSize = 0.5f}}};
    static constexpr int kAgentArea = kAreas[0].mask;
    /// How far from the mesh an agent or the end of a path may be and still be put on it.
    static constexpr float kSnapDistance = 5.0f;

    static Navigation& Current();
    Navigation();

    /// The mesh that covers these areas, baked and up to date; null if there is none.
    const TiledMesh* Mesh(int areas);
    /// Changes with the agents' mesh.
    int MeshVersion() const { return meshVersion; }

    void Add(NavSurface& added);
    void Remove(NavSurface& removed);
    void Add(NavObstacle& obstacle) { obstacles.push_back(&obstacle); }
    void Remove(NavObstacle& obstacle);
    void NoteObstacleMoved() { obstaclesMoved = true; }
    void Add(NavAgent& agent) { agents.push_back(&agent); }
    void Remove(NavAgent& agent) { agents.Remove(&agent); }

    std::chrono::nanoseconds timeSpent{};

private:
    void MoveAgents();
    void FollowObstacles();
    void Invalidate(const std::optional<Volume>& hole);
    void Refresh(TiledMesh& mesh);
    void DropMeshes();

    Ref<NavSurface> surface;
    std::optional<Floor> floor;
    std::vector<Volume> walls;
    std::array<std::optional<TiledMesh>, kAreas.size()> meshes;
    int meshVersion = 0;
    List<NavObstacle*> obstacles;
    bool obstaclesMoved = false;
    std::vector<Volume> holes;
    List<NavAgent*> agents;
};

}  // namespace tolvane::engine
