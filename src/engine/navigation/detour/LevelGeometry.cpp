/*
 * Reads the scene once for a bake and splits it into triangles to walk on and volumes that bar the
 * way. Floor comes from ground, boxes and NavFloors; walls come from solid colliders that are not
 * expected to change. Slopes and limits are not looked at here, as Floor filters by them
 * afterwards.
 */
#include "engine/navigation/detour/LevelGeometry.h"

#include "engine/models/Ground.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavFloor.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/scene/World.h"

namespace tolvane::engine {
namespace {

bool IsSolidOn(const Collider& collider, std::string_view layer) {
    return collider.IsEnabled() && !collider.IsTrigger() &&
           collider.entity->GetLayer() == Layer::Named(layer);
}

// Hidden children are searched as well, because an obstacle that is switched off now may be
// switched on after the walls have been gathered. A wall baked for it could not be opened again
// without dropping the meshes.
bool CanChange(const Entity& entity) {
    return entity.GetInParent<NavObstacle>() || entity.GetInChildren<NavObstacle>(Hidden::Include) ||
           entity.GetInParent<NavAgent>() || entity.GetInParent<Body>();
}

void AddTop(const Volume& box, std::vector<Floor::Triangle>& triangles) {
    const auto corner = [&](float x, float z) {
        // The top is the box's own +y face, so it tilts with the rotation. With a half height of
        // 0, as NavFloor gives, it is the rectangle through the center.
        return box.center + box.rotation * Scale(box.halfSize, {x, 1, z});
    };
    triangles.push_back({corner(-1, -1), corner(-1, 1), corner(1, 1)});
    triangles.push_back({corner(-1, -1), corner(1, 1), corner(1, -1)});
}

void AddDryLand(const Ground& ground, std::vector<Floor::Triangle>& triangles) {
    const HeightGrid& grid = ground.Heights();
    // Rows and columns count corners, not cells: 5 by 5 corners make 4 by 4 cells, and a single
    // row makes none.
    for (int row = 0; row + 1 < grid.rows; ++row) {
        for (int column = 0; column + 1 < grid.columns; ++column) {
            const auto corner = [&](int index) {
                const HeightGrid::Corner step = HeightGrid::kCellTriangles[index];
                return grid.Point(column + step.column, row + step.row);
            };
            // The six entries of kCellTriangles are two triangles, starting at 0 and 3.
            for (const int first : {0, 3}) {
                const Floor::Triangle triangle{corner(first), corner(first + 1), corner(first + 2)};
                // Water is tested at the middle of the triangle alone, so a triangle across the
                // shore is kept or dropped whole.
                if (!ground.IsWater((triangle[0] + triangle[1] + triangle[2]) / 3)) {
                    triangles.push_back(triangle);
                }
            }
        }
    }
}

}  // namespace

std::vector<Floor::Triangle> GatherFloor() {
    std::vector<Floor::Triangle> triangles;
    for (const Ref<GroundCollider>& collider : World::FindAll<GroundCollider>()) {
        AddDryLand(*collider->entity->Get<Ground>(), triangles);
    }
    for (const Ref<BoxCollider>& box : World::FindAll<BoxCollider>()) {
        if (IsSolidOn(*box, "Ground")) {
            AddTop(box->WorldVolume(), triangles);
        }
    }
    for (const Ref<NavFloor>& floor : World::FindAll<NavFloor>()) {
        AddTop(floor->WorldVolume(), triangles);
    }
    return triangles;
}

std::vector<Volume> GatherWalls() {
    std::vector<Volume> walls;
    for (const Ref<Collider>& collider : World::FindAll<Collider>()) {
        if (IsSolidOn(*collider, "Obstacles") && !CanChange(*collider->entity)) {
            walls.push_back(collider->WorldVolume());
        }
    }
    return walls;
}

}  // namespace tolvane::engine
