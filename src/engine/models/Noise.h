#pragma once

#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// A number in [-1, 1] that depends on nothing but its arguments.
float HashNoise(int x, int y, int z);

/// Smooth noise in [-1, 1] whose bumps are about one unit wide.
float Noise(Vec3 point);
/// The same in a plane. It repeats every `period` units, unless that is 0.
float Noise(Vec2 point, int seed, int period = 0);

/// Goes from 0 to 1 between the two edges, and starts and ends gently.
constexpr float SmoothStep(float from, float to, float value) {
    const float t = InverseLerp(from, to, value);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace tolvane::engine
