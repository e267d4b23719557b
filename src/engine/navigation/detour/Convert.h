#pragma once

#include <array>

#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// A point as Recast and Detour take it.
using Floats = std::array<float, 3>;

constexpr Floats ToFloats(Vec3 v) {
    return {v.x, v.y, v.z};
}

constexpr Vec3 FromFloats(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace tolvane::engine
