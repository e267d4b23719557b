#pragma once

#include "engine/navigation/detour/Floor.h"
#include "engine/physics/Volume.h"

namespace tolvane::engine {

/// What can be walked on in the scene as it stands: dry ground, the tops of boxes on the layer "Ground", and
/// NavFloors.
std::vector<Floor::Triangle> GatherFloor();

/// What bars the way for good: solid colliders on the layer "Obstacles" that belong to nothing that can move
/// or that has a NavObstacle to switch.
std::vector<Volume> GatherWalls();

}  // namespace tolvane::engine
