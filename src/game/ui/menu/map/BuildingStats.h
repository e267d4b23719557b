#pragma once

#include <span>
#include <string>

namespace tolvane {

struct BuildingSO;

/// The lines of an object's card. `placed` counts the units, mines and other buildings of the base.
std::string BuildingStats(const BuildingSO& so, std::span<const int, 3> placed);

}  // namespace tolvane
