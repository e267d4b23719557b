/*
 * Defines the three-axis vector with its arithmetic, the named directions and the measures built
 * on them. Functions take and return vectors by value; only the compound assignments change one in
 * place. Angle leans on Normalized giving exact zero for a vector without direction, and
 * SignedAngle adds a sign to Angle.
 */
#pragma once

#include "engine/base/Vec2.h"

namespace tolvane::engine {

/// A point or direction in left-handed space: x right, y up, z forward.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    // Tests each axis, because the sum of three large finite values could overflow to infinity.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    Vec3 Normalized() const {
        // Zero is the answer for a vector too short to have a direction, and callers can test for
        // it with kZero.
        const float length = Length();
        return length < kShortestVector ? Vec3{} : *this / length;
    }

    constexpr Vec3 WithX(float value) const { return {value, y, z}; }
    constexpr Vec3 WithY(float value) const { return {x, value, z}; }
    constexpr Vec3 WithZ(float value) const { return {x, y, value}; }
    /// The part that lies in the ground plane.
    constexpr Vec3 Flat() const { return WithY(0.0f); }
    constexpr Vec2 XY() const { return {x, y}; }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
    constexpr Vec3& operator*=(float factor) { return *this = *this * factor; }
    constexpr bool operator==(const Vec3&) const = default;
};

inline constexpr Vec3 kZero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kOne{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kDown{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

constexpr Vec3 operator*(float factor, Vec3 v) {
    return v * factor;
}

/// Axis by axis.
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Works axis by axis, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2, 0).
constexpr Vec3 Min(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

constexpr Vec3 Max(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    // The order matters, as swapping the arguments flips the sign: kRight with kUp gives kForward,
    // kUp with kRight gives its opposite.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

/// In degrees from 0 to 180; 0 when either has no direction.
inline float Angle(Vec3 a, Vec3 b) {
    const Vec3 from = a.Normalized();
    const Vec3 to = b.Normalized();
    // The arc tangent of both products stays accurate near 0 and 180, where an arc cosine loses
    // digits and fails once rounding pushes the dot product past 1. For kRight and kUp it gets 1
    // and 0, which is 90.
    return from == kZero || to == kZero ? 0.0f : Degrees(std::atan2(Cross(from, to).Length(), Dot(from, to)));
}

/// In degrees; positive when the turn is clockwise seen from the tip of `axis`.
inline float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // From kForward to kRight about kUp the cross product is kUp, so the angle is +90. Opposite
    // directions have no cross product to judge by and give +180. The axis sets only the sign; the
    // vectors aren't projected onto its plane.
    return Dot(axis, Cross(from, to)) < 0.0f ? -Angle(from, to) : Angle(from, to);
}

inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = Distance(from, to);
    // Lands exactly on the target instead of passing it. The test for zero keeps the division
    // valid when maxStep is negative.
    return distance <= maxStep || distance == 0.0f ? to : from + (to - from) * (maxStep / distance);
}

}  // namespace tolvane::engine
