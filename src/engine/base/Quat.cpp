/*
 * Builds, reads back and blends rotations, taking and giving angles in degrees. Most of it rests
 * on AngleAxis: Euler multiplies three of its results, FromTo turns about a cross product, and
 * SlerpUnclamped goes part of the angle between its ends.
 */
#include "engine/base/Quat.h"

namespace tolvane::engine {
namespace {

/// Beyond this sine of the pitch, yaw and roll turn about the same axis and cannot be told apart.
constexpr float kGimbalLock = 0.999999f;
/// Rounding noise just below 0 must not read back as nearly 360.
constexpr float kAngleNoise = 1e-4f;

float Wrapped(float radians) {
    const float degrees = Degrees(radians);
    return std::abs(degrees) < kAngleNoise ? 0.0f : Repeat(degrees, 360.0f);
}

// Expects unit axes at right angles. Each branch yields the quaternion times four times one
// component, a factor that Normalized removes. The branch picks a component of at least about a
// half, so the factor is never near 0. A half turn about up has trace -1 and gives (0, 4, 0, 0),
// hence (0, 1, 0, 0).
Quat FromAxes(Vec3 right, Vec3 up, Vec3 forward) {
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.0f) {
        return Quat{up.z - forward.y, forward.x - right.z, right.y - up.x, 1.0f + trace}.Normalized();
    }
    if (right.x >= up.y && right.x >= forward.z) {
        const float x = 1.0f + right.x - up.y - forward.z;
        return Quat{x, right.y + up.x, right.z + forward.x, up.z - forward.y}.Normalized();
    }
    if (up.y >= forward.z) {
        const float y = 1.0f + up.y - right.x - forward.z;
        return Quat{right.y + up.x, y, up.z + forward.y, forward.x - right.z}.Normalized();
    }
    const float z = 1.0f + forward.z - right.x - up.y;
    return Quat{right.z + forward.x, up.z + forward.y, z, right.y - up.x}.Normalized();
}

}  // namespace

// The rightmost factor acts first: roll, then pitch, then yaw. EulerAngles relies on this order.
Quat Quat::Euler(Vec3 angles) {
    return AngleAxis(angles.y, kUp) * AngleAxis(angles.x, kRight) * AngleAxis(angles.z, kForward);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = axis.Normalized();
    if (unit == kZero) {
        return {};
    }
    const float half = Radians(degrees) / 2.0f;
    const Vec3 v = unit * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 ahead = forward.Normalized();
    const Vec3 right = Cross(up, ahead).Normalized();
    // There is no right axis when `up` is parallel to `forward` or either is zero; `up` is then
    // ignored. Otherwise the second cross product makes it perpendicular.
    return right == kZero ? FromTo(kForward, ahead) : FromAxes(right, Cross(ahead, right), ahead);
}

Quat Quat::FromTo(Vec3 from, Vec3 to) {
    Vec3 axis = Cross(from.Normalized(), to.Normalized());
    if (axis.Normalized() == kZero) {
        // Opposite directions leave the axis open, so one perpendicular to `from` is made, with
        // kUp where `from` lies close to kRight.
        axis = Cross(from, std::abs(from.Normalized().x) < 0.9f ? kRight : kUp);
    }
    return AngleAxis(Angle(from, to), axis);
}

Vec3 Quat::EulerAngles() const {
    const Vec3 right = *this * kRight;
    const Vec3 forward = *this * kForward;
    const float pitch = std::atan2(-forward.y, forward.Flat().Length());
    if (std::abs(forward.y) > kGimbalLock) {
        // Roll is given as 0 and yaw takes the whole turn, read from the right axis because
        // `forward` has almost no horizontal part left.
        return {Wrapped(pitch), Wrapped(std::atan2(-right.z, right.x)), 0.0f};
    }
    const float roll = std::atan2(right.y, (*this * kUp).y);
    return {Wrapped(pitch), Wrapped(std::atan2(forward.x, forward.z)), Wrapped(roll)};
}

Quat Quat::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    return length < kShortestVector ? Quat{} : Quat{x / length, y / length, z / length, w / length};
}

float Angle(Quat a, Quat b) {
    const Quat turn = a.Inverse() * b;
    // A quaternion and its negative are the same rotation, so abs picks the shorter way: w = -0.5
    // gives 120 degrees, not 240.
    return Degrees(2.0f * std::atan2(Vec3{turn.x, turn.y, turn.z}.Length(), std::abs(turn.w)));
}

Quat Slerp(Quat from, Quat to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quat SlerpUnclamped(Quat from, Quat to, float t) {
    const Quat turn = from.Inverse() * to;
    // Flipped to match the shorter way that Angle measures. Equal ends leave a zero axis, for
    // which AngleAxis gives the identity.
    const Vec3 axis = Vec3{turn.x, turn.y, turn.z} * (turn.w < 0.0f ? -1.0f : 1.0f);
    return (from * Quat::AngleAxis(Angle(from, to) * t, axis)).Normalized();
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The test for 0 prevents a division by zero when maxDegrees is negative. With 90 degrees to
    // go and at most 30, t is a third.
    return angle <= maxDegrees || angle == 0.0f ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace tolvane::engine
