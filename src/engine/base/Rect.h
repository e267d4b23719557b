#pragma once

#include <array>

#include "engine/base/Affine.h"

namespace tolvane::engine {

/// A rectangle along the axes, from its bottom left corner to its top right.
struct Rect {
    Vec2 min;
    Vec2 max;

    static constexpr Rect Around(Vec2 center, Vec2 size) { return {center - size / 2, center + size / 2}; }

    constexpr Vec2 Size() const { return max - min; }
    constexpr Vec2 Center() const { return (min + max) / 2; }
    /// (0, 0) is the bottom left corner and (1, 1) the top right.
    constexpr Vec2 At(Vec2 fraction) const { return min + Scale(Size(), fraction); }
    constexpr std::array<Vec2, 4> Corners() const { return {min, {max.x, min.y}, max, {min.x, max.y}}; }
    constexpr bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }

    constexpr bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }

    constexpr Rect Inset(float by) const { return {min + Vec2{by, by}, max - Vec2{by, by}}; }
    constexpr Rect Moved(Vec2 by) const { return {min + by, max + by}; }

    /// The part that lies in `other`.
    constexpr Rect Within(const Rect& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }

    constexpr Rect Including(Vec2 point) const {
        return {{std::min(min.x, point.x), std::min(min.y, point.y)},
                {std::max(max.x, point.x), std::max(max.y, point.y)}};
    }

    /// The rectangle around this one after it has been placed, seen along z.
    constexpr Rect Placed(const Affine& placement) const {
        Rect around{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}};
        for (const Vec2 corner : Corners()) {
            around = around.Including(placement.Point({corner.x, corner.y, 0.0f}).XY());
        }
        return around;
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace tolvane::engine
