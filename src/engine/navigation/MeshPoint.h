#pragma once

#include <cstdint>

#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// A place on a navigation mesh. Its polygon is only good until the mesh next changes.
struct MeshPoint {
    Vec3 position;
    std::uint32_t polygon = 0;
};

}  // namespace tolvane::engine
