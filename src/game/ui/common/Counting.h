#pragma once

#include "game/Game.h"

namespace tolvane {

/// Hands `show` the whole numbers on the way from `from` to `to`, exactly however large they are.
template <class Show>
Tween TweenCount(const Object* owner, int from, int to, Seconds duration, Show show) {
    return TweenValue(owner, 0.0f, 1.0f, duration, [from, to, show](float share) {
        show(static_cast<int>(std::lround(std::lerp(from, to, static_cast<double>(share)))));
    });
}

}  // namespace tolvane
