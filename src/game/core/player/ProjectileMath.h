#pragma once

#include "game/Game.h"

namespace tolvane {

struct ProjectileMath {
    /// The velocity that sends a throw from `source` toward `target` at an elevation of `angle` degrees. It
    /// is exact on level ground; a difference in height only lengthens or shortens the range.
    static Vec3 calcBallisticVelocityVector(Ref<Transform> source, Vec3 target, float angle);
};

}  // namespace tolvane
