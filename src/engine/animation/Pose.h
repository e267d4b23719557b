#pragma once

#include <vector>

#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// How far a bone is from its rest. Every part is zero at rest, so poses blend and add as plain numbers.
struct BonePose {
    Vec3 move;
    Vec3 turn;           ///< Euler angles, about the bone's own axes.
    Vec3 growth;         ///< The scale, less 1.
    float cover = 0.0f;  ///< How much of what the layers below say about this bone it replaces.

    constexpr BonePose operator+(const BonePose& other) const {
        return {move + other.move, turn + other.turn, growth + other.growth, cover + other.cover};
    }

    constexpr BonePose operator*(float weight) const {
        return {move * weight, turn * weight, growth * weight, cover * weight};
    }
};

/// In the order of a clip set's bones.
using Pose = std::vector<BonePose>;

}  // namespace tolvane::engine
