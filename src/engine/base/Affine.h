#pragma once

#include "engine/base/Quat.h"

namespace tolvane::engine {

/// A placement in space, as the images of the three axes and of the origin.
struct Affine {
    Vec3 x = kRight;
    Vec3 y = kUp;
    Vec3 z = kForward;
    Vec3 origin;

    /// Scales, then rotates, then moves.
    static constexpr Affine Of(Vec3 position, Quat rotation, Vec3 scale = kOne) {
        return {rotation * kRight * scale.x, rotation * kUp * scale.y, rotation * kForward * scale.z,
                position};
    }

    constexpr Vec3 Vector(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr Vec3 Point(Vec3 p) const { return Vector(p) + origin; }

    /// `first`, then this.
    constexpr Affine operator*(const Affine& first) const {
        return {Vector(first.x), Vector(first.y), Vector(first.z), Point(first.origin)};
    }

    /// A placement scaled to nothing has no inverse; it gives one that sends every point to the origin.
    Affine Inverse() const {
        const Vec3 rowX = Cross(y, z);
        const Vec3 rowY = Cross(z, x);
        const Vec3 rowZ = Cross(x, y);
        const float determinant = Dot(x, rowX);
        const float factor = std::abs(determinant) > 1e-24f ? 1.0f / determinant : 0.0f;
        Affine inverse{Vec3{rowX.x, rowY.x, rowZ.x} * factor, Vec3{rowX.y, rowY.y, rowZ.y} * factor,
                       Vec3{rowX.z, rowY.z, rowZ.z} * factor, kZero};
        inverse.origin = -inverse.Vector(origin);
        return inverse;
    }
};

}  // namespace tolvane::engine
