#pragma once

namespace tolvane::engine {

/// Where something thrown has got to that falls, bounces twice and then lies still.
struct Bounce {
    /// `height` is above the floor, `rise` is the speed upward, and `gravity` is more than 0.
    static Bounce After(float seconds, float height, float rise, float gravity);

    float height = 0.0f;
    /// How long it would have needed at its first pace for the way and the tumbling it has done.
    float travel = 0.0f;
};

}  // namespace tolvane::engine
