#pragma once

namespace tolvane::engine {

/// How a tween gets from its start to its end. Back, elastic and bounce pass or return to the end on the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InOutSine,
    OutCirc,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
};

/// Exactly 0 at the start and 1 at the end.
float Eased(Ease ease, float t);

}  // namespace tolvane::engine
