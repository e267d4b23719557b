#pragma once

#include "engine/base/Vec2.h"

namespace tolvane::engine {

/// A rectangle along the axes, from its bottom left corner to its top right.
struct Rect {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 Size() const { return max - min; }
    constexpr Vec2 Center() const { return (min + max) / 2; }

    constexpr bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace tolvane::engine
