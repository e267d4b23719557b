#pragma once

#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// A rotation. The default is none.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// Degrees, applied about z, then x, then y.
    static Quat Euler(Vec3 angles);
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Turns +z to `forward`, keeping +y as near to `up` as it can. No rotation when `forward` is zero.
    static Quat LookRotation(Vec3 forward, Vec3 up = kUp);
    /// The shortest turn from one direction to another.
    static Quat FromTo(Vec3 from, Vec3 to);

    /// Each in [0, 360), with the pitch within a quarter turn of level.
    Vec3 EulerAngles() const;
    Quat Normalized() const;
    bool IsFinite() const { return std::isfinite(x + y + z + w); }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }

    /// `first`, then this.
    constexpr Quat operator*(Quat first) const {
        return {w * first.x + x * first.w + y * first.z - z * first.y,
                w * first.y + y * first.w + z * first.x - x * first.z,
                w * first.z + z * first.w + x * first.y - y * first.x,
                w * first.w - x * first.x - y * first.y - z * first.z};
    }

    constexpr Vec3 operator*(Vec3 v) const {
        const Vec3 axis{x, y, z};
        const Vec3 twice = 2.0f * Cross(axis, v);
        return v + w * twice + Cross(axis, twice);
    }

    constexpr bool operator==(const Quat&) const = default;
};

/// In degrees from 0 to 180.
float Angle(Quat a, Quat b);
Quat Slerp(Quat from, Quat to, float t);
Quat SlerpUnclamped(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

}  // namespace tolvane::engine
