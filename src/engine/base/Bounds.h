#pragma once

#include "engine/base/Affine.h"

namespace tolvane::engine {

/// A box along the axes. The default is empty and grows around whatever is added.
struct Bounds {
    Vec3 min = kOne * kInfinity;
    Vec3 max = kOne * -kInfinity;

    static constexpr Bounds Around(Vec3 center, Vec3 size) { return {center - size / 2, center + size / 2}; }

    constexpr bool IsEmpty() const { return min.x > max.x; }
    constexpr Vec3 Center() const { return IsEmpty() ? kZero : (min + max) / 2; }
    constexpr Vec3 Size() const { return IsEmpty() ? kZero : max - min; }
    constexpr Vec3 ClosestPoint(Vec3 point) const { return Min(Max(point, min), max); }
    constexpr bool Contains(Vec3 point) const { return ClosestPoint(point) == point; }

    constexpr void Add(Vec3 point) { Add(Bounds{point, point}); }
    constexpr void Add(const Bounds& other) { *this = {Min(min, other.min), Max(max, other.max)}; }

    /// The box around this one after it has been placed.
    constexpr Bounds Placed(const Affine& placement) const {
        if (IsEmpty()) {
            return {};
        }
        const auto reach = [](Vec3 axis, float length) { return Max(axis, -axis) * length; };
        const Vec3 size = Size();
        return Around(placement.Point(Center()),
                      reach(placement.x, size.x) + reach(placement.y, size.y) + reach(placement.z, size.z));
    }
};

struct Ray {
    Vec3 origin;
    Vec3 direction = kForward;  ///< Of length 1.

    constexpr Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace tolvane::engine
